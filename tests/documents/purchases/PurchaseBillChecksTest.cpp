/*
 * Runs purchase bills through the save's checks and compares the first refusal with the expected
 * one. Each case starts from a bill that passes, changes it through a small function, and hands it
 * to firstStop, which computes the totals and asks PurchaseBillChecks::chain. One test fixes the
 * order of the steps, the other the edges of single rules. No bill is saved here; rows go into
 * Transactions directly where a rule depends on stored numbers.
 */
#include "documents/invoicing/PurchaseBillChecks.h"

#include "documents/common/DocumentStore.h"
#include "documents/invoicing/PurchaseBillPosting.h"
#include "support/DbFixture.h"

#include <functional>

namespace {

using L = PurchaseBillLine;

class PurchaseBillChecksTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        // One account for the vendor box, one customer to be refused there, and one item. The
        // expense account 50001002 and the cash account 21001001 are not added here, so the tests
        // rely on the fixture's database having them.
        db.insert("AccLevel3", {"AccCode", "AccName", "Level1ID"}, {21001002, "Alpha Traders", 210});
        db.insert("AccLevel3", {"AccCode", "AccName", "Level1ID"}, {12001002, "Ali Customer", 120});
        db.insert("StockLevel3", {"ItemCode", "ItemName"}, {"A", "Apples"});
    }

    // A bill that passes the whole chain. Its one line has quantity 1, so lineGross is both the
    // rate and the line's gross, 100 by default. The payment is left unset, and empId keeps its
    // default value, which is accepted; an empty empId is one of the faults.
    PurchaseBill valid(double lineGross = 100)
    {
        PurchaseBill b;
        b.docNo = "1";
        b.date = ctx.FYStart;
        b.d1 = "A-771";
        b.incomeCode = "50001002";
        b.incomeName = "Purchases";
        b.partyCode = "21001002";
        b.partyName = "Alpha Traders";
        b.terms = "30";
        b.locationId = 1;
        PurchaseBillLine line;
        line[L::ItemCode] = "A";
        line[L::Crtn] = 1.0;
        line[L::Rate] = lineGross;
        // Works out the line's amounts from quantity and rate, so both must be set before it. The
        // totals depend on the result.
        SaleInvoiceMath::calcLine(line);
        b.lines = {line};
        return b;
    }

    // The totals are computed from the bill as changed, so a fault in discount or payment reaches
    // the amount checks. The store is bound to type 22 and this year, which sets the range for
    // duplicate numbers.
    std::optional<Refusal> firstStop(const PurchaseBill& b)
    {
        const DocumentStore store(db, 22, ctx.FYID);
        return PurchaseBillChecks::chain(b, b.totals("Rupees"), ctx, store).firstStop();
    }
};

struct Fault
{
    const char* message;
    std::function<void(PurchaseBill&)> change;
    // The control a refusal points to; empty where the step names none.
    const char* focus = "";
};

TEST_F(PurchaseBillChecksTest, StepsStopInTheirOrder)
{
    // The stored bill is cancelled, which shows that a cancelled bill still holds its number.
    db.insert("Transactions", {"DocNo", "TranType", "FYID", "Cancel"}, {5, 22, ctx.FYID, 1});
    const QDate start = ctx.FYStart, end = ctx.FYEnd;
    // In the chain's order. Case k carries its own fault and every later one, so it shows that its
    // step comes first.
    const QList<Fault> faults = {
        {"This Serial No. already exists. Saving this would create duplicate values.",
         [](PurchaseBill& b) { b.docNo = "5"; }, "DocNo"},
        {"Transaction date cannot be before starting date of financial year.",
         [start](PurchaseBill& b) { b.date = start.addDays(-1); }},
        {"Transaction date cannot be after ending date of financial year.",
         [end](PurchaseBill& b) { b.date = end.addDays(1); }},
        {"Serial number must be a numeric figure.", [](PurchaseBill& b) { b.docNo = "1a"; }},
        {"Select correct vendor invoice number.", [](PurchaseBill& b) { b.d1 = " "; }},
        {"Select a correct expense account.", [](PurchaseBill& b) { b.incomeName = ""; }},
        {"Select a correct vendor. You may select Account Code '21001001' for a Retail / Cash Purchase.",
         [](PurchaseBill& b) { b.partyName = ""; }},
        {"Select a correct vendor to give credit for balance amount. Credit cannot be given to a Retail / "
         "Cash Purchase Account.",
         [](PurchaseBill& b) { b.partyCode = "21001001"; }},
        {"Select a correct inventory item. Item code Z is not in the chart of inventory.",
         [](PurchaseBill& b) { b.lines[0][L::ItemCode] = "Z"; }, "Grid"},
        {"Select a correct location of inventory.", [](PurchaseBill& b) { b.locationId.reset(); }},
        {"Select a correct employee or leave it blank if you do not want to save an employee reference.",
         [](PurchaseBill& b) { b.empId.reset(); }},
        {"Credit days must be a numeric figure.", [](PurchaseBill& b) { b.terms = "thirty"; }},
        {"Net total cannot be below zero.", [](PurchaseBill& b) { b.discount = "500"; }},
        {"Amount paid cannot be greater then the total payable.",
         [](PurchaseBill& b) { b.received = "1000"; }},
    };
    // Without this a refusal in the loop could come from the starting bill and not from the fault.
    ASSERT_EQ(firstStop(valid()), std::nullopt) << "the starting bill passes";
    for (int k = 0; k < faults.size(); ++k) {
        PurchaseBill b = valid();
        // Works backwards so that fault k has the last word on a shared field. For k = 0 the
        // number becomes "1a" at fault 3 and then "5", a duplicate; for k = 3 it stays "1a". Near
        // the end, a discount of 500 on a gross of 100 takes the net below zero, and in the last
        // case 1000 paid exceeds the 100 payable.
        for (int j = int(faults.size()) - 1; j >= k; --j)
            faults[j].change(b);
        const std::optional<Refusal> stop = firstStop(b);
        ASSERT_TRUE(stop.has_value()) << "step " << k;
        EXPECT_EQ(stop->message.toStdString(), faults[k].message) << "step " << k;
        EXPECT_EQ(stop->focus.toStdString(), faults[k].focus) << "step " << k;
        EXPECT_EQ(stop->title, "Cannot Save") << "step " << k;
    }
}

