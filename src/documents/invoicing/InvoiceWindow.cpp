/*
 * Builds and drives the entry window that sale and purchase documents share; a Shape supplies the
 * captions, account types and field names in which they differ. build() creates the widgets, after
 * which clearDocument or showDocument fills them and collect reads them back into a SaleInvoice.
 * Account lookups fill names and party details from the chart. Edits to the grid and the money
 * boxes end in CalcTotals, which computes the figures once and writes them to the boxes. m_stored
 * travels from showDocument to collect, and m_calculating keeps CalcTotals from re-entering
 * itself.
 */
#include "documents/invoicing/InvoiceWindow.h"

#include "data/Database.h"
#include "documents/common/AccountPicker.h"
#include "documents/common/DocNoEdit.h"
#include "documents/common/DocumentControls.h"
#include "documents/common/DocumentDates.h"
#include "documents/common/ItemPickList.h"
#include "documents/common/LineGrid.h"
#include "documents/common/MoneyEdit.h"
#include "documents/common/PartyBalance.h"
#include "documents/common/SelectAllOnFocus.h"
#include "documents/common/StockInfo.h"
#include "documents/common/VoucherPrint.h"
#include "documents/invoicing/ConversionLinks.h"
#include "documents/invoicing/PurchaseBill.h"
#include "print/Format.h"
#include "shell/AppContext.h"
#include "ui/MatchCombo.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using DocumentControls::figureBox;
using DocumentControls::memoBox;
using DocumentControls::textBox;

// Only the parameters and the shape are taken here. The widgets come from build(), which has to
// run before any method that touches a box.
InvoiceWindow::InvoiceWindow(Params params, Shape shape, AppContext& ctx, QWidget* parent)
    : DocumentWindow(std::move(params), ctx, parent), m_shape(std::move(shape))
{
}

InvoiceWindow::~InvoiceWindow() = default;

QString InvoiceWindow::text(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

// Returns the form of the totals frame still without rows: createMoneyBoxes makes the boxes but
// places none of them, so the caller decides their order and can put its own rows between them.
QFormLayout* InvoiceWindow::build()
{
    buildHeader();
    buildGrid();

    auto* row = new QHBoxLayout;
    m_words = DocumentControls::amountInWords(this, row);
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("TtlFrame"));
    auto* form = new QFormLayout(frame);
    createMoneyBoxes(frame);
    row->addWidget(frame);
    body()->addLayout(row);
    // Needs both combo boxes, so it can only follow buildHeader.
    fillLists();
    return form;
}

