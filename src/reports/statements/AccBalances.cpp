/*
 * Runs a trial balance for all accounts, a main type, a sub type or a range of codes, and shows it
 * in six or two columns. The scope buttons decide which inputs are enabled, checks() tests those
 * inputs, and selection() turns them into what TrialBalance::run receives. One run fills both
 * grids and both sets of totals from m_result, so changing the shape only switches visibility.
 * Print and export use that stored result too, in the shape chosen at that moment, and a row of
 * the visible grid opens its account's ledger.
 */
#include "reports/statements/AccBalances.h"

#include "data/Database.h"
#include "print/Format.h"
#include "print/XlsxExport.h"
#include "reports/common/AccountLedgerLink.h"
#include "reports/common/AccountPickBox.h"
#include "reports/common/AccountTypeLists.h"
#include "reports/common/PagedRowsModel.h"
#include "reports/statements/TrialBalancePrint.h"
#include "shell/AppContext.h"
#include "shell/Rights.h"
#include "shell/WindowHost.h"
#include "ui/DateBox.h"
#include "ui/MatchCombo.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QTableView>

#include <algorithm>
#include <memory>

namespace {

// The rows of a run, handed to a grid a page at a time by account code.
PagedRowsModel::Source sourceOf(const Recordset& rs)
{
    // Held by a shared pointer because the fetch function outlives this call; copies of the
    // function share the one list.
    auto rows = std::make_shared<QList<PagedRowsModel::Row>>();
    for (int i = 0; i < rs.recordCount(); ++i)
        rows->append(rs.row(i));
    PagedRowsModel::Source s;
    s.fields = rs.columns();
    // Continues after the last row handed out by searching for its code, so no position is kept
    // between calls. The first column must be the account code, ascending and without duplicates:
    // rows repeating a code across a page break would be skipped. With codes 10, 20, 30 and a
    // limit of 2, the first page is 10 and 20; the search after 20 lands on 30, which is the
    // second page; after 30 it lands on the end and the page is empty.
    s.fetch = [rows](const PagedRowsModel::Row* after, int limit) {
        auto from = rows->cbegin();
        if (after)
            from = std::upper_bound(
                rows->cbegin(), rows->cend(), after->value(0).toLongLong(),
                [](qint64 code, const PagedRowsModel::Row& r) { return code < r.value(0).toLongLong(); });
        QList<PagedRowsModel::Row> page;
        for (auto it = from; it != rows->cend() && page.size() < limit; ++it)
            page << *it;
        return page;
    };
    return s;
}

} // namespace

