#include "documents/purchases/PurchaseBillsSimple.h"

#include "data/Database.h"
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
#include "documents/purchases/PurchaseBillChecks.h"
#include "documents/purchases/PurchaseBillPosting.h"
#include "documents/sales/InvoiceGrid.h"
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

const QString DefaultExpense = QStringLiteral("50001002");
constexpr int VendorType = 210;
constexpr int ExpenseType = 500;
constexpr int NewVendorRight = 12;
constexpr int NewItemRight = 22;

using DocumentControls::figureBox;
using DocumentControls::memoBox;
using DocumentControls::textBox;

QString text(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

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

PurchaseBillsSimple::PurchaseBillsSimple(AppContext& ctx, QWidget* parent)
    : DocumentWindow(billParams(), ctx, parent)
{
    setObjectName(QStringLiteral("PurchaseBillsSimple"));
    buildHeader();
    buildGrid();
    buildTotals();
    buildButtons();
    fillLists();
    start();
}

PurchaseBillsSimple::~PurchaseBillsSimple()
{
    // A cell still being typed is taken now, while the lines and totals it updates exist.
    unload();
}

void PurchaseBillsSimple::buildHeader()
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
    m_terms = textBox(this, QStringLiteral("Terms"), 250);
    m_expenseCode = textBox(this, QStringLiteral("IncomeCode"), 8);
    m_expenseName = textBox(this, QStringLiteral("IncomeAcc"), 255);
    m_expenseName->setReadOnly(true);

    auto* docForm = new QFormLayout;
    docForm->addRow(QStringLiteral("Serial No"), m_docNo);
    docForm->addRow(QStringLiteral("Date"), m_date);
    auto* d1Row = new QHBoxLayout;
    d1Row->addWidget(m_d1);
    d1Row->addWidget(new QLabel(QStringLiteral("Dated "), this));
    d1Row->addWidget(m_d1Date);
    docForm->addRow(QStringLiteral("Vendor Invoice No."), d1Row);
    auto* d2Row = new QHBoxLayout;
    d2Row->addWidget(m_d2);
    d2Row->addWidget(new QLabel(QStringLiteral("Dated "), this));
    d2Row->addWidget(m_d2Date);
    docForm->addRow(QStringLiteral("Purchase Order No."), d2Row);
    docForm->addRow(QStringLiteral("Credit Days"), m_terms);
    auto* expenseRow = new QHBoxLayout;
    expenseRow->addWidget(m_expenseCode);
    expenseRow->addWidget(m_expenseName, 1);
    docForm->addRow(QStringLiteral("Expense Account"), expenseRow);
    top->addLayout(docForm, 0, 0);

    auto* vendor = new QGroupBox(QStringLiteral("Vendor"), this);
    vendor->setObjectName(QStringLiteral("VendorFrame"));
    auto* party = new QFormLayout(vendor);
    m_partyCode = textBox(vendor, QStringLiteral("PartyCodeTxt"), 8);
    m_partyName = textBox(vendor, QStringLiteral("PartyNameTxt"), 255);
    m_partyName->setReadOnly(true);
    m_partyAddress = memoBox(vendor, QStringLiteral("PartyAddress"), 250);
    m_partyTel = textBox(vendor, QStringLiteral("PartyTel"), 100);
    m_partyBal = textBox(vendor, QStringLiteral("PartyBal"), 50);
    m_partyBal->setReadOnly(true);
    m_partyBal->setFocusPolicy(Qt::NoFocus);
    party->addRow(QStringLiteral("Code"), m_partyCode);
    party->addRow(QStringLiteral("Name"), m_partyName);
    party->addRow(QStringLiteral("Address"), m_partyAddress);
    party->addRow(QStringLiteral("Telephone"), m_partyTel);
    party->addRow(QStringLiteral("Balance"), m_partyBal);
    top->addWidget(vendor, 0, 1);

    // The account pickers: one list serving the vendor box and the expense box.
    m_accounts = new AccountPicker(context(), this);
    AccountPicker::Box vendorBox;
    vendorBox.code = m_partyCode;
    vendorBox.mainTypes = {VendorType};
    vendorBox.next = m_partyName;
    vendorBox.placeTwips = QRect(8160, 1800, 6480, 2400);
    vendorBox.keepsList = true;
    vendorBox.looked = [this](const AccountPicker::Lookup& found) {
        vendorLooked(found.row, found.result == AccountPicker::Lookup::Result::Found,
                     found.result != AccountPicker::Lookup::Result::ChartNotRead);
    };
    m_accounts->addBox(vendorBox);
    AccountPicker::Box expense;
    expense.code = m_expenseCode;
    expense.mainTypes = {ExpenseType};
    expense.next = m_expenseName;
    expense.placeTwips = QRect(2040, 3480, 6000, 2400);
    expense.keepsList = false;
    expense.looked = [this](const AccountPicker::Lookup& found) {
        expenseLooked(found.row, found.result == AccountPicker::Lookup::Result::Found,
                      found.result != AccountPicker::Lookup::Result::ChartNotRead);
    };
    m_accounts->addBox(expense);

    connect(m_d2, &QLineEdit::editingFinished, this, &PurchaseBillsSimple::lookUpOrderDate);
}

