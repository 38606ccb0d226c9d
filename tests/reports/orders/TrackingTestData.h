#pragma once

#include "data/Database.h"
#include "shell/AppContext.h"

#include <QDate>
#include <QList>
#include <QString>

// Orders and the documents that execute them, written straight into the data file.
//
// Sale side, reference "PO-77" of Bright Traders (12001002): an order of hammers 10 (line 1),
// nails 5 (line 2) and hammers again 4 (line 3); an invoice supplies hammers 6 and nails 7, a
// challan hammers 5. Acme Stores (12001003) ordered nails 3 under "X-1" and got nothing.
// Noise that must count nowhere: a cancelled order, a cancelled invoice, a sale return, an
// invoice of another customer and one with the reference typed "PO-077".
//
// Purchase side, Zed Supplies (21001001): order 9 of hammers 12 (line 1), hammers 3 (line 2)
// and nails 4 (line 3), order 10 of nails 8. Purchases naming "9" receive hammers 10 (22) and
// 4 (21) and nails 6. Noise: "09", another vendor naming "10", a cancelled bill, a return.
namespace TrackingTestData {

inline constexpr qint64 Bright = 12001002;
inline constexpr qint64 Acme = 12001003;
inline constexpr qint64 Zed = 21001001;
inline constexpr qint64 Other = 21001002;

struct Line
{
    QString item;
    double qty;
};

// A document with its lines; sale-side types move their quantity out, purchase types in.
inline qint64 addDocument(const AppContext& ctx, int type, qint64 docNo, int day, const QString& d1,
                          const QString& d2, qint64 party, const QString& name, const QList<Line>& lines,
                          bool cancelled = false)
{
    const Database& db = *ctx.AppConn;
    const qint64 tranNo = db.insert(
        QStringLiteral("Transactions"),
        {"TranType", "DocNo", "TranDate", "D1", "D2", "partycode", "partycode2", "text1", "FYID", "Cancel"},
        {type, docNo, ctx.FYStart.addDays(day).toString(Qt::ISODate), d1, d2, party, party, name, ctx.FYID,
         cancelled ? 1 : 0});
    const bool out = (type >= 30 && type != 92) || type == 25;
    int serial = 0;
    for (const Line& l : lines) {
        ++serial;
        db.insert(QStringLiteral("StockFlow"),
                  {"TranNo", "Serial", "ItemCode", "ItemName", "StockIn", "StockOut", "Unit", "Rate",
                   "GrossAmt", "DiscRate", "DiscAmt", "ItemValue", "LocationID"},
                  {tranNo, serial, l.item, l.item == QLatin1String("0001") ? "Hammer" : "Nail",
                   out ? QVariant() : QVariant(l.qty), out ? QVariant(l.qty) : QVariant(), "Pcs", 2.5,
                   2.5 * l.qty, 0, 0, 2.5 * l.qty, 1});
    }
    return tranNo;
}

struct SaleDocs
{
    qint64 order = 0, invoice = 0, challan = 0;
};

inline SaleDocs addSales(const AppContext& ctx)
{
    const QString po = QStringLiteral("PO-77");
    SaleDocs d;
    d.order = addDocument(ctx, 93, 1, 1, po, {}, Bright, "Bright Traders",
                          {{"0001", 10}, {"0002", 5}, {"0001", 4}});
    addDocument(ctx, 93, 2, 2, "X-1", {}, Acme, "Acme Stores", {{"0002", 3}});
    addDocument(ctx, 93, 3, 2, po, {}, Bright, "Bright Traders", {{"0001", 99}}, true);
    d.invoice = addDocument(ctx, 32, 1, 3, po, {}, Bright, "Bright Traders", {{"0001", 6}, {"0002", 7}});
    d.challan = addDocument(ctx, 94, 1, 4, po, {}, Bright, "Bright Traders", {{"0001", 5}});
    addDocument(ctx, 32, 2, 5, po, {}, Bright, "Bright Traders", {{"0001", 100}}, true);
    addDocument(ctx, 35, 1, 6, po, {}, Bright, "Bright Traders", {{"0001", 3}});
    addDocument(ctx, 32, 3, 6, po, {}, Acme, "Acme Stores", {{"0001", 50}});
    addDocument(ctx, 32, 4, 6, "PO-077", {}, Bright, "Bright Traders", {{"0001", 40}});
    return d;
}

struct PurchaseDocs
{
    qint64 order = 0, bill = 0, taxBill = 0;
};

inline PurchaseDocs addPurchases(const AppContext& ctx)
{
    PurchaseDocs d;
    d.order =
        addDocument(ctx, 92, 9, 1, {}, {}, Zed, "Zed Supplies", {{"0001", 12}, {"0001", 3}, {"0002", 4}});
    addDocument(ctx, 92, 10, 2, {}, {}, Zed, "Zed Supplies", {{"0002", 8}});
    d.bill = addDocument(ctx, 22, 1, 3, {}, "9", Zed, "Zed Supplies", {{"0001", 10}, {"0002", 6}});
    d.taxBill = addDocument(ctx, 21, 1, 4, {}, "9", Zed, "Zed Supplies", {{"0001", 4}});
    addDocument(ctx, 22, 2, 5, {}, "09", Zed, "Zed Supplies", {{"0002", 5}});
    addDocument(ctx, 22, 3, 5, {}, "10", Other, "Other Supplies", {{"0002", 8}});
    addDocument(ctx, 22, 4, 5, {}, "9", Zed, "Zed Supplies", {{"0001", 30}}, true);
    addDocument(ctx, 25, 1, 6, {}, "9", Zed, "Zed Supplies", {{"0001", 2}});
    return d;
}

} // namespace TrackingTestData
