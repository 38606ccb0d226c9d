/*
 * Checks which refusal, if any, a sale invoice meets first before it is saved, and how that
 * refusal reaches the user. The tests start from an invoice that passes, alter it, and hand it
 * with its computed totals, the session context and a document store to the chain of checks.
 * Totals are worked out after the alterations, so a changed line must be recalculated beforehand.
 * The credit limit test also posts invoices first, because the limit is measured against the
 * balance already in the database. The last test runs the chain with counting prompts instead of
 * only asking for its first stop.
 */
#include "documents/invoicing/TradeChecks.h"

#include "documents/common/DocumentStore.h"
#include "documents/invoicing/TradePosting.h"
#include "support/DbFixture.h"

#include <functional>

namespace {

using L = SaleInvoiceLine;

constexpr const char* Customer = "12001002";
constexpr const char* LimitedCustomer = "12001003"; // credit limit 1000

class SaleInvoiceChecksTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        // A credit limit of 0 means no limit: the credit limit test bills this account 100000 and
        // expects no question.
        db.insert("AccLevel3", {"AccCode", "AccName", "Level1ID", "CreditLimit"},
                  {12001002, "Ali Traders", 120, 0});
        db.insert("AccLevel3", {"AccCode", "AccName", "Level1ID", "CreditLimit"},
                  {12001003, "Careful Co", 120, 1000});
        db.insert("StockLevel3", {"ItemCode", "ItemName"}, {"A", "Apples"});
    }

    // One carton at a rate of lineNet makes the line, and with no discount or carriage the
    // invoice, come to lineNet. calcLine derives the line's amounts, so a test that changes Crtn
    // or Rate afterwards has to call it again. empId keeps its default, which passes as no
    // employee; only resetting it is refused.
    SaleInvoice valid(double lineNet = 100)
    {
        SaleInvoice inv;
        inv.docNo = "1";
        inv.date = ctx.FYStart;
        inv.incomeCode = "40001001";
        inv.incomeName = "Sales";
        inv.partyCode = Customer;
        inv.partyName = "Ali Traders";
        inv.terms = "30";
        inv.locationId = 1;
        SaleInvoiceLine line;
        line[L::ItemCode] = "A";
        line[L::Crtn] = 1.0;
        line[L::Rate] = lineNet;
        SaleInvoiceMath::calcLine(line);
        inv.lines = {line};
        return inv;
    }

    // Gives the first step that stops, or nullopt when the invoice passes; a question counts as a
    // stop too. The tweak runs after calcTotals, so it can force totals that the invoice itself
    // would not yield, such as a balance left on a walk-in customer.
    std::optional<Refusal> firstStop(const SaleInvoice& inv,
                                     const std::function<void(SaleInvoiceTotals&)>& tweak = {})
    {
        SaleInvoiceTotals t = SaleInvoiceMath::calcTotals(inv, "Rupees");
        if (tweak)
            tweak(t);
        const DocumentStore store(db, 32, ctx.FYID);
        return TradeChecks::saleInvoice(inv, t, ctx, store).firstStop();
    }

    // Posts an invoice of the customer leaving the given balance on it.
    qint64 postBalance(const QString& party, double balance, qint64 docNo)
    {
        SaleInvoice inv = valid(balance);
        inv.partyCode = party;
        inv.docNo = QString::number(docNo);
        const SaleInvoiceTotals t = SaleInvoiceMath::calcTotals(inv, "Rupees");
        // Saved straight through the store without running the checks, so the credit limit cannot
        // hinder the setup. The returned TranNo is the key for loading the invoice again.
        return DocumentStore(db, 32, ctx.FYID)
            .save(TradePosting::postSaleInvoice(inv, t, ctx, true, QDateTime(ctx.FYStart, QTime(8, 0))))
            .tranNo;
    }
};

// One way to spoil a passing invoice, with the refusal expected for it. The invoice part is
// applied before the totals are computed and the totals part after. The defaults suit a plain
// refusal that names no box to focus.
struct Fault
{
    const char* message;
    std::function<void(SaleInvoice&)> invoice;
    // Empty for a fault that lies in the invoice alone, so it must be tested before it is called.
    std::function<void(SaleInvoiceTotals&)> totals = {};
    const char* focus = "";
    const char* title = "Cannot Save";
};

