#pragma once

#include "reports/common/PagedRowsModel.h"
#include "reports/common/ReportWindow.h"
#include "reports/common/TradeFilter.h"
#include "reports/common/TradeHeading.h"

#include <QList>

class TradeFilterPanel;
class QLineEdit;
class QTableView;

// What the trade summaries and registers share: the filter panel (party, employee, party type,
// period; on the sale side also business sector, department, main and sub region; on the item
// reports also item category and sub-category), its checks in order, the default period, the paged grid with
// its drill-down to the document and the totals boxes under it. A window adds its grid columns, its run, its
// print and its sheet.
class TradeReportWindow : public ReportWindow
{
    Q_OBJECT
public:
    TradeSide side() const { return m_side; }
    PagedRowsModel* model() const { return m_model; }
    QTableView* grid() const { return m_grid; }

    // The filters as the ticked boxes and their enabled controls give them.
    TradeFilter filter() const;

protected:
    struct Total
    {
        QString name; // the box's objectName
        bool shown = true;
    };
    // The window's objectName and its caption (also the panel's heading), by side.
    struct Names
    {
        QString sale, purchase;
    };
    enum class Panel { Documents, Items }; // Items: with the item category and sub-category
    TradeReportWindow(AppContext& ctx, TradeSide side, const Names& objectName, const Names& caption,
                      QWidget* parent, Panel panel = Panel::Documents);
    // Makes the grid over `columns` and the totals boxes under it; the derived window calls it.
    void makeResult(const QList<PagedRowsModel::Column>& columns, const QList<Total>& totals);

    QList<Check> checks(Action action) const override;

    // Shows the rows of `fetch` in the grid (a page at a time as it scrolls).
    void showRows(const QStringList& fields,
                  std::function<QList<QVariantList>(const QVariantList* after, int limit)> fetch);
    // Shows the rows `query` pages under the filter `f`, kept as the filter of the rows shown.
    template <class Query> void showPages(const Query& query, const TradeFilter& f)
    {
        showRows(Query::fields(),
                 [query, f](const QVariantList* after, int limit) { return query.page(f, after, limit); });
        m_ran = f;
    }
    // Fills the totals boxes, in the order makeResult() named them.
    void showTotals(const QList<double>& values);
    QStringList totalTexts() const;

    TradePrint::Heading heading() const;
    // The rows read again from the first, for a sheet.
    TradePrint::Reader rowsReader() const;
    // The print preview, the side printed told to the program first.
    void printPreview(const Print::Layout& layout, const Print::ReportData& rows);

    TradeSide m_side;
    TradeFilter m_ran; // the filters of the rows shown

private:
    TradeFilterPanel* m_panel = nullptr;
    PagedRowsModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QList<QLineEdit*> m_totals;
};
