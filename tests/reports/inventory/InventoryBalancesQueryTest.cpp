#include "reports/inventory/InventoryBalancesQuery.h"

#include "data/KeptBalances.h"
#include "print/ReportData.h"
#include "reports/inventory/BalancesBook.h"
#include "stock/StockMoves.h"
#include "support/StatementsRun.h"

#include <QRegularExpression>

#include <cmath>

namespace {

using Filter = InventoryBalancesQuery::Filter;
using Items = InventoryBalancesQuery::Items;

class InventoryBalancesQueryTest : public BalancesBook
{
protected:
    // The balances straight from the lines: per item the stock-in and stock-out before the
    // from-date and up to the to-date, of the year's documents not cancelled, of the types given.
    std::string expected(const Filter& f, const QString& invMove)
    {
        QVariantList params;
        QString lines = "SELECT s.ItemCode AS code, t.TranDate AS d, COALESCE(s.StockIn, 0) AS qin,"
                        " COALESCE(s.StockOut, 0) AS qout FROM StockFlow s JOIN Transactions t"
                        " ON t.TranNo = s.TranNo WHERE t.FYID = ? AND t.Cancel = 0";
        params << ctx.FYID;
        const QList<int> types = StockMoves::typesOf(invMove);
        if (!types.isEmpty()) {
            QStringList marks;
            for (int t : types) {
                marks << "?";
                params << t;
            }
            lines += " AND t.TranType IN (" + marks.join(',') + ")";
        }
        if (f.locationId) {
            lines += " AND s.LocationID = ?";
            params << *f.locationId;
        }
        const QString from = f.from.toString(Qt::ISODate), to = f.to.toString(Qt::ISODate);
        QString sql = "SELECT i.ItemCode, printf('%.2f', op), printf('%.2f', cin - opin),"
                      " printf('%.2f', cout - opout), printf('%.2f', cl),"
                      " CASE WHEN i.ValuationCost2 IS NOT NULL THEN printf('%.2f', cl * i.ValuationCost2) END"
                      " FROM StockLevel3 i JOIN (SELECT code,"
                      " TOTAL(CASE WHEN d < ? THEN qin - qout END) AS op,"
                      " TOTAL(CASE WHEN d < ? THEN qin END) AS opin,"
                      " TOTAL(CASE WHEN d < ? THEN qout END) AS opout,"
                      " TOTAL(CASE WHEN d <= ? THEN qin END) AS cin,"
                      " TOTAL(CASE WHEN d <= ? THEN qout END) AS cout,"
                      " TOTAL(CASE WHEN d <= ? THEN qin - qout END) AS cl FROM (" +
                      lines + ") GROUP BY code COLLATE NOCASE) b ON b.code = i.ItemCode WHERE ";
        QVariantList all{from, from, from, to, to, to};
        all += params;
        switch (f.items) {
        case Items::All:
            sql += "i.CatID <> 'Service'";
            break;
        case Items::Category:
            sql += "i.CatID = ?";
            all << f.catId;
            break;
        case Items::SubCategory:
            sql += "i.SubCatID = ?";
            all << f.subCatId;
            break;
        case Items::Range:
            sql += "i.ItemCode BETWEEN ? AND ?";
            all << f.codeFrom << f.codeTo;
            break;
        }
        if (f.brandId) {
            sql += " AND i.BrandID = ?";
            all << *f.brandId;
        }
        sql += " AND round(cl, 2) <> 0 ORDER BY i.ItemCode";
        return joinedRows(db.query(sql, all));
    }

