#include "reports/inventory/ItemLedgerTargets.h"

#include "documents/common/DocumentOpener.h"
#include "support/DbFixture.h"
#include "support/MakingHost.h"

#include <gtest/gtest.h>

namespace {

using ItemLedgerTargetsTest = MakingHostFixture;

// Every stock document type opens a registered window of its own under its own right: the real
// window takes the number (a missing one is told by it), the year's opening brings up the
// inventory opening balances without a number. Types that move no stock open nothing.
TEST_F(ItemLedgerTargetsTest, EveryStockTypeOpensItsOwnWindowUnderItsRight)
{
    const qint64 missing = 987654;
    QList<int> types;
    for (const DrillDown::Target& t : ItemLedgerTargets::targets()) {
        SCOPED_TRACE(t.window);
        types << t.tranType;
        const QString window = QString::fromLatin1(t.window);
        ASSERT_TRUE(WindowRegistry::all().contains(window)) << "not a registered window";
        db.exec("UPDATE userrights SET Operator1 = 1");
        db.exec("UPDATE userrights SET Operator1 = 0 WHERE RightID = ?", {t.right});
        loginAs(2);
        msgs.clear();
        host->broughtUp.clear();
        ctx.LedgerRef = 5;
        ctx.LOpen = false;
        EXPECT_TRUE(DrillDown::open(ctx, t.tranType, missing, nullptr, ItemLedgerTargets::targets()));
        EXPECT_EQ(host->broughtUp, QStringList{window});
        if (t.handsOver) {
            EXPECT_NE(dynamic_cast<DocumentOpener*>(host->bringUp(window)), nullptr);
            EXPECT_EQ(ctx.LedgerRef, missing);
            EXPECT_FALSE(msgs.titles().isEmpty());
            for (const QString& title : msgs.titles())
                EXPECT_EQ(title, "Record Not Found");
        } else {
            EXPECT_EQ(ctx.LedgerRef, 0);
            EXPECT_FALSE(ctx.LOpen);
        }
    }
    std::sort(types.begin(), types.end());
    EXPECT_EQ(types, (QList<int>{11, 22, 25, 32, 35, 43, 45, 47, 94}));
    EXPECT_STREQ(ItemLedgerTargets::targets().first().window, "OpeningBalancesInv");
    EXPECT_EQ(ItemLedgerTargets::targets().first().right, 24);
    for (const int other : {41, 51, 93}) {
        host->broughtUp.clear();
        EXPECT_FALSE(DrillDown::open(ctx, other, 1, nullptr, ItemLedgerTargets::targets())) << other;
        EXPECT_TRUE(host->broughtUp.isEmpty());
    }
}

} // namespace