// The controls get their starting values before the signals are connected, so setting them
// triggers no handler. The calls to chooseScope() and showShape() at the end then bring the
// enabled and visible states into line with those values.
AccBalances::AccBalances(AppContext& ctx, QWidget* parent)
    : ReportWindow(ctx, QStringLiteral("AccBalances"), QStringLiteral("Trial Balance"),
                   DisplayButton | PrintButton | ExcelButton, parent)
{
    QGridLayout* f = filters();
    m_all = new QRadioButton(QStringLiteral("All Accounts"), this);
    m_all->setObjectName(QStringLiteral("AllOpt"));
    m_select = new QRadioButton(QStringLiteral("Main Account Type"), this);
    m_select->setObjectName(QStringLiteral("SelectOpt"));
    m_range = new QRadioButton(QStringLiteral("Range"), this);
    m_range->setObjectName(QStringLiteral("RangeOpt"));
    // Scope and shape need a button group each. Radio buttons under one parent otherwise exclude
    // one another, and choosing 6 Column would clear the chosen scope.
    auto* scope = new QButtonGroup(this);
    for (QRadioButton* b : {m_all, m_select, m_range})
        scope->addButton(b);
    m_all->setChecked(true);

    m_acc = new MatchCombo(this);
    m_acc->setObjectName(QStringLiteral("Acc"));
    AccountTypeLists::fillMain(*ctx.AppConn, m_acc);
    m_acc->showText(QString());
    m_subType = new QCheckBox(QStringLiteral("Sub Type"), this);
    m_subType->setObjectName(QStringLiteral("SubTypeOpt"));
    m_subList = new MatchCombo(this);
    m_subList->setObjectName(QStringLiteral("SubList"));
    m_subList->setRows(QList<QPair<QVariant, QString>>{});

    m_pick = new AccountPickBox(ctx, this, AccountPickBox::Range);
    m_from = new DateBox(ctx.FYStart, this);
    m_from->setObjectName(QStringLiteral("BalDt0"));
    const QDate today = QDate::currentDate();
    // Today is offered only when it lies within the financial year, both ends included; for a past
    // or future year the period runs to the year's last day.
    m_to = new DateBox(today >= ctx.FYStart && today <= ctx.FYEnd ? today : ctx.FYEnd, this);
    m_to->setObjectName(QStringLiteral("BalDt1"));
    for (QDateEdit* d : {m_from, m_to}) {
        d->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
        d->setCalendarPopup(true);
    }
    m_six = new QRadioButton(QStringLiteral("6 Column"), this);
    m_six->setObjectName(QStringLiteral("TrialOpt0"));
    m_two = new QRadioButton(QStringLiteral("2 Column"), this);
    m_two->setObjectName(QStringLiteral("TrialOpt1"));
    auto* shape = new QButtonGroup(this);
    shape->addButton(m_six);
    shape->addButton(m_two);
    m_two->setChecked(true);

    f->addWidget(m_all, 0, 0);
    f->addWidget(m_select, 1, 0);
    f->addWidget(m_acc, 1, 1);
    f->addWidget(m_subType, 1, 2);
    f->addWidget(m_subList, 1, 3);
    f->addWidget(m_range, 2, 0);
    f->addWidget(new QLabel(QStringLiteral("From"), this), 2, 1);
    f->addWidget(m_pick->codeBox(AccountPickBox::From), 2, 2);
    f->addWidget(m_pick->nameBox(AccountPickBox::From), 2, 3);
    f->addWidget(new QLabel(QStringLiteral("To"), this), 3, 1);
    f->addWidget(m_pick->codeBox(AccountPickBox::To), 3, 2);
    f->addWidget(m_pick->nameBox(AccountPickBox::To), 3, 3);
    f->addWidget(new QLabel(QStringLiteral("For Period From"), this), 4, 0);
    f->addWidget(m_from, 4, 1);
    f->addWidget(new QLabel(QStringLiteral("To"), this), 4, 2);
    f->addWidget(m_to, 4, 3);
    f->addWidget(m_six, 5, 0);
    f->addWidget(m_two, 5, 1);

    using Col = PagedRowsModel::Column;
    const Qt::Alignment r = Qt::AlignRight | Qt::AlignVCenter;
    // The second entry of each column is the field name looked up in the run's rows, so it must
    // match a column name of the recordset that run() hands over.
    m_sixModel = new PagedRowsModel({{"  Account Code", "AccCode"},
                                     {"Account Name", "AccName"},
                                     Col{"   Opening Balance", "OBalance", Format::Plain, r},
                                     {" Status", "OStatus"},
                                     Col{"           Debit", "Debits", Format::Plain, r},
                                     Col{"          Credit", "Credits", Format::Plain, r},
                                     Col{"   Closing Balance", "CBalance", Format::Plain, r},
                                     {" Status", "CStatus"}},
                                    PagedRowsModel::DefaultPageSize, this);
    m_twoModel = new PagedRowsModel({{"  Account Code", "AccCode"},
                                     {"Account Name", "AccName"},
                                     Col{"               Debit", "Debits", Format::Plain, r},
                                     Col{"              Credit", "Credits", Format::Plain, r}},
                                    PagedRowsModel::DefaultPageSize, this);
    m_sixGrid = makeGrid(QStringLiteral("DetailGrid"), m_sixModel, 1);
    m_twoGrid = makeGrid(QStringLiteral("DetailGrid2"), m_twoModel, 1);
    // Both grids and, further down, both totals frames go into the same layout. A hidden widget
    // takes no room there, so the visible grid is followed directly by its own totals.
    body()->addWidget(m_sixGrid, 1);
    body()->addWidget(m_twoGrid, 1);

    m_sixTotals = new QWidget(this);
    m_sixTotals->setObjectName(QStringLiteral("LedgerTotals"));
    auto* six = new QHBoxLayout(m_sixTotals);
    auto* ttl = new QLabel(QStringLiteral("Totals ") + ctx.CurrencySymbol, m_sixTotals);
    ttl->setObjectName(QStringLiteral("TtlLbl"));
    six->addWidget(ttl);
    m_openBalance = totalBox(m_sixTotals, QStringLiteral("OpenBalance"));
    m_totalDr = totalBox(m_sixTotals, QStringLiteral("TotalDr"));
    m_totalCr = totalBox(m_sixTotals, QStringLiteral("TotalCr"));
    m_closeBalance = totalBox(m_sixTotals, QStringLiteral("CloseBalance"));
    for (QLineEdit* b : {m_openBalance, m_totalDr, m_totalCr, m_closeBalance})
        six->addWidget(b);
    m_twoTotals = new QWidget(this);
    m_twoTotals->setObjectName(QStringLiteral("LedgerTotals2"));
    auto* two = new QHBoxLayout(m_twoTotals);
    two->addWidget(new QLabel(QStringLiteral("Totals"), m_twoTotals));
    m_tDr = totalBox(m_twoTotals, QStringLiteral("TDr"));
    m_tCr = totalBox(m_twoTotals, QStringLiteral("TCr"));
    two->addWidget(m_tDr);
    two->addWidget(m_tCr);
    body()->addWidget(m_sixTotals);
    body()->addWidget(m_twoTotals);

    // A change of scope toggles two buttons, the one going off and the one coming on. Acting only
    // on the latter runs chooseScope() once, when the new choice is already in place.
    for (QRadioButton* b : {m_all, m_select, m_range})
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                chooseScope();
        });
    connect(m_subType, &QCheckBox::toggled, m_subList, &QWidget::setEnabled);
    connect(m_acc, &QComboBox::currentTextChanged, this, [this] { mainTypeChanged(); });
    // One connection is enough: the two shape buttons exclude each other, so every change of shape
    // toggles this one.
    connect(m_six, &QRadioButton::toggled, this, [this] { showShape(); });
    for (QTableView* g : {m_sixGrid, m_twoGrid}) {
        connect(g, &QTableView::doubleClicked, this, [this] { openLedger(); });
        connect(g, &QTableView::activated, this, [this] { openLedger(); });
    }
    chooseScope();
    showShape();
}

