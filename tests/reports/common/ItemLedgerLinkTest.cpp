/*
 * Checks ItemLedgerLink::open by writing right 232, signing in as user 2 and calling it with an
 * item code. What it did is read from the windows the recording host lists, from BOpen and
 * BalCodeRef in the context, and from the messages told.
 */
#include "reports/common/ItemLedgerLink.h"

#include "support/DbFixture.h"
#include "support/RecordingHost.h"

#include <gtest/gtest.h>

namespace {

class ItemLedgerLinkTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        ctx.Host = &host;
    }
    void TearDown() override
    {
        // Detached before the base class tears down, so the context no longer points at this
        // fixture's host by then.
        ctx.Host = nullptr;
        DbFixture::TearDown();
    }
    RecordingHost host;
};

// The item is handed over and the ledger brought up only under right 232 and with an item.
TEST_F(ItemLedgerLinkTest, HandsTheItemToTheLedgerUnderItsRight)
{
    const struct
    {
        const char* name;
        bool denied;
        const char* code;
        bool opens;
    } cases[] = {
        {"granted", false, "FOOD010001", true},
        {"denied", true, "FOOD010001", false},
        {"no item", false, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db.exec("UPDATE userrights SET Operator1 = ? WHERE RightID = 232", {c.denied ? 1 : 0});
        loginAs(2);
        host.broughtUp.clear();
        msgs.clear();
        ctx.BOpen = false;
        // A marker text: a refused call must leave it untouched, not blank it.
        ctx.BalCodeRef = "before";
        EXPECT_EQ(ItemLedgerLink::open(ctx, c.code, nullptr), c.opens);
        EXPECT_EQ(host.broughtUp, c.opens ? QStringList{"InventoryLedgers"} : QStringList{});
        EXPECT_EQ(ctx.BOpen, c.opens);
        EXPECT_EQ(ctx.BalCodeRef, c.opens ? QString(c.code) : QString("before"));
        EXPECT_EQ(msgs.titles(), c.denied ? QStringList{"Not Allowed"} : QStringList{});
    }
}

} // namespace
