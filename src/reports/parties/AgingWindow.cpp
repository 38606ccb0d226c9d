/*
 * Shows a year's open invoices or bills by age, with nine totals, for all parties or a chosen one.
 * The constructor builds the controls and runs once; run() turns the filters into a summary of the
 * whole selection and a source from which the model fetches rows page by page. Both bucket sets
 * are in every row, so changing the gap only hides columns and boxes and needs no new query.
 * print() takes its rows from the model and its totals from the boxes, and of the controls it
 * reads only the gap.
 */
#include "reports/parties/AgingWindow.h"

#include "data/Database.h"
#include "print/Format.h"
#include "print/ReportData.h"
#include "reports/common/AccountPickBox.h"
#include "reports/common/PagedRowsModel.h"
#include "reports/parties/PartyPrints.h"
#include "reports/parties/PartyWidgets.h"
#include "shell/AppContext.h"
#include "ui/MatchCombo.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The order matters: showGap() hides by position, counting on the 10-day set at columns 7 to 10
// and the 30-day set at 11 to 14. A column added or moved before them shifts those numbers. The
// second entry of each column names a field of the run, the first is only its heading.
QList<PagedRowsModel::Column> gridColumns(bool receivable)
{
    const Qt::Alignment c = Qt::AlignHCenter | Qt::AlignVCenter;
    const Qt::Alignment r = Qt::AlignRight | Qt::AlignVCenter;
    const QString amount = Format::Plain;
    const QString date = Format::VoucherDate;
    return {{"Account Code", "PartyCode", {}, c},
            {receivable ? "Customer" : " Vendor", "accname", {}, Qt::AlignLeft | Qt::AlignVCenter},
            {"Invoice No.", receivable ? "DocNo" : "VendorInvNo", {}, c},
            {" Invoice Date", "TranDate", date, c},
            {"   Due Date", "DueDate", date, c},
            {" Days", "DaysPast", {}, c},
            {"Invoice Amount", "TrAmounts", amount, r},
            {"    0-10 Days", "010Days", amount, r},
            {"   11-20 Days", "1120Days", amount, r},
            {"   21-30 Days", "2130Days", amount, r},
            {"Above 30 Days", "Above30Days", amount, r},
            {"    0-30 Days", "030Days", amount, r},
            {"   31-60 Days", "3160Days", amount, r},
            {"   61-90 Days", "6190Days", amount, r},
            {"Above 90 Days", "Above90Days", amount, r},
            {"Balance Amount", "BalAmt", amount, r}};
}

} // namespace

