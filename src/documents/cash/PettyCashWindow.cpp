/*
 * Runs the petty receipt and petty payment window: a header, a cash or bank account, a grid of
 * account lines, and their total in figures and words. voucher() gathers the widgets into a
 * PettyVoucher, and the totals, the checks and the posting all start from it, so what is on screen
 * is what gets checked and posted. clearDocument() and showDocument() go the other way and fill
 * the widgets. Printing works from the voucher's number instead. The header and cash box must be
 * built before the lines, whose tab order refers to both.
 */
#include "documents/cash/PettyCashWindow.h"

#include "data/Database.h"
#include "documents/cash/PettyVoucherChecks.h"
#include "documents/cash/RecPayPettyPrint.h"
#include "documents/common/AccountGrid.h"
#include "documents/common/AccountPicker.h"
#include "documents/common/DocumentControls.h"
#include "documents/common/FindConfigs.h"
#include "documents/common/ItemPickList.h"
#include "documents/common/PartyBalance.h"
#include "documents/common/VoucherPrint.h"
#include "shell/AppContext.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using DocumentControls::figureBox;

namespace {

constexpr int NewAccountRight = 12;

bool isPayment(PettyCashWindow::Mode mode)
{
    return mode == PettyCashWindow::Mode::Payment;
}

} // namespace

// Static, because the constructor needs the result for the base class before this object's own
// members exist.
DocumentWindow::Params PettyCashWindow::paramsFor(Mode mode)
{
    const bool pay = isPayment(mode);
    Params p;
    p.tranType = PettyVoucher::tranType(mode);
    p.caption = pay ? QStringLiteral("Petty Payments") : QStringLiteral("Petty Receipts");
    p.heading = pay ? QStringLiteral("PETTY PAYMENTS") : QStringLiteral("PETTY RECEIPTS");
    p.browseRight = pay ? 70 : 108;
    p.find = pay ? &FindConfigs::cashPayments() : &FindConfigs::cashReceipts();
    p.lines = PettyVoucher::storeLines();
    p.printLater = true;
    return p;
}

PettyCashWindow::PettyCashWindow(Mode mode, AppContext& ctx, QWidget* parent)
    : DocumentWindow(paramsFor(mode), ctx, parent), m_mode(mode)
{
    setObjectName(isPayment(mode) ? QStringLiteral("CashPayments") : QStringLiteral("CashReceipts"));
    buildHeader();
    buildCashBox();
    buildLines();
    buildButtons();
    // Comes after all the build steps, so the widgets that the overridden methods use are in
    // place.
    start();
}

PettyCashWindow::~PettyCashWindow()
{
    // A cell or box still being typed is left now, while the lines and totals it updates exist.
    unload();
}

void PettyCashWindow::buildHeader()
{
    auto* top = new QHBoxLayout;
    body()->addLayout(top);
    m_header = DocumentControls::header(this, context());
    top->addLayout(m_header.form, 1);
}

void PettyCashWindow::buildCashBox()
{
    const bool pay = isPayment(m_mode);
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    m_cash = DocumentControls::cashAccount(this, context(), pay);
    frame->setLayout(m_cash.form);
    body()->addWidget(frame);

    // The list offers cash and bank accounts; a typed code of any account is taken.
    m_accounts = new AccountPicker(context(), this);
    AccountPicker::Box box;
    box.code = m_cash.code;
    box.mainTypes = {100, 110};
    box.takesAnyAccount = true;
    box.next = m_cash.chqNo;
    box.placeTwips = QRect(2160, 3120, 6480, 2400);
    // Runs with the outcome of an account lookup. The name and balance are refreshed for every
    // outcome, so a failed lookup also replaces the old ones; the read-ahead is for a found
    // account only.
    box.looked = [this](const AccountPicker::Lookup& found) {
        bankLooked(int(found.result), found.row);
        if (found.result == AccountPicker::Lookup::Result::Found)
            readAheadAccount(m_cash.code->text(), m_header.date->date());
    };
    m_accounts->addBox(box);
}

