/*
 * Tests a picker that pairs a code box with a name box, for accounts or for items, as a single
 * pair or as a range whose two pairs share one list. Two sources are kept apart throughout: a
 * lookup list that names a code typed in full, and the drop-down list, which narrows on any part
 * of code or name. The fixture adds rows to tell these apart, reloads the caches and leaves an
 * empty window, into which a helper then places one or more pickers. Most cases type into a box,
 * act, and then compare code, name, focus and list, leaving the box at the end because that is
 * when fragments are cleared and the list may close.
 */
#include "reports/common/CodePickBox.h"

#include "shell/CachedLists.h"
#include "support/DbFixture.h"
#include "support/Typing.h"
#include "support/Widgets.h"
#include "ui/OneShotTimer.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace {

using Pick = CodePickBox;

class CodePickBoxTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        // One of these is a customer and the other a vendor, both with Cash in the name, so a list
        // limited to type 120 must show the first and not the second.
        db.exec(
            "INSERT INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID) VALUES"
            " (12001002, 'Cash Corner Stores', 120, 12001), (21001002, 'Cash & Carry Traders', 210, 21001)");
        db.exec("INSERT INTO StockLevel1 (CatID, CatName) VALUES ('HW', 'Hardware')");
        db.exec("INSERT INTO StockLevel2 (SubCatID, SubCatName, CatID) VALUES ('HW01', 'Fasteners', 'HW')");
        // NUT_5 and NUTX5 are there for the wildcards: if the underscore stood for any character,
        // t_5 would find both, and if the percent sign matched anything, 5% would find the name
        // with 50 as well.
        db.exec("INSERT INTO StockLevel3 (ItemCode, ItemName, BrandID, \"Status\", CatID, SubCatID) VALUES"
                " ('BOLT-10', 'Hex bolt 10 mm', 1, 0, 'HW', 'HW01'),"
                " ('NUT_5', 'Nut 5% zinc', 1, 0, 'HW', 'HW01'),"
                " ('NUTX5', 'Nut 50 zinc', 1, 0, 'HW', 'HW01'),"
                " ('OLD-1', 'Old rivet', 1, 1, 'HW', 'HW01')"); // no longer active
        // Reloaded after the inserts, or the cached lists would lack the new rows.
        CachedLists::reloadAccList(ctx);
        CachedLists::reloadInvList(ctx);
        freshWindow();
    }
    // Replacing the window destroys the previous one with the boxes placed in it, so a picker must
    // be placed again before pick is used.
    void freshWindow()
    {
        window = std::make_unique<QWidget>();
        window->resize(700, 500);
        auto* layout = new QVBoxLayout(window.get());
        other = new QLineEdit(window.get());
        other->setObjectName("Other");
        layout->addWidget(other);
    }

    // Adds the picker's boxes to the current window and makes it the one the helpers work on. It
    // may be called twice for one window; both pickers then stay usable and pick points to the
    // later one.
    void place(Pick* made)
    {
        pick = made;
        for (const auto box : {Pick::From, Pick::To}) {
            // The single form has no second pair, so its boxes are null and are skipped.
            if (pick->codeBox(box)) {
                window->layout()->addWidget(pick->codeBox(box));
                window->layout()->addWidget(pick->nameBox(box));
            }
        }
        window->show();
        QApplication::setActiveWindow(window.get());
        // The layout has to be done before the tests click, as clicks go to positions on the
        // screen.
        QCoreApplication::processEvents();
    }
    void customers()
    {
        place(Pick::accounts(ctx, window.get(), Pick::Single, {120},
                             {{"ACodeTxt"}, {"Acc"}, "AccCodeList", "AListTimer"}));
    }
    // The lookup decides which items can be named: the cached list has active items and Service,
    // the other list has inactive ones too but not Service.
    void items(Pick::ItemLookup lookup = Pick::ItemLookup::Cached)
    {
        place(Pick::items(ctx, window.get(), Pick::Single,
                          {{"ICode"}, {"IName"}, "ItemCodeList", "IListTimer"}, lookup));
    }
    void itemRange()
    {
        place(Pick::items(ctx, window.get(), Pick::Range,
                          {{"CodeFrom", "CodeTo"}, {"AccFrom", "AccTo"}, "InvCodeList", "IListTimer"},
                          Pick::ItemLookup::NotService));
    }
    // Clicks into the box (its text is selected on entry) and types over it.
    void typeInto(QLineEdit* box, const QString& text)
    {
        QTest::mouseClick(box, Qt::LeftButton);
        QCoreApplication::processEvents();
        // Selected again by hand because a box that already has the focus is not entered anew, and
        // the old text would then stay in front of the new.
        box->selectAll();
        typeKeys(text);
    }
    // Moves the focus out of the picker by a click on the neighbouring box, which is what makes it
    // judge the typed code.
    void leave()
    {
        QTest::mouseClick(other, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    // Gives -1 when no row has this text; doubleClickRow then stops at its check, since the list
    // has no item there.
    int rowShowing(const QString& text) const { return int(listTexts(pick->list()).indexOf(text)); }
    void doubleClickRow(int row)
    {
        QListWidget* list = pick->list();
        ASSERT_TRUE(list->item(row));
        const QPoint at = list->visualItemRect(list->item(row)).center();
        // A plain click goes first, as from a real mouse, so the list has had the focus and its
        // highlight before the double-click comes.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }

    std::unique_ptr<QWidget> window;
    QLineEdit* other = nullptr;
    Pick* pick = nullptr;
};

// A code typed in full is named as it is typed and kept on leaving; anything else is emptied on
// leaving. Accounts are named from the whole chart, items from the form's own lookup list.
TEST_F(CodePickBoxTest, ATypedCodeIsNamedFromItsLookupListAndAnythingElseEmptiedOnLeaving)
{
    enum Form { Customers, Items, ItemsNotService };
    // The kept text is what was typed, not what is stored: bolt-10 stays in small letters although
    // the item is BOLT-10. Service and OLD-1 appear under both item lookups with opposite results,
    // which shows that the chosen list is the one consulted.
    const struct
    {
        Form form;
        const char* typed;
        const char* kept;
        const char* name;
    } cases[] = {
        {Customers, "10001001", "10001001", "Cash in Hand"}, // not a customer, named all the same
        {Customers, "21001002", "21001002", "Cash & Carry Traders"},
        {Customers, "cash", "", ""},
        {Customers, "1200100", "", ""},
        {Customers, "1200100x", "", ""},
        {Items, "bolt-10", "bolt-10", "Hex bolt 10 mm"}, // letter case ignored
        {Items, "BOLT-1", "", ""},                       // whole code only
        {Items, "nut", "", ""},
        {Items, "Service", "Service", "Service"}, // in the cached list of items
        {Items, "OLD-1", "", ""},                 // not active: not in the cached list
        {ItemsNotService, "Service", "", ""},
        {ItemsNotService, "old-1", "old-1", "Old rivet"},
        {ItemsNotService, "NUT_5", "NUT_5", "Nut 5% zinc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // A new window for each case, because the form changes between them and no text may carry
        // over.
        freshWindow();
        if (c.form == Customers)
            customers();
        else
            items(c.form == Items ? Pick::ItemLookup::Cached : Pick::ItemLookup::NotService);
        typeInto(pick->codeBox(), c.typed);
        // Checked before leaving, so the name must come from the typing itself and not from the
        // clean-up on leaving.
        EXPECT_EQ(pick->nameBox()->text().toStdString(), c.name) << "named as typed";
        leave();
        EXPECT_EQ(pick->code().toStdString(), c.kept);
        EXPECT_EQ(pick->name().toStdString(), c.name);
        EXPECT_EQ(pick->nameBox()->text().toStdString(), c.name);
        // An empty name in the table stands for a code that was not accepted.
        EXPECT_EQ(pick->hasCode(), *c.name != 0);
        EXPECT_TRUE(pick->nameBox()->isReadOnly());
    }
}

// While the lookup list is not read, what is typed leaves the name box alone and is kept.
TEST_F(CodePickBoxTest, WhileTheLookupListIsNotReadTheNameStaysAndTheCodeIsKept)
{
    // The first two cases close the cached list after a name is shown; the third gives the picker
    // a list that was read but has no rows.
    const struct
    {
        const char* form;
        std::function<void()> build;
        std::function<void()> unread;
        const char* shown;
        const char* typed;
    } cases[] = {
        {"accounts", [this] { customers(); }, [this] { ctx.AccListRst.close(); }, "12001001", "99999999"},
        {"items", [this] { items(); }, [this] { ctx.InvListRst.close(); }, "BOLT-10", "NOSUCH"},
        {"items not service", [this] { items(Pick::ItemLookup::NotService); }, [] {}, "", "NOSUCH"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        // Compared as std::string, since two char pointers would compare their addresses. The rows
        // are deleted before the picker is built, and as they stay deleted, this case has to be
        // the last.
        if (std::string(c.form) == "items not service")
            db.exec("DELETE FROM StockLevel3 WHERE CatID <> 'Service'"); // its own list is read empty
        freshWindow();
        c.build();
        // The third case has no item left to show, so its name box starts empty.
        if (*c.shown)
            pick->setCode(c.shown);
        const QString shownName = pick->nameBox()->text();
        // Makes sure that a name really is on show in the first two cases; otherwise the
        // comparisons below would only match empty with empty.
        EXPECT_EQ(shownName.isEmpty(), *c.shown == 0);
        c.unread();
        typeInto(pick->codeBox(), c.typed);
        EXPECT_EQ(pick->nameBox()->text(), shownName);
        leave();
        // With no list to judge it by, an unknown code such as 99999999 is not thrown away on
        // leaving.
        EXPECT_EQ(pick->code().toStdString(), c.typed);
        EXPECT_EQ(pick->nameBox()->text(), shownName);
    }
}

// The list holds the rows whose code-and-name text contains the typed text, letter case
// ignored and wildcard characters taken as themselves; accounts only of the listed types.
TEST_F(CodePickBoxTest, TheListNarrowsToRowsHoldingTheTypedText)
{
    // The text 1002 is in both 12001002 and 21001002, but the second belongs to the vendor and is
    // left out.
    const struct
    {
        bool accounts;
        const char* typed;
        QStringList rows; // in code order
    } cases[] = {
        {true, "CASH", {"12001001  Walk-in (Cash) Customer", "12001002  Cash Corner Stores"}},
        {true, "1002", {"12001002  Cash Corner Stores"}},
        {true, "carry", {}}, // a vendor: named when typed in full, never offered
        {false, "t_5", {"NUT_5  (Nut 5% zinc)"}},
        {false, "5%", {"NUT_5  (Nut 5% zinc)"}},
        {false, "HEX", {"BOLT-10  (Hex bolt 10 mm)"}},
        {false, "rivet", {"OLD-1  (Old rivet)"}},
        {false, "serv", {}}, // category Service is never offered
    };
    // Both pickers live in one window, and the loop switches pick between them instead of building
    // anew.
    customers();
    Pick* accounts = pick;
    items();
    Pick* itemBox = pick;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        pick = c.accounts ? accounts : itemBox;
        typeInto(pick->codeBox(), c.typed);
        // The list is shown even when no row matches, as for carry, where it opens empty.
        EXPECT_TRUE(pick->list()->isVisible());
        EXPECT_EQ(listTexts(pick->list()), c.rows);
        pressKey(Qt::Key_Escape);
        EXPECT_FALSE(pick->list()->isVisible());
    }
    typeInto(itemBox->codeBox(), "zinc");
    // Both nuts have zinc in the name, so there are two rows to hide when the box is emptied.
    EXPECT_EQ(listTexts(itemBox->list()).size(), 2);
    itemBox->codeBox()->selectAll();
    pressKey(Qt::Key_Delete);
    EXPECT_FALSE(itemBox->list()->isVisible()) << "an emptied box hides the list";
}

// Keys and clicks as a user gives them, on the account and the item form: where the code, the
// name and the focus end up and whether the list is still shown.
TEST_F(CodePickBoxTest, KeysAndClicksInTheBoxAndTheList)
{
    enum Focus { CodeBox, NameBox, List };
    const struct
    {
        const char* what;
        bool accounts;
        const char* typed;
        // Runs while the code box has the focus. The actions that need the picker read pick when
        // they run, so they act on the one chosen for that pass.
        std::function<void()> act;
        const char* code;
        const char* name;
        Focus focus;
        bool listShown;
    } cases[] = {
        {"Escape in the box", true, "12001001", [] { pressKey(Qt::Key_Escape); }, "", "", CodeBox, false},
        {"Enter in the box keeps a code", true, "12001002", [] { pressKey(Qt::Key_Return); }, "12001002",
         "Cash Corner Stores", NameBox, false},
        {"Enter in the box, then a fragment is emptied", false, "bolt", [] { pressKey(Qt::Key_Return); }, "",
         "", NameBox, false},
        {"Down into the list", true, "cash", [] { pressKey(Qt::Key_Down); }, "", "", List,
         true}, // a fragment left
        {"Down, Down, Return", true, "cash",
         [] {
             // The first Down enters the list at 12001001 and the second moves to 12001002, which
             // Return takes.
             pressKey(Qt::Key_Down);
             pressKey(Qt::Key_Down);
             pressKey(Qt::Key_Return);
         },
         "12001002", "Cash Corner Stores", NameBox, false},
        {"Down, Tab", false, "hex",
         [] {
             pressKey(Qt::Key_Down);
             // Tab inside the list takes the highlighted row just as Return does and also ends in
             // the name box.
             pressKey(Qt::Key_Tab);
         },
         "BOLT-10", "Hex bolt 10 mm", NameBox, false},
        {"Escape in the list", false, "hex",
         [] {
             pressKey(Qt::Key_Down);
             // Gives up the pick and goes back to the code box, which is already empty because the
             // fragment was dropped when the focus went to the list.
             pressKey(Qt::Key_Escape);
         },
         "", "", CodeBox, false},
        {"a double-click on a row", false, "zinc",
         [this] { doubleClickRow(rowShowing("NUT_5  (Nut 5% zinc)")); }, "NUT_5", "Nut 5% zinc", CodeBox,
         false},
        {"a double-click on a list without rows", false, "qqq",
         [this] { QTest::mouseDClick(pick->list()->viewport(), Qt::LeftButton, {}, QPoint(20, 10)); }, "", "",
         CodeBox, false},
        {"Down in the box while the list is hidden", false, "zinc",
         [this] {
             // With the list hidden, Down brings it back but does not enter it. The box is not
             // left, so the fragment zinc is still there.
             pick->hideList();
             pressKey(Qt::Key_Down);
         },
         "zinc", "", CodeBox, true},
    };
    customers();
    Pick* accounts = pick;
    items();
    Pick* itemBox = pick;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        pick = c.accounts ? accounts : itemBox;
        typeInto(pick->codeBox(), c.typed);
        c.act();
        QCoreApplication::processEvents();
        EXPECT_EQ(pick->code().toStdString(), c.code);
        EXPECT_EQ(pick->name().toStdString(), c.name);
        EXPECT_EQ(pick->nameBox()->text().toStdString(), c.name);
        // The cast gives the branches a common pointer type, as a line edit and a list widget have
        // none of their own.
        QWidget* focus = c.focus == CodeBox   ? pick->codeBox()
                         : c.focus == NameBox ? static_cast<QWidget*>(pick->nameBox())
                                              : pick->list();
        EXPECT_EQ(QApplication::focusWidget(), focus);
        EXPECT_EQ(pick->list()->isVisible(), c.listShown);
        leave();
        // The tick comes after the focus has gone elsewhere; while the list has the focus, the
        // same tick leaves it open.
        pick->hideTimer()->fire();
        EXPECT_FALSE(pick->list()->isVisible()) << "gone once neither box nor list has the focus";
    }
}

// A click on a row takes the focus from the box, which empties the fragment typed; the list
// stays with its rows through the timer's ticks, and a double-click then takes the row.
TEST_F(CodePickBoxTest, AClickIntoTheListKeepsItOpenForTheDoubleClick)
{
    customers();
    typeInto(pick->codeBox(), "cash");
    const QStringList rows = listTexts(pick->list());
    ASSERT_EQ(rows.size(), 2);
    // Unlike Delete in the box, which hides the list, emptying by loss of focus must leave the
    // list up, or the second click of a double-click would find no row.
    clickListRow(pick->list(), 1);
    EXPECT_EQ(pick->code(), "") << "a fragment is not a code";
    EXPECT_EQ(pick->list()->currentRow(), 1) << "a click only highlights";
    // The tick comes while the list itself has the focus, so it must not close it.
    pick->hideTimer()->fire();
    EXPECT_TRUE(pick->list()->isVisible());
    EXPECT_EQ(listTexts(pick->list()), rows);
    doubleClickRow(1);
    EXPECT_EQ(pick->code(), "12001002");
    EXPECT_EQ(pick->nameBox()->text(), "Cash Corner Stores");
    // A double-click returns to the code box, whereas Return and Tab go on to the name box.
    EXPECT_EQ(QApplication::focusWidget(), pick->codeBox());
}

// The two boxes share one list; it serves the box that last had the focus, floats under it,
// and a pick fills that box only.
TEST_F(CodePickBoxTest, TheSharedListFillsTheBoxThatLastHadTheFocus)
{
    itemRange();
    const struct
    {
        Pick::Box picked;
        const char* by;
    } cases[] = {
        {Pick::To, "double-click"}, {Pick::To, "Return"},         {Pick::To, "Tab"},
        {Pick::From, "Return"},     {Pick::From, "double-click"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.picked == Pick::To ? "To" : "From") << " by " << c.by);
        const Pick::Box otherBox = c.picked == Pick::From ? Pick::To : Pick::From;
        // Emptied first because an earlier pass may have left BOLT-10 here, and the pick below
        // must be the one that puts it there.
        pick->setCode("", c.picked);
        // The other box is filled first and the picked one entered last, since the last one
        // entered decides where the pick goes. The text old-1 is a full code in this lookup, so it
        // survives the move.
        typeInto(pick->codeBox(otherBox), "old-1");
        typeInto(pick->codeBox(c.picked), "hex");
        QLineEdit* served = pick->codeBox(c.picked);
        // The list is placed in window coordinates with its top left corner at the lower left
        // corner of the box.
        EXPECT_EQ(pick->list()->pos(), served->mapTo(window.get(), QPoint(0, served->height())))
            << "the list floats under the box it serves";
        if (std::string(c.by) == "double-click") {
            doubleClickRow(0);
            EXPECT_EQ(QApplication::focusWidget(), served);
        } else {
            pressKey(Qt::Key_Down);
            // Down highlights the single row for hex, and either key then takes it.
            pressKey(std::string(c.by) == "Tab" ? Qt::Key_Tab : Qt::Key_Return);
            EXPECT_EQ(QApplication::focusWidget(), pick->nameBox(c.picked));
        }
        EXPECT_EQ(pick->code(c.picked), "BOLT-10");
        EXPECT_EQ(pick->nameBox(c.picked)->text(), "Hex bolt 10 mm");
        // Still in small letters as typed, so neither the pick nor the leaving has rewritten it.
        EXPECT_EQ(pick->code(otherBox), "old-1") << "the other box keeps its code";
        EXPECT_EQ(pick->nameBox(otherBox)->text(), "Old rivet");
        // Ends the pass outside both boxes, so the next one enters them afresh.
        leave();
    }
}

} // namespace