bool AccBalances::sixColumns() const
{
    return m_six->isChecked();
}

// Enables the inputs of the chosen scope and disables the others. Leaving Main Account Type also
// clears the type, the tick and the sub type, so returning to it starts afresh; the range boxes
// are only disabled and keep their accounts.
void AccBalances::chooseScope()
{
    const bool select = m_select->isChecked();
    const bool range = m_range->isChecked();
    m_acc->setEnabled(select);
    m_subType->setEnabled(select);
    if (!select) {
        m_acc->showText(QString());
        m_subType->setChecked(false);
        m_subList->showText(QString());
    }
    // Set after the block above, which may have just removed the tick. The sub type list needs
    // both the scope and the tick, while the connection to the tick box looks at the tick alone.
    m_subList->setEnabled(select && m_subType->isChecked());
    for (AccountPickBox::Box b : {AccountPickBox::From, AccountPickBox::To}) {
        m_pick->codeBox(b)->setEnabled(range);
        m_pick->nameBox(b)->setEnabled(range);
    }
}

void AccBalances::mainTypeChanged()
{
    AccountTypeLists::followMain(*m_ctx.AppConn, m_acc, m_subList);
}

// Keeps exactly one grid visible, together with its totals. The hidden pair stays loaded from the
// last run, so no figures are read again.
void AccBalances::showShape()
{
    const bool six = m_six->isChecked();
    m_sixGrid->setVisible(six);
    m_sixTotals->setVisible(six);
    m_twoGrid->setVisible(!six);
    m_twoTotals->setVisible(!six);
}

