#include "reports/common/TradeFilterPanel.h"

#include "data/Database.h"
#include "reports/common/CategoryLists.h"
#include "reports/common/CodePickBox.h"
#include "reports/common/PeriodEnd.h"
#include "shell/AppContext.h"
#include "ui/MatchCombo.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

const QDate FirstDate(2000, 1, 1);
const QDate LastDate(2030, 12, 31);

QDateEdit* dateBox(QWidget* parent, const QString& name)
{
    auto* box = new QDateEdit(parent);
    box->setObjectName(name);
    box->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    box->setCalendarPopup(true);
    box->setDateRange(FirstDate, LastDate);
    return box;
}

MatchCombo* combo(QWidget* parent, const QString& name, const Recordset& rows, const QString& id,
                  const QString& shown)
{
    auto* box = new MatchCombo(parent);
    box->setObjectName(name);
    box->setRows(rows, id, shown);
    return box;
}

} // namespace

TradeFilterPanel::TradeFilterPanel(AppContext& ctx, QWidget* window, TradeSide side, bool partyType,
                                   const AddOption& addOption, bool categories)
    : QObject(window), m_ctx(ctx), m_window(window), m_side(side)
{
    const bool sale = side == TradeSide::Sale;
    const Database& db = *ctx.AppConn;
    m_opts.resize(10);

    m_party = CodePickBox::accounts(ctx, window, CodePickBox::Single, {sale ? 120 : 210},
                                    {{QStringLiteral("ACodeTxt")},
                                     {QStringLiteral("Acc")},
                                     QStringLiteral("AccCodeList"),
                                     QStringLiteral("AListTimer")});
    m_employees = combo(window, QStringLiteral("EmployeeList"),
                        db.query(QStringLiteral("SELECT EmpID, EmpName FROM Employees ORDER BY EmpName")),
                        QStringLiteral("EmpID"), QStringLiteral("EmpName"));
    m_from = dateBox(window, QStringLiteral("DateFrom"));
    m_to = dateBox(window, QStringLiteral("DateTo"));
    const PeriodEnd::Span opening = PeriodEnd::opening(ctx);
    m_from->setDate(opening.from);
    m_to->setDate(opening.to);

    const QString partyName = sale ? QStringLiteral("Customer") : QStringLiteral("Vendor");
    m_opts[Party] =
        addOption(QStringLiteral("SelectionOpt0"), partyName, {m_party->codeBox(), m_party->nameBox()});
    m_opts[Employee] = addOption(QStringLiteral("SelectionOpt1"), QStringLiteral("Employee"), {m_employees});
    if (partyType) {
        m_types = combo(window, QStringLiteral("SubList"),
                        db.query(QStringLiteral("SELECT Level2ID, L2AccName FROM AccLevel2 WHERE TypeID = ?"
                                                " ORDER BY L2AccName"),
                                 {sale ? 120 : 210}),
                        QStringLiteral("Level2ID"), QStringLiteral("L2AccName"));
        m_opts[PartyType] =
            addOption(QStringLiteral("SelectionOpt2"), partyName + QStringLiteral(" Type"), {m_types});
    }
    m_opts[Period] =
        addOption(QStringLiteral("SelectionOpt3"), QStringLiteral("Period From"), {m_from, m_to});
    if (categories) {
        m_categories = new MatchCombo(window);
        m_categories->setObjectName(QStringLiteral("Cat"));
        CategoryLists::fillCategories(db, m_categories);
        m_subCategories = new MatchCombo(window);
        m_subCategories->setObjectName(QStringLiteral("SubCat"));
        m_opts[Category] =
            addOption(QStringLiteral("SelectionOpt8"), QStringLiteral("Item Category"), {m_categories});
        m_opts[SubCategory] =
            addOption(QStringLiteral("SelectionOpt9"), QStringLiteral("Sub Category"), {m_subCategories});
        // The sub-category box can be ticked before any category; clearing the category clears it.
        connect(m_opts[Category], &QCheckBox::toggled, this, [this](bool on) {
            m_opts[SubCategory]->setEnabled(on);
            if (!on)
                m_opts[SubCategory]->setChecked(false);
        });
        connect(m_categories, &QComboBox::currentTextChanged, this,
                [this] { CategoryLists::followCategory(*m_ctx.AppConn, m_categories, m_subCategories); });
    }

    if (!sale)
        return;
    m_sectors =
        combo(window, QStringLiteral("SectorList"),
              db.query(QStringLiteral("SELECT SectorID, SectorName FROM BizSectors ORDER BY SectorName")),
              QStringLiteral("SectorID"), QStringLiteral("SectorName"));
    m_departments = combo(window, QStringLiteral("EmpDeptt"),
                          db.query(QStringLiteral("SELECT Department FROM Employees GROUP BY Department"
                                                  " HAVING Department IS NOT NULL ORDER BY Department")),
                          QStringLiteral("Department"), QStringLiteral("Department"));
    m_regions1 =
        combo(window, QStringLiteral("RegionList1"),
              db.query(QStringLiteral("SELECT Region1ID, Region1Name FROM Regions1 ORDER BY Region1Name")),
              QStringLiteral("Region1ID"), QStringLiteral("Region1Name"));
    m_regions2 = new MatchCombo(window);
    m_regions2->setObjectName(QStringLiteral("RegionList2"));
    m_opts[Sector] =
        addOption(QStringLiteral("SelectionOpt4"), QStringLiteral("Business Sector"), {m_sectors});
    m_opts[Department] =
        addOption(QStringLiteral("SelectionOpt5"), QStringLiteral("Department"), {m_departments});
    m_opts[Region1] = addOption(QStringLiteral("SelectionOpt6"), QStringLiteral("Main Region"), {m_regions1});
    m_opts[Region2] = addOption(QStringLiteral("SelectionOpt7"), QStringLiteral("Sub Region"), {m_regions2});
    m_opts[Region2]->setEnabled(false);
    connect(m_opts[Region1], &QCheckBox::toggled, this, [this](bool on) {
        m_opts[Region2]->setEnabled(on);
        if (!on)
            m_opts[Region2]->setChecked(false);
    });
    connect(m_regions1, &QComboBox::currentTextChanged, this, [this] { listSubRegions(); });
}

