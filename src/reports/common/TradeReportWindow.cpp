/*
 * Gives the trade reports one shared window. The constructor builds the filter panel; a derived
 * window then calls makeResult(), and each run fills what that made through showRows() and
 * showTotals(). makeResult() has to come first, since the grid, the model and the totals boxes are
 * null or empty until then. Filters, checks and heading are read from the panel's controls at the
 * moment of the call, so they can differ from the rows shown once the user changes a control.
 */
#include "reports/common/TradeReportWindow.h"

#include "print/Format.h"
#include "reports/common/CodePickBox.h"
#include "reports/common/LineOpener.h"
#include "reports/common/PagedRowsModel.h"
#include "reports/common/TradeFilterPanel.h"
#include "shell/AppContext.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

TradeReportWindow::TradeReportWindow(AppContext& ctx, TradeSide side, const Names& objectName,
                                     const Names& caption, QWidget* parent, Panel panel)
    : ReportWindow(ctx, side == TradeSide::Sale ? objectName.sale : objectName.purchase,
                   side == TradeSide::Sale ? caption.sale : caption.purchase,
                   DisplayButton | PrintButton | ExcelButton, parent),
      m_side(side)
{
    const QString& heading = side == TradeSide::Sale ? caption.sale : caption.purchase;
    QGridLayout* f = filters();
    auto* title = new QLabel(heading, this);
    title->setObjectName(QStringLiteral("Heading"));
    f->addWidget(title, 0, 0, 1, 4);
    m_panel =
        new TradeFilterPanel(ctx, this, side, TradeFilterPanel::trade(side, true, panel == Panel::Items));
    // Row 0 holds the title, so the panel's rows start at 1.
    m_panel->place(f, 1);
    // The dates show, and can be set, before the period is first ticked.
    m_panel->from()->setEnabled(true);
    m_panel->to()->setEnabled(true);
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
    // The boxes come back in the order of the names; the loop below and showTotals() match them by
    // position.
    m_totals = addDetailTotals(names);
    // A total that is not shown is hidden, not left out, so with the second of three hidden the
    // third value still belongs at index 2.
    for (int i = 0; i < totals.size(); ++i)
        m_totals[i]->setVisible(totals[i].shown);
}

TradeFilter TradeReportWindow::filter() const
{
    return m_panel->filter();
}

QList<ReportWindow::Check> TradeReportWindow::checks(Action action) const
{
    // Only the party, the employee and the item categories are worded for Print; the item sale
    // summary names its print in the customer type's message as well.
    const QString verb = TradeFilterPanel::verbOf(action);
    // option() gives null for a filter the panel lacks, so a category box marks an item report.
    const bool saleItems = m_panel->option(TradeFilterPanel::Category) && m_side == TradeSide::Sale;
    QList<Check> out = m_panel->checks(QStringLiteral("report"), [&](TradeFilterPanel::Index i) {
        switch (i) {
        case TradeFilterPanel::Party:
        case TradeFilterPanel::Employee:
        case TradeFilterPanel::Category:
        case TradeFilterPanel::SubCategory:
            return verb;
        case TradeFilterPanel::PartyType:
            return saleItems ? verb : QStringLiteral("view");
        default:
            return QStringLiteral("view");
        }
    });
    QDateEdit* from = m_panel->from();
    QDateEdit* to = m_panel->to();
    // Equal dates pass as a period of one day, and with the period unticked the dates are not
    // compared at all.
    out << Check{[this, from, to] { return !m_panel->period() || from->date() <= to->date(); },
                 QStringLiteral("Invalid Period"),
                 QStringLiteral("The period's first date is after its last date"), from};
    return out;
}

void TradeReportWindow::showRows(
    const QStringList& fields, std::function<QList<QVariantList>(const QVariantList* after, int limit)> fetch)
{
    m_panel->party()->hideList();
    PagedRowsModel::Source source;
    source.fields = fields;
    source.fetch = std::move(fetch);
    m_model->setSource(source);
    // An empty result has no first row to make current.
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, 0));
}

void TradeReportWindow::showTotals(const QList<double>& values)
{
    // value(i) gives 0 past the end of the list, so a short list leaves zeros in the remaining
    // boxes and surplus values are ignored.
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
    // The dates are filled in even when the period is off; this flag decides whether they count.
    h.period = m_panel->period();
    h.from = m_panel->from()->date();
    h.to = m_panel->to()->date();
    h.yearEnd = m_ctx.FYEnd;
    return h;
}

TradePrint::Reader TradeReportWindow::rowsReader() const
{
    return m_model->reader();
}

void TradeReportWindow::printPreview(const Print::Layout& layout, const Print::ReportData& rows)
{
    // Set before preview(), so the context already names the side when the preview starts: 3 for
    // sale, 1 for purchase.
    m_ctx.SaleOrPurchase = m_side == TradeSide::Sale ? 3 : 1;
    preview(layout, rows);
}
