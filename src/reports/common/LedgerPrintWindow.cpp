/*
 * Builds the window that prints many ledgers and takes it from the balance rewrite to the preview.
 * The constructor lays everything out with the option frame hidden and arms a timer;
 * rewriteBalances() then shows the frame and turns Print on, or leaves both off after a DbError.
 * From there checks() tests the selection, run() turns it into report data, and print() uses that
 * data up. The data and the heading options are stored together by run(), so the preview matches
 * that run and not later changes to the boxes.
 */
#include "reports/common/LedgerPrintWindow.h"

#include "data/Database.h"
#include "documents/common/DocumentDates.h"
#include "print/Layout.h"
#include "reports/common/CodePickBox.h"
#include "reports/common/PeriodEnd.h"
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

// The base class is built first and reads `side` while it is still whole; the move into m_side
// comes after it, so the body must read m_side and not `side`.
LedgerPrintWindow::LedgerPrintWindow(AppContext& ctx, Side side, QWidget* parent)
    : ReportWindow(ctx, side.name, side.title, PrintButton, parent), m_side(std::move(side))
{
    if (!m_side.printTip.isEmpty())
        button(Action::Print)->setToolTip(m_side.printTip);
    auto* title = new QLabel(m_side.title, this);
    title->setObjectName(m_side.titleName);
    m_wait = new QLabel(QStringLiteral("Updating Ledgers, Please Wait ......"), this);
    m_wait->setObjectName(QStringLiteral("WaitLbl"));
    m_wait->setAlignment(Qt::AlignCenter);
    m_wait->setStyleSheet(QStringLiteral("font-weight: bold;"));
    m_wait2 = new QLabel(QStringLiteral("(This may take a few minutes.)"), this);
    m_wait2->setObjectName(QStringLiteral("WaitLbl2"));
    m_wait2->setAlignment(Qt::AlignCenter);
    // Without the option m_waitBar stays null, which each later use has to test.
    if (m_side.waitBar) {
        m_waitBar = new QProgressBar(this);
        m_waitBar->setObjectName(QStringLiteral("WaitBar"));
        m_waitBar->setRange(0, 100);
        m_waitBar->setTextVisible(false);
    }

    m_frame = new QWidget(this);
    m_frame->setObjectName(QStringLiteral("LFrame"));
    if (!m_side.frameStyle.isEmpty())
        m_frame->setStyleSheet(m_side.frameStyle);
    auto* g = new QGridLayout(m_frame);
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        m_options[i] = new QRadioButton(m_side.captions.value(i), m_frame);
        m_options[i]->setObjectName(QStringLiteral("LedgerOpt%1").arg(i));
        group->addButton(m_options[i], i);
    }
    m_main = new MatchCombo(m_frame);
    m_main->setObjectName(QStringLiteral("MainList"));
    m_subOpt = new QCheckBox(m_side.subCaption, m_frame);
    m_subOpt->setObjectName(QStringLiteral("SubTypeOpt"));
    m_sub = new MatchCombo(m_frame);
    m_sub->setObjectName(QStringLiteral("SubList"));
    m_pick = m_side.pick(ctx, m_frame);
    m_from = DocumentDates::picker(m_frame, QStringLiteral("LedgerDt0"));
    m_to = DocumentDates::picker(m_frame, QStringLiteral("LedgerDt1"));
    m_periodOpt = addOption(QStringLiteral("PeriodOpt"), QStringLiteral("For Period From"), {m_from, m_to});
    m_newPage = new QCheckBox(QStringLiteral("Start Printing of Every Ledger on New Page"), m_frame);
    m_newPage->setObjectName(QStringLiteral("NewPageOpt"));

    const Qt::Alignment optionAlign = m_side.rangeBelow ? Qt::AlignLeft : Qt::Alignment();
    g->addWidget(m_options[All], 0, 0, optionAlign);
    g->addWidget(m_options[Group], 1, 0, optionAlign);
    g->addWidget(m_main, 1, 1, 1, 3);
    g->addWidget(m_subOpt, 2, 0);
    g->addWidget(m_sub, 2, 1, 1, 3);
    g->addWidget(m_options[Range], 3, 0, optionAlign);
    // The code boxes start on the Range option's own row 3, or on row 4 behind a "From" caption
    // when rangeBelow is set. What follows counts on from there, so the period stands on row 5 or
    // 6.
    int row = 3;
    if (m_side.rangeBelow)
        g->addWidget(new QLabel(QStringLiteral("From"), m_frame), ++row, 0, Qt::AlignRight);
    g->addWidget(m_pick->codeBox(CodePickBox::From), row, 1);
    g->addWidget(m_pick->nameBox(CodePickBox::From), row, 2, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("To"), m_frame), ++row, 0, Qt::AlignRight);
    g->addWidget(m_pick->codeBox(CodePickBox::To), row, 1);
    g->addWidget(m_pick->nameBox(CodePickBox::To), row, 2, 1, 2);
    g->addWidget(m_periodOpt, ++row, 0);
    g->addWidget(m_from, row, 1);
    g->addWidget(new QLabel(QStringLiteral("To"), m_frame), row, 2, Qt::AlignRight);
    g->addWidget(m_to, row, 3);
    g->addWidget(m_newPage, ++row, 0, 1, 4);

    QGridLayout* f = filters();
    f->addWidget(title, 0, 0);
    f->addWidget(m_wait, 1, 0);
    f->addWidget(m_wait2, 2, 0);
    if (m_waitBar)
        f->addWidget(m_waitBar, 3, 0);
    f->addWidget(m_frame, m_waitBar ? 4 : 3, 0);
    m_frame->hide();

    m_side.fillMain(*ctx.AppConn, m_main);
    // Connected after the main list is filled, so the filling does not itself call followMain.
    connect(m_main, &QComboBox::editTextChanged, this,
            [this] { m_side.followMain(*m_ctx.AppConn, m_main, m_sub); });
    connect(m_subOpt, &QCheckBox::toggled, m_sub, &QWidget::setEnabled);
    connect(group, &QButtonGroup::idClicked, this, [this](int id) { choose(Choice(id)); });
    m_options[All]->setChecked(true);
    // Checking a radio button from code sends no idClicked, so the first state of the boxes has to
    // be set by hand.
    choose(All);

    const PeriodEnd::Span opening = PeriodEnd::opening(ctx);
    m_from->setDate(opening.from);
    m_to->setDate(opening.to);

    // Nothing is printed before the balances the print shows are written; the rewrite runs once
    // the window is up, so that its wait notice shows meanwhile.
    if (m_side.printOffAtOpen)
        button(Action::Print)->setEnabled(false);
    m_timer = new OneShotTimer(
        200, [this] { rewriteBalances(); }, this);
    m_timer->arm();
}