AgingWindow::AgingWindow(AppContext& ctx, Aging::Side side, QWidget* parent)
    : ReportWindow(ctx,
                   side == Aging::Side::Receivable ? QStringLiteral("AgingDebtors")
                                                   : QStringLiteral("AgingCreditors"),
                   side == Aging::Side::Receivable ? QStringLiteral("Accounts Receivables Aging")
                                                   : QStringLiteral("Accounts Payables Aging"),
                   DisplayButton | PrintButton, parent),
      m_side(side)
{
    const bool receivable = side == Aging::Side::Receivable;
    auto* heading = PartyWidgets::heading(this, QStringLiteral("Label5"), windowTitle());
    filters()->addWidget(heading, 0, 0, 1, 4);

    m_all =
        new QRadioButton(receivable ? QStringLiteral("All Customers") : QStringLiteral("All Vendors"), this);
    m_all->setObjectName(QStringLiteral("AllOpt"));
    m_select = new QRadioButton(
        receivable ? QStringLiteral("Select Customer") : QStringLiteral("Select Vendor"), this);
    m_select->setObjectName(QStringLiteral("SelectOpt"));
    m_all->setChecked(true);
    // 120 and 210 are the main account types PartyBalances::mainTypes() gives for customers and
    // vendors.
    m_pick = new AccountPickBox(ctx, this, AccountPickBox::Single, {receivable ? 120 : 210},
                                QStringLiteral("AListTimer"));
    // Disabled by hand, since the signal connected below fires only when the option changes, and
    // it starts unchecked.
    m_pick->codeBox()->setEnabled(false);
    m_pick->nameBox()->setEnabled(false);
    connect(m_select, &QRadioButton::toggled, this, [this](bool on) {
        m_pick->codeBox()->setEnabled(on);
        m_pick->nameBox()->setEnabled(on);
    });
    filters()->addWidget(m_all, 1, 0);
    filters()->addWidget(m_select, 2, 0);
    filters()->addWidget(m_pick->codeBox(), 2, 1);
    filters()->addWidget(m_pick->nameBox(), 2, 2, 1, 2);

    // Payables have no employee filter: both pointers stay null there, so other methods must test
    // the side or the pointer before using them.
    if (receivable) {
        m_employees = new MatchCombo(this);
        m_employees->setObjectName(QStringLiteral("EmployeeList"));
        m_employees->setRows(ctx.AppConn->query(QStringLiteral(
                                 "SELECT EmpID, EmpName FROM Employees ORDER BY LOWER(EmpName), EmpID")),
                             QStringLiteral("EmpID"), QStringLiteral("EmpName"));
        m_employees->setCurrentIndex(-1);
        m_byEmployee = addOption(QStringLiteral("SelectionOpt1"), QStringLiteral("Employee"), {m_employees});
        filters()->addWidget(m_byEmployee, 3, 0);
        filters()->addWidget(m_employees, 3, 1, 1, 3);
    }

    m_gap10 = new QRadioButton(QStringLiteral("Days Gap (0-10, 11-20, 21-30 and Above 30 Days)"), this);
    m_gap10->setObjectName(QStringLiteral("GapOpt0"));
    m_gap30 = new QRadioButton(QStringLiteral("Days Gap (0-30, 31-60, 61-90 and Above 90 Days)"), this);
    m_gap30->setObjectName(QStringLiteral("GapOpt1"));
    auto* gaps = new QWidget(this); // its own group, apart from the party options
    auto* gapRow = new QVBoxLayout(gaps);
    gapRow->setContentsMargins(0, 0, 0, 0);
    // Adding the buttons to this layout makes the inner widget their parent. Radio buttons exclude
    // only their siblings, so picking a gap leaves the choice between all and one party alone.
    gapRow->addWidget(m_gap10);
    gapRow->addWidget(m_gap30);
    m_gap10->setChecked(true);
    filters()->addWidget(gaps, 1, 4, 3, 1);
    // Connected only after the default is checked, because showGap() uses the grid and the totals
    // boxes, which do not exist yet. The two buttons exclude each other, so the signal of one
    // covers both.
    connect(m_gap10, &QRadioButton::toggled, this, &AgingWindow::showGap);

    m_model = new PagedRowsModel(gridColumns(receivable), PagedRowsModel::DefaultPageSize, this);
    m_grid = makeGrid(QStringLiteral("Grid"), m_model, 1);
    body()->addWidget(m_grid, 1);

    QStringList boxes;
    // T1 to T9 follow the order of Aging::Totals: four 10-day buckets, four 30-day buckets, then
    // the balance.
    for (int i = 1; i <= 9; ++i)
        boxes << QStringLiteral("T%1").arg(i);
    body()->addWidget(PartyWidgets::totals(this, ctx, boxes, m_totals));
    showGap();

    // Opens with every open invoice of the year.
    try {
        // A failed query is reported here rather than thrown, so the window still opens and can be
        // run again.
        run();
    } catch (const DbError& e) {
        tell(e.text());
    }
}

// The model and the grid are child objects, deleted only in the base destructors, after this
// class's own members are gone.
AgingWindow::~AgingWindow()
{
    // The grid no longer reads the run.
    m_model->clear();
}

void AgingWindow::showGap()
{
    const bool ten = m_gap10->isChecked();
    for (int c = 7; c <= 10; ++c)
        m_grid->setColumnHidden(c, !ten);
    for (int c = 11; c <= 14; ++c)
        m_grid->setColumnHidden(c, ten);
    // Boxes 0 to 3 belong to the 10-day set and 4 to 7 to the other: with the 30-day gap, box 5
    // gives false == false and shows. The loop stops before box 8, the balance, which both sets
    // share.
    for (int i = 0; i < 8; ++i)
        m_totals[i]->setVisible((i < 4) == ten);
}

