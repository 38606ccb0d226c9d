/*
 * Builds the filter panel, grid and totals row for one kind of account and fills them from
 * PartyBalances. The constructor creates the widgets for its kind, keeping each filter's box and
 * list under the same index in two hashes, and ends with a first run. After that, checks() tests
 * the ticked boxes against their lists, run() turns them into a Filter and puts the result in the
 * model and the four total boxes, and print() and openLedger() read back from those instead of
 * querying again.
 */
#include "reports/parties/PartyBalancesWindow.h"

#include "data/Database.h"
#include "print/Format.h"
#include "print/ReportData.h"
#include "reports/common/AccountLedgerLink.h"
#include "reports/parties/PartyPrints.h"
#include "reports/parties/PartyWidgets.h"
#include "shell/AppContext.h"
#include "ui/DateBox.h"
#include "ui/MatchCombo.h"
#include "ui/RecordsetModel.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace {

using Kind = PartyBalances::Kind;

struct Names
{
    const char* object;
    const char* caption;
    const char* heading;
};

Names namesOf(Kind kind)
{
    switch (kind) {
    case Kind::Customers:
        return {"CustomerBalances", "Customer Balances", "Customers' Balances"};
    case Kind::Vendors:
        return {"VendorBalances", "Vendor Balances", "Vendors' Balances"};
    case Kind::Cash:
        break;
    }
    return {"CashBalances", "Cash & Bank Balances -- Liquidity Report", "Cash && Banks' Balances"};
}

// A customer filter: its box, its list and what a failed check says.
struct Option
{
    // Key into m_boxes and m_lists, not the position in CustomerOptions: Main Region comes second
    // there but has index 6.
    int index;
    const char* box;
    const char* list;
    const char* message;
    const char* title;
};

// In the order the checks run.
const Option CustomerOptions[] = {
    {0, "Customer Type", "SubList", "Select a valid customer type to view report", "Invalid Customer Type"},
    {6, "Main Region", "RegionList1", "Select a valid region to view report", "Invalid Region"},
    {7, "Sub Region", "RegionList2", "Select a valid region to view report", "Invalid Region"},
    {4, "Business Sector", "SectorList", "Select a valid sector to view report", "Invalid Sector"},
    {5, "Department", "EmpDeptt", "Select a valid department to view report", "Invalid Department"},
    {1, "Employee", "EmployeeList", "Select a valid employee to print report", "Invalid Employee"},
};

} // namespace

