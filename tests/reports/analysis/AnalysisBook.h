/*
 * Keeps a fixed set of trade documents as plain data, stores them in a test database, and works
 * out in C++ what an item analysis of them should list and add up. A test calls write() on its
 * database, runs the real query and compares the answer with expected(), which reads the same docs
 * list and no database. Regions, sectors and departments are held in both methods, so a change to
 * one needs the matching change in the other.
 */
#pragma once

#include "data/Database.h"
#include "reports/common/TradeFilter.h"
#include "shell/AppContext.h"
#include "support/SaleRegions.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <algorithm>
#include <tuple>
#include <utility>

// A small book of one item's sales and purchases with their returns and sales tax documents,
// and what must never be listed (cancelled, another year, an order, another item whose code the
// item's code would match as a LIKE pattern, a sale of a customer missing from the chart), with
// the analysis worked out line by line from it for any filter.
struct AnalysisBook
{
    static constexpr const char* Item = "A_1";       // "Almonds"
    static constexpr const char* Other = "AB1";      // matches "A_1" as a pattern
    // The values are the EmpIDs write() stores, so the order must follow its names array and start
    // at 1. NoEmp gets no Employees row and is stored as a null EmpID.
    enum Emp { Ann = 1, Bob, Cid, Dee, Eve, NoEmp }; // Sales, SALES, Stores, R%D, RAD

    // One stock line with the header of its document. day counts from the first day of the year,
    // so 1 is its second day. Figures are positive even for a return; expected() applies the sign.
    // In each row gross is crtn times rate and value is gross less disc: 10 x 5 = 50, 50 - 2 = 48.
    struct Doc
    {
        int type;
        int docNo;
        int day;
        qint64 party;
        int emp;
        const char* d1;
        const char* item;
        double crtn, bonus, rate, gross, disc, value;
        bool cancelled = false;
        // Shifts FYID only. The date stays in the current year, so a query that looked at dates
        // alone would let the document in.
        int fyOffset = 0;
        qint64 tranNo = 0;
    };
    // Numbers 9 and 10 share a day on both sides, which shows whether references sort as text. The
    // first two rows are lines of one document, and "a_1" must still count as the item.
    QList<Doc> docs = {
        {32, 9, 1, 12001001, Ann, "", Item, 10, 2, 5, 50, 2, 48},
        {32, 9, 1, 12001001, Ann, "", Other, 1, 0, 7, 7, 0, 7},
        {32, 10, 1, 12001002, Cid, "", Item, 4, 0, 5, 20, 0, 20},
        {35, 1, 2, 12001001, Bob, "", Item, 3, 1, 5, 15, 1, 14},
        {31, 1, 2, 12002001, Dee, "", Item, 2, 0, 6, 12, 0.5, 11.5},
        {32, 11, 3, 12001001, Ann, "", Item, 100, 0, 5, 500, 0, 500, true},
        {32, 12, 3, 12009999, Ann, "", Item, 50, 0, 5, 250, 0, 250},
        {32, 13, 3, 12001001, Ann, "", Item, 70, 0, 5, 350, 0, 350, false, 1},
        {93, 1, 3, 12001001, Ann, "", Item, 80, 0, 5, 400, 0, 400},
        {32, 14, 4, 12002001, Eve, "", "a_1", 1, 0, 5.25, 5.25, 0, 5.25},
        {32, 15, 4, 12001002, NoEmp, "", Item, 6, 0, 5, 30, 3, 27},
        {22, 1, 1, 21001001, Ann, "9", Item, 10, 0, 3, 30, 0, 30},
        {22, 2, 1, 21002001, Cid, "10", Item, 5, 1, 3, 15, 1, 14},
        {25, 1, 2, 21001001, Ann, "R1", Item, 2, 0, 3, 6, 0, 6},
        {21, 1, 2, 21009999, NoEmp, "7", Item, 1, 0, 3, 3, 0, 3},
        {22, 3, 3, 21001001, Ann, "8", Item, 40, 0, 3, 120, 0, 120, true},
        {22, 4, 3, 21001001, Ann, "6", Other, 9, 0, 3, 27, 0, 27},
    };

