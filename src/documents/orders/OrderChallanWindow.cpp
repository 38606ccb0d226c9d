/*
 * Runs three document windows from one class, with the type number given at construction deciding
 * which boxes, columns and buttons exist. The constructor builds the invoice window, hides what
 * does not apply and adds its own boxes and buttons; boxes a type lacks stay null, and later code
 * tests for that. Figures, checks, posting and printing start from the values on screen, gathered
 * by document() or shown(). Converting and printing both go through a save first: convertWith
 * notes the kind, documentSaved converts the saved document, and convertDocument opens the result.
 */
#include "documents/orders/OrderChallanWindow.h"

#include "data/Database.h"
#include "data/SqlLike.h"
#include "documents/common/DocNoEdit.h"
#include "documents/common/DocumentControls.h"
#include "documents/common/DocumentPrint.h"
#include "documents/common/FindConfigs.h"
#include "documents/common/ItemPickList.h"
#include "documents/common/LineGrid.h"
#include "documents/common/SelectAllOnFocus.h"
#include "documents/common/StockInfo.h"
#include "documents/invoicing/ConversionLinks.h"
#include "documents/invoicing/OrderChallanPosting.h"
#include "documents/orders/OrderChallanPrint.h"
#include "print/Format.h"
#include "shell/AppContext.h"
#include "shell/WindowHost.h"
#include "ui/MatchCombo.h"
#include "ui/Msg.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDateTime>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int NewCustomerRight = 12;
constexpr int NewItemRight = 22;

using DocumentControls::hideRow;

// A free function of the type alone, because its result is needed for the base class before this
// object has any members of its own. A type that is neither purchase order nor challan gets the
// sale order settings.
DocumentWindow::Params windowParams(int type)
{
    const bool challan = type == OrderChallan::ChallanType;
    DocumentWindow::Params p;
    p.tranType = type;
    if (type == OrderChallan::PurchaseOrderType) {
        p.caption = QStringLiteral("Purchase Orders");
        p.heading = QStringLiteral("PURCHASE ORDERS");
        p.browseRight = 54;
        p.find = &FindConfigs::purchaseOrders();
        return p;
    }
    p.caption = challan ? QStringLiteral("Delivery Challans") : QStringLiteral("Sale Orders");
    p.heading = challan ? QStringLiteral("DELIVERY CHALLANS") : QStringLiteral("SALE ORDERS");
    p.browseRight = challan ? 92 : 88;
    p.find = challan ? &FindConfigs::deliveryChallans() : &FindConfigs::saleOrders();
    return p;
}

} // namespace

// Static and given the type as an argument: it runs in the base initializer, when m_type is not
// yet set, so isChallan() and isPurchaseOrder() cannot be used here.
InvoiceWindow::Shape OrderChallanWindow::windowShape(int type)
{
    if (type == OrderChallan::PurchaseOrderType) {
        // The purchase bill's vendor and purchase prices; what is ordered comes in.
        Shape s = purchaseShape();
        s.defaultAccount.clear();
        s.d1Caption = QStringLiteral("Date to be Delivered");
        s.d2Caption.clear();
        return s;
    }
    Shape s = saleShape();
    s.partyFrameName = QStringLiteral("PartyFrame");
    s.defaultAccount.clear();
    s.d1Caption = type == OrderChallan::ChallanType ? QStringLiteral("Purchase Order No.")
                                                    : QStringLiteral("Customer Order Ref.");
    return s;
}

OrderChallanWindow::OrderChallanWindow(int tranType, AppContext& ctx, QWidget* parent)
    : InvoiceWindow(windowParams(tranType), windowShape(tranType), ctx, parent), m_type(tranType)
{
    // The order matters. The base controls must exist before some are hidden and before the tab
    // order links them with the new boxes. start() is left to the concrete classes, which set
    // their object name first.
    build();
    hideInvoiceParts();
    buildOwnBoxes();
    buildButtons();
    // On a challan this box holds the purchase order number, so leaving it looks up that order's
    // date. On the other types the signal does nothing.
    connect(m_d1, &QLineEdit::editingFinished, this, [this] {
        if (isChallan())
            lookUpOrderDate();
    });
}

OrderChallanWindow::~OrderChallanWindow()
{
    // Done here and not left to the base destructor, where this class's members would be gone and
    // virtual calls would no longer reach its overrides.
    unload();
}

