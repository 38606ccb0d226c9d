#pragma once

#include "data/Database.h"
#include "data/KeptBalances.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

struct AppContext;

// The closing stock: what the stock on hand is worth, and the year-closing transaction (type
// 51, debit 13001001 and credit 50001006) that carries it into the balances of a report.
namespace ClosingStock {

// Which of an item's two stored costs values it.
enum class Cost { Current, Opening }; // ValuationCost2, valuationCost1

// One item's stock over a span of the year's documents not cancelled: the quantity in less out
// of the stock-moving types (the context's InvMove; every type when empty), all locations
// together; the stock-in of the types that bear a cost for the statements (11, 22 and 45); and
// the stock-in the weighted-average cost rule averages (every stock-moving type's but a sale
// return's or a transfer's, which buy nothing).
struct ItemStock
{
    double qty = 0;
    double inQty = 0, inValue = 0;
    qint64 inLines = 0;
    double averagedQty = 0, averagedValue = 0;
    qint64 averagedLines = 0;
};
using Stock = QHash<QString, ItemStock>; // by KeptBalances::foldedCode

// One read of the kept item stock for every item with lines in the span: a row per item for
// each month or day the span needs, however many documents the book holds.
Stock read(const Database& db, int fyid, const KeptBalances::Span& span, const QString& invMove);

// Adds the stock of a later span to that of an earlier one: the two spans together.
void add(Stock& stock, const Stock& later);

// The statements' costs as on the last day of `upTo`, for the items that bear one in the year
// (`year`, the stock of the whole year): the value of an item's cost-bearing stock-in up to that
// day over its quantity (0 without quantity), and 0 for an item first bought later in the year:
// nothing up to that day gives it a cost, and the cost an earlier run left would make the figures
// depend on what ran before. Items with no such stock-in in the year are absent: no run writes
// their cost. Keyed as the stock.
QHash<QString, double> costsOn(const Stock& upTo, const Stock& year);

// The stock of every item not of category Service at its stored cost (an item without one counts
// 0), or, for an item valued at weighted average that `averages` holds, at that cost; items the
// chart does not hold drop out.
double value(const Database& db, const Stock& stock, Cost cost = Cost::Current,
             const QHash<QString, double>& averages = {});
// The stored costs of the items value() prices, read once where a run values stock twice.
struct ItemCost
{
    QString code; // as the stock keys it
    QString stored; // as the chart holds it
    double cost;
    bool weighted;
};
using ItemCosts = QList<ItemCost>;
ItemCosts itemCosts(const Database& db, Cost cost = Cost::Current);
double value(const ItemCosts& items, const Stock& stock, const QHash<QString, double>& averages = {});
double value(const Database& db, int fyid, const KeptBalances::Span& span, const QString& invMove,
             Cost cost = Cost::Current);

// The cost rule and the costs it leaves, from one read of the chart: writes each of `costs` (keyed
// as the stock) to the chosen cost of the items valued at weighted average and not of category
// Service, in one transaction, and returns itemCosts() as they stand after it; `written`, when
// given, hears how many items were written.
ItemCosts storeCosts(const Database& db, const QHash<QString, double>& costs, Cost cost = Cost::Current,
                     int* written = nullptr);

// The year-end valuation of the book as it stands: the year's stock at the costs as on its last
// day, whatever costs the runs before left stored. From the year's stock when the caller has it.
double yearEndValue(const Database& db, const Stock& year);
double yearEndValue(const ItemCosts& items, const Stock& year);
double yearEndValue(const AppContext& ctx);

} // namespace ClosingStock

// One report run's hold on the year-closing transaction: re-dates it to the run's end date and
// writes the amount (the stock at that date, less the stock before the period for a period
// statement) on both lines in one database transaction, making a missing transaction or line
// again. The report reads its balances while the run lasts. When it finishes, the transaction
// holds the year-end valuation of the book as it stands, dated the run's end date for a run to
// the year's end or later and the year's last day for any other, so the ledgers and the next
// year's import read the year-end stock whatever ran last.
class ClosingStockRun
{
public:
    // openingValue: taken off the closing value (a period statement's stock before the period).
    // closingValue: the stock at the end date when the caller has valued it already.
    // yearEndValue: ClosingStock::yearEndValue() when the caller has worked it out already.
    ClosingStockRun(const AppContext& ctx, const QDate& endDate, std::optional<double> openingValue = {},
                    std::optional<double> closingValue = {}, std::optional<double> yearEndValue = {});
    ~ClosingStockRun(); // takes everything back when finish() was not reached
    ClosingStockRun(const ClosingStockRun&) = delete;
    ClosingStockRun& operator=(const ClosingStockRun&) = delete;

    double closingValue() const { return m_closing; }
    double amount() const { return m_amount; }
    qint64 tranNo() const { return m_tranNo; }
    // Whether finish() keeps the run's date stored (a run to the year's end or later).
    bool keeps() const { return m_keeps; }
    // What was missing and has been made again (empty when nothing was).
    const QStringList& repairs() const { return m_repairs; }

    // Ends the run: stores the year-end valuation and commits.
    void finish();

private:
    double yearEnd(); // worked out once, when first needed

    const AppContext& m_ctx;
    const Database& m_db;
    std::optional<Transaction> m_tx;
    double m_closing = 0;
    double m_amount = 0;
    std::optional<double> m_yearEnd;
    QDate m_endDate;
    qint64 m_tranNo = 0;
    bool m_keeps = false;
    QStringList m_repairs;
};
