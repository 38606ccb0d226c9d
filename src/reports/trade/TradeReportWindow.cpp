/*
 * Common part of the trade report windows: it lays out the filter options, turns them into a
 * TradeFilter, and shows the resulting rows and totals. The options are known by their index in
 * m_opts, which the constructor, filter(), checks() and heading() all rely on. A derived window
 * calls makeResult() once to build the grid and total boxes, and only then can showRows(),
 * showTotals() and rowsReader() be used. Printing and the sheet draw on the same state through
 * heading(), totalTexts() and printPreview().
 */
#include "reports/trade/TradeReportWindow.h"

#include "data/Database.h"
#include "print/Format.h"
#include "reports/common/CodePickBox.h"
#include "reports/common/FilterBoxes.h"
#include "reports/common/LineOpener.h"
#include "reports/common/PagedRowsModel.h"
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

// Fixes the option numbers: 0 party, 1 employee, 2 party type, 3 period, and on the sale side 4
// sector, 5 department, 6 main region, 7 sub region. The purchase side has neither the last four
// options nor their boxes, so code that touches them must test the side first.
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

    const PartyFilters panel = addPartyFilters(sale ? 120 : 210);
    m_opts = panel.opts;
    m_party = panel.party;
    m_employees = panel.employees;
    m_types = panel.types;
    m_from = panel.from;
    m_to = panel.to;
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
        m_sectors = FilterBoxes::listBox(
            this, QStringLiteral("SectorList"),
            db.query(QStringLiteral("SELECT SectorID, SectorName FROM BizSectors ORDER BY SectorName")),
            QStringLiteral("SectorID"), QStringLiteral("SectorName"));
        // The grouping lists each department once and the HAVING drops employees without one. The
        // name serves as its own ID, which is why filter() takes it as text.
        m_departments = FilterBoxes::listBox(
            this, QStringLiteral("EmpDeptt"),
            db.query(QStringLiteral("SELECT Department FROM Employees GROUP BY Department"
                                    " HAVING Department IS NOT NULL ORDER BY Department")),
            QStringLiteral("Department"), QStringLiteral("Department"));
        m_regions1 = FilterBoxes::listBox(
            this, QStringLiteral("RegionList1"),
            db.query(QStringLiteral("SELECT Region1ID, Region1Name FROM Regions1 ORDER BY Region1Name")),
            QStringLiteral("Region1ID"), QStringLiteral("Region1Name"));
        // Made without rows, since its list depends on the main region; listSubRegions() fills it.
        m_regions2 = new MatchCombo(this);
        m_regions2->setObjectName(QStringLiteral("RegionList2"));
        // The order of these four additions gives them indexes 4 to 7.
        m_opts << addOption(QStringLiteral("SelectionOpt4"), QStringLiteral("Business Sector"), {m_sectors});
        m_opts << addOption(QStringLiteral("SelectionOpt5"), QStringLiteral("Department"), {m_departments});
        m_opts << addOption(QStringLiteral("SelectionOpt6"), QStringLiteral("Main Region"), {m_regions1});
        m_opts << addOption(QStringLiteral("SelectionOpt7"), QStringLiteral("Sub Region"), {m_regions2});
        // A sub region can be chosen only under a main region. Unticking the main region unticks
        // this one as well, so filter() does not go on using a sub region whose option is
        // disabled.
        m_opts[7]->setEnabled(false);
        connect(m_opts[6], &QCheckBox::toggled, this, [this](bool on) {
            m_opts[7]->setEnabled(on);
            if (!on)
                m_opts[7]->setChecked(false);
        });
        // Follows the text, not just a pick from the list, so typing another region also renews
        // the sub regions.
        connect(m_regions1, &QComboBox::currentTextChanged, this, [this] { listSubRegions(); });
        // Option 4 lands in grid row 1 and option 7 in row 4, each beside its box in column 5.
        for (int i = 4; i < 8; ++i)
            f->addWidget(m_opts[i], 1 + i - 4, 4);
        f->addWidget(m_sectors, 1, 5);
        f->addWidget(m_departments, 2, 5);
        f->addWidget(m_regions1, 3, 5);
        f->addWidget(m_regions2, 4, 5);
    }
}