    void write(const Database& db, const AppContext& ctx)
    {
        addSaleRegions(db);
        // Parties 12009999 and 21009999 have documents but no row here: the sale side drops such
        // lines, the purchase side keeps them.
        const struct
        {
            qint64 code;
            const char* name;
            int level1, sector, region1, region2;
        } accounts[] = {{12001001, "Alpha Stores", 120, 1, 1, 11},
                        {12001002, "Beta Mart", 120, 2, 1, 12},
                        {12002001, "Gamma Co", 120, 1, 2, 21},
                        {21001001, "Delta Supply", 210, 0, 0, 0},
                        {21002001, "Epsilon Imports", 210, 0, 0, 0}};
        for (const auto& a : accounts)
            db.exec("INSERT OR REPLACE INTO AccLevel3 (AccCode, AccName, Level1ID, SectorID, Region1ID, "
                    "Region2ID)"
                    " VALUES (?, ?, ?, ?, ?, ?)",
                    {a.code, a.name, a.level1, a.sector, a.region1, a.region2});
        const char* names[] = {"Ann", "Bob", "Cid", "Dee", "Eve"};
        const char* departments[] = {"Sales", "SALES", "Stores", "R%D", "RAD"};
        for (int e = 0; e < 5; ++e)
            db.exec("INSERT INTO Employees (EmpID, EmpName, Department) VALUES (?, ?, ?)",
                    {e + 1, names[e], departments[e]});
        db.exec("INSERT OR IGNORE INTO StockLevel1 (CatID, CatName) VALUES ('NUTS', 'Nuts')");
        db.exec("INSERT OR IGNORE INTO StockLevel2 (SubCatID, SubCatName, CatID) VALUES ('NUTS01', 'Raw', "
                "'NUTS')");
        for (const auto& [code, name] : {std::pair{Item, "Almonds"}, std::pair{Other, "Cashews"}})
            db.exec("INSERT OR IGNORE INTO StockLevel3 (ItemCode, ItemName, Unit, CatID, SubCatID, BrandID, "
                    "Status)"
                    " VALUES (?, ?, 'Kg', 'NUTS', 'NUTS01', 1, 0)",
                    {code, name});
        for (Doc& d : docs) {
            const int fy = ctx.FYID + d.fyOffset;
            // Lines of one document share a header: the second row of SI 9 finds the TranNo the
            // first one inserted. A result of 0 means there is no header yet.
            d.tranNo =
                db.scalar("SELECT TranNo FROM Transactions WHERE FYID = ? AND TranType = ? AND DocNo = ?",
                          {fy, d.type, d.docNo})
                    .toLongLong();
            if (!d.tranNo)
                d.tranNo = db.insert(
                    "Transactions",
                    {"DocNo", "TranType", "FYID", "TranDate", "partycode2", "EmpID", "text1", "D1", "Cancel"},
                    {d.docNo, d.type, fy, ctx.FYStart.addDays(d.day).toString(Qt::ISODate), d.party,
                     d.emp == NoEmp ? QVariant() : QVariant(d.emp), QStringLiteral("Party %1").arg(d.party),
                     QString(d.d1).isEmpty() ? QVariant() : QVariant(QString(d.d1)), d.cancelled ? 1 : 0});
            // Purchases and the sale return bring goods in; the other types, the purchase return
            // among them, take goods out. Bonus goods move too, so SI 9 stores 10 + 2 = 12 in
            // StockOut and null in StockIn.
            const bool in = d.type == 21 || d.type == 22 || d.type == 35;
            db.insert("StockFlow",
                      {"TranNo", "Serial", "ItemCode", "ItemName", "Crtn", "Bonus", "StockIn", "StockOut",
                       "Unit", "Rate", "GrossAmt", "DiscAmt", "ItemValue", "LocationID"},
                      {d.tranNo, 1, QString(d.item), QStringLiteral("Line ") + d.item, d.crtn, d.bonus,
                       in ? QVariant(d.crtn + d.bonus) : QVariant(),
                       in ? QVariant() : QVariant(d.crtn + d.bonus), "Kg", d.rate, d.gross, d.disc, d.value,
                       1});
        }
    }

