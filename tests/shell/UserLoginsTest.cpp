/*
 * Works the user logins window through its widgets, found by object name, and compares what it
 * shows with the users table. Id 1 is the administrator and operators take ids 2 to 10. A new or
 * edited name stays in the window until Save writes it or Cancel drops it, and meanwhile the list
 * and the Add button are locked. Resetting a password, by contrast, is stored at once.
 * UserLoginsStore is also called directly to test how ids are given out, and PasswordStore to see
 * which password opens a login.
 */
#include "shell/UserLogins.h"

#include "shell/PasswordStore.h"
#include "shell/UserLoginsStore.h"
#include "support/DbFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// Compared in full with the message box, so it must match the window's wording to the letter.
const QString Full = QStringLiteral("You have already created maximum number of user logins allowed.");

class UserLoginsTest : public DbFixture
{
protected:
    // The object names are the link between these tests and the window; findChild returns null
    // when a widget is renamed there.
    QLineEdit* login(QWidget& w) { return w.findChild<QLineEdit*>(QStringLiteral("LoginTxt")); }
    QListWidget* list(QWidget& w) { return w.findChild<QListWidget*>(QStringLiteral("UserList")); }
    QLabel* type(QWidget& w) { return w.findChild<QLabel*>(QStringLiteral("UserType")); }
    // Reports a wrong name with ADD_FAILURE because the ASSERT macros cannot be used in a function
    // that returns a value.
    QPushButton* button(QWidget& w, const char* name)
    {
        auto* b = w.findChild<QPushButton*>(QLatin1String(name));
        if (!b)
            ADD_FAILURE() << "no button " << name;
        return b;
    }
    void press(QWidget& w, const char* name) { QTest::mouseClick(button(w, name), Qt::LeftButton); }
    // Clicks the row instead of setting it, so the window reacts as it does to a user. The click
    // goes to the viewport because visualItemRect gives viewport coordinates. The last check
    // confirms that the window really moved to that login.
    void choose(QWidget& w, const QString& name)
    {
        const auto items = list(w)->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << name.toStdString();
        QTest::mouseClick(list(w)->viewport(), Qt::LeftButton, {},
                          list(w)->visualItemRect(items[0]).center());
        ASSERT_EQ(login(w)->text(), name);
    }
    // Sends keys instead of calling setText, which would not emit textEdited. Backspace clears the
    // selected text first, so an empty argument leaves the box empty.
    void retype(QWidget& w, const QString& text)
    {
        login(w)->setFocus();
        login(w)->selectAll();
        QTest::keyClick(login(w), Qt::Key_Backspace);
        QTest::keyClicks(login(w), text);
    }
    // Operators stored as older data holds them, up to the given id.
    void seedOperatorsUpTo(int lastId)
    {
        // Starts at 2 because id 1 is the administrator. A last id of 3 stores Op2 and Op3 with
        // pw2 and pw3, which makes three logins in all.
        for (int id = 2; id <= lastId; ++id)
            db.insert(
                "users", {"UserID", "UserName", "Password", "Notes"},
                {id, QStringLiteral("Op%1").arg(id), QStringLiteral("pw%1").arg(id), QStringLiteral("")});
    }
    int logins() const { return db.scalar("SELECT COUNT(*) FROM users").toInt(); }
    // Keeps the order of the rows, so comparing the result also checks how the list is sorted.
    QStringList listed(QWidget& w)
    {
        QStringList out;
        for (int i = 0; i < list(w)->count(); ++i)
            out << list(w)->item(i)->text();
        return out;
    }
};