PartyBalancesWindow::PartyBalancesWindow(AppContext& ctx, Kind kind, QWidget* parent)
    : ReportWindow(ctx, QString::fromLatin1(namesOf(kind).object), QString::fromLatin1(namesOf(kind).caption),
                   DisplayButton | PrintButton, parent),
      m_kind(kind)
{
    auto* heading =
        PartyWidgets::heading(this, QStringLiteral("Label2"), QString::fromLatin1(namesOf(kind).heading));
    filters()->addWidget(heading, 0, 0, 1, 4);

    const QDate today = QDate::currentDate();
    auto dateBox = [this](const QString& name, const QDate& d) {
        auto* box = new DateBox(d, this);
        box->setObjectName(name);
        box->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
        box->setCalendarPopup(true);
        return box;
    };
    m_from = dateBox(QStringLiteral("BalDt0"), ctx.FYStart);
    // The end date is today only while today lies between FYStart and FYEnd, both included;
    // otherwise it is FYEnd. For a year from 1 July to 30 June, opening the window the following
    // August gives 30 June.
    m_to = dateBox(QStringLiteral("BalDt1"), today >= ctx.FYStart && today <= ctx.FYEnd ? today : ctx.FYEnd);
    auto* fromLabel = new QLabel(QStringLiteral("For Period From"), this);
    fromLabel->setObjectName(QStringLiteral("Label1"));
    auto* toLabel = new QLabel(QStringLiteral("To"), this);
    toLabel->setObjectName(QStringLiteral("Label4"));
    filters()->addWidget(fromLabel, 1, 0);
    filters()->addWidget(m_from, 1, 1);
    filters()->addWidget(toLabel, 1, 2);
    filters()->addWidget(m_to, 1, 3);

    if (kind == Kind::Customers) {
        m_lists[0] = addList(QStringLiteral("SubList"),
                             QStringLiteral("SELECT Level2ID, L2AccName FROM AccLevel2 WHERE TypeID = 120 "
                                            "ORDER BY LOWER(L2AccName), Level2ID"),
                             QStringLiteral("Level2ID"), QStringLiteral("L2AccName"));
        m_lists[1] =
            addList(QStringLiteral("EmployeeList"),
                    QStringLiteral("SELECT EmpID, EmpName FROM Employees ORDER BY LOWER(EmpName), EmpID"),
                    QStringLiteral("EmpID"), QStringLiteral("EmpName"));
        m_lists[4] = addList(QStringLiteral("SectorList"),
                             QStringLiteral("SELECT SectorID, SectorName FROM BizSectors "
                                            "ORDER BY LOWER(SectorName), SectorID"),
                             QStringLiteral("SectorID"), QStringLiteral("SectorName"));
        // The department text is both id and name, as Filter.department holds text and no number;
        // employees without a department add no entry.
        m_lists[5] = addList(QStringLiteral("EmpDeptt"),
                             QStringLiteral("SELECT DISTINCT Department AS Id, Department FROM Employees "
                                            "WHERE Department IS NOT NULL ORDER BY Department"),
                             QStringLiteral("Id"), QStringLiteral("Department"));
        m_lists[6] = addList(QStringLiteral("RegionList1"),
                             QStringLiteral("SELECT Region1ID, Region1Name FROM Regions1 "
                                            "ORDER BY LOWER(Region1Name), Region1ID"),
                             QStringLiteral("Region1ID"), QStringLiteral("Region1Name"));
        // Stays empty until the main region changes: readSubRegions() fills it, since the entries
        // depend on that choice.
        m_lists[7] = addList(QStringLiteral("RegionList2"), {}, {}, {});
        int row = 2;
        // Screen order, which differs from the order of the checks, so each entry is looked up by
        // index. The result is used directly, so every index here needs an entry in
        // CustomerOptions.
        const int order[] = {0, 1, 4, 5, 6, 7};
        for (const int i : order) {
            const Option* o = std::find_if(std::begin(CustomerOptions), std::end(CustomerOptions),
                                           [i](const Option& op) { return op.index == i; });
            m_boxes[i] =
                addOption(QStringLiteral("SelectionOpt%1").arg(i), QString::fromLatin1(o->box), {m_lists[i]});
            filters()->addWidget(m_boxes[i], row, 0);
            filters()->addWidget(m_lists[i], row++, 1, 1, 3);
        }
        // The sub-region filter stands only with the main region's.
        m_boxes[7]->setEnabled(false);
        // Unticking the main region also unticks the sub region, because run() and checks() look
        // at isChecked() alone and a disabled box left ticked would still filter.
        connect(m_boxes[6], &QCheckBox::toggled, this, [this](bool on) {
            m_boxes[7]->setEnabled(on);
            if (!on)
                m_boxes[7]->setChecked(false);
        });
        // Connected once both region lists exist, since readSubRegions() uses them both. Following
        // the text also catches typed entries, which may leave the index unchanged.
        connect(m_lists[6], &QComboBox::currentTextChanged, this, &PartyBalancesWindow::readSubRegions);
    } else if (kind == Kind::Vendors) {
        m_lists[0] = addList(QStringLiteral("SubList"),
                             QStringLiteral("SELECT Level2ID, L2AccName FROM AccLevel2 WHERE TypeID = 210 "
                                            "ORDER BY LOWER(L2AccName), Level2ID"),
                             QStringLiteral("Level2ID"), QStringLiteral("L2AccName"));
        m_boxes[0] = addOption(QStringLiteral("SelectionOpt0"), QStringLiteral("Vendor Type"), {m_lists[0]});
        filters()->addWidget(m_boxes[0], 2, 0);
        filters()->addWidget(m_lists[0], 2, 1, 1, 3);
    }
    // The types are chosen from the list, never typed.
    if (m_lists.contains(0))
        m_lists[0]->setEditable(false);

    const Qt::Alignment c = Qt::AlignHCenter | Qt::AlignVCenter;
    const Qt::Alignment r = Qt::AlignRight | Qt::AlignVCenter;
    m_model = new RecordsetModel({{"  Account Code", "AccCode", {}, c},
                                  {"Account Name", "AccName", {}, Qt::AlignLeft | Qt::AlignVCenter},
                                  {"   Opening Balance", "OBalance", Format::Plain, r},
                                  {" Status", "OStatus", {}, c},
                                  {"           Debit", "Debits", Format::Plain, r},
                                  {"          Credit", "Credits", Format::Plain, r},
                                  {"   Closing Balance", "CBalance", Format::Plain, r},
                                  {" Status", "CStatus", {}, c}},
                                 this);
    m_grid = makeGrid(QStringLiteral("DetailGrid"), m_model, 1);
    connect(m_grid, &QTableView::doubleClicked, this, &PartyBalancesWindow::openLedger);
    body()->addWidget(m_grid, 1);

    QList<QLineEdit*> boxes;
    body()->addWidget(
        PartyWidgets::totals(this, ctx, {"OpenBalance", "TotalDr", "TotalCr", "CloseBalance"}, boxes));
    // totals() appends the boxes in the order of the names given to it, so these positions follow
    // that list and must change with it.
    m_open = boxes[0];
    m_debits = boxes[1];
    m_credits = boxes[2];
    m_close = boxes[3];

    // Opens with every account of its kind for the year to date.
    try {
        // Needs the model, grid and total boxes made above. No filter box is ticked yet, so there
        // is nothing to check first. An exception leaving the constructor would undo the whole
        // window; caught here, it leaves an empty window and a message.
        run();
    } catch (const DbError& e) {
        tell(e.text());
    }
}