void TradeReportWindow::listSubRegions()
{
    // The sub regions of the main region named; none while it names none.
    const QVariant region = m_regions1->matchedId();
    // With no match, 0 is bound in place of the null ID and the rows are still replaced, so the
    // previous region's sub regions do not linger.
    m_regions2->setRows(m_ctx.AppConn->query(QStringLiteral("SELECT Region2ID, Region2Name FROM Regions2"
                                                            " WHERE Region1ID = ? ORDER BY Region2Name"),
                                             {region.isNull() ? QVariant(0) : region}),
                        QStringLiteral("Region2ID"), QStringLiteral("Region2Name"));
}

// Needed before any rows or totals are shown, as m_model, m_grid and the total boxes are created
// here. The order of `totals` is the order in which showTotals() expects its values.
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
        // A hidden box still joins m_totals, so it keeps its position and its text still appears
        // in totalTexts().
        box->setVisible(t.shown);
        m_totals << box;
        row->addWidget(box);
    }
    body()->addWidget(frame);
}

// Sets a field only for a ticked option; the others keep the TradeFilter's defaults whatever their
// boxes hold. A ticked list option whose text matches nothing would give ID 0, a case that
// checks() tests for.
TradeFilter TradeReportWindow::filter() const
{
    TradeFilter f;
    auto id = [](const MatchCombo* c) { return c->matchedId().toLongLong(); };
    if (m_opts[0]->isChecked())
        f.party = m_party->code().toLongLong();
    if (m_opts[1]->isChecked())
        f.employee = id(m_employees);
    if (m_opts[2]->isChecked())
        f.partyType = id(m_types);
    // Both dates are set together, so a period has two ends or none.
    if (m_opts[3]->isChecked()) {
        f.from = m_from->date();
        f.to = m_to->date();
    }
    // Options 4 to 7 exist only for sales; reading them on the purchase side would run past the
    // end of m_opts.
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

// Lists the conditions the chosen options must meet, each with its title, message and the box
// concerned. An unticked option passes whatever its box holds. The action changes only the verb in
// the party and employee messages.
QList<ReportWindow::Check> TradeReportWindow::checks(Action action) const
{
    const bool sale = m_side == TradeSide::Sale;
    const QString verb = action == Action::Print ? QStringLiteral("print") : QStringLiteral("view");
    // Returns a test that reads the option and box when it is called, not when the list is built.
    // The index and pointer are captured by value because they must outlive this call.
    auto chosen = [this](int opt, const MatchCombo* box) {
        return [this, opt, box] { return !m_opts[opt]->isChecked() || box->matches(); };
    };
    QList<Check> out;
    out << Check{chosen(2, m_types),
                 sale ? QStringLiteral("Invalid Customer Type") : QStringLiteral("Invalid Vendor Type"),
                 sale ? QStringLiteral("Select a valid customer type to view report")
                      : QStringLiteral("Select a valid vendor type to view report"),
                 m_types};
    out << Check{[this] { return !m_opts[0]->isChecked() || m_party->hasCode(); },
                 QStringLiteral("Invalid Party"),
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
    // A single day passes, as 5 March to 5 March; 6 March to 5 March does not.
    out << Check{[this] { return !m_opts[3]->isChecked() || m_from->date() <= m_to->date(); },
                 QStringLiteral("Invalid Period"),
                 QStringLiteral("The period's first date is after its last date"), m_from};
    return out;
}

// Gives the model a new source: `fields` names the values of a row by position, and `fetch`
// returns up to `limit` rows following `after`. The first row becomes current only if there is
// one, so an empty result is left without a selection here.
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

// Fills the boxes by position. A box with no matching value shows 0, and values beyond the last
// box are ignored.
void TradeReportWindow::showTotals(const QList<double>& values)
{
    for (int i = 0; i < m_totals.size(); ++i)
        m_totals[i]->setText(Format::number(values.value(i), Format::Grid));
}

// Takes the formatted texts as they stand, hidden boxes included, so the sheet carries the same
// figures as the window.
QStringList TradeReportWindow::totalTexts() const
{
    QStringList out;
    for (const QLineEdit* box : m_totals)
        out << box->text();
    return out;
}

// Reads the boxes at the time of the call. The dates are filled in even with the period unticked,
// so h.period must be consulted before they are used.
TradePrint::Heading TradeReportWindow::heading() const
{
    TradePrint::Heading h;
    h.side = m_side;
    h.period = m_opts[3]->isChecked();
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
    // Set before the preview opens because the context is shared; the value stays there after this
    // call.
    m_ctx.SaleOrPurchase = m_side == TradeSide::Sale ? 3 : 1;
    preview(layout, rows);
}
