/*
 * Works the rights window, where a double-click on a row denies or allows that right for the
 * chosen operator. The window keeps such changes in a matrix across operators until Save writes
 * them together or Cancel drops them. Two numberings meet here: an operator's grid column equals
 * the user id, while the table column is OperatorN with N one less than the id. A stored 1 denies
 * a right, shown as "Not Allowed", and a 0 allows it, shown as an empty cell. Rights is asked
 * afterwards whether the saved table takes effect.
 */
#include "shell/UserRights.h"

#include "shell/Rights.h"
#include "support/DbFixture.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

class UserRightsTest : public DbFixture
{
protected:
    void SetUp() override
    {
        // The base class goes first because the inserts need its database. Name order gives ids 3,
        // 4, 2, so a list sorted by id would be noticed.
        DbFixture::SetUp();
        // Three operators, listed by name: Amy (3), Bob (4), Zed (2).
        for (auto [id, name] : {std::pair{2, "Zed"}, {3, "Amy"}, {4, "Bob"}})
            db.insert("users", {"UserID", "UserName", "Password", "Notes"}, {id, name, "", ""});
    }

    QComboBox* logins(QWidget& w) { return w.findChild<QComboBox*>(QStringLiteral("LoginList")); }
    QTableWidget* grid(QWidget& w) { return w.findChild<QTableWidget*>(QStringLiteral("RightsGrid")); }
    void press(QWidget& w, const char* name)
    {
        QTest::mouseClick(w.findChild<QPushButton*>(QLatin1String(name)), Qt::LeftButton);
    }
    // Looks the operator up by name, so the tests do not depend on positions in the list. Changing
    // the index lets the window switch columns as it does for a user.
    void chooseUser(QWidget& w, const QString& name)
    {
        const int i = logins(w)->findText(name);
        ASSERT_GE(i, 0) << name.toStdString();
        logins(w)->setCurrentIndex(i);
    }
    // Finds the row by the right's id in column 0, so the order of the rows does not matter. It
    // has to return some row even after a failure, hence ADD_FAILURE and 0.
    int rowOf(QWidget& w, int rightId)
    {
        for (int r = 0; r < grid(w)->rowCount(); ++r)
            if (grid(w)->item(r, 0)->text().toInt() == rightId)
                return r;
        ADD_FAILURE() << "no row for right " << rightId;
        return 0;
    }
    // Scrolls first because a row outside the viewport cannot be hit by a click. Column 1 is the
    // target since it stays visible, while the operator columns are hidden and shown with the
    // choice.
    void doubleClick(QWidget& w, int rightId)
    {
        QTableWidget* g = grid(w);
        QTableWidgetItem* item = g->item(rowOf(w, rightId), 1);
        g->scrollToItem(item);
        const QPoint at = g->visualItemRect(item).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
    }
    // What the grid shows for the right in the column of the operator with this user id.
    QString cell(QWidget& w, int rightId, int userId)
    {
        // The user id serves directly as the column: columns 0 and 1 describe the right, so the
        // first operator, id 2, lands in column 2.
        return grid(w)->item(rowOf(w, rightId), userId)->text();
    }
    // Starts at 2 to pass over the two columns that describe the right.
    QList<int> visibleStatusColumns(QWidget& w)
    {
        QList<int> out;
        for (int c = 2; c < grid(w)->columnCount(); ++c)
            if (!grid(w)->isColumnHidden(c))
                out << c;
        return out;
    }
    // Takes the table's column number, not the user id: Bob has id 4, so his cells are read with
    // op 3. The number is put into the text because a column name cannot be bound.
    int stored(int rightId, int op)
    {
        return db
            .scalar(QStringLiteral("SELECT Operator%1 FROM userrights WHERE RightID = ?").arg(op), {rightId})
            .toInt();
    }
    // A denied cell holds 1, so the sum is the number of denials for the three operators. A NULL
    // in one of the columns would drop that whole row from the sum.
    int deniedCells()
    {
        return db.scalar("SELECT SUM(Operator1 + Operator2 + Operator3) FROM userrights").toInt();
    }
    QString rightType(int rightId)
    {
        return db.scalar("SELECT RightType FROM userrights WHERE RightID = ?", {rightId}).toString();
    }
};

