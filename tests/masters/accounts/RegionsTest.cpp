/*
 * Drives the region window through its real widgets and then checks both what it shows and what it
 * leaves in the Regions1 and Regions2 tables. A test inserts its rows first and opens the window
 * afterwards, so the lists are filled from those rows. Messages raised by the window collect in
 * msgs in the order they appear, and tests compare that whole sequence, so a silent click matters
 * as much as a refused one. Main regions and their sub regions are tied by Region1ID, which the
 * last test relies on when names repeat.
 */
#include "masters/accounts/Regions.h"

#include "support/DbFixture.h"
#include "support/Widgets.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

class RegionsTest : public DbFixture
{
protected:
    // The window was built on ctx, so it has to be destroyed before the base class takes its own
    // state down.
    void TearDown() override
    {
        w.reset();
        DbFixture::TearDown();
    }
    // May be called again within a test: the new window is built first, and the assignment then
    // destroys the old one. Widget pointers fetched before that would dangle.
    void open()
    {
        w = std::make_unique<Regions>(ctx);
        w->show();
        // Focus moves and keys are those of the active window.
        QApplication::setActiveWindow(w.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }
    // The default type is enough for checks such as isEnabled(); name the concrete class when its
    // own members are needed.
    template <class T = QWidget> T* get(const char* name) const
    {
        return namedChild<T>(w.get(), QString::fromLatin1(name));
    }
    // QPushButton::click() runs the connected slots before it returns and does nothing on a
    // disabled button. It leaves the keyboard focus where it was.
    void click(const char* name) const { get<QPushButton>(name)->click(); }
    // Replaces the whole text by key events, so the field sees real typing rather than a setText()
    // call. Deleting the selection first keeps old text from being mixed with the new.
    void type(const char* name, const QString& text) const
    {
        auto* b = get<QLineEdit>(name);
        b->setFocus();
        b->selectAll();
        QTest::keyClick(b, Qt::Key_Delete);
        QTest::keyClicks(b, text);
    }
    QStringList names(const char* list) const
    {
        QStringList out;
        for (int i = 0; i < get<QListWidget>(list)->count(); ++i)
            out << get<QListWidget>(list)->item(i)->text();
        return out;
    }
    // Gives an empty string when the list has no current row.
    QString current(const char* list) const
    {
        const QListWidgetItem* i = get<QListWidget>(list)->currentItem();
        return i ? i->text() : QString();
    }
    // Needs exactly one row with this text. The assertion leaves only this helper, so the calling
    // test still runs on after a failure. Lists with equal names need clickListRow and a position
    // instead.
    void choose(const char* list, const QString& text) const
    {
        QListWidget* l = get<QListWidget>(list);
        const auto items = l->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << text.toStdString();
        // Item rectangles are in viewport coordinates, so the click goes to the viewport and not
        // to the list itself.
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(items[0]).center());
    }
    // The returned id is what subRegion() expects as its main region.
    qint64 region(const QString& name) const { return db.insert("Regions1", {"Region1Name"}, {name}); }
    qint64 subRegion(const QString& name, qint64 main) const
    {
        return db.insert("Regions2", {"Region2Name", "Region1ID"}, {name, main});
    }

    // Null until open() is called.
    std::unique_ptr<Regions> w;
};

TEST_F(RegionsTest, WithOnlyTheBuiltInRegionNothingCanBeSavedCancelledOrDeleted)
{
    open();
    EXPECT_EQ(w->windowTitle(), "Regions");
    EXPECT_TRUE(names("L1List").isEmpty()) << "region 1 is never shown";
    EXPECT_FALSE(get("L2Frame")->isEnabled());
    type("CatCodeTxt", "North");
    click("SaveBttn");
    click("CancelBttn");
    click("DelBttn");
    // Three clicks leave two messages: Save and Delete are refused, while Cancel says nothing.
    EXPECT_EQ(msgs.texts(), QStringList({"Click on Add Button before adding record.",
                                         "There is no region to be deleted."}));
    EXPECT_EQ(msgs.titles(), QStringList({"Cannot Save", "No Region"}));
    // The one row is the built-in region, so the typed name was not stored.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Regions1").toInt(), 1);
}

