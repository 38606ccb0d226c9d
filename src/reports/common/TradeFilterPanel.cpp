/*
 * Builds the filter controls of a trade report and reads them back as a TradeFilter. The
 * constructor makes pickers and check boxes for the filters asked for; m_opts, indexed by Index,
 * stays null where a filter is not offered, and the other methods test for that. place() sets the
 * controls into a grid, checks() supplies the tests a window makes before its run, and filter()
 * reads what is ticked. filter() tests no input itself, so the checks have to pass first. A change
 * of the category or main region text refills the list that depends on it.
 */
#include "reports/common/TradeFilterPanel.h"

#include "data/Database.h"
#include "reports/common/CategoryLists.h"
#include "reports/common/CodePickBox.h"
#include "reports/common/PeriodEnd.h"
#include "shell/AppContext.h"
#include "ui/DateBox.h"
#include "ui/MatchCombo.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

// The set is a bit mask with one bit for each Index: the values 0 and 3 give 1 | 8 = 9. Adding one
// twice changes nothing, and add() returns the set so that calls can be chained.
TradeFilterPanel::Filters::Filters(std::initializer_list<Index> held)
{
    for (const Index i : held)
        add(i);
}

TradeFilterPanel::Filters& TradeFilterPanel::Filters::add(Index i)
{
    m_bits |= 1u << i;
    return *this;
}

TradeFilterPanel::Filters TradeFilterPanel::parties()
{
    return {Party, Employee, PartyType, Period};
}

// The purchase side with a party type and no categories gives Party, Employee, Period and
// PartyType. The sale side always brings its four extra filters, the two regions together, as the
// constructor demands.
TradeFilterPanel::Filters TradeFilterPanel::trade(TradeSide side, bool partyType, bool categories)
{
    Filters f{Party, Employee, Period};
    if (partyType)
        f.add(PartyType);
    if (categories)
        f.add(Category).add(SubCategory);
    if (side == TradeSide::Sale)
        f.add(Sector).add(Department).add(Region1).add(Region2);
    return f;
}

QDateEdit* TradeFilterPanel::dateBox(QWidget* parent, const QString& name, const QDate& date)
{
    auto* box = new DateBox(date, parent);
    box->setObjectName(name);
    box->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    box->setCalendarPopup(true);
    // The range is set after the date, so a date outside it is moved to the nearer end.
    box->setDateRange(QDate(2000, 1, 1), QDate(2030, 12, 31));
    return box;
}

MatchCombo* TradeFilterPanel::listBox(QWidget* parent, const QString& name, const Recordset& rows,
                                      const QString& id, const QString& shown)
{
    auto* box = new MatchCombo(parent);
    box->setObjectName(name);
    box->setRows(rows, id, shown);
    return box;
}

// Display and Excel share the word "view".
QString TradeFilterPanel::verbOf(ReportWindow::Action action)
{
    return action == ReportWindow::Action::Print ? QStringLiteral("print") : QStringLiteral("view");
}

