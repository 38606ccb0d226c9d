#include "documents/sales/SaleInvoicesSimple.h"

#include "data/Database.h"
#include "data/SqlLike.h"
#include "documents/common/AccountPicker.h"
#include "documents/common/Amount.h"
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
#include "documents/common/StockInfo.h"
#include "documents/common/StockPanel.h"
#include "documents/journal/VoucherPrint.h"
#include "documents/sales/InvoiceGrid.h"
#include "documents/sales/SaleInvoiceChecks.h"
#include "documents/sales/SaleInvoicePosting.h"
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

using L = SaleInvoiceLine;

const QString DefaultIncome = QStringLiteral("40001001");
constexpr int CustomerType = 120;
constexpr int IncomeType = 400;
constexpr int NewCustomerRight = 12;
constexpr int NewItemRight = 22;

using DocumentControls::figureBox;

using DocumentControls::memoBox;
using DocumentControls::textBox;

QString text(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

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
    : DocumentWindow(invoiceParams(), ctx, parent)
{
    setObjectName(QStringLiteral("SaleInvoicesSimple"));
    buildHeader();
    buildGrid();
    buildTotals();
    buildButtons();
    fillLists();
    start();
}

SaleInvoicesSimple::~SaleInvoicesSimple()
{
    // A cell still being typed is taken now, while the lines and totals it updates exist.
    unload();
}

void SaleInvoicesSimple::buildHeader()
{
    auto* top = new QGridLayout;
    body()->addLayout(top);

    m_docNo = new DocNoEdit(this);
    m_docNo->setObjectName(QStringLiteral("DocNo"));
    m_date = DocumentDates::picker(this, QStringLiteral("TrDate"));
    m_d1 = textBox(this, QStringLiteral("D1"), 100);
    m_d1Date = textBox(this, QStringLiteral("D1Dt"), 100);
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
    docForm->addRow(QStringLiteral("Purchase Order No."), d1Row);
    auto* d2Row = new QHBoxLayout;
    d2Row->addWidget(m_d2);
    d2Row->addWidget(new QLabel(QStringLiteral("Dated "), this));
    d2Row->addWidget(m_d2Date);
    docForm->addRow(QStringLiteral("Delivery Challan No."), d2Row);
    auto* incomeRow = new QHBoxLayout;
    incomeRow->addWidget(m_incomeCode);
    incomeRow->addWidget(m_incomeName, 1);
    docForm->addRow(QStringLiteral("Income Account"), incomeRow);
    top->addLayout(docForm, 0, 0);

    m_customer = new QGroupBox(QStringLiteral("Customer"), this);
    m_customer->setObjectName(QStringLiteral("CustomerFrame"));
    auto* party = new QFormLayout(m_customer);
    m_partyCode = textBox(m_customer, QStringLiteral("PartyCodeTxt"), 8);
    m_partyName = textBox(m_customer, QStringLiteral("PartyNameTxt"), 255);
    m_partyName->setReadOnly(true);
    m_partyAddress = memoBox(m_customer, QStringLiteral("PartyAddress"), 250);
    m_partyTel = textBox(m_customer, QStringLiteral("PartyTel"), 100);
    m_partyBal = textBox(m_customer, QStringLiteral("PartyBal"), 50);
    m_partyBal->setReadOnly(true);
    m_partyBal->setFocusPolicy(Qt::NoFocus);
    party->addRow(QStringLiteral("Code"), m_partyCode);
    party->addRow(QStringLiteral("Name"), m_partyName);
    party->addRow(QStringLiteral("Address"), m_partyAddress);
    party->addRow(QStringLiteral("Telephone"), m_partyTel);
    party->addRow(QStringLiteral("Balance"), m_partyBal);
    top->addWidget(m_customer, 0, 1);

    auto* more = new QFormLayout;
    m_terms = textBox(this, QStringLiteral("Terms"), 250);
    m_employees = new MatchCombo(this);
    m_employees->setObjectName(QStringLiteral("EmpList"));
    m_locations = new MatchCombo(this);
    m_locations->setObjectName(QStringLiteral("LocationList"));
    // Rows added elsewhere (a new employee or location) can be chosen on the next entry.
    connect(m_employees, &MatchCombo::entered, this, &SaleInvoicesSimple::fillLists);
    connect(m_locations, &MatchCombo::entered, this, &SaleInvoicesSimple::fillLists);
    m_desc = memoBox(this, QStringLiteral("Desc"), 250);
    m_cancelled = DocumentControls::cancelOption(this);
    more->addRow(QStringLiteral("Credit Days"), m_terms);
    more->addRow(QStringLiteral("Employee Reference"), m_employees);
    more->addRow(QStringLiteral("Inventory Location"), m_locations);
    more->addRow(QStringLiteral("Remarks"), m_desc);
    more->addRow(QString(), m_cancelled);
    top->addLayout(more, 0, 2);

    // Tab order follows the reading order of the header.
    setTabOrder(m_docNo, m_date);
    setTabOrder(m_date, m_d1);
    setTabOrder(m_d1, m_d1Date);
    setTabOrder(m_d1Date, m_d2);
    setTabOrder(m_d2, m_d2Date);
    setTabOrder(m_d2Date, m_incomeCode);
    setTabOrder(m_incomeCode, m_partyCode);
    setTabOrder(m_partyCode, m_partyName);
    setTabOrder(m_partyName, m_partyAddress);
    setTabOrder(m_partyAddress, m_partyTel);
    setTabOrder(m_partyTel, m_terms);
    setTabOrder(m_terms, m_employees);
    setTabOrder(m_employees, m_locations);
    setTabOrder(m_locations, m_desc);
    setTabOrder(m_desc, m_cancelled);

    SelectAllOnFocus::install(
        {m_docNo, m_d1, m_d1Date, m_d2, m_d2Date, m_terms, m_desc, m_partyName, m_partyAddress, m_partyTel});

    // The account pickers: one list serving the customer box and the income box.
    m_accounts = new AccountPicker(context(), this);
    AccountPicker::Box customer;
    customer.code = m_partyCode;
    customer.mainTypes = {CustomerType};
    customer.next = m_partyName;
    customer.placeTwips = QRect(8160, 1800, 6480, 2400);
    customer.keepsList = true;
    customer.looked = [this](const AccountPicker::Lookup& found) {
        customerLooked(found.row, found.result == AccountPicker::Lookup::Result::Found,
                       found.result != AccountPicker::Lookup::Result::ChartNotRead);
    };
    m_accounts->addBox(customer);
    AccountPicker::Box income;
    income.code = m_incomeCode;
    income.mainTypes = {IncomeType};
    income.next = m_incomeName;
    income.placeTwips = QRect(2040, 3480, 6000, 2400);
    income.keepsList = false;
    income.looked = [this](const AccountPicker::Lookup& found) {
        incomeLooked(found.row, found.result == AccountPicker::Lookup::Result::Found,
                     found.result != AccountPicker::Lookup::Result::ChartNotRead);
    };
    m_accounts->addBox(income);

    connect(m_d1, &QLineEdit::editingFinished, this, &SaleInvoicesSimple::lookUpOrderDate);
}

void SaleInvoicesSimple::buildGrid()
{
    m_grid = new LineGrid(InvoiceGrid::columns(QStringLiteral("StockOut")), this);
    m_grid->setObjectName(QStringLiteral("Grid"));
    body()->addWidget(m_grid, 1);
    setTabOrder(m_cancelled, m_grid);

    m_grid->setFindItem([this](const QString& typed) {
        return LineGrid::exactCode(context().InvListRst, QStringLiteral("ItemCode"), typed);
    });
    m_grid->setPutItem(
        [this](int line, const LineGrid::ItemRef& item) { putItem(line, item.row, *item.items); });
    m_grid->setAfterUpdate([this](int line, int column) { afterCellUpdate(line, column); });
    m_grid->setOnEscape([this] { CalcTotals(); });
    m_grid->setAfterRemove([this] { CalcTotals(); });

    setLineModel(m_grid->lines());

    const auto currency = context().CurrencySymbol;
    m_stockPanel = new StockPanel(
        context().ProgramDir,
        {{QStringLiteral("Inv. No."), QStringLiteral("DocNo"), QString(), 700},
         {QStringLiteral("Date"), QStringLiteral("TranDate"), QStringLiteral("dd/MM/yyyy"), 1000},
         {QStringLiteral("Customer"), QStringLiteral("text1"), QString(), 1800},
         {QStringLiteral("Quantity"), QStringLiteral("Crtn"), Format::Plain, 900,
          Qt::AlignRight | Qt::AlignVCenter},
         {QStringLiteral("Rate"), QStringLiteral("Rate"), Format::Plain, 900,
          Qt::AlignRight | Qt::AlignVCenter},
         {QStringLiteral("Amount"), QStringLiteral("GrossAmt"), Format::Plain, 1000,
          Qt::AlignRight | Qt::AlignVCenter}},
        this);
    m_stockPanel->setObjectName(QStringLiteral("StockBox"));
    m_stockPanel->setCaptions(QStringLiteral("Sale Price ") + currency + QLatin1Char(':'),
                              QStringLiteral("Last Price ") + currency + QLatin1Char(':'));
    m_itemList = new ItemPickList(*context().AppConn, m_grid, this, m_stockPanel);
    connect(m_itemList, &ItemPickList::currentItemChanged, this, &SaleInvoicesSimple::showStockInfo);

    // The line totals under the grid.
    auto* frame = new QHBoxLayout;
    m_tCtn = figureBox(this, QStringLiteral("TCtn"));
    m_tBonus = figureBox(this, QStringLiteral("TBonus"));
    m_tQty = figureBox(this, QStringLiteral("TQty"));
    m_tQty->hide();
    m_grTot = figureBox(this, QStringLiteral("GrTot"));
    m_disc = figureBox(this, QStringLiteral("Disc"));
    m_tExc = figureBox(this, QStringLiteral("TExc"));
    frame->addStretch(1);
    for (QLineEdit* box : {m_tCtn, m_tBonus, m_tQty, m_grTot, m_disc, m_tExc})
        frame->addWidget(box);
    body()->addLayout(frame);
}

void SaleInvoicesSimple::buildTotals()
{
    auto* row = new QHBoxLayout;
    m_words = DocumentControls::amountInWords(this, row);

    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("TtlFrame"));
    auto* form = new QFormLayout(frame);

    MoneyEdit::Options rate;
    rate.limit = 100;
    rate.leavePattern.clear();
    m_discRate = new MoneyEdit(rate, frame);
    m_discRate->setObjectName(QStringLiteral("DiscRate"));
    m_discount = new MoneyEdit(frame);
    m_discount->setObjectName(QStringLiteral("Discount"));
    m_gTotal = figureBox(frame, QStringLiteral("GTotal"));
    MoneyEdit::Options trade;
    trade.allowMinus = true;
    trade.leavePattern = Format::EntryShort;
    trade.editPattern = QStringLiteral("#0.00");
    trade.notNumberTitle = QStringLiteral("Numeric Carriage");
    trade.notNumberText = QStringLiteral("Carriage must be a numeric figure.");
    m_carriage = new MoneyEdit(trade, frame);
    m_carriage->setObjectName(QStringLiteral("Carriage"));
    m_netTotal = figureBox(frame, QStringLiteral("NetTotal"));
    m_received = new MoneyEdit(frame);
    m_received->setObjectName(QStringLiteral("Received"));
    m_balance = figureBox(frame, QStringLiteral("Balance"));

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
    row->addWidget(frame);
    body()->addLayout(row);

    setTabOrder(m_grid, m_discRate);
    setTabOrder(m_discRate, m_discount);
    setTabOrder(m_discount, m_carriage);
    setTabOrder(m_carriage, m_received);

    connect(m_discRate, &QLineEdit::textEdited, this, &SaleInvoicesSimple::rateEdited);
    for (MoneyEdit* box : {m_discRate, m_discount, m_carriage, m_received}) {
        connect(box, &QLineEdit::textChanged, this, [this] { CalcTotals(); });
        // What was typed is final now: a text that is no number becomes 0.
        connect(box, &MoneyEdit::left, this, [this] { CalcTotals(); });
    }
}

