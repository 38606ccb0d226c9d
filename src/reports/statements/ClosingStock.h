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
// together, and the stock-in of the types that bear a cost (11, 22 and 45 that move stock).
struct ItemStock
{
    double qty = 0;
    double inQty = 0, inValue = 0;
    qint64 inLines = 0;
};
using Stock = QHash<QString, ItemStock>; // by KeptBalances::foldedCode

// One read of the kept balances for every item.
Stock read(const Database& db, int fyid, const KeptBalances::Span& span, const QString& invMove);

// Adds the stock of a later span to that of an earlier one: the two spans together.
void add(Stock& stock, const Stock& later);

// The stock of every item not of category Service at its stored cost (an item without one counts
// 0); items the chart does not hold drop out.
double value(const Database& db, const Stock& stock, Cost cost = Cost::Current);
double value(const Database& db, int fyid, const KeptBalances::Span& span, const QString& invMove,
             Cost cost = Cost::Current);

// The statements' cost rule: for each item valued at weighted average (not of category Service)
// with cost-bearing stock-in, its value over its quantity (0 without quantity), written to the
// chosen cost. One transaction. Returns the items written.
int refreshCosts(const Database& db, const Stock& stock, Cost cost = Cost::Current);
// The same over the stock-in dated up to the cut-off (or, with `before`, before it).
int refreshCosts(const Database& db, int fyid, const QDate& cutoff, bool before, const QString& invMove,
                 Cost cost = Cost::Current);

} // namespace ClosingStock

// One report run's hold on the year-closing transaction: re-dates it to the run's end date and
// writes the amount (the stock at that date, less the stock before the period for a period
// statement) on both lines in one database transaction, making a missing transaction or line
// again. The report reads its balances while the run lasts. A run to the year's end or later
// keeps what it wrote when it finishes; any other run (an earlier date, a period) is taken back,
// so the stored transaction keeps the year-end valuation that the ledgers and the next year's
// import read.
class ClosingStockRun
{
public:
    // openingValue: taken off the closing value (a period statement's stock before the period).
    // closingValue: the stock at the end date when the caller has valued it already.
    ClosingStockRun(const AppContext& ctx, const QDate& endDate, std::optional<double> openingValue = {},
                    std::optional<double> closingValue = {});
    ~ClosingStockRun(); // takes back what finish() did not keep
    ClosingStockRun(const ClosingStockRun&) = delete;
    ClosingStockRun& operator=(const ClosingStockRun&) = delete;

    double closingValue() const { return m_closing; }
    double amount() const { return m_amount; }
    qint64 tranNo() const { return m_tranNo; }
    // Whether finish() keeps the run's valuation stored.
    bool keeps() const { return m_keeps; }
    // What was missing and has been made again (empty when nothing was).
    const QStringList& repairs() const { return m_repairs; }

    // Ends the run: commits a valuation that stays, takes back any other.
    void finish();

private:
    const Database& m_db;
    std::optional<Transaction> m_tx;
    double m_closing = 0;
    double m_amount = 0;
    qint64 m_tranNo = 0;
    bool m_keeps = false;
    QStringList m_repairs;
};