// Each test is true when its input is in order or does not apply, so with All Accounts chosen all
// four pass. Sub Type decides which list matters: when ticked, the sub type must match and the
// main type is not tested; when not ticked, it is the reverse. The tests read the controls when
// they are called, not when the list is built.
QList<ReportWindow::Check> AccBalances::checks(Action action) const
{
    // Every action other than Print gets the word "view", export included.
    const QString verb = action == Action::Print ? QStringLiteral("print") : QStringLiteral("view");
    return {
        {[this] { return !m_select->isChecked() || !m_subType->isChecked() || m_subList->matches(); },
         QStringLiteral("Select Sub Account Type"),
         QStringLiteral("Select sub account type to %1 balances.").arg(verb), m_subList},
        {[this] { return !m_select->isChecked() || m_subType->isChecked() || m_acc->matches(); },
         QStringLiteral("Select Main Account Type"),
         QStringLiteral("Select main account type to %1 balances.").arg(verb), m_acc},
        {[this] { return !m_range->isChecked() || m_pick->hasAccount(AccountPickBox::From); },
         QStringLiteral("Select Account Code"), QStringLiteral("Select account code to start from."),
         m_pick->codeBox(AccountPickBox::From)},
        {[this] { return !m_range->isChecked() || m_pick->hasAccount(AccountPickBox::To); },
         QStringLiteral("Select Account Code"), QStringLiteral("Select account code to end at."),
         m_pick->codeBox(AccountPickBox::To)},
    };
}

// Relies on the tests in checks() having passed: a code or id that is missing converts to 0 here
// and would be passed on as such. With All Accounts chosen the selection keeps its default scope.
TrialBalance::Selection AccBalances::selection() const
{
    TrialBalance::Selection s;
    // The sub type branch has to come before the main type one, because m_select is checked in
    // both cases and the wider test would take every sub type run. A sub type is passed by its own
    // id, without the main type.
    if (m_range->isChecked()) {
        s.scope = TrialBalance::Scope::Range;
        s.codeFrom = m_pick->code(AccountPickBox::From).toLongLong();
        s.codeTo = m_pick->code(AccountPickBox::To).toLongLong();
    } else if (m_select->isChecked() && m_subType->isChecked()) {
        s.scope = TrialBalance::Scope::SubType;
        s.level2Id = m_subList->matchedId().toInt();
    } else if (m_select->isChecked()) {
        s.scope = TrialBalance::Scope::MainType;
        s.typeId = m_acc->matchedId().toInt();
    }
    return s;
}

// Reads the balances once and derives both shapes from that result, so the two grids cannot show
// different periods or scopes.
void AccBalances::run()
{
    m_pick->hideList();
    QStringList repairs;
    m_result = TrialBalance::run(m_ctx, selection(), m_from->date(), m_to->date(), &repairs);
    // Set only once the run has returned; if the first run throws, openLedger() still does
    // nothing.
    m_ran = true;
    m_sixModel->setSource(sourceOf(m_result.sixColumns()));
    m_twoModel->setSource(sourceOf(m_result.twoColumns()));
    m_openBalance->setText(m_result.openText());
    m_totalDr->setText(m_result.debitText());
    m_totalCr->setText(m_result.creditText());
    m_closeBalance->setText(m_result.closeText());
    m_tDr->setText(m_result.twoDebitText());
    m_tCr->setText(m_result.twoCreditText());
    // Told last, when the grids and totals already show the new figures.
    if (!repairs.isEmpty())
        tell(repairs.join('\n'));
}

