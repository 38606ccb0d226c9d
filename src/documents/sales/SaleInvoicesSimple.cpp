/*
 * Runs the sale invoice window on top of InvoiceWindow: it adds the totals rows and action
 * buttons, keeps the figures in step with the boxes, and gathers the boxes into the invoice that
 * is checked, posted and printed. Typing a rate and picking a customer both end in CalcTotals;
 * computeTotals works from the texts of the boxes and the grid's lines. Checking and posting both
 * take the header from invoice() and the figures from m_totals, so the two must describe the same
 * state of the window. Printing reads the boxes and grid again through shown(). Conversion to a
 * challan runs in two stages, documentSaved and then convertDocument, which share m_toChallan.
 */
#include "documents/sales/SaleInvoicesSimple.h"

#include "data/Database.h"
#include "data/SqlLike.h"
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
#include "documents/invoicing/TradeChecks.h"
#include "documents/invoicing/TradePosting.h"
#include "money/Amount.h"
#include "print/Format.h"
#include "shell/AppContext.h"
#include "shell/WindowHost.h"
#include "ui/MatchCombo.h"
#include "ui/Twips.h"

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

const QString DefaultIncome = QStringLiteral("40001001");
constexpr int CustomerType = 120;
constexpr int IncomeType = 400;
constexpr int NewCustomerRight = 12;
constexpr int NewItemRight = 22;

using DocumentControls::figureBox;

} // namespace

DocumentWindow::Params SaleInvoicesSimple::invoiceParams()
{
    Params p;
    p.tranType = TranType;
    p.caption = QStringLiteral("Sale Invoices");
    p.heading = QStringLiteral("SALE INVOICES");
    p.browseRight = 94;
    p.find = &FindConfigs::saleInvoices();
    return p;
}

SaleInvoicesSimple::SaleInvoicesSimple(AppContext& ctx, QWidget* parent)
    : InvoiceWindow(invoiceParams(), saleShape(), ctx, parent)
{
    // The order matters: build() gives the form that buildTotals adds its rows to, and buildTotals
    // creates m_discRate, which the tab order and the overrides clearOwn, showOwn and
    // showOwnTotals use without a null test. start() comes last, when every box and connection is
    // in place.
    setObjectName(QStringLiteral("SaleInvoicesSimple"));
    QFormLayout* form = build();
    buildTotals(form);
    buildButtons();

    // Tab order follows the reading order of the header, then the grid and the totals.
    const QList<QWidget*> order = {
        m_docNo,     m_date,      m_d1,           m_d1Date,   m_d2,       m_d2Date,    m_incomeCode,
        m_partyCode, m_partyName, m_partyAddress, m_partyTel, m_terms,    m_employees, m_locations,
        m_desc,      m_cancelled, m_grid,         m_discRate, m_discount, m_carriage,  m_received};
    // setTabOrder links one pair at a time, so the 21 widgets need 20 calls, each continuing from
    // the widget the previous call ended on.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    // editingFinished comes on Enter or when focus leaves the box, so the order is not looked up
    // for each character typed.
    connect(m_d1, &QLineEdit::editingFinished, this, [this] { lookUpOrderDate(); });
    start();
}

// unload() has to be called here and not left to the base destructor: once that runs, virtual
// calls no longer reach this class's overrides.
SaleInvoicesSimple::~SaleInvoicesSimple()
{
    // A cell still being typed is taken now, while the lines and totals it updates exist.
    unload();
}

void SaleInvoicesSimple::buildTotals(QFormLayout* form)
{
    // The widgets are given the form's own parent, so Qt deletes them with it. Rate and discount
    // amount share one row because either one can supply the discount.
    QWidget* frame = form->parentWidget();
    MoneyEdit::Options rate;
    rate.limit = 100;
    rate.leavePattern.clear();
    m_discRate = new MoneyEdit(rate, frame);
    m_discRate->setObjectName(QStringLiteral("DiscRate"));

    auto* discountRow = new QHBoxLayout;
    discountRow->addWidget(new QLabel(QStringLiteral("Discount Rate % "), frame));
    discountRow->addWidget(m_discRate);
    discountRow->addWidget(m_discount);
    form->addRow(QStringLiteral("Discount "), discountRow);
    form->addRow(QStringLiteral("Gross Total "), m_gTotal);
    form->addRow(QStringLiteral("Trade Offer"), m_carriage);
    form->addRow(QStringLiteral("Net Total "), m_netTotal);
    form->addRow(QStringLiteral("Amount Received "), m_received);
    form->addRow(QStringLiteral("Balance "), m_balance);

    // textEdited comes only from typing, so the discount is zeroed by rateEdited only when the
    // user changes the rate. textChanged also comes from setText, so a rate set by code
    // recalculates too, unless signals are blocked as in clearOwn and showOwn.
    connect(m_discRate, &QLineEdit::textEdited, this, &SaleInvoicesSimple::rateEdited);
    connect(m_discRate, &QLineEdit::textChanged, this, [this] { CalcTotals(); });
    // What was typed is final now: a text that is no number becomes 0.
    connect(m_discRate, &MoneyEdit::left, this, [this] { CalcTotals(); });
}

