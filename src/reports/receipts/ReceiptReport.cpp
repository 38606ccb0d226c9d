/*
 * Shows receipts or payments in a grid that loads by pages, with four totals below, and prints the
 * rows it shows. run() takes the filters from the panel, reads the totals and gives the model a
 * source that fetches pages with those same filters. It also keeps the filters in m_ran, so that
 * print() heads the rows with their own period even when the panel has changed since. The current
 * row's key and type are mirrored into two hidden boxes.
 */
#include "reports/receipts/ReceiptReport.h"

#include "print/Format.h"
#include "print/ReportData.h"
#include "reports/common/CodePickBox.h"
#include "reports/common/DrillDown.h"
#include "reports/common/LineOpener.h"
#include "reports/common/PagedRowsModel.h"
#include "reports/common/PeriodEnd.h"
#include "reports/common/TradeFilterPanel.h"
#include "reports/receipts/ReceiptPrint.h"
#include "shell/AppContext.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace {

QList<PagedRowsModel::Column> columns(TradeSide side)
{
    const bool receipts = side == TradeSide::Sale;
    const QString amount = Format::Plain;
    return {{"       Date", "TranDate", QStringLiteral("dd-MM-yyyy")},
            {"   Tran No.", "TranRefShort", {}},
            {receipts ? "Customer" : "Vendor", "Text1", {}},
            {"Cash / Bank", "Text2", {}},
            {receipts ? "    Cheque No." : "     Cheque No.", "D1", {}},
            {receipts ? " Amount Received" : "    Amount Paid", "Received", amount, Qt::AlignRight},
            {" With-Holding Tax", "Carriage", amount, Qt::AlignRight},
            {" Advance Adjusted", "AdditionalTax", amount, Qt::AlignRight},
            {"       Discount", "Discount", amount, Qt::AlignRight}};
}

// Only the report's own two types open a window.
QList<DrillDown::Target> targets(TradeSide side)
{
    const ReceiptQuery::Types types = ReceiptQuery::types(side);
    // Both types must be known to DrillDown::targetOf, because its result is dereferenced
    // directly.
    return {*DrillDown::targetOf(types.bank), *DrillDown::targetOf(types.petty)};
}

} // namespace

ReceiptReport::ReceiptReport(AppContext& ctx, TradeSide side, QWidget* parent)
    : ReportWindow(
          ctx, side == TradeSide::Sale ? QStringLiteral("ReceiptReport") : QStringLiteral("PaymentReport"),
          side == TradeSide::Sale ? QStringLiteral("Receovery / Receipt Report")
                                  : QStringLiteral("Payment Report"),
          DisplayButton | PrintButton, parent),
      m_query(*ctx.AppConn, ctx.FYID, side)
{
    const bool receipts = side == TradeSide::Sale;
    QGridLayout* f = filters();
    auto* heading = new QLabel(
        receipts ? QStringLiteral("Recovery / Receipt Report") : QStringLiteral("Payment Report"), this);
    heading->setObjectName(QStringLiteral("Label5"));
    f->addWidget(heading, 0, 0, 1, 4);
    m_panel = new TradeFilterPanel(ctx, this, side, TradeFilterPanel::parties());
    m_panel->place(f, 1);

    m_model = new PagedRowsModel(columns(side), PagedRowsModel::DefaultPageSize, this);
    m_grid = makeGrid(QStringLiteral("DetailGrid"), m_model, 2);
    body()->addWidget(m_grid, 1);
    new LineOpener(ctx, m_grid, m_model, nullptr, this, targets(side));
    // The current row's key and type, as the drill-down reads them.
    m_tranNo = new QLineEdit(this);
    m_tranNo->setObjectName(QStringLiteral("LTranNo"));
    m_tranType = new QLineEdit(this);
    m_tranType->setObjectName(QStringLiteral("LTranType"));
    for (QLineEdit* hidden : {m_tranNo, m_tranType})
        hidden->hide();
    // Must follow makeGrid: a view gets a new selection model when its model is set, and a
    // connection to an earlier one would miss the row changes.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { showCurrent(); });
    // A model reset drops the current index without emitting currentRowChanged, so without this
    // the boxes would keep the key of a row that is gone.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { showCurrent(); });

    m_totals = addDetailTotals({"TRec", "TWH", "TAdv", "TDis"});

    // Has to stay last, since a run uses the panel, the model, the grid and the total boxes.
    display(); // opens on every document of the year
}

ReceiptFilter ReceiptReport::filter() const
{
    const TradeFilter f = m_panel->filter();
    return {.partyType = f.partyType, .party = f.party, .employee = f.employee, .from = f.from, .to = f.to};
}

QList<ReportWindow::Check> ReceiptReport::checks(Action action) const
{
    return m_panel->checks(QStringLiteral("report"), action);
}

void ReceiptReport::run()
{
    m_panel->party()->hideList();
    const ReceiptFilter f = filter();
    // Read before anything on screen changes: if this query throws, the old rows, their totals and
    // m_ran still belong together.
    const ReceiptQuery::Totals t = m_query.totals(f);
    PagedRowsModel::Source source;
    source.fields = ReceiptQuery::fields();
    // The query and the filters are captured by value, so a page fetched later, while scrolling,
    // still obeys the filters of this run. The copied query refers to the same database, which
    // must outlive the model's source.
    source.fetch = [query = m_query, f](const QVariantList* after, int limit) {
        return query.page(f, after, limit);
    };
    m_model->setSource(source);
    m_ran = f;
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, 0));
    // In the order of the box names given to addDetailTotals; the loop runs over the boxes, so
    // there must not be more of them than sums.
    const double sums[] = {t.received, t.withheld, t.advance, t.discount};
    for (int i = 0; i < m_totals.size(); ++i)
        m_totals[i]->setText(Format::number(sums[i], Format::Grid));
}

void ReceiptReport::print()
{
    // The period the rows were read for, as the pickers held it.
    const PeriodEnd::Span period{m_ran.from.value_or(QDate()), m_ran.to.value_or(QDate())};
    // Without a period the line gets null, and the invalid dates put into the span above are not
    // used.
    const Print::Layout layout =
        ReceiptPrint::layout(m_ctx, side(), PeriodEnd::line(m_ctx, m_ran.hasPeriod() ? &period : nullptr));
    preview(layout, reportData(*m_model, ReceiptPrint::fields()));
}

void ReceiptReport::showCurrent()
{
    // An invalid index has row -1, which blanks both boxes.
    const int row = m_grid->currentIndex().row();
    m_tranNo->setText(row < 0 ? QString() : m_model->value(row, QStringLiteral("TranNo")).toString());
    m_tranType->setText(row < 0 ? QString() : m_model->value(row, QStringLiteral("TranType")).toString());
}
