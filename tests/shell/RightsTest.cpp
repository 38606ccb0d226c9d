/*
 * Checks who may use an entry guarded by the userrights table. User 1 passes without a lookup; for
 * users 2 to 10 the cell in column Operator1 to Operator9 decides, the column number being the
 * user id less one. Rights::allowed answers silently, Rights::check also shows the refusal, and
 * Rights::adminOnly refuses operators with a message given by the caller. The tests set cells and
 * ctx.AppUser, then read the result and the recorded messages.
 */
#include "shell/Rights.h"

#include "support/DbFixture.h"

namespace {

class RightsTest : public DbFixture
{
protected:
    QString rightType(int id) const
    {
        return db.scalar(QStringLiteral("SELECT RightType FROM userrights WHERE RightID=?"), {id}).toString();
    }
    // Takes the operator number, not the user id: op 3 is the cell of user 4. The number becomes
    // part of the column name, which cannot be bound.
    void setCell(int rightId, int op, const QVariant& value)
    {
        db.exec(QStringLiteral("UPDATE userrights SET Operator%1=? WHERE RightID=?").arg(op),
                {value, rightId});
    }
};

TEST_F(RightsTest, AdministratorPassesWithoutReadingAnything)
{
    // Without a connection any read would fail; the administrator must not need one.
    ctx.AppUser = 1;
    ctx.AppConn = nullptr;
    EXPECT_TRUE(Rights::check(ctx, 93));
    EXPECT_TRUE(Rights::allowed(ctx, 93));
    EXPECT_TRUE(Rights::adminOnly(ctx, QStringLiteral("You do not have access to edit logo.")));
    EXPECT_TRUE(msgs.calls().isEmpty());

    // The same without a connection refuses an operator rather than letting him through.
    ctx.AppUser = 2;
    EXPECT_FALSE(Rights::allowed(ctx, 93));
}

TEST_F(RightsTest, OperatorColumnDecides)
{
    setCell(93, 3, 1);          // operator 3 (user 4) denied
    setCell(93, 1, 0);          // operator 1 (user 2) allowed
    setCell(93, 5, QVariant()); // operator 5 (user 6): empty cell
    setCell(93, 9, 1);          // operator 9 (user 10) denied
    const QString denial = QStringLiteral("You do not have access to ") + rightType(93);
    // With an empty description the expected text would end after "access to", and the comparison
    // would no longer prove that the row was read.
    ASSERT_FALSE(rightType(93).isEmpty());

    struct Case
    {
        int user;
        bool allowed;
    };
    // Only a 1 denies. User 6 has an empty cell and passes; user 3's cell is not set here and
    // passes on the fixture's own data.
    const Case cases[] = {{2, true}, {3, true}, {4, false}, {6, true}, {10, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user);
        ctx.AppUser = c.user;
        msgs.clear();
        // The silent form goes first, while the message list is still empty; check may add to it
        // afterwards.
        EXPECT_EQ(Rights::allowed(ctx, 93), c.allowed);
        EXPECT_TRUE(msgs.calls().isEmpty()) << "the silent test showed a message";

        EXPECT_EQ(Rights::check(ctx, 93), c.allowed);
        if (c.allowed) {
            EXPECT_TRUE(msgs.calls().isEmpty());
        } else {
            ASSERT_EQ(msgs.calls().size(), 1);
            EXPECT_EQ(msgs.calls()[0].text, denial);
            EXPECT_EQ(msgs.calls()[0].title, QStringLiteral("Not Allowed"));
            EXPECT_EQ(msgs.calls()[0].icon, Msg::Icon::Information);
            EXPECT_EQ(msgs.calls()[0].buttons, Msg::Buttons::Ok);
        }
    }
}

// The quote, ampersand and percent sign must reach the message unchanged.
TEST_F(RightsTest, MessageEndsWithTheRowsOwnDescription)
{
    db.exec(QStringLiteral("UPDATE userrights SET RightType=?, Operator2=1 WHERE RightID=240"),
            {QStringLiteral("Ledgers of O'Brien & Co (50%)")});
    ctx.AppUser = 3;
    EXPECT_FALSE(Rights::check(ctx, 240));
    EXPECT_EQ(msgs.texts(),
              QStringList{QStringLiteral("You do not have access to Ledgers of O'Brien & Co (50%)")});
}

// The answer follows each update at once, so a result must not be kept between calls.
TEST_F(RightsTest, EveryCheckReadsTheCurrentRow)
{
    ctx.AppUser = 2;
    EXPECT_TRUE(Rights::allowed(ctx, 57));
    setCell(57, 1, 1);
    EXPECT_FALSE(Rights::allowed(ctx, 57));
    setCell(57, 1, 0);
    EXPECT_TRUE(Rights::allowed(ctx, 57));
}

// An empty cell allows, but a missing row or column refuses. User 11 would need Operator10.
TEST_F(RightsTest, WhatTheTableCannotAnswerIsRefused)
{
    ctx.AppUser = 2;
    EXPECT_FALSE(Rights::allowed(ctx, 9999)) << "a right without a row";
    ctx.AppUser = 11;
    EXPECT_FALSE(Rights::allowed(ctx, 93)) << "a user id beyond the nine operator columns";
}

TEST_F(RightsTest, AdministratorOnlyEntriesAnswerOperatorsWithTheirOwnMessage)
{
    // Even a right row allowing everything does not open an administrator-only entry.
    const QString message = QStringLiteral("You do not have access to edit user rights.");
    // The first and last operator and one between them.
    for (int user : {2, 5, 10}) {
        SCOPED_TRACE(user);
        ctx.AppUser = user;
        msgs.clear();
        EXPECT_FALSE(Rights::adminOnly(ctx, message));
        ASSERT_EQ(msgs.calls().size(), 1);
        EXPECT_EQ(msgs.calls()[0].text, message);
        EXPECT_EQ(msgs.calls()[0].title, QStringLiteral("Not Allowed"));
        EXPECT_EQ(msgs.calls()[0].icon, Msg::Icon::Information);
    }
}

} // namespace
