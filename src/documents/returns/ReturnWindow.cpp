/*
 * Runs the sale return and the purchase return as one window, with a side object deciding
 * captions, accounts, price fields and which box holds the returned document's number. The
 * constructor arranges the boxes the invoice window made and wires them. Leaving a reference box
 * looks the returned document up and fills in its dates. On saving, the totals are recomputed
 * first, then the boxes are gathered into one invoice value, which goes with those totals to the
 * checks and to the posting. Printing reads the boxes and the grid again.
 */
#include "documents/returns/ReturnWindow.h"

#include "data/Database.h"
#include "documents/common/DocumentControls.h"
#include "documents/common/DocumentPrint.h"
#include "documents/common/DocumentStore.h"
#include "documents/common/FindConfigs.h"
#include "documents/common/LineGrid.h"
#include "documents/common/MoneyEdit.h"
#include "documents/common/StockInfo.h"
#include "documents/invoicing/InvoiceGrid.h"
#include "documents/returns/ReturnChecks.h"
#include "documents/returns/ReturnPosting.h"
#include "print/Format.h"
#include "shell/AppContext.h"
#include "shell/WindowRegistry.h"
#include "ui/MatchCombo.h"

#include <QCheckBox>
#include <QDateTime>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

constexpr int NewPartyRight = 12;
constexpr int NewItemRight = 22;
const QString BoxDate = QStringLiteral("dd/MM/yyyy");

// A stored ISO date shows as the boxes show dates; any other text as it is.
QString boxDate(const QString& stored)
{
    // A stored 2024-02-03 shows as 03/02/2024. Text already in the boxes' form is no ISO date, so
    // a second pass leaves it unchanged.
    const QDate d = QDate::fromString(stored.trimmed(), Qt::ISODate);
    return d.isValid() ? d.toString(BoxDate) : stored;
}

} // namespace

DocumentWindow::Params ReturnWindow::returnParams(const ReturnSide& side)
{
    Params p;
    p.tranType = side.tranType;
    p.caption = side.sale ? QStringLiteral("Sale Returns / Credit Notes")
                          : QStringLiteral("Purchase Returns / Debit Notes");
    p.heading = side.sale ? QStringLiteral("SALE RETURNS / CREDIT NOTES")
                          : QStringLiteral("PURCHASE RETURNS / DEBIT NOTES");
    p.browseRight = side.browseRight;
    p.find = side.sale ? &FindConfigs::saleReturns() : &FindConfigs::purchaseReturns();
    return p;
}

// The base constructor takes the shape as an argument, before this object's members exist, so it
// is worked out from the side alone in a static method.
InvoiceWindow::Shape ReturnWindow::returnShape(const ReturnSide& side)
{
    Shape s;
    s.partyCaption = side.sale ? QStringLiteral("Customer") : QStringLiteral("Vendor");
    s.partyFrameName = side.sale ? QStringLiteral("CustomerFrame") : QStringLiteral("VendorFrame");
    s.partyType = side.partyType;
    s.accountCaption = side.sale ? QStringLiteral("Income Account") : QStringLiteral("Expense Account");
    s.accountType = side.accountType;
    s.defaultAccount = side.defaultAccount;
    s.d1Caption = side.sale ? QStringLiteral("Sale Invoice No.") : QStringLiteral("Vendor Invoice No.");
    s.d2Caption = side.sale ? QString() : QStringLiteral("Purchase No.");
    s.moved = side.moved;
    // Price, discount rate and the two promotion fields belong together: a sale return fills its
    // lines from the item's selling set, a purchase return from its purchase set.
    s.prices = side.sale
                   ? InvoiceGrid::ItemFields{QStringLiteral("SellingPrice"), QStringLiteral("DiscRateS"),
                                             QStringLiteral("PromoSPcs"), QStringLiteral("PromoSFOC")}
                   : InvoiceGrid::ItemFields{QStringLiteral("PurchasePrice"), QStringLiteral("DiscRateP"),
                                             QStringLiteral("PromoPPcs"), QStringLiteral("PromoPFOC")};
    s.priceCaption = side.sale ? QStringLiteral("Sale Price ") : QStringLiteral("Purchase Price ");
    return s;
}