void SaleInvoicesSimple::buildButtons()
{
    auto button = [this](const QString& name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        buttonRow()->addWidget(b);
        return b;
    };
    m_print = button(QStringLiteral("PrintBill_0"), QStringLiteral("Print"));
    m_voucher = button(QStringLiteral("PrintBill_1"), QStringLiteral("Voucher"));
    m_settings = button(QStringLiteral("SetBttn"), QStringLiteral("Print Settings"));
    m_newCustomer = button(QStringLiteral("CA"), QStringLiteral("New Customer"));
    m_newItem = button(QStringLiteral("CI"), QStringLiteral("New Item"));
    m_convert = button(QStringLiteral("ConvertBttn2"), QStringLiteral("Convert D.C."));
    // Converting into a delivery challan comes with the challans themselves.
    m_convert->setEnabled(false);
    for (QPushButton* b : {m_print, m_voucher, m_settings, m_newCustomer, m_newItem})
        addActionButton(b);

    connect(m_print, &QPushButton::clicked, this, [this] { saveWith(PrintDocument); });
    connect(m_voucher, &QPushButton::clicked, this, [this] { saveWith(PrintVoucher); });
    connect(m_settings, &QPushButton::clicked, this, &SaleInvoicesSimple::printSettings);
    connect(m_newCustomer, &QPushButton::clicked, this, &SaleInvoicesSimple::newCustomer);
    connect(m_newItem, &QPushButton::clicked, this, &SaleInvoicesSimple::newItem);
}

