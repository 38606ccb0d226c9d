#include "reports/ledgers/AccLedgers.h"

#include "data/Database.h"
#include "documents/common/DocumentDates.h"
#include "print/Format.h"
#include "print/ReportData.h"
#include "reports/common/AccountPickBox.h"
#include "reports/common/LineOpener.h"
#include "reports/common/PagedRowsModel.h"
#include "reports/common/PeriodEnd.h"
#include "shell/AppContext.h"
#include "shell/WindowHost.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <cmath>

AccLedgers::AccLedgers(AppContext& ctx, QWidget* parent)
    : ReportWindow(ctx, QStringLiteral("AccLedgers"), QStringLiteral("Accounts Ledgers"),
                   DisplayButton | PrintButton | ExcelButton, parent)
{
    auto* heading = new QLabel(QStringLiteral("Account Ledgers"), this);
    heading->setObjectName(QStringLiteral("Label5"));
    auto* select = new QLabel(QStringLiteral("Select Account"), this);
    select->setObjectName(QStringLiteral("Label1"));
    m_pick = new AccountPickBox(ctx, this, AccountPickBox::Single);
    m_from = DocumentDates::picker(this, QStringLiteral("LedgerDt0"));
    m_to = DocumentDates::picker(this, QStringLiteral("LedgerDt1"));
    m_dateOpt = addOption(QStringLiteral("DateOpt"), QStringLiteral("Period From"), {m_from, m_to});

    QGridLayout* f = filters();
    f->addWidget(heading, 0, 0, 1, 6);
    f->addWidget(select, 1, 0);
    f->addWidget(m_pick->codeBox(), 1, 1);
    f->addWidget(m_pick->nameBox(), 1, 2, 1, 4);
    f->addWidget(m_dateOpt, 2, 0);
    f->addWidget(m_from, 2, 1);
    f->addWidget(new QLabel(QStringLiteral("To"), this), 2, 2);
    f->addWidget(m_to, 2, 3);
    m_pick->codeBox()->setMaximumWidth(120);
    m_from->setMaximumWidth(130);
    m_to->setMaximumWidth(130);
    f->setColumnStretch(5, 1);
    QFont big = heading->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.4);
    heading->setFont(big);

    m_multi = new QPushButton(QStringLiteral("Print Multiple Ledgers"), this);
    m_multi->setObjectName(QStringLiteral("MultiBttn"));
    buttonRow()->addWidget(m_multi);
    connect(m_multi, &QPushButton::clicked, this, [this] {
        if (m_ctx.Host)
            m_ctx.Host->bringUp(QStringLiteral("PrintLedgers"));
    });

    auto* obRow = new QHBoxLayout;
    const char* obNames[] = {"OBLbl1", "OBLbl2", "OBLbl3"};
    for (int i = 0; i < 3; ++i) {
        m_ob[i] = new QLabel(this);
        m_ob[i]->setObjectName(QString::fromLatin1(obNames[i]));
        obRow->addWidget(m_ob[i]);
    }
    obRow->insertStretch(0, 1);
    body()->addLayout(obRow);

    m_model = new PagedRowsModel({{"Date", "TranDate", Format::LineDate, Qt::AlignHCenter},
                                  {"Tran. No.", "TranRefShort", {}, Qt::AlignHCenter},
                                  {"Reference No.", "D1", {}, Qt::AlignHCenter},
                                  {"Description", "Desc", {}, Qt::AlignLeft},
                                  {"Debit", "Debit", Format::Plain, Qt::AlignRight},
                                  {"Credit", "Credit", Format::Plain, Qt::AlignRight},
                                  {"Balance", "Balance", Format::Plain, Qt::AlignRight},
                                  {"Status", "Status", {}, Qt::AlignHCenter}},
                                 PagedRowsModel::DefaultPageSize, this);
    m_grid = makeGrid(QStringLiteral("LedgerGrid"), m_model, 3);
    body()->addWidget(m_grid, 1);

    const Totals totals = addTotals({QStringLiteral("TotalDr"), QStringLiteral("TotalCr"),
                                     QStringLiteral("Balance"), QStringLiteral("Status")});
    m_tranType = totals.reference;
    m_totalDr = totals.boxes[0];
    m_totalCr = totals.boxes[1];
    m_balance = totals.boxes[2];
    m_status = totals.boxes[3];
    m_status->setAlignment(Qt::AlignCenter);
    m_lines = new LineOpener(ctx, m_grid, m_model, m_tranType, this);

    // The period defaults to today inside the year, else the whole year.
    const PeriodEnd::Span opening = PeriodEnd::opening(ctx);
    m_from->setDate(opening.from);
    m_to->setDate(opening.to);

    // Opened for an account by a balance window: its whole year at once.
    if (ctx.BOpen) {
        m_pick->setCode(ctx.AccCodeRef);
        m_dateOpt->setChecked(false);
        try {
            ShowLedger();
        } catch (const DbError& e) {
            tell(e.text());
        }
        ctx.BOpen = false;
    }
    m_pick->hideList();
    ctx.LOpen = false;
}

