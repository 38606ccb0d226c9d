/*
 * Shows invoices page by page with their totals, and below them the history of the current
 * invoice. run() takes the filter, gives the paged model a source bound to it, fills the totals
 * and selects the first row. The selection signal leads to showHistory(), which reads the history
 * by the invoice's key and sums it. m_shown ties the two grids together: it names the invoice
 * whose history is on screen and is empty when there is none, which forces the next read.
 */
#include "reports/activity/ActivityInvoiceWindow.h"

#include "data/Database.h"
#include "print/Format.h"
#include "print/ReportData.h"
#include "reports/common/LineOpener.h"
#include "reports/common/PagedRowsModel.h"
#include "shell/AppContext.h"
#include "ui/RecordsetModel.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The side changes the headings and, for the invoice number alone, the field too: DocNo for sales,
// VendorInvNo for purchases.
QList<PagedRowsModel::Column> masterColumns(TradeSide side)
{
    const bool sale = side == TradeSide::Sale;
    const QString money = Format::Plain;
    return {{"Invoice No.", sale ? "DocNo" : "VendorInvNo", {}, Qt::AlignHCenter},
            {"Invoice Date", "TranDate", Format::VoucherDate, Qt::AlignHCenter},
            {sale ? "Customer" : "Vendor", "AccName", {}},
            {"Invoice Amount", "TrAmounts", money, Qt::AlignRight},
            {sale ? "Amount Rec." : "Amount Paid", "Payments", money, Qt::AlignRight},
            {sale ? "Sale Returns" : "Pur. Returns", "Returns", money, Qt::AlignRight},
            {"W.H. Tax", "WHTaxs", money, Qt::AlignRight},
            {"Adv. Adjusted", "AdvAdjs", money, Qt::AlignRight},
            {"Discount", "Discounts", money, Qt::AlignRight},
            {"Balance Amount", "BalAmt", money, Qt::AlignRight}};
}

QList<RecordsetModel::Column> historyColumns(TradeSide side)
{
    const bool sale = side == TradeSide::Sale;
    const QString money = Format::Plain;
    return {{"Transaction Type", "Name", {}},
            {"Voucher No.", "DocNo2", {}, Qt::AlignHCenter},
            {"Date", "TranDate2", Format::VoucherDate, Qt::AlignHCenter},
            {"Invoice Amount", "TrAmount", money, Qt::AlignRight},
            {sale ? "Amount Received" : "Amount Paid", "Payment", money, Qt::AlignRight},
            {sale ? "Sale Returns" : "Purchase Returns", "Return", money, Qt::AlignRight},
            {"With-Holding Tax", "WHTax", money, Qt::AlignRight},
            {"Advance Adjusted", "AdvAdj", money, Qt::AlignRight},
            {"Discount", "Discount", money, Qt::AlignRight}};
}

} // namespace

ActivityInvoiceWindow::ActivityInvoiceWindow(AppContext& ctx, TradeSide side, QWidget* parent)
    : ActivityReportWindow(
          ctx, side,
          {QStringLiteral("SaleActivityReportInvoice"), QStringLiteral("PurchaseActivityReportInvoice")},
          {QStringLiteral("Sale Activity Report - Invoice Wise"),
           QStringLiteral("Purchase Activity Report - Invoice Wise")},
          parent),
      m_query(*ctx.AppConn, ctx.FYID, side)
{
    m_model = new PagedRowsModel(masterColumns(side), PagedRowsModel::DefaultPageSize, this);
    m_grid = makeGrid(QStringLiteral("DetailGrid"), m_model, 2);
    body()->addWidget(m_grid, 3);
    m_totals = addTotalsFrame(QStringLiteral("DetailTotals"), QStringLiteral("MLbl"),
                              {"InvTxt", "RecTxt", "RetTxt", "WHTxt", "AdvTxt", "DisTxt", "BalTxt"});

    auto* detail = new QLabel(QStringLiteral("Detail"), this);
    detail->setObjectName(QStringLiteral("Label1"));
    body()->addWidget(detail);
    m_historyModel = new RecordsetModel(historyColumns(side), this);
    m_historyGrid = makeGrid(QStringLiteral("DetailGrid2"), m_historyModel, 0);
    body()->addWidget(m_historyGrid, 1);
    m_historyTotals = addTotalsFrame(QStringLiteral("Frame1"), QStringLiteral("MLbl2"),
                                     {"InvTxt2", "RecTxt2", "RetTxt2", "WHTxt2", "AdvTxt2", "DisTxt2"});
    // The field is looked up in the model at the time of the call, so the opener follows whatever
    // history is loaded then.
    new LineOpener(
        ctx, m_historyGrid,
        [this](int row, const QString& field) { return m_historyModel->rows().value(row, field); }, nullptr,
        this);

    // Connected before the first display, so that selecting the first invoice loads its history.
    // Passing false skips the read when the invoice is the one already shown.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { showHistory(false); });
    // Has to stay last: run() uses both models, both grids and both totals frames.
    display(); // opens on every invoice of the year
}