void SaleInvoicesSimple::fillLists()
{
    DocumentControls::fillEmployees(m_employees, *context().AppConn);
    try {
        m_locations->setRows(context().AppConn->query(QStringLiteral(
                                 "SELECT LocationID, LocationName FROM StockLocation ORDER BY LocationName")),
                             QStringLiteral("LocationID"), QStringLiteral("LocationName"));
    } catch (const DbError&) {
        // Empty lists: the save then asks for a location.
    }
}

// ---------------------------------------------------------------------------- new and loaded

void SaleInvoicesSimple::clearDocument(qint64 nextDocNo)
{
    m_stored.reset();
    m_itemList->hideList();
    m_grid->lines()->clear(BlankRows);
    m_grid->setCurrentIndex(m_grid->lines()->index(0, 0));
    m_docNo->setText(QString::number(nextDocNo));
    m_date->setDate(QDate::currentDate());
    for (QLineEdit* box : {m_d1, m_d1Date, m_d2, m_d2Date})
        box->clear();
    m_incomeCode->setText(DefaultIncome);
    m_partyCode->clear();
    customerLooked(-1, false, true); // also when the box was empty already
    m_partyName->clear();
    m_partyAddress->clear();
    m_partyTel->clear();
    m_terms->clear();
    m_locations->setCurrentId(context().SLocation);
    m_employees->setCurrentId(QVariant());
    m_desc->clear();
    m_cancelled->setChecked(false);
    {
        const QSignalBlocker quietRate(m_discRate), quietDiscount(m_discount), quietCarriage(m_carriage),
            quietReceived(m_received);
        m_discRate->setText(QStringLiteral("0"));
        m_discount->setText(QStringLiteral("0.00"));
        m_carriage->setText(QStringLiteral("0.00"));
        m_received->setText(QStringLiteral("0.00"));
    }
    CalcTotals();
}

