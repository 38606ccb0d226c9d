#pragma once

#include "data/Database.h"
#include "shell/AppContext.h"

#include <QDate>
#include <QVariant>

#include <initializer_list>

// A small book for the party and item summaries: customers of two sub types, sectors and regions,
// vendors, employees whose departments differ only in letter case or would match one another as
// patterns, categories and sub-categories whose codes would, items of each and of Service, and
// invoices, bills and returns with their lines, among them documents no summary counts.
namespace SummaryBook {

struct Line
{
    QString item;
    double crtn, bonus, rate, value;
};

struct Doc
{
    int type;
    qint64 docNo;
    int day; // after the year's first
    qint64 party;
    QVariant emp;
    double amount, carriage, discount;
    std::initializer_list<Line> lines = {};
    QString name = {}; // the party's name as written; the chart's by default
    int cancel = 0;
    int fyOffset = 0;
};

struct Book
{
    qint64 ann = 0, bob = 0, cid = 0, dee = 0, eve = 0; // employees
};

inline QString chartName(const Database& db, qint64 code)
{
    const QVariant name = db.scalar("SELECT AccName FROM AccLevel3 WHERE AccCode = ?", {code});
    return name.isNull() ? QStringLiteral("Unknown %1").arg(code) : name.toString();
}

inline qint64 add(const Database& db, const AppContext& ctx, const Doc& d)
{
    const qint64 tranNo =
        db.insert("Transactions",
                  {"DocNo", "TranType", "FYID", "TranDate", "partycode2", "EmpID", "text1", "text2",
                   "tramount", "carriage", "Discount", "Cancel"},
                  {d.docNo, d.type, ctx.FYID + d.fyOffset, ctx.FYStart.addDays(d.day).toString(Qt::ISODate),
                   d.party, d.emp, d.name.isEmpty() ? chartName(db, d.party) : d.name,
                   QStringLiteral("Street %1").arg(d.party), d.amount, d.carriage, d.discount, d.cancel});
    int serial = 0;
    const bool inward = d.type == 22 || d.type == 35;
    for (const Line& l : d.lines)
        db.insert("StockFlow",
                  {"TranNo", "Serial", "ItemCode", "ItemName", "Crtn", "Bonus", "StockIn", "StockOut", "Unit",
                   "Rate", "ItemValue"},
                  {tranNo, ++serial, l.item, QStringLiteral("Line ") + l.item, l.crtn, l.bonus,
                   inward ? QVariant(l.crtn + l.bonus) : QVariant(),
                   inward ? QVariant() : QVariant(l.crtn + l.bonus), QStringLiteral("Pcs"), l.rate, l.value});
    return tranNo;
}

inline Book make(const Database& db, const AppContext& ctx)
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
          Acc{12002002, "Zeta Shop", 120, 12002, 2, 2, 21},
          Acc{21001001, "Delta Supply", 210, 21001, 0, 0, 0},
          Acc{21002001, "Epsilon Imports", 210, 21002, 0, 0, 0}})
        db.exec("INSERT OR REPLACE INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID, SectorID, "
                "Region1ID, Region2ID)"
                " VALUES (?, ?, ?, ?, ?, ?, ?)",
                {a.code, a.name, a.level1, a.level2, a.sector, a.region1, a.region2});
    db.exec("INSERT OR REPLACE INTO Regions1 (Region1ID, Region1Name) VALUES (1, 'East'), (2, 'North')");
    db.exec("INSERT OR REPLACE INTO Regions2 (Region2ID, Region2Name, Region1ID) VALUES (11, 'East One', 1),"
            " (12, 'East Two', 1), (21, 'North One', 2)");
    db.exec(
        "INSERT OR REPLACE INTO BizSectors (SectorID, SectorName) VALUES (1, 'Grocers'), (2, 'Chemists')");

    // Codes that a pattern would mix up: F_OD, FD_ (and an item that keeps its codes in lower case).
    db.exec("INSERT OR REPLACE INTO StockLevel1 (CatID, CatName) VALUES ('FOOD', 'Food'), ('F_OD', 'Frozen'),"
            " ('Service', 'Services')");
    db.exec("INSERT OR REPLACE INTO StockLevel2 (SubCatID, SubCatName, CatID) VALUES ('FD1', 'Dry', 'FOOD'),"
            " ('FD_', 'Fresh', 'FOOD'), ('FZ1', 'Ice', 'F_OD'), ('SV1', 'Charges', 'Service')");
    db.exec("INSERT OR REPLACE INTO StockLevel3 (ItemCode, ItemName, CatID, SubCatID, Unit) VALUES"
            " ('A', 'Apples', 'FOOD', 'FD1', 'Kg'), ('B', 'Bread', 'food', 'fd_', 'Pcs'),"
            " ('C', 'Cream', 'F_OD', 'FZ1', 'Box'), ('S', 'Delivery', 'Service', 'SV1', 'Job')");

    Book b;
    b.ann = db.insert("Employees", {"EmpName", "Department"}, {"Ann", "Sales"});
    b.bob = db.insert("Employees", {"EmpName", "Department"}, {"Bob", "SALES"});
    b.cid = db.insert("Employees", {"EmpName", "Department"}, {"Cid", "Stores"});
    b.dee = db.insert("Employees", {"EmpName", "Department"}, {"Dee", "R%D"});
    b.eve = db.insert("Employees", {"EmpName", "Department"}, {"Eve", "Rand"});
    const QVariant none;

    add(db, ctx, {32, 1, 1, 12001001, b.ann, 110, 10, 5, {{"A", 2, 1, 20, 38}, {"B", 1, 0, 70, 67}}});
    add(db, ctx, {32, 2, 1, 12002001, b.cid, 50, 0, 0, {{"A", 5, 0, 10, 50}}});
    add(db, ctx, {35, 1, 2, 12001001, b.bob, 19, 0, 1, {{"A", 1, 0, 20, 19}}});
    add(db, ctx, {32, 3, 2, 12001002, none, 200, 20, 0, {{"C", 4, 2, 45, 180}, {"S", 1, 0, 20, 20}}});
    add(db, ctx, {32, 9, 3, 12001001, b.cid, 40, 0, 0, {{"a", 2, 0, 20, 40}}, "Alpha Stores (new)"});
    add(db, ctx, {35, 2, 3, 12002002, b.cid, 25, 0, 0, {{"A", 2, 0, 12.5, 25}}});
    add(db, ctx, {32, 7, 40, 12001001, b.dee, 60, 0, 0, {{"B", 3, 0, 20, 60}}});
    add(db, ctx, {32, 8, 41, 12001002, b.eve, 30, 0, 0, {{"A", 1, 0, 30, 30}}});
    // Never counted: cancelled, a customer not in the chart, another year, a cash sale, an order.
    add(db, ctx, {32, 4, 3, 12001001, b.ann, 999, 0, 0, {{"A", 1, 0, 999, 999}}, {}, 1});
    add(db, ctx, {32, 5, 3, 12009999, b.ann, 888, 0, 0, {{"A", 1, 0, 888, 888}}});
    add(db, ctx, {32, 6, 3, 12001001, b.ann, 777, 0, 0, {{"A", 1, 0, 777, 777}}, {}, 0, 1});
    add(db, ctx, {31, 1, 1, 12001001, b.ann, 666, 0, 0, {{"A", 1, 0, 666, 666}}});
    add(db, ctx, {93, 1, 1, 12001001, b.ann, 555, 0, 0, {{"A", 1, 0, 555, 555}}});

    add(db, ctx, {22, 1, 1, 21002001, b.dee, 300, 0, 0, {{"A", 10, 0, 30, 300}}});
    add(db, ctx, {22, 2, 1, 21001001, b.ann, 160, 10, 5, {{"B", 5, 1, 31, 150}}});
    add(db, ctx, {25, 1, 2, 21001001, b.ann, 62, 0, 0, {{"B", 2, 0, 31, 62}}});
    // A vendor missing from the chart is listed; an item missing from it is not.
    add(db, ctx, {22, 3, 2, 21009999, none, 40, 0, 0, {{"Z", 1, 0, 40, 40}}});
    add(db, ctx, {22, 4, 3, 21001001, b.ann, 444, 0, 0, {{"A", 1, 0, 444, 444}}, {}, 1});
    return b;
}

} // namespace SummaryBook