TEST_F(RegionsTest, NewMainRegionTakesSubRegionsAtOnce)
{
    region("West");
    open();
    click("AddBttn");
    EXPECT_FALSE(get("L2Frame")->isEnabled());
    EXPECT_FALSE(get("L1List")->isEnabled());
    EXPECT_FALSE(get("AddBttn")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), get("CatCodeTxt"));
    // The refused save leaves the add in progress, so typing a name and saving again completes it.
    click("SaveBttn");
    EXPECT_EQ(msgs.texts(), QStringList({"Enter region name to save."}));
    type("CatCodeTxt", "East");
    click("SaveBttn");
    EXPECT_EQ(names("L1List"), QStringList({"West", "East"})) << "last until the list is read again";
    EXPECT_EQ(current("L1List"), "East");
    EXPECT_TRUE(get("L2Frame")->isEnabled());
    EXPECT_TRUE(names("L2List").isEmpty());

    click("AddBttn2");
    // The lock works in both directions: adding a sub region disables the main region's frame
    // until the save.
    EXPECT_FALSE(get("L1Frame")->isEnabled());
    type("SubCatCodeTxt", "East Town");
    click("SaveBttn2");
    EXPECT_TRUE(get("L1Frame")->isEnabled());
    const qint64 east = db.scalar("SELECT Region1ID FROM Regions1 WHERE Region1Name = 'East'").toLongLong();
    EXPECT_EQ(db.scalar("SELECT Region1ID FROM Regions2 WHERE Region2Name = 'East Town'").toLongLong(), east);
    EXPECT_EQ(current("L2List"), "East Town");

    // A blank name is a name; only the empty text is refused.
    msgs.clear();
    click("AddBttn2");
    type("SubCatCodeTxt", "  ");
    click("SaveBttn2");
    EXPECT_TRUE(msgs.calls().isEmpty());
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Regions2 WHERE Region2Name = '  '").toInt(), 1);
}

TEST_F(RegionsTest, EachMainRegionShowsOnlyItsSubRegionsByName)
{
    const qint64 north = region("North");
    const qint64 south = region("South");
    // Zeta goes in before Alpha, so insertion order cannot pass for name order in the check below.
    subRegion("Zeta", north);
    subRegion("Alpha", north);
    subRegion("Harbour", south);
    region("Empty");
    open();
    EXPECT_EQ(names("L1List"), QStringList({"Empty", "North", "South"}));
    // Empty sorts first and is the region shown on opening, hence no sub regions yet.
    EXPECT_TRUE(names("L2List").isEmpty());
    EXPECT_TRUE(get("L2Frame")->isEnabled()) << "enabled while main regions exist";
    choose("L1List", "North");
    EXPECT_EQ(names("L2List"), QStringList({"Alpha", "Zeta"}));
    EXPECT_EQ(get<QLineEdit>("SubCatCodeTxt")->text(), "Alpha");
    choose("L1List", "South");
    EXPECT_EQ(names("L2List"), QStringList({"Harbour"}));
}

TEST_F(RegionsTest, DeleteGuards)
{
    const qint64 north = region("North");
    const qint64 used = subRegion("Docks", north);
    subRegion("Hills", north);
    // This account row puts Docks in use and leaves Hills free, so the two take different paths on
    // delete.
    db.insert("AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID", "Region1ID", "Region2ID"},
              {12001010, "Dock Stores", 120, 12001, north, used});
    open();
    click("DelBttn"); // main region with sub regions, whether or not customers use them
    choose("L2List", "Docks");
    click("DelBttn2");
    choose("L2List", "Hills");
    // Hills is asked about twice: No keeps the row for the second attempt, and Yes removes it.
    // That is why the same question appears twice in the expected texts.
    msgs.answer(Msg::Answer::No);
    click("DelBttn2");
    msgs.answer(Msg::Answer::Yes);
    click("DelBttn2");
    EXPECT_EQ(
        msgs.texts(),
        QStringList({"There have been sub regions present in this region. Delete them before deleting it.",
                     "There have been customers recorded in this sub region, Docks.",
                     "Are you sure, you want to delete this selected sub region, Hills?",
                     "Are you sure, you want to delete this selected sub region, Hills?"}));
    EXPECT_EQ(msgs.titles(),
              QStringList({"Cannot Delete", "Cannot Delete", "Delete Confirmation", "Delete Confirmation"}));
    EXPECT_EQ(names("L2List"), QStringList({"Docks"}));
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Regions2 WHERE Region1ID = ?", {north}).toInt(), 1);

    // Without sub regions a main region goes after Yes.
    db.exec("DELETE FROM AccLevel3 WHERE AccCode = 12001010");
    msgs.clear();
    // With the account row gone, Docks is no longer held back. It is the only sub region left, so
    // it needs no choosing.
    click("DelBttn2");
    EXPECT_TRUE(names("L2List").isEmpty());
    click("DelBttn");
    // Only the last text is compared, because deleting Docks has already put its own question in
    // the list.
    EXPECT_EQ(msgs.texts().last(), "Are you sure, you want to delete this selected region?");
    EXPECT_TRUE(names("L1List").isEmpty());
    EXPECT_FALSE(get("L2Frame")->isEnabled());
    // Sub-region delete with no sub region at all.
    region("Lone");
    // Lone was inserted behind the open window, so a new one is built to read it.
    open();
    msgs.clear();
    click("DelBttn2");
    EXPECT_EQ(msgs.texts(), QStringList({"There is no sub region to be deleted."}));
    EXPECT_EQ(msgs.titles(), QStringList({"No Sub Region Found"}));
}

