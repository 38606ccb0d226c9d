/*
 * Tests the brands window by clicking its buttons, then checking the list, the Brands table, the
 * recorded messages and the captured print documents. The table starts with one built-in brand,
 * General, which takes a place in row counts but not in the list. SetUp adds one category and
 * sub-category so that addItem has somewhere to file its items. Tests that need stored brands
 * insert them before calling open, and printing tests create the PreviewRecorder before they click
 * Print.
 */
#include "masters/inventory/InvBrands.h"

#include "print/PrintRecorders.h"
#include "support/DbFixture.h"
#include "support/Widgets.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

class InvBrandsTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        db.insert("StockLevel1", {"CatID", "CatName"}, {"A", "Alpha"});
        db.insert("StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"A01", "Alpha One", "A"});
    }

    // Returns the id the database gave the row, which the tests compare with the window's current
    // id.
    qint64 addBrand(const QString& name) { return db.insert("Brands", {"BrandName"}, {name}); }

    // Files each item under A / A01, and writes the inactive flag as Status 1.
    void addItem(const QString& code, const QString& name, qint64 brand, double price, bool inactive = false)
    {
        db.insert("StockLevel3",
                  {"ItemCode", "ItemName", "BrandID", "SellingPrice", "Unit", "Status", "CatID", "SubCatID"},
                  {code, name, brand, price, "Crtns", inactive ? 1 : 0, "A", "A01"});
    }

    std::unique_ptr<InvBrands> open()
    {
        auto w = std::make_unique<InvBrands>(ctx);
        w->show();
        return w;
    }

    template <class T> static T* get(QWidget* w, const char* name)
    {
        return namedChild<T>(w, QString::fromLatin1(name));
    }

    static QStringList listed(QWidget* w) { return listTexts(get<QListWidget>(w, "LocList")); }
};

TEST_F(InvBrandsTest, TheBuiltInBrandIsNeverListedAndNewBrandsTakeTheDatabaseId)
{
    auto w = open();
    EXPECT_EQ(w->windowTitle(), "Inventory Brands");
    EXPECT_TRUE(listed(w.get()).isEmpty()) << "only the built-in brand exists";
    // Absent widgets are looked up with findChild, whose null result is what these two checks
    // want.
    EXPECT_FALSE(w->findChild<QLineEdit*>("LocDesc"));
    EXPECT_FALSE(w->findChild<QPushButton*>("DelBttn")) << "brands are never deleted";

    get<QPushButton>(w.get(), "AddBttn")->click();
    EXPECT_EQ(get<QLineEdit>(w.get(), "LID")->text(), "") << "the id comes with the save";
    QTest::keyClicks(get<QLineEdit>(w.get(), "LocName"), "Zeta");
    get<QPushButton>(w.get(), "SaveBttn")->click();
    get<QPushButton>(w.get(), "AddBttn")->click();
    QTest::keyClicks(get<QLineEdit>(w.get(), "LocName"), "Acme");
    get<QPushButton>(w.get(), "SaveBttn")->click();
    // Two brands may share a name.
    get<QPushButton>(w.get(), "AddBttn")->click();
    QTest::keyClicks(get<QLineEdit>(w.get(), "LocName"), "Acme");
    get<QPushButton>(w.get(), "SaveBttn")->click();

    EXPECT_TRUE(msgs.calls().isEmpty());
    // The list runs by name while the query below runs by id, so Zeta, saved first, is last here
    // and second there.
    EXPECT_EQ(listed(w.get()), QStringList({"Acme", "Acme", "Zeta"}));
    const Recordset rs = db.query("SELECT BrandID, BrandName FROM Brands ORDER BY BrandID");
    // General and the three saved brands make four rows. Row 3 has the highest id, so it is the
    // second Acme.
    ASSERT_EQ(rs.recordCount(), 4);
    EXPECT_EQ(rs.value(0, "BrandName").toString(), "General");
    EXPECT_EQ(rs.value(1, "BrandName").toString(), "Zeta");
    EXPECT_EQ(rs.value(3, "BrandID").toLongLong(), w->currentId().toLongLong())
        << "the saved brand is current";

    // Renaming.
    QTest::keyClicks(get<QLineEdit>(w.get(), "LocName"), " Ltd");
    get<QPushButton>(w.get(), "SaveBttn")->click();
    EXPECT_EQ(
        db.scalar("SELECT BrandName FROM Brands WHERE BrandID = ?", {rs.value(3, "BrandID")}).toString(),
        "Acme Ltd");
}

TEST_F(InvBrandsTest, EmptyNameIsRefused)
{
    auto w = open();
    get<QPushButton>(w.get(), "AddBttn")->click();
    get<QPushButton>(w.get(), "SaveBttn")->click();
    ASSERT_EQ(msgs.calls().size(), 1);
    EXPECT_EQ(msgs.calls()[0].title, "Cannot Save");
    EXPECT_EQ(msgs.calls()[0].text, "Give brand name to save.");
    EXPECT_TRUE(w->isEditing());
    // The one row is General, so the refused brand left nothing in the table.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Brands").toInt(), 1);
}