TEST_F(UserRightsTest, OnlyExistingOperatorsByNameAndOnlyTheChosenColumnShows)
{
    UserRights w(ctx);
    w.show();
    QStringList offered;
    for (int i = 0; i < logins(w)->count(); ++i)
        offered << logins(w)->itemText(i);
    EXPECT_EQ(offered, (QStringList{"Amy", "Bob", "Zed"})) << "never the administrator";

    // Amy comes first by name and has id 3, so column 3 is the one shown at the start.
    EXPECT_EQ(logins(w)->currentText(), QStringLiteral("Amy"));
    EXPECT_EQ(visibleStatusColumns(w), QList<int>{3});

    chooseUser(w, "Bob"); // user id 4: Operator3 in grid column 4
    EXPECT_EQ(visibleStatusColumns(w), QList<int>{4});
    EXPECT_EQ(grid(w)->horizontalHeaderItem(4)->text(), QStringLiteral("   Right Allowed Status"));
    EXPECT_FALSE(grid(w)->isColumnHidden(0));
    EXPECT_FALSE(grid(w)->isColumnHidden(1));
    EXPECT_EQ(grid(w)->rowCount(), db.scalar("SELECT COUNT(*) FROM userrights").toInt());
}

TEST_F(UserRightsTest, DeniedRightSavedAppliesToTheNextCheckAtOnce)
{
    UserRights w(ctx);
    w.show();
    chooseUser(w, "Bob");
    // An empty cell stands for an allowed right.
    EXPECT_EQ(cell(w, 93, 4), QString());
    doubleClick(w, 93);
    EXPECT_EQ(cell(w, 93, 4), QStringLiteral("Not Allowed"));
    EXPECT_EQ(stored(93, 3), 0) << "held in the window until Save";

    press(w, "SaveBttn");
    EXPECT_TRUE(msgs.calls().isEmpty()) << "saving says nothing";
    EXPECT_TRUE(w.isVisible()) << "and the window stays open";
    EXPECT_EQ(stored(93, 3), 1);
    // The test data starts without denials for these operators, so a sum of 1 means that just the
    // clicked cell was written.
    EXPECT_EQ(deniedCells(), 1) << "no other cell changed";
    EXPECT_EQ(cell(w, 93, 4), QStringLiteral("Not Allowed"));

    // A copy of the context with another user id acts as Bob's session and leaves the window's own
    // context unchanged.
    AppContext bob = ctx;
    bob.AppUser = 4;
    EXPECT_FALSE(Rights::check(bob, 93));
    ASSERT_EQ(msgs.calls().size(), 1);
    EXPECT_EQ(msgs.calls()[0].title, QStringLiteral("Not Allowed"));
    // The name of the right is read from the table, so the check does not depend on the wording in
    // the test data.
    EXPECT_EQ(msgs.calls()[0].text, QStringLiteral("You do not have access to ") + rightType(93));
    AppContext zed = ctx;
    zed.AppUser = 2;
    EXPECT_TRUE(Rights::allowed(zed, 93)) << "another operator keeps the right";

    // And allowed again the same way.
    doubleClick(w, 93);
    EXPECT_EQ(cell(w, 93, 4), QString());
    press(w, "SaveBttn");
    EXPECT_TRUE(Rights::allowed(bob, 93));
}

TEST_F(UserRightsTest, PendingChangesSurviveSwitchingOperatorsAndSaveTogether)
{
    UserRights w(ctx);
    w.show();
    chooseUser(w, "Zed");
    doubleClick(w, 93);
    doubleClick(w, 98);
    doubleClick(w, 98); // twice is no change
    chooseUser(w, "Amy");
    doubleClick(w, 102);
    chooseUser(w, "Zed");
    EXPECT_EQ(cell(w, 93, 2), QStringLiteral("Not Allowed")) << "still shown after switching back";
    EXPECT_EQ(cell(w, 98, 2), QString());
    // Changes for two operators are pending by now, yet the table must still be free of denials.
    EXPECT_EQ(deniedCells(), 0);

    press(w, "SaveBttn");
    EXPECT_EQ(stored(93, 1), 1);
    // Two double-clicks on right 98 cancel out, so Save stores 0 for it and the total below is 2,
    // not 3.
    EXPECT_EQ(stored(98, 1), 0);
    EXPECT_EQ(stored(102, 2), 1);
    EXPECT_EQ(deniedCells(), 2);
    EXPECT_FALSE(w.matrix().hasChanges());
}

