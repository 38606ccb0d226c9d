#include "reports/trade/TradeReportWindow.h"

#include "data/Database.h"
#include "print/Format.h"
#include "reports/common/CodePickBox.h"
#include "reports/common/LineOpener.h"
#include "reports/common/PagedRowsModel.h"
#include "reports/common/PartyFilters.h"
#include "shell/AppContext.h"
#include "ui/DateBox.h"
#include "ui/MatchCombo.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const auto combo = &PartyFilters::listBox;

} // namespace

TradeReportWindow::TradeReportWindow(AppContext& ctx, TradeSide side, const Names& objectName,
                                     const Names& caption, QWidget* parent)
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

    m_parties = std::make_unique<PartyFilters>(ctx, this, sale ? 120 : 210);
    m_parties->place(f, 1);
    m_opts = {m_parties->option(0), m_parties->option(1), m_parties->option(2), m_parties->option(3)};
    // The dates show, and can be set, before the period is first ticked.
    m_parties->fromBox()->setEnabled(true);
    m_parties->toBox()->setEnabled(true);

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
}

TradeReportWindow::~TradeReportWindow() = default;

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

    QStringList names;
    for (const Total& t : totals)
        names << t.name;
    m_totals = addDetailTotals(names);
    for (int i = 0; i < totals.size(); ++i)
        m_totals[i]->setVisible(totals[i].shown);
}

TradeFilter TradeReportWindow::filter() const
{
    TradeFilter f;
    auto id = [](const MatchCombo* c) { return c->matchedId().toLongLong(); };
    f.party = m_parties->party();
    f.employee = m_parties->employee();
    f.partyType = m_parties->partyType();
    if (m_parties->period()) {
        f.from = m_parties->from();
        f.to = m_parties->to();
    }
    if (m_side == TradeSide::Sale) {
        if (m_opts[4]->isChecked())
            f.sector = id(m_sectors);
        if (m_opts[5]->isChecked())
            f.department = m_departments->matchedId().toString();
        if (m_opts[6]->isChecked())
            f.region1 = id(m_regions1);
        if (m_opts[7]->isChecked())
            f.region2 = id(m_regions2);
    }
    return f;
}

QList<ReportWindow::Check> TradeReportWindow::checks(Action action) const
{
    const bool sale = m_side == TradeSide::Sale;
    auto chosen = [this](int opt, const MatchCombo* box) {
        return [this, opt, box] { return !m_opts[opt]->isChecked() || box->matches(); };
    };
    QList<Check> out;
    out << m_parties->typeCheck() << m_parties->partyCheck(action);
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
    out << m_parties->employeeCheck(action);
    out << Check{[this] { return !m_parties->period() || m_parties->from() <= m_parties->to(); },
                 QStringLiteral("Invalid Period"),
                 QStringLiteral("The period's first date is after its last date"), m_parties->fromBox()};
    return out;
}

void TradeReportWindow::showRows(
    const QStringList& fields, std::function<QList<QVariantList>(const QVariantList* after, int limit)> fetch)
{
    m_parties->partyBox()->hideList();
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
    h.period = m_parties->period();
    h.from = m_parties->from();
    h.to = m_parties->to();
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