TradeFilterPanel::TradeFilterPanel(AppContext& ctx, ReportWindow* window, TradeSide side,
                                   const Filters& filters)
    : QObject(window), m_ctx(ctx), m_window(window), m_side(side)
{
    // The regions come as a pair, and so do the categories: the code below tests only the first of
    // each pair and then builds both.
    Q_ASSERT(filters.has(Region1) == filters.has(Region2));
    Q_ASSERT(filters.has(Category) == filters.has(SubCategory));
    // The same number picks the accounts offered as parties and the sub types offered as party
    // types, so the two lists stay on one side of the chart.
    const int partyLevel = side == TradeSide::Sale ? 120 : 210;
    const Database& db = *ctx.AppConn;
    // One slot for each of the ten filters, null until addOption fills it.
    m_opts.resize(10);
    auto addOption = [&](Index i, const QString& text, const QList<QWidget*>& pickers) {
        // The index is also part of the box's object name, so renumbering Index renames the boxes.
        m_opts[i] = window->addOption(QStringLiteral("SelectionOpt%1").arg(int(i)), text, pickers);
    };

    if (filters.has(Party))
        m_party = CodePickBox::accounts(ctx, window, CodePickBox::Single, {partyLevel},
                                        {{QStringLiteral("ACodeTxt")},
                                         {QStringLiteral("Acc")},
                                         QStringLiteral("AccCodeList"),
                                         QStringLiteral("AListTimer")});
    if (filters.has(Employee))
        m_employees =
            listBox(window, QStringLiteral("EmployeeList"),
                    db.query(QStringLiteral("SELECT EmpID, EmpName FROM Employees ORDER BY EmpName")),
                    QStringLiteral("EmpID"), QStringLiteral("EmpName"));
    if (filters.has(Period)) {
        // The dates are filled in although the box starts unticked; they reach the filter only
        // once it is ticked.
        const PeriodEnd::Span opening = PeriodEnd::opening(ctx);
        m_from = dateBox(window, QStringLiteral("DateFrom"), opening.from);
        m_to = dateBox(window, QStringLiteral("DateTo"), opening.to);
    }

    const QString partyName = side == TradeSide::Sale ? QStringLiteral("Customer") : QStringLiteral("Vendor");
    // The pickers must exist before their check box, because the window's addOption() disables
    // them at once for an unticked box.
    if (m_party)
        addOption(Party, partyName, {m_party->codeBox(), m_party->nameBox()});
    if (m_employees)
        addOption(Employee, QStringLiteral("Employee"), {m_employees});
    if (filters.has(PartyType)) {
        m_types = listBox(window, QStringLiteral("SubList"),
                          db.query(QStringLiteral("SELECT Level2ID, L2AccName FROM AccLevel2 WHERE TypeID = ?"
                                                  " ORDER BY L2AccName"),
                                   {partyLevel}),
                          QStringLiteral("Level2ID"), QStringLiteral("L2AccName"));
        addOption(PartyType, partyName + QStringLiteral(" Type"), {m_types});
    }
    if (m_from)
        addOption(Period, QStringLiteral("Period From"), {m_from, m_to});
    if (filters.has(Category)) {
        m_categories = new MatchCombo(window);
        m_categories->setObjectName(QStringLiteral("Cat"));
        CategoryLists::fillCategories(db, m_categories);
        m_subCategories = new MatchCombo(window);
        m_subCategories->setObjectName(QStringLiteral("SubCat"));
        addOption(Category, QStringLiteral("Item Category"), {m_categories});
        addOption(SubCategory, QStringLiteral("Sub Category"), {m_subCategories});
        // The sub-category box can be ticked before any category; clearing the category clears it.
        connect(m_opts[Category], &QCheckBox::toggled, this, [this](bool on) {
            m_opts[SubCategory]->setEnabled(on);
            // Disabling the box is not enough, as filter() and checks() look at the tick and not
            // at the enabled state. Unticking also sets off the handler from addOption(), which
            // disables the sub-category picker.
            if (!on)
                m_opts[SubCategory]->setChecked(false);
        });
        // Follows the text and not only a pick from the list, so typing a category changes the
        // sub-categories as well.
        connect(m_categories, &QComboBox::currentTextChanged, this,
                [this] { CategoryLists::followCategory(*m_ctx.AppConn, m_categories, m_subCategories); });
    }

    if (filters.has(Sector))
        m_sectors = listBox(
            window, QStringLiteral("SectorList"),
            db.query(QStringLiteral("SELECT SectorID, SectorName FROM BizSectors ORDER BY SectorName")),
            QStringLiteral("SectorID"), QStringLiteral("SectorName"));
    // The department is its own id, which is why filter() reads it as text. Grouping lists each
    // department once, and employees without one add no empty row.
    if (filters.has(Department))
        m_departments =
            listBox(window, QStringLiteral("EmpDeptt"),
                    db.query(QStringLiteral("SELECT Department FROM Employees GROUP BY Department"
                                            " HAVING Department IS NOT NULL ORDER BY Department")),
                    QStringLiteral("Department"), QStringLiteral("Department"));
    if (filters.has(Region1)) {
        m_regions1 = listBox(
            window, QStringLiteral("RegionList1"),
            db.query(QStringLiteral("SELECT Region1ID, Region1Name FROM Regions1 ORDER BY Region1Name")),
            QStringLiteral("Region1ID"), QStringLiteral("Region1Name"));
        // This list gets no rows here; listSubRegions() fills it when the text of the main region
        // changes.
        m_regions2 = new MatchCombo(window);
        m_regions2->setObjectName(QStringLiteral("RegionList2"));
    }
    if (m_sectors)
        addOption(Sector, QStringLiteral("Business Sector"), {m_sectors});
    if (m_departments)
        addOption(Department, QStringLiteral("Department"), {m_departments});
    if (m_regions1) {
        addOption(Region1, QStringLiteral("Main Region"), {m_regions1});
        addOption(Region2, QStringLiteral("Sub Region"), {m_regions2});
        // A sub region makes sense only within a main region, so its box stays shut until the main
        // region is ticked.
        m_opts[Region2]->setEnabled(false);
        connect(m_opts[Region1], &QCheckBox::toggled, this, [this](bool on) {
            m_opts[Region2]->setEnabled(on);
            // The tick has to go too, or the sub region would still narrow the report while its
            // box is disabled.
            if (!on)
                m_opts[Region2]->setChecked(false);
        });
        connect(m_regions1, &QComboBox::currentTextChanged, this, [this] { listSubRegions(); });
    }
}

