#include "reports/common/TradeReportWindow.h"

#include "data/Database.h"
#include "print/Format.h"
#include "reports/common/CategoryLists.h"
#include "reports/common/CodePickBox.h"
#include "reports/common/LineOpener.h"
#include "reports/common/PagedRowsModel.h"
#include "reports/common/PeriodEnd.h"
#include "shell/AppContext.h"
#include "ui/MatchCombo.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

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

TradeReportWindow::TradeReportWindow(AppContext& ctx, TradeSide side, const Names& objectName,
                                     const Names& caption, QWidget* parent, Panel panel)
    : ReportWindow(ctx, side == TradeSide::Sale ? objectName.sale : objectName.purchase,
                   side == TradeSide::Sale ? caption.sale : caption.purchase,
                   DisplayButton | PrintButton | ExcelButton, parent),
      m_side(side)
{
    const bool sale = side == TradeSide::Sale;
    const QString& heading = sale ? caption.sale : caption.purchase;
    const Database& db = *ctx.AppConn;
    QGridLayout* f = filters();
    auto* title = new QLabel(heading, this);
    title->setObjectName(QStringLiteral("Heading"));
    f->addWidget(title, 0, 0, 1, 4);

    m_party = CodePickBox::accounts(ctx, this, CodePickBox::Single, {sale ? 120 : 210},
                                    {{QStringLiteral("ACodeTxt")},
                                     {QStringLiteral("Acc")},
                                     QStringLiteral("AccCodeList"),
                                     QStringLiteral("AListTimer")});
    m_employees = combo(this, QStringLiteral("EmployeeList"),
                        db.query(QStringLiteral("SELECT EmpID, EmpName FROM Employees ORDER BY EmpName")),
                        QStringLiteral("EmpID"), QStringLiteral("EmpName"));
    m_types =
        combo(this, QStringLiteral("SubList"),
              db.query(QStringLiteral(
                           "SELECT Level2ID, L2AccName FROM AccLevel2 WHERE TypeID = ? ORDER BY L2AccName"),
                       {sale ? 120 : 210}),
              QStringLiteral("Level2ID"), QStringLiteral("L2AccName"));
    m_from = dateBox(this, QStringLiteral("DateFrom"));
    m_to = dateBox(this, QStringLiteral("DateTo"));
    const PeriodEnd::Span opening = PeriodEnd::opening(ctx);
    m_from->setDate(opening.from);
    m_to->setDate(opening.to);

    const QString party = sale ? QStringLiteral("Customer") : QStringLiteral("Vendor");
    m_opts << addOption(QStringLiteral("SelectionOpt0"), party, {m_party->codeBox(), m_party->nameBox()});
    m_opts << addOption(QStringLiteral("SelectionOpt1"), QStringLiteral("Employee"), {m_employees});
    m_opts << addOption(QStringLiteral("SelectionOpt2"), party + QStringLiteral(" Type"), {m_types});
    m_opts << addOption(QStringLiteral("SelectionOpt3"), QStringLiteral("Period From"), {m_from, m_to});
    // The dates show, and can be set, before the period is first ticked.
    m_from->setEnabled(true);
    m_to->setEnabled(true);

    f->addWidget(m_opts[0], 1, 0);
    f->addWidget(m_party->codeBox(), 1, 1);
    f->addWidget(m_party->nameBox(), 1, 2, 1, 2);
    f->addWidget(m_opts[1], 2, 0);
    f->addWidget(m_employees, 2, 1, 1, 3);
    f->addWidget(m_opts[2], 3, 0);
    f->addWidget(m_types, 3, 1, 1, 3);
    f->addWidget(m_opts[3], 4, 0);
    f->addWidget(m_from, 4, 1);
    f->addWidget(new QLabel(QStringLiteral("To"), this), 4, 2);
    f->addWidget(m_to, 4, 3);

    if (sale) {
        m_sectors =
            combo(this, QStringLiteral("SectorList"),
                  db.query(QStringLiteral("SELECT SectorID, SectorName FROM BizSectors ORDER BY SectorName")),
                  QStringLiteral("SectorID"), QStringLiteral("SectorName"));
        m_departments = combo(this, QStringLiteral("EmpDeptt"),
                              db.query(QStringLiteral("SELECT Department FROM Employees GROUP BY Department"
                                                      " HAVING Department IS NOT NULL ORDER BY Department")),
                              QStringLiteral("Department"), QStringLiteral("Department"));
        m_regions1 = combo(
            this, QStringLiteral("RegionList1"),
            db.query(QStringLiteral("SELECT Region1ID, Region1Name FROM Regions1 ORDER BY Region1Name")),
            QStringLiteral("Region1ID"), QStringLiteral("Region1Name"));
        m_regions2 = new MatchCombo(this);
        m_regions2->setObjectName(QStringLiteral("RegionList2"));
        m_opts << addOption(QStringLiteral("SelectionOpt4"), QStringLiteral("Business Sector"), {m_sectors});
        m_opts << addOption(QStringLiteral("SelectionOpt5"), QStringLiteral("Department"), {m_departments});
        m_opts << addOption(QStringLiteral("SelectionOpt6"), QStringLiteral("Main Region"), {m_regions1});
        m_opts << addOption(QStringLiteral("SelectionOpt7"), QStringLiteral("Sub Region"), {m_regions2});
        m_opts[7]->setEnabled(false);
        connect(m_opts[6], &QCheckBox::toggled, this, [this](bool on) {
            m_opts[7]->setEnabled(on);
            if (!on)
                m_opts[7]->setChecked(false);
        });
        connect(m_regions1, &QComboBox::currentTextChanged, this, [this] { listSubRegions(); });
        for (int i = 4; i < 8; ++i)
            f->addWidget(m_opts[i], 1 + i - 4, 4);
        f->addWidget(m_sectors, 1, 5);
        f->addWidget(m_departments, 2, 5);
        f->addWidget(m_regions1, 3, 5);
        f->addWidget(m_regions2, 4, 5);
    }
    if (panel == Panel::Items) {
        while (m_opts.size() < 8)
            m_opts << nullptr;
        m_categories = new MatchCombo(this);
        m_categories->setObjectName(QStringLiteral("Cat"));
        CategoryLists::fillCategories(db, m_categories);
        m_subCategories = new MatchCombo(this);
        m_subCategories->setObjectName(QStringLiteral("SubCat"));
        m_opts << addOption(QStringLiteral("SelectionOpt8"), QStringLiteral("Item Category"), {m_categories});
        m_opts << addOption(QStringLiteral("SelectionOpt9"), QStringLiteral("Sub Category"),
                            {m_subCategories});
        // The sub-category box can be ticked before any category; clearing the category clears it.
        connect(m_opts[8], &QCheckBox::toggled, this, [this](bool on) {
            m_opts[9]->setEnabled(on);
            if (!on)
                m_opts[9]->setChecked(false);
        });
        connect(m_categories, &QComboBox::currentTextChanged, this,
                [this] { CategoryLists::followCategory(*m_ctx.AppConn, m_categories, m_subCategories); });
        f->addWidget(m_opts[8], 5, 0);
        f->addWidget(m_categories, 5, 1, 1, 3);
        f->addWidget(m_opts[9], 6, 0);
        f->addWidget(m_subCategories, 6, 1, 1, 3);
    }
}

