/*
 * Drives the password dialog through its real widgets against a test database and checks messages,
 * dialog state and stored rows. The fixture leaves three users: number 1 with a password saved
 * through PasswordStore, numbers 2 and 3 with clear text. Tests type into the boxes, press a
 * button, then read the users table back, either raw or through the store's own verification.
 * Messages gather in the fixture's msgs, so a second press in one test adds to the first one's
 * list.
 */
#include "shell/Password.h"
#include "shell/PasswordStore.h"
#include "shell/WindowRegistry.h"
#include "support/DbFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

class PasswordTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        // User 1 must survive, since its password is stored just below. Clearing the rest frees
        // ids 2 and 3 for the inserts and makes the user list predictable.
        db.exec("DELETE FROM users WHERE UserID > 1");
        db.insert("users", {"UserID", "UserName", "Password"}, {2, "Clerk", "clerk"}); // clear, as older data
        db.insert("users", {"UserID", "UserName", "Password"}, {3, "Baker", "baker"});
        PasswordStore::StorePassword(db, 1, "Admin-1");
    }

    QLineEdit* box(QWidget& w, const char* name)
    {
        // Boxes are found by object name, so renaming one in the dialog shows up here as a failure
        // that gives the name.
        auto* b = w.findChild<QLineEdit*>(QLatin1String(name));
        if (!b)
            ADD_FAILURE() << "no box " << name;
        return b;
    }
    QComboBox* users(QWidget& w) { return w.findChild<QComboBox*>(QStringLiteral("UserCombo")); }
    // Typing key by key sends the text through the box's own input handling, which setText would
    // skip. An empty text sends no keys and simply leaves the box cleared.
    void fill(QWidget& w, const QString& oldPwd, const QString& newPwd, const QString& newPwd2)
    {
        // Spelling out the pair type once lets the other two entries be plain braces.
        for (auto [name, text] : {std::pair{"OldPwd", oldPwd}, {"NewPwd", newPwd}, {"NewPwd2", newPwd2}}) {
            box(w, name)->clear();
            QTest::keyClicks(box(w, name), text);
        }
    }
    void press(QWidget& w, const char* name)
    {
        QTest::mouseClick(w.findChild<QPushButton*>(QLatin1String(name)), Qt::LeftButton);
    }
    QString stored(int id) const
    {
        return db.scalar("SELECT Password FROM users WHERE UserID = ?", {id}).toString();
    }
    // Joins every row into one string such as 2:clerk,3:baker, so one comparison notices a change
    // to any user. COALESCE is needed because joining a NULL password would give NULL, and
    // group_concat would drop that user.
    QString allStored() const
    {
        return db.scalar("SELECT group_concat(UserID || ':' || COALESCE(Password, '-'), ',') FROM users")
            .toString();
    }
    bool verifies(int id, const QString& pw) { return PasswordStore::VerifyPassword(db, id, pw); }
};

// Two things are wrong here: the old password differs in case and the new ones differ from each
// other. Only the first may be reported.
TEST_F(PasswordTest, WrongOldPasswordIsAllThatIsSaidAndEveryBoxIsEmptied)
{
    Password dlg(ctx);
    dlg.show();
    const QString before = allStored();
    fill(dlg, "admin-1", "one", "two");
    press(dlg, "ChangePwd");
    ASSERT_EQ(msgs.calls().size(), 1);
    EXPECT_EQ(msgs.calls()[0].title, QStringLiteral("Wrong Password"));
    EXPECT_EQ(msgs.calls()[0].text,
              QStringLiteral("The old password provided is incorrect! Please try again!"));
    EXPECT_EQ(msgs.calls()[0].icon, Msg::Icon::Information);
    for (const char* name : {"OldPwd", "NewPwd", "NewPwd2"})
        EXPECT_TRUE(box(dlg, name)->text().isEmpty()) << name;
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(allStored(), before);
}

