/*
 * Runs sale orders and delivery challans on the invoice window, hiding the parts that do not apply
 * and adding boxes for the document's own numbers, vehicle and driver. One document value gathered
 * from the boxes feeds the totals, the checks and the posting. A conversion to a challan or an
 * invoice is remembered in m_converting, travels through a normal save, is carried out under the
 * number that save gave, and then the made document is opened. The concrete windows at the end
 * call start() once everything is built.
 */
#include "documents/sales/OrderChallanWindow.h"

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
#include "documents/sales/OrderChallanPosting.h"
#include "documents/sales/OrderChallanPrint.h"
#include "documents/sales/SaleInvoicesSimple.h"
#include "print/Format.h"
#include "shell/AppContext.h"
#include "shell/WindowHost.h"
#include "ui/MatchCombo.h"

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

// The rights checked before the customer and item windows are opened from the buttons here.
constexpr int NewCustomerRight = 12;
constexpr int NewItemRight = 22;

DocumentWindow::Params windowParams(int type)
{
    const bool challan = type == OrderChallan::ChallanType;
    DocumentWindow::Params p;
    p.tranType = type;
    p.caption = challan ? QStringLiteral("Delivery Challans") : QStringLiteral("Sale Orders");
    p.heading = challan ? QStringLiteral("DELIVERY CHALLANS") : QStringLiteral("SALE ORDERS");
    p.browseRight = challan ? 92 : 88;
    p.find = challan ? &FindConfigs::deliveryChallans() : &FindConfigs::saleOrders();
    return p;
}

// Hides the form row that holds a control (alone or in the row's own layout), caption included.
void hideRow(QWidget* field)
{
    // The field may sit in a form directly or inside a small layout that fills the form's field
    // cell, and the form may hang under any ancestor. So the search climbs from the parent upwards
    // and looks through the forms below each widget. A form can be met more than once, which does
    // no harm as hiding a row twice changes nothing.
    field->hide();
    for (QWidget* w = field->parentWidget(); w; w = w->parentWidget())
        for (QFormLayout* form : w->findChildren<QFormLayout*>())
            for (int row = 0; row < form->rowCount(); ++row) {
                // A row whose widget spans both columns has no field item, hence the null test
                // that follows. The inner layout is searched one level deep.
                QLayoutItem* item = form->itemAt(row, QFormLayout::FieldRole);
                if (item &&
                    (item->widget() == field || (item->layout() && item->layout()->indexOf(field) >= 0)))
                    form->setRowVisible(row, false);
            }
}

} // namespace

InvoiceWindow::Shape OrderChallanWindow::windowShape(int type)
{
    // Starts from the sale invoice's shape, so a change made there shows here too unless it is
    // overridden below. The default account is emptied because these documents use no account, and
    // the account row is hidden later.
    Shape s = SaleInvoicesSimple::invoiceShape();
    s.partyFrameName = QStringLiteral("PartyFrame");
    s.defaultAccount.clear();
    s.d1Caption = type == OrderChallan::ChallanType ? QStringLiteral("Purchase Order No.")
                                                    : QStringLiteral("Customer Order Ref.");
    return s;
}

OrderChallanWindow::OrderChallanWindow(int tranType, AppContext& ctx, QWidget* parent)
    : InvoiceWindow(windowParams(tranType), windowShape(tranType), ctx, parent), m_type(tranType)
{
    // The order matters: hiding needs the base's boxes to exist, and document() reads m_invoiceNo
    // without a null test. As computeTotals goes through document(), no totals can be figured
    // before buildOwnBoxes has run.
    build();
    hideInvoiceParts();
    buildOwnBoxes();
    buildButtons();
    connect(m_d1, &QLineEdit::editingFinished, this, [this] {
        if (isChallan())
            lookUpOrderDate();
    });
}

OrderChallanWindow::~OrderChallanWindow()
{
    // Called while this class is still whole, since totals and document() here read its own boxes
    // and cannot be reached from the base destructor.
    unload();
}

void OrderChallanWindow::hideInvoiceParts()
{
    // Nothing of an order or a challan reaches the ledger.
    hideRow(m_incomeCode);
    // The second reference number of the invoice shape has no use in either window.
    hideRow(m_d2);
    findChild<QWidget*>(QStringLiteral("TtlFrame"))->hide();
    if (isChallan()) {
        // A challan shows what was handed over: quantities and packing, no money.
        hideRow(m_partyBal);
        hideRow(m_employees);
        hideRow(m_terms);
        m_words->hide();
        for (QLineEdit* box : {m_grTot, m_disc, m_tExc})
            box->hide();
        // The money columns are hidden and not removed, so column numbers stay the same and the
        // lines keep their values.
        for (const SaleInvoiceLine::Column c :
             {SaleInvoiceLine::Rate, SaleInvoiceLine::GrossAmt, SaleInvoiceLine::DiscRate,
              SaleInvoiceLine::DiscAmt, SaleInvoiceLine::ItemValue})
            m_grid->setColumnHidden(c, true);
        m_grid->setColumnHidden(SaleInvoiceLine::Packing, false);
    } else {
        // An order is not tied to a stock location, so the choice is offered on a challan alone.
        hideRow(m_locations);
    }
}

