/*
 * Tests the locations window through its buttons and keys, and the rule that numbers new locations
 * through direct calls. Each test starts from the stored row "1:Main Store:Main store", adds what
 * it needs before calling open, and compares the whole table as one string. The window is either
 * browsing or editing, and while it edits, the list is locked until Save, Cancel or Esc ends the
 * edit. Tests of refused or dropped work therefore check both the editing state and the untouched
 * table.
 */
#include "masters/inventory/InvLocations.h"
#include "masters/inventory/InvLocationsTable.h"

#include "support/DbFixture.h"
#include "support/Widgets.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

class InvLocationsTest : public DbFixture
{
protected:
    // Stores an empty description rather than a null one.
    void addLocation(int id, const QString& name)
    {
        db.insert("StockLocation", {"LocationID", "LocationName", "Description"},
                  {id, name, QStringLiteral("")});
    }

    std::unique_ptr<InvLocations> open()
    {
        auto w = std::make_unique<InvLocations>(ctx);
        w->show();
        return w;
    }

    template <class T> static T* get(QWidget* w, const char* name)
    {
        return namedChild<T>(w, QString::fromLatin1(name));
    }

    static QStringList listed(QWidget* w) { return listTexts(get<QListWidget>(w, "LocList")); }

    // Joins each row as id:name:description and the rows with "|", in id order, so one comparison
    // catches changed, missing and extra rows alike.
    QString table() const
    {
        QStringList rows;
        const Recordset rs =
            db.query("SELECT LocationID, LocationName, Description FROM StockLocation ORDER BY LocationID");
        for (int r = 0; r < rs.recordCount(); ++r)
            rows << QStringLiteral("%1:%2:%3")
                        .arg(rs.value(r, 0).toString(), rs.value(r, 1).toString(), rs.value(r, 2).toString());
        return rows.join('|');
    }
};

TEST_F(InvLocationsTest, ListsByNameAndShowsTheFirst)
{
    addLocation(2, "Warehouse");
    addLocation(3, "city shop");
    auto w = open();
    EXPECT_EQ(w->windowTitle(), "Inventory Locations");
    // The order ignores letter case. By plain character codes "city shop" would come last, after
    // "Warehouse".
    EXPECT_EQ(listed(w.get()), QStringList({"city shop", "Main Store", "Warehouse"}));
    EXPECT_EQ(get<QLineEdit>(w.get(), "LocName")->text(), "city shop");
    EXPECT_EQ(get<QLineEdit>(w.get(), "LID")->text(), "3");

    auto* list = get<QListWidget>(w.get(), "LocList");
    // Row 2 is Warehouse. visualItemRect gives viewport coordinates, so the click has to go to the
    // viewport and not to the list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
    EXPECT_EQ(get<QLineEdit>(w.get(), "LocName")->text(), "Warehouse");
    EXPECT_EQ(get<QLineEdit>(w.get(), "LID")->text(), "2");
    EXPECT_FALSE(w->isEditing()) << "moving to another row is not an edit";
    EXPECT_FALSE(w->findChild<QPushButton*>("DelBttn")) << "locations are never deleted";
}

TEST_F(InvLocationsTest, AddGivesTheNextNumberAndSavesWithAnEmptyDescription)
{
    addLocation(2, "Warehouse");
    addLocation(3, "Shop");
    auto w = open();
    get<QPushButton>(w.get(), "AddBttn")->click();
    // Main Store and the two added rows make three, so the next number is 4. It is shown at once,
    // before anything is saved.
    EXPECT_EQ(get<QLineEdit>(w.get(), "LID")->text(), "4");
    EXPECT_EQ(get<QLineEdit>(w.get(), "LocName")->text(), "");
    EXPECT_FALSE(get<QListWidget>(w.get(), "LocList")->isEnabled());
    QTest::keyClicks(get<QLineEdit>(w.get(), "LocName"), "Godown");
    get<QPushButton>(w.get(), "SaveBttn")->click();

    EXPECT_TRUE(msgs.calls().isEmpty());
    // No description was typed, so the new row ends in an empty field.
    EXPECT_EQ(table(), "1:Main Store:Main store|2:Warehouse:|3:Shop:|4:Godown:");
    EXPECT_FALSE(w->isEditing());
    EXPECT_TRUE(get<QListWidget>(w.get(), "LocList")->isEnabled());
    EXPECT_EQ(get<QLineEdit>(w.get(), "LocName")->text(), "Godown") << "the saved row stays current";
    EXPECT_EQ(w->currentId().toInt(), 4);
}

TEST_F(InvLocationsTest, EditingLocksTheListUntilSaveAndSavesTheChange)
{
    auto w = open();
    auto* name = get<QLineEdit>(w.get(), "LocName");
    // Moves the cursor behind the text so that the typed "s" makes "Main Stores".
    QTest::keyClick(name, Qt::Key_End);
    QTest::keyClicks(name, "s");
    EXPECT_TRUE(w->isEditing());
    EXPECT_FALSE(get<QListWidget>(w.get(), "LocList")->isEnabled());
    EXPECT_FALSE(get<QPushButton>(w.get(), "AddBttn")->isEnabled());
    QTest::keyClicks(get<QLineEdit>(w.get(), "LocDesc"), " (ground floor)");
    get<QPushButton>(w.get(), "SaveBttn")->click();
    EXPECT_EQ(table(), "1:Main Stores:Main store (ground floor)");
    EXPECT_TRUE(get<QPushButton>(w.get(), "AddBttn")->isEnabled());
}

