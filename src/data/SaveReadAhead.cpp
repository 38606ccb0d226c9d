#include "data/SaveReadAhead.h"

#include "data/Database.h"

#include <QStringList>

#include <functional>

namespace SaveReadAhead {

namespace {

// The kept rows' periods of a date: the year (''), its month, its day and its third of the month.
QString month(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy-MM"));
}
QString third(const QDate& d)
{
    return month(d) + QStringLiteral("-%1").arg(d.day() <= 10 ? 1 : d.day() <= 20 ? 2 : 3);
}

// By grain: the year, the month, the day and the month's third, as ?5, ?6 and ?7.
const QString Periods[] = {QStringLiteral("''"), QStringLiteral("?5"), QStringLiteral("?6"),
                           QStringLiteral("?7")};

// A lookup per grain of the rows `key` picks in `from` (a table, or a table by one of its indexes),
// named `table`.
void rows(QStringList& parts, const QString& table, const QString& from, const QList<int>& grains,
          const QString& key)
{
    for (const int g : grains)
        parts << QStringLiteral("SELECT '%1' FROM %2 WHERE Grain = %3 AND FYID = ?1 AND ")
                         .arg(table, from)
                         .arg(g) +
                     key.arg(Periods[g]);
}
void rows(QStringList& parts, const QString& table, const QList<int>& grains, const QString& key)
{
    rows(parts, table, table, grains, key);
}

// One lookup per row a line writes, each on the key its table or index is ordered by, so that it
// reads the pages the trigger will: the row's own leaf where it is there, the leaf it goes into
// where not. The values: ?1 the year, ?2 the item, ?3 the location, ?4 the type, then the periods.
const QString& stockSql()
{
    static const QString s = [] {
        QStringList parts;
        rows(parts, QStringLiteral("StockBalances"), {0, 1, 2},
             QStringLiteral("ItemCode = ?2 AND \"Period\" = %1 AND LocationID = ?3 AND TranType = ?4"));
        rows(parts, QStringLiteral("ItemStock"), {0, 1, 2, 3},
             QStringLiteral("\"Period\" = %1 AND ItemCode = ?2"));
        rows(parts, QStringLiteral("LocationStock"), {0, 1, 2, 3},
             QStringLiteral("LocationID = ?3 AND \"Period\" = %1 AND ItemCode = ?2"));
        rows(parts, QStringLiteral("ItemTrade"), {0, 1, 2},
             QStringLiteral("TranType = ?4 AND \"Period\" = %1 AND ItemCode = ?2"));
        // A new line goes last among its item's (and its date's): the newest end is read.
        parts << QStringLiteral("SELECT * FROM (SELECT 'ItemLines' FROM ItemLines WHERE ItemCode = ?2 AND "
                                "FYID = ?1 AND TranDate = ?6 ORDER BY FlowId DESC LIMIT 1)")
              << QStringLiteral("SELECT * FROM (SELECT 'StockFlow' FROM StockFlow INDEXED BY "
                                "ixStockFlowItemCode WHERE ItemCode = ?2 ORDER BY FlowId DESC LIMIT 1)")
              << QStringLiteral(
                     "SELECT 'StockRunsStale' FROM StockRunsStale WHERE FYID = ?1 AND ItemCode = ?2");
        return parts.join(QStringLiteral(" UNION ALL "));
    }();
    return s;
}

// The same for a ledger line: ?2 the account, ?3 the account again, for the main type the chart gives
// it now (as the type sums' triggers take it), ?4 the document's type.
const QString& accountSql()
{
    static const QString s = [] {
        QStringList parts;
        rows(parts, QStringLiteral("AccBalances"), {0, 1, 2},
             QStringLiteral("AccCode = ?2 AND \"Period\" = %1 AND TranType = ?4"));
        rows(parts, QStringLiteral("ixAccBalancesByPeriod"),
             QStringLiteral("AccBalances INDEXED BY ixAccBalancesByPeriod"), {0, 1, 2},
             QStringLiteral("\"Period\" = %1 AND AccCode = ?2 AND TranType = ?4"));
        rows(parts, QStringLiteral("AccTypeBalances"), {0, 1, 2},
             QStringLiteral(
                 "Level1ID = (SELECT Level1ID FROM AccLevel3 WHERE AccCode = ?3) AND \"Period\" = %1 AND "
                 "TranType = ?4"));
        rows(parts, QStringLiteral("AccPeriodTotals"), {0, 1, 2, 3},
             QStringLiteral("\"Period\" = %1 AND AccCode = ?2"));
        parts << QStringLiteral("SELECT * FROM (SELECT 'SubTransactions' FROM SubTransactions INDEXED BY "
                                "ixSubTransactionsAccCode WHERE AccCode = ?2 ORDER BY Serial DESC LIMIT 1)")
              << QStringLiteral(
                     "SELECT * FROM (SELECT 'AccountLines' FROM AccountLines WHERE AccCode = ?2 AND "
                     "FYID = ?1 AND TranDate = ?6 ORDER BY Serial DESC LIMIT 1)");
        return parts.join(QStringLiteral(" UNION ALL "));
    }();
    return s;
}

template <typename Line> std::function<void(const Line&)>& watcher()
{
    static std::function<void(const Line&)> w;
    return w;
}

QVariantList periods(const QDate& d)
{
    return {month(d), d.toString(Qt::ISODate), third(d)};
}

template <typename Line> void read(const Database& db, const Line& line, bool wanted)
{
    if (!wanted || !line.date.isValid())
        return;
    if (watcher<Line>())
        watcher<Line>()(line);
    if (db.dialect().isServer())
        return;
    const auto [text, params] = statement(line);
    try {
        db.query(text, params);
    } catch (const DbError&) {
    }
}

} // namespace

std::pair<QString, QVariantList> statement(const StockLine& line)
{
    return {stockSql(),
            QVariantList{line.fyid, line.itemCode, line.locationId, line.tranType} + periods(line.date)};
}

std::pair<QString, QVariantList> statement(const AccountLine& line)
{
    return {accountSql(),
            QVariantList{line.fyid, line.accCode, line.accCode, line.tranType} + periods(line.date)};
}

void stockLine(const Database& db, const StockLine& line)
{
    read(db, line, !line.itemCode.isEmpty());
}

void accountLine(const Database& db, const AccountLine& line)
{
    read(db, line, line.accCode != 0);
}

void watchStock(std::function<void(const StockLine&)> w)
{
    watcher<StockLine>() = std::move(w);
}

void watchAccounts(std::function<void(const AccountLine&)> w)
{
    watcher<AccountLine>() = std::move(w);
}

} // namespace SaveReadAhead
