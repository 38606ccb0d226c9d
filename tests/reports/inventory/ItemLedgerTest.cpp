#include "reports/inventory/ItemLedger.h"

#include "reports/inventory/ItemBook.h"
#include "stock/StockMoves.h"
#include "support/DbFixture.h"
#include "support/StatementsRun.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

class ItemLedgerTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        book = ItemBook::sample();
        book.write(db, ctx.FYID, ctx.FYStart);
    }

    ItemLedger::Params params(const ItemBook::Selection& s, int setting,
                              const QString& code = ItemBook::Item) const
    {
        ItemLedger::Params p;
        p.fyid = ctx.FYID;
        p.itemCode = code;
        p.locationId = s.location;
        p.period = s.period;
        p.from = ctx.FYStart.addDays(s.from);
        p.to = ctx.FYStart.addDays(s.to);
        p.invMove = StockMoves::condition(setting);
        return p;
    }

    // Every row of the run through the grid's source, small pages so the key crosses pages.
    static QList<PagedRowsModel::Row> allRows(const ItemLedger& ledger, double opening)
    {
        PagedRowsModel model({}, 2);
        model.setSource(ledger.source(opening));
        QList<PagedRowsModel::Row> rows;
        model.forEach([&](const PagedRowsModel::Row& r) {
            rows << r;
            return true;
        });
        return rows;
    }

    ItemBook book;
};

// Brought forward, every listed line in order with its running balance, and the totals, for one
// location and for all, with and without a period, under both stock-movement settings.
TEST_F(ItemLedgerTest, BroughtForwardRunningBalanceAndTotalsFollowTheLines)
{
    const struct
    {
        const char* name;
        ItemBook::Selection s;
    } cases[] = {
        {"whole year, every location", {0, false}},
        {"whole year, main store", {1, false}},
        {"whole year, back store", {2, false}},
        {"a period from the year's start: the opening is brought forward", {0, true, 0, 30}},
        {"a period inside the year", {0, true, 5, 10}},
        {"a period at the main store", {1, true, 6, 12}},
        {"a period after every line: the unknown location counts forward", {0, true, 20, 40}},
        {"a period after its last day lists nothing", {0, true, 9, 4}},
        {"a location without lines", {3, true, 0, 30}},
    };
    for (const int setting : {22, 23}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " setting " + std::to_string(setting));
            ItemBook::Selection s = c.s;
            s.types = StockMoves::types(setting);
            const ItemBook::Expected e = book.expected(ctx.FYID, s);
            const ItemLedger ledger(db, params(s, setting));
            const ItemLedger::Figures f = ledger.figures();
            EXPECT_EQ(f.broughtForward, e.broughtForward);
            EXPECT_DOUBLE_EQ(f.opening, e.opening);
            EXPECT_DOUBLE_EQ(f.in, e.in);
            EXPECT_DOUBLE_EQ(f.out, e.out);
            EXPECT_EQ(f.lines, e.flowIds.size());

            const QList<PagedRowsModel::Row> rows = allRows(ledger, f.opening);
            QList<qint64> flows;
            QList<double> running;
            for (const PagedRowsModel::Row& r : rows) {
                flows << r[ItemLedger::FlowId].toLongLong();
                running << r[ItemLedger::Balance].toDouble();
            }
            EXPECT_EQ(flows, e.flowIds);
            EXPECT_EQ(running, e.running);
            if (!rows.isEmpty())
                EXPECT_DOUBLE_EQ(running.last(), f.closing());
        }
    }
}

// The anchor of the table above: the whole year at every location under sale invoices, by hand.
TEST_F(ItemLedgerTest, TheWholeYearOfTheSampleItem)
{
    const ItemLedger ledger(db, params({0, false}, 22, "food010001"));
    const ItemLedger::Figures f = ledger.figures();
    EXPECT_FALSE(f.broughtForward);
    EXPECT_DOUBLE_EQ(f.in, 100 + 20 + 50 + 5 + 15 + 7);
    EXPECT_DOUBLE_EQ(f.out, 30 + 1 + 10 + 15 + 3);
    const QList<PagedRowsModel::Row> rows = allRows(ledger, 0);
    ASSERT_EQ(rows.size(), 11);
    // The opening first; on the fifth day No. 9 before No. 1, as they were written.
    EXPECT_EQ(rows[0][ItemLedger::TranRefShort].toString(), "OB 1");
    EXPECT_EQ(rows[0][ItemLedger::TranRefLong].toString(), "Opening Balance No. 1");
    EXPECT_EQ(rows[3][ItemLedger::TranRefShort].toString(), "SI 9");
    EXPECT_EQ(rows[4][ItemLedger::TranRefShort].toString(), "SI 1");
    EXPECT_EQ(rows[4][ItemLedger::Text1].toString(), "Party 1");
    EXPECT_EQ(rows[4][ItemLedger::LocationName].toString(), "Main Store");
    EXPECT_TRUE(rows[4][ItemLedger::StockIn].isNull());
    EXPECT_DOUBLE_EQ(rows.last()[ItemLedger::Balance].toDouble(), 138);
    // The stored balances are left as they were.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM StockFlow WHERE Balance <> -1").toInt(), 0);
}

// The pages read the kept item lines along their key, never a scan of the stock lines nor a sort,
// for the first page and the pages after it, at every location and at one.
TEST_F(ItemLedgerTest, PagesSeekTheKeptLinesIndex)
{
    for (const int location : {0, 2}) {
        SCOPED_TRACE(location);
        const ItemLedger ledger(db, params({location, true, 0, 30}, 22));
        StatementsRun run(db);
        ASSERT_TRUE(run.installed());
        const QList<PagedRowsModel::Row> first = ledger.page(nullptr, 1);
        ASSERT_EQ(first.size(), 1);
        ledger.page(&first[0], 2);
        const QList<QStringList> plans = run.plansReading("ItemLines");
        ASSERT_EQ(plans.size(), 2);
        for (const QStringList& plan : plans) {
            const std::string text = plan.join('|').toStdString();
            EXPECT_EQ(
                plan.filter(QRegularExpression(R"(^SEARCH i USING PRIMARY KEY \(ItemCode=\? AND FYID=\?)"))
                    .size(),
                1)
                << text;
            EXPECT_TRUE(plan.filter(QRegularExpression("^SCAN |TEMP B-TREE")).isEmpty()) << text;
        }
    }
}

TEST_F(ItemLedgerTest, TheBusiestItemHasTheMostLinesOfTheYear)
{
    EXPECT_EQ(ItemLedger::busiestItem(db, ctx.FYID, ctx.InvMove).toUpper(), ItemBook::Item);
    EXPECT_EQ(ItemLedger::busiestItem(db, ctx.FYID + 1000, ctx.InvMove), "");
}

} // namespace