void OrderChallanWindow::buildOwnBoxes()
{
    auto* form = new QFormLayout;
    // The one own box both windows have. The others are made for one kind and stay null for the
    // other: vehicle and driver for a challan, the challan number for an order. Code elsewhere
    // tests the pointer before use.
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

    // Hidden boxes are left out of the chain: terms and employee appear for an order, the location
    // for a challan.
    QList<QWidget*> order = {m_docNo,        m_date,     m_partyCode, m_partyName,
                             m_partyAddress, m_partyTel, m_d1,        m_d1Date};
    if (isChallan())
        order << m_invoiceNo << m_vehicle << m_driver << m_grid << m_locations << m_desc << m_cancelled;
    else
        order << m_terms << m_dcNo << m_invoiceNo << m_employees << m_grid << m_desc << m_cancelled;
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void OrderChallanWindow::buildButtons()
{
    QPushButton* newCustomer = addActionButton(QStringLiteral("CA"), QStringLiteral("New Customer"));
    QPushButton* newItem = addActionButton(QStringLiteral("CI"), QStringLiteral("New Item"));
    connect(newCustomer, &QPushButton::clicked, this, [this] {
        DocumentControls::bringUpChecked(context(), NewCustomerRight, QStringLiteral("ModifyCustomers"),
                                         this);
    });
    connect(newItem, &QPushButton::clicked, this, [this] {
        DocumentControls::bringUpChecked(context(), NewItemRight, QStringLiteral("ModifyInventory"), this);
    });
    using K = Conversion::Kind;
    // An order can become a challan or an invoice, a challan just an invoice, so an order gets two
    // conversion buttons and a challan one.
    if (!isChallan()) {
        m_conversions.emplace(K::OrderToChallan, ConvertAction(K::OrderToChallan));
        QPushButton* dc = addActionButton(QStringLiteral("ConvertBttn2"), QStringLiteral("Convert D.C."));
        connect(dc, &QPushButton::clicked, this, [this] { convertWith(K::OrderToChallan); });
    }
    const K toInvoice = isChallan() ? K::ChallanToInvoice : K::OrderToInvoice;
    // The action is stored under its kind before the button can be clicked; convertWith fetches it
    // with at(), which throws for a kind that was not added.
    m_conversions.emplace(toInvoice, ConvertAction(toInvoice));
    QPushButton* inv = addActionButton(QStringLiteral("ConvertBttn4"), QStringLiteral("Convert Invoice"));
    connect(inv, &QPushButton::clicked, this, [this, toInvoice] { convertWith(toInvoice); });
    if (isChallan()) {
        QPushButton* settings = addActionButton(QStringLiteral("SetBttn"), QStringLiteral("Print Settings"));
        connect(settings, &QPushButton::clicked, this, [this] {
            // The host may be absent, and then the button does nothing.
            if (context().Host)
                context().Host->bringUp(QStringLiteral("DCSettings"));
        });
    }
    QPushButton* print = addActionButton(QStringLiteral("PrintBill"), QStringLiteral("Print"));
    connect(print, &QPushButton::clicked, this, [this] { saveWith(PrintDocument); });
}

// ---------------------------------------------------------------------------- new and loaded

void OrderChallanWindow::clearDocument(qint64 nextDocNo)
{
    // A pending conversion belongs to the document being left, so it is dropped with it;
    // convertDocument then returns without opening anything.
    m_converting.reset();
    InvoiceWindow::clearDocument(nextDocNo);
    // Some of these boxes are null, depending on the kind of window.
    for (QLineEdit* box : {m_dcNo, m_invoiceNo, m_vehicle, m_driver})
        if (box)
            box->clear();
}

void OrderChallanWindow::showDocument(const LoadedDocument& doc)
{
    InvoiceWindow::showDocument(doc);
    const OrderChallan d = OrderChallan::fromLoaded(doc);
    m_invoiceNo->setText(d.invoiceNo);
    if (m_dcNo)
        m_dcNo->setText(d.dcNo);
    // Vehicle and driver are made together, so one test covers both.
    if (m_vehicle) {
        m_vehicle->setText(d.vehicle);
        m_driver->setText(d.driver);
    }
}

// Totals, checks and posting all read the window through this method, so a box added to the window
// needs to be gathered here to count in any of them.
OrderChallan OrderChallanWindow::document() const
{
    OrderChallan d;
    collect(d);
    d.tranType = m_type;
    d.invoiceNo = m_invoiceNo->text();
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
    // The currency name goes in front of the words: a currency Dollars and the words Five give
    // Dollars Five.
    t.amountWords = context().CurrencyName + QLatin1Char(' ') + t.wordsAmt;
    return t;
}

void OrderChallanWindow::partyLooked(int chartRow, bool found, bool chartRead)
{
    if (chartRead) {
        const Recordset& chart = context().AccListRst;
        // A code not found gives empty text for every column, which clears the boxes of the party
        // shown before.
        auto value = [&](const char* column) {
            return found ? text(chart.value(chartRow, QString::fromLatin1(column))) : QString();
        };
        m_partyName->setText(value("AccName"));
        m_partyAddress->setPlainText(value("Address"));
        m_partyTel->setText(value("Phone"));
        m_terms->setText(value("CreditTerms"));
        const QString emp = value("EmpID");
        // Both an empty employee number and 0 mean none, and the choice is emptied.
        m_employees->setCurrentId(emp.isEmpty() || emp == QLatin1String("0") ? QVariant()
                                                                             : QVariant(emp.toInt()));
        // Only the walk-in customer's name is typed: the buyer's own.
        m_partyName->setReadOnly(!found || !SaleInvoiceMath::isWalkIn(m_partyCode->text()));
    }
    // The balance and the totals are refreshed even when the chart was not read; the party's boxes
    // are then left alone.
    ShowPartyBalance();
    CalcTotals();
}

void OrderChallanWindow::stockHistory(StockPanel::Info& info, const QString& itemCode)
{
    saleHistory(info, itemCode);
}

// ---------------------------------------------------------------------------- saving and converting

ValidationChain OrderChallanWindow::checks()
{
    // Brings the figures on screen up to date before the checks run. The chain works its own from
    // document(), so both see the same boxes.
    CalcTotals();
    return OrderChallanPosting::chain(document(), context(), store());
}

PostedDocument OrderChallanWindow::postDocument()
{
    return OrderChallanPosting::post(document(), context(), AddMode, QDateTime::currentDateTime());
}

// Whether the conversion is allowed is settled before anything is saved, and the cancelled box is
// part of that decision. When it is refused, nothing is saved and no conversion is left pending.
void OrderChallanWindow::convertWith(Conversion::Kind kind)
{
    if (!m_conversions.at(kind).allowed(this, context(), m_cancelled->isChecked()))
        return;
    // Set before the save, because documentSaved and convertDocument learn from it which
    // conversion was asked for.
    m_converting = kind;
    saveWith(Convert);
}

// Both conditions are needed. A save that fails can leave m_converting set, and a later plain save
// must not convert; the action asked for after the save tells the two apart.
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
    // The kind is copied out before the reset empties it. With the pending kind gone before the
    // new document opens, a second call finds nothing to do.
    const Conversion::Kind kind = *m_converting;
    m_converting.reset();
    m_conversions.at(kind).openMade(context());
}

OrderChallanPrint::Shown OrderChallanWindow::shown() const
{
    OrderChallanPrint::Shown s;
    s.challan = isChallan();
    fillHeaderShown(s);
    s.desc = m_desc->toPlainText();
    // An order has no vehicle box, so its vehicle and driver stay empty in the printed values.
    if (m_vehicle) {
        s.vehicle = m_vehicle->text();
        s.driver = m_driver->text();
    }
    return s;
}

void OrderChallanWindow::printDocument()
{
    OrderChallanPrint::preview(context(), shown(), DocumentPrint::savedLines(*m_grid->lines()), this);
}

// ---------------------------------------------------------------------------- the two windows

SaleOrders::SaleOrders(AppContext& ctx, QWidget* parent)
    : OrderChallanWindow(OrderChallan::OrderType, ctx, parent)
{
    setObjectName(QStringLiteral("SaleOrders"));
    // Called from the concrete class, after the object name is set and the shared constructor has
    // built and wired the boxes.
    start();
}

DeliveryChallans::DeliveryChallans(AppContext& ctx, QWidget* parent)
    : OrderChallanWindow(OrderChallan::ChallanType, ctx, parent)
{
    setObjectName(QStringLiteral("DeliveryChallans"));
    start();
}