TEST_F(SaleInvoiceChecksTest, StepsStopInTheirOrder)
{
    // Takes number 5 for this document type and year, which the first fault then reuses.
    db.insert("Transactions", {"DocNo", "TranType", "FYID"}, {5, 32, ctx.FYID});
    const QDate start = ctx.FYStart, end = ctx.FYEnd;
    // In the chain's order. Case k carries its own fault and every later one, so it shows that
    // its step comes first; a later fault that contradicts an earlier one is overridden by it.
    const QList<Fault> faults = {
        {"This Serial No. already exists in Sale Invoices. Saving this would create duplicate values.",
         [](SaleInvoice& i) { i.docNo = "5"; },
         {},
         "DocNo"},
        {"Transaction date cannot be before starting date of financial year.",
         [start](SaleInvoice& i) { i.date = start.addDays(-1); }},
        {"Transaction date cannot be after ending date of financial year.",
         [end](SaleInvoice& i) { i.date = end.addDays(1); }},
        {"Serial number must be a numeric figure.", [](SaleInvoice& i) { i.docNo = ""; }},
        {"Select a correct income account.", [](SaleInvoice& i) { i.incomeName = ""; }},
        {"Select a correct customer. You may select Account Code '12001001' for a Walk-in (Cash) Customer.",
         [](SaleInvoice& i) { i.partyName = ""; }},
        {"Select a correct customer to give debit for balance amount. Debit cannot be given to a Walk-in "
         "(Cash) "
         "Customer.",
         [](SaleInvoice& i) { i.partyCode = "12001001"; }, [](SaleInvoiceTotals& t) { t.balance = 5; }},
        {"Select a correct inventory item. Item code Z is not in the chart of inventory.",
         [](SaleInvoice& i) { i.lines[0][L::ItemCode] = "Z"; },
         {},
         "Grid"},
        {"Select a correct location of inventory.", [](SaleInvoice& i) { i.locationId.reset(); }},
        {"Select a correct employee or leave it blank if you do not want to save an employee reference.",
         [](SaleInvoice& i) { i.empId.reset(); }},
        {"Credit days must be a numeric figure.", [](SaleInvoice& i) { i.terms = ""; }},
        {"Amount received cannot be greater then the total receivable.",
         [](SaleInvoice& i) { i.received = "1000000"; }},
        {"Discount rate cannot be more than 100.",
         [](SaleInvoice& i) { i.discRate = "150"; },
         {},
         "DiscRate"},
        {"Net total cannot be below zero.", [](SaleInvoice& i) { i.discount = "2000"; }},
        {"This will increase the balance of party from assigned credit limit. Do you want to continue?",
         [](SaleInvoice& i) {
             // 1500 exceeds this customer's limit of 1000 with nothing posted yet. In the case
             // before, the discount of 2000 still brings the same line to -500, so the net total
             // check stops first.
             i.partyCode = LimitedCustomer;
             i.lines[0][L::Rate] = 1500.0;
             SaleInvoiceMath::calcLine(i.lines[0]);
         },
         {},
         "",
         "Credit Limit Increase"},
    };
    // Without this, a fault in the starting invoice could pass for the one a case sets.
    ASSERT_EQ(firstStop(valid()), std::nullopt) << "the starting invoice passes";
    for (int k = 0; k < faults.size(); ++k) {
        SaleInvoice inv = valid();
        // Applied from last to first, so the earliest fault writes last and wins. For k = 0 the
        // serial number is first emptied by the fourth fault and then set to "5"; for k = 1 the
        // date after the year's end is replaced by the one before its start.
        for (int j = int(faults.size()) - 1; j >= k; --j)
            faults[j].invoice(inv);
        const std::optional<Refusal> stop = firstStop(inv, [&](SaleInvoiceTotals& t) {
            for (int j = k; j < faults.size(); ++j)
                if (faults[j].totals)
                    faults[j].totals(t);
        });
        // An assertion that ends the test, because the lines below dereference the stop.
        ASSERT_TRUE(stop.has_value()) << "step " << k;
        EXPECT_EQ(stop->message.toStdString(), faults[k].message) << "step " << k;
        EXPECT_EQ(stop->focus.toStdString(), faults[k].focus) << "step " << k;
        EXPECT_EQ(stop->title.toStdString(), faults[k].title) << "step " << k;
        // Only the credit limit, the last step, may be overruled by the user; the others refuse
        // outright.
        EXPECT_EQ(stop->question, k == faults.size() - 1) << "step " << k;
    }
}

