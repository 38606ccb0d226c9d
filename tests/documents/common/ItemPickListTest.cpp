/*
 * Drives an item pick list with real key and mouse events, over a grid and a stock panel in one
 * shown window and a database seeded with six items. Text typed in the code column narrows the
 * list, and each highlighted code is logged through a signal. Down moves the focus into the list,
 * Return or a double click there writes the item into the grid line through the put-item handler,
 * and Esc goes back without writing. Typing works only once the window is active and the grid has
 * the focus, so the setup ends with both.
 */
#include "documents/common/ItemPickList.h"
#include "documents/common/LineGrid.h"
#include "documents/common/StockPanel.h"
#include "support/DbFixture.h"
#include "support/Typing.h"
#include "support/Widgets.h"

#include "ui/OneShotTimer.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Used as model column numbers, so the order must match the column list given to the grid in
// SetUp.
enum Col { Code, Name, Qty };

} // namespace

class ItemPickListTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        // The brand name comes back in brackets in the offered texts, as in "0001 Hammer (Acme)",
        // so changing it changes the expected strings below.
        db.exec("INSERT INTO Brands (BrandID, BrandName) VALUES (2, 'Acme')");
        db.exec("INSERT INTO StockLevel1 (CatID, CatName) VALUES ('HW', 'Hardware')");
        db.exec("INSERT INTO StockLevel2 (SubCatID, SubCatName, CatID) VALUES ('HW01', 'Tools', 'HW')");
        // Each row serves a case: a percent sign and an underscore, which SQL LIKE would read as
        // wildcards, a letter outside ASCII, an inactive item (status 1), and "Hammer" in the
        // middle of a name.
        const struct
        {
            const char* code;
            const char* name;
            int status;
        } rows[] = {{"0001", "Hammer", 0},  {"0002", "50% Nail", 0},   {"0003", "Screw_Driver", 0},
                    {"0004", "Ölkanne", 0}, {"0005", "Hammer Old", 1}, {"0006", "Claw 5 Hammer", 0}};
        for (const auto& r : rows)
            db.exec(
                "INSERT INTO StockLevel3 (ItemCode, ItemName, BrandID, SellingPrice, Unit, \"Status\", CatID,"
                " SubCatID) VALUES (?, ?, 2, 10, 'Pcs', ?, 'HW', 'HW01')",
                {QString::fromLatin1(r.code), QString::fromUtf8(r.name), r.status});

        grid = new LineGrid({LineColumn::itemCode("Item Code", "ItemCode", 1605),
                             LineColumn::text("Description", "ItemName", 4200, 250),
                             LineColumn::number("Quantity", "Crtn", "0.00", 1200, 99999999)},
                            &w);
        grid->lines()->clear(3);
        // ItemNameFull is the name with its brand, so the description cell ends up as "Claw 5
        // Hammer (Acme)" and not the bare ItemName.
        grid->setPutItem([this](int line, const LineGrid::ItemRef& item) {
            grid->lines()->setCell(line, Code, item.items->value(item.row, "ItemCode"));
            grid->lines()->setCell(line, Name, item.items->value(item.row, "ItemNameFull"));
        });
        other = new QLineEdit(&w);
        auto* layout = new QVBoxLayout(&w);
        layout->addWidget(grid);
        layout->addWidget(other);
        panel = new StockPanel(programDir(), {}, &w);
        list = new ItemPickList(db, grid, &w, panel);
        QObject::connect(list, &ItemPickList::currentItemChanged,
                         [this](const QString& code) { shown << code; });
        w.resize(900, 500);
        w.show();
        QApplication::setActiveWindow(&w);
        // A widget has the keyboard focus only in an active window. A failed assertion in SetUp
        // also keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        grid->setFocus();
        grid->setCurrentIndex(grid->lines()->index(0, Code));
    }

    QStringList offered() const { return listTexts(list); }

    QWidget w;
    LineGrid* grid;
    QLineEdit* other;
    StockPanel* panel;
    ItemPickList* list;
    QStringList shown;
};

