/*
 * Checks ItemSearch::find, which returns the items matching a text together with their stock
 * balance in SumOfBal. The tests add documents and lines of several types, then compare the
 * balances or the codes found. ctx.InvMove decides whether invoices or challans move stock, so
 * changing it between two searches changes the balance of the same documents.
 */
#include "masters/inventory/ItemSearch.h"

#include "InvChartFixture.h"
#include "stock/StockMoves.h"

namespace {

class ItemSearchTest : public InvChartFixture
{
protected:
    void SetUp() override
    {
        InvChartFixture::SetUp();
        // The expected sums below rest on this setting, so a different default stops the test here
        // instead of showing up as a wrong balance.
        ASSERT_EQ(ctx.InvMove, StockMoves::condition(22)) << "the built-in setting moves stock on invoices";
        addCategory("TEA", "Tea leaves");
        addSubCategory("TEA01", "Green", "TEA");
        acme = db.insert("Brands", {"BrandName"}, {"Acme"});
        addItem("TEA010001", "Jasmine", "TEA01", "TEA", acme);
        addItem("TEA010002", "Sencha", "TEA01", "TEA", acme);
    }

    // code -> shown balance (null when empty)
    QMap<QString, QVariant> balances(const QString& text)
    {
        const Recordset rows = ItemSearch::find(ctx, text);
        // QMap keeps its keys sorted, so keys() comes in code order whatever the order of the
        // rows, and the expected lists have to be written that way.
        QMap<QString, QVariant> out;
        for (int r = 0; r < rows.recordCount(); ++r)
            out.insert(rows.value(r, "ItemCode").toString(), rows.value(r, "SumOfBal"));
        return out;
    }

    qint64 acme = 0;
};

TEST_F(ItemSearchTest, TheBalanceCountsOnlyThisYearsLiveStockMovingDocuments)
{
    const qint64 purchase = addDoc(22);
    // The third argument is the quantity in and the fourth the quantity out, with a null for the
    // side not used.
    addLine(purchase, "TEA010001", 10, QVariant());
    addLine(addDoc(32), "TEA010001", QVariant(), 4);                 // sale invoice moves stock here
    // The lines that must not count carry 100, so a single one slipping in moves the balance far
    // from the expected one.
    addLine(addDoc(94), "TEA010001", QVariant(), 100);               // challans do not while invoices do
    addLine(addDoc(93), "TEA010001", QVariant(), 100);               // sale orders never
    addLine(addDoc(92), "TEA010001", 100, QVariant());               // purchase orders never
    addLine(addDoc(22, -1, true), "TEA010001", 100, QVariant());     // cancelled
    addLine(addDoc(22, ctx.FYID + 1), "TEA010001", 100, QVariant()); // another year
    addLine(addDoc(45), "TEA010001", 0.5, QVariant());               // add adjustment
    addLine(addDoc(47), "TEA010001", QVariant(), 0.25);              // reduce adjustment
    addLine(addDoc(11), "TEA010001", 2, QVariant());                 // opening stock
    addLine(addDoc(25), "TEA010001", QVariant(), 1);                 // purchase return
    addLine(addDoc(35), "TEA010001", 1, QVariant());                 // sale return
    // Sencha only on documents that do not count.
    addLine(addDoc(93), "TEA010002", QVariant(), 3);
    addLine(addDoc(32, -1, true), "TEA010002", QVariant(), 3);

    const auto shown = balances("Green");
    // Both items are found through the sub-category name Green. Sencha is listed although none of
    // its lines count.
    ASSERT_EQ(shown.keys(), (QStringList{"TEA010001", "TEA010002"}));
    // The counted lines come to 8.25.
    EXPECT_DOUBLE_EQ(shown["TEA010001"].toDouble(), 10 - 4 + 0.5 - 0.25 + 2 - 1 + 1);
    EXPECT_TRUE(shown["TEA010002"].isNull()) << "no counted line: an empty balance, not 0";

    // With stock leaving on challans, the challan counts and the invoice does not.
    ctx.InvMove = StockMoves::condition(23);
    // The same documents now give -87.75: the 100 on the challan replaces the 4 on the invoice,
    // and the other lines count as before.
    EXPECT_DOUBLE_EQ(balances("Green")["TEA010001"].toDouble(), 10 - 100 + 0.5 - 0.25 + 2 - 1 + 1);
}

TEST_F(ItemSearchTest, ServiceItemsAreListedButNeverStock)
{
    // Both document types count for ordinary items, so a service item treated as stock would show
    // 2 - 5 = -3.
    addLine(addDoc(32), "Service", QVariant(), 5);
    addLine(addDoc(22), "Service", 2, QVariant());
    const Recordset rows = ItemSearch::find(ctx, "service");
    ASSERT_EQ(rows.recordCount(), 1);
    EXPECT_EQ(rows.value(0, "ItemCode").toString(), "Service");
    EXPECT_TRUE(rows.value(0, "SumOfBal").isNull());
}

TEST_F(ItemSearchTest, TheTextIsMatchedAsAValueInEveryNamedColumn)
{
    // The names from here on hold an apostrophe, a percent sign and an underscore, which would act
    // as SQL syntax or wildcards if the search text were not taken literally.
    addItem("TEA010003", "Builder's tea", "TEA01", "TEA", acme);
    addItem("TEA010004", "50% off blend", "TEA01", "TEA", acme, /*inactive*/ true);
    addItem("TEA010005", "Chai_mix", "TEA01", "TEA", acme);
    addCategory("HERB", "Herbs");
    addSubCategory("HERB01", "Loose", "HERB");
    addItem("HERB010001", "Mint", "HERB01", "HERB");
    addCategory("HOT", "Hot drinks");
    addSubCategory("HOT01", "Leaf", "HOT");
    // Neither Ç nor Ö is an ASCII letter, so finding them in the other case needs folding beyond A
    // to Z.
    addItem("HOT010001", "ÇAY Rize", "HOT01", "HOT", db.insert("Brands", {"BrandName"}, {"Özgür"}));

    struct Case
    {
        QString text;
        QStringList codes;
    };
    // "LEAVES" must not bring up the sub-category Leaf, and "') OR 1=1 --" would list every item
    // if it were run as part of the query.
    const QList<Case> cases = {
        {"jAsMiNe", {"TEA010001"}},                                                    // name, any case
        {"tea01", {"TEA010001", "TEA010002", "TEA010003", "TEA010004", "TEA010005"}},  // code
        {"LEAVES", {"TEA010001", "TEA010002", "TEA010003", "TEA010004", "TEA010005"}}, // category name
        {"loose", {"HERB010001"}},                                                     // sub-category name
        {"General", {"HERB010001", "Service"}},                                        // brand name
        {"'s", {"TEA010003"}},                                                         // apostrophe
        {"50%", {"TEA010004"}},                                                        // % is a character
        {"i_m", {"TEA010005"}},                                                        // so is _
        {"çay", {"HOT010001"}},   // the case of every letter, not only A to Z
        {"özGÜR", {"HOT010001"}}, // brand name
        {"') OR 1=1 --", {}},
        {"nothing like this", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(balances(c.text).keys(), c.codes) << c.text.toStdString();
}

TEST_F(ItemSearchTest, AConditionTheProgramDidNotMakeIsRefused)
{
    // As query text this would be true for every row. It is not a text made by
    // StockMoves::condition, so find throws instead of searching.
    ctx.InvMove = " AND (1=1) OR 1=1";
    EXPECT_THROW(ItemSearch::find(ctx, "tea"), DbError);
}

} // namespace
