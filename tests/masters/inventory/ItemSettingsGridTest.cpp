/*
 * Checks the editable item grids for prices, re-order levels and valuation, first through
 * ItemSettingsGridRows alone and then through the windows built on it. Rows are loaded for a
 * choice of all items, a category or a brand, changed in memory, and written only by save. Loading
 * again drops unsaved changes, which is how a new choice loses typed values. The tests therefore
 * compare two places: what the grid shows and what the StockLevel3 table holds. A last test checks
 * how the settings windows are registered.
 */
#include "masters/inventory/InvPrices.h"
#include "masters/inventory/InvReorderSettings.h"
#include "masters/inventory/InvValuation.h"
#include "masters/inventory/ItemSettingsGridRows.h"

#include "shell/WindowRegistry.h"
#include "support/DbFixture.h"
#include "support/Widgets.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <memory>

namespace {

using Choice = ItemSettingsGridRows::Choice;

// Two categories with items of two brands, an inactive item, and a service item of brand 2.
class ItemSettingsGridTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        acme = db.insert("Brands", {"BrandName"}, {"Acme"});
        // Categories and items go in out of order, so the sorted lists expected below cannot come
        // from insertion order.
        db.insert("StockLevel1", {"CatID", "CatName"}, {"B", "Beverages"});
        db.insert("StockLevel1", {"CatID", "CatName"}, {"A", "Appliances"});
        db.insert("StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"A01", "Small", "A"});
        db.insert("StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"B01", "Soft", "B"});
        addItem("A010002", "Kettle", "A", acme, 80, 100, 5, 1);
        addItem("A010001", "Toaster", "A", 1, 40, 50, 0, 0);
        addItem("B010001", "Cola", "B", acme, 10, 12, 12.5, 1, true);
        // Shares a brand with Kettle and Cola, so a load by brand that forgot to leave out
        // services would show it.
        addItem("Service2", "Fitting", "Service", acme, 1, 2, 0, 1);
    }

    // The sub-category follows from the category: "A" gives "A01", while "Service" gives
    // "Service01". ValuationCost2 is 7.5 for every item, so that the valuation test can tell
    // whether a save touched it.
    void addItem(const QString& code, const QString& name, const QString& cat, qint64 brand, double pp,
                 double sp, double reorder, int weighted, bool inactive = false)
    {
        db.insert("StockLevel3",
                  {"ItemCode", "ItemName", "BrandID", "PurchasePrice", "SellingPrice", "Unit", "ReorderLevel",
                   "ValuationType", "Status", "CatID", "SubCatID", "ValuationCost2"},
                  {code, name, brand, pp, sp, "Crtns", reorder, weighted, inactive ? 1 : 0, cat,
                   cat == "Service" ? QString("Service01") : cat + "01", 7.5});
    }

    // Reads the table directly, so it sees only what was saved, never what waits in a grid. The
    // column name is put into the query text because a name cannot be bound as a parameter; the
    // code is bound.
    QVariant stored(const QString& code, const QString& column) const
    {
        return db.scalar(QStringLiteral("SELECT %1 FROM StockLevel3 WHERE ItemCode = ?").arg(column), {code});
    }

    static QStringList codes(const ItemSettingsGridRows& rows)
    {
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r)
            out << rows.itemCode(r);
        return out;
    }

    template <class T> static T* get(QWidget* w, const QString& name) { return namedChild<T>(w, name); }

    // Takes the display text, so expected values are written as the grid formats them: two
    // decimals, and parentheses around a negative number.
    static QStringList column(QWidget* w, int col)
    {
        QStringList out;
        auto* grid = get<QTableView>(w, "Grid");
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            out << grid->model()->index(r, col).data().toString();
        return out;
    }

    static void pick(QComboBox* list, const QString& text)
    {
        const int i = list->findText(text);
        // A fatal assertion leaves only this helper. The calling test is marked as failed but
        // carries on.
        ASSERT_GE(i, 0) << text.toStdString();
        list->setCurrentIndex(i);
        // QComboBox emits activated only when the user picks an entry, not on setCurrentIndex, so
        // it is emitted here to imitate the pick.
        emit list->activated(i);
    }

