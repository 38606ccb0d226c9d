/*
 * Drives DrillDown::open with a document type and number, then checks which window the host brings
 * up, what is left in the shared context and what the user is told. Rights come from the
 * userrights table, so a test writes them, signs in and only then opens. The outcome is read from
 * host->broughtUp, msgs, ctx.LedgerRef and ctx.LOpen, which outlast a single call, so the loops
 * clear what they are about to compare. The last test replaces the default table with its own,
 * first in direct calls and then through a LineOpener on a shown grid.
 */
#include "reports/common/DrillDown.h"

#include "documents/common/DocumentOpener.h"
#include "reports/common/LineOpener.h"
#include "support/DbFixture.h"
#include "support/MakingHost.h"

#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// User 2's rights stand in the Operator1 column, where 1 denies and 0 allows.
class DrillDownTest : public MakingHostFixture
{
protected:
    // An operator who holds only the given right (none: every right denied).
    void operatorWithOnly(int right)
    {
        // The blanket denial has to come first: run after the next statement, it would take the
        // one granted right away again.
        db.exec("UPDATE userrights SET Operator1 = 1");
        db.exec("UPDATE userrights SET Operator1 = 0 WHERE RightID = ?", {right});
        loginAs(2);
    }
};

// Each type opens its own registered window under its own right and nothing else; a missing
// document is told by that window itself, which proves the number reached its EditingRecord.
TEST_F(DrillDownTest, EachTypeOpensItsWindowUnderItsRightOnly)
{
    const qint64 missing = 987654;
    const DrillDown::Target expected[] = {
        {11, "OpeningBalancesAcc", 14, false}, {22, "PurchaseBillsSimple", 59, true},
        {25, "PurchaseReturns", 62, true},     {28, "BankPayments", 66, true},
        {29, "CashPayments", 70, true},        {32, "SaleInvoicesSimple", 94, true},
        {35, "SaleReturns", 100, true},        {38, "BankReceipts", 104, true},
        {39, "CashReceipts", 108, true},       {41, "GeneralJournal", 124, true},
        {43, "InventoryTransfers", 128, true}, {45, "AddInventory", 144, true},
        {47, "ReduceInventory", 144, true},    {94, "DeliveryChallans", 92, true},
    };
    // The loop below only visits the types listed here, so the equal count is what catches a type
    // added to the default table but not to this list.
    EXPECT_EQ(DrillDown::targets().size(), std::size(expected));
    for (const DrillDown::Target& t : expected) {
        SCOPED_TRACE(t.window);
        const QString window = QString::fromLatin1(t.window);
        ASSERT_TRUE(WindowRegistry::all().contains(window)) << "not a registered window";

        // Denied: the right's stored name is told and nothing opens or changes hands.
        db.exec("UPDATE userrights SET Operator1 = 0");
        // The reverse of operatorWithOnly: everything is allowed except this right, so a refusal
        // can only come from the right the type is tied to.
        db.exec("UPDATE userrights SET Operator1 = 1 WHERE RightID = ?", {t.right});
        loginAs(2);
        // A marker that is neither 0 nor the missing number, so any write by a refused call would
        // show.
        ctx.LedgerRef = 5;
        ctx.LOpen = false;
        msgs.clear();
        host->broughtUp.clear();
        EXPECT_FALSE(DrillDown::open(ctx, t.tranType, missing, nullptr));
        const QString rightName =
            db.scalar("SELECT RightType FROM userrights WHERE RightID = ?", {t.right}).toString();
        EXPECT_EQ(msgs.titles(), QStringList{"Not Allowed"});
        EXPECT_EQ(msgs.texts(), QStringList{"You do not have access to " + rightName});
        EXPECT_TRUE(host->broughtUp.isEmpty());
        EXPECT_EQ(ctx.LedgerRef, 5);

        // Granted, though every other right is denied.
        operatorWithOnly(t.right);
        msgs.clear();
        EXPECT_TRUE(DrillDown::open(ctx, t.tranType, missing, nullptr));
        EXPECT_EQ(host->broughtUp, QStringList{window});
        if (t.handsOver) {
            // Asked only after broughtUp was compared, because this is a further request to the
            // host for the same window.
            EXPECT_NE(dynamic_cast<DocumentOpener*>(host->bringUp(window)), nullptr);
            EXPECT_EQ(ctx.LedgerRef, missing);
            EXPECT_TRUE(ctx.LOpen) << "not found: the hand-over stays pending";
            EXPECT_FALSE(msgs.titles().isEmpty());
            for (const QString& title : msgs.titles())
                EXPECT_EQ(title, "Record Not Found");
        } else {
            // Type 11 is the one row with handsOver false: its window opens, but LedgerRef ends at
            // 0 instead of 987654 and no hand-over is left pending.
            EXPECT_EQ(ctx.LedgerRef, 0);
            EXPECT_FALSE(ctx.LOpen);
            EXPECT_TRUE(msgs.calls().isEmpty());
        }
    }
}