void InvoiceWindow::buildHeader()
{
    auto* top = new QGridLayout;
    body()->addLayout(top);

    m_docNo = new DocNoEdit(this);
    m_docNo->setObjectName(QStringLiteral("DocNo"));
    m_date = DocumentDates::picker(this, QStringLiteral("TrDate"));
    m_d1 = textBox(this, QStringLiteral("D1"), 100);
    m_d1Date = textBox(this, QStringLiteral("D1Dt"), 100);
    // Created even when the shape has no caption for it, because clearDocument, showDocument and
    // collect use this box and its date without asking. Hiding them is enough to take them out of
    // the window.
    m_d2 = textBox(this, QStringLiteral("D2"), 100);
    m_d2Date = textBox(this, QStringLiteral("D2Dt"), 100);
    m_incomeCode = textBox(this, QStringLiteral("IncomeCode"), 8);
    m_incomeName = textBox(this, QStringLiteral("IncomeAcc"), 255);
    m_incomeName->setReadOnly(true);

    auto* docForm = new QFormLayout;
    docForm->addRow(QStringLiteral("Serial No"), m_docNo);
    docForm->addRow(QStringLiteral("Date"), m_date);
    auto* d1Row = new QHBoxLayout;
    d1Row->addWidget(m_d1);
    d1Row->addWidget(new QLabel(QStringLiteral("Dated "), this));
    d1Row->addWidget(m_d1Date);
    docForm->addRow(m_shape.d1Caption, d1Row);
    if (m_shape.d2Caption.isEmpty()) {
        // A document with one reference only (a sale return) keeps the second box unused.
        m_d2->hide();
        m_d2Date->hide();
    } else {
        auto* d2Row = new QHBoxLayout;
        d2Row->addWidget(m_d2);
        d2Row->addWidget(new QLabel(QStringLiteral("Dated "), this));
        d2Row->addWidget(m_d2Date);
        docForm->addRow(m_shape.d2Caption, d2Row);
    }
    auto* incomeRow = new QHBoxLayout;
    incomeRow->addWidget(m_incomeCode);
    incomeRow->addWidget(m_incomeName, 1);
    docForm->addRow(m_shape.accountCaption, incomeRow);
    top->addLayout(docForm, 0, 0);

    m_party = new QGroupBox(m_shape.partyCaption, this);
    m_party->setObjectName(m_shape.partyFrameName);
    auto* party = new QFormLayout(m_party);
    m_partyCode = textBox(m_party, QStringLiteral("PartyCodeTxt"), 8);
    m_partyName = textBox(m_party, QStringLiteral("PartyNameTxt"), 255);
    m_partyName->setReadOnly(true);
    m_partyAddress = memoBox(m_party, QStringLiteral("PartyAddress"), 250);
    m_partyTel = textBox(m_party, QStringLiteral("PartyTel"), 100);
    m_partyBal = textBox(m_party, QStringLiteral("PartyBal"), 50);
    m_partyBal->setReadOnly(true);
    m_partyBal->setFocusPolicy(Qt::NoFocus);
    party->addRow(QStringLiteral("Code"), m_partyCode);
    party->addRow(QStringLiteral("Name"), m_partyName);
    party->addRow(QStringLiteral("Address"), m_partyAddress);
    party->addRow(QStringLiteral("Telephone"), m_partyTel);
    party->addRow(QStringLiteral("Balance"), m_partyBal);
    top->addWidget(m_party, 0, 1);

    auto* more = new QFormLayout;
    m_terms = textBox(this, QStringLiteral("Terms"), 250);
    m_employees = new MatchCombo(this);
    m_employees->setObjectName(QStringLiteral("EmpList"));
    m_locations = new MatchCombo(this);
    m_locations->setObjectName(QStringLiteral("LocationList"));
    // Rows added elsewhere (a new employee or location) can be chosen on the next entry.
    connect(m_employees, &MatchCombo::entered, this, &InvoiceWindow::fillLists);
    connect(m_locations, &MatchCombo::entered, this, &InvoiceWindow::fillLists);
    m_desc = memoBox(this, QStringLiteral("Desc"), 250);
    m_cancelled = DocumentControls::cancelOption(this);
    more->addRow(QStringLiteral("Credit Days"), m_terms);
    more->addRow(QStringLiteral("Employee Reference"), m_employees);
    more->addRow(QStringLiteral("Inventory Location"), m_locations);
    more->addRow(QStringLiteral("Remarks"), m_desc);
    more->addRow(QString(), m_cancelled);
    top->addLayout(more, 0, 2);

    SelectAllOnFocus::install(
        {m_docNo, m_d1, m_d1Date, m_d2, m_d2Date, m_terms, m_desc, m_partyName, m_partyAddress, m_partyTel});

    // The account pickers: one list serving the party box and the account box.
    m_accounts = new AccountPicker(context(), this);
    // Both pickers report one of three outcomes: found, not found, or chart not read. The last is
    // passed on as a separate flag, so that a failed read is not taken for a wrong code.
    AccountPicker::Box partyBox;
    partyBox.code = m_partyCode;
    partyBox.mainTypes = {m_shape.partyType};
    partyBox.next = m_partyName;
    partyBox.placeTwips = QRect(8160, 1800, 6480, 2400);
    partyBox.keepsList = true;
    partyBox.looked = [this](const AccountPicker::Lookup& found) {
        partyLooked(found.row, found.result == AccountPicker::Lookup::Result::Found,
                    found.result != AccountPicker::Lookup::Result::ChartNotRead);
        // A code that is unknown, or that could not be looked up, starts no read-ahead.
        if (found.result == AccountPicker::Lookup::Result::Found)
            readAheadParty(m_partyCode->text(), m_date->date());
    };
    m_accounts->addBox(partyBox);
    AccountPicker::Box account;
    account.code = m_incomeCode;
    account.mainTypes = {m_shape.accountType};
    account.next = m_incomeName;
    account.placeTwips = QRect(2040, 3480, 6000, 2400);
    account.keepsList = false;
    account.looked = [this](const AccountPicker::Lookup& found) {
        accountLooked(found.row, found.result == AccountPicker::Lookup::Result::Found,
                      found.result != AccountPicker::Lookup::Result::ChartNotRead);
        if (found.result == AccountPicker::Lookup::Result::Found)
            readAheadAccount(m_incomeCode->text(), m_date->date());
    };
    m_accounts->addBox(account);
}