void TradeFilterPanel::place(QGridLayout* f, int row) const
{
    f->addWidget(m_opts[Party], row, 0);
    f->addWidget(m_party->codeBox(), row, 1);
    f->addWidget(m_party->nameBox(), row, 2, 1, 2);
    f->addWidget(m_opts[Employee], row + 1, 0);
    f->addWidget(m_employees, row + 1, 1, 1, 3);
    int periodRow = row + 2;
    if (m_types) {
        f->addWidget(m_opts[PartyType], row + 2, 0);
        f->addWidget(m_types, row + 2, 1, 1, 3);
        ++periodRow;
    }
    f->addWidget(m_opts[Period], periodRow, 0);
    f->addWidget(m_from, periodRow, 1);
    auto* to = new QLabel(QStringLiteral("To"), m_window);
    to->setObjectName(QStringLiteral("EndLbl"));
    f->addWidget(to, periodRow, 2);
    f->addWidget(m_to, periodRow, 3);
    if (m_categories) {
        f->addWidget(m_opts[Category], periodRow + 1, 0);
        f->addWidget(m_categories, periodRow + 1, 1, 1, 3);
        f->addWidget(m_opts[SubCategory], periodRow + 2, 0);
        f->addWidget(m_subCategories, periodRow + 2, 1, 1, 3);
    }
    if (m_side != TradeSide::Sale)
        return;
    for (int i = Sector; i <= Region2; ++i)
        f->addWidget(m_opts[i], row + i - Sector, 4);
    f->addWidget(m_sectors, row, 5);
    f->addWidget(m_departments, row + 1, 5);
    f->addWidget(m_regions1, row + 2, 5);
    f->addWidget(m_regions2, row + 3, 5);
}

void TradeFilterPanel::listSubRegions()
{
    // The sub regions of the main region named; none while it names none.
    const QVariant region = m_regions1->matchedId();
    m_regions2->setRows(m_ctx.AppConn->query(QStringLiteral("SELECT Region2ID, Region2Name FROM Regions2"
                                                            " WHERE Region1ID = ? ORDER BY Region2Name"),
                                             {region.isNull() ? QVariant(0) : region}),
                        QStringLiteral("Region2ID"), QStringLiteral("Region2Name"));
}

bool TradeFilterPanel::period() const
{
    return m_opts[Period]->isChecked();
}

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

QList<ReportWindow::Check> TradeFilterPanel::checks(const QString& noun,
                                                    const std::function<QString(Index)>& verb) const
{
    const bool sale = m_side == TradeSide::Sale;
    QList<ReportWindow::Check> out;
    auto add = [&](Index i, QWidget* focus, std::function<bool()> passes, const QString& title,
                   const QString& what) {
        if (!m_opts[i])
            return;
        QCheckBox* opt = m_opts[i];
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
