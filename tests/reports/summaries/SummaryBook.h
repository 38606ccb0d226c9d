#pragma once

#include "data/Database.h"
#include "reports/common/TradeTestData.h"
#include "shell/AppContext.h"

#include <QVariant>

// A small book for the party and item summaries: customers of two sub types, sectors and regions,
// vendors, employees whose departments differ only in letter case or would match one another as
// patterns, categories and sub-categories whose codes would, items of each and of Service, and
// invoices, bills and returns with their lines, among them documents no summary counts.
namespace SummaryBook {

struct Book
{
    qint64 ann = 0, bob = 0, cid = 0, dee = 0, eve = 0; // employees
};

inline Book make(const Database& db, const AppContext& ctx)
{
    TradeTestData::chart(db);
    db.exec("INSERT INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID, SectorID, Region1ID, Region2ID)"
            " VALUES (12002002, 'Zeta Shop', 120, 12002, 2, 2, 21)");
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

    TradeTestData::add(db, ctx,
                       {32,
                        1,
                        1,
                        12001001,
                        b.ann,
                        110,
                        10,
                        5,
                        0,
                        0,
                        {},
                        {{"A", 2, 1, 20, 0, 0, 38}, {"B", 1, 0, 70, 0, 0, 67}}});
    TradeTestData::add(db, ctx, {32, 2, 1, 12002001, b.cid, 50, 0, 0, 0, 0, {}, {{"A", 5, 0, 10, 0, 0, 50}}});
    TradeTestData::add(db, ctx, {35, 1, 2, 12001001, b.bob, 19, 0, 1, 0, 0, {}, {{"A", 1, 0, 20, 0, 0, 19}}});
    TradeTestData::add(db, ctx,
                       {32,
                        3,
                        2,
                        12001002,
                        none,
                        200,
                        20,
                        0,
                        0,
                        0,
                        {},
                        {{"C", 4, 2, 45, 0, 0, 180}, {"S", 1, 0, 20, 0, 0, 20}}});
    TradeTestData::add(db, ctx, {32, 9, 3, 12001001, b.cid, 40, 0, 0, 0, 0, {}, {{"a", 2, 0, 20, 0, 0, 40}}});
    TradeTestData::add(db, ctx,
                       {35, 2, 3, 12002002, b.cid, 25, 0, 0, 0, 0, {}, {{"A", 2, 0, 12.5, 0, 0, 25}}});
    TradeTestData::add(db, ctx,
                       {32, 7, 40, 12001001, b.dee, 60, 0, 0, 0, 0, {}, {{"B", 3, 0, 20, 0, 0, 60}}});
    TradeTestData::add(db, ctx,
                       {32, 8, 41, 12001002, b.eve, 30, 0, 0, 0, 0, {}, {{"A", 1, 0, 30, 0, 0, 30}}});
    // Never counted: cancelled, a customer not in the chart, another year, a cash sale, an order.
    TradeTestData::add(db, ctx,
                       {32, 4, 3, 12001001, b.ann, 999, 0, 0, 0, 0, {}, {{"A", 1, 0, 999, 0, 0, 999}}, 1});
    TradeTestData::add(db, ctx,
                       {32, 5, 3, 12009999, b.ann, 888, 0, 0, 0, 0, {}, {{"A", 1, 0, 888, 0, 0, 888}}});
    TradeTestData::add(db, ctx,
                       {32, 6, 3, 12001001, b.ann, 777, 0, 0, 0, 0, {}, {{"A", 1, 0, 777, 0, 0, 777}}, 0, 1});
    TradeTestData::add(db, ctx,
                       {31, 1, 1, 12001001, b.ann, 666, 0, 0, 0, 0, {}, {{"A", 1, 0, 666, 0, 0, 666}}});
    TradeTestData::add(db, ctx,
                       {93, 1, 1, 12001001, b.ann, 555, 0, 0, 0, 0, {}, {{"A", 1, 0, 555, 0, 0, 555}}});

    TradeTestData::add(db, ctx,
                       {22, 1, 1, 21002001, b.dee, 300, 0, 0, 0, 0, {}, {{"A", 10, 0, 30, 0, 0, 300}}});
    TradeTestData::add(db, ctx,
                       {22, 2, 1, 21001001, b.ann, 160, 10, 5, 0, 0, {}, {{"B", 5, 1, 31, 0, 0, 150}}});
    TradeTestData::add(db, ctx, {25, 1, 2, 21001001, b.ann, 62, 0, 0, 0, 0, {}, {{"B", 2, 0, 31, 0, 0, 62}}});
    // A vendor missing from the chart is listed; an item missing from it is not.
    TradeTestData::add(db, ctx, {22, 3, 2, 21009999, none, 40, 0, 0, 0, 0, {}, {{"Z", 1, 0, 40, 0, 0, 40}}});
    TradeTestData::add(db, ctx,
                       {22, 4, 3, 21001001, b.ann, 444, 0, 0, 0, 0, {}, {{"A", 1, 0, 444, 0, 0, 444}}, 1});
    // The party's name and address as the documents write them; one invoice under a new name.
    db.exec("UPDATE Transactions SET text2 = 'Street ' || partycode2, text1 = COALESCE((SELECT AccName FROM"
            " AccLevel3 WHERE AccCode = partycode2), 'Unknown ' || partycode2)");
    db.exec("UPDATE Transactions SET text1 = 'Alpha Stores (new)' WHERE TranType = 32 AND DocNo = 9");
    return b;
}

} // namespace SummaryBook