void SaleInvoicesSimple::showDocument(const LoadedDocument& doc)
{
    const SaleInvoice inv = SaleInvoice::fromLoaded(doc);
    m_itemList->hideList();
    m_grid->lines()->load(doc.lines, QStringLiteral("FlowId"), BlankRows);
    m_grid->setCurrentIndex(m_grid->lines()->index(0, 0));
    m_stored = inv.stored;

    m_docNo->setText(inv.docNo);
    m_date->setDate(inv.date);
    m_d1->setText(inv.d1);
    m_d1Date->setText(inv.d1Date);
    m_d2->setText(inv.d2);
    m_d2Date->setText(inv.d2Date);
    m_incomeCode->setText(inv.incomeCode);
    m_partyCode->setText(inv.partyCode);
    // What was stored with the invoice replaces what the chart holds today.
    m_partyName->setText(inv.partyName);
    m_partyAddress->setPlainText(inv.partyAddress);
    m_partyTel->setText(inv.partyTel);
    m_terms->setText(inv.terms);
    m_locations->setCurrentId(inv.locationId ? QVariant(*inv.locationId) : QVariant());
    m_employees->setCurrentId(inv.empId && *inv.empId != 0 ? QVariant(*inv.empId) : QVariant());
    m_desc->setPlainText(inv.desc);
    {
        const QSignalBlocker quietRate(m_discRate), quietDiscount(m_discount), quietCarriage(m_carriage),
            quietReceived(m_received);
        m_discRate->setText(inv.discRate);
        m_discount->setText(inv.discount);
        m_carriage->setText(inv.carriage);
        m_received->setText(inv.received);
    }
    m_cancelled->setChecked(inv.cancelled);
    ShowPartyBalance();
    CalcTotals();
}

// ---------------------------------------------------------------------------- figures

QVector<SaleInvoiceLine> SaleInvoicesSimple::gridLines() const
{
    return InvoiceGrid::lines(*m_grid->lines());
}

void SaleInvoicesSimple::CalcLine(int line)
{
    InvoiceGrid::calcLine(*m_grid->lines(), line);
    CalcTotals();
}

