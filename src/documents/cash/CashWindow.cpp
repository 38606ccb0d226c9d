/*
 * Runs one window for both receipts from customers and payments to vendors, with the mode choosing
 * captions, accounts and the side of the pending query. build() makes the controls and connects
 * them: an account lookup fills names and balances and marks the party whose open items are
 * wanted, and edits in the grid or the advance lead to TotalValue2(). document() gathers the
 * screen into one value that totals, checks, posting and printing all start from. m_totals is
 * shared between them, so it must be brought up to date before posting or printing.
 */
#include "documents/cash/CashWindow.h"

#include "data/Database.h"
#include "documents/cash/AgingGrid.h"
#include "documents/cash/PendingPicker.h"
#include "documents/cash/RecPayPrint.h"
#include "documents/cash/ReceiptPaymentChecks.h"
#include "documents/cash/ReceiptPaymentPosting.h"
#include "documents/cash/SettlementGrid.h"
#include "documents/common/AccountPicker.h"
#include "documents/common/DocumentControls.h"
#include "documents/common/FindConfigs.h"
#include "documents/common/MoneyEdit.h"
#include "documents/common/PartyBalance.h"
#include "documents/common/VoucherPrint.h"
#include "shell/AppContext.h"
#include "ui/MatchCombo.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using DocumentControls::figureBox;
using DocumentControls::textBox;
using SettlementGrid::InvoiceNo;

namespace {

// The account list stays half a second after the focus has left both a code box and the list.
constexpr int AccountListHideMs = 500;

bool isPayment(CashWindow::Mode mode)
{
    return mode == CashWindow::Mode::Payment;
}

} // namespace

// Evaluated as an argument to the base class constructor, before any member exists, so it may use
// nothing but the mode.
DocumentWindow::Params CashWindow::paramsFor(Mode mode)
{
    const bool pay = isPayment(mode);
    Params p;
    p.tranType = ReceiptPayment::Kind::of(mode).tranType;
    p.caption = pay ? QStringLiteral("Payments to Vendors") : QStringLiteral("Receipts from Customers");
    p.heading = pay ? QStringLiteral("PAYMENTS TO VENDORS") : QStringLiteral("RECEIPTS FROM CUSTOMERS");
    p.browseRight = pay ? 66 : 104;
    p.find = pay ? &FindConfigs::bankPayments() : &FindConfigs::bankReceipts();
    p.lines = ReceiptPaymentPosting::lines(mode);
    p.printLater = true;
    return p;
}

CashWindow::CashWindow(Mode mode, AppContext& ctx, QWidget* parent)
    : DocumentWindow(paramsFor(mode), ctx, parent), m_mode(mode),
      m_query(*ctx.AppConn, isPayment(mode) ? PendingQuery::Side::Payable : PendingQuery::Side::Receivable,
              ctx.FYID)
{
    setObjectName(isPayment(mode) ? QStringLiteral("BankPayments") : QStringLiteral("BankReceipts"));
    // The list is made valid before build() connects callbacks that read it, and start() waits
    // until the controls exist.
    m_pending = m_query.empty();
    build();
    start();
}

CashWindow::~CashWindow()
{
    // Called while this class's overrides are still in force; once the base class destructor runs,
    // virtual calls no longer reach them.
    unload();
}

