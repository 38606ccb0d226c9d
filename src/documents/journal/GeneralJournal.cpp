#include "documents/journal/GeneralJournal.h"

#include "data/Database.h"
#include "documents/common/AccountGrid.h"
#include "documents/common/DocNoEdit.h"
#include "documents/common/DocumentControls.h"
#include "documents/common/DocumentDates.h"
#include "documents/common/FindConfigs.h"
#include "documents/common/ItemPickList.h"
#include "documents/common/LineGrid.h"
#include "documents/common/SelectAllOnFocus.h"
#include "documents/vouchers/VoucherPrint.h"
#include "print/Format.h"
#include "shell/AppContext.h"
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

namespace {

using DocumentControls::figureBox;

constexpr int NewAccountRight = 12;

LineColumn amountColumn(const QString& word, const QString& field, int other)
{
    LineColumn c = AccountGrid::amountColumn(QString(13, QLatin1Char(' ')) + word, field);
    // A line carries one side: the other is refused silently while this one holds anything.
    c.otherColumn = other;
    return c;
}

} // namespace

DocumentWindow::Params GeneralJournal::journalParams()
{
    Params p;
    p.tranType = JournalVoucher::TranType;
    p.caption = QStringLiteral("General Journal Voucher");
    p.heading = QStringLiteral("GENERAL JOURNAL VOUCHER");
    p.browseRight = 124;
    p.find = &FindConfigs::generalJournal();
    p.lines = JournalVoucher::storeLines();
    return p;
}

