/*
 * Saves opening stock lines for one location at a time and compares the resulting StockFlow rows,
 * covering numbering, row identity, amounts and refusals. A line loaded from the table carries its
 * FlowId, and that link lets a save update the row in place and compare a negative quantity with
 * the stored one. Lines made by the line() helper have no such link and count as new. The refused
 * saves put good lines beside bad ones to show that a refusal writes none of them.
 */
#include "documents/opening/OpeningStock.h"

#include "data/KeptBalances.h"
#include "documents/stock/StockTestData.h"
#include "support/DbFixture.h"

#include <limits>

using OpeningStock::Line;
using StockTestData::BackStore;
using StockTestData::MainStore;

namespace {

class OpeningStockTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        StockTestData::addMasters(db);
    }
    qint64 opening() const { return *OpeningStore::openingTranNo(db, ctx.FYID); }
    // Makes a new line. Without a discount rate the DiscAmt column stays null.
    static Line line(const QString& code, double quantity, double rate, QVariant discRate = {})
    {
        Line l;
        l[Line::ItemCode] = code;
        l[Line::Crtn] = quantity;
        l[Line::Rate] = rate;
        l[Line::DiscRate] = discRate;
        return l;
    }
    // A null prints as nothing, so "2:0002:3:12::12" is a line without a discount.
    std::string rows(int location) const
    {
        return joinedRows(
            QStringLiteral("SELECT Serial, ItemCode, StockIn, GrossAmt, DiscAmt, ItemValue FROM "
                           "StockFlow WHERE TranNo = %1 AND LocationID = %2 ORDER BY Serial")
                .arg(opening())
                .arg(location));
    }
};

} // namespace

TEST_F(OpeningStockTest, EachLocationIsNumberedOnItsOwnAndAResaveLeavesTheOtherAlone)
{
    // With the bonus of 2 the stock in is 12.5 + 2 = 14.5, but the amount is 12.5 x 10 = 125. The
    // discount of 10 percent takes 12.5 and leaves 112.5.
    Line first = line("0001", 12.5, 10, 10);
    first[Line::Bonus] = 2;
    // The blank line in the middle is skipped and takes no number, so 0002 gets Serial 2.
    OpeningStock::save(db, opening(), MainStore, {first, Line{}, line("0002", 3, 4)});
    OpeningStock::save(db, opening(), BackStore, {line("0002", 5, 4)});
    EXPECT_EQ(rows(MainStore), "1:0001:14.5:125:12.5:112.5|2:0002:3:12::12");
    EXPECT_EQ(rows(BackStore), "1:0002:5:20::20");
    EXPECT_TRUE(KeptBalances::check(db).isEmpty());

    // The first line removed, the second changed: renumbered without a gap, its row kept.
    QList<Line> main = OpeningStock::load(db, opening(), MainStore);
    ASSERT_EQ(main.size(), 2);
    const qint64 kept = main[1].flowId;
    // Clearing the item code makes the line blank, and the save then deletes its stored row.
    main[0][Line::ItemCode] = QVariant();
    main[1][Line::Crtn] = 7;
    OpeningStock::save(db, opening(), MainStore, main);
    EXPECT_EQ(rows(MainStore), "1:0002:7:28::28");
    // One row is left and it has its old FlowId, so the line was updated and not deleted and
    // written anew.
    EXPECT_EQ(joinedRows("SELECT FlowId FROM StockFlow WHERE LocationID = 1"), std::to_string(kept));
    EXPECT_EQ(rows(BackStore), "1:0002:5:20::20");
    EXPECT_TRUE(KeptBalances::check(db).isEmpty());
    // 7 at Main Store and 5 at Back Store.
    EXPECT_DOUBLE_EQ(KeptBalances::item(db, ctx.FYID, "0002").qtyIn, 12);
}