void OrderChallanWindow::hideInvoiceParts()
{
    // Nothing of an order or a challan reaches the ledger.
    hideRow(m_incomeCode);
    // The second reference row goes for all three types, whatever caption the shape gave it.
    hideRow(m_d2);
    // Found by object name and used without a null test, so the frame must keep this name and
    // build() must have run.
    findChild<QWidget*>(QStringLiteral("TtlFrame"))->hide();
    if (isChallan()) {
        // A challan shows what was handed over: quantities and packing, no money.
        hideRow(m_partyBal);
        hideRow(m_employees);
        hideRow(m_terms);
        m_words->hide();
        for (QLineEdit* box : {m_grTot, m_disc, m_tExc})
            box->hide();
        // Hiding affects the view only; the columns stay in the model with their positions, so the
        // column numbers remain valid.
        for (const SaleInvoiceLine::Column c :
             {SaleInvoiceLine::Rate, SaleInvoiceLine::GrossAmt, SaleInvoiceLine::DiscRate,
              SaleInvoiceLine::DiscAmt, SaleInvoiceLine::ItemValue})
            m_grid->setColumnHidden(c, true);
        m_grid->setColumnHidden(SaleInvoiceLine::Packing, false);
    } else {
        // Only the challan keeps the location box.
        hideRow(m_locations);
    }
    if (isPurchaseOrder()) {
        // The delivery date stands alone on its row: an order to a vendor has no reference.
        m_d1->hide();
        // The labels are matched by their exact text, trailing space included. If that text
        // changes where the label is made, it will stay visible here beside the hidden box.
        for (QLabel* dated : findChildren<QLabel*>())
            if (dated->text() == QLatin1String("Dated "))
                dated->hide();
    }
}