// Creates the grid, the stock panel, the item list and the row of line totals, and ties them
// together with callbacks. The callbacks run later, when the user works in the grid, so they may
// use boxes and totals that do not exist yet at this point, such as m_discount.
void InvoiceWindow::buildGrid()
{
    m_grid = new LineGrid(InvoiceGrid::columns(m_shape.moved), this);
    m_grid->setObjectName(QStringLiteral("Grid"));
    body()->addWidget(m_grid, 1);

    // Looks only in the item list already held by the context, comparing the code exactly, so
    // typing a code here runs no query of this window's own.
    m_grid->setFindItem([this](const QString& typed) {
        return LineGrid::exactCode(context().InvListRst, QStringLiteral("ItemCode"), typed);
    });
    // The line takes the price, discount and scheme from the fields the shape names, which is how
    // one grid serves selling and purchase prices. The read-ahead takes the code from the item's
    // own row, together with the date and location chosen at that moment.
    m_grid->setPutItem([this](int line, const LineGrid::ItemRef& item) {
        InvoiceGrid::putItem(*m_grid->lines(), line, item.row, *item.items, m_shape.prices);
        readAheadLine(item.items->value(item.row, QStringLiteral("ItemCode")).toString(), m_date->date(),
                      m_locations->matchedId());
    });
    // The line is recomputed before the totals, which would otherwise add up the line's old
    // amounts.
    m_grid->setAfterUpdate([this](int line, int column) {
        InvoiceGrid::afterCellUpdate(*m_grid->lines(), line, column);
        CalcTotals();
    });
    // Leaving an edit with Escape or removing a row commits no cell, so afterCellUpdate does not
    // run; the totals still have to follow what is left in the grid.
    m_grid->setOnEscape([this] { CalcTotals(); });
    m_grid->setAfterRemove([this] { CalcTotals(); });
    // The base class gets the grid's own model, not a copy, so both work on the same rows.
    setLineModel(m_grid->lines());

    const QString currency = context().CurrencySymbol;
    // Made before the item list, whose constructor takes the panel.
    m_stockPanel = new StockPanel(context().ProgramDir, m_shape.history, this);
    m_stockPanel->setObjectName(QStringLiteral("StockBox"));
    m_stockPanel->setCaptions(m_shape.priceCaption + currency + QLatin1Char(':'),
                              QStringLiteral("Last Price ") + currency + QLatin1Char(':'));
    m_itemList = new ItemPickList(*context().AppConn, m_grid, this, m_stockPanel);
    connect(m_itemList, &ItemPickList::currentItemChanged, this, &InvoiceWindow::showStockInfo);

    // The line totals under the grid.
    auto* frame = new QHBoxLayout;
    m_tCtn = figureBox(this, QStringLiteral("TCtn"));
    m_tBonus = figureBox(this, QStringLiteral("TBonus"));
    m_tQty = figureBox(this, QStringLiteral("TQty"));
    // Hidden but kept, since CalcTotals writes the total quantity to it each time.
    m_tQty->hide();
    m_grTot = figureBox(this, QStringLiteral("GrTot"));
    m_disc = figureBox(this, QStringLiteral("Disc"));
    m_tExc = figureBox(this, QStringLiteral("TExc"));
    frame->addStretch(1);
    for (QLineEdit* box : {m_tCtn, m_tBonus, m_tQty, m_grTot, m_disc, m_tExc})
        frame->addWidget(box);
    body()->addLayout(frame);
}

