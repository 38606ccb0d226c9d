#include "reports/inventory/PrintBins.h"

#include "data/Database.h"
#include "documents/common/DocumentDates.h"
#include "reports/common/CodePickBox.h"
#include "reports/common/PeriodEnd.h"
#include "reports/common/CategoryLists.h"
#include "reports/inventory/MultiBins.h"
#include "reports/inventory/StockRunningBalances.h"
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
#include <QPushButton>
#include <QRadioButton>

PrintBins::PrintBins(AppContext& ctx, QWidget* parent)
    : ReportWindow(ctx, QStringLiteral("PrintBins"), QStringLiteral("Print Inventory Ledgers"), PrintButton,
                   parent)
{
    auto* title = new QLabel(QStringLiteral("Print Inventory Ledgers"), this);
    title->setObjectName(QStringLiteral("Label1"));
    m_wait = new QLabel(QStringLiteral("Updating Ledgers, Please Wait ......"), this);
    m_wait->setObjectName(QStringLiteral("WaitLbl"));
    m_wait->setAlignment(Qt::AlignCenter);
    m_wait->setStyleSheet(QStringLiteral("font-weight: bold;"));
    m_wait2 = new QLabel(QStringLiteral("(This may take a few minutes.)"), this);
    m_wait2->setObjectName(QStringLiteral("WaitLbl2"));
    m_wait2->setAlignment(Qt::AlignCenter);

    m_frame = new QWidget(this);
    m_frame->setObjectName(QStringLiteral("LFrame"));
    m_frame->setStyleSheet(QStringLiteral("#LFrame { background-color: #E0E0E0; }"));
    auto* g = new QGridLayout(m_frame);
    auto* group = new QButtonGroup(this);
    const char* captions[] = {"All Inventory Items", "Inventory Category", "Range"};
    for (int i = 0; i < 3; ++i) {
        m_options[i] = new QRadioButton(QString::fromLatin1(captions[i]), m_frame);
        m_options[i]->setObjectName(QStringLiteral("LedgerOpt%1").arg(i));
        group->addButton(m_options[i], i);
    }
    m_main = new MatchCombo(m_frame);
    m_main->setObjectName(QStringLiteral("MainList"));
    m_subOpt = new QCheckBox(QStringLiteral("Sub Category"), m_frame);
    m_subOpt->setObjectName(QStringLiteral("SubTypeOpt"));
    m_sub = new MatchCombo(m_frame);
    m_sub->setObjectName(QStringLiteral("SubList"));
    m_pick = CodePickBox::items(ctx, m_frame, CodePickBox::Range,
                                {{QStringLiteral("CodeFrom"), QStringLiteral("CodeTo")},
                                 {QStringLiteral("AccFrom"), QStringLiteral("AccTo")},
                                 QStringLiteral("InvCodeList"),
                                 QStringLiteral("IListTimer")});
    m_from = DocumentDates::picker(m_frame, QStringLiteral("LedgerDt0"));
    m_to = DocumentDates::picker(m_frame, QStringLiteral("LedgerDt1"));
    m_periodOpt = addOption(QStringLiteral("PeriodOpt"), QStringLiteral("For Period From"), {m_from, m_to});
    m_newPage = new QCheckBox(QStringLiteral("Start Printing of Every Ledger on New Page"), m_frame);
    m_newPage->setObjectName(QStringLiteral("NewPageOpt"));

    // The options keep their own width: a click beside a caption is not taken for it.
    g->addWidget(m_options[All], 0, 0, Qt::AlignLeft);
    g->addWidget(m_options[Category], 1, 0, Qt::AlignLeft);
    g->addWidget(m_main, 1, 1, 1, 3);
    g->addWidget(m_subOpt, 2, 0);
    g->addWidget(m_sub, 2, 1, 1, 3);
    g->addWidget(m_options[Range], 3, 0, Qt::AlignLeft);
    g->addWidget(new QLabel(QStringLiteral("From"), m_frame), 4, 0, Qt::AlignRight);
    g->addWidget(m_pick->codeBox(CodePickBox::From), 4, 1);
    g->addWidget(m_pick->nameBox(CodePickBox::From), 4, 2, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("To"), m_frame), 5, 0, Qt::AlignRight);
    g->addWidget(m_pick->codeBox(CodePickBox::To), 5, 1);
    g->addWidget(m_pick->nameBox(CodePickBox::To), 5, 2, 1, 2);
    g->addWidget(m_periodOpt, 6, 0);
    g->addWidget(m_from, 6, 1);
    g->addWidget(new QLabel(QStringLiteral("To"), m_frame), 6, 2, Qt::AlignRight);
    g->addWidget(m_to, 6, 3);
    g->addWidget(m_newPage, 7, 0, 1, 4);

    QGridLayout* f = filters();
    f->addWidget(title, 0, 0);
    f->addWidget(m_wait, 1, 0);
    f->addWidget(m_wait2, 2, 0);
    f->addWidget(m_frame, 3, 0);
    m_frame->hide();

    CategoryLists::fillCategories(*ctx.AppConn, m_main);
    connect(m_main, &QComboBox::editTextChanged, this,
            [this] { CategoryLists::followCategory(*m_ctx.AppConn, m_main, m_sub); });
    connect(m_subOpt, &QCheckBox::toggled, m_sub, &QWidget::setEnabled);
    connect(group, &QButtonGroup::idClicked, this, [this](int id) { choose(Choice(id)); });
    m_options[All]->setChecked(true);
    choose(All);

    const PeriodEnd::Span opening = PeriodEnd::opening(ctx);
    m_from->setDate(opening.from);
    m_to->setDate(opening.to);

    // Nothing is offered before the balances the print shows are written.
    button(Action::Print)->setEnabled(false);
    m_timer = new OneShotTimer(
        200, [this] { rewriteBalances(); }, this);
    m_timer->arm();
}

