#include "stock/BelowReorder.h"

#include "InventoryListBook.h"
#include "shell/DashboardFigures.h"
#include "stock/StockMoves.h"

namespace {

class BelowReorderTest : public InventoryListBook
{
};

std::string codesOf(const Recordset& rows)
{
    QStringList out;
    for (int r = 0; r < rows.recordCount(); ++r)
        out << QStringLiteral("%1:%2")
                   .arg(rows.value(r, "ItemCode").toString())
                   .arg(rows.value(r, "TBal").toDouble());
    return out.join(' ').toStdString();
}

// Which items each list holds under each stock-movement setting, and the welcome dashboard's
// count always being the length of the full list, items that never moved included.
TEST_F(BelowReorderTest, ListsItemsAtOrBelowTheirLevelAndTheDashboardCountsTheSame)
{
    item({"AT", "FOOD01", 10});
    move(22, day(1), "AT", 15, 0);
    move(47, day(2), "at", 0, 5); // codes match without regard to case: 10, at the level
    item({"ABOVE", "FOOD01", 10});
    move(22, day(1), "ABOVE", 10.01, 0);
    item({"NOLINE", "FOOD02", 5}); // never moved: holds 0, below its level
    item({"ZERO", "TOOL01", 0});   // never moved, no level
    item({"NEG", "TOOL01", 0});    // sold more than it had
    move(22, day(1), "NEG", 2, 0);
    move(32, day(3), "NEG", 0, 5);
    item({"NULLLEVEL", "FOOD01"}); // without a level it is never listed
    item({"INACTIVE", "FOOD01", 10, 0, 1});
    item({"SVC", "Service01", 10});
    // Each holds 10 above its level of 5; the out-line that would take it below never counts.
    item({"CANCELLED", "FOOD01", 5});
    move(22, day(1), "CANCELLED", 10, 0);
    line(doc({47, day(2), {}, {}, true}), "CANCELLED", 0, 10);
    item({"OTHERYEAR", "FOOD01", 5});
    move(22, day(1), "OTHERYEAR", 10, 0);
    line(doc({47, day(2), {}, {}, false, ctx.FYID + 1}), "OTHERYEAR", 0, 10);
    item({"ORDERED", "FOOD01", 5});
    move(22, day(1), "ORDERED", 10, 0);
    move(93, day(2), "ORDERED", 0, 10);
    item({"CHALLAN", "FOOD01", 5});
    move(22, day(1), "CHALLAN", 10, 0);
    move(94, day(2), "CHALLAN", 0, 20); // moves stock only when stock leaves on delivery challans

    using L = BelowReorder::Levels;
    struct Case
    {
        int setting;
        L levels;
        QStringList expected;
    };
    const Case cases[] = {
        {22, L::All, {"AT:10", "NEG:-3", "NOLINE:0", "ZERO:0"}},
        {22, L::AboveZero, {"AT:10", "NOLINE:0"}},
        {23, L::All, {"AT:10", "CHALLAN:-10", "NOLINE:0", "ZERO:0"}}, // the sale leaves NEG 2
        {23, L::AboveZero, {"AT:10", "CHALLAN:-10", "NOLINE:0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.setting << " " << int(c.levels));
        ctx.InvMove = StockMoves::condition(c.setting);
        const Recordset rows = BelowReorder::list(db, ctx.FYID, ctx.InvMove, c.levels);
        EXPECT_EQ(codesOf(rows), c.expected.join(' ').toStdString());
        EXPECT_EQ(BelowReorder::count(db, ctx.FYID, ctx.InvMove, c.levels), rows.recordCount());
        if (c.levels == L::All)
            EXPECT_EQ(DashboardFigures::itemsBelowReorder(db, ctx.FYID, ctx.InvMove), rows.recordCount());
    }
}

} // namespace
