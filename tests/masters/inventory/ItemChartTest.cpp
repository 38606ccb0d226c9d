/*
 * Tests the item rules by calling the ItemChart functions directly with an Entry, with no window
 * involved. Tests of checking and saving start from valid() and change only the boxes they are
 * about. check and checkDelete return an empty optional when the action may go on, or else a
 * refusal with its title and message. What save wrote is read back from StockLevel3, and deletion
 * is tested against document lines made with the fixture's helpers.
 */
#include "masters/inventory/ItemChart.h"

#include "InvChartFixture.h"

#include <functional>

namespace {

using ItemChart::Entry;

class ItemChartTest : public InvChartFixture
{
protected:
    void SetUp() override
    {
        // The base class goes first because the insert calls below need its open database.
        InvChartFixture::SetUp();
        addCategory("FOOD", "Food");
        addSubCategory("FOOD01", "Snacks", "FOOD");
        addSubCategory("FOOD02", "Drinks", "FOOD");
    }

    // A new item that passes every check.
    Entry valid() const
    {
        Entry e = ItemChart::newEntry("FOOD010001", "FOOD", "FOOD01");
        e.name = "Crisps";
        // With addMode false as well, check refuses the entry and asks for the Add button, as the
        // first case of the check table shows.
        e.hasRows = false;
        return e;
    }

    // Queries again on each call, so it shows the row as it stands after a save.
    QVariant column(const QString& code, const QString& column) const
    {
        return db.query("SELECT * FROM StockLevel3 WHERE ItemCode=?", {code}).value(column);
    }
};

TEST_F(ItemChartTest, ItemCodesRunFrom0001To9999UnderTheirSubCategory)
{
    // An empty sub-category starts at 0001. After that the highest code counts: 0041 leads to
    // 0042, the hole after 0007 is not filled, and 0500 under FOOD02 has no influence.
    EXPECT_EQ(ItemChart::nextItemCode(db, "FOOD01"), "FOOD010001");
    addItem("FOOD010041", "a", "FOOD01", "FOOD");
    addItem("FOOD010007", "b", "FOOD01", "FOOD");
    addItem("FOOD020500", "other sub", "FOOD02", "FOOD");
    EXPECT_EQ(ItemChart::nextItemCode(db, "FOOD01"), "FOOD010042");

    addItem("FOOD019999", "last", "FOOD01", "FOOD");
    // With 9999 in use there is no further code and the result is an empty string. Put into an
    // entry, it is refused by the ordinary empty-code check, so a full sub-category needs no
    // message of its own.
    const QString none = ItemChart::nextItemCode(db, "FOOD01");
    EXPECT_EQ(none, "");
    Entry full = valid();
    full.code = none;
    const auto refusal = ItemChart::check(db, full);
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->message, "Enter item code to save.");

    // Once the highest is gone its code comes round again.
    ItemChart::remove(db, "FOOD019999");
    // The highest code left is 0041, so the answer is 0042 again.
    EXPECT_EQ(ItemChart::nextItemCode(db, "FOOD01"), "FOOD010042");
}