TEST_F(UserLoginsTest, FreshDataAddsOperatorOneWithTheEmptyPassword)
{
    UserLogins w(ctx);
    w.show();
    EXPECT_EQ(login(w)->text(), QStringLiteral("Administrator"));
    EXPECT_EQ(type(w)->text(), QStringLiteral("Administrator"));
    EXPECT_TRUE(button(w, "AddBttn")->isEnabled());

    // The window offers id 2 at once, but no row is stored before Save.
    press(w, "AddBttn");
    EXPECT_EQ(w.currentId(), 2);
    EXPECT_EQ(type(w)->text(), QStringLiteral("Operator"));
    EXPECT_TRUE(login(w)->text().isEmpty());
    // With a new login pending, the user can neither begin another nor move to a different row,
    // and there is no stored password to reset.
    EXPECT_FALSE(button(w, "AddBttn")->isEnabled());
    EXPECT_FALSE(button(w, "SetPwd")->isEnabled());
    EXPECT_FALSE(list(w)->isEnabled());

    // The box takes at most twenty characters.
    QTest::keyClicks(login(w), "Counter Clerk Number One");
    // The typed text has 24 characters; the first twenty end right after "Number".
    EXPECT_EQ(login(w)->text(), QStringLiteral("Counter Clerk Number"));
    press(w, "SaveBttn");

    EXPECT_TRUE(msgs.calls().isEmpty());
    const Recordset row = db.query("SELECT UserName, Notes FROM users WHERE UserID = 2");
    ASSERT_EQ(row.recordCount(), 1);
    EXPECT_EQ(row.value(0, 0).toString(), QStringLiteral("Counter Clerk Number"));
    // The QVariant itself is compared because toString would turn NULL into an empty text and hide
    // the difference.
    EXPECT_EQ(row.value(0, 1), QVariant(QStringLiteral(""))) << "empty notes, not NULL";
    // Both checks are needed: the first shows that the empty password works, the second that not
    // just anything is accepted.
    EXPECT_TRUE(PasswordStore::VerifyPassword(db, 2, ""));
    EXPECT_FALSE(PasswordStore::VerifyPassword(db, 2, "x"));

    // Saving puts the new name into the list, keeps that login current and releases the locked
    // controls.
    EXPECT_EQ(listed(w), (QStringList{"Administrator", "Counter Clerk Number"}));
    EXPECT_EQ(w.currentId(), 2);
    EXPECT_TRUE(button(w, "AddBttn")->isEnabled());
    EXPECT_TRUE(button(w, "SetPwd")->isEnabled());
    EXPECT_TRUE(list(w)->isEnabled());
}

TEST_F(UserLoginsTest, TenLoginsInAllAndTheEleventhIsRefused)
{
    // Ids 2 to 9 and the administrator make nine logins, one short of the limit.
    seedOperatorsUpTo(9);
    UserLogins w(ctx);
    w.show();
    press(w, "AddBttn");
    EXPECT_EQ(w.currentId(), 10);
    QTest::keyClicks(login(w), "Tenth");
    press(w, "SaveBttn");
    EXPECT_EQ(db.scalar("SELECT UserName FROM users WHERE UserID = 10").toString(), QStringLiteral("Tenth"));
    EXPECT_EQ(logins(), 10);
    // An ASSERT, because the checks below take the first recorded message to be the refusal.
    ASSERT_TRUE(msgs.calls().isEmpty());

    press(w, "AddBttn");
    ASSERT_EQ(msgs.calls().size(), 1);
    EXPECT_EQ(msgs.calls()[0].title, QStringLiteral("Cannot Add"));
    EXPECT_EQ(msgs.calls()[0].text, Full);
    EXPECT_EQ(msgs.calls()[0].icon, Msg::Icon::Information);
    EXPECT_EQ(logins(), 10);
    EXPECT_EQ(w.currentId(), 10) << "the window stays on the login it showed";
    EXPECT_TRUE(button(w, "AddBttn")->isEnabled());
    EXPECT_TRUE(list(w)->isEnabled());

    // Nor can the store be talked into an eleventh.
    EXPECT_EQ(UserLoginsStore::nextId(db), 0);
    // The store is called without the window in front of it, so it has to enforce the limit by
    // itself. An id of 0 means that none is free.
    EXPECT_THROW(UserLoginsStore::add(db, "Eleventh"), DbError);
    EXPECT_EQ(logins(), 10);
}