void SaleInvoicesSimple::buildButtons()
{
    auto button = [this](const QString& name, const QString& caption) { return addButton(name, caption); };
    m_print = button(QStringLiteral("PrintBill_0"), QStringLiteral("Print"));
    m_voucher = button(QStringLiteral("PrintBill_1"), QStringLiteral("Voucher"));
    m_settings = button(QStringLiteral("SetBttn"), QStringLiteral("Print Settings"));
    m_newCustomer = button(QStringLiteral("CA"), QStringLiteral("New Customer"));
    m_newItem = button(QStringLiteral("CI"), QStringLiteral("New Item"));
    m_convert = button(QStringLiteral("ConvertBttn2"), QStringLiteral("Convert D.C."));
    for (QPushButton* b : {m_print, m_voucher, m_settings, m_newCustomer, m_newItem, m_convert})
        addActionButton(b);

    // Print, Voucher and Convert D.C. go through saveWith, which is told what is to follow the
    // save; the other three buttons only open windows.
    connect(m_print, &QPushButton::clicked, this, [this] { saveWith(PrintDocument); });
    connect(m_voucher, &QPushButton::clicked, this, [this] { saveWith(PrintVoucher); });
    connect(m_convert, &QPushButton::clicked, this, [this] {
        // The permission is asked before saving, so a refused conversion does not save the invoice
        // as a side effect.
        if (m_toChallan.allowed(this, context(), m_cancelled->isChecked()))
            saveWith(Convert);
    });
    connect(m_settings, &QPushButton::clicked, this, &SaleInvoicesSimple::printSettings);
    connect(m_newCustomer, &QPushButton::clicked, this, &SaleInvoicesSimple::newCustomer);
    connect(m_newItem, &QPushButton::clicked, this, &SaleInvoicesSimple::newItem);
}

void SaleInvoicesSimple::clearOwn()
{
    // Without the blocker, setText would set off CalcTotals through textChanged while the window
    // is still being cleared. Signals resume when the blocker goes out of scope.
    const QSignalBlocker quietRate(m_discRate);
    m_discRate->setText(QStringLiteral("0"));
}

void SaleInvoicesSimple::showOwn(const SaleInvoice& inv)
{
    // The loaded rate goes in silently, so that it does not recalculate the totals while a
    // document is being shown.
    const QSignalBlocker quietRate(m_discRate);
    m_discRate->setText(inv.discRate);
}

// ---------------------------------------------------------------------------- figures

QVector<SaleInvoiceLine> SaleInvoicesSimple::gridLines() const
{
    return InvoiceGrid::lines(*m_grid->lines());
}

void SaleInvoicesSimple::CalcLine(int line)
{
    // The line comes first: CalcTotals reads the lines back from the grid and would otherwise add
    // up this line's old figures.
    InvoiceGrid::calcLine(*m_grid->lines(), line);
    CalcTotals();
}

SaleInvoiceTotals SaleInvoicesSimple::computeTotals() const
{
    // The four texts are matched by position: rate, discount, carriage, received. Swapping two of
    // them would still compile and give wrong totals.
    return SaleInvoiceMath::calcTotals(
        gridLines(), {m_discRate->text(), m_discount->text(), m_carriage->text(), m_received->text()},
        m_partyCode->text(), context().CurrencyName);
}

void SaleInvoicesSimple::showOwnTotals(const SaleInvoiceTotals& t)
{
    InvoiceGrid::setTypedBox(m_discRate, t.discRateText);
    // The flag is applied on each calculation, so the box is unlocked again as soon as the rate no
    // longer decides the discount.
    m_discount->setReadOnly(t.discountLocked);
}

void SaleInvoicesSimple::rateEdited()
{
    // A rate that is not a number becomes 0; the discount follows the rate at once, a rate of 0
    // included (it unlocks the box at 0.00).
    if (!Amount::read(m_discRate->text()))
        m_discRate->setText(QStringLiteral("0"));
    // If the rate goes from 10 to 0, the discount worked out at 10 is still in the box, and
    // computeTotals would take it as a typed amount; 0.00 removes it first. Setting the rate's
    // text above does not call this method again, since setText emits no textEdited.
    const double rate = Amount::value(m_discRate->text());
    if (rate == 0)
        m_discount->setText(QStringLiteral("0.00"));
    CalcTotals();
}

// ---------------------------------------------------------------------------- customer and income