void CashWindow::build()
{
    const bool pay = isPayment(m_mode);
    auto* top = new QGridLayout;
    body()->addLayout(top);

    m_header = DocumentControls::header(this, context());
    top->addLayout(m_header.form, 0, 0);

    m_cash = DocumentControls::cashAccount(this, context(), pay);
    top->addLayout(m_cash.form, 0, 1);

    auto* partyRow = new QHBoxLayout;
    m_partyCode = textBox(this, QStringLiteral("PartyCode"), 8);
    m_partyName = figureBox(this, QStringLiteral("PartyAcc"));
    m_partyName->setAlignment(Qt::AlignLeft);
    m_partyBal = figureBox(this, QStringLiteral("PartyBal"));
    partyRow->addWidget(
        new QLabel(pay ? QStringLiteral("Paid To ") : QStringLiteral("Received From "), this));
    partyRow->addWidget(m_partyCode);
    partyRow->addWidget(m_partyName, 1);
    partyRow->addWidget(new QLabel(QStringLiteral("Balance "), this));
    partyRow->addWidget(m_partyBal);
    body()->addLayout(partyRow);

    body()->addWidget(
        new QLabel(pay ? QStringLiteral("Detail of Purchase Invoices Against Which Amount has been Paid")
                       : QStringLiteral("Detail of Sale Invoices Against Which Amount has been Received"),
                   this));
    m_grid = new AgingGrid(params().tranType, this);
    // A callback and not a fixed list, so that the query in pending() waits until a number is
    // really searched for.
    m_grid->setPending([this]() -> const Recordset& { return pending(); });
    m_grid->setPartyName(m_partyName);
    m_grid->setOpenPicker([this] { openPicker(); });
    connect(m_grid, &AgingGrid::totalsChanged, this, &CashWindow::TotalValue2);
    setLineModel(m_grid->lines());
    body()->addWidget(m_grid, 1);
    m_f4Label = new QLabel(QStringLiteral("Press F4 to view pending invoices."), this);
    m_f4Label->setObjectName(QStringLiteral("F4Lbl"));
    body()->addWidget(m_f4Label);
    m_grid->setF4Label(m_f4Label);

    MoneyEdit::Options advance;
    advance.limit = 9999999;
    m_advance = new MoneyEdit(advance, this);
    m_advance->setObjectName(QStringLiteral("AdvTxt"));
    // Fires when code sets the text as well as when the user types, which is why clearDocument()
    // and showDocument() block it.
    connect(m_advance, &QLineEdit::textChanged, this, &CashWindow::TotalValue2);
    m_advTtl = figureBox(this, QStringLiteral("AdvTtl"));
    m_amt = figureBox(this, QStringLiteral("Amt"));
    m_whTax = figureBox(this, QStringLiteral("WHTax"));
    m_advAdj = figureBox(this, QStringLiteral("AdvAdj"));
    m_disc = figureBox(this, QStringLiteral("Disc"));
    m_amt2Party = figureBox(this, QStringLiteral("Amt2Party"));
    auto* advRow = new QHBoxLayout;
    advRow->addWidget(new QLabel(QStringLiteral("Prepayment / Advance"), this));
    advRow->addWidget(m_advance);
    advRow->addStretch(1);
    advRow->addWidget(m_advTtl);
    body()->addLayout(advRow);
    auto* totalsRow = new QHBoxLayout;
    totalsRow->addWidget(new QLabel(QStringLiteral("Totals"), this));
    for (QLineEdit* box : {m_amt, m_whTax, m_advAdj, m_disc, m_amt2Party})
        totalsRow->addWidget(box);
    body()->addLayout(totalsRow);
    auto* wordsRow = new QHBoxLayout;
    m_words = DocumentControls::amountInWords(this, wordsRow);
    body()->addLayout(wordsRow);

    m_accounts = new AccountPicker(context(), this, AccountListHideMs);
    AccountPicker::Box partyBox;
    partyBox.code = m_partyCode;
    partyBox.mainTypes = {ReceiptPayment::Kind::of(m_mode).partyType};
    partyBox.next = m_grid;
    partyBox.placeTwips = QRect(2160, 4560, 6480, 2400);
    // When the chart could not be read, the lookup says nothing about the code, so the name and
    // balance shown are kept. A code that was looked up and not found clears them.
    partyBox.looked = [this](const AccountPicker::Lookup& found) {
        if (found.result != AccountPicker::Lookup::Result::ChartNotRead)
            partyLooked(found.row, found.result == AccountPicker::Lookup::Result::Found);
        if (found.result == AccountPicker::Lookup::Result::Found)
            readAheadParty(m_partyCode->text(), m_header.date->date());
    };
    m_accounts->addBox(partyBox);
    AccountPicker::Box bankBox;
    bankBox.code = m_cash.code;
    bankBox.mainTypes = {ReceiptPaymentChecks::CashType, ReceiptPaymentChecks::BankType};
    bankBox.next = m_cash.chqNo;
    bankBox.placeTwips = QRect(2160, 3360, 6480, 2400);
    bankBox.looked = [this](const AccountPicker::Lookup& found) {
        if (found.result != AccountPicker::Lookup::Result::ChartNotRead)
            bankLooked(found.row, found.result == AccountPicker::Lookup::Result::Found);
        if (found.result == AccountPicker::Lookup::Result::Found)
            readAheadAccount(m_cash.code->text(), m_header.date->date());
    };
    m_accounts->addBox(bankBox);

    auto button = [this](const QString& name, const QString& caption) {
        return addActionButton(name, caption);
    };
    connect(button(QStringLiteral("PrintBill_0"), QStringLiteral("Print")), &QPushButton::clicked, this,
            [this] { saveWith(PrintDocument); });
    connect(button(QStringLiteral("PrintBill_1"), QStringLiteral("Voucher")), &QPushButton::clicked, this,
            [this] { saveWith(PrintVoucher); });
    connect(button(QStringLiteral("CA"), QStringLiteral("New Account")), &QPushButton::clicked, this, [this] {
        DocumentControls::bringUpChecked(context(), 12, QStringLiteral("ModifyAccounts"), this);
    });
}