TEST_F(InvLocationsTest, EmptyNameIsRefusedAndStaysEditing)
{
    auto w = open();
    get<QPushButton>(w.get(), "AddBttn")->click();
    // Only the description is filled in, so the refusal can come only from the missing name.
    QTest::keyClicks(get<QLineEdit>(w.get(), "LocDesc"), "no name");
    get<QPushButton>(w.get(), "SaveBttn")->click();
    ASSERT_EQ(msgs.calls().size(), 1);
    EXPECT_EQ(msgs.calls()[0].title, "Cannot Save");
    EXPECT_EQ(msgs.calls()[0].text, "Give location name to save.");
    EXPECT_TRUE(w->isEditing());
    EXPECT_EQ(table(), "1:Main Store:Main store");

    // Blanks are no name either.
    QTest::keyClicks(get<QLineEdit>(w.get(), "LocName"), "   ");
    // The message count is a running total, so 2 means that this second save was refused too.
    get<QPushButton>(w.get(), "SaveBttn")->click();
    EXPECT_EQ(msgs.calls().size(), 2);
    EXPECT_EQ(table(), "1:Main Store:Main store");
}

TEST_F(InvLocationsTest, CancelEscAndClosingDropUnsavedWork)
{
    addLocation(2, "Warehouse");
    {
        auto w = open();
        QTest::keyClicks(get<QLineEdit>(w.get(), "LocName"), "X");
        get<QPushButton>(w.get(), "CancelBttn")->click();
        EXPECT_FALSE(w->isEditing());
        // Cancel brings back the stored name, not just the browsing state.
        EXPECT_EQ(get<QLineEdit>(w.get(), "LocName")->text(), "Main Store");

        get<QPushButton>(w.get(), "AddBttn")->click();
        QTest::keyClicks(get<QLineEdit>(w.get(), "LocName"), "Temp");
        // The key goes to the name box, where the focus is during typing, and must end the added
        // row while the window stays open.
        QTest::keyClick(get<QLineEdit>(w.get(), "LocName"), Qt::Key_Escape);
        EXPECT_TRUE(w->isVisible()) << "Esc cancels, it does not close";
        EXPECT_FALSE(w->isEditing());
        EXPECT_EQ(listed(w.get()), QStringList({"Main Store", "Warehouse"}));

        // Closing in the middle of an edit and of an added row.
        QTest::keyClicks(get<QLineEdit>(w.get(), "LocName"), "zzz");
        w->close();
    }
    {
        auto w = open();
        get<QPushButton>(w.get(), "AddBttn")->click();
        QTest::keyClicks(get<QLineEdit>(w.get(), "LocName"), "Never");
        w->close();
    }
    // Checked once after both windows are gone, so anything written during close or destruction
    // would show up here. No message was raised along the way either.
    EXPECT_EQ(table(), "1:Main Store:Main store|2:Warehouse:");
    EXPECT_TRUE(msgs.calls().isEmpty());
}

// The number tried first is the row count plus one, and only if that is taken does the one after
// the highest apply. With 1, 2 and 5 stored the count gives 4, which is free. With 1 and 3 it
// gives 3, which is taken, so the answer is 3 + 1 = 4. With 2, 3 and 4 it gives 4, also taken, so
// the answer is 5.
TEST_F(InvLocationsTest, NextLocationIdIsTheCountOnceAddedAndNeverCollides)
{
    db.exec("DELETE FROM StockLocation");
    const struct
    {
        QList<int> stored;
        qint64 next;
    } cases[] = {
        {{}, 1},        {{1}, 2}, {{1, 2, 3}, 4}, {{1, 2, 5}, 4}, // a gap: the count still fits
        {{1, 3}, 4},                                              // count + 1 is taken: after the highest
        {{2, 3, 4}, 5},
    };
    for (const auto& c : cases) {
        // Clears the row left by the previous case, which would otherwise change both the count
        // and the highest id.
        db.exec("DELETE FROM StockLocation");
        for (int id : c.stored)
            addLocation(id, QStringLiteral("L%1").arg(id));
        EXPECT_EQ(InvLocationsTable::nextLocationId(db), c.next) << c.stored.size();
        // And the window saves under it.
        const qint64 saved =
            InvLocationsTable(InvLocationsTable::Kind::Locations).save(db, true, c.next, "New", QString());
        // save returns the id it stored under, and the query that follows confirms that the row is
        // really there.
        EXPECT_EQ(saved, c.next);
        EXPECT_EQ(
            db.scalar("SELECT LocationName FROM StockLocation WHERE LocationID = ?", {c.next}).toString(),
            "New");
    }
}

} // namespace
