#include "reports/ledgers/PrintLedgers.h"

#include "data/Database.h"
#include "documents/common/DocumentDates.h"
#include "reports/common/AccountPickBox.h"
#include "reports/common/AccountTypeLists.h"
#include "reports/common/PeriodEnd.h"
#include "reports/ledgers/MultiLedgers.h"
#include "reports/ledgers/RunningBalances.h"
#include "shell/AppContext.h"
#include "ui/MatchCombo.h"
#include "ui/Msg.h"
#include "ui/OneShotTimer.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

PrintLedgers::PrintLedgers(AppContext& ctx, QWidget* parent)
    : ReportWindow(ctx, QStringLiteral("PrintLedgers"), QStringLiteral("Print Accounts Ledgers"), PrintButton,
                   parent)
{
    button(Action::Print)->setToolTip(QStringLiteral("Print Ledger"));
    auto* title = new QLabel(QStringLiteral("Print Accounts Ledgers"), this);
    title->setObjectName(QStringLiteral("TitleLbl"));
    m_wait = new QLabel(QStringLiteral("Updating Ledgers, Please Wait ......"), this);
    m_wait->setObjectName(QStringLiteral("WaitLbl"));
    m_wait->setAlignment(Qt::AlignCenter);
    m_wait->setStyleSheet(QStringLiteral("font-weight: bold;"));
    m_wait2 = new QLabel(QStringLiteral("(This may take a few minutes.)"), this);
    m_wait2->setObjectName(QStringLiteral("WaitLbl2"));
    m_wait2->setAlignment(Qt::AlignCenter);
    m_waitBar = new QProgressBar(this);
    m_waitBar->setObjectName(QStringLiteral("WaitBar"));
    m_waitBar->setRange(0, 100);
    m_waitBar->setTextVisible(false);

    m_frame = new QWidget(this);
    m_frame->setObjectName(QStringLiteral("LFrame"));
    auto* g = new QGridLayout(m_frame);
    auto* group = new QButtonGroup(this);
    const char* captions[] = {"All Accounts", "Main Account Type", "Range"};
    for (int i = 0; i < 3; ++i) {
        m_options[i] = new QRadioButton(QString::fromLatin1(captions[i]), m_frame);
        m_options[i]->setObjectName(QStringLiteral("LedgerOpt%1").arg(i));
        group->addButton(m_options[i], i);
    }
    m_main = new MatchCombo(m_frame);
    m_main->setObjectName(QStringLiteral("MainList"));
    m_subOpt = new QCheckBox(QStringLiteral("Sub Type"), m_frame);
    m_subOpt->setObjectName(QStringLiteral("SubTypeOpt"));
    m_sub = new MatchCombo(m_frame);
    m_sub->setObjectName(QStringLiteral("SubList"));
    m_pick = new AccountPickBox(ctx, m_frame, AccountPickBox::Range);
    m_from = DocumentDates::picker(m_frame, QStringLiteral("LedgerDt0"));
    m_to = DocumentDates::picker(m_frame, QStringLiteral("LedgerDt1"));
    m_periodOpt = addOption(QStringLiteral("PeriodOpt"), QStringLiteral("For Period From"), {m_from, m_to});
    m_newPage = new QCheckBox(QStringLiteral("Start Printing of Every Ledger on New Page"), m_frame);
    m_newPage->setObjectName(QStringLiteral("NewPageOpt"));

    g->addWidget(m_options[All], 0, 0);
    g->addWidget(m_options[MainType], 1, 0);
    g->addWidget(m_main, 1, 1, 1, 3);
    g->addWidget(m_subOpt, 2, 0);
    g->addWidget(m_sub, 2, 1, 1, 3);
    g->addWidget(m_options[Range], 3, 0);
    g->addWidget(m_pick->codeBox(AccountPickBox::From), 3, 1);
    g->addWidget(m_pick->nameBox(AccountPickBox::From), 3, 2, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("To"), m_frame), 4, 0, Qt::AlignRight);
    g->addWidget(m_pick->codeBox(AccountPickBox::To), 4, 1);
    g->addWidget(m_pick->nameBox(AccountPickBox::To), 4, 2, 1, 2);
    g->addWidget(m_periodOpt, 5, 0);
    g->addWidget(m_from, 5, 1);
    g->addWidget(new QLabel(QStringLiteral("To"), m_frame), 5, 2, Qt::AlignRight);
    g->addWidget(m_to, 5, 3);
    g->addWidget(m_newPage, 6, 0, 1, 4);

    QGridLayout* f = filters();
    f->addWidget(title, 0, 0);
    f->addWidget(m_wait, 1, 0);
    f->addWidget(m_wait2, 2, 0);
    f->addWidget(m_waitBar, 3, 0);
    f->addWidget(m_frame, 4, 0);
    m_frame->hide();

    AccountTypeLists::fillMain(*ctx.AppConn, m_main);
    connect(m_main, &QComboBox::editTextChanged, this, [this] { mainTypeChanged(); });
    connect(m_subOpt, &QCheckBox::toggled, m_sub, &QWidget::setEnabled);
    connect(group, &QButtonGroup::idClicked, this, [this](int id) { choose(Choice(id)); });
    m_options[All]->setChecked(true);
    choose(All);

    const PeriodEnd::Span opening = PeriodEnd::opening(ctx);
    m_from->setDate(opening.from);
    m_to->setDate(opening.to);

    // The rewrite runs once the window is up, so that its wait notice shows meanwhile.
    m_timer = new OneShotTimer(
        200, [this] { rewriteBalances(); }, this);
    m_timer->arm();
}