// The conditions read the controls when they are called, not when the list is built. run()
// converts the picked code and employee without testing them, and toLongLong() makes 0 of
// unreadable text, so an invalid pick would become a filter on account 0.
QList<ReportWindow::Check> AgingWindow::checks(Action action) const
{
    const bool receivable = m_side == Aging::Side::Receivable;
    const QString verb = action == Action::Print ? QStringLiteral("print") : QStringLiteral("view");
    QList<Check> out{{[this] { return !m_select->isChecked() || m_pick->hasAccount(); },
                      receivable ? QStringLiteral("Select Customer") : QStringLiteral("Select Vendor"),
                      QStringLiteral("Select a valid %1 to %2 aging.")
                          .arg(receivable ? QStringLiteral("customer") : QStringLiteral("vendor"), verb),
                      m_pick->codeBox()}};
    if (receivable)
        out << Check{[this] { return !m_byEmployee->isChecked() || m_employees->matches(); },
                     QStringLiteral("Select Employee"),
                     QStringLiteral("Select a valid employee to %1 report").arg(verb), m_employees};
    return out;
}

void AgingWindow::run()
{
    // Left empty for all parties; a zero would be taken as an account code to filter by.
    std::optional<qint64> party;
    if (m_select->isChecked())
        party = m_pick->code().toLongLong();
    std::optional<qint64> emp;
    if (m_byEmployee && m_byEmployee->isChecked())
        emp = m_employees->matchedId().toLongLong();
    m_pick->hideList();
    // Pages read later, and a print, age against the day of the run.
    const QDate today = QDate::currentDate();
    const Aging aging(*m_ctx.AppConn, m_side, m_ctx.FYID);
    // Done before anything shown is changed: if this query throws, the summary, the rows and the
    // boxes stay those of the previous run.
    m_summary = aging.summary(today, party, emp);
    PagedRowsModel::Source source;
    source.fields = Aging::columns(m_side);
    // Everything is captured by value, so pages fetched while scrolling keep this run's filters
    // even after the controls change. The copied Aging still refers to the same database object,
    // which must outlive the source.
    source.fetch = [aging, today, party, emp](const PagedRowsModel::Row* after, int limit) {
        return aging.page(today, party, emp, after, limit);
    };
    m_model->setSource(source);
    for (int i = 0; i < 9; ++i)
        m_totals[i]->setText(m_summary.totals.text(i + 1));
}

void AgingWindow::print()
{
    const bool ten = m_gap10->isChecked();
    m_ctx.SaleOrPurchase = m_side == Aging::Side::Receivable ? 4 : 2;
    QStringList boxes;
    // The end is fixed from the starting index: 0 to 3 for the 10-day set, 4 to 7 for the 30-day
    // set.
    for (int i = ten ? 0 : 4, n = i + 4; i < n; ++i)
        boxes << m_totals[i]->text();
    const PartyPrints::Gap gap = ten ? PartyPrints::Gap::Ten : PartyPrints::Gap::Thirty;
    // Only what the layout prints, read again through the grid's pages as the layout goes.
    QStringList fields{QStringLiteral("AccName"),
                       m_side == Aging::Side::Receivable ? QStringLiteral("DocNo")
                                                         : QStringLiteral("VendorInvNo"),
                       QStringLiteral("TranDate"),
                       QStringLiteral("DueDate"),
                       QStringLiteral("DaysPast"),
                       QStringLiteral("TrAmounts"),
                       QStringLiteral("BalAmt")};
    // The same offset as the boxes above, so each printed bucket column has its own total: for the
    // 30-day gap, 030Days goes with T5 and Above90Days with T8.
    fields += Aging::bucketColumns().mid(ten ? 0 : 4, 4);
    preview(PartyPrints::agingLayout(m_ctx, gap, boxes), reportData(*m_model, fields));
}
