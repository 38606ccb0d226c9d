#include "reports/common/DrillDown.h"

#include "documents/common/DocumentOpener.h"
#include "support/DbFixture.h"
#include "support/MakingHost.h"

#include <gtest/gtest.h>

namespace {

class DrillDownTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        host = std::make_unique<MakingHost>(ctx);
        ctx.Host = host.get();
    }
    void TearDown() override
    {
        ctx.Host = nullptr;
        host.reset();
        DbFixture::TearDown();
    }
    // An operator who holds only the given right (none: every right denied).
    void operatorWithOnly(int right)
    {
        db.exec("UPDATE userrights SET Operator1 = 1");
        db.exec("UPDATE userrights SET Operator1 = 0 WHERE RightID = ?", {right});
        loginAs(2);
    }

    std::unique_ptr<MakingHost> host;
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
    EXPECT_EQ(DrillDown::targets().size(), std::size(expected));
    for (const DrillDown::Target& t : expected) {
        SCOPED_TRACE(t.window);
        const QString window = QString::fromLatin1(t.window);
        ASSERT_TRUE(WindowRegistry::all().contains(window)) << "not a registered window";

        // Denied: the right's stored name is told and nothing opens or changes hands.
        db.exec("UPDATE userrights SET Operator1 = 0");
        db.exec("UPDATE userrights SET Operator1 = 1 WHERE RightID = ?", {t.right});
        loginAs(2);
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
            EXPECT_NE(dynamic_cast<DocumentOpener*>(host->bringUp(window)), nullptr);
            EXPECT_EQ(ctx.LedgerRef, missing);
            EXPECT_TRUE(ctx.LOpen) << "not found: the hand-over stays pending";
            EXPECT_FALSE(msgs.titles().isEmpty());
            for (const QString& title : msgs.titles())
                EXPECT_EQ(title, "Record Not Found");
        } else {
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
    EXPECT_FALSE(DrillDown::open(ctx, 32, 0, nullptr)) << "a line without a document number";
    EXPECT_TRUE(host->broughtUp.isEmpty());
    EXPECT_TRUE(msgs.calls().isEmpty());
    EXPECT_FALSE(ctx.LOpen);
}

} // namespace
