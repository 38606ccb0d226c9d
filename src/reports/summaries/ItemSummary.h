#pragma once

#include "reports/common/TradeFilter.h"

#include <QList>
#include <QStringList>
#include <QVariantList>

class Database;

// What of each item was sold (sale side: lines of invoices 32 and returns 35) or bought
// (purchases 22 and returns 25) in a year, from the documents that are not cancelled and the
// items of the chart of inventory: one row per item with its charged, free and moved
// quantities and its value, a return's taken off, and the lowest, highest and mean rate of its
// lines, a return's lines counted as they stand. The sale side counts only documents whose
// customer is an account of the chart. Widget-free; every value bound; one grouped read per type.
class ItemSummary
{
public:
    using Row = QVariantList;

    ItemSummary(const Database& db, int fyid, TradeSide side);

    // The line sums of each item and document type, what the rows are added up from; the
    // item's category and sub-category filters apply unless `categories` is off (the print
    // applies them to its groups instead). With no filter of the party or the employee they are
    // read from the kept item sums (ItemTrade), unless `kept` is off or the year has sales of a
    // customer the chart no longer holds. Throws DbError.
    struct Run
    {
        QList<Row> byType; // ItemCode, ItemName, CatID, SubCatID, Unit, TranType, Crtn, Bonus,
                           // StockIn, StockOut, MinRate, MaxRate, RateSum, Rates, ItemValue
    };
    Run run(const TradeFilter& filter, bool categories = true, bool kept = true) const;

    // ItemCode, ItemName, CatID, SubCatID, Crtns, Bonuss, Quantity (moved: in less out of the
    // side's main type, less the returns'), Unit, MinRate, MaxRate, AvgRate (the mean over lines,
    // whatever their quantity), ItemValues, RowNo (the row's place, from 0); by item code.
    static QStringList fields();
    QList<Row> rows(const Run& run) const;

    // The sum of ItemValues, at the cent.
    static double total(const QList<Row>& rows);

    TradeSide side() const { return m_side; }

private:
    const Database& m_db;
    int m_fyid;
    TradeSide m_side;
};