// Called after each party lookup that could read the chart. chartRow is used only when found is
// true.
void CashWindow::partyLooked(int chartRow, bool found)
{
    const Recordset& chart = context().AccListRst;
    m_partyName->setText(found ? chart.value(chartRow, QStringLiteral("AccName")).toString() : QString());
    m_partyBal->setText(PartyBalance::text(
        found ? PartyBalance::balance(*context().AppConn, context().FYID, m_partyCode->text())
              : std::nullopt));
    if (!found)
        return; // the previous party's open items stay
    // Only notes the party; pending() runs the query when the list is first needed. If two parties
    // are looked up before that, just the second is queried.
    m_pendingParty = m_partyCode->text().toLongLong();
    // A receipt takes over the customer's employee, and a null or 0 selects none. Payments leave
    // the choice as it is.
    if (m_mode == Mode::Receipt) {
        const QVariant emp = chart.value(chartRow, QStringLiteral("EmpID"));
        m_header.employees->setCurrentId(emp.isNull() || emp.toInt() == 0 ? QVariant() : emp);
    }
}

// Fills in only the name and balance; the cash or bank account has no bearing on the open items.
void CashWindow::bankLooked(int chartRow, bool found)
{
    const Recordset& chart = context().AccListRst;
    m_cash.name->setText(found ? chart.value(chartRow, QStringLiteral("AccName")).toString() : QString());
    m_cash.balance->setText(PartyBalance::text(
        found ? PartyBalance::balance(*context().AppConn, context().FYID, m_cash.code->text())
              : std::nullopt));
}

// Refills the cached list on the first call after a party was found and hands out the same one
// until the next. The reference follows the cache, so a later refill changes what it shows.
const Recordset& CashWindow::pending() const
{
    if (m_pendingParty) {
        try {
            m_pending = m_query.open(*m_pendingParty);
        } catch (const DbError&) {
            // A failed query leaves an empty list instead of the previous party's invoices.
            m_pending = m_query.empty();
        }
        // Reset after a failure too, so the query is not repeated until the party is looked up
        // again.
        m_pendingParty.reset();
    }
    return m_pending;
}

// Queries afresh instead of using the list from pending(), so the picker shows the items open at
// this moment. A failure shows an empty list.
void CashWindow::openPicker()
{
    Recordset list;
    try {
        list = m_query.open(m_partyCode->text().toLongLong());
    } catch (const DbError&) {
        list = m_query.empty();
    }
    // The list is declared before the picker and exec() returns only once the dialog is closed, so
    // the list outlives its use.
    PendingPicker picker(m_grid, list, m_partyCode->text(), m_partyName->text(), this);
    picker.exec();
}

// Recalculates everything from the whole document, not from the one change, so it can be called at
// any time and in any order. The result is kept in m_totals for posting and printing.
void CashWindow::TotalValue2()
{
    m_totals = ReceiptPaymentTotals::of(document(), context().CurrencyName);
    m_advTtl->setText(m_totals.advanceText);
    m_amt->setText(m_totals.amtText);
    m_whTax->setText(m_totals.whTaxText);
    m_advAdj->setText(m_totals.advAdjText);
    m_disc->setText(m_totals.discText);
    m_amt2Party->setText(m_totals.amt2PartyText);
    m_words->setText(m_totals.amountWords);
}