void PurchaseBillsSimple::buildGrid()
{
    m_grid = new LineGrid(InvoiceGrid::columns(PurchaseBill::moved()), this);
    m_grid->setObjectName(QStringLiteral("Grid"));
    body()->addWidget(m_grid, 1);

    m_grid->setFindItem([this](const QString& typed) {
        return LineGrid::exactCode(context().InvListRst, QStringLiteral("ItemCode"), typed);
    });
    const InvoiceGrid::ItemFields prices{QStringLiteral("PurchasePrice"), QStringLiteral("DiscRateP"),
                                         QStringLiteral("PromoPPcs"), QStringLiteral("PromoPFOC")};
    m_grid->setPutItem([this, prices](int line, const LineGrid::ItemRef& item) {
        InvoiceGrid::putItem(*m_grid->lines(), line, item.row, *item.items, prices);
    });
    m_grid->setAfterUpdate([this](int line, int column) {
        InvoiceGrid::afterCellUpdate(*m_grid->lines(), line, column);
        CalcTotals();
    });
    m_grid->setOnEscape([this] { CalcTotals(); });
    m_grid->setAfterRemove([this] { CalcTotals(); });
    setLineModel(m_grid->lines());

    const QString currency = context().CurrencySymbol;
    m_stockPanel = new StockPanel(context().ProgramDir, {}, this);
    m_stockPanel->setObjectName(QStringLiteral("StockBox"));
    m_stockPanel->setCaptions(QStringLiteral("Purchase Price ") + currency + QLatin1Char(':'),
                              QStringLiteral("Last Price ") + currency + QLatin1Char(':'));
    m_itemList = new ItemPickList(*context().AppConn, m_grid, this, m_stockPanel);
    connect(m_itemList, &ItemPickList::currentItemChanged, this, &PurchaseBillsSimple::showStockInfo);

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

void PurchaseBillsSimple::buildTotals()
{
    auto* row = new QHBoxLayout;
    m_words = DocumentControls::amountInWords(this, row);

    auto* more = new QFormLayout;
    m_locations = new MatchCombo(this);
    m_locations->setObjectName(QStringLiteral("LocationList"));
    m_employees = new MatchCombo(this);
    m_employees->setObjectName(QStringLiteral("EmpList"));
    // Rows added elsewhere (a new employee or location) can be chosen on the next entry.
    connect(m_employees, &MatchCombo::entered, this, &PurchaseBillsSimple::fillLists);
    connect(m_locations, &MatchCombo::entered, this, &PurchaseBillsSimple::fillLists);
    m_desc = memoBox(this, QStringLiteral("Desc"), 250);
    m_cancelled = DocumentControls::cancelOption(this);
    more->addRow(QStringLiteral("Inventory Location"), m_locations);
    more->addRow(QStringLiteral("Employee Reference"), m_employees);
    more->addRow(QStringLiteral("Remarks"), m_desc);
    more->addRow(QString(), m_cancelled);
    row->addLayout(more, 1);

    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("TtlFrame"));
    auto* form = new QFormLayout(frame);
    m_discount = new MoneyEdit(frame);
    m_discount->setObjectName(QStringLiteral("Discount"));
    m_gTotal = figureBox(frame, QStringLiteral("GTotal"));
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
    form->addRow(QStringLiteral("Additonal Discount "), m_discount);
    form->addRow(QStringLiteral("Gross Total "), m_gTotal);
    form->addRow(QStringLiteral("Carriage and Freight "), m_carriage);
    form->addRow(QStringLiteral("Net Total "), m_netTotal);
    form->addRow(QStringLiteral("Amount Paid "), m_received);
    form->addRow(QStringLiteral("Balance "), m_balance);
    row->addWidget(frame);
    body()->addLayout(row);

    // Tab order: the header as it reads, the grid, the money boxes, then the rest.
    const QList<QWidget*> order = {
        m_docNo,    m_date,     m_partyCode, m_partyName, m_partyAddress, m_partyTel,    m_d1,
        m_d1Date,   m_d2,       m_d2Date,    m_terms,     m_expenseCode,  m_expenseName, m_grid,
        m_discount, m_carriage, m_received,  m_locations, m_employees,    m_desc,        m_cancelled};
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    SelectAllOnFocus::install(
        {m_docNo, m_d1, m_d1Date, m_d2, m_d2Date, m_terms, m_desc, m_partyName, m_partyAddress, m_partyTel});

    for (MoneyEdit* box : {m_discount, m_carriage, m_received}) {
        connect(box, &QLineEdit::textChanged, this, [this] { CalcTotals(); });
        // What was typed is final now: a text that is no number becomes 0.
        connect(box, &MoneyEdit::left, this, [this] { CalcTotals(); });
    }
}

