#include "documents/opening/OpenItemsDialog.h"

#include "documents/common/LineGrid.h"
#include "print/Format.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using OpeningStore::OpenItem;
using OpeningStore::Side;

namespace {

constexpr double MaxFigure = 99999999;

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

LineColumns columns(Side side)
{
    auto needs = [](const QString& what) {
        return LineColumn::Message{QStringLiteral("Select Invoice No."),
                                   QStringLiteral("Select invoice no. before entering ") + what +
                                       QLatin1Char('.')};
    };
    LineColumn number =
        side == Side::Bills
            ? LineColumn::text(QStringLiteral("   Invoice No."), QStringLiteral("VendorInvNo"), 1800, 250)
            : LineColumn::number(QStringLiteral("   Invoice No."), QStringLiteral("DocNo"), QString(), 1800,
                                 MaxFigure);
    number.notNegative = true;
    LineColumn date = LineColumn::text(QStringLiteral("   Invoice Date"), QStringLiteral("TranDate"), 1500,
                                       10, needs(QStringLiteral("invoice date")));
    LineColumn amount =
        LineColumn::rate(QStringLiteral("   Invoice Amount"), QStringLiteral("TrAmount"), Format::Plain, 1800,
                         MaxFigure, needs(QStringLiteral("invoice balance amount")));
    amount.cents = true;
    amount.neededColumn = OpenItemsDialog::Date;
    amount.neededEmpty = {QStringLiteral("Select Invoice No."),
                          QStringLiteral("Select invoice date before entering invoice balance amount.")};
    amount.notNegative = true; // an open amount owed has no sign
    return {number, date, amount};
}

} // namespace

OpenItemsDialog::OpenItemsDialog(Side side, const QString& partyName, const QList<OpenItem>& items,
                                 QWidget* parent)
    : QDialog(parent), m_side(side)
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
    m_grid->setRowRule([](int, int column, const QVariant& value) {
        return column != Date || value.toString().trimmed().isEmpty() || readDate(value).isValid();
    });
    m_grid->setAfterUpdate([this](int, int) { TotalValue(); });
    m_grid->setOnEscape([this] { TotalValue(); });
    m_grid->setAfterRemove([this] { TotalValue(); });
    LineModel* model = m_grid->lines();
    model->clear(std::max<int>(Rows, int(items.size())));
    for (int r = 0; r < items.size(); ++r) {
        const OpenItem& item = items.at(r);
        model->setRowId(r, item.serial);
        model->setCell(r, Number, bills ? QVariant(item.number) : QVariant(item.number.toLongLong()));
        model->setCell(r, Date, item.date.toString(QStringLiteral("dd-MM-yyyy")));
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
        m_grid->finishEditing();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    TotalValue();
}

QList<OpenItem> OpenItemsDialog::items() const
{
    QList<OpenItem> out;
    const LineModel* model = m_grid->lines();
    for (int r = 0; r < model->rowCount(); ++r) {
        OpenItem item;
        item.serial = model->rowId(r);
        const QVariant number = model->cell(r, Number);
        item.number = number.isNull() ? QString() : number.toString();
        item.date = readDate(model->cell(r, Date));
        const QVariant amount = model->cell(r, Amount);
        item.amount = amount.isNull() ? std::nullopt : std::optional<double>(amount.toDouble());
        if (item.isKept())
            out << item;
    }
    return out;
}

double OpenItemsDialog::total() const
{
    return OpeningStore::total(items());
}

void OpenItemsDialog::TotalValue()
{
    m_total->setText(Format::number(total(), Format::Entry));
}