// Prints the stored result, not what the scope and date controls hold now; only the number of
// columns is taken from the current buttons.
void AccBalances::print()
{
    TrialBalancePrint::preview(
        m_ctx, m_result, sixColumns() ? TrialBalancePrint::Columns::Six : TrialBalancePrint::Columns::Two,
        this);
}

void AccBalances::exportSheet()
{
    const bool six = sixColumns();
    XlsxExport x;
    x.titles << QStringLiteral("Trial Balance");
    // The dates come from the result, so the title fits the exported rows even if the date boxes
    // were changed after the run. Six columns cover a period and name both ends; two columns name
    // only the closing date.
    x.titles << (six ? QStringLiteral("From ") + Format::date(m_result.from, Format::HeadingDate) +
                           QStringLiteral(" To ") + Format::date(m_result.to, Format::HeadingDate)
                     : QStringLiteral("As On ") + Format::date(m_result.to, Format::HeadingDate));
    using K = XlsxExport::Kind;
    const Recordset rows = six ? m_result.sixColumns() : m_result.twoColumns();
    QStringList fields;
    if (six) {
        x.columns = {{"Acc Code", 10, K::Text},         {"Account Name", 40, K::Text},
                     {"Opening Balance", 12, K::Money}, {"Status", 8, K::Text},
                     {"Debit", 12, K::Money},           {"Credit", 12, K::Money},
                     {"Closing Balance", 12, K::Money}, {"Status", 8, K::Text}};
        // Must run parallel to the sheet columns above, since values are placed by position. The
        // two columns headed Status are told apart only by this order: OStatus is fourth, beside
        // the opening balance, and CStatus eighth, beside the closing one.
        fields = {"AccCode", "AccName", "OBalance", "OStatus", "Debits", "Credits", "CBalance", "CStatus"};
    } else {
        x.columns = {{"Acc Code", 10, K::Text},
                     {"Account Name", 40, K::Text},
                     {"Debit", 12, K::Money},
                     {"Credit", 12, K::Money}};
        fields = {"AccCode", "AccName", "Debits", "Credits"};
    }
    for (int i = 0; i < rows.recordCount(); ++i) {
        QVariantList row;
        for (const QString& field : fields)
            row << rows.value(i, field);
        x.rows << row;
    }
    // The totals as the boxes show them; the opening and closing ones carry their side.
    if (!x.rows.isEmpty())
        x.totals = six ? QVariantList{{},
                                      {},
                                      m_openBalance->text(),
                                      {},
                                      m_totalDr->text(),
                                      m_totalCr->text(),
                                      m_closeBalance->text(),
                                      {}}
                       : QVariantList{{}, {}, m_tDr->text(), m_tCr->text()};
    // Also reached when the result has no rows; the sheet then has its titles and column headings
    // but no totals.
    x.exportAndOpen(XlsxExport::tempPath(QStringLiteral("Trial Balance")), this);
}

// Works on the current row of the visible grid, not on an index from the signal. It does nothing
// before the first run, without a current row, or when the row has no account code.
void AccBalances::openLedger()
{
    if (!m_ran)
        return;
    // Grid and model must be chosen as a pair, because the row number taken from one is looked up
    // in the other.
    const bool six = sixColumns();
    const QTableView* grid = six ? m_sixGrid : m_twoGrid;
    const PagedRowsModel* model = six ? m_sixModel : m_twoModel;
    const QModelIndex current = grid->currentIndex();
    if (!current.isValid())
        return;
    const QString code = model->value(current.row(), QStringLiteral("AccCode")).toString();
    if (!code.isEmpty())
        AccountLedgerLink::open(m_ctx, code, this);
}