    static std::string shown(const Recordset& rows)
    {
        QStringList out;
        for (int r = 0; r < rows.recordCount(); ++r) {
            QStringList values{rows.value(r, "ItemCode").toString()};
            for (const char* f : {"OpBal", "QtyIn", "QtyOut", "ClBal", "ItemValues"}) {
                const QVariant v = rows.value(r, f);
                values << (v.isNull() ? QString() : QString::asprintf("%.2f", v.toDouble()));
            }
            out << values.join(':');
        }
        return out.join('|').toStdString();
    }
};

// Every filter and period against the lines themselves, under both stock-movement settings and
// with no type test, on a book with lines that must not count.
TEST_F(InventoryBalancesQueryTest, FiguresEqualTheLinesForEveryFilterAndPeriod)
{
    items();
    randomLines(7, 400);
    const QDate s = ctx.FYStart, e = ctx.FYEnd;
    struct Case
    {
        const char* what;
        Filter f;
    };
    const QList<Case> cases{
        {"whole year", {Items::All, {}, {}, {}, {}, {}, {}, s, e}},
        {"from mid-year", {Items::All, {}, {}, {}, {}, {}, {}, s.addDays(170), e}},
        {
            "within a month",
            {Items::All, {}, {}, {}, {}, {}, {}, s.addDays(35), s.addDays(48)},
        },
        {"one day", {Items::All, {}, {}, {}, {}, {}, {}, s.addDays(100), s.addDays(100)}},
        {"from before the year", {Items::All, {}, {}, {}, {}, {}, {}, s.addDays(-5), s.addDays(60)}},
        {"from after to", {Items::All, {}, {}, {}, {}, {}, {}, s.addDays(200), s.addDays(90)}},
        {"a location", {Items::All, {}, {}, {}, {}, {}, 2, s.addDays(31), s.addDays(250)}},
        {"a location, from after to", {Items::All, {}, {}, {}, {}, {}, 1, s.addDays(120), s.addDays(119)}},
        {"a category", {Items::Category, "food", {}, {}, {}, {}, {}, s.addDays(10), e}},
        {"a sub-category", {Items::SubCategory, {}, "FOOD01", {}, {}, {}, {}, s, s.addDays(200)}},
        {"a range over a service item", {Items::Range, {}, {}, "food010002", "SERVICE019999", {}, {}, s, e}},
        {"a range backwards", {Items::Range, {}, {}, "TOOL010002", "FOOD010001", {}, {}, s, e}},
        {"a brand", {Items::All, {}, {}, {}, {}, 1, {}, s.addDays(60), e}},
        {"a brand and a location", {Items::Category, "FOOD", {}, {}, {}, 2, 1, s, s.addDays(300)}},
    };
    for (const QString& invMove : {StockMoves::condition(22), StockMoves::condition(23), QString()}) {
        const InventoryBalancesQuery q(db, ctx.FYID, invMove);
        for (const Case& c : cases) {
            const std::string want = expected(c.f, invMove);
            EXPECT_EQ(shown(q.run(c.f)), want) << c.what << " / " << invMove.toStdString();
            EXPECT_FALSE(want.empty() && c.f.items != Items::Range) << c.what; // the book lists something
        }
    }
}

// One location's rows from the kept location stock equal those its stock balances give item by item,
// on a book of three locations with transfers between them, returns, cancelled documents and a
// service item, over periods that cut months and their thirds or start on the year's first day.
TEST_F(InventoryBalancesQueryTest, ALocationsRowsEqualThoseOfItsStockBalances)
{
    items();
    db.exec("INSERT INTO StockLocation (LocationID, LocationName) VALUES (3, 'Yard')");
    randomLines(11, 250);
    QRandomGenerator rnd(5);
    const QStringList codes{"FOOD010001", "food010002", "FOOD020001", "TOOL010001", "Service010001"};
    for (int n = 0; n < 120; ++n) {
        const QString item = codes[rnd.bounded(int(codes.size()))];
        const QString date = day(rnd.bounded(-1, 366)).toString(Qt::ISODate);
        const double qty = rnd.bounded(1, 20) + (n % 3 == 0 ? 0.5 : 0);
        const int from = rnd.bounded(1, 4), to = from % 3 + 1;
        switch (n % 4) {
        case 0: // a transfer: out of one location, into another
        case 1: {
            const qint64 doc = addDoc(43, date, -1, n % 20 == 1);
            move(doc, item, 0, qty, from);
            move(doc, item, qty, 0, to);
            break;
        }
        case 2: // a sale and its return
            move(addDoc(32, date), item, 0, qty, from);
            move(addDoc(35, date), item, qty / 2, 0, from);
            break;
        default: // a purchase and its return, some cancelled
            move(addDoc(22, date, -1, n % 9 == 3), item, qty, 0, to);
            move(addDoc(45, date), item, 0, qty / 4, to);
        }
    }

    // The rows the report shows, from the stock balances at the location, item by item.
    auto fromBalances = [&](const Filter& f, const QList<int>& types) {
        const Recordset items = db.query("SELECT ItemCode, ValuationCost2 FROM StockLevel3"
                                         " WHERE CatID <> 'Service' ORDER BY ItemCode");
        QStringList out;
        for (int r = 0; r < items.recordCount(); ++r) {
            const QString code = items.value(r, 0).toString();
            const KeptBalances::StockTotals before =
                KeptBalances::item(db, ctx.FYID, code, *f.locationId, {QDate(), f.from.addDays(-1)}, types);
            const KeptBalances::StockTotals upTo =
                KeptBalances::item(db, ctx.FYID, code, *f.locationId, {QDate(), f.to}, types);
            const double closing = upTo.balance();
            if (std::llround(closing * 100) == 0)
                continue;
            const QVariant cost = items.value(r, 1);
            out << QStringList{code,
                               QString::asprintf("%.2f", before.balance()),
                               QString::asprintf("%.2f", upTo.qtyIn - before.qtyIn),
                               QString::asprintf("%.2f", upTo.qtyOut - before.qtyOut),
                               QString::asprintf("%.2f", closing),
                               cost.isNull() ? QString()
                                             : QString::asprintf("%.2f", closing * cost.toDouble())}
                       .join(':');
        }
        return out.join('|').toStdString();
    };
    const QDate s = ctx.FYStart;
    const std::pair<QDate, QDate> periods[] = {
        {s, s.addMonths(5).addDays(13)},                         // from the year's first day
        {s.addMonths(3).addDays(9), s.addMonths(8).addDays(19)}, // cuts months in their thirds
        {s.addMonths(1), s.addMonths(2).addDays(-1)},            // a whole month
        {s.addDays(40), s.addDays(52)},                          // across two thirds of a month
        {s.addDays(75), s.addDays(75)},                          // one day
        {s.addDays(-3), s.addDays(20)},                          // from before the year
        {s.addDays(200), s.addDays(150)},                        // from after to
        {s.addDays(1), ctx.FYEnd},
    };
    for (const QString& invMove : {StockMoves::condition(22), StockMoves::condition(23), QString()}) {
        const InventoryBalancesQuery q(db, ctx.FYID, invMove);
        for (const int location : {1, 2, 3})
            for (const auto& [from, to] : periods) {
                Filter f{Items::All, {}, {}, {}, {}, {}, location, from, to};
                const std::string want = fromBalances(f, StockMoves::typesOf(invMove));
                EXPECT_EQ(shown(q.run(f)), want)
                    << location << " " << from.toString(Qt::ISODate).toStdString() << ".."
                    << to.toString(Qt::ISODate).toStdString() << " / " << invMove.toStdString();
                EXPECT_FALSE(want.empty()) << location; // the location holds stock
            }
    }
}

// A hand-made book where each row's figures can be read off the lines.
TEST_F(InventoryBalancesQueryTest, RowsOfAFewLines)
{
    items();
    move(addDoc(11, day(-1).toString(Qt::ISODate)), "FOOD010001", 10, 0); // the year's opening stock
    move(addDoc(22, day(40).toString(Qt::ISODate)), "food010001", 6, 0, 2);
    move(addDoc(32, day(50).toString(Qt::ISODate)), "FOOD010001", 0, 4);
    move(addDoc(43, day(60).toString(Qt::ISODate)), "FOOD010001", 3, 3); // a transfer
    move(addDoc(22, day(70).toString(Qt::ISODate)), "FOOD010002", 5, 0); // first line in the period
    move(addDoc(22, day(10).toString(Qt::ISODate)), "food020001", 2, 0); // sold out: left out
    move(addDoc(32, day(80).toString(Qt::ISODate)), "food020001", 0, 2);
    move(addDoc(32, day(80).toString(Qt::ISODate)), "TOOL010001", 0, 1.5);          // below zero
    move(addDoc(22, day(80).toString(Qt::ISODate)), "Service010001", 9, 0);         // a service
    move(addDoc(22, day(45).toString(Qt::ISODate), -1, true), "FOOD010001", 99, 0); // cancelled
    move(addDoc(92, day(45).toString(Qt::ISODate)), "FOOD010001", 99, 0);           // moves nothing

    const InventoryBalancesQuery q(db, ctx.FYID, ctx.InvMove);
    Filter f{Items::All, {}, {}, {}, {}, {}, {}, day(30), day(90)};
    const Recordset rows = q.run(f);
    EXPECT_EQ(shown(rows), "FOOD010001:10.00:9.00:7.00:12.00:30.00|"
                           "FOOD010002:0.00:5.00:0.00:5.00:|"
                           "TOOL010001:0.00:0.00:1.50:-1.50:-15.00");
    EXPECT_EQ(rows.value(0, "ItemName").toString(), "Name of FOOD010001");
    EXPECT_EQ(rows.value(0, "Unit").toString(), "Pcs");
    EXPECT_DOUBLE_EQ(InventoryBalancesQuery::totalValue(rows), 15.0);

    // From the year's start the opening stock is the opening; from before it, stock that came in.
    f.from = ctx.FYStart;
    EXPECT_EQ(shown(q.run(f)).substr(0, 37), "FOOD010001:10.00:9.00:7.00:12.00:30.0");
    f.from = ctx.FYStart.addDays(-1);
    EXPECT_EQ(shown(q.run(f)).substr(0, 37), "FOOD010001:0.00:19.00:7.00:12.00:30.0");
    // Only the shop's lines.
    f.locationId = 2;
    EXPECT_EQ(shown(q.run(f)), "FOOD010001:0.00:6.00:0.00:6.00:15.00");
    // A range takes a service item within it.
    f = {Items::Range, {}, {}, "S", "T", {}, {}, day(0), day(90)};
    EXPECT_EQ(shown(q.run(f)), "Service010001:0.00:9.00:0.00:9.00:63.00");
}

// The print's groups: every category and sub-category the filter takes, also without items;
// an item without a brand (0 or none) is left out, and a brand chosen keeps its items alone.
TEST_F(InventoryBalancesQueryTest, GroupedRowsHangUnderTheirSubCategories)
{
    items();
    for (const char* code : {"FOOD010001", "FOOD010002", "TOOL010001", "TOOL010002", "Service010001"})
        move(addDoc(22, day(5).toString(Qt::ISODate)), code, 3, 0);
    const InventoryBalancesQuery q(db, ctx.FYID, ctx.InvMove);
    auto tree = [](const Print::ReportData& d) {
        QStringList out;
        for (int c = 0; c < d.rowCount(); ++c) {
            out << d.value(c, "catid").toString();
            const Print::ReportData* subs = d.children(c, "level2");
            for (int s = 0; subs && s < subs->rowCount(); ++s) {
                QStringList codes;
                const Print::ReportData* rows = subs->children(s, "level3");
                for (int r = 0; rows && r < rows->rowCount(); ++r)
                    codes << rows->value(r, "ItemCode").toString();
                out << " " + subs->value(s, "subcatid").toString() + "[" + codes.join(',') + "]";
            }
        }
        return out.join("").toStdString();
    };
    struct Case
    {
        Filter f;
        const char* groups;
    };
    const Case cases[] = {
        {{Items::All, {}, "FOOD01", {}, {}, {}, {}, day(0), day(9)},
         "FOOD FOOD01[FOOD010001,FOOD010002] FOOD02[]TOOL TOOL01[]"},
        {{Items::Category, "FOOD", {}, {}, {}, {}, {}, day(0), day(9)},
         "FOOD FOOD01[FOOD010001,FOOD010002] FOOD02[]"},
        {{Items::SubCategory, "FOOD", "FOOD02", {}, {}, {}, {}, day(0), day(9)}, "FOOD FOOD02[]"},
        {{Items::Category, "TOOL", {}, {}, {}, 2, {}, day(0), day(9)}, "TOOL TOOL01[]"},
        {{Items::Category, "FOOD", {}, {}, {}, 2, {}, day(0), day(9)}, "FOOD FOOD01[FOOD010002] FOOD02[]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tree(q.byCategory(c.f)), c.groups);
}

// The kept sums are read by their keys: the item stock by its periods, the location stock by its
// location and periods; neither is read through from end to end.
TEST_F(InventoryBalancesQueryTest, TheKeptSumsAreReadByTheirKeys)
{
    items();
    randomLines(3, 60);
    const InventoryBalancesQuery q(db, ctx.FYID, ctx.InvMove);
    struct Case
    {
        const char* what;
        std::optional<int> location;
        const char* table;
        const char* search; // the key every read of the table seeks
    };
    const Case cases[] = {
        {"every location", {}, "ItemStock", R"(Grain=\? AND FYID=\? AND Period)"},
        {"a location", 2, "LocationStock", R"(Grain=\? AND FYID=\? AND LocationID=\? AND Period)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StatementsRun run(db);
        ASSERT_TRUE(run.installed());
        q.run({Items::All, {}, {}, {}, {}, {}, c.location, day(40), day(100)});
        const QList<QStringList> plans = run.plansReading(c.table);
        ASSERT_FALSE(plans.isEmpty());
        for (const QStringList& plan : plans) {
            const QStringList reads =
                plan.filter(QRegularExpression(QString("^(SCAN|SEARCH) %1\\b").arg(c.table)));
            ASSERT_FALSE(reads.isEmpty()) << plan.join('|').toStdString();
            for (const QString& read : reads)
                EXPECT_TRUE(read.contains(QRegularExpression(QString("^SEARCH .*\\(") + c.search)))
                    << read.toStdString();
        }
    }
}

} // namespace