TEST_F(UserRightsTest, CancelAndClosingDropEveryPendingChange)
{
    {
        // The inner block destroys the window before the final count, so a write on closing or in
        // the destructor would be caught as well.
        UserRights w(ctx);
        w.show();
        chooseUser(w, "Zed");
        doubleClick(w, 93);
        chooseUser(w, "Bob");
        doubleClick(w, 106);
        press(w, "CancelBttn");
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(cell(w, 106, 4), QString());
        chooseUser(w, "Zed");
        EXPECT_EQ(cell(w, 93, 2), QString());
        // Saving after Cancel shows that the changes are gone from the matrix and not just from
        // the display.
        press(w, "SaveBttn");
        EXPECT_EQ(deniedCells(), 0) << "nothing left to save after Cancel";

        doubleClick(w, 12);
        w.close();
    }
    EXPECT_EQ(deniedCells(), 0) << "closing without Save loses the change";
    EXPECT_TRUE(msgs.calls().isEmpty());
}

TEST_F(UserRightsTest, SaveWritesEveryChangeOrNone)
{
    // The data file refuses a second denied cell, so the save fails part-way through.
    db.exec("CREATE TRIGGER one_denial BEFORE UPDATE ON userrights "
            "WHEN NEW.Operator1 = 1 AND EXISTS (SELECT 1 FROM userrights WHERE Operator1 = 1) "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    UserRights w(ctx);
    w.show();
    chooseUser(w, "Zed");
    // Four denials are pending for Zed. The trigger lets the first update pass because no
    // Operator1 is 1 yet, then aborts the second.
    for (int right : {12, 93, 98, 102})
        doubleClick(w, right);
    press(w, "SaveBttn");

    ASSERT_EQ(msgs.calls().size(), 1);
    EXPECT_EQ(msgs.calls()[0].title, QStringLiteral("User Rights Settings"));
    // A partial save would leave a sum of 1 here.
    EXPECT_EQ(db.scalar("SELECT SUM(Operator1) FROM userrights").toInt(), 0)
        << "the first write was rolled back";
    EXPECT_TRUE(w.matrix().hasChanges()) << "the changes are still there to save";
    EXPECT_EQ(cell(w, 93, 2), QStringLiteral("Not Allowed"));

    db.exec("DROP TRIGGER one_denial");
    // The four changes are still pending, so Save alone is enough and no right is clicked again.
    press(w, "SaveBttn");
    EXPECT_EQ(db.scalar("SELECT SUM(Operator1) FROM userrights").toInt(), 4);
}

TEST_F(UserRightsTest, AnEmptyCellDoesNotFlip)
{
    // NULL is neither allowed nor denied, so there is no opposite value to flip to; the cell looks
    // the same as an allowed one.
    db.exec("UPDATE userrights SET Operator3 = NULL WHERE RightID = 93");
    UserRights w(ctx);
    w.show();
    chooseUser(w, "Bob");
    doubleClick(w, 93);
    EXPECT_EQ(cell(w, 93, 4), QString());
    EXPECT_FALSE(w.matrix().hasChanges());
    press(w, "SaveBttn");
    // Tests for NULL directly, since toInt would hide a NULL that Save had turned into 0.
    EXPECT_TRUE(db.scalar("SELECT Operator3 FROM userrights WHERE RightID = 93").isNull());
}

TEST_F(UserRightsTest, WithoutOperatorsNothingShowsAndDoubleClickDoesNothing)
{
    db.exec("DELETE FROM users WHERE UserID > 1");
    UserRights w(ctx);
    w.show();
    EXPECT_EQ(logins(w)->count(), 0);
    EXPECT_TRUE(visibleStatusColumns(w).isEmpty());
    // The rights are still listed and can be clicked, but with no operator chosen there is no cell
    // to change.
    doubleClick(w, 93);
    EXPECT_FALSE(w.matrix().hasChanges());
}

} // namespace
