#include "documents/cash/PettyCashWindow.h"

#include "data/Database.h"
#include "documents/cash/PettyVoucherChecks.h"
#include "documents/cash/RecPayPettyPrint.h"
#include "documents/common/AccountGrid.h"
#include "documents/common/AccountPicker.h"
#include "documents/common/DocNoEdit.h"
#include "documents/common/DocumentControls.h"
#include "documents/common/DocumentDates.h"
#include "documents/common/FindConfigs.h"
#include "documents/common/ItemPickList.h"
#include "documents/common/PartyBalance.h"
#include "documents/common/SelectAllOnFocus.h"
#include "documents/vouchers/VoucherPrint.h"
#include "shell/AppContext.h"
#include "shell/Rights.h"
#include "ui/MatchCombo.h"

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
using DocumentControls::textBox;

namespace {

constexpr int CashBalanceRight = 242;
constexpr int NewAccountRight = 12;

bool isPayment(PettyCashWindow::Mode mode)
{
    return mode == PettyCashWindow::Mode::Payment;
}

} // namespace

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
    // Without the right the balance is neither shown nor worked out.
    m_showsBalance = Rights::allowed(ctx, CashBalanceRight);
    buildHeader();
    buildCashBox();
    buildLines();
    buildButtons();
    DocumentControls::fillEmployees(m_employees, *ctx.AppConn);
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
    m_docNo = new DocNoEdit(this);
    m_docNo->setObjectName(QStringLiteral("DocNo"));
    m_date = DocumentDates::picker(this, QStringLiteral("TrDate"));
    m_employees = new MatchCombo(this);
    m_employees->setObjectName(QStringLiteral("EmpList"));
    connect(m_employees, &MatchCombo::entered, this,
            [this] { DocumentControls::fillEmployees(m_employees, *context().AppConn); });
    m_desc = textBox(this, QStringLiteral("Desc"), 250);
    m_cancelled = DocumentControls::cancelOption(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Serial No"), m_docNo);
    form->addRow(QStringLiteral("Date"), m_date);
    form->addRow(QStringLiteral("Employee Reference"), m_employees);
    form->addRow(QStringLiteral("Remarks"), m_desc);
    form->addRow(QString(), m_cancelled);
    top->addLayout(form, 1);
    SelectAllOnFocus::install({m_docNo, m_desc});
}

void PettyCashWindow::buildCashBox()
{
    const bool pay = isPayment(m_mode);
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* form = new QFormLayout(frame);
    m_bankCode = textBox(this, QStringLiteral("BankCode"), 8);
    m_bankName = figureBox(this, QStringLiteral("BankAcc"));
    m_bankName->setAlignment(Qt::AlignLeft);
    m_bankBal = figureBox(this, QStringLiteral("CBBalance"));
    m_chqNo = textBox(this, QStringLiteral("ChqNo"), 20);
    m_chqDt = textBox(this, QStringLiteral("ChqDt"), 20);
    auto* accountRow = new QHBoxLayout;
    accountRow->addWidget(m_bankCode);
    accountRow->addWidget(m_bankName, 1);
    auto* accountLbl =
        new QLabel(pay ? QStringLiteral("Paid From Account") : QStringLiteral("Receipt Account"), this);
    accountLbl->setObjectName(QStringLiteral("TrLbl_5"));
    form->addRow(accountLbl, accountRow);
    auto* balanceLbl = new QLabel(QStringLiteral("Balance "), this);
    balanceLbl->setObjectName(QStringLiteral("BalLbl_1"));
    form->addRow(balanceLbl, m_bankBal);
    balanceLbl->setVisible(m_showsBalance);
    m_bankBal->setVisible(m_showsBalance);
    form->addRow(QStringLiteral("Cheque No. "), m_chqNo);
    form->addRow(QStringLiteral("Cheque Date "), m_chqDt);
    if (!pay) {
        m_chqBank = textBox(this, QStringLiteral("ChqBank"), 100);
        form->addRow(QStringLiteral("Drawn On Bank "), m_chqBank);
        SelectAllOnFocus::install(m_chqBank);
    }
    SelectAllOnFocus::install({m_chqNo, m_chqDt});
    body()->addWidget(frame);

    // The list offers cash and bank accounts; a typed code of any account is taken.
    m_accounts = new AccountPicker(context(), this);
    AccountPicker::Box box;
    box.code = m_bankCode;
    box.mainTypes = {100, 110};
    box.takesAnyAccount = true;
    box.next = m_chqNo;
    box.placeTwips = QRect(2160, 3120, 6480, 2400);
    box.looked = [this](const AccountPicker::Lookup& found) { bankLooked(int(found.result), found.row); };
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
    m_grid->setObjectName(QStringLiteral("Grid"));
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
    setTabOrder(m_cancelled, m_bankCode);
    setTabOrder(m_bankCode, m_chqNo);
    setTabOrder(m_chqNo, m_chqDt);
    setTabOrder(m_chqDt, m_chqBank ? static_cast<QWidget*>(m_chqBank) : m_grid);
    if (m_chqBank)
        setTabOrder(m_chqBank, m_grid);
}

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
    QString name;
    switch (Result(lookup)) {
    case Result::Found:
        name = context().AccListRst.value(chartRow, QStringLiteral("AccName")).toString();
        break;
    case Result::ChartNotRead:
        // Not read yet: the chart itself says, so a changed code never keeps another's name.
        try {
            name = PettyVoucherChecks::accountName(*context().AppConn, m_bankCode->text());
        } catch (const DbError&) {
            name.clear();
        }
        break;
    case Result::NoAccount:
        break;
    }
    m_bankName->setText(name);
    if (!m_showsBalance)
        return;
    std::optional<double> balance;
    if (!name.isEmpty()) {
        try {
            balance = PartyBalance::balance(*context().AppConn, context().FYID, m_bankCode->text());
        } catch (const DbError&) {
            balance.reset();
        }
    }
    m_bankBal->setText(PartyBalance::text(balance));
}