TEST_F(DrillDownTest, OtherTypesAndEmptyLinesOpenNothing)
{
    for (const int type : {51, 93, 21, 0}) {
        SCOPED_TRACE(type);
        EXPECT_FALSE(DrillDown::open(ctx, type, 1, nullptr));
    }
    // Type 32 is in the default table, so here it is the document number 0 alone that stops the
    // opening.
    EXPECT_FALSE(DrillDown::open(ctx, 32, 0, nullptr)) << "a line without a document number";
    EXPECT_TRUE(host->broughtUp.isEmpty());
    EXPECT_TRUE(msgs.calls().isEmpty());
    EXPECT_FALSE(ctx.LOpen);
}

// A report passes its own table: its types open its windows, under its rights, and the
// default table's rows no longer count; a grid's lines go by the table given to their opener.
TEST_F(DrillDownTest, AGivenTableDecidesWhatEachTypeOpens)
{
    // Type 93 is absent from the default table and type 32 has another window and right there,
    // while type 22 exists only there. The three cases below thus show a row added, a row replaced
    // and a row dropped.
    const QList<DrillDown::Target> orders = {{93, "SaleOrders", 86, true}, {32, "SaleReturns", 100, true}};
    const struct
    {
        int tranType;
        const char* opened; // nothing: opens nothing
    } cases[] = {{93, "SaleOrders"}, {32, "SaleReturns"}, {22, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tranType);
        host->broughtUp.clear();
        ctx.LedgerRef = 0;
        EXPECT_EQ(DrillDown::open(ctx, c.tranType, 4242, nullptr, orders), c.opened != nullptr);
        EXPECT_EQ(host->broughtUp, c.opened ? QStringList{c.opened} : QStringList{});
        EXPECT_EQ(ctx.LedgerRef, c.opened ? 4242 : 0);
    }
    EXPECT_EQ(DrillDown::targetOf(93), nullptr) << "the default table is left as it is";
    EXPECT_STREQ(DrillDown::targetOf(32)->window, "SaleInvoicesSimple");

    operatorWithOnly(100); // the table's right for type 32, not the default's 94
    host->broughtUp.clear();
    EXPECT_TRUE(DrillDown::open(ctx, 32, 4242, nullptr, orders));
    // The same operator and type are refused once the default table applies, as it asks for right
    // 94. The single name in broughtUp confirms that only the call with the given table opened a
    // window.
    EXPECT_FALSE(DrillDown::open(ctx, 32, 4242, nullptr));
    EXPECT_EQ(host->broughtUp, QStringList{"SaleReturns"});

    // User 2 now holds right 100 only, while the type 93 line clicked below needs right 86.
    loginAs(1);
    QStandardItemModel rows(2, 2);
    const QList<QPair<int, qint64>> lines = {{32, 7001}, {93, 7002}};
    for (int r = 0; r < lines.size(); ++r) {
        rows.setData(rows.index(r, 0), lines[r].first);
        rows.setData(rows.index(r, 1), lines[r].second);
    }
    QTableView grid;
    grid.setModel(&rows);
    grid.resize(400, 200);
    grid.show();
    new LineOpener(
        ctx, &grid,
        [&rows](int row, const QString& field) {
            return rows.index(row, field == QLatin1String("TranType") ? 0 : 1).data();
        },
        nullptr, nullptr, orders);
    host->broughtUp.clear();
    // The click makes row 1 current and Return opens it, giving type 93 with number 7002. The list
    // must hold exactly one name, so the two actions together may open the window only once.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(rows.index(1, 0)).center());
    QTest::keyClick(&grid, Qt::Key_Return);
    EXPECT_EQ(host->broughtUp, QStringList{"SaleOrders"});
    EXPECT_EQ(ctx.LedgerRef, 7002);
}

} // namespace
