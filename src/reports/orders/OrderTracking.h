#pragma once

#include "data/Recordset.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <QList>

#include <functional>
#include <optional>
#include <utility>

class Database;
struct AppContext;

// What was ordered set against what was supplied (sale orders: invoices and challans naming the
// order reference in D1; goods on a challan and on the invoice made with it once) or received
// (purchase orders: purchases naming the order number in D2).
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

    // An order the filter keeps: what places it among the tracking rows and what it is matched on.
    struct Order
    {
        qint64 tranNo = 0;
        QString text1;
        QString ref;
        qint64 party = 0;
    };

    // The tracking rows a page at a time, for a grid that fetches as it scrolls.
    class Pages;

    OrderTracking(const Database& db, const AppContext& ctx, Side side);

    // The key column of the tracking rows: D1 for sale orders, Doc2 for purchase orders.
    QString refColumn() const;

    // One row per order line: TranNo, D1|Doc2, TranDate, Serial, ItemCode, ItemName,
    // PartyCode2, Text1, QtyOrder, QtyOut, Bal; ordered by Text1, the reference, Serial.
    // What was supplied for a reference, party and item is shared out over the order lines of
    // that item in order (date, order number, line): each takes up to its ordered quantity and
    // the last takes what is left, so a surplus shows once, on the last line.
    Recordset rows(const Filter& filter) const;
    // The same rows one at a time (a row, true; false after the last), a page of orders read at
    // a time: a print of the whole year holds no more than a page of them.
    std::function<bool(Recordset::Row&)> reader(const Filter& filter) const;
    // How many rows rows(filter) gives, counted without making them.
    int rowCount(const Filter& filter) const;
    // The names of the rows' values.
    QStringList columns() const;

    // The supplying lines of a reference, party and item that move stock under the stock-moving
    // set: TranNo, DocNo, TranDate, TranRefShort, TranType, D1|D2, PartyCode2, FYID, Cancel,
    // ItemCode, StockIn, StockOut, Unit, Rate, GrossAmt, DiscRate, DiscAmt, ItemValue; by date.
    Recordset detail(const QString& ref, const QVariant& party, const QString& item) const;

    // The order list: the year's first orders by date whose reference or party name holds
    // `typed` (every order when empty), cancelled ones included: TranNo, the bound value (D1 or
    // DocNo), PODesc, text1. A few hundred at most; typing narrows it.
    Recordset orderList(const QString& typed = {}) const;

    // The document types that supply (sale) or receive (purchase) against an order.
    QList<int> executingTypes() const;
    int orderType() const { return m_side == Side::Sale ? 93 : 92; }

private:
    // The rows of the lines of `shown`; `matched` adds the other orders of their parties and
    // references, whose lines share the supply with them.
    Recordset rowsOf(const QList<qint64>& shown, const QList<qint64>& matched, const Filter& filter) const;

    const Database& m_db;
    const AppContext& m_ctx;
    Side m_side;
};

// The tracking rows a page at a time, for a grid that fetches as it scrolls. A page reads the
// next orders from their own index, from where the page before ended, and only their lines, each
// page holding whole runs of one party name and reference, so the pages joined are rows(filter).
// A page is found again from the last row of the one before it.
class OrderTracking::Pages
{
public:
    Pages(const OrderTracking& tracking, const Filter& filter, int ordersPerPage);
    bool atEnd() const { return m_atEnd; }
    // The next page's rows; a closed recordset once every order is in.
    Recordset next();
    // The names of the rows' values, as rows() has them.
    QStringList fields() const;
    // The rows of the first page with any after the page that ends with `last` (from the first
    // order when null); none after the last page.
    QList<Recordset::Row> after(const Recordset::Row* last) const;

private:
    // A place among the orders: their party name and reference as the index holds them.
    using RunKey = std::optional<std::pair<QString, QString>>;
    // The runs of the orders after `from` (from the first when empty), up to a page of orders;
    // `to` becomes the last run read, empty when there were none.
    QList<Order> page(const RunKey& from, RunKey& to) const;
    // The places of the first `count` orders after `from`, in order.
    QList<std::pair<QString, QString>> firstRuns(const RunKey& from, int count) const;
    // A query of `columns` of the orders the filter keeps within `range`, its values appended.
    QString select(const QString& columns, const QString& range, QVariantList& params) const;
    Recordset rowsOf(const QList<Order>& orders) const;

    OrderTracking m_tracking;
    Filter m_filter;
    RunKey m_from;
    bool m_atEnd = false;
    int m_perPage;
};