void PrintBins::rewriteBalances()
{
    try {
        StockRunningBalances::rewrite(*m_ctx.AppConn, m_ctx.FYID, m_ctx.InvMove);
    } catch (const DbError& e) {
        m_wait->setText(QStringLiteral("The ledgers could not be updated."));
        m_wait2->clear();
        tell(e.text());
        return;
    }
    m_wait->hide();
    m_wait2->hide();
    m_frame->show();
    button(Action::Print)->setEnabled(true);
}

PrintBins::Choice PrintBins::choice() const
{
    for (int i = 0; i < 3; ++i)
        if (m_options[i]->isChecked())
            return Choice(i);
    return All;
}

void PrintBins::choose(Choice c)
{
    const bool byCategory = c == Category;
    m_main->setEnabled(byCategory);
    m_subOpt->setEnabled(byCategory);
    m_sub->setEnabled(false);
    if (!byCategory) {
        m_main->showText(QString());
        m_subOpt->setChecked(false);
        m_sub->showText(QString());
    }
    for (CodePickBox::Box b : {CodePickBox::From, CodePickBox::To}) {
        m_pick->codeBox(b)->setEnabled(c == Range);
        m_pick->nameBox(b)->setEnabled(c == Range);
    }
}

QList<ReportWindow::Check> PrintBins::checks(Action) const
{
    const QString categoryTitle = QStringLiteral("Select Category");
    const QString codeTitle = QStringLiteral("Select Item Code");
    return {
        {[this] { return choice() != Category || !m_subOpt->isChecked() || m_sub->matches(); }, categoryTitle,
         QStringLiteral("Select correct sub inventory category to print ledgers.")},
        {[this] { return choice() != Category || m_subOpt->isChecked() || m_main->matches(); }, categoryTitle,
         QStringLiteral("Select correct main inventory category to print ledgers.")},
        {[this] { return choice() != Range || m_pick->hasCode(CodePickBox::From); }, codeTitle,
         QStringLiteral("Select item code to start from."), m_pick->codeBox(CodePickBox::From)},
        {[this] { return choice() != Range || m_pick->hasCode(CodePickBox::To); }, codeTitle,
         QStringLiteral("Select item code to end at."), m_pick->codeBox(CodePickBox::To)},
    };
}

void PrintBins::run()
{
    m_data.reset();
    MultiBins::Selection s;
    switch (choice()) {
    case All:
        break;
    case Category:
        if (m_subOpt->isChecked()) {
            s.kind = MultiBins::Selection::Kind::SubCategory;
            s.subCatId = m_sub->matchedId();
        } else {
            s.kind = MultiBins::Selection::Kind::Category;
            s.catId = m_main->matchedId();
        }
        break;
    case Range:
        s.kind = MultiBins::Selection::Kind::Range;
        s.codeFrom = m_pick->code(CodePickBox::From);
        s.codeTo = m_pick->code(CodePickBox::To);
        break;
    }
    const MultiBins::Period period{m_periodOpt->isChecked(), m_from->date(), m_to->date()};
    m_pick->hideList();
    m_data = MultiBins::data(*m_ctx.AppConn, m_ctx.FYID, m_ctx.InvMove, s, period);
    m_shown = {period.on, period.from, period.to, m_newPage->isChecked(), PeriodEnd::of(m_ctx)};
}

void PrintBins::print()
{
    if (!m_data)
        return;
    const Print::ReportData data = std::move(*m_data);
    m_data.reset();
    if (data.isEmpty()) {
        Msg::info(this, QStringLiteral("Print Inventory Ledgers"),
                  QStringLiteral("No item lies in the selection."));
        return;
    }
    // The lines are read as the layout goes: a long print shows its progress.
    preview(StockBinMultiPrint::layout(m_ctx, m_shown), data);
}