// ---------------------------------------------------------------------------- new and loaded

void PettyCashWindow::clearDocument(qint64 nextDocNo)
{
    m_grid->accountList()->hideList();
    m_grid->lines()->clear(Rows);
    m_grid->setCurrentIndex(m_grid->lines()->index(0, 0));
    m_docNo->setText(QString::number(nextDocNo));
    m_date->setDate(QDate::currentDate());
    m_employees->setCurrentId(QVariant());
    // The cheque's details belong to the voucher they were typed for.
    for (QLineEdit* box : {m_desc, m_bankCode, m_bankName, m_chqNo, m_chqDt})
        box->clear();
    if (m_chqBank)
        m_chqBank->clear();
    m_bankBal->setText(PartyBalance::text(std::nullopt));
    m_cancelled->setChecked(false);
    CalcTotals();
}

void PettyCashWindow::showDocument(const LoadedDocument& doc)
{
    const PettyVoucher v = PettyVoucher::fromLoaded(m_mode, doc);
    m_grid->accountList()->hideList();
    Recordset lines = doc.lines;
    lines.setFilter([mode = m_mode](const Recordset& rs, int row) {
        return PettyVoucher::isAccountLine(mode, rs.sourceValue(row, QStringLiteral("Debit")),
                                           rs.sourceValue(row, QStringLiteral("Credit")));
    });
    m_grid->lines()->load(lines, QStringLiteral("Serial"), Rows);
    m_grid->setCurrentIndex(m_grid->lines()->index(0, 0));
    m_docNo->setText(v.docNo);
    m_date->setDate(v.date);
    m_employees->setCurrentId(v.empId && *v.empId != 0 ? QVariant(*v.empId) : QVariant());
    m_desc->setText(v.desc);
    m_cancelled->setChecked(v.cancelled);
    m_bankCode->setText(v.bankCode); // the name and balance follow from the chart
    m_chqNo->setText(v.chqNo);
    m_chqDt->setText(v.chqDt);
    if (m_chqBank)
        m_chqBank->setText(v.chqBank);
    CalcTotals();
}

// ---------------------------------------------------------------------------- lines and totals

PettyVoucher PettyCashWindow::voucher() const
{
    PettyVoucher v;
    v.mode = m_mode;
    v.docNo = m_docNo->text();
    v.date = m_date->date();
    v.empId = DocumentControls::employee(m_employees);
    v.desc = m_desc->text();
    v.cancelled = m_cancelled->isChecked();
    v.bankCode = m_bankCode->text();
    v.bankName = m_bankName->text();
    v.chqNo = m_chqNo->text();
    v.chqDt = m_chqDt->text();
    if (m_chqBank)
        v.chqBank = m_chqBank->text();
    for (const LineModel::Line& row : m_grid->lines()->lines())
        v.lines << PettyVoucher::Line{row.id, row.cells.at(AccCode), row.cells.at(AccName),
                                      row.cells.at(Desc), row.cells.at(Amount)};
    return v;
}

void PettyCashWindow::CalcTotals()
{
    const PettyVoucher::Totals t = PettyVoucher::totals(voucher().lines, context().CurrencyName);
    m_total->setText(t.tAmt);
    m_words->setText(t.amountInWords);
}

// ---------------------------------------------------------------------------- saving and printing

ValidationChain PettyCashWindow::checks()
{
    CalcTotals();
    return PettyVoucherChecks::chain(voucher(), context(), store(), AddMode ? 0 : loadedTranNo());
}

PostedDocument PettyCashWindow::postDocument()
{
    return voucher().post(context(), QDateTime::currentDateTime());
}

void PettyCashWindow::printDocument()
{
    RecPayPettyPrint::preview(context(), VoucherTranNo, m_mode, this);
}

void PettyCashWindow::printVoucher()
{
    VoucherPrint::preview(context(), VoucherTranNo, params().tranType, this);
}