void PurchaseBillsSimple::buildButtons()
{
    auto button = [this](const QString& name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        buttonRow()->addWidget(b);
        addActionButton(b);
        return b;
    };
    m_print = button(QStringLiteral("PrintBill_0"), QStringLiteral("Print"));
    m_voucher = button(QStringLiteral("PrintBill_1"), QStringLiteral("Voucher"));
    QPushButton* newVendor = button(QStringLiteral("CA"), QStringLiteral("New Vendor"));
    QPushButton* newItem = button(QStringLiteral("CI"), QStringLiteral("New Item"));
    connect(m_print, &QPushButton::clicked, this, [this] { saveWith(PrintDocument); });
    connect(m_voucher, &QPushButton::clicked, this, [this] { saveWith(PrintVoucher); });
    connect(newVendor, &QPushButton::clicked, this, [this] {
        DocumentControls::bringUpChecked(context(), NewVendorRight, QStringLiteral("ModifySuppliers"), this);
    });
    connect(newItem, &QPushButton::clicked, this, [this] {
        DocumentControls::bringUpChecked(context(), NewItemRight, QStringLiteral("ModifyInventory"), this);
    });
}

void PurchaseBillsSimple::fillLists()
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

void PurchaseBillsSimple::clearDocument(qint64 nextDocNo)
{
    m_stored.reset();
    m_itemList->hideList();
    m_grid->lines()->clear(BlankRows);
    m_grid->setCurrentIndex(m_grid->lines()->index(0, 0));
    m_docNo->setText(QString::number(nextDocNo));
    m_date->setDate(QDate::currentDate());
    for (QLineEdit* box : {m_d1, m_d1Date, m_d2, m_d2Date})
        box->clear();
    m_expenseCode->setText(DefaultExpense);
    m_partyCode->clear();
    vendorLooked(-1, false, true); // also when the box was empty already
    m_locations->setCurrentId(context().SLocation);
    m_employees->setCurrentId(QVariant());
    m_desc->clear();
    m_cancelled->setChecked(false);
    {
        const QSignalBlocker quietDiscount(m_discount), quietCarriage(m_carriage), quietReceived(m_received);
        m_discount->setText(QStringLiteral("0.00"));
        m_carriage->setText(QStringLiteral("0.00"));
        m_received->setText(QStringLiteral("0.00"));
    }
    CalcTotals();
    // Keyboard entry of the next bill starts at its serial number.
    m_docNo->setFocus();
}

