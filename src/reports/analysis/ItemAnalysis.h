#pragma once

#include "reports/common/PagedRowsModel.h"
#include "reports/common/TradeFilter.h"

#include <QList>
#include <QString>
#include <QStringList>

class Database;

// Every sale (or purchase) line of one item in the year, without widgets: the lines of the
// sales tax invoices, invoices and sale returns (purchase side: sales tax purchases, bills and
// purchase returns) of documents not cancelled, a return's quantities and amounts negated and
// its rate not. The sale side lists only documents whose customer is in the chart. Rows go by
// date, then the document reference as text (purchase side: the vendor's invoice number), then
// the line; each type is read a page at a time from its own stretch of the kept item history's
// index and the types are merged, so the busiest item's first screen reads a page, not a year.
class ItemAnalysis
{
public:
    using Row = PagedRowsModel::Row;

    enum Field {
        TranNo,
        TranType,
        TranRefShort,
        D1,
        TranDate,
        Text1,
        EmpName,
        Department,
        Region1ID,
        Region2ID,
        SectorID,
        ItemCode,
        ItemName,
        Crtns,
        Bonuss,
        Quantity,
        Unit,
        Rate,
        GrossAmount,
        DiscAmount,
        AmtExclTax,
        FlowId,
        FieldCount
    };
    static const QStringList& fields();

    struct Totals
    {
        double crtns = 0, bonus = 0, gross = 0, discount = 0, net = 0; // at the cent
        qint64 lines = 0;
    };

    ItemAnalysis(const Database& db, int fyid, TradeSide side);

    // The types listed, the return last.
    QList<int> types() const;
    TradeSide side() const { return m_side; }

    // At most `limit` rows of the item (its code matched with letter case ignored) under the
    // filter, after the row `after` (from the first when null). Throws DbError.
    QList<Row> page(const QString& itemCode, const TradeFilter& filter, const Row* after, int limit) const;
    // With no filter but the period they are read from the kept item sums, unless `kept` is off or
    // the year has sales of a customer the chart no longer holds.
    Totals totals(const QString& itemCode, const TradeFilter& filter, bool kept = true) const;
    // The rows as a grid source.
    PagedRowsModel::Source source(const QString& itemCode, const TradeFilter& filter) const;

private:
    Totals keptTotals(const QString& itemCode, const TradeFilter& filter) const;
    QString from() const;
    QString where(const QString& itemCode, const TradeFilter& filter, QVariantList& params) const;
    QString columns() const;
    QString keySelect(const QString& itemCode, const TradeFilter& filter, int tranType, const Row* after,
                      int limit, QVariantList& params) const;
    QString typeSelect(const QString& itemCode, const TradeFilter& filter, int tranType, const Row* after,
                       int limit, QVariantList& params) const;

    const Database& m_db;
    int m_fyid;
    TradeSide m_side;
};