void InvoiceWindow::createMoneyBoxes(QWidget* frame)
{
    m_discount = new MoneyEdit(frame);
    m_discount->setObjectName(QStringLiteral("Discount"));
    m_gTotal = figureBox(frame, QStringLiteral("GTotal"));
    // Carriage gets options of its own because, unlike the other two money boxes, it is set up
    // here to accept a minus and to give its own message for a text that is no number.
    MoneyEdit::Options carriage;
    carriage.allowMinus = true;
    carriage.leavePattern = Format::EntryShort;
    carriage.editPattern = QStringLiteral("#0.00");
    carriage.notNumberTitle = QStringLiteral("Numeric Carriage");
    carriage.notNumberText = QStringLiteral("Carriage must be a numeric figure.");
    m_carriage = new MoneyEdit(carriage, frame);
    m_carriage->setObjectName(QStringLiteral("Carriage"));
    m_netTotal = figureBox(frame, QStringLiteral("NetTotal"));
    m_received = new MoneyEdit(frame);
    m_received->setObjectName(QStringLiteral("Received"));
    m_balance = figureBox(frame, QStringLiteral("Balance"));
    for (MoneyEdit* box : {m_discount, m_carriage, m_received}) {
        // textChanged also fires when the program sets the text, not only when the user types.
        // That is why clearDocument and showDocument block these three boxes while filling them.
        connect(box, &QLineEdit::textChanged, this, [this] { CalcTotals(); });
        // What was typed is final now: a text that is no number becomes 0.
        connect(box, &MoneyEdit::left, this, [this] { CalcTotals(); });
    }
}

QPushButton* InvoiceWindow::addButton(const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    // In a dialog, Enter pressed in a text box would otherwise trigger an auto-default button.
    b->setAutoDefault(false);
    buttonRow()->addWidget(b);
    return b;
}

// Refills both lists whichever of the two was entered. It runs once from build() and again on each
// entry, so it has to stay cheap enough for moving through the fields.
void InvoiceWindow::fillLists()
{
    DocumentControls::fillEmployees(m_employees, *context().AppConn);
    DocumentControls::fillLocations(m_locations, *context().AppConn);
}

// ---------------------------------------------------------------------------- new and loaded

QStringList InvoiceWindow::ownAccounts() const
{
    // The code as it stands in the box now, whether or not the chart knows it.
    return {m_incomeCode->text()};
}

void InvoiceWindow::clearDocument(qint64 nextDocNo)
{
    // Without this, collect would hand the previous document's stored state to the new one.
    m_stored.reset();
    m_itemList->hideList();
    m_grid->lines()->clear(BlankRows);
    m_grid->setCurrentIndex(m_grid->lines()->index(0, 0));
    m_docNo->setText(QString::number(nextDocNo));
    m_date->setDate(QDate::currentDate());
    for (QLineEdit* box : {m_d1, m_d1Date, m_d2, m_d2Date})
        box->clear();
    // Sets the code only; the name beside it is written by accountLooked.
    m_incomeCode->setText(m_shape.defaultAccount);
    m_partyCode->clear();
    partyLooked(-1, false, true); // also when the box was empty already
    // Cleared after the lookup call above, so that nothing the lookup wrote is left in the party's
    // boxes.
    m_partyName->clear();
    m_partyAddress->clear();
    m_partyTel->clear();
    m_terms->clear();
    // A new document starts at the context's location, while the null id on the next line leaves
    // the employee unchosen.
    m_locations->setCurrentId(context().SLocation);
    m_employees->setCurrentId(QVariant());
    m_desc->clear();
    m_cancelled->setChecked(false);
    {
        // Each setText would otherwise run CalcTotals on a half-cleared window. clearOwn runs
        // under the same blockers, and the one calculation comes after this block, when all boxes
        // hold their starting values.
        const QSignalBlocker quietDiscount(m_discount), quietCarriage(m_carriage), quietReceived(m_received);
        clearOwn();
        m_discount->setText(QStringLiteral("0.00"));
        m_carriage->setText(QStringLiteral("0.00"));
        m_received->setText(QStringLiteral("0.00"));
    }
    CalcTotals();
}