void PurchaseBillsSimple::showDocument(const LoadedDocument& doc)
{
    const PurchaseBill b = PurchaseBill::fromLoaded(doc);
    m_itemList->hideList();
    m_grid->lines()->load(doc.lines, QStringLiteral("FlowId"), BlankRows);
    m_grid->setCurrentIndex(m_grid->lines()->index(0, 0));
    m_stored = b.stored;

    m_docNo->setText(b.docNo);
    m_date->setDate(b.date);
    m_d1->setText(b.d1);
    m_d1Date->setText(b.d1Date);
    m_d2->setText(b.d2);
    m_d2Date->setText(b.d2Date);
    m_expenseCode->setText(b.incomeCode);
    m_partyCode->setText(b.partyCode);
    // What was stored with the bill replaces what the chart holds today.
    m_partyName->setText(b.partyName);
    m_partyAddress->setPlainText(b.partyAddress);
    m_partyTel->setText(b.partyTel);
    m_terms->setText(b.terms);
    m_locations->setCurrentId(b.locationId ? QVariant(*b.locationId) : QVariant());
    m_employees->setCurrentId(b.empId && *b.empId != 0 ? QVariant(*b.empId) : QVariant());
    m_desc->setPlainText(b.desc);
    {
        const QSignalBlocker quietDiscount(m_discount), quietCarriage(m_carriage), quietReceived(m_received);
        m_discount->setText(b.discount);
        m_carriage->setText(b.carriage);
        m_received->setText(b.received);
    }
    m_cancelled->setChecked(b.cancelled);
    ShowPartyBalance();
    CalcTotals();
}

// ---------------------------------------------------------------------------- figures

void PurchaseBillsSimple::CalcTotals()
{
    // Setting a box runs its change handler, which would come back here.
    if (m_calculating)
        return;
    m_calculating = true;
    PurchaseBill b;
    b.lines = InvoiceGrid::lines(*m_grid->lines());
    b.discount = m_discount->text();
    b.carriage = m_carriage->text();
    b.received = m_received->text();
    m_totals = b.totals(context().CurrencyName);
    const SaleInvoiceTotals& t = m_totals;
    InvoiceGrid::setBox(m_tCtn, t.tCtnText);
    InvoiceGrid::setBox(m_tBonus, t.tBonusText);
    InvoiceGrid::setBox(m_tQty, t.tQtyText);
    InvoiceGrid::setBox(m_grTot, t.grTotText);
    InvoiceGrid::setBox(m_disc, t.discText);
    InvoiceGrid::setBox(m_tExc, t.tExcText);
    InvoiceGrid::setTypedBox(m_discount, t.discountText);
    InvoiceGrid::setBox(m_gTotal, t.gTotalText);
    InvoiceGrid::setTypedBox(m_carriage, t.carriageText);
    InvoiceGrid::setBox(m_netTotal, t.netTotalText);
    m_words->setText(t.amountWords);
    InvoiceGrid::setTypedBox(m_received, t.receivedText);
    InvoiceGrid::setBox(m_balance, t.balanceText);
    m_calculating = false;
}

// ---------------------------------------------------------------------------- vendor and expense