// The old password was right, so it stays in its box and only the two new ones are typed again for
// the second press.
TEST_F(PasswordTest, NewPasswordsDifferingInCaseMustBeRetyped)
{
    Password dlg(ctx);
    dlg.show();
    fill(dlg, "Admin-1", "NewPass", "newpass");
    press(dlg, "ChangePwd");
    ASSERT_EQ(msgs.calls().size(), 1);
    EXPECT_EQ(msgs.calls()[0].title, QStringLiteral("Password Mismatch"));
    EXPECT_EQ(msgs.calls()[0].text, QStringLiteral("Please re-type your new password!"));
    EXPECT_EQ(box(dlg, "OldPwd")->text(), QStringLiteral("Admin-1"));
    EXPECT_TRUE(box(dlg, "NewPwd")->text().isEmpty());
    EXPECT_TRUE(box(dlg, "NewPwd2")->text().isEmpty());
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(verifies(1, "Admin-1"));
    EXPECT_FALSE(verifies(1, "NewPass"));

    QTest::keyClicks(box(dlg, "NewPwd"), "NewPass");
    QTest::keyClicks(box(dlg, "NewPwd2"), "NewPass");
    press(dlg, "ChangePwd");
    // The one call still counted is the mismatch from the first press.
    EXPECT_EQ(msgs.calls().size(), 1) << "saving says nothing";
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_TRUE(verifies(1, "NewPass"));
    EXPECT_FALSE(verifies(1, "Admin-1"));
}

TEST_F(PasswordTest, OperatorChangesOnlyHisOwnPassword)
{
    loginAs(2);
    const QString admin = stored(1);
    Password dlg(ctx);
    dlg.show();
    EXPECT_FALSE(users(dlg)->isEnabled());
    EXPECT_EQ(users(dlg)->currentText(), QStringLiteral("Clerk"));

    // Even a list moved behind the window's back does not reach another user's row.
    users(dlg)->setCurrentIndex(users(dlg)->findText("Administrator"));
    // This is the administrator's correct password, yet it is refused: the check runs against user
    // 2, who is logged in, and not against the name now selected.
    fill(dlg, "Admin-1", "Taken", "Taken");
    press(dlg, "ChangePwd");
    EXPECT_EQ(msgs.titles(), QStringList{"Wrong Password"});
    EXPECT_EQ(stored(1), admin);

    fill(dlg, "clerk", "Fresh", "Fresh");
    press(dlg, "ChangePwd");
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(stored(1), admin);
    // The row held clear text until now; a change replaces it with the store's marked form.
    EXPECT_TRUE(PasswordStore::isMarked(stored(2)));
    EXPECT_TRUE(verifies(2, "Fresh"));
    EXPECT_FALSE(verifies(2, "clerk"));
}

TEST_F(PasswordTest, AdministratorNeedsTheOperatorsCurrentPassword)
{
    Password dlg(ctx);
    dlg.show();
    ASSERT_TRUE(users(dlg)->isEnabled());
    EXPECT_EQ(users(dlg)->currentText(), QStringLiteral("Administrator"));
    // Baker has id 3 and Clerk id 2, so finding Baker first shows the order is not by id.
    EXPECT_EQ(users(dlg)->itemText(0), QStringLiteral("Administrator")) << "listed by name";
    EXPECT_EQ(users(dlg)->itemText(1), QStringLiteral("Baker"));
    users(dlg)->setCurrentIndex(users(dlg)->findText("Clerk"));

    // The administrator's own password does not stand in for the operator's.
    fill(dlg, "Admin-1", "", "");
    press(dlg, "ChangePwd");
    EXPECT_EQ(msgs.titles(), QStringList{"Wrong Password"});
    EXPECT_EQ(stored(2), QStringLiteral("clerk"));

    // Both new boxes empty: the empty password.
    fill(dlg, "clerk", "", "");
    press(dlg, "ChangePwd");
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_TRUE(PasswordStore::isMarked(stored(2)));
    EXPECT_TRUE(verifies(2, ""));
    EXPECT_FALSE(verifies(2, "clerk"));
    EXPECT_TRUE(verifies(1, "Admin-1"));
    // Saving converts only the row it writes; Baker's stays in clear text.
    EXPECT_EQ(stored(3), QStringLiteral("baker"));
}

TEST_F(PasswordTest, CancelWritesNothing)
{
    const QString before = allStored();
    const WindowRegistry::Entry* entry = WindowRegistry::all().find(QStringLiteral("Password"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->kind, WindowRegistry::Kind::Modal);
    // No parent is passed, so the unique_ptr is the window's sole owner.
    std::unique_ptr<QWidget> w(entry->make(ctx, nullptr));
    auto* dlg = qobject_cast<Password*>(w.get());
    ASSERT_NE(dlg, nullptr);
    dlg->show();
    fill(*dlg, "Admin-1", "Other", "Other");
    press(*dlg, "CancelBttn");
    EXPECT_EQ(dlg->result(), QDialog::Rejected);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_TRUE(msgs.calls().isEmpty());
    EXPECT_EQ(allStored(), before);
}

} // namespace
