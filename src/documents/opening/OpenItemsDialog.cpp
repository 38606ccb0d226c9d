/*
 * Edits one party's open invoices in a grid and hands them back as OpenItems, without touching the
 * database. The constructor fills the rows and sets aside the DocNo of stored ones, which has no
 * column of its own on the bills side. items() rebuilds the list from the cells at each call, and
 * total() and refusal() build on it. Save closes the dialog only when refusal() has nothing to
 * say, so a caller should read items() after exec() returns Accepted.
 */
#include "documents/opening/OpenItemsDialog.h"

#include "documents/common/LineGrid.h"
#include "print/Format.h"
#include "ui/Msg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

using OpeningStore::OpenItem;
using OpeningStore::Side;

namespace {

// Upper bound of both a sale invoice's number and an amount; the refusal texts spell it out as
// 99,999,999 and must change with it.
constexpr double MaxFigure = 99999999;

// The first pattern that gives a valid date wins. Day stands before month in the day-first forms,
// so 05-03-2026 and 5/3/2026 are both 5 March. Empty or unreadable text gives an invalid QDate,
// which callers test with isValid().
QDate readDate(const QVariant& v)
{
    const QString text = v.toString().trimmed();
    for (const char* pattern : {"dd-MM-yyyy", "d-M-yyyy", "yyyy-MM-dd", "dd/MM/yyyy", "d/M/yyyy"}) {
        const QDate d = QDate::fromString(text, QString::fromLatin1(pattern));
        if (d.isValid())
            return d;
    }
    return {};
}

// The returned order must match the enum Number, Date, Amount, because cells are addressed by
// those values. Only the first column differs by side: free text up to 250 characters for bills, a
// number for sale invoices.
LineColumns columns(Side side)
{
    auto needs = [](const QString& what) {
        return LineColumn::Message{QStringLiteral("Select Invoice No."),
                                   QStringLiteral("Select invoice no. before entering ") + what +
                                       QLatin1Char('.')};
    };
    const QString title = QStringLiteral("Invalid Entry");
    LineColumn number =
        side == Side::Bills
            ? LineColumn::text(QStringLiteral("   Invoice No."), QStringLiteral("VendorInvNo"), 1800, 250)
            : LineColumn::number(QStringLiteral("   Invoice No."), QStringLiteral("DocNo"), QString(), 1800,
                                 MaxFigure);
    number.notNegative = true;
    // DocNo is a number: a sale invoice's number with letters could never be stored.
    number.refused = {title,
                      side == Side::Bills
                          ? QStringLiteral("The invoice no. is at most 250 characters.")
                          : QStringLiteral("The invoice no. of a sale invoice is a whole number from 0 "
                                           "to 99,999,999, without letters or signs.")};
    LineColumn date = LineColumn::text(QStringLiteral("   Invoice Date"), QStringLiteral("TranDate"), 1500,
                                       10, needs(QStringLiteral("invoice date")));
    date.refused = {title,
                    QStringLiteral("Type the invoice date as day-month-year, for example 05-03-2026.")};
    LineColumn amount =
        LineColumn::rate(QStringLiteral("   Invoice Amount"), QStringLiteral("TrAmount"), Format::Plain, 1800,
                         MaxFigure, needs(QStringLiteral("invoice balance amount")));
    amount.cents = true;
    // The amount depends on two cells: needs() supplies the message for a missing invoice number,
    // neededEmpty the one for a missing date.
    amount.neededColumn = OpenItemsDialog::Date;
    amount.neededEmpty = {QStringLiteral("Select Invoice No."),
                          QStringLiteral("Select invoice date before entering invoice balance amount.")};
    amount.notNegative = true; // an open amount owed has no sign
    amount.refused = {title, QStringLiteral("The invoice balance amount is a number from 0 to 99,999,999.")};
    return {number, date, amount};
}

} // namespace