bool TradeReportWindow::ticked(int option) const
{
    const QCheckBox* box = m_opts.value(option);
    return box && box->isChecked();
}

void TradeReportWindow::listSubRegions()
{
    // The sub regions of the main region named; none while it names none.
    const QVariant region = m_regions1->matchedId();
    m_regions2->setRows(m_ctx.AppConn->query(QStringLiteral("SELECT Region2ID, Region2Name FROM Regions2"
                                                            " WHERE Region1ID = ? ORDER BY Region2Name"),
                                             {region.isNull() ? QVariant(0) : region}),
                        QStringLiteral("Region2ID"), QStringLiteral("Region2Name"));
}

void TradeReportWindow::makeResult(const QList<PagedRowsModel::Column>& columns, const QList<Total>& totals)
{
    m_model = new PagedRowsModel(columns, PagedRowsModel::DefaultPageSize, this);
    m_grid = makeGrid(QStringLiteral("DetailGrid"), m_model, 2);
    body()->addWidget(m_grid, 1);
    new LineOpener(m_ctx, m_grid, m_model, nullptr, this);

    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("DetailTotals"));
    auto* row = new QHBoxLayout(frame);
    auto* label = new QLabel(QStringLiteral("Totals"), frame);
    label->setObjectName(QStringLiteral("TotLbl"));
    row->addWidget(label, 1);
    for (const Total& t : totals) {
        QLineEdit* box = totalBox(frame, t.name);
        box->setVisible(t.shown);
        m_totals << box;
        row->addWidget(box);
    }
    body()->addWidget(frame);
}