// Each row breaks one box of an otherwise valid item; the first failing step must be the one
// reported, so every later box is left valid and every earlier one too.
TEST_F(ItemChartTest, SaveChecksRunInOrderWithTheirMessagesAndFocus)
{
    // Gives the duplicate-code case something to collide with.
    addItem("FOOD010001", "Existing", "FOOD01", "FOOD");
    struct Case
    {
        std::function<void(Entry&)> change;
        QString message;
        // Name of the widget that should get the focus. It is empty for the Add button and unit
        // cases.
        QString focus;
    };
    // The purchase and sale boxes share these texts, so only the focus tells them apart: InvTxt_16
    // and InvTxt_17 for purchase, InvTxt_18 and InvTxt_19 for sale.
    const QString scheme = "Enter a numeric scheme quantity.";
    const QString schemeZero = "Enter a numeric scheme quantity greater than 0.";
    const QString bonus = "Enter a numeric bonus / FOC quantity.";
    // The rows follow the order in which check tests the boxes. Some boxes appear twice because
    // they have two rules: an empty scheme is not numeric, while "0.00" is numeric but not above
    // 0. In the same way "." fails as a number and "100.5" fails the upper limit.
    const QList<Case> cases = {
        {[](Entry& e) {
             e.addMode = false;
             e.hasRows = false;
         },
         "Click on Add Button before adding record.", ""},
        {[](Entry& e) { e.code = ""; }, "Enter item code to save.", "InvTxt_0"},
        {[](Entry& e) { e.code = "FOOD010001"; },
         "An item is already present with the same item code. Give a different item code.", "InvTxt_0"},
        {[](Entry& e) { e.name = ""; }, "Enter item name to save.", "InvTxt_1"},
        {[](Entry& e) { e.brandId = QVariant(); }, "Select correct brand name.", "BrandList"},
        {[](Entry& e) { e.purchasePrice = ""; }, "Enter a numeric purchase price.", "InvTxt_2"},
        {[](Entry& e) { e.purchaseDiscount = "."; }, "Enter a numeric purchase discount.", "InvTxt_6"},
        {[](Entry& e) { e.purchaseDiscount = "100.5"; },
         "Enter a numeric purchase discount smaller than 100.", "InvTxt_6"},
        {[](Entry& e) { e.purchaseScheme = ""; }, scheme, "InvTxt_16"},
        {[](Entry& e) { e.purchaseScheme = "0.00"; }, schemeZero, "InvTxt_16"},
        {[](Entry& e) { e.purchaseBonus = ""; }, bonus, "InvTxt_17"},
        {[](Entry& e) { e.sellingPrice = "1.2.3"; }, "Enter a numeric selling price.", "InvTxt_3"},
        {[](Entry& e) { e.saleDiscount = ""; }, "Enter a numeric selling discount.", "InvTxt_8"},
        {[](Entry& e) { e.saleDiscount = "101"; }, "Enter a numeric selling discount smaller than 100.",
         "InvTxt_8"},
        {[](Entry& e) { e.saleScheme = ""; }, scheme, "InvTxt_18"},
        {[](Entry& e) { e.saleScheme = "0"; }, schemeZero, "InvTxt_18"},
        {[](Entry& e) { e.saleBonus = ""; }, bonus, "InvTxt_19"},
        {[](Entry& e) { e.unit = ""; }, "Enter measurement unit to save.", ""},
        {[](Entry& e) { e.reorderLevel = ""; }, "Enter a numeric re-order quantity.", "InvTxt_5"},
        {[](Entry& e) { e.valuationCost = ""; }, "Enter a numeric valuation cost.", "InvTxt_9"},
    };
    for (int i = 0; i < cases.size(); ++i) {
        Entry e = valid();
        // The code from valid() is now taken by "Existing", so each case gets a free one before
        // its change is applied. Otherwise every later case would stop at the duplicate check.
        e.code = "FOOD010002";
        cases[i].change(e);
        const auto refusal = ItemChart::check(db, e);
        // Ends the test on a missing refusal, because the lines below dereference it.
        ASSERT_TRUE(refusal.has_value()) << "step " << i + 1;
        EXPECT_EQ(refusal->title, "Cannot Save") << "step " << i + 1;
        EXPECT_EQ(refusal->message, cases[i].message) << "step " << i + 1;
        EXPECT_EQ(refusal->focus, cases[i].focus) << "step " << i + 1;
    }

    // Two faults at once: the earlier step is the one told.
    Entry both = valid();
    both.code = "FOOD010002";
    both.saleBonus = "";
    both.purchasePrice = "";
    EXPECT_EQ(ItemChart::check(db, both)->message, "Enter a numeric purchase price.");
}

TEST_F(ItemChartTest, BoundaryValuesThatPass)
{
    Entry e = valid();
    // The discount limit includes 100 itself, and a scheme quantity may be a fraction as long as
    // it is above 0.
    e.purchaseDiscount = "100";
    e.saleDiscount = "100";
    e.purchaseScheme = "0.5";
    e.saleScheme = "0.5";
    EXPECT_FALSE(ItemChart::check(db, e).has_value());

    // Saving an edited item under its own code passes the duplicate check.
    addItem("FOOD010001", "Crisps", "FOOD01", "FOOD");
    Entry edit = valid();
    edit.addMode = false;
    edit.hasRows = true;
    // The stored code equals the entry's code, which marks the row found in the table as the
    // item's own and not as a duplicate.
    edit.storedCode = "FOOD010001";
    EXPECT_FALSE(ItemChart::check(db, edit).has_value());
}

TEST_F(ItemChartTest, ANewItemSavedWithOnlyItsNameGetsTheDefaults)
{
    ItemChart::save(db, valid());
    const Recordset row = db.query("SELECT * FROM StockLevel3 WHERE ItemCode='FOOD010001'");
    ASSERT_EQ(row.recordCount(), 1);
    const QVariantList expected = {"FOOD010001", "Crisps", "",  1,   0.0, 0.0,    0.0,
                                   0.0,          1.0,      0.0, 1.0, 0.0, "",     "Crtns",
                                   0.0,          0.0,      0.0, 1,   0,   "FOOD", "FOOD01"};
    const QStringList columns = Item::columns();
    // Keeps the loop inside expected, which lists 21 values in the order of Item::columns().
    ASSERT_EQ(columns.size(), 21);
    for (int i = 0; i < columns.size(); ++i) {
        const QVariant stored = row.value(columns[i]);
        // Null is tested separately because a null would also read as an empty string and so pass
        // for an empty text column.
        EXPECT_FALSE(stored.isNull()) << columns[i].toStdString();
        // Both sides are compared as text, so the expected 1.0 and a stored 1 both read "1".
        EXPECT_EQ(stored.toString(), expected[i].toString()) << columns[i].toStdString();
    }
}