void PrintLedgers::rewriteBalances()
{
    button(Action::Print)->setEnabled(false);
    int beat = 0;
    try {
        // The wait bar moves without handing control to the event loop: nothing else may run
        // inside the rewrite's transaction.
        RunningBalances::rewrite(*m_ctx.AppConn, m_ctx.FYID, [this, &beat] {
            beat = (beat + 5) % 105;
            m_waitBar->setValue(beat);
            m_waitBar->repaint();
        });
    } catch (const DbError& e) {
        m_wait->setText(QStringLiteral("The ledgers could not be updated."));
        m_wait2->clear();
        m_waitBar->hide();
        tell(e.text());
        return;
    }
    m_wait->hide();
    m_wait2->hide();
    m_waitBar->hide();
    m_frame->show();
    button(Action::Print)->setEnabled(true);
}

PrintLedgers::Choice PrintLedgers::choice() const
{
    for (int i = 0; i < 3; ++i)
        if (m_options[i]->isChecked())
            return Choice(i);
    return All;
}

void PrintLedgers::choose(Choice c)
{
    const bool byType = c == MainType;
    m_main->setEnabled(byType);
    m_subOpt->setEnabled(byType);
    m_sub->setEnabled(false);
    if (!byType) {
        m_main->showText(QString());
        m_subOpt->setChecked(false);
        m_sub->showText(QString());
    }
    for (AccountPickBox::Box b : {AccountPickBox::From, AccountPickBox::To}) {
        m_pick->codeBox(b)->setEnabled(c == Range);
        m_pick->nameBox(b)->setEnabled(c == Range);
    }
}

void PrintLedgers::mainTypeChanged()
{
    AccountTypeLists::followMain(*m_ctx.AppConn, m_main, m_sub);
}

QList<ReportWindow::Check> PrintLedgers::checks(Action) const
{
    const QString typeTitle = QStringLiteral("Select Account Type");
    const QString codeTitle = QStringLiteral("Select Account Code");
    return {
        {[this] { return choice() != MainType || !m_subOpt->isChecked() || m_sub->matches(); }, typeTitle,
         QStringLiteral("Select correct sub account type to print ledgers.")},
        {[this] { return choice() != MainType || m_subOpt->isChecked() || m_main->matches(); }, typeTitle,
         QStringLiteral("Select correct main account type to print ledgers.")},
        {[this] { return choice() != Range || m_pick->hasAccount(AccountPickBox::From); }, codeTitle,
         QStringLiteral("Select account code to start from."), m_pick->codeBox(AccountPickBox::From)},
        {[this] { return choice() != Range || m_pick->hasAccount(AccountPickBox::To); }, codeTitle,
         QStringLiteral("Select account code to end at."), m_pick->codeBox(AccountPickBox::To)},
    };
}

void PrintLedgers::run()
{
    m_data.reset();
    MultiLedgers::Selection s;
    switch (choice()) {
    case All:
        break;
    case MainType:
        s.kind = MultiLedgers::Selection::Kind::MainType;
        s.mainType = m_main->matchedId();
        if (m_subOpt->isChecked())
            s.subType = m_sub->matchedId();
        break;
    case Range:
        s.kind = MultiLedgers::Selection::Kind::Range;
        s.codeFrom = m_pick->code(AccountPickBox::From).toLongLong();
        s.codeTo = m_pick->code(AccountPickBox::To).toLongLong();
        break;
    }
    const MultiLedgers::Period period{m_periodOpt->isChecked(), m_from->date(), m_to->date()};
    m_pick->hideList();
    m_data = MultiLedgers::data(*m_ctx.AppConn, m_ctx.FYID, s, period);
    m_shown = {period.on, period.from, period.to, m_newPage->isChecked(), PeriodEnd::of(m_ctx)};
}

void PrintLedgers::print()
{
    if (!m_data)
        return;
    const Print::ReportData data = std::move(*m_data);
    m_data.reset();
    if (data.isEmpty()) {
        Msg::info(this, QStringLiteral("Print Accounts Ledgers"),
                  QStringLiteral("No account lies in the selection."));
        return;
    }
    // The lines are read as the layout goes: a long print shows its progress.
    preview(AccLedgerMulti::layout(m_ctx, m_shown), data);
}