// Print is off for as long as this runs. A failure returns early with the frame still hidden and
// Print still off, and the first notice label then carries the failure text.
void LedgerPrintWindow::rewriteBalances()
{
    button(Action::Print)->setEnabled(false);
    int beat = 0;
    try {
        // The wait bar moves without handing control to the event loop: nothing else may run
        // inside the rewrite's transaction.
        rewrite([this, &beat] {
            if (!m_waitBar)
                return;
            // Steps of 5 modulo 105 let the bar reach 100 before it falls back to 0: 95, 100, 0,
            // 5. repaint() draws at once, where update() would wait for the event loop.
            beat = (beat + 5) % 105;
            m_waitBar->setValue(beat);
            m_waitBar->repaint();
        });
    } catch (const DbError& e) {
        m_wait->setText(QStringLiteral("The ledgers could not be updated."));
        m_wait2->clear();
        if (m_waitBar)
            m_waitBar->hide();
        tell(e.text());
        return;
    }
    m_wait->hide();
    m_wait2->hide();
    if (m_waitBar)
        m_waitBar->hide();
    m_frame->show();
    button(Action::Print)->setEnabled(true);
}

LedgerPrintWindow::Choice LedgerPrintWindow::choice() const
{
    for (int i = 0; i < 3; ++i)
        if (m_options[i]->isChecked())
            return Choice(i);
    return All;
}

// Sets which boxes can be used for a choice. The sub list starts disabled and is enabled by the
// toggled signal of its check box.
void LedgerPrintWindow::choose(Choice c)
{
    const bool byGroup = c == Group;
    m_main->setEnabled(byGroup);
    m_subOpt->setEnabled(byGroup);
    m_sub->setEnabled(false);
    // Leaving Group empties its lists and its tick, so an earlier group does not linger behind
    // another choice.
    if (!byGroup) {
        m_main->showText(QString());
        m_subOpt->setChecked(false);
        m_sub->showText(QString());
    }
    for (CodePickBox::Box b : {CodePickBox::From, CodePickBox::To}) {
        m_pick->codeBox(b)->setEnabled(c == Range);
        m_pick->nameBox(b)->setEnabled(c == Range);
    }
}

// Each test passes at once when its choice is not the current one, so All passes all four. Within
// Group exactly one list is tested: the sub list when its box is ticked, else the main list.
QList<ReportWindow::Check> LedgerPrintWindow::checks(Action) const
{
    return {
        {[this] { return choice() != Group || !m_subOpt->isChecked() || m_sub->matches(); },
         m_side.groupTitle, m_side.subText},
        {[this] { return choice() != Group || m_subOpt->isChecked() || m_main->matches(); },
         m_side.groupTitle, m_side.mainText},
        {[this] { return choice() != Range || m_pick->hasCode(CodePickBox::From); }, m_side.codeTitle,
         m_side.fromText, m_pick->codeBox(CodePickBox::From)},
        {[this] { return choice() != Range || m_pick->hasCode(CodePickBox::To); }, m_side.codeTitle,
         m_side.toText, m_pick->codeBox(CodePickBox::To)},
    };
}

// Takes the selection from the boxes and builds the data. The old data goes first, so when data()
// throws, print() finds nothing rather than the previous selection.
void LedgerPrintWindow::run()
{
    m_data.reset();
    Chosen c;
    c.choice = choice();
    // Only the fields of the current choice are filled; the others keep their defaults, and data()
    // has to go by `choice`.
    if (c.choice == Group) {
        c.bySub = m_subOpt->isChecked();
        c.mainId = m_main->matchedId();
        if (c.bySub)
            c.subId = m_sub->matchedId();
    } else if (c.choice == Range) {
        c.codeFrom = m_pick->code(CodePickBox::From);
        c.codeTo = m_pick->code(CodePickBox::To);
    }
    // The dates are passed on even when the period is off; `on` tells whether they count.
    c.period = {m_periodOpt->isChecked(), m_from->date(), m_to->date()};
    m_pick->hideList();
    m_data = data(c);
    m_shown = {c.period.on, c.period.from, c.period.to, m_newPage->isChecked(), PeriodEnd::of(m_ctx)};
}

// A moved-from optional still holds a value, so the reset is what makes a second call without a
// new run() return at once.
void LedgerPrintWindow::print()
{
    if (!m_data)
        return;
    const Print::ReportData rows = std::move(*m_data);
    m_data.reset();
    if (rows.isEmpty()) {
        Msg::info(this, m_side.title, m_side.empty);
        return;
    }
    // The lines are read as the layout goes: a long print shows its progress.
    preview(layout(m_shown), rows);
}