TradeFilter TradeReportWindow::filter() const
{
    TradeFilter f;
    auto id = [](const MatchCombo* c) { return c->matchedId().toLongLong(); };
    if (ticked(0))
        f.party = m_party->code().toLongLong();
    if (ticked(1))
        f.employee = id(m_employees);
    if (ticked(2))
        f.partyType = id(m_types);
    if (ticked(3)) {
        f.from = m_from->date();
        f.to = m_to->date();
    }
    if (ticked(4))
        f.sector = id(m_sectors);
    if (ticked(5))
        f.department = m_departments->matchedId().toString();
    if (ticked(6))
        f.region1 = id(m_regions1);
    if (ticked(7))
        f.region2 = id(m_regions2);
    // The id of the row the text names now, never one chosen before the text changed.
    if (ticked(8))
        f.category = m_categories->matchedId().toString();
    if (ticked(9))
        f.subCategory = m_subCategories->matchedId().toString();
    return f;
}

QList<ReportWindow::Check> TradeReportWindow::checks(Action action) const
{
    const bool sale = m_side == TradeSide::Sale;
    const QString verb = action == Action::Print ? QStringLiteral("print") : QStringLiteral("view");
    auto chosen = [this](int opt, const MatchCombo* box) {
        return [this, opt, box] { return !ticked(opt) || box->matches(); };
    };
    QList<Check> out;
    if (m_categories) {
        out << Check{chosen(8, m_categories), QStringLiteral("Invalid Category"),
                     QStringLiteral("Select a valid item category to %1 report").arg(verb), m_categories};
        out << Check{chosen(9, m_subCategories), QStringLiteral("Invalid Category"),
                     QStringLiteral("Select a valid sub item category to %1 report").arg(verb),
                     m_subCategories};
    }
    // The item sale summary names its print in the customer type's message as well.
    const QString typeVerb = m_categories && sale ? verb : QStringLiteral("view");
    out << Check{chosen(2, m_types),
                 sale ? QStringLiteral("Invalid Customer Type") : QStringLiteral("Invalid Vendor Type"),
                 sale ? QStringLiteral("Select a valid customer type to %1 report").arg(typeVerb)
                      : QStringLiteral("Select a valid vendor type to view report"),
                 m_types};
    out << Check{[this] { return !ticked(0) || m_party->hasCode(); }, QStringLiteral("Invalid Party"),
                 QStringLiteral("Select a valid party to %1 report").arg(verb), m_party->codeBox()};
    if (sale) {
        out << Check{chosen(6, m_regions1), QStringLiteral("Invalid Region"),
                     QStringLiteral("Select a valid region to view report"), m_regions1};
        out << Check{chosen(7, m_regions2), QStringLiteral("Invalid Region"),
                     QStringLiteral("Select a valid region to view report"), m_regions2};
        out << Check{chosen(4, m_sectors), QStringLiteral("Invalid Sector"),
                     QStringLiteral("Select a valid sector to view report"), m_sectors};
        out << Check{chosen(5, m_departments), QStringLiteral("Invalid Department"),
                     QStringLiteral("Select a valid department to view report"), m_departments};
    }
    out << Check{chosen(1, m_employees), QStringLiteral("Invalid Employee"),
                 QStringLiteral("Select a valid employee to %1 report").arg(verb), m_employees};
    out << Check{[this] { return !ticked(3) || m_from->date() <= m_to->date(); },
                 QStringLiteral("Invalid Period"),
                 QStringLiteral("The period's first date is after its last date"), m_from};
    return out;
}

void TradeReportWindow::showRows(
    const QStringList& fields, std::function<QList<QVariantList>(const QVariantList* after, int limit)> fetch)
{
    m_party->hideList();
    PagedRowsModel::Source source;
    source.fields = fields;
    source.fetch = std::move(fetch);
    m_model->setSource(source);
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, 0));
}

void TradeReportWindow::showTotals(const QList<double>& values)
{
    for (int i = 0; i < m_totals.size(); ++i)
        m_totals[i]->setText(Format::number(values.value(i), Format::Grid));
}

QStringList TradeReportWindow::totalTexts() const
{
    QStringList out;
    for (const QLineEdit* box : m_totals)
        out << box->text();
    return out;
}

TradePrint::Heading TradeReportWindow::heading() const
{
    TradePrint::Heading h;
    h.side = m_side;
    h.period = ticked(3);
    h.from = m_from->date();
    h.to = m_to->date();
    h.yearEnd = m_ctx.FYEnd;
    return h;
}

TradePrint::Reader TradeReportWindow::rowsReader() const
{
    return m_model->reader();
}

void TradeReportWindow::printPreview(const Print::Layout& layout, const Print::ReportData& rows)
{
    m_ctx.SaleOrPurchase = m_side == TradeSide::Sale ? 3 : 1;
    preview(layout, rows);
}