void InvoiceWindow::showDocument(const LoadedDocument& doc)
{
    // The shape's field name tells which stored column holds the quantity moved, so the same
    // reading serves sales and purchases.
    const SaleInvoice inv = SaleInvoice::fromLoaded(doc, m_shape.moved);
    m_itemList->hideList();
    // FlowId becomes each row's id, which InvoiceGrid::lines later returns as flowId; that keeps
    // an edited row tied to its stored one.
    m_grid->lines()->load(doc.lines, QStringLiteral("FlowId"), BlankRows);
    m_grid->setCurrentIndex(m_grid->lines()->index(0, 0));
    // Kept untouched while the user edits, and given back by collect.
    m_stored = inv.stored;

    m_docNo->setText(inv.docNo);
    m_date->setDate(inv.date);
    m_d1->setText(inv.d1);
    m_d1Date->setText(inv.d1Date);
    m_d2->setText(inv.d2);
    m_d2Date->setText(inv.d2Date);
    // The account's name is not taken from the document: accountLooked fills it from the chart.
    // The party's name, address and telephone, by contrast, are set from the document below.
    m_incomeCode->setText(inv.incomeCode);
    // Has to come before the party's details, because a lookup started by the new code can fill
    // those boxes from the chart.
    m_partyCode->setText(inv.partyCode);
    // What was stored with the document replaces what the chart holds today.
    m_partyName->setText(inv.partyName);
    m_partyAddress->setPlainText(inv.partyAddress);
    m_partyTel->setText(inv.partyTel);
    m_terms->setText(inv.terms);
    m_locations->setCurrentId(inv.locationId ? QVariant(*inv.locationId) : QVariant());
    // An employee id of 0 counts as none, like a missing one, and clears the choice. The location
    // above makes no such exception: only a missing id clears it.
    m_employees->setCurrentId(inv.empId && *inv.empId != 0 ? QVariant(*inv.empId) : QVariant());
    m_desc->setPlainText(inv.desc);
    {
        // Holds back CalcTotals until all three figures are in place. Otherwise setting the
        // discount would recalculate with the carriage and received amount of the document shown
        // before.
        const QSignalBlocker quietDiscount(m_discount), quietCarriage(m_carriage), quietReceived(m_received);
        showOwn(inv);
        m_discount->setText(inv.discount);
        m_carriage->setText(inv.carriage);
        m_received->setText(inv.received);
    }
    m_cancelled->setChecked(inv.cancelled);
    // Reads the party code from its box, so it can only run after the code is set.
    ShowPartyBalance();
    CalcTotals();
}

// Copies the boxes into the document without changing the window. Money is passed as the text in
// the boxes, not as numbers from m_totals, so reading and checking it is left to whoever receives
// the document.
void InvoiceWindow::collect(SaleInvoice& doc) const
{
    doc.stored = m_stored;
    doc.docNo = m_docNo->text();
    doc.date = m_date->date();
    doc.d1 = m_d1->text();
    doc.d1Date = m_d1Date->text();
    doc.d2 = m_d2->text();
    doc.d2Date = m_d2Date->text();
    doc.incomeCode = m_incomeCode->text();
    doc.incomeName = m_incomeName->text();
    doc.partyCode = m_partyCode->text();
    doc.partyName = m_partyName->text();
    doc.partyAddress = m_partyAddress->toPlainText();
    doc.partyTel = m_partyTel->text();
    doc.terms = m_terms->text();
    doc.empId = DocumentControls::employee(m_employees);
    // Assigned only when the text matches a location; otherwise doc.locationId keeps the value it
    // came with.
    if (const QVariant id = m_locations->matchedId(); !id.isNull())
        doc.locationId = id.toInt();
    doc.desc = m_desc->toPlainText();
    doc.cancelled = m_cancelled->isChecked();
    doc.discount = m_discount->text();
    doc.carriage = m_carriage->text();
    doc.received = m_received->text();
    doc.lines = InvoiceGrid::lines(*m_grid->lines());
}

// ---------------------------------------------------------------------------- figures

