#pragma once

#include "data/Recordset.h"

#include <QString>
#include <QVariant>

#include <optional>

class Database;
struct AppContext;

// What was ordered set against what was supplied (sale orders: invoices and challans naming the
// order reference in D1) or received (purchase orders: purchases naming the order number in D2).
// Widget-free; every value is bound and each query reads only the year's documents of its types.
class OrderTracking
{
public:
    enum class Side { Sale, Purchase };

    // A filter counts when it holds a value; without the party filter only parties above 0 count.
    struct Filter
    {
        std::optional<qint64> party;
        std::optional<QString> order; // the reference (sale side) or the order number as text
        std::optional<QString> item;
    };

    OrderTracking(const Database& db, const AppContext& ctx, Side side);

    // The key column of the tracking rows: D1 for sale orders, Doc2 for purchase orders.
    QString refColumn() const;

    // One row per order line: TranNo, D1|Doc2, TranDate, Serial, ItemCode, ItemName,
    // PartyCode2, Text1, QtyOrder, QtyOut, Bal; ordered by Text1, the reference, Serial.
    // What was supplied for a reference, party and item is shared out over the order lines of
    // that item in order (date, order number, line): each takes up to its ordered quantity and
    // the last takes what is left, so a surplus shows once, on the last line.
    Recordset rows(const Filter& filter) const;

    // The supplying lines of a reference, party and item that move stock under the stock-moving
    // set: TranNo, DocNo, TranDate, TranRefShort, TranType, D1|D2, PartyCode2, FYID, Cancel,
    // ItemCode, StockIn, StockOut, Unit, Rate, GrossAmt, DiscRate, DiscAmt, ItemValue; by date.
    Recordset detail(const QString& ref, const QVariant& party, const QString& item) const;

    // The year's orders for the order list, cancelled ones included: TranNo, the bound value
    // (d1 or docno), PODesc, text1.
    Recordset orderList() const;

    // The document types that supply (sale) or receive (purchase) against an order.
    QList<int> executingTypes() const;
    int orderType() const { return m_side == Side::Sale ? 93 : 92; }

private:
    const Database& m_db;
    const AppContext& m_ctx;
    Side m_side;
};