MatchCombo* PartyBalancesWindow::addList(const QString& name, const QString& sql, const QString& idColumn,
                                         const QString& nameColumn)
{
    auto* list = new MatchCombo(this);
    list->setObjectName(name);
    if (!sql.isEmpty())
        list->setRows(m_ctx.AppConn->query(sql), idColumn, nameColumn);
    // Clears whatever entry the filling selected, so the list begins with no choice.
    list->setCurrentIndex(-1);
    return list;
}

// Runs on every change of the main region's text. The query is made even without a match, so the
// entries of a region chosen earlier do not linger in the list.
void PartyBalancesWindow::readSubRegions()
{
    const QVariant region = m_lists[6]->matchedId();
    // No main region chosen: no sub regions (a year has no region -1).
    m_lists[7]->setRows(
        m_ctx.AppConn->query(QStringLiteral("SELECT Region2ID, Region2Name FROM Regions2 WHERE Region1ID = ? "
                                            "ORDER BY LOWER(Region2Name), Region2ID"),
                             {region.isNull() ? QVariant(-1) : region}),
        QStringLiteral("Region2ID"), QStringLiteral("Region2Name"));
}

const Recordset& PartyBalancesWindow::rows() const
{
    return m_model->rows();
}

// The action makes no difference. Each check passes when its box is unticked or its list has a
// match; the lambdas hold the widgets, not their state, so they judge what is set when they are
// called. Cash accounts get an empty list of checks.
QList<ReportWindow::Check> PartyBalancesWindow::checks(Action) const
{
    QList<Check> out;
    if (m_kind == Kind::Customers) {
        for (const Option& o : CustomerOptions) {
            QCheckBox* box = m_boxes.value(o.index);
            MatchCombo* list = m_lists.value(o.index);
            out << Check{[box, list] { return !box->isChecked() || list->matches(); },
                         QString::fromLatin1(o.title), QString::fromLatin1(o.message), list};
        }
    } else if (m_kind == Kind::Vendors) {
        QCheckBox* box = m_boxes.value(0);
        MatchCombo* list = m_lists.value(0);
        out << Check{[box, list] { return !box->isChecked() || list->matches(); },
                     QStringLiteral("Invalid Vendor Type"),
                     QStringLiteral("Select a valid vendor type to view report"), list};
    }
    return out;
}

// Gathers the filter, queries and only then updates the widgets: if the query throws, the grid and
// the totals still both show the previous run.
void PartyBalancesWindow::run()
{
    PartyBalances::Filter filter;
    // Gives nothing both for an unticked box and for an index this kind lacks, so the lines below
    // serve all three kinds: vendors can set only index 0, and cash leaves the filter empty.
    auto chosen = [this](int index) -> std::optional<QVariant> {
        if (!m_boxes.contains(index) || !m_boxes[index]->isChecked())
            return std::nullopt;
        // A null id would become 0 in toLongLong() and be filtered on, so a ticked box relies on
        // the match that checks() demands.
        return m_lists[index]->matchedId();
    };
    if (const auto v = chosen(0))
        filter.level2Id = v->toLongLong();
    if (const auto v = chosen(1))
        filter.empId = v->toLongLong();
    if (const auto v = chosen(4))
        filter.sectorId = v->toLongLong();
    if (const auto v = chosen(5))
        filter.department = v->toString();
    if (const auto v = chosen(6))
        filter.region1Id = v->toLongLong();
    if (const auto v = chosen(7))
        filter.region2Id = v->toLongLong();

    const Recordset rows =
        PartyBalances(*m_ctx.AppConn, m_kind, m_ctx.FYID).run(m_from->date(), m_to->date(), filter);
    m_model->setRows(rows);
    // Makes the first account current so that openLedger() has one without a click; an empty
    // result has no row to select.
    if (!rows.isEmpty())
        m_grid->setCurrentIndex(m_model->index(0, 0));
    // Added up from the very rows in the grid, in whole cents, so no fractions get rounded.
    // Opening and closing are sums of signed differences and show a side; debits and credits are
    // shown as period sums.
    const PartyBalances::Totals t = PartyBalances::Totals::of(rows);
    m_open->setText(PartyBalances::balanceText(t.open));
    m_debits->setText(PartyBalances::sumText(t.debits));
    m_credits->setText(PartyBalances::sumText(t.credits));
    m_close->setText(PartyBalances::balanceText(t.close));
}

void PartyBalancesWindow::print()
{
    // Of the four totals only the opening and closing texts go along: the layout adds up debits
    // and credits from the rows itself.
    preview(PartyPrints::balanceLayout(m_ctx, m_kind,
                                       {m_from->date(), m_to->date(), m_open->text(), m_close->text()}),
            Print::ReportData(rows()));
}

void PartyBalancesWindow::openLedger()
{
    // Without a current cell row() is -1 and the code passed on is empty; the upper test keeps the
    // row within the records now loaded.
    const int r = m_grid->currentIndex().row();
    const QString code = r >= 0 && r < rows().recordCount()
                             ? rows().value(r, QStringLiteral("AccCode")).toString()
                             : QString();
    AccountLedgerLink::open(m_ctx, code, this);
}