// The window keeps a reference to the side, not a copy, so the side passed in must outlive the
// window.
ReturnWindow::ReturnWindow(const ReturnSide& side, AppContext& ctx, QWidget* parent)
    : InvoiceWindow(returnParams(side), returnShape(side), ctx, parent), m_side(side)
{
    setObjectName(side.sale ? QStringLiteral("SaleReturns") : QStringLiteral("PurchaseReturns"));
    // The boxes placed below are made by the base, so build() has to run before any of them is
    // used.
    QFormLayout* form = build();
    form->addRow(QStringLiteral("Additonal Discount "), m_discount);
    form->addRow(QStringLiteral("Gross Total "), m_gTotal);
    form->addRow(QStringLiteral("Carriage and Freight "), m_carriage);
    form->addRow(QStringLiteral("Net Total "), m_netTotal);
    form->addRow(side.sale ? QStringLiteral("Amount Received ") : QStringLiteral("Amount Paid "), m_received);
    form->addRow(QStringLiteral("Balance "), m_balance);

    QPushButton* newParty = addButton(QStringLiteral("CA"), side.sale ? QStringLiteral("New Customer")
                                                                      : QStringLiteral("New Vendor"));
    QPushButton* newItem = addButton(QStringLiteral("CI"), QStringLiteral("New Item"));
    QPushButton* print = addButton(QStringLiteral("PrintBill_0"), QStringLiteral("Print"));
    QPushButton* voucher = addButton(QStringLiteral("PrintBill_1"), QStringLiteral("Voucher"));
    for (QPushButton* b : {newParty, newItem, print, voucher})
        addActionButton(b);
    // Both print buttons save first and name what is to follow the save, so what is printed is the
    // stored return and not a draft.
    connect(print, &QPushButton::clicked, this, [this] { saveWith(PrintDocument); });
    connect(voucher, &QPushButton::clicked, this, [this] { saveWith(PrintVoucher); });
    const QString editor = side.sale ? QStringLiteral("ModifyCustomers") : QStringLiteral("ModifySuppliers");
    connect(newParty, &QPushButton::clicked, this,
            [this, editor] { DocumentControls::bringUpChecked(context(), NewPartyRight, editor, this); });
    connect(newItem, &QPushButton::clicked, this, [this] {
        DocumentControls::bringUpChecked(context(), NewItemRight, QStringLiteral("ModifyInventory"), this);
    });

    // The date, the party, the returned document, the account, the lines, the money boxes, then
    // the location, the employee and the remarks.
    QList<QWidget*> order = {m_date, m_partyCode, m_partyName, m_partyAddress, m_partyTel};
    // The number that starts the lookup comes before the boxes the lookup fills: on a purchase
    // return the purchase number leads, and the vendor's number and date follow it.
    if (side.sale)
        order << m_d1 << m_d1Date;
    else
        order << m_d2 << m_d2Date << m_d1 << m_d1Date;
    order << m_terms << m_incomeCode << m_incomeName << m_grid << m_discount << m_carriage << m_received
          << m_locations << m_employees << m_desc << m_cancelled;
    // Qt sets the tab order pair by pair, so the list is linked as a chain, each box to the one
    // before it.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    // The purchase number and the vendor's number have separate lookups, because either one may be
    // typed last. On a sale return one box is enough.
    connect(side.sale ? m_d1 : m_d2, &QLineEdit::editingFinished, this, &ReturnWindow::lookUpReturned);
    if (!side.sale)
        connect(m_d1, &QLineEdit::editingFinished, this, &ReturnWindow::lookUpVendorNo);
    start();
}

// This is done here and not left to the base destructor, because by then calls to computeTotals
// and the other overrides would no longer reach this class.
ReturnWindow::~ReturnWindow()
{
    // A cell still being typed is taken now, while the lines and totals it updates exist.
    unload();
}

void ReturnWindow::clearDocument(qint64 nextDocNo)
{
    // The base clears first; today's date is put in afterwards so that the clearing cannot wipe
    // it.
    InvoiceWindow::clearDocument(nextDocNo);
    // The returned invoice's date starts on today, as the date does.
    (m_side.sale ? m_d1Date : m_d2Date)->setText(QDate::currentDate().toString(BoxDate));
}

SaleInvoiceTotals ReturnWindow::computeTotals() const
{
    // Just the fields the arithmetic needs are gathered, as typed. The discount rate stays empty,
    // since a return is figured without one.
    SaleInvoice d;
    d.lines = InvoiceGrid::lines(*m_grid->lines());
    d.discount = m_discount->text();
    d.carriage = m_carriage->text();
    d.received = m_received->text();
    return ReturnPosting::totals(d, context().CurrencyName);
}

// On a purchase return this touches the purchase's date alone; the vendor's own invoice date in
// d1Date is not reformatted here.
void ReturnWindow::showOwn(const SaleInvoice& doc)
{
    // Stored dates are ISO text; the boxes show them as typed.
    if (m_side.sale)
        m_d1Date->setText(boxDate(doc.d1Date));
    else
        m_d2Date->setText(boxDate(doc.d2Date));
}

void ReturnWindow::partyLooked(int chartRow, bool found, bool chartRead)
{
    // When the chart was not read, the party boxes keep what they hold, such as a buyer's typed
    // name, and just the balance is brought up to date.
    if (chartRead) {
        fillParty(chartRow, found);
        if (m_side.sale) {
            const QVariant emp =
                found ? context().AccListRst.value(chartRow, QStringLiteral("EmpID")) : QVariant();
            // A null or 0 employee number means the party has none, and the choice is emptied so
            // that the previous party's employee does not stay behind.
            m_employees->setCurrentId(emp.isNull() || emp.toInt() == 0 ? QVariant() : emp);
        }
        // Only the walk-in customer's name is typed: the buyer's own.
        SaleInvoice d;
        // A throwaway invoice value carries the typed code so that it is read as a number by the
        // same rule the posting uses. The name stays locked for a vendor and for a code not found.
        d.partyCode = m_partyCode->text();
        m_partyName->setReadOnly(!(m_side.sale && found && ReturnPosting::partyCode(d) == m_side.cashParty));
    }
    ShowPartyBalance();
}