QList<ReportWindow::Check> AccLedgers::checks(Action action) const
{
    const QString text = action == Action::Print ? QStringLiteral("Select a valid account to print ledger.")
                                                 : QStringLiteral("Select a valid account to view ledger.");
    return {
        {[this] { return m_pick->hasAccount(); }, QStringLiteral("Select Account"), text, m_pick->codeBox()}};
}

void AccLedgers::run()
{
    ShowLedger();
    m_pick->hideList();
}

void AccLedgers::ShowLedger()
{
    AccountLedger::Params p;
    p.fyid = m_ctx.FYID;
    p.accCode = m_pick->code().toLongLong();
    p.period = m_dateOpt->isChecked();
    p.from = m_from->date();
    p.to = m_to->date();

    m_model->clear();
    m_figures.reset();
    for (QLabel* l : m_ob)
        l->clear();
    for (QLineEdit* box : {m_totalDr, m_totalCr, m_balance, m_status})
        box->clear();
    m_tranType->clear();

    const AccountLedger ledger(*m_ctx.AppConn, p);
    const AccountLedger::Figures f = ledger.figures();
    // Nothing of a run that fails part way stays on show.
    m_model->setSource(ledger.source(f.opening));
    if (f.broughtForward) {
        m_ob[0]->setText(QStringLiteral("Balance Brought Forward  "));
        m_ob[1]->setText(Format::number(std::abs(f.opening), Format::TwoPlaces));
        m_ob[2]->setText(AccountLedger::side(f.opening));
    }
    const bool hasLines = m_model->rowCount() > 0;
    m_totalDr->setText(Format::number(f.debit, Format::Plain));
    m_totalCr->setText(Format::number(f.credit, Format::Plain));
    m_balance->setText(Format::number(std::abs(f.closing()), Format::Plain));
    m_status->setText(hasLines ? AccountLedger::side(f.closing()) : QString());
    m_figures = f;

    m_shown = {};
    m_shown.code = m_pick->code();
    m_shown.name = m_pick->name();
    m_shown.period = p.period;
    m_shown.from = p.from;
    m_shown.to = p.to;
    m_shown.bf1 = m_ob[0]->text();
    m_shown.bf2 = m_ob[1]->text();
    m_shown.bf3 = m_ob[2]->text();
    m_shown.total1 = m_balance->text();
    m_shown.total2 = m_status->text();
    m_shown.totalDr = m_totalDr->text();
    m_shown.totalCr = m_totalCr->text();
    m_shown.hasLines = hasLines;
    if (hasLines)
        m_grid->setCurrentIndex(m_model->index(0, 0));
    m_lines->showCurrent();
}

void AccLedgers::print()
{
    const Print::ReportData rows =
        reportData(*m_model, {QStringLiteral("TranDate"), QStringLiteral("TranRefShort"),
                              QStringLiteral("d1"), QStringLiteral("Desc"), QStringLiteral("Debit"),
                              QStringLiteral("Credit"), QStringLiteral("Balance"), QStringLiteral("Status")});
    preview(AccLedgerPrint::layout(m_ctx, m_shown, PeriodEnd::of(m_ctx)), rows);
}

void AccLedgers::exportSheet()
{
    const qint64 lines = m_figures ? m_figures->lines : m_model->rowCount();
    const XlsxExport sheet = AccLedgerPrint::sheet(m_shown, m_model->reader(), lines, PeriodEnd::of(m_ctx));
    sheet.exportAndOpen(XlsxExport::tempPath(QStringLiteral("Accounts Ledger ") + m_shown.code), this);
}