TEST_F(SaleInvoiceChecksTest, AccountsOfTheWrongClassAndOddCreditDaysAreRefused)
{
    // Each fault stands alone here. The account names stay filled in, so a refusal comes from the
    // code itself and not from an empty name. "1e9" is refused as not numeric, while "2.5" and
    // "3651" are numbers that break the whole-number and range rule.
    const QList<Fault> faults = {
        {"Select a correct income account.", [](SaleInvoice& i) { i.incomeCode = "12001002"; }},
        {"Select a correct income account.", [](SaleInvoice& i) { i.incomeCode = "49999999"; }},
        {"Select a correct customer. You may select Account Code '12001001' for a Walk-in (Cash) Customer.",
         [](SaleInvoice& i) { i.partyCode = "21001001"; }},
        {"Select a correct customer. You may select Account Code '12001001' for a Walk-in (Cash) Customer.",
         [](SaleInvoice& i) { i.partyCode = "40001001"; }},
        {"Credit days must be a numeric figure.", [](SaleInvoice& i) { i.terms = "1e9"; }},
        {"Credit days must be a whole number from 0 to 3650.",
         [](SaleInvoice& i) { i.terms = "3651"; },
         {},
         "Terms"},
        {"Credit days must be a whole number from 0 to 3650.",
         [](SaleInvoice& i) { i.terms = "2.5"; },
         {},
         "Terms"},
        {"The invoice total is too large.",
         [](SaleInvoice& i) {
             // The two figures multiply to about 1e16. calcLine must follow, or the totals would
             // still rest on the old line amounts.
             i.lines[0][L::Crtn] = 99999999.0;
             i.lines[0][L::Rate] = 99999999.0;
             SaleInvoiceMath::calcLine(i.lines[0]);
         }},
    };
    for (const Fault& f : faults) {
        SaleInvoice inv = valid();
        f.invoice(inv);
        const std::optional<Refusal> stop = firstStop(inv);
        ASSERT_TRUE(stop.has_value()) << f.message;
        EXPECT_EQ(stop->message.toStdString(), f.message);
        EXPECT_EQ(stop->focus.toStdString(), f.focus) << f.message;
    }
    // Passes with no amount received filled in, although a walk-in customer with a balance of 5 is
    // refused in the order test.
    SaleInvoice walkIn = valid();
    walkIn.partyCode = "12001001";
    walkIn.partyName = "Passer-by";
    EXPECT_EQ(firstStop(walkIn), std::nullopt) << "the walk-in customer is a customer";
}

// The grid only offers items of the cached list; an item deleted since must still be refused.
TEST_F(SaleInvoiceChecksTest, ItemCodesAreReadAgainFromTheChartAtSave)
{
    SaleInvoice inv = valid();
    SaleInvoiceLine service = inv.lines[0];
    service[L::ItemCode] = "Service";
    // A blank line between two filled ones and the code "Service" must both pass the item check.
    inv.lines = {inv.lines[0], SaleInvoiceLine(), service};
    inv.lines[0][L::ItemCode] = "a"; // codes match whatever their letter case
    ASSERT_EQ(firstStop(inv), std::nullopt);

    db.exec("DELETE FROM StockLevel3 WHERE ItemCode = 'A'");
    const std::optional<Refusal> stop = firstStop(inv);
    ASSERT_TRUE(stop.has_value());
    // The message quotes the code as the invoice holds it, "a", not as the chart had it.
    EXPECT_EQ(stop->message,
              "Select a correct inventory item. Item code a is not in the chart of inventory.");
    EXPECT_EQ(stop->focus, "Grid");
    EXPECT_FALSE(stop->question);
}