    // Types into a cell through the grid's own editor and presses Enter.
    static void type(QTableView* grid, int row, int col, const QString& text)
    {
        const QModelIndex index = grid->model()->index(row, col);
        grid->setCurrentIndex(index);
        grid->edit(index);
        // While a cell is being edited, indexWidget returns its editor; for a cell that cannot be
        // edited it is null and the assertion fails.
        auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(index));
        ASSERT_TRUE(editor) << "no editor for " << row << "," << col;
        // Selects the old value so that the typed text replaces it instead of being added to it.
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
    }

    qint64 acme = 0;
};

TEST_F(ItemSettingsGridTest, ChoosesAllACategoryOrABrandAndNeverServiceItems)
{
    ItemSettingsGridRows rows(ItemSettingsGridConfig::prices());
    const struct
    {
        Choice choice;
        QVariant key;
        QStringList codes;
    } cases[] = {
        {Choice::All, {}, {"A010001", "A010002", "B010001"}}, // inactive items included, code order
        {Choice::Category, "A", {"A010001", "A010002"}},
        {Choice::Category, "B", {"B010001"}},
        {Choice::Category, "Service", {}},
        {Choice::Brand, 1, {"A010001"}}, // the built-in brand, without the service item that carries it
        {Choice::Brand, acme, {"A010002", "B010001"}}, // not the service item of this brand
        {Choice::Brand, 999, {}},
        {Choice::Category, "a' OR '1'='1", {}}, // a value, not query text
    };
    // One rows object serves all the cases, so each load must replace the earlier rows, also when
    // nothing matches and the list ends up empty.
    for (const auto& c : cases) {
        rows.load(db, c.choice, c.key);
        EXPECT_EQ(codes(rows), c.codes) << c.key.toString().toStdString();
    }
}

TEST_F(ItemSettingsGridTest, CellsTakeNumbersUpToTheLimitOnly)
{
    // The limit holds on the upper side only: 99999999 is taken and 99999999.5 refused, yet
    // -250000000 passes. Empty text is refused and not read as zero.
    const struct
    {
        const char* text;
        bool taken;
        double value;
    } cases[] = {
        {"99999999", true, 99999999},
        {"100000000", false, 0},
        {"99999999.5", false, 0},
        {"-5", true, -5},
        {"12.5", true, 12.5},
        {".5", true, 0.5},
        {"-250000000", true, -250000000},
        {"abc", false, 0},
        {"", false, 0},
        {"1.2.3", false, 0},
        {"12a", false, 0},
    };
    ItemSettingsGridRows rows(ItemSettingsGridConfig::prices());
    rows.load(db, Choice::All);
    const int sp = rows.columnOf("SellingPrice");
    for (const auto& c : cases) {
        // Brings back the stored price of 50, so a refused text is seen to leave 50 and not the
        // value of the case before.
        rows.reload(db);
        EXPECT_EQ(rows.setText(0, sp, c.text), c.taken) << c.text;
        EXPECT_DOUBLE_EQ(rows.value(0, sp).toDouble(), c.taken ? c.value : 50) << c.text;
    }
    // Read-only columns refuse anything.
    EXPECT_FALSE(rows.setText(0, rows.columnOf("ItemName"), "5"));
    EXPECT_FALSE(rows.setText(0, rows.columnOf("Unit"), "5"));
    // The last case was a refusal after a fresh reload, so a count of 0 shows that refused texts
    // do not mark a row as changed.
    EXPECT_EQ(rows.changedCount(), 0);
}