TEST_F(RegionsTest, CancelReturnsToTheStoredRow)
{
    const qint64 north = region("North");
    region("South");
    subRegion("Alpha", north);
    subRegion("Beta", north);
    open();
    choose("L1List", "South");
    type("CatCodeTxt", "Southern");
    click("CancelBttn");
    EXPECT_EQ(current("L1List"), "South");
    EXPECT_EQ(get<QLineEdit>("CatCodeTxt")->text(), "South");

    choose("L1List", "North");
    choose("L2List", "Beta");
    type("SubCatCodeTxt", "Gamma");
    click("CancelBttn2");
    EXPECT_EQ(current("L2List"), "Beta");
    EXPECT_EQ(get<QLineEdit>("SubCatCodeTxt")->text(), "Beta");

    click("AddBttn");
    type("CatCodeTxt", "Never");
    click("CancelBttn");
    EXPECT_EQ(current("L1List"), "North") << "the first row after a dropped add";
    EXPECT_TRUE(get("L2Frame")->isEnabled());
    EXPECT_TRUE(get("AddBttn")->isEnabled());
    // The built-in region, North and South make 3; the dropped add wrote nothing.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Regions1").toInt(), 3);
    EXPECT_TRUE(msgs.calls().isEmpty());

    // A saved rename of an existing row.
    choose("L2List", "Alpha");
    type("SubCatCodeTxt", "Alpha Park");
    click("SaveBttn2");
    EXPECT_EQ(names("L2List"), QStringList({"Alpha Park", "Beta"}));
    // A rename must leave the sub region under the same main region.
    EXPECT_EQ(db.scalar("SELECT Region1ID FROM Regions2 WHERE Region2Name = 'Alpha Park'").toLongLong(),
              north);
}

TEST_F(RegionsTest, NamesakesKeepTheirIdsAndTheirOwnSubRegions)
{
    const qint64 north = region("North");
    const qint64 north2 = region("North");
    const qint64 town = subRegion("Model Town", north);
    const qint64 town2 = subRegion("Model Town", north2);
    const qint64 cantt2 = subRegion("Cantt", north2);
    open();
    // The row clicks below go by position, so the test stops here unless both rows are present.
    ASSERT_EQ(names("L1List"), QStringList({"North", "North"}));

    clickListRow(get<QListWidget>("L1List"), 1);
    // CatCode holds the id and CatCodeTxt the name; with equal names only the id tells which North
    // is loaded.
    EXPECT_EQ(get<QLineEdit>("CatCode")->text().toLongLong(), north2);
    EXPECT_EQ(names("L2List"), QStringList({"Cantt", "Model Town"})) << "the second North's own";
    // Nothing was edited, so this save must leave both Norths as they were. A save that looked its
    // row up by name could reach the wrong one.
    click("SaveBttn"); // a plain save of the second North
    clickListRow(get<QListWidget>("L2List"), 1);
    click("SaveBttn2"); // and of its Model Town
    click("AddBttn2");
    type("SubCatCodeTxt", "Gulberg");
    click("SaveBttn2");
    // The first North: renamed, its own Model Town saved as it is.
    clickListRow(get<QListWidget>("L1List"), 0);
    EXPECT_EQ(get<QLineEdit>("CatCode")->text().toLongLong(), north);
    EXPECT_EQ(names("L2List"), QStringList({"Model Town"}));
    click("SaveBttn2");
    type("CatCodeTxt", "North West");
    click("SaveBttn");
    EXPECT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join('|').toStdString();

    // For example, ids 2 and 3 would give "2:North West|3:North": only the first North is renamed.
    // The built-in region, id 1, is filtered out.
    EXPECT_EQ(
        joinedRows("SELECT Region1ID, Region1Name FROM Regions1 WHERE Region1ID > 1 ORDER BY Region1ID"),
        QStringLiteral("%1:North West|%2:North").arg(north).arg(north2).toStdString());
    // Gulberg is left out because the window created it and its id is not known here; its parent
    // is checked separately below. Both uses of %4 receive north2, the parent of the second Model
    // Town and of Cantt.
    EXPECT_EQ(joinedRows("SELECT Region2ID, Region2Name, Region1ID FROM Regions2 WHERE Region1ID > 1 "
                         "AND Region2Name <> 'Gulberg' ORDER BY Region2ID"),
              QStringLiteral("%1:Model Town:%2|%3:Model Town:%4|%5:Cantt:%4")
                  .arg(town)
                  .arg(north)
                  .arg(town2)
                  .arg(north2)
                  .arg(cantt2)
                  .toStdString());
    EXPECT_EQ(db.scalar("SELECT Region1ID FROM Regions2 WHERE Region2Name='Gulberg'").toLongLong(), north2);
}

} // namespace