// Lays the offered filters out from the given row on, one to a row, and leaves no gap for those
// not offered: without a party type, Period takes the third row instead of the fourth. The named
// order governs the left block only.
void TradeFilterPanel::place(QGridLayout* f, int row, const QList<Index>& order) const
{
    const QList<Index> rows =
        order.isEmpty() ? QList<Index>{Party, Employee, PartyType, Period, Category, SubCategory} : order;
    int at = row;
    for (const Index i : rows) {
        if (!m_opts[i])
            continue;
        f->addWidget(m_opts[i], at, 0);
        switch (i) {
        case Party:
            f->addWidget(m_party->codeBox(), at, 1);
            f->addWidget(m_party->nameBox(), at, 2, 1, 2);
            break;
        case Period: {
            f->addWidget(m_from, at, 1);
            // The label is made here and not in the constructor, so a second call would add
            // another one.
            auto* to = new QLabel(QStringLiteral("To"), m_window);
            to->setObjectName(QStringLiteral("EndLbl"));
            f->addWidget(to, at, 2);
            f->addWidget(m_to, at, 3);
            break;
        }
        default:
            // A check box exists only where its list was built, so list() gives a widget for any
            // filter that gets here.
            f->addWidget(list(i), at, 1, 1, 3);
        }
        ++at;
    }
    // The sale side's filters stand beside the first rows.
    at = row;
    // The count starts again at the first row. Columns 4 and 5 are free, since the left block
    // spans columns 0 to 3.
    for (const Index i : {Sector, Department, Region1, Region2}) {
        if (!m_opts[i])
            continue;
        f->addWidget(m_opts[i], at, 4);
        f->addWidget(list(i), at, 5);
        ++at;
    }
}

// Says which combo belongs to a filter, so that place() can treat the plain lists alike. It does
// not test whether the filter is offered; place() does that first.
MatchCombo* TradeFilterPanel::list(Index i) const
{
    switch (i) {
    case Employee:
        return m_employees;
    case PartyType:
        return m_types;
    case Sector:
        return m_sectors;
    case Department:
        return m_departments;
    case Region1:
        return m_regions1;
    case Region2:
        return m_regions2;
    case Category:
        return m_categories;
    case SubCategory:
        return m_subCategories;
    default:
        return nullptr; // the party and the period have their own boxes
    }
}

void TradeFilterPanel::listSubRegions()
{
    // The sub regions of the main region named; none while it names none.
    const QVariant region = m_regions1->matchedId();
    // With no region matched, 0 is bound in place of a null id, so the query still runs and its
    // result replaces the rows of the region before.
    m_regions2->setRows(m_ctx.AppConn->query(QStringLiteral("SELECT Region2ID, Region2Name FROM Regions2"
                                                            " WHERE Region1ID = ? ORDER BY Region2Name"),
                                             {region.isNull() ? QVariant(0) : region}),
                        QStringLiteral("Region2ID"), QStringLiteral("Region2Name"));
}

// False as well where the panel offers no period.
bool TradeFilterPanel::period() const
{
    return m_opts[Period] && m_opts[Period]->isChecked();
}

