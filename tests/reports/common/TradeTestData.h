#pragma once

#include "data/Database.h"
#include "shell/AppContext.h"

#include <QDate>
#include <QVariant>

#include <initializer_list>

// A small book of sales, purchases and their returns for the trade reports: parties of two sub
// types each, employees of three departments, and documents that must not be listed (cancelled,
// another year, other types, a sale whose customer is not in the chart).
namespace TradeTestData {

struct Line
{
    QString item;
    double crtn, bonus, rate, gross, disc, value;
};

struct Doc
{
    int type;
    qint64 docNo;
    int day; // after the year's first
    qint64 party;
    QVariant emp;
    double amount, carriage, discount, crtn, bonus;
    QString d1 = {};
    std::initializer_list<Line> lines = {};
    int cancel = 0;
    int fyOffset = 0;
};

struct Book
{
    qint64 ann = 0, bob = 0, cid = 0, dee = 0; // employees
};

inline qint64 add(const Database& db, const AppContext& ctx, const Doc& d)
{
    const qint64 tranNo = db.insert(
        "Transactions",
        {"DocNo", "TranType", "FYID", "TranDate", "partycode2", "EmpID", "text1", "D1", "tramount",
         "carriage", "Discount", "Tax2", "AdditionalTax", "Cancel"},
        {d.docNo, d.type, ctx.FYID + d.fyOffset, ctx.FYStart.addDays(d.day).toString(Qt::ISODate), d.party,
         d.emp, QStringLiteral("Party %1").arg(d.party), d.d1.isEmpty() ? QVariant() : QVariant(d.d1),
         d.amount, d.carriage, d.discount, d.crtn, d.bonus, d.cancel});
    int serial = 0;
    const bool inward = d.type == 22 || d.type == 35;
    for (const Line& l : d.lines)
        db.insert("StockFlow",
                  {"TranNo", "Serial", "ItemCode", "ItemName", "Crtn", "Bonus", "StockIn", "StockOut", "Unit",
                   "Rate", "GrossAmt", "DiscAmt", "ItemValue"},
                  {tranNo, ++serial, l.item, QStringLiteral("Item ") + l.item, l.crtn, l.bonus,
                   inward ? QVariant(l.crtn + l.bonus) : QVariant(),
                   inward ? QVariant() : QVariant(l.crtn + l.bonus), QStringLiteral("Pcs"), l.rate, l.gross,
                   l.disc, l.value});
    return tranNo;
}

// Customers of two sub types (with their sectors and regions) and vendors of two.
inline void chart(const Database& db)
{
    db.exec("INSERT OR REPLACE INTO AccLevel2 (Level2ID, L2AccName, TypeID) VALUES (12001, 'Retail', 120),"
            " (12002, 'Wholesale', 120), (21001, 'Local Vendors', 210), (21002, 'Importers', 210)");
    struct Acc
    {
        qint64 code;
        const char* name;
        int level1;
        qint64 level2;
        int sector, region1, region2;
    };
    for (const Acc& a :
         {Acc{12001001, "Alpha Stores", 120, 12001, 1, 1, 11},
          Acc{12001002, "Beta Mart", 120, 12001, 2, 1, 12}, Acc{12002001, "Gamma Co", 120, 12002, 1, 2, 21},
          Acc{21001001, "Delta Supply", 210, 21001, 0, 0, 0},
          Acc{21002001, "Epsilon Imports", 210, 21002, 0, 0, 0}})
        db.exec("INSERT OR REPLACE INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID, SectorID, "
                "Region1ID, Region2ID)"
                " VALUES (?, ?, ?, ?, ?, ?, ?)",
                {a.code, a.name, a.level1, a.level2, a.sector, a.region1, a.region2});
}

inline Book make(const Database& db, const AppContext& ctx)
{
    chart(db);
    Book b;
    b.ann = db.insert("Employees", {"EmpName", "Department"}, {"Ann", "Sales"});
    b.bob = db.insert("Employees", {"EmpName", "Department"}, {"Bob", "SALES"});
    b.cid = db.insert("Employees", {"EmpName", "Department"}, {"Cid", "Stores"});
    b.dee = db.insert("Employees", {"EmpName", "Department"}, {"Dee", "R%D"});
    const QVariant none;
    // Sales: day 1 SI 1, SI 2; day 2 SR 1, SI 3; not listed: SI 4 cancelled, SI 5 of a customer
    // not in the chart, SI 6 of another year, a cash sale (31) and an order (93).
    add(db, ctx,
        {32,
         1,
         1,
         12001001,
         b.ann,
         110,
         10,
         5,
         3,
         1,
         {},
         {{"A", 2, 1, 20, 40, 2, 38}, {"B", 1, 0, 70, 70, 3, 67}}});
    add(db, ctx, {32, 2, 1, 12002001, b.cid, 50, 0, 0, 5, 0, {}, {{"A", 5, 0, 10, 50, 0, 50}}});
    add(db, ctx, {35, 1, 2, 12001001, b.bob, 19, 0, 1, 1, 0, {}, {{"A", 1, 0, 20, 20, 1, 19}}});
    add(db, ctx, {32, 3, 2, 12001002, none, 200, 20, 0, 4, 2, {}, {{"C", 4, 2, 45, 180, 0, 180}}});
    add(db, ctx, {32, 4, 3, 12001001, b.ann, 999, 0, 0, 1, 0, {}, {{"A", 1, 0, 999, 999, 0, 999}}, 1});
    add(db, ctx, {32, 5, 3, 12009999, b.ann, 888, 0, 0, 1, 0, {}, {{"A", 1, 0, 888, 888, 0, 888}}});
    add(db, ctx, {32, 6, 3, 12001001, b.ann, 777, 0, 0, 1, 0, {}, {{"A", 1, 0, 777, 777, 0, 777}}, 0, 1});
    add(db, ctx, {31, 1, 1, 12001001, b.ann, 666, 0, 0, 1, 0, {}, {{"A", 1, 0, 666, 666, 0, 666}}});
    add(db, ctx, {93, 1, 1, 12001001, b.ann, 555, 0, 0, 1, 0, {}, {{"A", 1, 0, 555, 555, 0, 555}}});
    // Purchases: day 1 bills "10" then "9" (by text), day 2 return "R1" and a bill of a vendor
    // not in the chart (listed); a cancelled bill is not.
    add(db, ctx, {22, 1, 1, 21002001, b.dee, 300, 0, 0, 10, 0, "9", {{"A", 10, 0, 30, 300, 0, 300}}});
    add(db, ctx, {22, 2, 1, 21001001, b.ann, 160, 10, 5, 5, 1, "10", {{"B", 5, 1, 31, 155, 5, 150}}});
    add(db, ctx, {25, 1, 2, 21001001, b.ann, 62, 0, 0, 2, 0, "R1", {{"B", 2, 0, 31, 62, 0, 62}}});
    add(db, ctx, {22, 3, 2, 21009999, none, 40, 0, 0, 1, 0, "7", {{"D", 1, 0, 40, 40, 0, 40}}});
    add(db, ctx, {22, 4, 3, 21001001, b.ann, 444, 0, 0, 1, 0, "8", {{"D", 1, 0, 444, 444, 0, 444}}, 1});
    return b;
}

} // namespace TradeTestData