void PurchaseBillsSimple::vendorLooked(int chartRow, bool found, bool chartRead)
{
    if (chartRead) {
        const Recordset& chart = context().AccListRst;
        m_partyName->setText(found ? text(chart.value(chartRow, QStringLiteral("AccName"))) : QString());
        m_partyAddress->setPlainText(found ? text(chart.value(chartRow, QStringLiteral("Address")))
                                           : QString());
        m_partyTel->setText(found ? text(chart.value(chartRow, QStringLiteral("Phone"))) : QString());
        m_terms->setText(found ? text(chart.value(chartRow, QStringLiteral("CreditTerms"))) : QString());
    }
    ShowPartyBalance();
}

void PurchaseBillsSimple::expenseLooked(int chartRow, bool found, bool chartRead)
{
    if (!chartRead)
        return;
    m_expenseName->setText(found ? text(context().AccListRst.value(chartRow, QStringLiteral("AccName")))
                                 : QString());
}

void PurchaseBillsSimple::ShowPartyBalance()
{
    std::optional<double> balance;
    try {
        balance = PartyBalance::balance(*context().AppConn, context().FYID, m_partyCode->text());
    } catch (const DbError&) {
        balance.reset();
    }
    m_partyBal->setText(PartyBalance::text(balance));
}

void PurchaseBillsSimple::showStockInfo(const QString& itemCode)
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
        info.price = items.value(row, QStringLiteral("PurchasePrice"));
        info.balanceText =
            StockInfo::balanceText(StockInfo::stockBalance(*context().AppConn, context(), itemCode),
                                   text(items.value(row, QStringLiteral("Unit"))));
        info.lastPrice =
            StockInfo::lastPurchasePrice(*context().AppConn, context().FYID, itemCode, m_partyCode->text());
    } catch (const DbError&) {
        // The panel shows what it has.
    }
    m_stockPanel->showInfo(info);
}

void PurchaseBillsSimple::lookUpOrderDate()
{
    const std::optional<qint64> number = DocumentStore::parseDocNo(m_d2->text());
    if (!number)
        return;
    try {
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
    b.stored = m_stored;
    b.docNo = m_docNo->text();
    b.date = m_date->date();
    b.d1 = m_d1->text();
    b.d1Date = m_d1Date->text();
    b.d2 = m_d2->text();
    b.d2Date = m_d2Date->text();
    b.incomeCode = m_expenseCode->text();
    b.incomeName = m_expenseName->text();
    b.partyCode = m_partyCode->text();
    b.partyName = m_partyName->text();
    b.partyAddress = m_partyAddress->toPlainText();
    b.partyTel = m_partyTel->text();
    b.terms = m_terms->text();
    b.empId = DocumentControls::employee(m_employees);
    if (const QVariant id = m_locations->matchedId(); !id.isNull())
        b.locationId = id.toInt();
    b.desc = m_desc->toPlainText();
    b.cancelled = m_cancelled->isChecked();
    b.discount = m_discount->text();
    b.carriage = m_carriage->text();
    b.received = m_received->text();
    b.lines = InvoiceGrid::lines(*m_grid->lines());
    return b;
}

ValidationChain PurchaseBillsSimple::checks()
{
    CalcTotals();
    return PurchaseBillChecks::chain(bill(), m_totals, context(), store());
}

PostedDocument PurchaseBillsSimple::postDocument()
{
    return PurchaseBillPosting::post(bill(), m_totals, context(), AddMode, QDateTime::currentDateTime());
}

PurchaseBillPrint::Shown PurchaseBillsSimple::shown() const
{
    PurchaseBillPrint::Shown s;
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
    s.gTotal = m_gTotal->text();
    s.carriage = m_carriage->text();
    s.netTotal = m_netTotal->text();
    s.paid = m_received->text();
    s.balance = m_balance->text();
    s.words = m_words->text();
    s.cancelled = m_cancelled->isChecked();
    return s;
}

void PurchaseBillsSimple::printDocument()
{
    // The grid holds the saved lines now.
    PurchaseBillPrint::preview(context(), shown(), DocumentPrint::savedLines(*m_grid->lines()), this);
}

void PurchaseBillsSimple::printVoucher()
{
    VoucherPrint::preview(context(), VoucherTranNo, TranType, this);
}