void ReturnWindow::stockHistory(StockPanel::Info& info, const QString& itemCode)
{
    // The last price the party was charged (paid) on an invoice (bill) of the year.
    info.lastPrice = StockInfo::lastPrice(*context().AppConn, context().FYID, m_side.sale ? 32 : 22, itemCode,
                                          m_partyCode->text());
}

void ReturnWindow::lookUpReturned()
{
    // An empty or unreadable number leaves the boxes as they are, and so does a number that finds
    // no document.
    const std::optional<qint64> number = DocumentStore::parseDocNo((m_side.sale ? m_d1 : m_d2)->text());
    if (!number)
        return;
    try {
        // The d1 text goes along as the vendor's number. On a purchase return it picks the right
        // bill when several share one purchase number.
        const std::optional<ReturnPosting::Returned> found = ReturnPosting::lookUp(
            *context().AppConn, m_side, context().FYID, *number, m_partyCode->text(), m_d1->text());
        if (!found)
            return;
        const QString date = found->date.toString(BoxDate);
        if (m_side.sale) {
            m_d1Date->setText(date);
        } else {
            m_d2Date->setText(date);
            // Setting the text from code does not raise editingFinished, so this does not set off
            // lookUpVendorNo in turn.
            m_d1->setText(found->vendorNo);
            m_d1Date->setText(found->vendorDate);
        }
    } catch (const DbError&) {
        // Nothing found is nothing to show.
    }
}

void ReturnWindow::lookUpVendorNo()
{
    const std::optional<qint64> number = DocumentStore::parseDocNo(m_d2->text());
    const QString typed = m_d1->text().trimmed();
    if (!number || typed.isEmpty())
        return;
    try {
        // The lookup prefers the bill with the typed vendor number but falls back to another of
        // the same purchase number. With purchase 1 and A-17 typed it may return the bill B-3; the
        // comparison below then drops it, so B-3's dates do not land beside A-17.
        const std::optional<ReturnPosting::Returned> found = ReturnPosting::lookUp(
            *context().AppConn, m_side, context().FYID, *number, m_partyCode->text(), typed);
        // Only the bill carrying the number typed: the typed number stays as it is.
        if (!found || found->vendorNo.trimmed() != typed)
            return;
        m_d2Date->setText(found->date.toString(BoxDate));
        m_d1Date->setText(found->vendorDate);
    } catch (const DbError&) {
        // Nothing found is nothing to show.
    }
}

// ---------------------------------------------------------------------------- saving

SaleInvoice ReturnWindow::document() const
{
    SaleInvoice d;
    collect(d);
    // Set after collect so that it replaces whatever rate was gathered: a return carries no
    // discount rate.
    d.discRate = QStringLiteral("0");
    return d;
}

ValidationChain ReturnWindow::checks()
{
    // The chain is given m_totals beside the document, so the totals are recomputed first to match
    // the boxes as they stand now. postDocument later relies on the same figures.
    CalcTotals();
    return ReturnChecks::chain(m_side, document(), m_totals, context(), store());
}

PostedDocument ReturnWindow::postDocument()
{
    return ReturnPosting::post(m_side, document(), m_totals, context(), AddMode,
                               QDateTime::currentDateTime());
}

ReturnPrint::Shown ReturnWindow::shown() const
{
    // The base fills the boxes it shares with other invoice windows; the refund and the remarks
    // are added here.
    ReturnPrint::Shown s;
    fillShown(s);
    s.received = m_received->text();
    s.desc = m_desc->toPlainText();
    return s;
}

void ReturnWindow::printDocument()
{
    // The grid holds the saved lines now.
    ReturnPrint::preview(context(), m_side, shown(), DocumentPrint::savedLines(*m_grid->lines()), this);
}

// The names registered here are the ones callers open the windows by, and they equal the object
// names set in the constructor.
void registerReturnWindows(WindowRegistry& registry)
{
    registry.add(QStringLiteral("SaleReturns"), WindowRegistry::Kind::Child,
                 [](AppContext& ctx, QWidget* parent) -> QWidget* {
                     return new ReturnWindow(ReturnSide::saleReturn(), ctx, parent);
                 });
    registry.add(QStringLiteral("PurchaseReturns"), WindowRegistry::Kind::Child,
                 [](AppContext& ctx, QWidget* parent) -> QWidget* {
                     return new ReturnWindow(ReturnSide::purchaseReturn(), ctx, parent);
                 });
}