ReceiptPayment CashWindow::document() const
{
    ReceiptPayment d;
    d.mode = m_mode;
    // Carries over what showDocument() kept of the loaded document; after clearDocument() it is
    // empty.
    d.stored = m_stored;
    // Assigns just the header part of the document, so the fields around it keep their values.
    static_cast<PostingValues::Header&>(d) = m_header.value();
    d.partyCode = m_partyCode->text();
    d.partyName = m_partyName->text();
    d.bankCode = m_cash.code->text();
    d.bankName = m_cash.name->text();
    d.chqNo = m_cash.chqNo->text();
    d.chqDt = m_cash.chqDt->text();
    // The box may be missing; the field then keeps its default.
    if (m_cash.chqBank)
        d.chqBank = m_cash.chqBank->text();
    d.advance = m_advance->text();
    d.rows = SettlementGrid::rows(*m_grid->lines());
    return d;
}

QStringList CashWindow::ownAccounts() const
{
    return {m_cash.code->text()};
}

void CashWindow::clearDocument(qint64 nextDocNo)
{
    m_stored.reset();
    m_grid->lines()->clear(SettlementGrid::Rows);
    m_grid->setCurrentIndex(m_grid->lines()->index(0, 0));
    m_pending = m_query.empty();
    // Dropped along with the list, or a party noted but not yet queried would bring its invoices
    // into the new document.
    m_pendingParty.reset();
    m_header.clear(nextDocNo);
    m_cash.clear();
    for (QLineEdit* box : {m_partyCode, m_partyName})
        box->clear();
    m_partyBal->setText(PartyBalance::text(std::nullopt));
    {
        // Blocked so that the totals are worked out once, at the end, and not in the middle of the
        // reset.
        const QSignalBlocker quiet(m_advance);
        m_advance->setText(QStringLiteral("0.00"));
    }
    TotalValue2();
}

void CashWindow::showDocument(const LoadedDocument& loaded)
{
    const ReceiptPayment d = ReceiptPayment::fromLoaded(m_mode, loaded);
    m_stored = d.stored;
    m_partyCode->setText(d.partyCode); // fills the name, balance, open items and employee
    // Replaces the name just filled in from the chart with the one the document holds, so it has
    // to come after the code. The cash account below follows the same order.
    m_partyName->setText(d.partyName);
    m_cash.code->setText(d.bankCode);
    m_cash.name->setText(d.bankName);
    m_cash.chqNo->setText(d.chqNo);
    m_cash.chqDt->setText(d.chqDt);
    if (m_cash.chqBank)
        m_cash.chqBank->setText(d.chqBank);
    m_header.show(d); // after the party, whose employee it replaces
    SettlementGrid::show(*m_grid->lines(), d.rows);
    m_grid->setCurrentIndex(m_grid->lines()->index(0, 0));
    {
        // As in clearDocument(), the totals wait until everything is in place.
        const QSignalBlocker quiet(m_advance);
        m_advance->setText(d.advance);
    }
    TotalValue2();
}

// Commits the cell still being edited before the document is read, so that the checks see the
// figure just typed. The totals are then redone, which also brings m_totals up to date for
// postDocument().
ValidationChain CashWindow::checks()
{
    m_grid->finishEditing();
    TotalValue2();
    return ReceiptPaymentChecks::chain(document(), context(), store());
}

// Reads the document afresh but takes m_totals as last calculated, so nothing that affects the
// totals may change after the last TotalValue2() without another call to it.
PostedDocument CashWindow::postDocument()
{
    return ReceiptPaymentPosting::post(document(), m_totals, context(), QDateTime::currentDateTime());
}

void CashWindow::printDocument()
{
    RecPayPrint::preview(context(), RecPayPrint::shown(document(), m_totals), this);
}

void CashWindow::printVoucher()
{
    VoucherPrint::preview(context(), VoucherTranNo, params().tranType, this);
}

// The base class moves the focus first. If the grid is the target, the row the checks refuse is
// worked out again from the current document and its invoice number cell made current; without
// such a row the current cell stays where it was.
void CashWindow::focusControl(const QString& objectName)
{
    DocumentWindow::focusControl(objectName);
    if (objectName != m_grid->objectName())
        return;
    if (const std::optional<int> row = ReceiptPaymentChecks::refusedRow(document()))
        m_grid->setCurrentIndex(m_grid->lines()->index(*row, InvoiceNo));
}
