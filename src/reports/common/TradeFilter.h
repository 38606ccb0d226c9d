#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

class Database;

// The two sides of the reports over parties' documents: Sale the customers' (invoices, receipts),
// Purchase the vendors' (bills, payments).
enum class TradeSide { Sale, Purchase };

// The filters the trade reports' panel sets, shared by the summaries (one row per document, party
// or item) and the register (one row per document line).

struct TradeFilter
{
    std::optional<qint64> party;        // the document's party account
    std::optional<qint64> employee;     // the document's employee
    std::optional<qint64> partyType;    // the party's sub type (Level2ID)
    std::optional<QDate> from, to;      // the period, whole days (both or neither)
    std::optional<qint64> sector;       // sale side: the customer's business sector
    std::optional<QString> department;  // sale side: the employee's department, letter case ignored
    std::optional<qint64> region1;      // sale side: the customer's main region
    std::optional<qint64> region2;      // sale side: the customer's sub region
    std::optional<QString> category;    // item reports: the item's category, letter case ignored
    std::optional<QString> subCategory; // item reports: the item's sub-category, letter case ignored

    bool hasPeriod() const { return from.has_value() && to.has_value(); }
    // Only the period (or nothing) chosen: the totals can come from the kept day sums.
    bool onlyPeriod() const
    {
        return !party && !employee && !partyType && !sector && !department && !region1 && !region2 &&
               !category && !subCategory;
    }
};

namespace TradeSql {

struct Sides
{
    int main;     // invoices / purchase bills
    int returned; // the returns, negated in the Tot columns
};
Sides types(TradeSide side);

// The joins after "FROM Transactions t": the customer's account (sale side, inner: a sale
// without its customer account is not listed) and the employee (left).
QString joins(TradeSide side);

// " AND ..." conditions of the chosen filters on t, a (account) and e (employee), in the
// order the panel tests them; their values appended to params.
QString conditions(TradeSide side, const TradeFilter& filter, QVariantList& params);

// `value` negated on a return: CASE on t.TranType, a missing value counting 0.
QString signedValue(TradeSide side, const QString& value);

// A sum rounded to whole cents.
double cents(double v);

// Whether the year has documents of the given kept types (sales, their returns, the sales tax
// invoices) whose customer the chart no longer holds: the sale reports leave those out, the kept
// item sums do not. Read from the kept party sums, a row per party.
bool salesOutsideChart(const Database& db, int fyid, const QList<int>& types);

} // namespace TradeSql