OpenItemsDialog::OpenItemsDialog(Side side, qint64 partyCode, const QString& partyName,
                                 const QList<OpenItem>& items, QWidget* parent)
    : QDialog(parent), m_side(side), m_partyCode(partyCode)
{
    const bool bills = side == Side::Bills;
    setObjectName(bills ? QStringLiteral("OBBills") : QStringLiteral("OBInvoices"));
    setWindowTitle(bills ? QStringLiteral("Detail of Purchase Invoices")
                         : QStringLiteral("Detail of Sale Invoices"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* label = new QLabel(bills ? QStringLiteral("Pending Purchase Invoices:")
                                   : QStringLiteral("Pending Sale Invoices:"),
                             this);
    top->addWidget(label);
    auto* party = new QLineEdit(partyName, this);
    party->setObjectName(QStringLiteral("PartyTxt"));
    party->setReadOnly(true);
    party->setFrame(false);
    top->addWidget(party, 1);
    auto* save = new QPushButton(QStringLiteral("Save"), this);
    save->setObjectName(QStringLiteral("SaveBttn"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("CancelBttn"));
    save->setAutoDefault(false);
    cancel->setAutoDefault(false);
    top->addWidget(save);
    top->addWidget(cancel);
    layout->addLayout(top);

    m_grid = new LineGrid(columns(side), this);
    m_grid->setObjectName(QStringLiteral("InvoicesGrid"));
    // Returning false refuses the value. A sale invoice's number must equal its own floor, so 12
    // passes and 12.5 does not. An empty date is let through here so that a cell can be cleared;
    // refusal() catches it at the save if the row is still half given.
    m_grid->setRowRule([bills](int, int column, const QVariant& value) {
        if (column == Number && !bills)
            return value.toDouble() == std::floor(value.toDouble());
        return column != Date || value.toString().trimmed().isEmpty() || readDate(value).isValid();
    });
    m_grid->setAfterUpdate([this](int, int) { TotalValue(); });
    m_grid->setOnEscape([this] { TotalValue(); });
    m_grid->setAfterRemove([this] { TotalValue(); });
    LineModel* model = m_grid->lines();
    // At least Rows lines are shown, more when the party has more: 30 items give 100 lines, 130
    // items give 130.
    model->clear(std::max<int>(Rows, int(items.size())));
    for (int r = 0; r < items.size(); ++r) {
        const OpenItem& item = items.at(r);
        model->setRowId(r, item.serial);
        // Only rows with a positive serial are remembered; a row without one has no stored key to
        // look its DocNo up by.
        if (item.serial > 0)
            m_docNos.insert(item.serial, item.docNo);
        // The sale side's column is numeric, so the text is turned into an integer; a bill's
        // number stays text and keeps its letters and leading zeros.
        model->setCell(r, Number, bills ? QVariant(item.number) : QVariant(item.number.toLongLong()));
        model->setCell(r, Date, item.date.toString(QStringLiteral("dd-MM-yyyy")));
        // A missing amount becomes a null cell rather than 0, and itemOf() turns null back into
        // nullopt, so the difference survives a round trip.
        model->setCell(r, Amount, item.amount ? QVariant(*item.amount) : QVariant());
    }
    m_grid->setCurrentIndex(model->index(0, 0));
    layout->addWidget(m_grid, 1);

    auto* totals = new QHBoxLayout;
    totals->addStretch(1);
    totals->addWidget(new QLabel(QStringLiteral("Total"), this));
    m_total = new QLineEdit(this);
    m_total->setObjectName(QStringLiteral("Tot"));
    m_total->setReadOnly(true);
    m_total->setAlignment(Qt::AlignRight);
    totals->addWidget(m_total);
    layout->addLayout(totals);
    resize(640, 480);

    connect(save, &QPushButton::clicked, this, [this] {
        // Ends an open cell edit first, so that refusal() judges the value being typed as well.
        m_grid->finishEditing();
        if (const std::optional<OpeningStore::Refusal> refused = refusal()) {
            Msg::info(this, refused->title, refused->text);
            return;
        }
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    TotalValue();
}

namespace {

// Reads one row as it stands, complete or not. The DocNo is left unset because the grid does not
// show it as such; items() adds it from m_docNos.
OpenItem itemOf(const LineModel* model, int r)
{
    OpenItem item;
    item.serial = model->rowId(r);
    const QVariant number = model->cell(r, OpenItemsDialog::Number);
    item.number = number.isNull() ? QString() : number.toString();
    item.date = readDate(model->cell(r, OpenItemsDialog::Date));
    const QVariant amount = model->cell(r, OpenItemsDialog::Amount);
    item.amount = amount.isNull() ? std::nullopt : std::optional<double>(amount.toDouble());
    return item;
}

} // namespace

QList<OpenItem> OpenItemsDialog::items() const
{
    QList<OpenItem> out;
    const LineModel* model = m_grid->lines();
    for (int r = 0; r < model->rowCount(); ++r) {
        OpenItem item = itemOf(model, r);
        // An unknown serial, as on a new row, yields 0.
        item.docNo = m_docNos.value(item.serial);
        if (item.isKept())
            out << item;
    }
    return out;
}

// Looks for half-given rows from the top and reports the first one; only when there is none does
// the whole list go to OpeningStore::checkItems. nullopt means that the rows can be taken.
std::optional<OpeningStore::Refusal> OpenItemsDialog::refusal() const
{
    const LineModel* model = m_grid->lines();
    for (int r = 0; r < model->rowCount(); ++r) {
        const OpenItem item = itemOf(model, r);
        // One filled cell is enough to make a row count as given, while blank rows are passed
        // over. With invoice no. 17 but no date on the third line, the message names invoice 17
        // and row 3.
        const bool given = !item.number.trimmed().isEmpty() || item.date.isValid() || item.amount;
        if (!given || item.isKept())
            continue;
        const QString title = QStringLiteral("Cannot Save");
        // A half-given row would otherwise vanish at the save.
        if (!item.date.isValid())
            return OpeningStore::Refusal{title, QStringLiteral("Give the date of invoice no. ") +
                                                    item.number + QStringLiteral(" on row ") +
                                                    QString::number(r + 1) +
                                                    QStringLiteral(", or delete the row.")};
        // The date is valid at this point, so the part still missing is the invoice number.
        return OpeningStore::Refusal{title, QStringLiteral("Give the invoice no. on row ") +
                                                QString::number(r + 1) +
                                                QStringLiteral(", or delete the row.")};
    }
    return OpeningStore::checkItems({m_side, m_partyCode, items()});
}

// Sums the rows items() keeps, so an amount on a half-given row does not count until its number
// and date are there.
double OpenItemsDialog::total() const
{
    return OpeningStore::total(items());
}

void OpenItemsDialog::TotalValue()
{
    m_total->setText(Format::number(total(), Format::Entry));
}