void InvoiceWindow::CalcTotals()
{
    // Setting a box runs its change handler, which would come back here.
    if (m_calculating)
        return;
    // Typing in the discount box brings control here; writing the carriage box below then calls
    // this method again, and that inner call returns at the check above. A return added further
    // down must reset the flag first, or no later call would calculate anything.
    m_calculating = true;
    // Computed in one go before any box is written, so the boxes all show figures from the same
    // input even though writing them changes their text.
    m_totals = computeTotals();
    const SaleInvoiceTotals& t = m_totals;
    InvoiceGrid::setBox(m_tCtn, t.tCtnText);
    InvoiceGrid::setBox(m_tBonus, t.tBonusText);
    InvoiceGrid::setBox(m_tQty, t.tQtyText);
    InvoiceGrid::setBox(m_grTot, t.grTotText);
    InvoiceGrid::setBox(m_disc, t.discText);
    InvoiceGrid::setBox(m_tExc, t.tExcText);
    showOwnTotals(t);
    // The three boxes the user types in go through setTypedBox, which spares a half-typed entry.
    // The computed boxes go through setBox, because nobody types there.
    InvoiceGrid::setTypedBox(m_discount, t.discountText);
    InvoiceGrid::setBox(m_gTotal, t.gTotalText);
    InvoiceGrid::setTypedBox(m_carriage, t.carriageText);
    InvoiceGrid::setBox(m_netTotal, t.netTotalText);
    m_words->setText(t.amountWords);
    InvoiceGrid::setTypedBox(m_received, t.receivedText);
    InvoiceGrid::setBox(m_balance, t.balanceText);
    m_calculating = false;
}

// ---------------------------------------------------------------------------- party and account

void InvoiceWindow::accountLooked(int chartRow, bool found, bool chartRead)
{
    // When the chart could not be read the name stays as it is. Only a lookup that really ran and
    // found nothing clears it.
    if (!chartRead)
        return;
    m_incomeName->setText(found ? text(context().AccListRst.value(chartRow, QStringLiteral("AccName")))
                                : QString());
}

// Overwrites all four boxes, so details typed by hand are lost when a party is looked up again; a
// code that is not found empties them. The balance is not part of this and is refreshed by
// ShowPartyBalance.
void InvoiceWindow::fillParty(int chartRow, bool found)
{
    const Recordset& chart = context().AccListRst;
    m_partyName->setText(found ? text(chart.value(chartRow, QStringLiteral("AccName"))) : QString());
    m_partyAddress->setPlainText(found ? text(chart.value(chartRow, QStringLiteral("Address"))) : QString());
    m_partyTel->setText(found ? text(chart.value(chartRow, QStringLiteral("Phone"))) : QString());
    m_terms->setText(found ? text(chart.value(chartRow, QStringLiteral("CreditTerms"))) : QString());
}

void InvoiceWindow::ShowPartyBalance()
{
    std::optional<double> balance;
    try {
        balance = PartyBalance::balance(*context().AppConn, context().FYID, m_partyCode->text());
    } catch (const DbError&) {
        // A failed read is treated as an unknown balance and raises no message, so the window
        // stays usable.
        balance.reset();
    }
    // The number is 0 for an unknown balance, but the box gets the optional itself, so its text
    // can still tell unknown from zero.
    PartyBalAmt = balance.value_or(0.0);
    m_partyBal->setText(PartyBalance::text(balance));
}

void InvoiceWindow::showStockInfo(const QString& itemCode)
{
    // The price comes from the list's current row and the history from the item code, so both must
    // mean the same item. The callback borrows row and itemCode by reference and may only be used
    // while this call runs.
    const int row = m_itemList->currentItem();
    m_stockPanel->showItem(context(), m_itemList->items(), row, itemCode, [&](StockPanel::Info& info) {
        // The same field that putItem copies into a line as its rate, so the panel shows the price
        // a newly chosen line would get.
        info.price = m_itemList->items().value(row, m_shape.prices.rate);
        stockHistory(info, itemCode);
    });
}

void InvoiceWindow::printVoucher()
{
    // Identifies the voucher by its transaction number and type. Nothing from the boxes is passed,
    // so edits on the screen play no part in this call.
    VoucherPrint::preview(context(), VoucherTranNo, params().tranType, this);
}

Linked InvoiceWindow::deleteLinked()
{
    return ConversionLinks::whenRemoved(loadedTranNo());
}

// ---------------------------------------------------------------------------- sale documents

void InvoiceWindow::saleHistory(StockPanel::Info& info, const QString& itemCode)
{
    // An empty code widens the history to all parties, and the heading changes with it. A code of
    // blanks only counts as empty too.
    const QString party = m_partyCode->text().trimmed();
    info.historyParty = party.isEmpty() ? QStringLiteral("All Parties") : m_partyName->text();
    info.history =
        StockInfo::saleHistory(*context().AppConn, context().FYID, SaleInvoiceType, itemCode, party);
    // Takes the rate of the first row, so the order in which StockInfo returns the history decides
    // what counts as the last price. With no rows, info.lastPrice is left alone.
    if (!info.history.isEmpty())
        info.lastPrice = info.history.value(0, QStringLiteral("Rate"));
}