void PettyCashWindow::buildLines()
{
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("PettyFrame"));
    auto* lines = new QVBoxLayout(frame);
    LineColumn amount = AccountGrid::amountColumn(QString(12, QLatin1Char(' ')) + QStringLiteral("Amount"),
                                                  PettyVoucher::lineSide(m_mode));
    amount.kind = LineColumn::Kind::Number; // a cleared amount keeps the one it had
    m_grid = new AccountGrid({amount}, context(), this);
    // The date is taken from the header when the account is entered, not when the grid is built,
    // so a changed document date is followed.
    m_grid->setAfterAccount([this](const QString& code) {
        readAheadDocument(m_header.date->date());
        readAheadAccount(code, m_header.date->date());
    });
    m_grid->setObjectName(QStringLiteral("Grid"));
    // Only the amount column feeds the total, so edits to an account or description skip the work.
    // Escape and row removal have hooks of their own below, and those recompute as well.
    m_grid->setAfterUpdate([this](int, int column) {
        if (column == Amount)
            CalcTotals();
    });
    m_grid->setOnEscape([this] { CalcTotals(); });
    m_grid->setAfterRemove([this] { CalcTotals(); });
    lines->addWidget(m_grid, 1);

    auto* totals = new QGroupBox(frame);
    totals->setObjectName(QStringLiteral("TFrame"));
    auto* row = new QHBoxLayout(totals);
    row->addStretch(1);
    auto* label = new QLabel(QStringLiteral("Totals"), totals);
    label->setObjectName(QStringLiteral("TLbl_0"));
    row->addWidget(label);
    m_total = figureBox(totals, QStringLiteral("TAmt"));
    row->addWidget(m_total);
    lines->addWidget(totals);
    body()->addWidget(frame, 1);

    auto* wordsRow = new QHBoxLayout;
    m_words = DocumentControls::amountInWords(this, wordsRow);
    body()->addLayout(wordsRow);
    // The tab order is chained pair by pair, each call starting where the last one ended; a new
    // field has to be linked on both sides.
    setTabOrder(m_header.cancelled, m_cash.code);
    setTabOrder(m_cash.code, m_cash.chqNo);
    setTabOrder(m_cash.chqNo, m_cash.chqDt);
    // The cheque bank box may be absent. Then the cheque date leads straight to the grid;
    // otherwise the box is put between them. The cast gives both branches of the conditional one
    // pointer type.
    setTabOrder(m_cash.chqDt, m_cash.chqBank ? static_cast<QWidget*>(m_cash.chqBank) : m_grid);
    if (m_cash.chqBank)
        setTabOrder(m_cash.chqBank, m_grid);
}

// Both print buttons go through saveWith(), which is told what to print, and do not call the print
// methods themselves.
void PettyCashWindow::buildButtons()
{
    connect(addActionButton(QStringLiteral("PrintBill_0"), QStringLiteral("Print")), &QPushButton::clicked,
            this, [this] { saveWith(PrintDocument); });
    connect(addActionButton(QStringLiteral("PrintBill_1"), QStringLiteral("Voucher")), &QPushButton::clicked,
            this, [this] { saveWith(PrintVoucher); });
    connect(addActionButton(QStringLiteral("CA"), QStringLiteral("New Account")), &QPushButton::clicked, this,
            [this] {
                DocumentControls::bringUpChecked(context(), NewAccountRight, QStringLiteral("ModifyAccounts"),
                                                 this);
            });
}

// ---------------------------------------------------------------------------- cash or bank account

void PettyCashWindow::bankLooked(int lookup, int chartRow)
{
    using Result = AccountPicker::Lookup::Result;
    // Starts empty and stays so when there is no such account, which blanks the name box and skips
    // the balance query.
    QString name;
    switch (Result(lookup)) {
    case Result::Found:
        // chartRow is used for a found account only; in the other cases it is not read.
        name = context().AccListRst.value(chartRow, QStringLiteral("AccName")).toString();
        break;
    case Result::ChartNotRead:
        // Not read yet: the chart itself says, so a changed code never keeps another's name.
        try {
            name = PettyVoucherChecks::accountName(*context().AppConn, m_cash.code->text());
        } catch (const DbError&) {
            // When the database cannot answer, the name is left blank and the error goes no
            // further, so typing a code is not interrupted.
            name.clear();
        }
        break;
    case Result::NoAccount:
        break;
    }
    m_cash.name->setText(name);
    if (!m_cash.showsBalance) // without the right the balance is not worked out either
        return;
    // An unset value means the balance is not known, because there is no name or the query failed;
    // that is kept apart from a true balance of 0.00.
    std::optional<double> balance;
    if (!name.isEmpty()) {
        try {
            balance = PartyBalance::balance(*context().AppConn, context().FYID, m_cash.code->text());
        } catch (const DbError&) {
            balance.reset();
        }
    }
    m_cash.balance->setText(PartyBalance::text(balance));
}

// ---------------------------------------------------------------------------- new and loaded

QStringList PettyCashWindow::ownAccounts() const
{
    return {m_cash.code->text()};
}

