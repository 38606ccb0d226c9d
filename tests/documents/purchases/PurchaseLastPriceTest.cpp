/*
 * Pins which stored purchase line gives an item's last purchase rate. The fixture writes bare
 * Transactions and StockFlow rows, and the test asks StockInfo::lastPurchasePrice for the rate
 * with and without a vendor.
 */
#include "documents/common/StockInfo.h"

#include "support/DbFixture.h"

namespace {

class PurchaseLastPriceTest : public DbFixture
{
protected:
    // One bill of the vendor with the item on the given lines (rates in line order).
    void bill(int tranType, qint64 docNo, const QDate& date, qint64 vendor, QList<double> rates,
              bool cancelled = false, int fyid = 0)
    {
        const qint64 tranNo = db.insert(
            "Transactions", {"DocNo", "TranType", "TranDate", "partycode2", "FYID", "Cancel"},
            {docNo, tranType, date.toString(Qt::ISODate), vendor, fyid ? fyid : ctx.FYID, cancelled ? 1 : 0});
        // Serial starts at 1 in list order, so the rates {11, 12} make 12 the bill's last line.
        for (int i = 0; i < rates.size(); ++i)
            db.insert("StockFlow", {"TranNo", "Serial", "ItemCode", "Rate"},
                      {tranNo, i + 1, "0001", rates[i]});
    }
};

TEST_F(PurchaseLastPriceTest, TheLatestLineByDateThenBillThenLine)
{
    const QDate d = ctx.FYStart;
    bill(22, 1, d.addDays(5), 21001002, {10});
    bill(22, 3, d.addDays(9), 21001002, {11, 12}); // the latest: its last line
    bill(22, 2, d.addDays(9), 21001003, {13});     // same date, lower serial number
    bill(22, 4, d.addDays(20), 21001002, {50}, true);
    bill(32, 5, d.addDays(30), 21001002, {60});                      // a sale
    bill(22, 6, d.addDays(40), 21001002, {70}, false, ctx.FYID + 1); // another year

    struct Case
    {
        const char* vendor;
        QVariant rate;
    };
    // An empty vendor means any vendor: 12 beats 13 because bill 3 outranks bill 2 on the same
    // day. The later 50, 60 and 70 must not surface.
    const Case cases[] = {{"", 12.0}, {"21001002", 12.0}, {"21001003", 13.0}, {"21001009", QVariant()}};
    for (const Case& c : cases) {
        const QVariant rate = StockInfo::lastPurchasePrice(db, ctx.FYID, "0001", c.vendor);
        // A null QVariant also reads as 0.0, so this check tells "never bought" from a zero rate.
        EXPECT_EQ(rate.isNull(), c.rate.isNull()) << c.vendor;
        EXPECT_DOUBLE_EQ(rate.toDouble(), c.rate.toDouble()) << c.vendor;
    }
    EXPECT_TRUE(StockInfo::lastPurchasePrice(db, ctx.FYID, "0002", "").isNull());
}

} // namespace