void InvoiceWindow::lookUpOrderDate()
{
    const QString reference = m_d1->text();
    // An empty reference is not searched, since it could match an order that has an empty D1.
    if (reference.isEmpty())
        return;
    try {
        // The reference is matched as itself, letter case ignored; the lowest order number wins.
        const Recordset found = context().AppConn->query(
            QStringLiteral("SELECT TranDate FROM Transactions WHERE TranType = 93 AND FYID = ? "
                           "AND COALESCE(\"Cancel\", 0) = 0 AND UPPER(D1) = UPPER(?) "
                           "ORDER BY DocNo, TranNo LIMIT 1"),
            {context().FYID, reference});
        // The stored ISO date, year first, is shown day first. When no order matches, the date
        // already in the box stays.
        if (!found.isEmpty())
            m_d1Date->setText(Format::date(QDate::fromString(found.value(0, 0).toString(), Qt::ISODate),
                                           QStringLiteral("dd/MM/yyyy")));
    } catch (const DbError&) {
        // Nothing found is nothing to show.
    }
}

// The field names here have to match the data: moved and prices are read as columns of the
// document lines and the item list, and the history entries as columns of what saleHistory
// fetches.
InvoiceWindow::Shape InvoiceWindow::saleShape()
{
    Shape s;
    s.partyCaption = QStringLiteral("Customer");
    s.partyFrameName = QStringLiteral("CustomerFrame");
    s.partyType = 120;
    s.accountCaption = QStringLiteral("Income Account");
    s.accountType = 400;
    s.defaultAccount = QStringLiteral("40001001");
    s.d1Caption = QStringLiteral("Purchase Order No.");
    s.d2Caption = QStringLiteral("Delivery Challan No.");
    s.moved = QStringLiteral("StockOut");
    // Filled by position, so the order must stay that of ItemFields: rate, discount rate, scheme
    // quantity, free quantity.
    s.prices = {QStringLiteral("SellingPrice"), QStringLiteral("DiscRateS"), QStringLiteral("PromoSPcs"),
                QStringLiteral("PromoSFOC")};
    s.priceCaption = QStringLiteral("Sale Price ");
    s.history = {{QStringLiteral("Inv. No."), QStringLiteral("DocNo"), QString(), 700},
                 {QStringLiteral("Date"), QStringLiteral("TranDate"), QStringLiteral("dd/MM/yyyy"), 1000},
                 {QStringLiteral("Customer"), QStringLiteral("text1"), QString(), 1800},
                 {QStringLiteral("Quantity"), QStringLiteral("Crtn"), Format::Plain, 900,
                  Qt::AlignRight | Qt::AlignVCenter},
                 {QStringLiteral("Rate"), QStringLiteral("Rate"), Format::Plain, 900,
                  Qt::AlignRight | Qt::AlignVCenter},
                 {QStringLiteral("Amount"), QStringLiteral("GrossAmt"), Format::Plain, 1000,
                  Qt::AlignRight | Qt::AlignVCenter}};
    return s;
}

InvoiceWindow::Shape InvoiceWindow::purchaseShape()
{
    Shape s;
    s.partyCaption = QStringLiteral("Vendor");
    s.partyFrameName = QStringLiteral("VendorFrame");
    s.partyType = 210;
    s.accountCaption = QStringLiteral("Expense Account");
    s.accountType = 500;
    s.defaultAccount = QStringLiteral("50001002");
    s.d1Caption = QStringLiteral("Vendor Invoice No.");
    s.d2Caption = QStringLiteral("Purchase Order No.");
    // Only the field name differs from a sale. In the grid the quantity moved sits in the same
    // column, which calcLine addresses as StockOut for both.
    s.moved = PurchaseBill::moved();
    s.prices = {QStringLiteral("PurchasePrice"), QStringLiteral("DiscRateP"), QStringLiteral("PromoPPcs"),
                QStringLiteral("PromoPFOC")};
    s.priceCaption = QStringLiteral("Purchase Price ");
    // The history columns are left empty here. A window that wants them must add them before
    // build(), because buildGrid hands them to the stock panel when creating it.
    return s;
}