void SaleInvoicesSimple::CalcTotals()
{
    // Setting a box runs its change handler, which would come back here.
    if (m_calculating)
        return;
    m_calculating = true;
    m_totals = SaleInvoiceMath::calcTotals(
        gridLines(), {m_discRate->text(), m_discount->text(), m_carriage->text(), m_received->text()},
        m_partyCode->text(), context().CurrencyName);
    const SaleInvoiceTotals& t = m_totals;
    InvoiceGrid::setBox(m_tCtn, t.tCtnText);
    InvoiceGrid::setBox(m_tBonus, t.tBonusText);
    InvoiceGrid::setBox(m_tQty, t.tQtyText);
    InvoiceGrid::setBox(m_grTot, t.grTotText);
    InvoiceGrid::setBox(m_disc, t.discText);
    InvoiceGrid::setBox(m_tExc, t.tExcText);
    InvoiceGrid::setTypedBox(m_discRate, t.discRateText);
    InvoiceGrid::setTypedBox(m_discount, t.discountText);
    m_discount->setReadOnly(t.discountLocked);
    InvoiceGrid::setBox(m_gTotal, t.gTotalText);
    InvoiceGrid::setTypedBox(m_carriage, t.carriageText);
    InvoiceGrid::setBox(m_netTotal, t.netTotalText);
    m_words->setText(t.amountWords);
    InvoiceGrid::setTypedBox(m_received, t.receivedText);
    InvoiceGrid::setBox(m_balance, t.balanceText);
    m_calculating = false;
}

void SaleInvoicesSimple::rateEdited()
{
    // A rate that is not a number becomes 0; the discount follows the rate at once, a rate of 0
    // included (it unlocks the box at 0.00).
    if (!Amount::read(m_discRate->text()))
        m_discRate->setText(QStringLiteral("0"));
    const double rate = Amount::value(m_discRate->text());
    if (rate == 0)
        m_discount->setText(QStringLiteral("0.00"));
    CalcTotals();
}

void SaleInvoicesSimple::putItem(int line, int itemRow, const Recordset& items)
{
    InvoiceGrid::putItem(*m_grid->lines(), line, itemRow, items,
                         {QStringLiteral("SellingPrice"), QStringLiteral("DiscRateS"),
                          QStringLiteral("PromoSPcs"), QStringLiteral("PromoSFOC")});
}

void SaleInvoicesSimple::afterCellUpdate(int line, int column)
{
    InvoiceGrid::afterCellUpdate(*m_grid->lines(), line, column);
    CalcTotals();
}

// ---------------------------------------------------------------------------- customer and income

void SaleInvoicesSimple::customerLooked(int chartRow, bool found, bool chartRead)
{
    if (!chartRead) {
        ShowPartyBalance();
        return; // the cached chart is not read yet: the details stay
    }
    const Recordset& chart = context().AccListRst;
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
        PartyCreditLimit = chart.value(chartRow, QStringLiteral("CreditLimit")).toDouble();
        const QVariant emp = chart.value(chartRow, QStringLiteral("EmpID"));
        m_employees->setCurrentId(emp.isNull() || emp.toInt() == 0 ? QVariant() : emp);
        // Only the walk-in customer's name is typed: the buyer's own.
        m_partyName->setReadOnly(!SaleInvoiceMath::isWalkIn(m_partyCode->text()));
    }
    ShowPartyBalance();
    CalcTotals();
}

void SaleInvoicesSimple::incomeLooked(int chartRow, bool found, bool chartRead)
{
    if (!chartRead)
        return;
    m_incomeName->setText(found ? text(context().AccListRst.value(chartRow, QStringLiteral("AccName")))
                                : QString());
}

void SaleInvoicesSimple::ShowPartyBalance()
{
    std::optional<double> balance;
    try {
        balance = PartyBalance::balance(*context().AppConn, context().FYID, m_partyCode->text());
    } catch (const DbError&) {
        balance.reset();
    }
    PartyBalAmt = balance.value_or(0.0);
    m_partyBal->setText(PartyBalance::text(balance));
}