// Decides which member boxes are null for the life of the window. A purchase order has m_dcNo and
// m_conditions, a challan has m_invoiceNo, m_vehicle and m_driver, and a sale order has m_dcNo and
// m_invoiceNo. Vehicle and driver are made together, so other methods test m_vehicle alone for
// both.
void OrderChallanWindow::buildOwnBoxes()
{
    auto* form = new QFormLayout;
    if (isPurchaseOrder()) {
        // On a purchase order this member holds the purchase invoice number, yet it travels in the
        // same dcNo field as the sale order's challan number.
        m_dcNo = DocumentControls::textBox(this, QStringLiteral("PInvoice"), 250);
        m_conditions = DocumentControls::memoBox(this, QStringLiteral("Conditions"), 65535);
        form->addRow(QStringLiteral("Purchase Invoice No."), m_dcNo);
        form->addRow(QStringLiteral("Terms & Conditions"), m_conditions);
        body()->insertLayout(1, form);
        SelectAllOnFocus::install({m_conditions});
        const QList<QWidget*> order = {m_docNo,        m_date,     m_d1Date,     m_partyCode, m_partyName,
                                       m_partyAddress, m_partyTel, m_terms,      m_employees, m_dcNo,
                                       m_grid,         m_desc,     m_conditions, m_cancelled};
        // Links each box to the one before it, so 14 boxes take 13 calls. The loop starts at 1
        // because the first box has no predecessor in the list.
        for (int i = 1; i < order.size(); ++i)
            setTabOrder(order[i - 1], order[i]);
        return;
    }
    m_invoiceNo = DocumentControls::textBox(this, QStringLiteral("InvoiceNo"), isChallan() ? 100 : 250);
    if (isChallan()) {
        m_vehicle = DocumentControls::textBox(this, QStringLiteral("Vehicle"), 250);
        m_driver = DocumentControls::textBox(this, QStringLiteral("Driver"), 250);
        form->addRow(QStringLiteral("Invoice No."), m_invoiceNo);
        form->addRow(QStringLiteral("Vehicle Description "), m_vehicle);
        form->addRow(QStringLiteral("Driver Name "), m_driver);
        SelectAllOnFocus::install({m_vehicle, m_driver});
    } else {
        m_dcNo = DocumentControls::textBox(this, QStringLiteral("DCNo"), 250);
        form->addRow(QStringLiteral("Delievery Challan No"), m_dcNo);
        form->addRow(QStringLiteral("Invoice No."), m_invoiceNo);
    }
    body()->insertLayout(1, form);

    // The common start of the tab order for sale orders and challans. The rest differs because
    // hidden boxes are left out: terms and employees on a challan, locations on a sale order.
    QList<QWidget*> order = {m_docNo,        m_date,     m_partyCode, m_partyName,
                             m_partyAddress, m_partyTel, m_d1,        m_d1Date};
    if (isChallan())
        order << m_invoiceNo << m_vehicle << m_driver << m_grid << m_locations << m_desc << m_cancelled;
    else
        order << m_terms << m_dcNo << m_invoiceNo << m_employees << m_grid << m_desc << m_cancelled;
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// Each conversion button needs its entry in m_conversions under the same kind, since convertWith
// looks it up with at(), which throws for a missing key.
void OrderChallanWindow::buildButtons()
{
    const bool vendor = isPurchaseOrder();
    QPushButton* newCustomer = addActionButton(QStringLiteral("CA"), vendor ? QStringLiteral("New Vendor")
                                                                            : QStringLiteral("New Customer"));
    QPushButton* newItem = addActionButton(QStringLiteral("CI"), QStringLiteral("New Item"));
    // The flag is captured by value because the click comes long after this function has returned.
    connect(newCustomer, &QPushButton::clicked, this, [this, vendor] {
        DocumentControls::bringUpChecked(
            context(), NewCustomerRight,
            vendor ? QStringLiteral("ModifySuppliers") : QStringLiteral("ModifyCustomers"), this);
    });
    connect(newItem, &QPushButton::clicked, this, [this] {
        DocumentControls::bringUpChecked(context(), NewItemRight, QStringLiteral("ModifyInventory"), this);
    });
    using K = Conversion::Kind;
    if (vendor) {
        m_conversions.emplace(K::PurchaseOrderToBill, ConvertAction(K::PurchaseOrderToBill));
        QPushButton* bill =
            addActionButton(QStringLiteral("ConvertBttn3"), QStringLiteral("Convert Purchase"));
        connect(bill, &QPushButton::clicked, this, [this] { convertWith(K::PurchaseOrderToBill); });
        // The doubled ampersand shows as a single one; alone it would mark a keyboard shortcut.
        QPushButton* terms =
            addButton(QStringLiteral("TermsDef"), QStringLiteral("Set as Default Terms && Conditions"));
        connect(terms, &QPushButton::clicked, this, [this] {
            // Stores the text at once, apart from saving the order, and clearDocument puts it into
            // later new orders. The database error is caught here because an exception must not
            // leave a slot and pass through Qt's event handling.
            try {
                OrderChallanPosting::setDefaultTerms(*context().AppConn, m_conditions->toPlainText());
            } catch (const DbError& e) {
                Msg::info(this, QStringLiteral("Cannot Save"), e.text());
            }
        });
    }
    // Only a sale order can become a challan, so it has two conversions where the other types have
    // one.
    if (!isChallan() && !vendor) {
        m_conversions.emplace(K::OrderToChallan, ConvertAction(K::OrderToChallan));
        QPushButton* dc = addActionButton(QStringLiteral("ConvertBttn2"), QStringLiteral("Convert D.C."));
        connect(dc, &QPushButton::clicked, this, [this] { convertWith(K::OrderToChallan); });
    }
    if (!vendor) {
        // Sale orders and challans share the button and its object name; only the kind behind it
        // differs.
        const K toInvoice = isChallan() ? K::ChallanToInvoice : K::OrderToInvoice;
        m_conversions.emplace(toInvoice, ConvertAction(toInvoice));
        QPushButton* inv = addActionButton(QStringLiteral("ConvertBttn4"), QStringLiteral("Convert Invoice"));
        connect(inv, &QPushButton::clicked, this, [this, toInvoice] { convertWith(toInvoice); });
    }
    if (isChallan() || vendor) {
        const QString dialog = vendor ? QStringLiteral("POSettings") : QStringLiteral("DCSettings");
        QPushButton* settings = addActionButton(QStringLiteral("SetBttn"), QStringLiteral("Print Settings"));
        // Without a host there is nothing to bring the dialog up, so the click is ignored.
        connect(settings, &QPushButton::clicked, this, [this, dialog] {
            if (context().Host)
                context().Host->bringUp(dialog);
        });
    }
    QPushButton* print = addActionButton(QStringLiteral("PrintBill"), QStringLiteral("Print"));
    // Asks for a save with printing as the follow-up, so the print is requested as part of saving
    // and not on its own.
    connect(print, &QPushButton::clicked, this, [this] { saveWith(PrintDocument); });
}

// ---------------------------------------------------------------------------- new and loaded

void OrderChallanWindow::clearDocument(qint64 nextDocNo)
{
    // Drops a conversion still noted from the previous document, so it cannot be applied to the
    // new one.
    m_converting.reset();
    InvoiceWindow::clearDocument(nextDocNo);
    // The list holds all four boxes whatever the type, and those this window never made are null.
    for (QLineEdit* box : {m_dcNo, m_invoiceNo, m_vehicle, m_driver})
        if (box)
            box->clear();
    if (m_conditions) {
        // Every new purchase order starts with the business's default terms.
        QString terms;
        // A failed read leaves the terms blank and shows no message, so a new order can still be
        // started.
        try {
            terms = OrderChallanPosting::defaultTerms(*context().AppConn);
        } catch (const DbError&) {
            terms.clear();
        }
        m_conditions->setPlainText(terms);
    }
}

// The base shows the shared header and lines. The loaded document is then read again as an
// OrderChallan for the fields the base does not know.
void OrderChallanWindow::showDocument(const LoadedDocument& doc)
{
    InvoiceWindow::showDocument(doc);
    const OrderChallan d = OrderChallan::fromLoaded(doc);
    if (m_invoiceNo)
        m_invoiceNo->setText(d.invoiceNo);
    if (m_conditions)
        m_conditions->setPlainText(d.conditions);
    if (m_dcNo)
        m_dcNo->setText(d.dcNo);
    if (m_vehicle) {
        m_vehicle->setText(d.vehicle);
        m_driver->setText(d.driver);
    }
}

// collect() takes the fields shared with the invoice window, and the rest come from this window's
// boxes. A field whose box is null keeps its default value. Totals, checks and posting each call
// this afresh, so they work from what is on screen at that moment.
OrderChallan OrderChallanWindow::document() const
{
    OrderChallan d;
    collect(d);
    d.tranType = m_type;
    if (m_invoiceNo)
        d.invoiceNo = m_invoiceNo->text();
    if (m_conditions)
        d.conditions = m_conditions->toPlainText();
    if (m_dcNo)
        d.dcNo = m_dcNo->text();
    if (m_vehicle) {
        d.vehicle = m_vehicle->text();
        d.driver = m_driver->text();
    }
    return d;
}

// ---------------------------------------------------------------------------- figures and party

SaleInvoiceTotals OrderChallanWindow::computeTotals() const
{
    SaleInvoiceTotals t = document().totals();
    // The currency name goes in front with one space, so a name "Rupees" and words "Ten Only" give
    // "Rupees Ten Only".
    t.amountWords = context().CurrencyName + QLatin1Char(' ') + t.wordsAmt;
    return t;
}

// Three cases meet here. When the chart could not be read the party boxes are left alone; a
// purchase order leaves the filling to fillParty; the other types fill the boxes below. The
// balance and totals are refreshed in all three.
void OrderChallanWindow::partyLooked(int chartRow, bool found, bool chartRead)
{
    if (chartRead && isPurchaseOrder()) {
        fillParty(chartRow, found);
    } else if (chartRead) {
        const Recordset& chart = context().AccListRst;
        // Gives an empty string when the code was not found, so an unknown code clears the old
        // party's details instead of leaving them beside the new code.
        auto value = [&](const char* column) {
            return found ? text(chart.value(chartRow, QString::fromLatin1(column))) : QString();
        };
        m_partyName->setText(value("AccName"));
        m_partyAddress->setPlainText(value("Address"));
        m_partyTel->setText(value("Phone"));
        m_terms->setText(value("CreditTerms"));
        // An empty or "0" employee becomes an invalid QVariant, meaning no employee; "7" becomes
        // the id 7.
        const QString emp = value("EmpID");
        m_employees->setCurrentId(emp.isEmpty() || emp == QLatin1String("0") ? QVariant()
                                                                             : QVariant(emp.toInt()));
        // Only the walk-in customer's name is typed: the buyer's own.
        m_partyName->setReadOnly(!found || !SaleInvoiceMath::isWalkIn(m_partyCode->text()));
    }
    ShowPartyBalance();
    CalcTotals();
}

// A purchase order shows the last purchase price for this item and the party code now in the box.
// Orders and challans take the sale history from the base.
void OrderChallanWindow::stockHistory(StockPanel::Info& info, const QString& itemCode)
{
    if (isPurchaseOrder())
        info.lastPrice =
            StockInfo::lastPurchasePrice(*context().AppConn, context().FYID, itemCode, m_partyCode->text());
    else
        saleHistory(info, itemCode);
}

// ---------------------------------------------------------------------------- saving and converting

ValidationChain OrderChallanWindow::checks()
{
    // The figures are brought up to date before document() reads the window for the checks.
    CalcTotals();
    return OrderChallanPosting::chain(document(), context(), store());
}

// Sale and purchase orders get an empty chain, so nothing here refuses their deletion. The
// challan's check asks for the transaction number when it runs, not when the chain is built, and
// turns any text returned by madeFromChallan into the refusal.
ValidationChain OrderChallanWindow::deleteChecks()
{
    // Told before the question; the delete decides it again inside its transaction.
    ValidationChain chain;
    if (isChallan())
        chain.add([this]() -> std::optional<Refusal> {
            if (const std::optional<QString> refusal =
                    ConversionLinks::madeFromChallan(*context().AppConn, loadedTranNo()))
                return Refusal{*refusal, {}, QStringLiteral("Cannot Delete")};
            return std::nullopt;
        });
    return chain;
}

// AddMode is passed on so that posting can tell a new document from a changed one, along with the
// present time.
PostedDocument OrderChallanWindow::postDocument()
{
    return OrderChallanPosting::post(document(), context(), AddMode, QDateTime::currentDateTime());
}

// The permission check comes before the save, so a refused conversion saves nothing. The kind must
// be noted before saveWith, because documentSaved reads it during the save.
void OrderChallanWindow::convertWith(Conversion::Kind kind)
{
    if (!m_conversions.at(kind).allowed(this, context(), m_cancelled->isChecked()))
        return;
    m_converting = kind;
    saveWith(Convert);
}

// Both conditions are needed. The noted kind can outlast a conversion whose save did not go
// through, and a later plain save must not convert on the strength of it.
void OrderChallanWindow::documentSaved(const SaveResult& saved)
{
    // The source is converted as saved, at once, by the number the save gave it.
    if (AfterSaveAction == Convert && m_converting)
        m_conversions.at(*m_converting).convertSaved(this, context(), saved.tranNo);
}

void OrderChallanWindow::convertDocument()
{
    if (!m_converting)
        return;
    // The kind is copied out before the reset, as the optional is empty afterwards. Clearing it
    // before openMade means a second call finds nothing to open.
    const Conversion::Kind kind = *m_converting;
    m_converting.reset();
    m_conversions.at(kind).openMade(context());
}

// Takes the header texts as they stand on screen. Fields whose boxes are null stay empty, and the
// two flags tell the print code which layout to use.
OrderChallanPrint::Shown OrderChallanWindow::shown() const
{
    OrderChallanPrint::Shown s;
    s.challan = isChallan();
    s.purchaseOrder = isPurchaseOrder();
    fillHeaderShown(s);
    s.desc = m_desc->toPlainText();
    if (m_conditions)
        s.conditions = m_conditions->toPlainText();
    if (m_vehicle) {
        s.vehicle = m_vehicle->text();
        s.driver = m_driver->text();
    }
    return s;
}

// The header comes from the boxes, but the rows come from the grid's lines by way of savedLines.
void OrderChallanWindow::printDocument()
{
    OrderChallanPrint::preview(context(), shown(), DocumentPrint::savedLines(*m_grid->lines()), this);
}

// ---------------------------------------------------------------------------- the two windows

SaleOrders::SaleOrders(AppContext& ctx, QWidget* parent)
    : OrderChallanWindow(OrderChallan::OrderType, ctx, parent)
{
    // The name is set before start() so that it is already in place when the window begins its
    // work. The other two constructors keep the same order.
    setObjectName(QStringLiteral("SaleOrders"));
    start();
}

PurchaseOrders::PurchaseOrders(AppContext& ctx, QWidget* parent)
    : OrderChallanWindow(OrderChallan::PurchaseOrderType, ctx, parent)
{
    setObjectName(QStringLiteral("PurchaseOrders"));
    start();
}

DeliveryChallans::DeliveryChallans(AppContext& ctx, QWidget* parent)
    : OrderChallanWindow(OrderChallan::ChallanType, ctx, parent)
{
    setObjectName(QStringLiteral("DeliveryChallans"));
    start();
}