TEST_F(InvBrandsTest, PriceListOfTheCurrentBrandShowsItsActiveItemsWithTheCurrencySymbol)
{
    const qint64 acme = addBrand("Acme");
    const qint64 other = addBrand("Other");
    // The items go in against code order, so the expected print order shows that the list is
    // sorted by code.
    addItem("A010002", "Widget", acme, 125.5);
    addItem("A010001", "Gadget", acme, 1234);
    addItem("A010003", "Old Widget", acme, 9, true);
    addItem("A010004", "Foreign", other, 7);
    // Set before the window opens. The checks on the texts then look for "$" and also make sure
    // that "Rs." is absent.
    ctx.CurrencySymbol = QStringLiteral("$");

    PreviewRecorder previews;
    auto w = open();
    // Acme comes before Other by name and the window opens on its first row, so no click is needed
    // to choose the brand.
    ASSERT_EQ(w->currentId().toLongLong(), acme);
    get<QPushButton>(w.get(), "PrintBttn")->click();
    ASSERT_EQ(previews.documents.size(), 1);
    const Print::Document& doc = previews.documents[0];
    EXPECT_EQ(doc.title, "Price List");
    const QStringList t = doc.texts();
    // Guards the direct indexing of t that follows.
    ASSERT_GE(t.size(), 5);
    EXPECT_EQ(t[0], ctx.BizName);
    EXPECT_EQ(t[1], "Chart of Inventory Items - Price List");
    // Texts 2 to 4 are the band: brand, currency symbol and price heading. From text 5 on, each
    // item takes three texts, with prices grouped and given two decimals: 1234 becomes "1,234.00"
    // and 125.5 becomes "125.50".
    EXPECT_EQ(t.mid(2, 3), QStringList({"Acme", "$", "Price"}));
    EXPECT_EQ(t.mid(5, 6), QStringList({"A010001", "Gadget", "1,234.00", "A010002", "Widget", "125.50"}));
    EXPECT_FALSE(t.contains("Old Widget")) << "inactive items never print";
    EXPECT_FALSE(t.contains("Foreign"));
    EXPECT_FALSE(t.contains("Rs."));
    EXPECT_EQ(t.last(), "Printed By: " + ctx.UName);
    EXPECT_TRUE(msgs.calls().isEmpty());
}

TEST_F(InvBrandsTest, PriceListNeedsASavedBrand)
{
    PreviewRecorder previews;
    auto w = open();
    // General exists but is not listed, so there is no current brand to print. The second click,
    // during an unsaved add, must be refused with the same title.
    get<QPushButton>(w.get(), "PrintBttn")->click(); // no brand listed
    get<QPushButton>(w.get(), "AddBttn")->click();
    QTest::keyClicks(get<QLineEdit>(w.get(), "LocName"), "Unsaved");
    get<QPushButton>(w.get(), "PrintBttn")->click(); // a new brand not saved yet
    EXPECT_TRUE(previews.documents.isEmpty());
    EXPECT_EQ(msgs.titles(), QStringList({"Cannot Print", "Cannot Print"}));

    // A brand whose items are all inactive prints its band and no lines.
    const qint64 idle = addBrand("Idle");
    addItem("A010001", "Retired", idle, 5, true);
    // A second window is opened because the brand was inserted after the first one loaded. Both
    // refusals left the recorder empty, so its single document comes from this window.
    auto w2 = open();
    get<QPushButton>(w2.get(), "PrintBttn")->click();
    ASSERT_EQ(previews.documents.size(), 1);
    const QStringList t = previews.documents[0].texts();
    EXPECT_TRUE(t.contains("Idle"));
    EXPECT_FALSE(t.contains("Retired"));
}

TEST_F(InvBrandsTest, NamesakesKeepTheirIdsOnSave)
{
    const qint64 zeta = addBrand("Zeta");
    const qint64 zeta2 = addBrand("Zeta");
    auto w = open();
    ASSERT_EQ(listed(w.get()), QStringList({"Zeta", "Zeta"}));
    // The two rows look alike, so only their ids tell them apart. Row 1 goes with zeta2 and row 0
    // with zeta, and the new name is given for zeta2 alone, so the first Zeta must keep its name.
    saveListRows(w.get(), {{1, nullptr, zeta2}, {0, nullptr, zeta}, {1, "Zeta Foods", zeta2}});
    EXPECT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join('|').toStdString();
    // Ids above 1 leave out the built-in brand.
    EXPECT_EQ(joinedRows("SELECT BrandID, BrandName FROM Brands WHERE BrandID > 1 ORDER BY BrandID"),
              QStringLiteral("%1:Zeta|%2:Zeta Foods").arg(zeta).arg(zeta2).toStdString());
}

} // namespace