TEST_F(ItemChartTest, SavingAnEditRewritesTheRowAndTheOneCostBoxFillsBothCosts)
{
    // The row must exist beforehand, so that the save below is an edit under the same code.
    addItem("FOOD010001", "Crisps", "FOOD01", "FOOD");
    const qint64 acme = db.insert("Brands", {"BrandName"}, {"Acme"});
    Entry e = valid();
    e.addMode = false;
    e.hasRows = true;
    e.storedCode = "FOOD010001";
    e.name = "Salted crisps";
    e.brandId = acme;
    e.purchasePrice = "8.5";
    e.sellingPrice = "12.25";
    e.purchaseDiscount = "2";
    e.saleDiscount = "3";
    e.purchaseScheme = "10";
    e.purchaseBonus = "1";
    e.saleScheme = "12";
    e.saleBonus = "2";
    e.packing = "24x1";
    e.reorderLevel = "15";
    e.valuationCost = "7.75";
    e.weightedAverage = false;
    e.inactive = true;
    ItemChart::save(db, e);

    // A count of 1 shows that the row was rewritten and no second one added.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM StockLevel3 WHERE SubCatID='FOOD01'").toInt(), 1);
    EXPECT_EQ(column("FOOD010001", "ItemName").toString(), "Salted crisps");
    EXPECT_EQ(column("FOOD010001", "BrandID").toLongLong(), acme);
    EXPECT_DOUBLE_EQ(column("FOOD010001", "SellingPrice").toDouble(), 12.25);
    EXPECT_DOUBLE_EQ(column("FOOD010001", "PromoSPcs").toDouble(), 12);
    EXPECT_DOUBLE_EQ(column("FOOD010001", "PromoSFOC").toDouble(), 2);
    // The single 7.75 typed as valuation cost must reach both cost columns.
    EXPECT_DOUBLE_EQ(column("FOOD010001", "valuationCost1").toDouble(), 7.75);
    EXPECT_DOUBLE_EQ(column("FOOD010001", "ValuationCost2").toDouble(), 7.75);
    // weightedAverage false is stored as 0, and inactive true as Status 1.
    EXPECT_EQ(column("FOOD010001", "ValuationType").toInt(), 0);
    EXPECT_EQ(column("FOOD010001", "Status").toInt(), 1);
    EXPECT_EQ(column("FOOD010001", "Packing").toString(), "24x1");
}

// An item named on any item line, in any year, cancelled or not, of any type, stays.
TEST_F(ItemChartTest, AnItemOnAnyItemLineCannotBeDeleted)
{
    struct Case
    {
        const char* why;
        int type;
        int fyid;
        bool cancelled;
    };
    const QList<Case> cases = {
        {"sale invoice", 32, -1, false},
        {"cancelled purchase", 22, -1, true},
        {"sale order of an earlier year", 93, 999, false},
        {"delivery challan", 94, -1, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        // The running number is padded to four digits, so the first case gets FOOD010001. A fresh
        // item for each case keeps an earlier document from causing a later refusal.
        const QString code = QStringLiteral("FOOD01%1").arg(++n, 4, 10, QLatin1Char('0'));
        addItem(code, QStringLiteral("Item %1").arg(n), "FOOD01", "FOOD");
        // The line carries the code in small letters, so the match must ignore case. Its quantity
        // in is 0 and its quantity out is null, so being named on a line is enough, with no stock
        // moved.
        addLine(addDoc(c.type, c.fyid < 0 ? ctx.FYID : c.fyid, c.cancelled), code.toLower(), 0, QVariant());
        const auto refusal = ItemChart::checkDelete(db, code, QStringLiteral("Item %1").arg(n), true);
        ASSERT_TRUE(refusal.has_value()) << c.why;
        EXPECT_EQ(refusal->title, "Cannot Delete") << c.why;
        EXPECT_EQ(
            refusal->message,
            QStringLiteral("There have been ledger entries recorded for the selected item, Item %1.").arg(n))
            << c.why;
    }

    addItem("FOOD010099", "Unused", "FOOD01", "FOOD");
    // This item is on no line, so the refusals above come from the lines and not from the items
    // themselves.
    EXPECT_FALSE(ItemChart::checkDelete(db, "FOOD010099", "Unused", true).has_value());
    EXPECT_EQ(ItemChart::deleteQuestion("Unused"),
              "Are you sure, you want to delete this selected inventory item, Unused?");
    // An empty code with the last argument false gives a refusal with a title of its own, instead
    // of the ledger message.
    const auto empty = ItemChart::checkDelete(db, "", "", false);
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(empty->title, "No Item Found");
    EXPECT_EQ(empty->message, "There is no inventory item to be deleted.");
}

TEST_F(ItemChartTest, NumericBoxesReadAsNumbers)
{
    // A number needs at least one digit and may have one point at either end or in between, so
    // ".5" and "5." pass while "." and "1.2.3" do not. A thousands comma is refused.
    const QList<QPair<QString, bool>> cases = {
        {"0", true},  {"12.5", true},   {".5", true},   {"5.", true},     {"", false},
        {".", false}, {"1.2.3", false}, {"abc", false}, {"1,000", false},
    };
    for (const auto& [text, numeric] : cases)
        EXPECT_EQ(ItemChart::isNumeric(text), numeric) << text.toStdString();
}

} // namespace