// The account list is hidden before the lines under it are replaced, and the current cell is set
// once the fresh rows exist. The totals come last because they are computed from the cleared
// widgets.
void PettyCashWindow::clearDocument(qint64 nextDocNo)
{
    m_grid->accountList()->hideList();
    m_grid->lines()->clear(Rows);
    m_grid->setCurrentIndex(m_grid->lines()->index(0, 0));
    m_header.clear(nextDocNo);
    m_cash.clear();
    CalcTotals();
}

void PettyCashWindow::showDocument(const LoadedDocument& doc)
{
    // The header and the cash or bank fields come from this voucher, while the grid is loaded from
    // the document's lines directly.
    const PettyVoucher v = PettyVoucher::fromLoaded(m_mode, doc);
    m_grid->accountList()->hideList();
    // The document is const, so the filter is set on a local Recordset.
    Recordset lines = doc.lines;
    // Keeps just the lines that count as account lines in this mode, judged by their debit and
    // credit. The filter reads by source row, since a row has no filtered position until the
    // filter has decided. It must be set before the grid loads.
    lines.setFilter([mode = m_mode](const Recordset& rs, int row) {
        return PettyVoucher::isAccountLine(mode, rs.sourceValue(row, QStringLiteral("Debit")),
                                           rs.sourceValue(row, QStringLiteral("Credit")));
    });
    m_grid->lines()->load(lines, QStringLiteral("Serial"), Rows);
    m_grid->setCurrentIndex(m_grid->lines()->index(0, 0));
    m_header.show(v);
    m_cash.code->setText(v.bankCode); // the name and balance follow from the chart
    m_cash.chqNo->setText(v.chqNo);
    m_cash.chqDt->setText(v.chqDt);
    if (m_cash.chqBank)
        m_cash.chqBank->setText(v.chqBank);
    CalcTotals();
}

// ---------------------------------------------------------------------------- lines and totals

PettyVoucher PettyCashWindow::voucher() const
{
    // Built anew from the widgets on each call, so it holds unsaved edits and no cached copy can
    // fall behind.
    PettyVoucher v;
    v.mode = m_mode;
    // The cast to the base makes this assign the header part alone; the mode set above is kept.
    static_cast<PostingValues::Header&>(v) = m_header.value();
    v.bankCode = m_cash.code->text();
    v.bankName = m_cash.name->text();
    v.chqNo = m_cash.chqNo->text();
    v.chqDt = m_cash.chqDt->text();
    if (m_cash.chqBank)
        v.chqBank = m_cash.chqBank->text();
    // Rows are taken as the grid holds them, with no test for blank ones, so users of the voucher
    // must expect empty lines. The values fill PettyVoucher::Line by position, so reordering its
    // fields would mix them up.
    for (const LineModel::Line& row : m_grid->lines()->lines())
        v.lines << PettyVoucher::Line{row.id, row.cells.at(AccCode), row.cells.at(AccName),
                                      row.cells.at(Desc), row.cells.at(Amount)};
    return v;
}

// Works the total out from all lines each time instead of adjusting the old figure, so it can be
// called after any change and in any order. The figure and the words come from the same result and
// cannot differ.
void PettyCashWindow::CalcTotals()
{
    const PettyVoucher::Totals t = PettyVoucher::totals(voucher().lines, context().CurrencyName);
    m_total->setText(t.tAmt);
    m_words->setText(t.amountInWords);
}

// ---------------------------------------------------------------------------- saving and printing

ValidationChain PettyCashWindow::checks()
{
    // Refreshes the boxes first, so the total on screen belongs to the voucher being checked.
    CalcTotals();
    // A new document has no stored number yet and passes 0; a loaded one passes its own TranNo.
    return PettyVoucherChecks::chain(voucher(), context(), store(), AddMode ? 0 : loadedTranNo());
}

PostedDocument PettyCashWindow::postDocument()
{
    // Reads the widgets again and does not reuse the voucher that was checked, so they must not
    // change between the checks and the posting. The time is taken at this moment, not when the
    // document was opened.
    return voucher().post(context(), QDateTime::currentDateTime());
}

void PettyCashWindow::printDocument()
{
    // The preview is given the number, not the widgets, so VoucherTranNo must already name the
    // document to print.
    RecPayPettyPrint::preview(context(), VoucherTranNo, m_mode, this);
}

void PettyCashWindow::printVoucher()
{
    // The voucher print is shared between document types, so it takes the transaction type where
    // the petty print takes the mode.
    VoucherPrint::preview(context(), VoucherTranNo, params().tranType, this);
}