void ActivityInvoiceWindow::run()
{
    hidePartyList();
    const ActivityFilter f = filter();
    const InvoiceActivity::Totals t = m_query.totals(f);
    PagedRowsModel::Source source;
    source.fields = m_query.fields();
    // The query and the filter are captured by value, so pages fetched later while scrolling still
    // belong to this run, even if the user has changed the filter fields since.
    source.fetch = [query = m_query, f](const PagedRowsModel::Row* after, int limit) {
        return query.page(f, after, limit);
    };
    m_model->setSource(source);
    // Kept for print(), which must head the rows with the filters they were read with.
    m_ran = heading();
    showTotals(m_totals, {t.amounts, t.payments, t.returns, t.whTaxes, t.advances, t.discounts, t.balance});
    // The history of the first invoice, read again even when it was shown before the run, or
    // none when the run found none.
    m_shown.reset();
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, 0));
    // Selecting the first row normally loads the history through the signal. This covers the cases
    // where it did not: the current row did not change, or there are no rows and the old history
    // must go.
    if (!m_shown)
        showHistory(true);
}

void ActivityInvoiceWindow::showHistory(bool again)
{
    const int row = m_grid->currentIndex().row();
    const PagedRowsModel::Row master = m_model->row(row);
    if (row < 0 || master.isEmpty()) {
        clearHistory();
        return;
    }
    const InvoiceActivity::Key key = m_query.keyOf(master);
    // A new current row can still be the same invoice, and then the database is not asked again.
    if (!again && m_shown && *m_shown == key)
        return;
    // Caught here because this also runs from a signal, and Qt does not support exceptions leaving
    // a slot. The old history is cleared so that it does not stand under another invoice.
    try {
        m_historyModel->setRows(m_query.history(key));
    } catch (const DbError& e) {
        clearHistory();
        tell(e.text());
        return;
    }
    // Set only after a successful read, so an invoice whose history failed is read again when it
    // is next selected.
    m_shown = key;
    double sums[6] = {};
    // In the order of the boxes made for Frame1 in the constructor, since the sums are handed over
    // by position.
    const char* fields[6] = {"TrAmount", "Payment", "Return", "WHTax", "AdvAdj", "Discount"};
    const Recordset& rows = m_historyModel->rows();
    for (int r = 0; r < rows.recordCount(); ++r)
        for (int i = 0; i < 6; ++i)
            sums[i] += rows.value(r, QString::fromLatin1(fields[i])).toDouble();
    QList<double> values;
    // Rounded once after adding, to drop the residue of summed doubles: 0.1 + 0.2 becomes 0.3
    // again.
    for (const double v : sums)
        values << ActivitySql::cents(v);
    showTotals(m_historyTotals, values);
}

void ActivityInvoiceWindow::clearHistory()
{
    // Without this, selecting the same invoice again would count as already shown and leave the
    // grid empty.
    m_shown.reset();
    m_historyModel->setRows(Recordset());
    showTotals(m_historyTotals, {0, 0, 0, 0, 0, 0});
}

void ActivityInvoiceWindow::print()
{
    preview(ActivityPrint::invoiceLayout(m_ctx, m_ran),
            reportData(*m_model, ActivityPrint::invoiceFields(m_side)));
}
