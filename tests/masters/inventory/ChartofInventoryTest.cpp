/*
 * Drives the item finder through its widgets over a small chart and reads the outcome from the
 * grid or from the editor behind it. SetUp stores categories, then sub-categories, then four
 * items, and the code lists expected below all follow from those rows. One test filters, sorts and
 * resets the grid. The other opens an editor first, hands its address to the finder and follows a
 * double-clicked row into it.
 */
#include "masters/inventory/ChartofInventory.h"

#include "InvChartFixture.h"
#include "masters/inventory/ModifyInventory.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

class ChartofInventoryTest : public InvChartFixture
{
protected:
    void SetUp() override
    {
        InvChartFixture::SetUp();
        addCategory("A", "Assorted");
        addCategory("B", "Beverages");
        addSubCategory("A01", "Misc", "A");
        addSubCategory("B01", "Coffee", "B");
        addSubCategory("B02", "Tea", "B");
        addItem("A010001", "Apples", "A01", "A");
        addItem("B010001", "Arabica", "B01", "B");
        addItem("B020001", "Assam", "B02", "B");
        addItem("B020002", "Darjeeling", "B02", "B");
    }

    // Reads column 0 from top to bottom, so one comparison checks which rows are left and their
    // order. Each row needs an item in that column, because the pointer is used unchecked.
    static QStringList shownCodes(QTableWidget* grid)
    {
        QStringList out;
        for (int r = 0; r < grid->rowCount(); ++r)
            out << grid->item(r, 0)->text();
        return out;
    }

    // The cell position comes from the laid-out view, so the finder has to be shown before this is
    // called.
    static void doubleClickRow(QTableWidget* grid, int row)
    {
        const QRect cell = grid->visualRect(grid->model()->index(row, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }
};

TEST_F(ChartofInventoryTest, TypingNarrowsHeadingsSortAndRefreshRestores)
{
    ChartofInventory finder(ctx);
    finder.show();
    auto* grid = finder.findChild<QTableWidget*>("InvGrid");
    auto* search = finder.findChild<QLineEdit*>("SearchBox");
    ASSERT_TRUE(grid && search);
    EXPECT_EQ(shownCodes(grid), (QStringList{"A010001", "B010001", "B020001", "B020002"}));
    EXPECT_EQ(grid->horizontalHeaderItem(3)->text(), "Category Name");
    EXPECT_TRUE(grid->isColumnHidden(2));
    EXPECT_TRUE(grid->isColumnHidden(4));

    // No item name holds "tea". Assam and Darjeeling match through their sub-category Tea,
    // whatever the letter case.
    QTest::keyClicks(search, "TEA");
    EXPECT_EQ(shownCodes(grid), (QStringList{"B020001", "B020002"}));
    QTest::keyClicks(search, "x"); // nothing matches ...
    EXPECT_EQ(grid->rowCount(), 0);
    QTest::keyClick(search, Qt::Key_Backspace); // ... and a correction finds them again
    EXPECT_EQ(shownCodes(grid), (QStringList{"B020001", "B020002"}));

    search->clear();
    // The letter "a" is in all four item names, so sorting by name must keep four rows, and here
    // name order equals code order.
    QTest::keyClicks(search, "a");
    grid->horizontalHeader()->sectionClicked(1); // Item Name
    EXPECT_EQ(shownCodes(grid), (QStringList{"A010001", "B010001", "B020001", "B020002"}));
    grid->horizontalHeader()->sectionClicked(5); // Sub Category Name: nothing
    EXPECT_EQ(shownCodes(grid), (QStringList{"A010001", "B010001", "B020001", "B020002"}));

    // The box now holds "ar", which leaves Arabica and Darjeeling.
    QTest::keyClicks(search, "r");
    EXPECT_EQ(shownCodes(grid), (QStringList{"B010001", "B020002"}));

    finder.findChild<QPushButton*>("RefBttn")->click();
    EXPECT_EQ(search->text(), "");
    EXPECT_EQ(grid->rowCount(), 4);
}

TEST_F(ChartofInventoryTest, ADoubleClickMovesTheEditorToTheItemAndCloses)
{
    ModifyInventory editor(ctx);
    editor.show();
    // The editor must start on category A, or the later checks for B would not prove that it
    // moved.
    ASSERT_EQ(editor.findChild<QLineEdit*>("CatCode")->text(), "A");

    ChartofInventory finder(ctx, &editor);
    finder.show();
    auto* grid = finder.findChild<QTableWidget*>("InvGrid");
    doubleClickRow(grid, 3); // Darjeeling in B / B02
    EXPECT_FALSE(finder.isVisible());
    EXPECT_EQ(finder.result(), QDialog::Accepted);

    EXPECT_EQ(editor.findChild<QLineEdit*>("CatCode")->text(), "B");
    EXPECT_EQ(editor.findChild<QListWidget*>("L1List")->currentItem()->text(), "Beverages");
    EXPECT_EQ(editor.findChild<QLineEdit*>("SubCatCode")->text(), "B02");
    EXPECT_EQ(editor.findChild<QListWidget*>("L2List")->currentItem()->text(), "Tea");
    EXPECT_EQ(editor.findChild<QLineEdit*>("InvTxt_0")->text(), "B020002");
    EXPECT_EQ(editor.findChild<QListWidget*>("L3List")->currentItem()->text(), "Darjeeling");
    editor.reject();
}

} // namespace