TEST_F(ItemPickListTest, TypedTextNarrowsTheListAndDownThenReturnTakesTheItem)
{
    typeKeys("h");
    ASSERT_TRUE(list->isVisible());
    EXPECT_TRUE(panel->isVisible());
    typeKeys("am");
    EXPECT_EQ(offered(), (QStringList{"0001 Hammer (Acme)", "0006 Claw 5 Hammer (Acme)"}))
        << "inactive items are not offered";
    EXPECT_EQ(shown.last(), "0001");
    // The first Down only hands the focus to the list. The highlight stays on 0001, which is why
    // the second Down lands on 0006, the second of the two rows.
    pressKey(Qt::Key_Down);
    ASSERT_TRUE(list->hasFocus());
    pressKey(Qt::Key_Down);
    EXPECT_EQ(shown.last(), "0006") << "the panel follows the highlight";
    pressKey(Qt::Key_Return);
    EXPECT_EQ(grid->lines()->cell(0, Code).toString(), "0006");
    EXPECT_EQ(grid->lines()->cell(0, Name).toString(), "Claw 5 Hammer (Acme)");
    EXPECT_TRUE(grid->hasFocus());
    EXPECT_FALSE(list->isVisible());
    EXPECT_FALSE(panel->isVisible());
    // Taking the item left the grid on the code cell; it is this further Return that walks on to
    // the description.
    pressKey(Qt::Key_Return);
    EXPECT_EQ(grid->currentIndex().column(), int(Name));
    EXPECT_TRUE(msgs.calls().isEmpty());
}

TEST_F(ItemPickListTest, TheTypedTextIsTakenLiterally)
{
    // With LIKE wildcards left active, "ham_er" would find "Hammer" and "_" would find far more
    // than one item. "hammer (acme" runs across the name and the brand, so the match has to be
    // made on the combined text.
    const struct
    {
        const char* typed;
        QStringList expected;
    } cases[] = {
        {"50%", {"0002 50% Nail (Acme)"}},
        {"ham_er", {}}, // no wildcard: "Hammer" is not found
        {"_", {"0003 Screw_Driver (Acme)"}},
        {"ÖLK", {"0004 Ölkanne (Acme)"}},
        {"hammer (acme", {"0001 Hammer (Acme)", "0006 Claw 5 Hammer (Acme)"}},
    };
    for (const auto& c : cases) {
        grid->setCurrentIndex(grid->lines()->index(0, Code));
        typeKeys(QString::fromUtf8(c.typed));
        EXPECT_EQ(offered(), c.expected) << c.typed;
        // Esc drops the typed text, so the next case does not add to it.
        pressKey(Qt::Key_Escape);
    }
}

TEST_F(ItemPickListTest, MouseClickHighlightsAndDoubleClickTakes)
{
    typeKeys("0");
    ASSERT_TRUE(list->isVisible());
    // Every code contains a 0, so all the active items match: six seeded less the inactive 0005.
    // The third row is therefore 0003.
    ASSERT_EQ(list->count(), 5);
    QListWidgetItem* third = list->item(2);
    const QPoint at = list->visualItemRect(third).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(shown.last(), "0003");
    EXPECT_TRUE(list->isVisible()) << "the click took the focus into the list, which keeps it";
    // Firing the timer by hand stands in for the wait. Even when the hide check runs, the list
    // must stay while it holds the focus.
    list->hideTimer()->fire();
    EXPECT_TRUE(list->isVisible());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(grid->lines()->cell(0, Code).toString(), "0003");
    EXPECT_TRUE(grid->hasFocus());
}

TEST_F(ItemPickListTest, EscGoesBackWithoutTakingAndTheListHidesWhenLeft)
{
    typeKeys("ham");
    pressKey(Qt::Key_Down);
    ASSERT_TRUE(list->hasFocus());
    pressKey(Qt::Key_Escape);
    EXPECT_TRUE(grid->hasFocus());
    EXPECT_TRUE(grid->lines()->isBlank(0));
    EXPECT_FALSE(list->isVisible());

    // Leaving the code column hides the list and offers every item again.
    typeKeys("ham");
    ASSERT_TRUE(list->isVisible());
    pressKey(Qt::Key_Escape);
    grid->setCurrentIndex(grid->lines()->index(0, Name));
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(list->count(), 6);

    // The focus leaving both the grid and the list hides it at the next tick.
    grid->setCurrentIndex(grid->lines()->index(1, Code));
    typeKeys("ham");
    ASSERT_TRUE(list->isVisible());
    // The timer is armed by the focus moving to the other field, not by typing. Between arming and
    // firing the list is still up, so both states are checked.
    ASSERT_FALSE(list->hideTimer()->isArmed());
    other->setFocus();
    ASSERT_TRUE(list->hideTimer()->isArmed());
    EXPECT_TRUE(list->isVisible());
    list->hideTimer()->fire();
    EXPECT_FALSE(list->isVisible());
    EXPECT_FALSE(panel->isVisible());
}