TEST_F(SaleInvoiceChecksTest, CreditLimitCountsWhatTheEditedInvoiceAlreadyPosted)
{
    postBalance(LimitedCustomer, 300, 1);
    const qint64 edited = postBalance(LimitedCustomer, 300, 2); // party balance now 600
    // Another customer's balance must not count: with these 50 added, the first case would reach
    // 400 + 600 + 50 = 1050 and ask.
    postBalance(Customer, 50, 3);

    struct Case
    {
        const char* name;
        double lineNet;
        const char* received;
        bool editing;
        const char* party;
        bool asks;
    };
    // Reaching the limit exactly is allowed: 600 + 400 = 1000 asks nothing, 401 asks. With a
    // payment, 1500 - 800 leaves 700, which again gives 700 + 600 - 300 = 1000.
    const Case cases[] = {
        {"adding up to the limit", 400, "0.00", false, LimitedCustomer, false},
        {"adding past the limit", 401, "0.00", false, LimitedCustomer, true},
        {"paid in full never asks", 5000, "5000", false, LimitedCustomer, false},
        // The stored 300 is already in the balance of 600: 700 + 600 - 300 = 1000.
        {"editing up to the limit", 700, "0.00", true, LimitedCustomer, false},
        {"editing past the limit", 701, "0.00", true, LimitedCustomer, true},
        // A received amount does not count, only what is left on the party.
        {"editing with a payment", 1500, "800", true, LimitedCustomer, false},
        {"customer without a limit", 100000, "0.00", false, Customer, false},
    };
    const std::optional<LoadedDocument> stored = DocumentStore(db, 32, ctx.FYID).load(edited);
    ASSERT_TRUE(stored);
    for (const Case& c : cases) {
        SaleInvoice inv = c.editing ? SaleInvoice::fromLoaded(*stored) : valid();
        // An edited invoice keeps its own number, while a new one needs a free one: the "1" from
        // valid() is already posted and would be refused as a duplicate before the limit is looked
        // at.
        inv.docNo = c.editing ? "2" : "9";
        inv.incomeName = "Sales";
        inv.partyCode = c.party;
        inv.partyName = "Careful Co";
        inv.received = c.received;
        inv.lines = valid(c.lineNet).lines;
        const std::optional<Refusal> stop = firstStop(inv);
        EXPECT_EQ(stop.has_value() && stop->question, c.asks) << c.name;
    }

    // Moved to another customer, the stored balance is no part of that customer's balance.
    db.exec("UPDATE Transactions SET partycode2 = ? WHERE TranNo = ?", {12001002, edited});
    // The ledger leg moves along with the invoice's party, which leaves 600 - 300 = 300 on the
    // limited customer.
    db.exec("UPDATE SubTransactions SET AccCode = ? WHERE TranNo = ? AND AccCode = ?",
            {12001002, edited, 12001003});
    // Loaded again so that the invoice knows the other customer as its stored party before it is
    // switched back.
    SaleInvoice moved = SaleInvoice::fromLoaded(*DocumentStore(db, 32, ctx.FYID).load(edited));
    moved.incomeName = "Sales";
    moved.partyCode = LimitedCustomer;
    moved.partyName = "Careful Co";
    moved.lines = valid(701).lines; // 701 + 300 > 1000
    // Deducting the stored 300 here would give 701 + 300 - 300 = 701 and wrongly ask nothing.
    const std::optional<Refusal> stop = firstStop(moved);
    EXPECT_TRUE(stop.has_value() && stop->question);
}

TEST_F(SaleInvoiceChecksTest, QuestionsAreAskedAndNoStops)
{
    // 2000 is over the limit of 1000 and nothing else is wrong, so the chain has just the question
    // to put.
    SaleInvoice inv = valid(2000);
    inv.partyCode = LimitedCustomer;
    const SaleInvoiceTotals t = SaleInvoiceMath::calcTotals(inv, "Rupees");
    const DocumentStore store(db, 32, ctx.FYID);
    const ValidationChain chain = TradeChecks::saleInvoice(inv, t, ctx, store);
    int asked = 0, told = 0;
    // Builds a prompt that counts plain refusals in told and questions in asked. The answer is
    // captured by value because the callback is called after this lambda has returned.
    auto prompt = [&](bool yes) {
        return ValidationChain::Prompt{[&](const Refusal&) { ++told; },
                                       [&, yes](const Refusal&) {
                                           ++asked;
                                           return yes;
                                       }};
    };
    // The answer decides the result: yes lets the chain pass, no fails it. Each run asks once, and
    // neither answer is followed by a refusal message.
    EXPECT_TRUE(chain.run(prompt(true)));
    EXPECT_FALSE(chain.run(prompt(false)));
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(told, 0);

    inv.docNo = "x";
    const ValidationChain refused =
        TradeChecks::saleInvoice(inv, SaleInvoiceMath::calcTotals(inv, "Rupees"), ctx, store);
    // Even a prompt that answers yes cannot pass a plain refusal. The serial number is checked
    // before the credit limit, so the count of questions stays at 2.
    EXPECT_FALSE(refused.run(prompt(true)));
    EXPECT_EQ(told, 1);
    EXPECT_EQ(asked, 2) << "a refusal before the question asks nothing";
}

} // namespace
