/*
 * Builds the purchase bill window on top of InvoiceWindow and supplies the parts that differ for
 * purchases. The boxes and the grid are the one source: bill gathers them in full, computeTotals
 * only what the figures need. The checks refresh m_totals before reading it, and posting takes
 * m_totals as it stands. Both print buttons save first, and the bill is then printed from the grid
 * and the boxes.
 */
#include "documents/purchases/PurchaseBillsSimple.h"

#include "data/Database.h"
#include "documents/common/AccountPicker.h"
#include "documents/common/DocNoEdit.h"
#include "documents/common/DocumentControls.h"
#include "documents/common/DocumentDates.h"
#include "documents/common/DocumentPrint.h"
#include "documents/common/FindConfigs.h"
#include "documents/common/ItemPickList.h"
#include "documents/common/LineGrid.h"
#include "documents/common/MoneyEdit.h"
#include "documents/common/PartyBalance.h"
#include "documents/common/SelectAllOnFocus.h"
#include "documents/common/SettledGuard.h"
#include "documents/common/StockInfo.h"
#include "documents/common/StockPanel.h"
#include "documents/common/VoucherPrint.h"
#include "documents/invoicing/InvoiceGrid.h"
#include "documents/invoicing/PurchaseBillChecks.h"
#include "documents/invoicing/PurchaseBillPosting.h"
#include "money/Amount.h"
#include "print/Format.h"
#include "shell/AppContext.h"
#include "ui/MatchCombo.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDateTime>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int NewVendorRight = 12;
constexpr int NewItemRight = 22;

} // namespace

DocumentWindow::Params PurchaseBillsSimple::billParams()
{
    Params p;
    p.tranType = TranType;
    p.caption = QStringLiteral("Purchases");
    p.heading = QStringLiteral("PURCHASES");
    p.browseRight = 58;
    p.find = &FindConfigs::purchaseBills();
    return p;
}

// build comes first because it returns the form that takes the money rows; start comes last, once
// the buttons, tab order and signals are in place.
PurchaseBillsSimple::PurchaseBillsSimple(AppContext& ctx, QWidget* parent)
    : InvoiceWindow(billParams(), purchaseShape(), ctx, parent)
{
    setObjectName(QStringLiteral("PurchaseBillsSimple"));
    QFormLayout* form = build();
    form->addRow(QStringLiteral("Additonal Discount "), m_discount);
    form->addRow(QStringLiteral("Gross Total "), m_gTotal);
    form->addRow(QStringLiteral("Carriage and Freight "), m_carriage);
    form->addRow(QStringLiteral("Net Total "), m_netTotal);
    form->addRow(QStringLiteral("Amount Paid "), m_received);
    form->addRow(QStringLiteral("Balance "), m_balance);

    QPushButton* print = addButton(QStringLiteral("PrintBill_0"), QStringLiteral("Print"));
    QPushButton* voucher = addButton(QStringLiteral("PrintBill_1"), QStringLiteral("Voucher"));
    QPushButton* newVendor = addButton(QStringLiteral("CA"), QStringLiteral("New Vendor"));
    QPushButton* newItem = addButton(QStringLiteral("CI"), QStringLiteral("New Item"));
    for (QPushButton* b : {print, voucher, newVendor, newItem})
        addActionButton(b);
    connect(print, &QPushButton::clicked, this, [this] { saveWith(PrintDocument); });
    connect(voucher, &QPushButton::clicked, this, [this] { saveWith(PrintVoucher); });
    connect(newVendor, &QPushButton::clicked, this, [this] {
        DocumentControls::bringUpChecked(context(), NewVendorRight, QStringLiteral("ModifySuppliers"), this);
    });
    connect(newItem, &QPushButton::clicked, this, [this] {
        DocumentControls::bringUpChecked(context(), NewItemRight, QStringLiteral("ModifyInventory"), this);
    });

    // The vendor first, the references, the expense account, the lines, the money boxes, then
    // the location, the employee and the remarks.
    const QList<QWidget*> order = {
        m_docNo,    m_date,     m_partyCode, m_partyName, m_partyAddress, m_partyTel,   m_d1,
        m_d1Date,   m_d2,       m_d2Date,    m_terms,     m_incomeCode,   m_incomeName, m_grid,
        m_discount, m_carriage, m_received,  m_locations, m_employees,    m_desc,       m_cancelled};
    // Each widget is linked to the one before it, so the loop starts at 1 and 21 widgets make 20
    // links.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(m_d2, &QLineEdit::editingFinished, this, &PurchaseBillsSimple::lookUpOrderDate);
    start();
}