// Only ticked filters are set, and the rest stay empty, which conditions() reads as no
// restriction. A ticked list that matches no row would give 0 or an empty text here, not an unset
// filter, so call this after the checks have passed.
TradeFilter TradeFilterPanel::filter() const
{
    TradeFilter f;
    auto ticked = [this](Index i) { return m_opts[i] && m_opts[i]->isChecked(); };
    auto id = [](const MatchCombo* c) { return c->matchedId().toLongLong(); };
    if (ticked(Party))
        f.party = m_party->code().toLongLong();
    if (ticked(Employee))
        f.employee = id(m_employees);
    if (ticked(PartyType))
        f.partyType = id(m_types);
    // Both ends are set together, which keeps the rule that a filter has both dates or neither.
    if (ticked(Period)) {
        f.from = m_from->date();
        f.to = m_to->date();
    }
    if (ticked(Sector))
        f.sector = id(m_sectors);
    if (ticked(Department))
        f.department = m_departments->matchedId().toString();
    if (ticked(Region1))
        f.region1 = id(m_regions1);
    if (ticked(Region2))
        f.region2 = id(m_regions2);
    // The id of the row the text names now, never one chosen before the text changed.
    if (ticked(Category))
        f.category = m_categories->matchedId().toString();
    if (ticked(SubCategory))
        f.subCategory = m_subCategories->matchedId().toString();
    return f;
}

// Builds the tests in the order in which the window makes them, so the first failing one decides
// the message and the focus. With the verb "print" and the noun "the report", a bad category reads
// "Select a valid item category to print the report".
QList<ReportWindow::Check> TradeFilterPanel::checks(const QString& noun,
                                                    const std::function<QString(Index)>& verb) const
{
    const bool sale = m_side == TradeSide::Sale;
    QList<ReportWindow::Check> out;
    auto add = [&](Index i, QWidget* focus, std::function<bool()> passes, const QString& title,
                   const QString& what) {
        // A filter not offered adds no test. This also covers chosen(), which may be handed a null
        // list and must not have it used.
        if (!m_opts[i])
            return;
        QCheckBox* opt = m_opts[i];
        // The test runs after this function has returned, so it holds the box and the inner test
        // by copy. An unticked box passes whatever its picker holds. The three texts are filled in
        // by one arg() call, so a % mark inside one of them is not taken for a place to fill.
        out << ReportWindow::Check{[opt, passes] { return !opt->isChecked() || passes(); }, title,
                                   QStringLiteral("Select a valid %1 to %2 %3").arg(what, verb(i), noun),
                                   focus};
    };
    auto chosen = [&](Index i, MatchCombo* box, const QString& title, const QString& what) {
        add(
            i, box, [box] { return box->matches(); }, title, what);
    };
    chosen(Category, m_categories, QStringLiteral("Invalid Category"), QStringLiteral("item category"));
    chosen(SubCategory, m_subCategories, QStringLiteral("Invalid Category"),
           QStringLiteral("sub item category"));
    chosen(PartyType, m_types,
           sale ? QStringLiteral("Invalid Customer Type") : QStringLiteral("Invalid Vendor Type"),
           sale ? QStringLiteral("customer type") : QStringLiteral("vendor type"));
    // Unlike the lists, the party picker is dereferenced while the arguments are made, so it has
    // to be tested before add() is reached.
    if (m_party)
        add(
            Party, m_party->codeBox(), [this] { return m_party->hasCode(); }, QStringLiteral("Invalid Party"),
            QStringLiteral("party"));
    const QString region = QStringLiteral("Invalid Region");
    chosen(Region1, m_regions1, region, QStringLiteral("region"));
    chosen(Region2, m_regions2, region, QStringLiteral("region"));
    chosen(Sector, m_sectors, QStringLiteral("Invalid Sector"), QStringLiteral("sector"));
    chosen(Department, m_departments, QStringLiteral("Invalid Department"), QStringLiteral("department"));
    chosen(Employee, m_employees, QStringLiteral("Invalid Employee"), QStringLiteral("employee"));
    return out;
}

// Builds the same tests with a verb chosen by button. On Print, a bad party says "to print", while
// a bad region, sector, department or party type says "to view" whatever the button.
QList<ReportWindow::Check> TradeFilterPanel::checks(const QString& noun, ReportWindow::Action action) const
{
    const QString verb = verbOf(action);
    // The verb may be captured by reference because the other overload calls this function only
    // while it builds the texts and does not keep it.
    return checks(noun, [&verb](Index i) {
        const bool byButton = i == Party || i == Employee || i == Category || i == SubCategory;
        return byButton ? verb : QStringLiteral("view");
    });
}