void SaleInvoicesSimple::showStockInfo(const QString& itemCode)
{
    if (itemCode.isEmpty()) {
        m_stockPanel->clear();
        return;
    }
    const Recordset& items = m_itemList->items();
    const int row = m_itemList->currentItem();
    StockPanel::Info info;
    info.itemCode = itemCode;
    try {
        info.category = text(items.value(row, QStringLiteral("ItemCategory")));
        info.price = items.value(row, QStringLiteral("SellingPrice"));
        info.balanceText =
            StockInfo::balanceText(StockInfo::stockBalance(*context().AppConn, context(), itemCode),
                                   text(items.value(row, QStringLiteral("Unit"))));
        const QString party = m_partyCode->text().trimmed();
        info.historyParty = party.isEmpty() ? QStringLiteral("All Parties") : m_partyName->text();
        info.history = StockInfo::saleHistory(*context().AppConn, context().FYID, TranType, itemCode, party);
        if (!info.history.isEmpty())
            info.lastPrice = info.history.value(0, QStringLiteral("Rate"));
    } catch (const DbError&) {
        // The panel shows what it has.
    }
    m_stockPanel->showInfo(info);
}

// ---------------------------------------------------------------------------- header inputs

void SaleInvoicesSimple::lookUpOrderDate()
{
    const QString reference = m_d1->text();
    if (reference.isEmpty())
        return;
    try {
        // The reference is matched as itself, letter case ignored; the lowest order number wins.
        const Recordset found = context().AppConn->query(
            QStringLiteral("SELECT TranDate FROM Transactions WHERE TranType = 93 AND FYID = ? "
                           "AND COALESCE(\"Cancel\", 0) = 0 AND D1 LIKE ?") +
                SqlLike::EscapeClause + QStringLiteral(" ORDER BY DocNo, TranNo LIMIT 1"),
            {context().FYID, SqlLike::literal(reference)});
        if (!found.isEmpty())
            m_d1Date->setText(Format::date(QDate::fromString(found.value(0, 0).toString(), Qt::ISODate),
                                           QStringLiteral("dd/MM/yyyy")));
    } catch (const DbError&) {
        // Nothing found is nothing to show.
    }
}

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
    if (context().Host)
        context().Host->bringUp(QStringLiteral("InvoiceSettings"));
}

// ---------------------------------------------------------------------------- printing

SaleInvoicePrint::Shown SaleInvoicesSimple::shown() const
{
    SaleInvoicePrint::Shown s;
    s.docNo = m_docNo->text();
    s.date = m_date->date();
    s.partyName = m_partyName->text();
    s.partyAddress = m_partyAddress->toPlainText();
    s.partyTel = m_partyTel->text();
    s.terms = m_terms->text();
    s.d1 = m_d1->text();
    s.d1Date = m_d1Date->text();
    s.d2 = m_d2->text();
    s.d2Date = m_d2Date->text();
    s.discount = m_discount->text();
    s.disc = m_disc->text();
    s.gTotal = m_gTotal->text();
    s.carriage = m_carriage->text();
    s.netTotal = m_netTotal->text();
    s.received = m_received->text();
    s.balance = m_balance->text();
    s.tCtn = m_tCtn->text();
    s.tBonus = m_tBonus->text();
    s.grTot = m_grTot->text();
    s.tExc = m_tExc->text();
    s.words = m_words->text();
    s.cancelled = m_cancelled->isChecked();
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
    SaleInvoice inv;
    inv.stored = m_stored;
    inv.docNo = m_docNo->text();
    inv.date = m_date->date();
    inv.d1 = m_d1->text();
    inv.d1Date = m_d1Date->text();
    inv.d2 = m_d2->text();
    inv.d2Date = m_d2Date->text();
    inv.incomeCode = m_incomeCode->text();
    inv.incomeName = m_incomeName->text();
    inv.partyCode = m_partyCode->text();
    inv.partyName = m_partyName->text();
    inv.partyAddress = m_partyAddress->toPlainText();
    inv.partyTel = m_partyTel->text();
    inv.terms = m_terms->text();
    inv.empId = DocumentControls::employee(m_employees);
    if (const QVariant id = m_locations->matchedId(); !id.isNull())
        inv.locationId = id.toInt();
    inv.desc = m_desc->toPlainText();
    inv.cancelled = m_cancelled->isChecked();
    inv.discRate = m_discRate->text();
    inv.discount = m_discount->text();
    inv.carriage = m_carriage->text();
    inv.received = m_received->text();
    inv.lines = gridLines();
    return inv;
}

ValidationChain SaleInvoicesSimple::checks()
{
    CalcTotals();
    return SaleInvoiceChecks::chain(invoice(), m_totals, context(), store());
}

PostedDocument SaleInvoicesSimple::postDocument()
{
    return SaleInvoicePosting::post(invoice(), m_totals, context(), AddMode, QDateTime::currentDateTime());
}

void SaleInvoicesSimple::printVoucher()
{
    VoucherPrint::preview(context(), VoucherTranNo, TranType, this);
}