TEST_F(UserLoginsTest, NewIdFollowsTheLoginsStored)
{
    struct Case
    {
        QList<int> operatorIds;
        int expected;
    };
    // With ids 2 and 4 stored, the highest id plus one would be 5, and counting the operators
    // would give 4, which is taken; the expected answer is 3. With 2 to 10 all taken the answer is
    // 0.
    const Case cases[] = {
        {{}, 2},
        {{2, 3}, 4},
        {{2, 3, 4, 5, 6, 7, 8, 9}, 10},
        {{2, 4}, 3}, // older data with a gap: the free id, never one taken
        {{2, 3, 4, 5, 6, 7, 8, 9, 10}, 0},
    };
    for (const Case& c : cases) {
        // Clears the operators of the previous case but keeps the administrator, who is part of
        // the count in each case.
        db.exec("DELETE FROM users WHERE UserID > 1");
        for (int id : c.operatorIds)
            db.insert("users", {"UserID", "UserName"}, {id, QStringLiteral("Op%1").arg(id)});
        EXPECT_EQ(UserLoginsStore::nextId(db), c.expected) << c.operatorIds.size() << " operators";
    }
}

TEST_F(UserLoginsTest, EmptyNameIsRefusedAndTheNewLoginWaits)
{
    UserLogins w(ctx);
    w.show();
    press(w, "AddBttn");
    press(w, "SaveBttn");
    ASSERT_EQ(msgs.calls().size(), 1);
    EXPECT_EQ(msgs.calls()[0].title, QStringLiteral("Cannot Save"));
    EXPECT_EQ(msgs.calls()[0].text, QStringLiteral("Give login name to save record."));
    EXPECT_EQ(logins(), 1);
    EXPECT_FALSE(button(w, "AddBttn")->isEnabled()) << "still adding";
    // The refusal leaves the window in its adding state with the same id, so the name below is
    // typed without pressing Add again.
    EXPECT_EQ(w.currentId(), 2);

    QTest::keyClicks(login(w), "Later");
    press(w, "SaveBttn");
    EXPECT_EQ(db.scalar("SELECT UserName FROM users WHERE UserID = 2").toString(), QStringLiteral("Later"));

    // Emptying a saved login's name is refused the same way.
    retype(w, "");
    press(w, "SaveBttn");
    // Messages add up over the whole test: one from the new login and one from this rename.
    EXPECT_EQ(msgs.texts().size(), 2);
    EXPECT_EQ(db.scalar("SELECT UserName FROM users WHERE UserID = 2").toString(), QStringLiteral("Later"));
}

TEST_F(UserLoginsTest, RenamingKeepsIdPasswordNotesAndRights)
{
    seedOperatorsUpTo(3);
    // Stored before the password column is read below, so the comparison uses the value as
    // PasswordStore keeps it.
    PasswordStore::StorePassword(db, 3, "Secret-3");
    db.exec("UPDATE users SET Notes = 'call the bank' WHERE UserID = 3");
    // Operator2 is the column of user id 3, one less than the id, so this denies right 93 to the
    // login about to be renamed.
    db.exec("UPDATE userrights SET Operator2 = 1 WHERE RightID = 93");
    const QString storedPassword = db.scalar("SELECT Password FROM users WHERE UserID = 3").toString();

    UserLogins w(ctx);
    w.show();
    choose(w, "Op3");
    EXPECT_EQ(type(w)->text(), QStringLiteral("Operator"));
    // An apostrophe would end a text literal in SQL, so this name is stored correctly only if it
    // is passed as a value or escaped.
    retype(w, "O'Brien 50%");
    EXPECT_FALSE(button(w, "AddBttn")->isEnabled());
    EXPECT_FALSE(list(w)->isEnabled()) << "an unsaved name pins the row";
    press(w, "SaveBttn");

    EXPECT_TRUE(msgs.calls().isEmpty());
    const Recordset row = db.query("SELECT UserName, Password, Notes FROM users WHERE UserID = 3");
    EXPECT_EQ(row.value(0, 0).toString(), QStringLiteral("O'Brien 50%"));
    EXPECT_EQ(row.value(0, 1).toString(), storedPassword);
    EXPECT_EQ(row.value(0, 2).toString(), QStringLiteral("call the bank"));
    EXPECT_EQ(db.scalar("SELECT Operator2 FROM userrights WHERE RightID = 93").toInt(), 1);
    EXPECT_EQ(logins(), 3);
    // Sorted by name, O'Brien would come before Op2; the expected list keeps the id order, so a
    // rename does not move the row.
    EXPECT_EQ(listed(w), (QStringList{"Administrator", "Op2", "O'Brien 50%"}));
    EXPECT_TRUE(list(w)->isEnabled());
}