TEST_F(PurchaseBillChecksTest, BoundariesAndAccountClasses)
{
    const char* vendor =
        "Select a correct vendor. You may select Account Code '21001001' for a Retail / Cash Purchase.";
    struct Case
    {
        const char* name;
        std::function<void(PurchaseBill&)> change;
        const char* message; // nullptr: saves
    };
    // The wrong-account cases change the code and leave the name filled, so the refusal must come
    // from the account's class or existence and not from an empty name.
    const Case cases[] = {
        {"a customer in the vendor box", [](PurchaseBill& b) { b.partyCode = "12001002"; }, vendor},
        {"a vendor in the expense box", [](PurchaseBill& b) { b.incomeCode = "21001002"; },
         "Select a correct expense account."},
        {"an unknown expense code", [](PurchaseBill& b) { b.incomeCode = "50009999"; },
         "Select a correct expense account."},
        {"cash vendor paid in full",
         [](PurchaseBill& b) {
             // The cash account is refused when a balance is left on credit. Here 100 is paid on a
             // net total of 100, so nothing is owed and the bill passes.
             b.partyCode = "21001001";
             b.received = "100";
         },
         nullptr},
        {"paid exactly the net total", [](PurchaseBill& b) { b.received = "100.00"; }, nullptr},
        {"paid a cent more", [](PurchaseBill& b) { b.received = "100.01"; },
         "Amount paid cannot be greater then the total payable."},
        {"date on the last day", [this](PurchaseBill& b) { b.date = ctx.FYEnd; }, nullptr},
        {"editing under its own number",
         [this](PurchaseBill& b) {
             // The row is inserted first and its key goes into stored with number 9. The duplicate
             // check then finds the bill's own row and must let it pass.
             b.docNo = "9";
             b.stored = SaleInvoice::Stored{
                 db.insert("Transactions", {"DocNo", "TranType", "FYID"}, {9, 22, ctx.FYID}), 9};
         },
         nullptr},
        {"a sale invoice's number is free",
         [this](PurchaseBill& b) {
             // Number 7 is taken under type 32, while bills are numbered under type 22, so the two
             // do not collide.
             db.insert("Transactions", {"DocNo", "TranType", "FYID"}, {7, 32, ctx.FYID});
             b.docNo = "7";
         },
         nullptr},
        {"no lines at all", [](PurchaseBill& b) { b.lines.clear(); }, nullptr},
    };
    // Rows inserted by a case stay for the cases after it. That does no harm, because those bills
    // use numbers other than the ones inserted earlier.
    for (const Case& c : cases) {
        PurchaseBill b = valid();
        c.change(b);
        const std::optional<Refusal> stop = firstStop(b);
        if (!c.message) {
            EXPECT_EQ(stop, std::nullopt) << c.name << ": " << (stop ? stop->message.toStdString() : "");
            continue;
        }
        ASSERT_TRUE(stop.has_value()) << c.name;
        EXPECT_EQ(stop->message.toStdString(), c.message) << c.name;
    }
}

} // namespace