void SaleInvoicesSimple::partyLooked(int chartRow, bool found, bool chartRead)
{
    // There are three outcomes: the chart is unread, the code is unknown, or the account is found.
    // chartRow is used only in the last.
    if (!chartRead) {
        ShowPartyBalance();
        return; // the cached chart is not read yet: the details stay
    }
    const Recordset& chart = context().AccListRst;
    // An unknown code also drops the previous customer's credit limit and employee, so neither
    // carries over to the next one. The name is locked, as there is no account for it to belong
    // to.
    if (!found) {
        m_partyName->clear();
        m_partyAddress->clear();
        m_partyTel->clear();
        m_terms->clear();
        PartyCreditLimit = 0;
        m_employees->setCurrentId(QVariant());
        m_partyName->setReadOnly(true);
    } else {
        m_partyName->setText(text(chart.value(chartRow, QStringLiteral("AccName"))));
        m_partyAddress->setPlainText(text(chart.value(chartRow, QStringLiteral("Address"))));
        m_partyTel->setText(text(chart.value(chartRow, QStringLiteral("Phone"))));
        m_terms->setText(text(chart.value(chartRow, QStringLiteral("CreditTerms"))));
        // A null limit reads as 0, the same value an unknown customer gets.
        PartyCreditLimit = chart.value(chartRow, QStringLiteral("CreditLimit")).toDouble();
        const QVariant emp = chart.value(chartRow, QStringLiteral("EmpID"));
        // Both null and 0 mean that the customer has no employee; the list is then given an empty
        // id instead of looking for employee 0.
        m_employees->setCurrentId(emp.isNull() || emp.toInt() == 0 ? QVariant() : emp);
        // Only the walk-in customer's name is typed: the buyer's own.
        m_partyName->setReadOnly(!SaleInvoiceMath::isWalkIn(m_partyCode->text()));
    }
    // The balance and totals come after the details because computeTotals passes the customer code
    // on to the calculation.
    ShowPartyBalance();
    CalcTotals();
}

void SaleInvoicesSimple::stockHistory(StockPanel::Info& info, const QString& itemCode)
{
    saleHistory(info, itemCode);
}

// ---------------------------------------------------------------------------- header inputs

void SaleInvoicesSimple::newCustomer()
{
    DocumentControls::bringUpChecked(context(), NewCustomerRight, QStringLiteral("ModifyCustomers"), this);
}

void SaleInvoicesSimple::newItem()
{
    DocumentControls::bringUpChecked(context(), NewItemRight, QStringLiteral("ModifyInventory"), this);
}

void SaleInvoicesSimple::printSettings()
{
    // Without a host the button does nothing.
    if (context().Host)
        context().Host->bringUp(QStringLiteral("InvoiceSettings"));
}

// ---------------------------------------------------------------------------- printing

SaleInvoicePrint::Shown SaleInvoicesSimple::shown() const
{
    SaleInvoicePrint::Shown s;
    // The texts are copied as displayed, not formatted again, so the print carries the same
    // figures as the screen.
    fillShown(s);
    s.disc = m_disc->text();
    s.received = m_received->text();
    s.tCtn = m_tCtn->text();
    s.tBonus = m_tBonus->text();
    s.grTot = m_grTot->text();
    s.tExc = m_tExc->text();
    return s;
}

void SaleInvoicesSimple::printDocument()
{
    // The grid holds the saved lines now; a code naming no layout prints nothing.
    SaleInvoicePrint::preview(context(), shown(), DocumentPrint::savedLines(*m_grid->lines()), this);
}

// ---------------------------------------------------------------------------- saving

SaleInvoice SaleInvoicesSimple::invoice() const
{
    // checks() and postDocument() both start from this value, so a box left out here would be
    // neither checked nor stored. The rate is added separately because its box belongs to this
    // class.
    SaleInvoice inv;
    collect(inv);
    inv.discRate = m_discRate->text();
    return inv;
}

ValidationChain SaleInvoicesSimple::checks()
{
    // Recalculating first makes m_totals match the boxes that invoice() reads on the next line.
    CalcTotals();
    return TradeChecks::saleInvoice(invoice(), m_totals, context(), store());
}

ValidationChain SaleInvoicesSimple::deleteChecks()
{
    // The step is bound to the number of the document loaded at this moment.
    return ValidationChain().add(
        SettledGuard::deleteStep(*context().AppConn, SettledGuard::Side::Receivable, loadedTranNo()));
}

PostedDocument SaleInvoicesSimple::postDocument()
{
    // Nothing is recalculated here: the figures posted are those of the last CalcTotals, normally
    // the one in checks(). The time is taken once and passed in, so the posting works with a
    // single moment.
    return TradePosting::postSaleInvoice(invoice(), m_totals, context(), AddMode,
                                         QDateTime::currentDateTime());
}

void SaleInvoicesSimple::documentSaved(const SaveResult& saved)
{
    // The invoice is converted as saved, at once, by the number the save gave it.
    if (AfterSaveAction == Convert)
        m_toChallan.convertSaved(this, context(), saved.tranNo);
}

void SaleInvoicesSimple::convertDocument()
{
    // No number is passed: m_toChallan must already have been through convertSaved in
    // documentSaved.
    m_toChallan.openMade(context());
}