// unload is called here and not left to the base destructor because virtual calls reach this
// class's overrides, such as computeTotals, only until this destructor ends.
PurchaseBillsSimple::~PurchaseBillsSimple()
{
    // A cell still being typed is taken now, while the lines and totals it updates exist.
    unload();
}

void PurchaseBillsSimple::clearDocument(qint64 nextDocNo)
{
    InvoiceWindow::clearDocument(nextDocNo);
    // Keyboard entry of the next bill starts at its serial number.
    m_docNo->setFocus();
}

// Copies only what the figures are worked from, so a header box such as the vendor has no effect
// on them unless it is copied here too.
SaleInvoiceTotals PurchaseBillsSimple::computeTotals() const
{
    PurchaseBill b;
    b.lines = InvoiceGrid::lines(*m_grid->lines());
    b.discount = m_discount->text();
    b.carriage = m_carriage->text();
    b.received = m_received->text();
    return b.totals(context().CurrencyName);
}

// The row is used only when the chart was read; otherwise the vendor boxes are not filled here.
// The balance is shown in both cases.
void PurchaseBillsSimple::partyLooked(int chartRow, bool found, bool chartRead)
{
    if (chartRead)
        fillParty(chartRow, found);
    ShowPartyBalance();
}

void PurchaseBillsSimple::stockHistory(StockPanel::Info& info, const QString& itemCode)
{
    info.lastPrice =
        StockInfo::lastPurchasePrice(*context().AppConn, context().FYID, itemCode, m_partyCode->text());
}

// Text that is no number, an order that is cancelled or of another year, and a database error all
// leave the date box as it was.
void PurchaseBillsSimple::lookUpOrderDate()
{
    const std::optional<qint64> number = DocumentStore::parseDocNo(m_d2->text());
    if (!number)
        return;
    try {
        // If several orders share the number, the one with the lowest TranNo gives the date. It is
        // read as ISO text and shown day first: 2024-03-05 becomes 05/03/2024.
        const Recordset found = context().AppConn->query(
            QStringLiteral("SELECT TranDate FROM Transactions WHERE TranType = 92 AND FYID = ? "
                           "AND COALESCE(\"Cancel\", 0) = 0 AND DocNo = ? ORDER BY TranNo LIMIT 1"),
            {context().FYID, *number});
        if (!found.isEmpty())
            m_d2Date->setText(Format::date(QDate::fromString(found.value(0, 0).toString(), Qt::ISODate),
                                           QStringLiteral("dd/MM/yyyy")));
    } catch (const DbError&) {
        // Nothing found is nothing to show.
    }
}

// ---------------------------------------------------------------------------- saving

PurchaseBill PurchaseBillsSimple::bill() const
{
    PurchaseBill b;
    collect(b);
    return b;
}

// Recalculates first, so that the chain sees totals that match the lines and boxes bill collects
// at the same moment.
ValidationChain PurchaseBillsSimple::checks()
{
    CalcTotals();
    return PurchaseBillChecks::chain(bill(), m_totals, context(), store());
}

ValidationChain PurchaseBillsSimple::deleteChecks()
{
    return ValidationChain().add(
        SettledGuard::deleteStep(*context().AppConn, SettledGuard::Side::Payable, loadedTranNo()));
}

// Does not recalculate: m_totals must still be the figures of the boxes, as checks leaves them.
PostedDocument PurchaseBillsSimple::postDocument()
{
    return PurchaseBillPosting::post(bill(), m_totals, context(), AddMode, QDateTime::currentDateTime());
}

// The amount paid is set after fillShown, so the box's own text stands whatever was filled in
// before.
PurchaseBillPrint::Shown PurchaseBillsSimple::shown() const
{
    PurchaseBillPrint::Shown s;
    fillShown(s);
    s.paid = m_received->text();
    return s;
}

void PurchaseBillsSimple::printDocument()
{
    // The grid holds the saved lines now.
    PurchaseBillPrint::preview(context(), shown(), DocumentPrint::savedLines(*m_grid->lines()), this);
}