GeneralJournal::GeneralJournal(AppContext& ctx, QWidget* parent)
    : DocumentWindow(journalParams(), ctx, parent)
{
    setObjectName(QStringLiteral("GeneralJournal"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    buildHeader();
    buildGrid();
    buildTotals();
    buildButtons();
    fillEmployees();
    start();
}

GeneralJournal::~GeneralJournal()
{
    // A cell still being typed is taken now, while the lines and totals it updates exist.
    unload();
}

void GeneralJournal::buildHeader()
{
    auto* top = new QHBoxLayout;
    body()->addLayout(top);

    m_docNo = new DocNoEdit(this);
    m_docNo->setObjectName(QStringLiteral("DocNo"));
    m_docNo->setAlignment(Qt::AlignCenter);
    QPalette blue = m_docNo->palette();
    blue.setColor(QPalette::Text, Qt::blue);
    m_docNo->setPalette(blue);
    m_date = DocumentDates::picker(this, QStringLiteral("TrDate"));
    m_employees = new MatchCombo(this);
    m_employees->setObjectName(QStringLiteral("EmpList"));
    // An employee added elsewhere can be chosen on the next entry.
    connect(m_employees, &MatchCombo::entered, this, &GeneralJournal::fillEmployees);
    m_desc = new QLineEdit(this);
    m_desc->setObjectName(QStringLiteral("Desc"));
    m_desc->setMaxLength(250);
    m_cancelled = DocumentControls::cancelOption(this);

    auto* left = new QFormLayout;
    left->addRow(QStringLiteral("Serial No"), m_docNo);
    left->addRow(QStringLiteral("Date"), m_date);
    top->addLayout(left);
    auto* right = new QFormLayout;
    right->addRow(QStringLiteral("Employee Reference"), m_employees);
    right->addRow(QStringLiteral("Description"), m_desc);
    right->addRow(QString(), m_cancelled);
    top->addLayout(right, 1);

    setTabOrder(m_docNo, m_date);
    setTabOrder(m_date, m_employees);
    setTabOrder(m_employees, m_desc);
    setTabOrder(m_desc, m_cancelled);
    SelectAllOnFocus::install({m_docNo, m_desc});
}

void GeneralJournal::buildGrid()
{
    m_grid = new AccountGrid({amountColumn(QStringLiteral("Debit"), QStringLiteral("Debit"), Credit),
                              amountColumn(QStringLiteral("Credit"), QStringLiteral("Credit"), Debit)},
                             context(), this);
    m_grid->setObjectName(QStringLiteral("Grid"));
    body()->addWidget(m_grid, 1);
    setTabOrder(m_cancelled, m_grid);

    m_grid->setAfterUpdate([this](int, int column) {
        if (column == Debit || column == Credit)
            CalcTotals();
    });
    m_grid->setOnEscape([this] { CalcTotals(); });
    m_grid->setAfterRemove([this] { CalcTotals(); });
    setLineModel(m_grid->lines());
    m_accountList = m_grid->accountList();
}

void GeneralJournal::buildTotals()
{
    auto* row = new QHBoxLayout;
    m_words = DocumentControls::amountInWords(this, row);

    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("TFrame"));
    auto* grid = new QHBoxLayout(frame);
    auto* label = new QLabel(QStringLiteral("Totals"), frame);
    label->setObjectName(QStringLiteral("TLbl"));
    m_dTot = figureBox(frame, QStringLiteral("DTot"));
    m_cTot = figureBox(frame, QStringLiteral("CTot"));
    m_diff = new QLabel(frame);
    m_diff->setObjectName(QStringLiteral("DiffLbl"));
    QPalette red = m_diff->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    m_diff->setPalette(red);
    grid->addWidget(m_diff, 1);
    grid->addWidget(label);
    grid->addWidget(m_dTot);
    grid->addWidget(m_cTot);
    row->addWidget(frame, 2);
    body()->addLayout(row);
}

void GeneralJournal::buildButtons()
{
    auto button = [this](const QString& name, const QString& caption) {
        return addActionButton(name, caption);
    };
    m_newAccount = button(QStringLiteral("CA"), QStringLiteral("New Account"));
    m_voucher = button(QStringLiteral("PrintBill"), QStringLiteral("Voucher"));
    connect(m_newAccount, &QPushButton::clicked, this, &GeneralJournal::newAccount);
    connect(m_voucher, &QPushButton::clicked, this, [this] { saveWith(PrintVoucher); });
}

void GeneralJournal::fillEmployees()
{
    DocumentControls::fillEmployees(m_employees, *context().AppConn);
}

// ---------------------------------------------------------------------------- new and loaded

void GeneralJournal::clearDocument(qint64 nextDocNo)
{
    m_accountList->hideList();
    m_grid->lines()->clear(BlankRows);
    m_grid->setCurrentIndex(m_grid->lines()->index(0, 0));
    m_docNo->setText(QString::number(nextDocNo));
    m_date->setDate(QDate::currentDate());
    m_employees->setCurrentId(QVariant());
    m_desc->clear();
    m_cancelled->setChecked(false);
    CalcTotals();
}

void GeneralJournal::showDocument(const LoadedDocument& doc)
{
    const JournalVoucher v = JournalVoucher::fromLoaded(doc);
    m_accountList->hideList();
    m_grid->lines()->load(doc.lines, QStringLiteral("Serial"), BlankRows);
    m_grid->setCurrentIndex(m_grid->lines()->index(0, 0));
    m_docNo->setText(v.docNo);
    m_date->setDate(v.date);
    m_employees->setCurrentId(v.empId && *v.empId != 0 ? QVariant(*v.empId) : QVariant());
    m_desc->setText(v.desc);
    m_cancelled->setChecked(v.cancelled);
    CalcTotals();
}

// ---------------------------------------------------------------------------- lines and totals

JournalVoucher GeneralJournal::voucher() const
{
    JournalVoucher v;
    v.docNo = m_docNo->text();
    v.date = m_date->date();
    v.empId = DocumentControls::employee(m_employees);
    v.desc = m_desc->text();
    v.cancelled = m_cancelled->isChecked();
    for (const LineModel::Line& row : m_grid->lines()->lines())
        v.lines << JournalVoucher::Line{row.id,
                                        row.cells.at(AccCode),
                                        row.cells.at(AccName),
                                        row.cells.at(Desc),
                                        row.cells.at(Debit),
                                        row.cells.at(Credit)};
    return v;
}

void GeneralJournal::CalcTotals()
{
    const JournalVoucher::Totals t = JournalVoucher::totals(voucher().lines, context());
    m_dTot->setText(t.dTot);
    m_cTot->setText(t.cTot);
    m_words->setText(t.amountInWords);
    m_diff->setText(t.difference);
}

// ---------------------------------------------------------------------------- header inputs

void GeneralJournal::newAccount()
{
    DocumentControls::bringUpChecked(context(), NewAccountRight, QStringLiteral("ModifyAccounts"), this);
}

// ---------------------------------------------------------------------------- saving

ValidationChain GeneralJournal::checks()
{
    CalcTotals();
    return voucher().checks(context(), store(), AddMode ? 0 : loadedTranNo());
}

PostedDocument GeneralJournal::postDocument()
{
    return voucher().post(context(), QDateTime::currentDateTime());
}

void GeneralJournal::focusControl(const QString& objectName)
{
    DocumentWindow::focusControl(objectName);
    if (objectName != m_grid->objectName())
        return;
    if (const std::optional<int> line = voucher().unknownAccountLine(*context().AppConn))
        m_grid->setCurrentIndex(m_grid->lines()->index(*line, AccCode));
}

void GeneralJournal::printVoucher()
{
    VoucherPrint::preview(context(), VoucherTranNo, JournalVoucher::TranType, this);
}