TEST_F(ItemSettingsGridTest, MarginSetsSellingPricesOfTheRowsHeld)
{
    db.exec("UPDATE StockLevel3 SET PurchasePrice = NULL WHERE ItemCode = 'A010001'");
    // The selling price is the purchase price raised by the margin in percent: 80 with 25 gives 80
    // * 1.25 = 100, and with .5 gives 80 * 1.005 = 80.4. A negative margin is allowed and goes
    // below cost.
    const struct
    {
        const char* margin;
        double kettle; // purchase price 80
    } cases[] = {{"25", 100}, {"0", 80}, {"-5", 76}, {".5", 80.4}, {"99", 159.2}};
    ItemSettingsGridRows rows(ItemSettingsGridConfig::prices());
    for (const auto& c : cases) {
        rows.load(db, Choice::Category, "A");
        ASSERT_TRUE(rows.applyMargin(c.margin)) << c.margin;
        // Kettle is row 1 in code order and Toaster row 0. The comparison allows a tiny difference
        // because products such as 80 * 1.99 have no exact binary form.
        EXPECT_NEAR(rows.value(1, "SellingPrice").toDouble(), c.kettle, 1e-9) << c.margin;
        EXPECT_TRUE(rows.value(0, "SellingPrice").isNull()) << "no purchase price, no selling price";
    }
    rows.load(db, Choice::All);
    // Text that is not a number must be refused before a single row changes, so the count stays 0.
    for (const char* bad : {"x", "", "-", "."}) {
        EXPECT_FALSE(rows.applyMargin(bad)) << bad;
        EXPECT_EQ(rows.changedCount(), 0) << bad;
    }
    // Only the rows held change, and nothing is stored before Save.
    rows.load(db, Choice::Category, "B");
    ASSERT_TRUE(rows.applyMargin("50"));
    rows.save(db);
    // Cola costs 10, so a margin of 50 gives 15. Kettle was not loaded and keeps its 100.
    EXPECT_DOUBLE_EQ(stored("B010001", "SellingPrice").toDouble(), 15);
    EXPECT_DOUBLE_EQ(stored("A010002", "SellingPrice").toDouble(), 100);
}

