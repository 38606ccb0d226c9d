#include "documents/opening/OpeningStock.h"

#include "data/KeptBalances.h"
#include "documents/stock/StockTestData.h"
#include "support/DbFixture.h"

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
    static Line line(const QString& code, double quantity, double rate, QVariant discRate = {})
    {
        Line l;
        l[Line::ItemCode] = code;
        l[Line::Crtn] = quantity;
        l[Line::Rate] = rate;
        l[Line::DiscRate] = discRate;
        return l;
    }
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
    Line first = line("0001", 12.5, 10, 10);
    first[Line::Bonus] = 2;
    OpeningStock::save(db, opening(), MainStore, {first, Line{}, line("0002", 3, 4)});
    OpeningStock::save(db, opening(), BackStore, {line("0002", 5, 4)});
    EXPECT_EQ(rows(MainStore), "1:0001:14.5:125:12.5:112.5|2:0002:3:12::12");
    EXPECT_EQ(rows(BackStore), "1:0002:5:20::20");
    EXPECT_TRUE(KeptBalances::check(db).isEmpty());

    // The first line removed, the second changed: renumbered without a gap, its row kept.
    QList<Line> main = OpeningStock::load(db, opening(), MainStore);
    ASSERT_EQ(main.size(), 2);
    const qint64 kept = main[1].flowId;
    main[0][Line::ItemCode] = QVariant();
    main[1][Line::Crtn] = 7;
    OpeningStock::save(db, opening(), MainStore, main);
    EXPECT_EQ(rows(MainStore), "1:0002:7:28::28");
    EXPECT_EQ(joinedRows("SELECT FlowId FROM StockFlow WHERE LocationID = 1"), std::to_string(kept));
    EXPECT_EQ(rows(BackStore), "1:0002:5:20::20");
    EXPECT_TRUE(KeptBalances::check(db).isEmpty());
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
    bigDisc[Line::DiscAmt] = 11;
    for (const Case& c : {Case{"quantity", negQty}, Case{"bonus", negBonus}, Case{"rate", negRate},
                          Case{"discount", bigDisc}}) {
        EXPECT_TRUE(OpeningStock::check({c.line})) << c.what;
        EXPECT_THROW(OpeningStock::save(db, opening(), MainStore, {line("0002", 1, 1), c.line}), DbError)
            << c.what;
    }
    EXPECT_EQ(rows(MainStore), "");
}
