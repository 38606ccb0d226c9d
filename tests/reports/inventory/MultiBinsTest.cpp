#include "reports/inventory/MultiBins.h"

#include "InventoryListBook.h"
#include "reports/inventory/StockBinMultiPrint.h"
#include "reports/inventory/StockRunningBalances.h"
#include "stock/StockMoves.h"

namespace {

using Kind = MultiBins::Selection::Kind;

class MultiBinsTest : public InventoryListBook
{
protected:
    void SetUp() override
    {
        InventoryListBook::SetUp();
        ctx.BizName = "My Business";
        ctx.UName = "admin";
        ctx.InvMove = StockMoves::condition(22);
        item({"A", "FOOD01"});
        item({"B", "FOOD02"});
        item({"T", "TOOL01"});
        item({"SVC", "Service01"});
        move(11, day(0), "A", 10, 0);
        move(32, day(5), "A", 0, 4);
        line(doc({47, day(6)}), "A", 0, 1.5, 0, 3); // at a location that is gone
        const qint64 late = doc({22, day(20)});
        line(late, "A", 5, 0, 0, 2);
        line(late, "T", 2, 0);
        move(22, day(3), "SVC", 1, 0);
        move(93, day(4), "A", 0, 50); // an order: never a stock line
        StockRunningBalances::rewrite(db, ctx.FYID, ctx.InvMove);
    }

    // The rendered texts of a run.
    QStringList printed(const MultiBins::Selection& s, const MultiBins::Period& p, bool newPage = false,
                        int pageLines = 5000, int* pages = nullptr)
    {
        const Print::ReportData data = MultiBins::data(db, ctx.FYID, ctx.InvMove, s, p, pageLines);
        const Print::Document doc = StockBinMultiPrint::render(
            ctx, {p.on, p.from, p.to, newPage, QDate(2026, 6, 30)}, data, QDate(2026, 7, 1));
        if (pages)
            *pages = doc.pageCount();
        return doc.texts();
    }

    // Whether `expected` stand in `texts` in this order, each after the one before.
    static testing::AssertionResult inOrder(const QStringList& texts, const QStringList& expected)
    {
        int at = 0;
        for (const QString& e : expected) {
            const int found = texts.indexOf(e, at);
            if (found < 0)
                return testing::AssertionFailure() << "\"" << e.toStdString() << "\" not after position "
                                                   << at << " in " << texts.join('|').toStdString();
            at = found + 1;
        }
        return testing::AssertionSuccess();
    }
};

// The year: every item but Service, also one without lines; the stored running balances; a line
// at a location that is gone is not listed but its quantity is in the balances; the group sums
// and the closing balance on the totals line. Read a line at a time, the print is the same.
TEST_F(MultiBinsTest, PrintsEveryItemsLedgerForTheYear)
{
    for (const int pageLines : {5000, 1}) {
        SCOPED_TRACE(pageLines);
        int pages = 0;
        const QStringList texts = printed({}, {false, day(4), day(10)}, false, pageLines, &pages);
        EXPECT_EQ(pages, 1);
        EXPECT_TRUE(inOrder(texts, {"My Business",
                                    "A   A item",
                                    "Ledger For The Period Ended On  June 30, 2026",
                                    "Date",
                                    "Tran. No.",
                                    "Party Name",
                                    "Qty In",
                                    "Qty Out",
                                    "Balance",
                                    "Unit",
                                    "OB 101",
                                    "10.00",
                                    "10.00",
                                    "SI 102",
                                    "4.00",
                                    "6.00",
                                    "PUR 104",
                                    "5.00",
                                    "9.50",
                                    "Totals",
                                    "15.00",
                                    "4.00",
                                    "9.50",
                                    "B   B item",
                                    "Totals",
                                    "0.00",
                                    "0.00",
                                    "0.00",
                                    "T   T item",
                                    "PUR 104",
                                    "2.00",
                                    "2.00",
                                    "Totals",
                                    "2.00",
                                    "0.00",
                                    "2.00",
                                    "Date 01-07-2026",
                                    "Page  1  of  1",
                                    "Printed By: admin"}));
        EXPECT_FALSE(texts.contains("Balance Brought Forward ..."));
        EXPECT_FALSE(texts.join('|').contains("SVC"));
        EXPECT_FALSE(texts.contains("1.50"));
    }
}

// A period brings the lines before it forward and closes on the last line up to its end, the
// hidden line included; a backward period lists nothing and closes on the opening. The choices
// narrow the items; a range compares codes as text.
TEST_F(MultiBinsTest, PeriodsAndChoices)
{
    const QStringList period = printed({Kind::Category, "FOOD"}, {true, day(4), day(10)});
    EXPECT_TRUE(
        inOrder(period, {"A   A item",
                         "Ledger For The Period From  " + day(4).toString("MMMM dd, yyyy") + "  To  " +
                             day(10).toString("MMMM dd, yyyy"),
                         "Balance Brought Forward ...", "10.00", "SI 102", "4.00", "6.00", "Totals", "0.00",
                         "4.00", "4.50", "B   B item", "Balance Brought Forward ...", "0.00", "Totals"}));
    EXPECT_FALSE(period.join('|').contains("T item"));
    EXPECT_FALSE(period.contains("PUR 104"));

    // From the year's first day nothing is brought forward.
    const QStringList fromStart = printed({Kind::SubCategory, {}, "FOOD01"}, {true, day(0), day(10)});
    EXPECT_TRUE(inOrder(fromStart, {"A   A item", "Balance Brought Forward ...", "0.00", "OB 101", "10.00",
                                    "10.00", "SI 102", "4.00", "6.00", "Totals", "10.00", "4.00", "4.50"}));

    const QStringList backwards = printed({Kind::SubCategory, {}, "FOOD01"}, {true, day(10), day(4)});
    EXPECT_TRUE(inOrder(
        backwards, {"A   A item", "Balance Brought Forward ...", "4.50", "Totals", "0.00", "0.00", "4.50"}));
    EXPECT_FALSE(backwards.contains("SI 102"));
    EXPECT_FALSE(backwards.join('|').contains("B item"));

    struct Case
    {
        const char* from;
        const char* to;
        QStringList items;
    };
    for (const Case& c :
         {Case{"B", "T", {"B   B item", "T   T item"}}, Case{"b", "b", {"B   B item"}}, Case{"T", "A", {}}}) {
        const Print::ReportData data =
            MultiBins::data(db, ctx.FYID, ctx.InvMove, {Kind::Range, {}, {}, c.from, c.to}, {});
        QStringList items;
        for (int r = 0; r < data.rowCount(); ++r)
            if (!items.contains(data.value(r, "InvName").toString()))
                items << data.value(r, "InvName").toString();
        EXPECT_EQ(items, c.items) << c.from << ".." << c.to;
    }
}

// Every ledger on its own page when asked.
TEST_F(MultiBinsTest, EachLedgerOnANewPage)
{
    int pages = 0;
    printed({}, {}, true, 5000, &pages);
    EXPECT_EQ(pages, 3);
}

} // namespace
