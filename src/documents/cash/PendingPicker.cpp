/*
 * Shows a party's open items in a read-only grid over a row of column totals, and puts the chosen
 * one on the settlement grid that opened it. The constructor loads the list into a LineModel,
 * builds the widgets, selects the first row and fills the totals from the model. Enter, caught by
 * the event filter, and a double-click both end in choose(). The grid's row number is passed on as
 * a row of the list, so model and list must stay in the same order.
 */
#include "documents/cash/PendingPicker.h"

#include "documents/cash/AgingGrid.h"
#include "documents/common/LineModel.h"
#include "money/Amount.h"
#include "print/Format.h"
#include "ui/Twips.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace {

struct Figure
{
    const char* caption;
    const char* field;
    const char* box;
};

// The number and date come first and the eight figures follow in the order of the array, which the
// totals rely on. Payments show the vendor's invoice number where receipts show the document
// number, and two captions change with the side.
LineColumns pickerColumns(bool payment)
{
    const Figure figures[] = {
        {"Invoice Amount", "TrAmounts", "InvTxt"},
        {"Returns", "Returns", "RetTxt"},
        {payment ? "Amount Paid" : "Amount Rec.", "Payments", "RecTxt"},
        {"W.H. Tax", "WHTaxs", "WHTxt"},
        {"Advance Adj.", "AdvAdjs", "AdvTxt"},
        {"Discount", "Discounts", "DisTxt"},
        {payment ? "Total Debited" : "Total Credited", "TotPayments", "TotTxt"},
        {"Balance Amount", "BalAmt", "BalTxt"},
    };
    const Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignVCenter;
    LineColumn number = LineColumn::readOnlyColumn(
        QStringLiteral("Invoice No."), payment ? QStringLiteral("VendorInvNo") : QStringLiteral("DocNo"),
        QString(), 1300, false);
    number.alignment = centred;
    LineColumn date = LineColumn::readOnlyColumn(QStringLiteral("Invoice Date"), QStringLiteral("TranDate"),
                                                 Format::VoucherDate, 1300, false);
    date.alignment = centred;
    LineColumns c{number, date};
    for (const Figure& f : figures) {
        LineColumn amount = LineColumn::readOnlyColumn(
            QString::fromLatin1(f.caption), QString::fromLatin1(f.field), Format::Plain, 1300, true);
        amount.alignment = Qt::AlignRight | Qt::AlignVCenter;
        c << amount;
    }
    return c;
}

// Box i totals column FirstFigure + i, so this order must match the figures in pickerColumns():
// RetTxt is entry 1 and takes column 3, Returns.
const char* const TotalBoxes[] = {"InvTxt", "RetTxt", "RecTxt", "WHTxt",
                                  "AdvTxt", "DisTxt", "TotTxt", "BalTxt"};
// Two columns, number and date, stand before the figures and are not summed; another column put in
// front of the figures must raise this.
constexpr int FirstFigure = 2;

} // namespace

PendingPicker::PendingPicker(AgingGrid* caller, Recordset list, const QString& partyCode,
                             const QString& partyName, QWidget* parent)
    : QDialog(parent), m_caller(caller), m_list(std::move(list))
{
    // The side comes from the calling grid's transaction type, so captions and columns cannot
    // disagree with the grid that receives the choice.
    const bool payment = SettlementGrid::isPayment(caller->tranType());
    setObjectName(payment ? QStringLiteral("PendingBills") : QStringLiteral("PendingInvoices"));
    setWindowTitle(payment ? QStringLiteral("Pending Purchase Invoices")
                           : QStringLiteral("Pending Sale Invoices"));
    // Closing only hides the dialog; it lives on until its creator or its parent deletes it.
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto* heading = new QLabel(payment ? QStringLiteral("PENDING PURCHASE INVOICES")
                                       : QStringLiteral("PENDING SALE INVOICES"),
                               this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    auto* codeLbl = new QLabel(partyCode, this);
    codeLbl->setObjectName(QStringLiteral("PartyCodeLbl"));
    auto* nameLbl = new QLabel(partyName, this);
    nameLbl->setObjectName(QStringLiteral("PartyNameLbl"));

    m_model = new LineModel(pickerColumns(payment), this);
    m_model->load(m_list, QStringLiteral("TranNo"), 0);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("InvoicesGrid"));
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int c = 0; c < m_model->columnCount(); ++c)
        m_grid->setColumnWidth(c, Twips::toPixels(m_model->column(c).widthTwips));
    // The grid holds the focus and gets the keys first, so Enter has to be caught there and not in
    // the dialog.
    m_grid->installEventFilter(this);
    connect(m_grid, &QTableView::doubleClicked, this, [this] { choose(); });

    auto* totals = new QWidget(this);
    totals->setObjectName(QStringLiteral("DetailTotals"));
    auto* totalsRow = new QHBoxLayout(totals);
    totalsRow->setContentsMargins(0, 0, 0, 0);
    m_count = new QLabel(totals);
    m_count->setObjectName(QStringLiteral("NoLbl"));
    totalsRow->addWidget(m_count);
    for (const char* name : TotalBoxes) {
        auto* box = new QLineEdit(totals);
        box->setObjectName(QString::fromLatin1(name));
        box->setReadOnly(true);
        box->setAlignment(Qt::AlignRight);
        box->setFocusPolicy(Qt::NoFocus);
        totalsRow->addWidget(box);
        m_totals << box;
    }

    auto* partyRow = new QHBoxLayout;
    partyRow->addWidget(codeLbl);
    partyRow->addWidget(nameLbl, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading, 0, Qt::AlignHCenter);
    layout->addLayout(partyRow);
    layout->addWidget(m_grid, 1);
    layout->addWidget(totals);
    resize(Twips::toPixels(14000), Twips::toPixels(6000));

    // An empty list has no row to select; the window still opens, with zero totals and a count of
    // 0.
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, 0));
    m_grid->setFocus();
    showPendingTotals();
}

// Searches by object name; a name that no box carries gives an empty string.
QString PendingPicker::totalText(const QString& objectName) const
{
    for (const QLineEdit* box : m_totals)
        if (box->objectName() == objectName)
            return box->text();
    return QString();
}

QString PendingPicker::countText() const
{
    return m_count->text();
}

bool PendingPicker::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            choose();
            // The key counts as handled even when the list is empty and nothing was chosen, so
            // neither the table nor the dialog acts on it again.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// With no items it returns before accept(), so the dialog stays open and the caller's grid is
// untouched.
void PendingPicker::choose()
{
    if (m_list.recordCount() == 0)
        return;
    // Without a current row the first item is taken; the list is known to have one here.
    const int picked = m_grid->currentIndex().isValid() ? m_grid->currentIndex().row() : 0;
    // The target row is read at the moment of choosing, and is row 0 when the caller has no
    // current cell.
    const QModelIndex at = m_caller->currentIndex();
    m_caller->chooseInvoice(at.isValid() ? at.row() : 0, m_list, picked);
    accept();
}

void PendingPicker::showPendingTotals()
{
    for (int i = 0; i < m_totals.size(); ++i) {
        qint64 sum = 0;
        for (int r = 0; r < m_model->rowCount(); ++r)
            sum += Amount::cents(m_model->number(r, FirstFigure + i));
        m_totals.at(i)->setText(Format::number(Amount::fromCents(sum), Format::Entry));
    }
    m_count->setText(QString::number(m_model->rowCount()) + QStringLiteral(" Invoices"));
}