    static QString shortName(int type)
    {
        switch (type) {
        case 31:
            return QStringLiteral("STI");
        case 32:
            return QStringLiteral("SI");
        case 35:
            return QStringLiteral("SR");
        default:
            return {};
        }
    }

    // The rows the analysis lists, in its order: (reference, net) pairs of what the filter keeps.
    struct Expected
    {
        QStringList refs; // "SI 10" on the sale side, the vendor's number on the purchase side
        QList<double> net;
        double crtns = 0, bonus = 0, gross = 0, disc = 0, value = 0;
    };
    // Filters docs, sorts what is left and sums it with returns negative. The item's sales with no
    // filter give six lines, with crtns 10 + 4 - 3 + 2 + 1 + 6 = 20 and value 97.75.
    Expected expected(TradeSide side, const QString& item, const TradeFilter& f, const AppContext& ctx) const
    {
        const bool sale = side == TradeSide::Sale;
        const QList<int> types = sale ? QList<int>{31, 32, 35} : QList<int>{21, 22, 25};
        const int returned = sale ? 35 : 25;
        struct Row
        {
            int day;
            QString ref;
            int order;
            double sign;
            const Doc* doc;
        };
        QList<Row> rows;
        int order = 0;
        for (const Doc& d : docs) {
            ++order;
            // For the three customers these repeat what write() puts in the chart.
            const int region1 = d.party == 12002001 ? 2 : 1;
            const int region2 = d.party == 12001001 ? 11 : d.party == 12001002 ? 12 : 21;
            const int sector = d.party == 12001002 ? 2 : 1;
            const QDate date = ctx.FYStart.addDays(d.day);
            const QString dept = d.emp == Ann || d.emp == Bob ? "sales"
                                 : d.emp == Cid               ? "stores"
                                 : d.emp == Dee               ? "r%d"
                                 : d.emp == Eve               ? "rad"
                                                              : "";
            // The code is compared as plain text, letter case aside, so "_" and "%" have no
            // special meaning here. from and to are dereferenced only once hasPeriod() holds, and
            // both ends belong to the period.
            if (QString(d.item).compare(item, Qt::CaseInsensitive) != 0 || !types.contains(d.type) ||
                d.cancelled || d.fyOffset != 0 || (sale && d.party == 12009999) ||
                (f.party && *f.party != d.party) || (f.employee && *f.employee != d.emp) ||
                (f.hasPeriod() && (date < *f.from || date > *f.to)) ||
                (f.department && dept != f.department->toLower()) || (f.region1 && *f.region1 != region1) ||
                (f.region2 && *f.region2 != region2) || (f.sector && *f.sector != sector))
                continue;
            rows << Row{d.day, sale ? shortName(d.type) + ' ' + QString::number(d.docNo) : QString(d.d1),
                        order, d.type == returned ? -1.0 : 1.0, &d};
        }
        // References sort as text, so "SI 10" comes before "SI 9" and "SR 1" before "STI 1". The
        // position in docs settles ties, since std::sort does not keep the order of equal rows.
        std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
            return std::tie(a.day, a.ref, a.order) < std::tie(b.day, b.ref, b.order);
        });
        Expected e;
        for (const Row& r : rows) {
            e.refs << r.ref;
            e.net << r.sign * r.doc->value;
            e.crtns += r.sign * r.doc->crtn;
            e.bonus += r.sign * r.doc->bonus;
            e.gross += r.sign * r.doc->gross;
            e.disc += r.sign * r.doc->disc;
            e.value += r.sign * r.doc->value;
        }
        return e;
    }
};