TEST_F(UserLoginsTest, CancelDropsTheNewLoginOrTheTypedName)
{
    seedOperatorsUpTo(2);
    UserLogins w(ctx);
    w.show();
    press(w, "AddBttn");
    QTest::keyClicks(login(w), "Never");
    // Cancelling while adding leaves the table alone and frees the offered id, so the next Add
    // gives 3 once more.
    press(w, "CancelBttn");
    EXPECT_EQ(logins(), 2);
    EXPECT_TRUE(button(w, "AddBttn")->isEnabled());
    EXPECT_TRUE(list(w)->isEnabled());
    press(w, "AddBttn");
    EXPECT_EQ(w.currentId(), 3) << "the same id is offered again";
    press(w, "CancelBttn");

    // Picking a row works here because Cancel has enabled the list again.
    choose(w, "Op2");
    retype(w, "Renamed");
    press(w, "CancelBttn");
    EXPECT_EQ(login(w)->text(), QStringLiteral("Op2"));
    EXPECT_EQ(db.scalar("SELECT UserName FROM users WHERE UserID = 2").toString(), QStringLiteral("Op2"));
    EXPECT_TRUE(msgs.calls().isEmpty());
}

TEST_F(UserLoginsTest, ResetPasswordLetsTheUserInWithAnEmptyOneUntilHeSetsHisOwn)
{
    seedOperatorsUpTo(3);
    PasswordStore::StorePassword(db, 2, "Secret-2");
    // Joins the other logins' passwords into one text, so a reset that touched any of them shows
    // up in one comparison.
    const QString others =
        db.scalar("SELECT group_concat(Password, '|') FROM users WHERE UserID <> 2").toString();

    UserLogins w(ctx);
    w.show();
    choose(w, "Op2");
    // The reset is written by this click itself; Save is not pressed.
    press(w, "SetPwd");
    EXPECT_TRUE(msgs.calls().isEmpty()) << "no question and no message";

    EXPECT_TRUE(PasswordStore::VerifyPassword(db, 2, ""));
    EXPECT_FALSE(PasswordStore::VerifyPassword(db, 2, "Secret-2"));
    EXPECT_EQ(db.scalar("SELECT group_concat(Password, '|') FROM users WHERE UserID <> 2").toString(),
              others);

    // The user then chooses a new password, and only that one lets him in.
    PasswordStore::StorePassword(db, 2, "Fresh-2");
    // The new password must replace the empty one, so the empty one has to fail from here on.
    EXPECT_TRUE(PasswordStore::VerifyPassword(db, 2, "Fresh-2"));
    EXPECT_FALSE(PasswordStore::VerifyPassword(db, 2, ""));

    // The administrator may reset his own as well; while adding there is nothing to reset.
    choose(w, "Administrator");
    press(w, "SetPwd");
    EXPECT_TRUE(PasswordStore::VerifyPassword(db, 1, ""));
    press(w, "AddBttn");
    EXPECT_FALSE(button(w, "SetPwd")->isEnabled());
}

} // namespace
