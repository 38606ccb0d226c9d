/*
 * Drives the business sectors window through its widgets, found by object name, and checks the
 * list, the name box, the recorded messages and the BizSectors table. Rows that a test needs are
 * inserted before open(), which builds the window on the fixture's ctx. The helpers then click,
 * type and choose as a user would, while msgs records what the window tells or asks and supplies
 * the answers.
 */
#include "masters/accounts/Sectors.h"

#include "support/DbFixture.h"
#include "support/Widgets.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

class SectorsTest : public DbFixture
{
protected:
    void TearDown() override
    {
        // The window was built on ctx, so it goes before the base fixture is torn down. Left to
        // the member's own destructor, it would outlive DbFixture::TearDown().
        w.reset();
        DbFixture::TearDown();
    }
    void open()
    {
        w = std::make_unique<Sectors>(ctx);
        w->show();
        // Focus moves and keys are those of the active window.
        QApplication::setActiveWindow(w.get());
        // Activation comes through the event loop, so the wait keeps later focus checks and key
        // events from running too early.
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }
    template <class T = QWidget> T* get(const char* name) const
    {
        return namedChild<T>(w.get(), QString::fromLatin1(name));
    }
    void click(const char* name) const { get<QPushButton>(name)->click(); }
    // Replaces the whole text by key events, which make the box emit textEdited; setText() would
    // not. With an empty text just the Delete key is sent, so type("") clears the box.
    void type(const QString& text) const
    {
        auto* b = get<QLineEdit>("LocName");
        b->setFocus();
        b->selectAll();
        QTest::keyClick(b, Qt::Key_Delete);
        QTest::keyClicks(b, text);
    }
    QStringList names() const
    {
        QStringList out;
        for (int i = 0; i < get<QListWidget>("LocList")->count(); ++i)
            out << get<QListWidget>("LocList")->item(i)->text();
        return out;
    }
    void choose(const QString& text) const
    {
        QListWidget* l = get<QListWidget>("LocList");
        const auto items = l->findItems(text, Qt::MatchExactly);
        // Exactly one row must match, so namesakes cannot be chosen this way. A failed ASSERT
        // leaves choose() alone; the calling test runs on.
        ASSERT_EQ(items.size(), 1) << text.toStdString();
        // Item rectangles are in viewport coordinates, so the click goes to the viewport and not
        // to the list itself.
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(items[0]).center());
    }
    // True when the list, Add and Delete are all enabled; false means that at least one of them is
    // locked.
    bool browsing() const
    {
        return get("LocList")->isEnabled() && get("AddBttn")->isEnabled() && get("DelBttn")->isEnabled();
    }

    std::unique_ptr<Sectors> w;
};

TEST_F(SectorsTest, BuiltInSectorIsListedButNeitherChangedNorDeleted)
{
    open();
    EXPECT_EQ(w->windowTitle(), "Business Sectors");
    EXPECT_EQ(names(), QStringList({"General"}));
    EXPECT_EQ(get<QLineEdit>("LocName")->text(), "General");
    click("SaveBttn"); // even unchanged
    type("");
    click("SaveBttn"); // the empty name is told first
    // Typing has locked Delete, and click() on a disabled button does nothing. Cancel unlocks it
    // so that the refusal to delete can be reached.
    click("CancelBttn");
    click("DelBttn");
    EXPECT_EQ(msgs.texts(), QStringList({"You cannot modify this sector.", "Give sector name to save.",
                                         "You cannot delete this sector."}));
    EXPECT_EQ(msgs.titles(), QStringList({"Cannot Save", "Cannot Save", "Cannot Delete"}));
    EXPECT_EQ(QApplication::focusWidget(), get("LocName"));
    EXPECT_EQ(db.scalar("SELECT SectorName FROM BizSectors WHERE SectorID = 1").toString(), "General");
}

TEST_F(SectorsTest, TypingLocksTheListUntilSaveOrCancel)
{
    db.insert("BizSectors", {"SectorName"}, {"Retail"});
    open();
    choose("Retail");
    EXPECT_TRUE(browsing());
    type("Retail Shops");
    EXPECT_FALSE(browsing());
    click("SaveBttn");
    EXPECT_TRUE(browsing());
    EXPECT_EQ(names(), QStringList({"General", "Retail Shops"}));
    // Together with the two-row list above, this shows that the stored row was renamed and no
    // second one added.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM BizSectors WHERE SectorName = 'Retail Shops'").toInt(), 1);

    type("Changed");
    click("CancelBttn");
    EXPECT_TRUE(browsing());
    EXPECT_EQ(get<QLineEdit>("LocName")->text(), "General") << "Cancel returns to the first row";
    EXPECT_EQ(names(), QStringList({"General", "Retail Shops"}));
    EXPECT_TRUE(msgs.calls().isEmpty());
}

TEST_F(SectorsTest, AddSaveAndEscape)
{
    open();
    click("AddBttn");
    EXPECT_FALSE(browsing());
    EXPECT_EQ(get<QLineEdit>("LocName")->text(), "");
    type("Wholesale");
    click("SaveBttn");
    EXPECT_TRUE(browsing());
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM BizSectors").toInt(), 2);

    click("AddBttn");
    type("Dropped");
    // Escape drops the unsaved sector as Cancel does: the count stays at 2, the built-in row and
    // Wholesale.
    QTest::keyClick(get("LocName"), Qt::Key_Escape);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(browsing());
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM BizSectors").toInt(), 2);
    EXPECT_EQ(names(), QStringList({"General", "Wholesale"}));
}

TEST_F(SectorsTest, SectorInUseCannotBeDeleted)
{
    const qint64 used = db.insert("BizSectors", {"SectorName"}, {"Pharmacy"});
    db.insert("BizSectors", {"SectorName"}, {"Grocery"});
    // This account refers to Pharmacy by its SectorID, which is what blocks the deletion. Grocery
    // has no such account.
    db.insert("AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID", "SectorID"},
              {12001010, "Corner Chemist", 120, 12001, used});
    open();
    choose("Pharmacy");
    click("DelBttn");
    choose("Grocery");
    // The answer is set before the click because the question is asked during it. No keeps Grocery
    // and its selection, so the next click asks about the same row again and Yes deletes it.
    msgs.answer(Msg::Answer::No);
    click("DelBttn");
    msgs.answer(Msg::Answer::Yes);
    click("DelBttn");
    EXPECT_EQ(msgs.texts(), QStringList({"There have been customers recorded for the selected sector.",
                                         "Are you sure, you want to delete this sector?",
                                         "Are you sure, you want to delete this sector?"}));
    EXPECT_EQ(names(), QStringList({"General", "Pharmacy"}));
}

TEST_F(SectorsTest, NamesakesKeepTheirIdsOnSave)
{
    const qint64 retail = db.insert("BizSectors", {"SectorName"}, {"Retail"});
    const qint64 retail2 = db.insert("BizSectors", {"SectorName"}, {"Retail"});
    open();
    ASSERT_EQ(names(), QStringList({"General", "Retail", "Retail"}));
    // Both rows read "Retail", so text cannot tell which record is meant. The result is therefore
    // compared by id: with ids 2 and 3 it must be "2:Retail|3:Retail East".
    saveListRows(w.get(), {{2, nullptr, retail2}, {1, nullptr, retail}, {2, "Retail East", retail2}});
    EXPECT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join('|').toStdString();
    EXPECT_EQ(joinedRows("SELECT SectorID, SectorName FROM BizSectors WHERE SectorID > 1 ORDER BY SectorID"),
              QStringLiteral("%1:Retail|%2:Retail East").arg(retail).arg(retail2).toStdString());
}

} // namespace