TEST_F(OpeningStockTest, NegativeFiguresAndADiscountAboveTheAmountAreRefusedWithNothingWritten)
{
    struct Case
    {
        const char* what;
        Line line;
    };
    Line negQty = line("0001", -1, 10);
    Line negBonus = line("0001", 1, 10);
    negBonus[Line::Bonus] = -2;
    Line negRate = line("0001", 1, -10);
    Line bigDisc = line("0001", 1, 10);
    // The amount is 1 x 10 = 10, so a discount of 11 is more than the line is worth.
    bigDisc[Line::DiscAmt] = 11;
    for (const Case& c : {Case{"quantity", negQty}, Case{"bonus", negBonus}, Case{"rate", negRate},
                          Case{"discount", bigDisc}}) {
        EXPECT_TRUE(OpeningStock::check({c.line})) << c.what;
        // A good line goes first, so the empty table at the end shows that it was not kept either.
        EXPECT_THROW(OpeningStock::save(db, opening(), MainStore, {line("0002", 1, 1), c.line}), DbError)
            << c.what;
    }
    EXPECT_EQ(rows(MainStore), "");
}

// A quantity below 0 that the stored line already holds was carried from the year before and is
// saved again as it stands; typed on a new line or put on a stored one it is refused. Figures past
// the limit, an item the chart no longer holds and a location that is gone are refused, all
// against the rows as they are inside the save.
TEST_F(OpeningStockTest, ACarriedNegativeQuantitySavesAsItCameButNoOtherBadLineDoes)
{
    // Written directly because a save refuses a negative quantity on a new line; this is how a
    // carried one looks, with Serial 0.
    const qint64 flowId =
        db.insert("StockFlow",
                  {"TranNo", "Serial", "ItemCode", "ItemName", "LocationID", "Crtn", "Bonus", "StockIn",
                   "Rate", "GrossAmt", "ItemValue"},
                  {opening(), 0, "0001", "Hammer", MainStore, -4.0, 0.0, -4.0, 5.0, -20.0, -20.0});
    QList<Line> carried = OpeningStock::load(db, opening(), MainStore);
    ASSERT_EQ(carried.size(), 1);
    // -4 x 6 gives the -24 expected below: the quantity must stay as stored, but the rate may
    // change.
    carried[0][Line::Rate] = 6; // a new rate on the carried line
    OpeningStock::save(db, opening(), MainStore, carried);
    EXPECT_EQ(rows(MainStore), "1:0001:-4:-24::-24");
    EXPECT_EQ(joinedRows("SELECT FlowId FROM StockFlow"), std::to_string(flowId));
    EXPECT_EQ(OpeningStock::negativeLines(db, opening()), QStringList{"0001 Hammer at Main Store: -4.00"});

    // A copy keeps the FlowId, so this is the stored line with -5 where the row holds -4.
    Line madeMore = carried[0];
    madeMore[Line::Crtn] = -5;
    Line unknown = line("0009", 1, 1);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char* message;
        QList<Line> lines;
        int location;
    };
    // The third case repeats the carried -4, but as a new line at another location, so it is
    // refused. In the sixth, quantity and rate are 1e7 and their product is 1e14.
    const QList<Case> cases{
        {"is negative", {madeMore}, MainStore},
        {"is negative", {carried[0], line("0002", -1, 1)}, MainStore},
        {"is negative", {line("0001", -4, 5)}, BackStore},
        {"not a number or is too large", {carried[0], line("0002", 1e300, 1)}, MainStore},
        {"not a number or is too large", {carried[0], line("0002", 1, nan)}, MainStore},
        {"too large", {carried[0], line("0002", 1e7, 1e7)}, MainStore},
        {"0009 is not in the chart of inventory", {carried[0], unknown}, MainStore},
        {"correct location", {line("0002", 1, 1)}, 9999},
    };
    for (const Case& c : cases) {
        // Caught by hand because the message is checked too. A case that saves adds a failure, and
        // the loop goes on to the rest.
        try {
            OpeningStock::save(db, opening(), c.location, c.lines);
            ADD_FAILURE() << "saved: " << c.message;
        } catch (const DbError& e) {
            EXPECT_TRUE(e.text().contains(QString::fromLatin1(c.message))) << e.text().toStdString();
        }
    }
    EXPECT_EQ(rows(MainStore), "1:0001:-4:-24::-24");
    EXPECT_EQ(rows(BackStore), "");
}