TEST_F(ItemSettingsGridTest, SaveWritesTheBatchInOneTransactionOrNothing)
{
    ItemSettingsGridRows rows(ItemSettingsGridConfig::prices());
    rows.load(db, Choice::All);
    ASSERT_TRUE(rows.setText(0, rows.columnOf("SellingPrice"), "55"));  // A010001
    ASSERT_TRUE(rows.setText(2, rows.columnOf("PurchasePrice"), "11")); // B010001
    // The last row of the batch fails.
    db.exec("CREATE TRIGGER refuse BEFORE UPDATE ON StockLevel3 WHEN NEW.ItemCode = 'B010001' "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // RAISE(ABORT) undoes only the failing statement and leaves an SQLite transaction open, so the
    // first row returns to 50 only if save rolls the transaction back itself.
    EXPECT_THROW(rows.save(db), DbError);
    EXPECT_DOUBLE_EQ(stored("A010001", "SellingPrice").toDouble(), 50) << "the first row was rolled back";
    EXPECT_DOUBLE_EQ(stored("B010001", "PurchasePrice").toDouble(), 10);
    // The change marks may be cleared only after a successful save; otherwise the second attempt
    // below would have nothing to write.
    EXPECT_EQ(rows.changedCount(), 2) << "the changes still wait";

    db.exec("DROP TRIGGER refuse");
    // Written columns are only the changed ones: a purchase price changed elsewhere survives.
    db.exec("UPDATE StockLevel3 SET PurchasePrice = 41 WHERE ItemCode = 'A010001'");
    // The grid still holds the old purchase price of 40 for A010001. Writing whole rows would put
    // it back over the 41.
    rows.save(db);
    EXPECT_DOUBLE_EQ(stored("A010001", "SellingPrice").toDouble(), 55);
    EXPECT_DOUBLE_EQ(stored("A010001", "PurchasePrice").toDouble(), 41);
    EXPECT_DOUBLE_EQ(stored("B010001", "PurchasePrice").toDouble(), 11);
    EXPECT_EQ(rows.changedCount(), 0);
}

TEST_F(ItemSettingsGridTest, PricesWindowChoosesEditsSavesAndDrops)
{
    InvPrices w(ctx);
    w.show();
    EXPECT_EQ(w.windowTitle(), "Inventory Price Settings");
    auto* grid = get<QTableView>(&w, "Grid");
    auto* cats = get<QComboBox>(&w, "CatList");
    auto* brands = get<QComboBox>(&w, "BrandList");
    // The window opens on the choice of all items, with its rows already read and both lists
    // switched off.
    EXPECT_TRUE(get<QRadioButton>(&w, "ItemOpt0")->isChecked());
    EXPECT_FALSE(cats->isEnabled());
    EXPECT_FALSE(brands->isEnabled());
    EXPECT_EQ(column(&w, 0), QStringList({"A010001", "A010002", "B010001"}));
    EXPECT_EQ(column(&w, 3), QStringList({"40.00", "80.00", "10.00"}));
    // Categories by name without Service; brands with the built-in one.
    QStringList catNames;
    for (int i = 0; i < cats->count(); ++i)
        catNames << cats->itemText(i);
    EXPECT_EQ(catNames, QStringList({"Appliances", "Beverages"}));
    // The check is for 0 or more because findText returns -1 when the entry is missing.
    EXPECT_GE(brands->findText("General"), 0);

    // Read-only columns open no editor.
    grid->edit(grid->model()->index(0, 1));
    EXPECT_FALSE(grid->indexWidget(grid->model()->index(0, 1)));

    // Typed values: Enter moves to the next cell, wrapping to the next row.
    type(grid, 0, 4, "60");
    // Column 4 is the last one, so Enter wraps to the first cell of the next row even though that
    // cell is read-only.
    EXPECT_EQ(grid->currentIndex(), grid->model()->index(1, 0));
    type(grid, 1, 3, "100000000"); // refused, the cell keeps its value
    // A refused value does not hold the cursor back.
    EXPECT_EQ(grid->currentIndex(), grid->model()->index(1, 4));
    type(grid, 1, 4, "-1.5");
    EXPECT_EQ(column(&w, 3), QStringList({"40.00", "80.00", "10.00"}));
    EXPECT_EQ(column(&w, 4), QStringList({"60.00", "(1.50)", "12.00"}));
    EXPECT_DOUBLE_EQ(stored("A010001", "SellingPrice").toDouble(), 50) << "nothing stored before Save";

    // Choosing "Category" before any category is picked keeps the rows and the typed values.
    get<QRadioButton>(&w, "ItemOpt1")->click();
    EXPECT_TRUE(cats->isEnabled());
    EXPECT_FALSE(brands->isEnabled());
    EXPECT_EQ(column(&w, 4), QStringList({"60.00", "(1.50)", "12.00"}));
    // Picking a category reads it again and silently drops them.
    pick(cats, "Appliances");
    EXPECT_EQ(column(&w, 0), QStringList({"A010001", "A010002"}));
    EXPECT_EQ(column(&w, 4), QStringList({"50.00", "100.00"}));

    // Row 1 is A010002 now that only Appliances is shown.
    type(grid, 1, 3, "90");
    get<QPushButton>(&w, "SaveBttn")->click();
    EXPECT_DOUBLE_EQ(stored("A010002", "PurchasePrice").toDouble(), 90);
    EXPECT_EQ(column(&w, 3), QStringList({"40.00", "90.00"})) << "the grid keeps its rows after Save";

    // Cancel drops what was typed since.
    type(grid, 0, 3, "1");
    get<QPushButton>(&w, "CancelBttn")->click();
    // The 90 was saved and stays, while the 1 typed after it is gone.
    EXPECT_EQ(column(&w, 3), QStringList({"40.00", "90.00"}));
    EXPECT_DOUBLE_EQ(stored("A010001", "PurchasePrice").toDouble(), 40);

    // Brand: the category list is off; a pick reads that brand.
    get<QRadioButton>(&w, "ItemOpt2")->click();
    EXPECT_FALSE(cats->isEnabled());
    pick(brands, "Acme");
    EXPECT_EQ(column(&w, 0), QStringList({"A010002", "B010001"}));
    // "All" turns both lists off and reads everything.
    get<QRadioButton>(&w, "ItemOpt0")->click();
    EXPECT_FALSE(brands->isEnabled());
    EXPECT_EQ(column(&w, 0).size(), 3);
    // Refused numbers and dropped changes are silent: not one message box came up during the whole
    // run.
    EXPECT_TRUE(msgs.calls().isEmpty());
}

TEST_F(ItemSettingsGridTest, UpdateButtonAppliesTheMarginOrRefusesText)
{
    InvPrices w(ctx);
    w.show();
    auto* profit = get<QLineEdit>(&w, "ProfitTxt");
    // Two characters make 99 the highest margin that can be entered.
    EXPECT_EQ(profit->maxLength(), 2);
    QTest::keyClicks(profit, "x");
    get<QPushButton>(&w, "UpdateBttn")->click();
    ASSERT_EQ(msgs.calls().size(), 1);
    EXPECT_EQ(msgs.calls()[0].title, "Cannot Update");
    EXPECT_EQ(msgs.calls()[0].text, "Enter profit margin in numeric.");
    // The refusal comes before any price is touched.
    EXPECT_EQ(column(&w, 4), QStringList({"50.00", "100.00", "12.00"}));

    profit->setText("25");
    get<QPushButton>(&w, "UpdateBttn")->click();
    // Only Cola changes visibly: 40 and 80 with 25 percent give the 50 and 100 already there,
    // while 10 gives 12.50 in place of 12.00.
    EXPECT_EQ(column(&w, 4), QStringList({"50.00", "100.00", "12.50"}));
    EXPECT_DOUBLE_EQ(stored("B010001", "SellingPrice").toDouble(), 12);
    get<QPushButton>(&w, "SaveBttn")->click();
    EXPECT_DOUBLE_EQ(stored("B010001", "SellingPrice").toDouble(), 12.5);
    EXPECT_EQ(msgs.calls().size(), 1);
}

TEST_F(ItemSettingsGridTest, ReorderWindowEditsOnlyTheLevel)
{
    InvReorderSettings w(ctx);
    w.show();
    EXPECT_EQ(w.windowTitle(), "Re-Order Quantity Level Settings");
    // The margin button belongs to the prices window and must not exist here.
    EXPECT_FALSE(w.findChild<QPushButton*>("UpdateBttn"));
    auto* grid = get<QTableView>(&w, "Grid");
    ASSERT_EQ(grid->model()->columnCount(), 4);
    EXPECT_EQ(grid->model()->headerData(3, Qt::Horizontal).toString(), "Re-Order Level Quantity");
    EXPECT_EQ(column(&w, 3), QStringList({"0.00", "5.00", "12.50"}));
    // Checks the flag the view consults before it opens an editor; only the level in column 3 may
    // have it.
    for (int col = 0; col < 3; ++col)
        EXPECT_FALSE(grid->model()->flags(grid->model()->index(0, col)) & Qt::ItemIsEditable) << col;

    type(grid, 0, 3, "-3");
    type(grid, 1, 3, "99999999");
    type(grid, 2, 3, "100000000");
    // The re-order level keeps the same limit as the prices: a negative number and 99999999 are
    // taken, and 100000000 leaves the old 12.50.
    EXPECT_EQ(column(&w, 3), QStringList({"(3.00)", "99999999.00", "12.50"}));
    get<QPushButton>(&w, "SaveBttn")->click();
    EXPECT_DOUBLE_EQ(stored("A010001", "ReorderLevel").toDouble(), -3);
    EXPECT_DOUBLE_EQ(stored("A010002", "ReorderLevel").toDouble(), 99999999);
    EXPECT_DOUBLE_EQ(stored("B010001", "ReorderLevel").toDouble(), 12.5);
}

TEST_F(ItemSettingsGridTest, ValuationWindowFlipsByDoubleClickAndButtons)
{
    InvValuation w(ctx);
    w.show();
    auto* grid = get<QTableView>(&w, "Grid");
    // A stored ValuationType of 0 shows as manual cost and 1 as weighted average cost.
    EXPECT_EQ(column(&w, 2), QStringList({"Manual Cost", "Weighted Average Cost", "Weighted Average Cost"}));
    EXPECT_FALSE(grid->model()->flags(grid->model()->index(0, 2)) & Qt::ItemIsEditable) << "no typing";

    // Item views receive mouse events on their viewport, and visualRect gives viewport
    // coordinates, so the events go there and not to the grid itself.
    auto doubleClick = [&](int row) {
        // As the system delivers it: a click, then the double-click and its release.
        const QPoint at = grid->visualRect(grid->model()->index(row, 2)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, at);
    };
    doubleClick(0);
    EXPECT_EQ(column(&w, 2)[0], "Weighted Average Cost");
    doubleClick(1);
    doubleClick(1);
    // Each double-click must flip the value exactly once. If the single click or the release
    // flipped it too, the count would be off.
    EXPECT_EQ(column(&w, 2)[1], "Weighted Average Cost") << "twice is as before";

    // The buttons act on the rows shown only.
    get<QRadioButton>(&w, "ItemOpt1")->click();
    // Reading the category again also drops the flip made on row 0, so the button starts from the
    // stored values.
    pick(get<QComboBox>(&w, "CatList"), "Appliances");
    get<QPushButton>(&w, "PPBttn")->click();
    EXPECT_EQ(column(&w, 2), QStringList({"Manual Cost", "Manual Cost"}));
    get<QPushButton>(&w, "SaveBttn")->click();
    EXPECT_EQ(stored("A010001", "ValuationType").toInt(), 0);
    EXPECT_EQ(stored("A010002", "ValuationType").toInt(), 0);
    // Cola was not shown when the button was pressed, so it keeps its weighted average.
    EXPECT_EQ(stored("B010001", "ValuationType").toInt(), 1);
    EXPECT_DOUBLE_EQ(stored("A010002", "ValuationCost2").toDouble(), 7.5) << "saving sets no cost";

    get<QPushButton>(&w, "WABttn")->click();
    get<QPushButton>(&w, "CancelBttn")->click();
    // Cancel throws away the change made by WABttn and shows the values of the last save again.
    EXPECT_EQ(column(&w, 2), QStringList({"Manual Cost", "Manual Cost"}));
    EXPECT_EQ(stored("A010002", "ValuationType").toInt(), 0);
    EXPECT_TRUE(msgs.calls().isEmpty());
}

TEST_F(ItemSettingsGridTest, EnterMovesThroughCellsAndTabLeavesTheGrid)
{
    InvPrices w(ctx);
    w.show();
    // Key handling depends on focus, and a widget takes keyboard focus only while its window is
    // active.
    w.activateWindow();
    auto* grid = get<QTableView>(&w, "Grid");
    const QModelIndex index = grid->model()->index(0, 3);
    grid->setFocus();
    grid->setCurrentIndex(index);
    grid->edit(index);
    auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(index));
    ASSERT_TRUE(editor);
    editor->selectAll();
    QTest::keyClicks(editor, "33");
    QTest::keyClick(editor, Qt::Key_Tab);
    // Tab ends the edit like Enter does, but the current cell stays where it is.
    EXPECT_EQ(column(&w, 3)[0], "33.00") << "Tab keeps the typed value";
    EXPECT_EQ(grid->currentIndex(), index) << "and does not move to the next cell";
    EXPECT_FALSE(grid->indexWidget(index));

    // Enter on a cell not being edited moves on too, and stops at the very last cell.
    const struct
    {
        // The grid has three rows and five columns, so from (0, 4) the next cell is (1, 0), and
        // (2, 4) has none after it and stays put.
        int row, col, nextRow, nextCol;
    } moves[] = {{0, 0, 0, 1}, {0, 4, 1, 0}, {2, 3, 2, 4}, {2, 4, 2, 4}};
    for (const auto& m : moves) {
        grid->setCurrentIndex(grid->model()->index(m.row, m.col));
        // The key goes to the grid itself because no editor is open, which takes a different path
        // from Enter pressed inside one.
        QTest::keyClick(grid, Qt::Key_Return);
        EXPECT_EQ(grid->currentIndex(), grid->model()->index(m.nextRow, m.nextCol)) << m.row << "," << m.col;
    }
}

TEST_F(ItemSettingsGridTest, TheFiveSettingsWindowsAreModal)
{
    const WindowRegistry& all = WindowRegistry::all();
    for (const char* name :
         {"InvBrands", "InvLocations", "InvPrices", "InvReorderSettings", "InvValuation"}) {
        const WindowRegistry::Entry* e = all.find(QString::fromLatin1(name));
        // Stops the test on an unknown name, since the entry is used through the pointer straight
        // after.
        ASSERT_TRUE(e) << name;
        EXPECT_EQ(e->kind, WindowRegistry::Kind::Modal) << name;
        // The window is made without a parent, so nothing else would delete it; the unique_ptr
        // does so at the end of each round.
        std::unique_ptr<QWidget> w(e->make(ctx, nullptr));
        // The object name has to equal the registered name.
        EXPECT_EQ(w->objectName(), QString::fromLatin1(name));
    }
}

} // namespace
