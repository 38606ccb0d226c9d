/*
 * Drives sale and purchase returns through checks, posting and storage against a test database and
 * examines what they leave there. The fixture adds parties and stock masters, and its helpers
 * build the invoice, bill or return; save() computes totals, runs the check chain, posts and
 * stores. reopen() loads a stored return so that it can be cancelled, restored or saved again. A
 * return is accepted only against a stored invoice or bill, so that has to be in place first.
 * Effects are read back through open amounts, settlement guards, kept balances and plain SQL.
 */
#include "data/KeptBalances.h"
#include "documents/cash/ReceiptPaymentPosting.h"
#include "documents/common/DocumentStore.h"
#include "documents/common/PartyBalance.h"
#include "documents/common/PendingQuery.h"
#include "documents/common/SettledGuard.h"
#include "documents/common/StockInfo.h"
#include "documents/invoicing/PurchaseBillPosting.h"
#include "documents/invoicing/TradePosting.h"
#include "documents/returns/ReturnChecks.h"
#include "documents/returns/ReturnPosting.h"
#include "documents/stock/StockTestData.h"
#include "money/Amount.h"
#include "support/DbFixture.h"

#include <functional>

namespace {

// These codes seed AccLevel3 in SetUp and identify the party on documents, aging rows and
// balances, so the inserts and the tests have to share them.
constexpr qint64 Customer = 12001002, Other = 12001003, Vendor = 21001002;

class ReturnSavingTest : public DbFixture
{
protected:
    void SetUp() override
    {
        // The base setup has to come first, since the lines below already use db and ctx.
        DbFixture::SetUp();
        db.insert("AccLevel3", {"AccCode", "AccName", "Level1ID", "CreditLimit"},
                  {Customer, "Ali Traders", 120, 0});
        db.insert("AccLevel3", {"AccCode", "AccName", "Level1ID", "CreditLimit"},
                  {Other, "Bano Stores", 120, 0});
        db.insert("AccLevel3", {"AccCode", "AccName", "Level1ID", "CreditLimit"},
                  {Vendor, "North Traders", 210, 0});
        StockTestData::addMasters(db);
        // Twenty days into the year leaves room to move a date by a day either way without leaving
        // the year, so such a case is refused for the mismatch and not for the period.
        day = ctx.FYStart.addDays(20);
    }

    SaleInvoice header(qint64 party, const QString& docNo)
    {
        SaleInvoice d;
        d.docNo = docNo;
        d.date = day;
        d.partyCode = QString::number(party);
        // Every code but the vendor's gets the customer's name; a test that needs another name
        // sets it afterwards.
        d.partyName = party == Vendor ? "North Traders" : "Ali Traders";
        d.terms = "0";
        d.locationId = 1;
        return d;
    }

    // A sale invoice of 10 items at 100, unpaid.
    qint64 saveInvoice(qint64 party, const QString& docNo)
    {
        SaleInvoice inv = header(party, docNo);
        inv.incomeCode = "40001001";
        inv.incomeName = "Sales";
        inv.lines = {StockTestData::line("0001", 10, 100)};
        const SaleInvoiceTotals t = SaleInvoiceMath::calcTotals(inv, ctx.CurrencyName);
        return DocumentStore(db, 32, ctx.FYID)
            .save(TradePosting::postSaleInvoice(inv, t, ctx, true, QDateTime::currentDateTime()))
            .tranNo;
    }

    // A purchase bill of 10 items at 100, unpaid, vendor bill number B-88.
    qint64 saveBill(const QString& docNo, const QString& vendorNo = "B-88")
    {
        PurchaseBill bill;
        // Only the SaleInvoice part of the bill is assigned, so the members that PurchaseBill adds
        // keep their defaults.
        static_cast<SaleInvoice&>(bill) = header(Vendor, docNo);
        bill.d1 = vendorNo;
        bill.incomeCode = "50001002";
        bill.incomeName = "Purchases";
        bill.lines = {StockTestData::line("0001", 10, 100)};
        return DocumentStore(db, 22, ctx.FYID)
            .save(PurchaseBillPosting::post(bill, bill.totals(ctx.CurrencyName), ctx, true,
                                            QDateTime::currentDateTime()))
            .tranNo;
    }

    // Two items at 150 back against invoice (bill) 1, `received` paid back in cash.
    SaleInvoice saleReturn(const QString& received, qint64 party = Customer, const QString& against = "1")
    {
        // The return is numbered 1 whatever it refers to, so a test that stores a second one on
        // the same side has to change docNo. Number, date and party must all agree with the stored
        // invoice. The rate of 150 differs from the invoiced 100, which makes the return worth
        // 300.
        SaleInvoice d = header(party, "1");
        d.d1 = against;
        d.d1Date = day.toString("dd/MM/yyyy");
        d.incomeCode = "40001002";
        d.incomeName = "Sale Returns";
        d.received = received;
        d.lines = {StockTestData::line("0001", 2, 150)};
        return d;
    }

    SaleInvoice purchaseReturn(const QString& received, const QString& vendorNo = "B-88")
    {
        SaleInvoice d = header(Vendor, "1");
        // The bill is named by d2 and d2Date, while d1 is the vendor's number. All of them, with
        // the vendor, have to match the stored bill.
        d.d2 = "1";
        d.d2Date = day.toString("dd/MM/yyyy");
        d.d1 = vendorNo;
        d.incomeCode = "50001003";
        d.incomeName = "Purchase Returns";
        d.received = received;
        d.lines = {StockTestData::line("0001", 2, 150)};
        return d;
    }

    // Checks, then saves as the window does; the refusal's message when refused.
    std::optional<QString> save(const ReturnSide& side, const SaleInvoice& d, qint64* tranNo = nullptr)
    {
        // The same totals go to the checks and to the posting, so what is checked is what gets
        // stored.
        const SaleInvoiceTotals t = ReturnPosting::totals(d, ctx.CurrencyName);
        DocumentStore store(db, side.tranType, ctx.FYID);
        if (const std::optional<Refusal> refused = ReturnChecks::chain(side, d, t, ctx, store).firstStop())
            return refused->message;
        // Passing d.adding() lets this helper serve new returns as well as those that reopen() has
        // loaded.
        const SaveResult saved =
            store.save(ReturnPosting::post(side, d, t, ctx, d.adding(), QDateTime::currentDateTime()));
        // The caller's number is written only after a successful save; a refusal leaves it as it
        // was.
        if (tranNo)
            *tranNo = saved.tranNo;
        return std::nullopt;
    }

    SaleInvoice reopen(const ReturnSide& side, qint64 tranNo)
    {
        // The loaded document is dereferenced at once, so tranNo has to belong to a stored return
        // of this side and year.
        SaleInvoice d =
            SaleInvoice::fromLoaded(*DocumentStore(db, side.tranType, ctx.FYID).load(tranNo), side.moved);
        d.incomeName = side.sale ? "Sale Returns" : "Purchase Returns";
        return d;
    }

    double open(PendingQuery::Side side, qint64 party)
    {
        const Recordset rs = PendingQuery(db, side, ctx.FYID).open(party);
        // Only the first open row is read, which suits a party with a single open document. A
        // party with nothing open counts as 0.
        return rs.isEmpty() ? 0.0 : rs.value(0, "BalAmt").toDouble();
    }

    void receipt(double amount)
    {
        ReceiptPayment r;
        r.mode = ReceiptPayment::Mode::Receipt;
        r.docNo = "1";
        r.date = day;
        r.partyCode = QString::number(Customer);
        r.partyName = "Ali Traders";
        r.bankCode = "10001001";
        r.bankName = "Cash in Hand";
        // Number, date and party together point the row at invoice 1, so the receipt lowers that
        // invoice's open amount and does not stand as an item of its own.
        SettlementRow row;
        row[SettlementRow::InvoiceNo] = 1;
        row[SettlementRow::InvoiceDate] = day;
        row[SettlementRow::TotPayment] = amount;
        row[SettlementRow::Payment] = amount;
        row[SettlementRow::PartyCode] = Customer;
        r.rows << row;
        DocumentStore(db, 38, ctx.FYID)
            .save(ReceiptPaymentPosting::post(r, ReceiptPaymentTotals::of(r, ctx.CurrencyName), ctx,
                                              QDateTime::currentDateTime()));
    }

    QDate day;
};

TEST_F(ReturnSavingTest, InvoiceOpenAmountFallsByThePartNotPaidBackAndRisesWhenTheReturnIsCancelled)
{
    saveInvoice(Customer, "1");
    EXPECT_DOUBLE_EQ(open(PendingQuery::Side::Receivable, Customer), 1000);

    qint64 tranNo = 0;
    // Only the part not refunded in cash settles the invoice: 300 - 100 = 200, which takes the
    // open 1000 down to 800.
    ASSERT_EQ(save(ReturnSide::saleReturn(), saleReturn("100"), &tranNo), std::nullopt);
    EXPECT_DOUBLE_EQ(open(PendingQuery::Side::Receivable, Customer), 800) << "300 back, 100 of it in cash";

    receipt(500);
    EXPECT_DOUBLE_EQ(open(PendingQuery::Side::Receivable, Customer), 300);

    // The receipt of 500 stays in force while the return's 200 comes back, so the open amount goes
    // from 300 to 500.
    SaleInvoice cancelled = reopen(ReturnSide::saleReturn(), tranNo);
    cancelled.cancelled = true;
    ASSERT_EQ(save(ReturnSide::saleReturn(), cancelled), std::nullopt);
    EXPECT_DOUBLE_EQ(open(PendingQuery::Side::Receivable, Customer), 500);
    // Cancelling removes the aging row but leaves the ledger legs. There are four because of the
    // part payment: income, customer debit, cash and customer credit.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM AgingDr WHERE TranNo = ?", {tranNo}).toInt(), 0);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM SubTransactions WHERE TranNo = ?", {tranNo}).toInt(), 4)
        << "a cancelled return keeps its legs";
}

// The invoice a return names stays as it is while the return stands, or the return's row would
// stand alone as an open item of its own.
TEST_F(ReturnSavingTest, TheNamedInvoiceOrBillCannotGoWhileTheReturnStands)
{
    using SettledGuard::Side;
    const qint64 invoice = saveInvoice(Customer, "1");
    const qint64 bill = saveBill("1");
    qint64 saleRet = 0, purchaseRet = 0;
    ASSERT_EQ(save(ReturnSide::saleReturn(), saleReturn("0"), &saleRet), std::nullopt);
    ASSERT_EQ(save(ReturnSide::purchaseReturn(), purchaseReturn("0"), &purchaseRet), std::nullopt);

    // deleteStep and saveStep hand back a callable; the trailing parentheses run the check.
    const std::optional<Refusal> invoiceDelete = SettledGuard::deleteStep(db, Side::Receivable, invoice)();
    ASSERT_TRUE(invoiceDelete.has_value());
    EXPECT_EQ(invoiceDelete->message,
              "This invoice has been settled by Sale Return No. 1 and cannot be deleted.");
    // Only the date differs from the stored bill. That is enough for a refusal, because the return
    // refers to the bill by its date as well.
    const std::optional<Refusal> billMoved =
        SettledGuard::saveStep(db, Side::Payable, bill, {1, day.addDays(1), Vendor, "B-88", false})();
    ASSERT_TRUE(billMoved.has_value());
    EXPECT_TRUE(billMoved->message.startsWith("This bill has been settled by Purchase Return No. 1."))
        << billMoved->message.toStdString();

    SaleInvoice cancelled = reopen(ReturnSide::saleReturn(), saleRet);
    cancelled.cancelled = true;
    ASSERT_EQ(save(ReturnSide::saleReturn(), cancelled), std::nullopt);
    // With the return cancelled, the same delete check on the same invoice now lets it pass.
    EXPECT_FALSE(SettledGuard::deleteStep(db, Side::Receivable, invoice)().has_value())
        << "a cancelled return names nothing";
}

TEST_F(ReturnSavingTest, BillOpenAmountIsMatchedOnTheVendorsNumberToo)
{
    saveBill("1");
    EXPECT_DOUBLE_EQ(open(PendingQuery::Side::Payable, Vendor), 1000);

    // The open-bill key holds the vendor's number as the bill stored it.
    for (const char* other : {"B-89", "b-88"})
        EXPECT_NE(save(ReturnSide::purchaseReturn(), purchaseReturn("0.00", other)), std::nullopt) << other;
    // Blanks around the vendor's number are ignored, but letter case is not: "b-88" was refused
    // above. Of the 300 returned, 50 came back in cash, so 250 comes off the open 1000.
    ASSERT_EQ(save(ReturnSide::purchaseReturn(), purchaseReturn("50", " B-88 ")), std::nullopt);
    EXPECT_DOUBLE_EQ(open(PendingQuery::Side::Payable, Vendor), 750);
    // The return's row carries the bill's number, vendor number and date, which is how it nets
    // against the bill. It holds 300 returned, -50 received and 250 settled.
    EXPECT_EQ(
        joinedRows("SELECT DocNo, VendorInvNo, TranDate, TranType, TrAmount, \"Return\", Payment, TotPayment "
                   "FROM AgingCr WHERE TranType = 25"),
        "1:B-88:" + day.toString(Qt::ISODate).toStdString() + ":25:0:300:-50:250");
    // The typed dd/MM/yyyy date is stored in ISO form, and the vendor's number without its blanks.
    EXPECT_EQ(joinedRows("SELECT D1, D2, D2Date FROM Transactions WHERE TranType = 25"),
              "B-88:1:" + day.toString(Qt::ISODate).toStdString());
}

TEST_F(ReturnSavingTest, AReturnMustNameAnInvoiceOfItsPartyThatStands)
{
    const ReturnSide& s = ReturnSide::saleReturn();
    saveInvoice(Customer, "1");
    // Invoice 2 has two uses: it is the other customer's invoice that the table below must not
    // reach, and it is the one cancelled later.
    const qint64 others = saveInvoice(Other, "2");
    const QString numeric = "Sale invoice number must be a numeric figure.";
    const QString missing = "is not one of this customer's sale invoices of the year, or it is cancelled.";

    struct Case
    {
        const char* name;
        SaleInvoice doc;
        QString message; // a part of it
    };
    // Number and customer are right and only the date is a day off, which shows that the date is
    // part of the match.
    SaleInvoice wrongDate = saleReturn("0");
    wrongDate.d1Date = day.addDays(1).toString("dd/MM/yyyy");
    const Case cases[] = {
        {"no number", saleReturn("0", Customer, ""), numeric},
        {"a fraction", saleReturn("0", Customer, "12.5"), numeric},
        {"a sign", saleReturn("0", Customer, "-3"), numeric},
        {"zero", saleReturn("0", Customer, "0"), numeric},
        {"no such invoice", saleReturn("0", Customer, "9"), missing},
        {"another customer's invoice", saleReturn("0", Customer, "2"), missing},
        {"another date", wrongDate, missing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QString> refused = save(s, c.doc);
        // The message is dereferenced on the next line, so an accepted return has to stop the test
        // here.
        ASSERT_TRUE(refused.has_value());
        EXPECT_TRUE(refused->contains(c.message)) << refused->toStdString();
    }

    // The invoice is cancelled after the checks passed (another user): the save refuses inside
    // its transaction and writes nothing.
    db.exec("UPDATE Transactions SET \"Cancel\" = 1 WHERE TranNo = ?", {others});
    // Here the ordinary path refuses, because the checks already see the cancelled invoice.
    EXPECT_NE(save(s, saleReturn("0", Other, "2")), std::nullopt);
    // The invoice is put back in force while the return is posted, then cancelled again before the
    // store gets it. Calling the store directly skips the check chain, so only the store's own
    // look at the invoice can refuse.
    db.exec("UPDATE Transactions SET \"Cancel\" = 0 WHERE TranNo = ?", {others});
    const SaleInvoice d = saleReturn("0", Other, "2");
    const SaleInvoiceTotals t = ReturnPosting::totals(d, ctx.CurrencyName);
    const PostedDocument posted = ReturnPosting::post(s, d, t, ctx, true, QDateTime::currentDateTime());
    db.exec("UPDATE Transactions SET \"Cancel\" = 1 WHERE TranNo = ?", {others});
    EXPECT_THROW(DocumentStore(db, 35, ctx.FYID).save(posted), DocumentError);
    // The count covers the whole test: neither the refused cases nor the failed save left a return
    // behind.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Transactions WHERE TranType = 35").toInt(), 0);
}

TEST_F(ReturnSavingTest, RefusalsOfTheAmounts)
{
    saveInvoice(Customer, "1");
    const ReturnSide& s = ReturnSide::saleReturn();
    SaleInvoice walkIn = saleReturn("100", 12001001);
    walkIn.partyName = "Walk-in (Cash) Customer";
    // The walk-in customer needs an invoice of their own. Without it the reference check would
    // refuse first and the credit rule would not be reached.
    saveInvoice(12001001, "3");
    walkIn.d1 = "3";
    SaleInvoice negativeNet = saleReturn("0");
    // The net is 300 - 400 = -100, so even a payment of 0 is more than the total.
    negativeNet.carriage = "-400";
    // The text (5.00) is read as minus five, and 300.01 is one cent above the 300 returned. The
    // walk-in return pays back 100 of 300, which would leave 200 as credit.
    const struct
    {
        const char* name;
        SaleInvoice doc;
        QString message;
    } cases[] = {
        {"cash pasted in parentheses", saleReturn("(5.00)"), "Amount paid cannot be below zero."},
        {"more paid back than returned", saleReturn("300.01"),
         "Amount paid cannot be greater then the total payable."},
        {"a net total below zero", negativeNet, "Amount paid cannot be greater then the total payable."},
        {"credit to the walk-in customer", walkIn,
         "Select a correct customer to give credit for balance amount. Credit cannot be given to a Walk-in "
         "(Cash) "
         "Customer."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(save(s, c.doc), std::optional<QString>(c.message));
    }
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Transactions WHERE TranType = 35").toInt(), 0);
    // Paying the whole 300 leaves nothing on credit, so the same document is now accepted.
    walkIn.received = "300";
    EXPECT_EQ(save(s, walkIn), std::nullopt) << "paid back in full";
}

TEST_F(ReturnSavingTest, StockAndKeptBalancesFollowReturnCancelAndDelete)
{
    saveInvoice(Customer, "1");
    saveBill("1");
    struct Case
    {
        const ReturnSide* side;
        SaleInvoice doc;
        double stockMoved; // of the return
        qint64 party;
        // The customer is credited 300 and debited the 100 refunded, giving -200. The vendor is
        // debited 300 and credited the 100 received, giving 200.
        double partyMoved; // debit less credit of the return on the party
    };
    const Case cases[] = {
        {&ReturnSide::saleReturn(), saleReturn("100"), 2, Customer, -200},
        {&ReturnSide::purchaseReturn(), purchaseReturn("100"), -2, Vendor, 200},
    };
    const QList<int> types = {11, 22, 25, 32, 35};
    // Each reading also compares the kept sum with one computed afresh from the lines of
    // uncancelled documents, so a kept balance that drifts shows at the step that caused it.
    auto stock = [&] {
        // Kept sums against the lines themselves; a code in other letter case names the item.
        const double kept = KeptBalances::item(db, ctx.FYID, "0001", -1, {}, types).balance();
        const double lines =
            db.scalar("SELECT SUM(COALESCE(StockIn, 0) - COALESCE(StockOut, 0)) FROM StockFlow f "
                      "JOIN Transactions t ON t.TranNo = f.TranNo WHERE t.\"Cancel\" = 0 AND "
                      "f.ItemCode = '0001'")
                .toDouble();
        EXPECT_DOUBLE_EQ(kept, lines);
        return kept;
    };
    // The same double reading for an account; a party for which PartyBalance has no value counts
    // as 0.
    auto party = [&](qint64 code) {
        const double kept = KeptBalances::account(db, ctx.FYID, code).balance();
        EXPECT_DOUBLE_EQ(kept, PartyBalance::balance(db, ctx.FYID, QString::number(code)).value_or(0));
        return kept;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side->tranType);
        // The starting figures are taken in each round, after the invoice and bill are stored, so
        // only the return's own movement is measured.
        const double stockBefore = stock(), partyBefore = party(c.party);
        qint64 tranNo = 0;
        ASSERT_EQ(save(*c.side, c.doc, &tranNo), std::nullopt);
        EXPECT_DOUBLE_EQ(stock(), stockBefore + c.stockMoved);
        EXPECT_DOUBLE_EQ(party(c.party), partyBefore + c.partyMoved);
        // StockInfo has to give the same stock as the kept sums do.
        EXPECT_DOUBLE_EQ(StockInfo::stockBalance(db, ctx, "0001"), stockBefore + c.stockMoved);

        // The return is loaded afresh before each change, so what is saved is the stored state
        // with only the cancelled flag turned.
        SaleInvoice cancelled = reopen(*c.side, tranNo);
        cancelled.cancelled = true;
        ASSERT_EQ(save(*c.side, cancelled), std::nullopt);
        EXPECT_DOUBLE_EQ(stock(), stockBefore);
        EXPECT_DOUBLE_EQ(party(c.party), partyBefore);

        SaleInvoice again = reopen(*c.side, tranNo);
        again.cancelled = false;
        ASSERT_EQ(save(*c.side, again), std::nullopt);
        EXPECT_DOUBLE_EQ(stock(), stockBefore + c.stockMoved);
        // Three saves of the same return have to replace its legs and not add to them: a part-paid
        // return has four, where piled-up saves would give more.
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM SubTransactions WHERE TranNo = ?", {tranNo}).toInt(), 4)
            << "saved again: one set of legs";

        ASSERT_TRUE(DocumentStore(db, c.side->tranType, ctx.FYID).remove(tranNo));
        EXPECT_DOUBLE_EQ(stock(), stockBefore);
        EXPECT_DOUBLE_EQ(party(c.party), partyBefore);
        // SQL parameters cannot stand for a table name, so the side's aging table is put into the
        // text and only tranNo is bound.
        EXPECT_EQ(
            db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TranNo = ?").arg(c.side->agingTable),
                      {tranNo})
                .toInt(),
            0);
    }
}

// Each check refuses with its own message while the ones before it pass; nothing is written.
TEST_F(ReturnSavingTest, ChecksRefuseInTheirOrderWithTheirMessages)
{
    saveInvoice(Customer, "1");
    saveBill("1");
    // Number 1 of each side is taken by a return already.
    ASSERT_EQ(save(ReturnSide::saleReturn(), saleReturn("0")), std::nullopt);
    ASSERT_EQ(save(ReturnSide::purchaseReturn(), purchaseReturn("0")), std::nullopt);
    // Taken after the setup saves and compared at the end, so a refused return that still wrote a
    // header would show.
    const int stored = db.scalar("SELECT COUNT(*) FROM Transactions").toInt();

    using Change = std::function<void(SaleInvoice&)>;
    // Each change spoils one thing in a return that would otherwise pass, and the same change is
    // applied to both sides.
    struct Case
    {
        Change change;
        QString sale, purchase; // the message of each side
    };
    // The first case changes nothing and meets the number already taken. Most others move to
    // number 2 to get past that check and reach their own. Both d1 and d2 are set to "x" because
    // the sides read their reference from different fields. An emptied empId is refused, while the
    // value a new document starts with is accepted.
    const QList<Case> cases = {
        {[](SaleInvoice&) {}, "This Serial No. already exists. Saving this would create duplicate values.",
         "This Serial No. already exists. Saving this would create duplicate values."},
        {[this](SaleInvoice& d) { d.docNo = "2", d.date = ctx.FYStart.addDays(-1); },
         "Transaction date cannot be before starting date of financial year.",
         "Transaction date cannot be before starting date of financial year."},
        {[this](SaleInvoice& d) { d.docNo = "2", d.date = ctx.FYEnd.addDays(1); },
         "Transaction date cannot be after ending date of financial year.",
         "Transaction date cannot be after ending date of financial year."},
        {[](SaleInvoice& d) { d.docNo = ""; }, "Serial number must be a numeric figure.",
         "Serial number must be a numeric figure."},
        {[](SaleInvoice& d) { d.docNo = "2", d.d1 = d.d2 = "x"; },
         "Sale invoice number must be a numeric figure.", "Purchase number must be a numeric figure."},
        {[](SaleInvoice& d) { d.docNo = "2", d.incomeCode = d.partyCode; },
         "Select a correct income account.", "Select a correct expense account."},
        {[](SaleInvoice& d) { d.docNo = "2", d.partyName.clear(); },
         "Select a correct customer. You may select Account Code '12001001' for a Walk-in (Cash) Customer.",
         "Select a correct vendor. You may select Account Code '21001001' for a Retail / Cash Purchase "
         "Return."},
        {[](SaleInvoice& d) { d.docNo = "2", d.locationId.reset(); },
         "Select a correct location of inventory.", "Select a correct location of inventory."},
        {[](SaleInvoice& d) { d.docNo = "2", d.empId.reset(); },
         "Select a correct employee or leave it blank if you do not want to save an employee reference.",
         "Select a correct employee or leave it blank if you do not want to save an employee reference."},
        {[](SaleInvoice& d) { d.docNo = "2", d.terms.clear(); }, "Credit days must be a numeric figure.",
         "Credit days must be a numeric figure."},
        {[](SaleInvoice& d) { d.docNo = "2", d.received = "300.01"; },
         "Amount paid cannot be greater then the total payable.",
         "Amount received cannot be greater then the total receivable."},
    };
    for (int i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        // Fresh documents are built for each case, so one change does not carry over into the
        // next.
        SaleInvoice sale = saleReturn("0");
        cases[i].change(sale);
        EXPECT_EQ(save(ReturnSide::saleReturn(), sale), std::optional<QString>(cases[i].sale));
        SaleInvoice purchase = purchaseReturn("0");
        cases[i].change(purchase);
        EXPECT_EQ(save(ReturnSide::purchaseReturn(), purchase), std::optional<QString>(cases[i].purchase));
    }
    // The vendor's number is required on purchase returns only. On a sale return d1 is the invoice
    // reference, so this case has no counterpart in the table.
    SaleInvoice noVendorNo = purchaseReturn("0");
    noVendorNo.docNo = "2";
    noVendorNo.d1.clear();
    EXPECT_EQ(save(ReturnSide::purchaseReturn(), noVendorNo),
              std::optional<QString>("Select correct vendor invoice number."));
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Transactions").toInt(), stored);
}

// What was sold (bought) bounds what comes back: each item of the invoice (bill), all its returns
// together, a return saved again counted once; an item it does not hold is refused.
TEST_F(ReturnSavingTest, ReturnsTogetherTakeBackNoMoreOfAnItemThanTheInvoiceOrBillHolds)
{
    saveInvoice(Customer, "1");
    saveBill("1");
    using StockTestData::line;
    for (const ReturnSide* side : {&ReturnSide::saleReturn(), &ReturnSide::purchaseReturn()}) {
        SCOPED_TRACE(side->tranType);
        const QString on = side->sale ? "invoiced on sale invoice No. 1" : "billed on purchase No. 1";
        const QString most =
            side->sale ? "This return can take back at most " : "This return can send back at most ";
        const QString notOn = side->sale ? "Item 0002 Nail (Acme) is not on sale invoice No. 1."
                                         : "Item 0002 Nail (Acme) is not on purchase No. 1.";
        // Only the number and the lines are replaced; party, date and reference stay those of the
        // invoice or bill saved above.
        auto of = [&](const QString& docNo, const QVector<SaleInvoiceLine>& lines) {
            SaleInvoice d = side->sale ? saleReturn("0") : purchaseReturn("0");
            d.docNo = docNo;
            d.lines = lines;
            return d;
        };
        // Builds the part that the quantity refusals share. QString::number writes 10.0 as "10",
        // so whole quantities appear without decimals.
        auto hammer = [&](double sold, double returned) {
            return "Item 0001 Hammer (Acme): " + QString::number(sold) + " " + on + ", " +
                   QString::number(returned) + " already returned. ";
        };
        // Quantities are added up per item before they are compared: four lines of 3 make 12, over
        // the 10 held, though each line alone would fit. In the second case the first line is
        // acceptable and the other item alone causes the refusal.
        const struct
        {
            const char* name;
            QVector<SaleInvoiceLine> lines;
            QString message;
        } refused[] = {
            {"more than the invoice holds", {line("0001", 15, 100)}, hammer(10, 0) + most + "10."},
            {"an item not on it", {line("0001", 1, 100), line("0002", 1, 3)}, notOn},
            {"one line four times", QVector<SaleInvoiceLine>(4, line("0001", 3, 100)),
             hammer(10, 0) + most + "10."},
        };
        for (const auto& c : refused) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(save(*side, of("1", c.lines)), std::optional<QString>(c.message));
        }

        qint64 first = 0, second = 0;
        // Two lines of one item, 5 and 3, count as 8 returned. That leaves 2, so 2.5 is refused
        // below while exactly 2 is accepted, after which even 0.01 is too much.
        ASSERT_EQ(save(*side, of("1", {line("0001", 5, 100), line("0001", 3, 100)}), &first), std::nullopt);
        EXPECT_EQ(save(*side, of("2", {line("0001", 2.5, 100)})),
                  std::optional<QString>(hammer(10, 8) + most + "2."));
        ASSERT_EQ(save(*side, of("2", {line("0001", 2, 100)}), &second), std::nullopt);
        EXPECT_EQ(save(*side, of("3", {line("0001", 0.01, 100)})),
                  std::optional<QString>(hammer(10, 10) + "Nothing more of it can be returned."));

        // Saved again, a return counts once: its stored version is left out.
        ASSERT_EQ(save(*side, reopen(*side, first)), std::nullopt);
        // Raising the first line from 5 to 6 makes this return 9. Its own stored 8 is left out, so
        // the other return's 2 is what counts as returned, and at most 8 fits.
        SaleInvoice more = reopen(*side, first);
        more.lines[0][SaleInvoiceLine::Crtn] = 6.0;
        // Setting the quantity does not touch the line's amounts, so they are worked out again
        // before the save.
        SaleInvoiceMath::calcLine(more.lines[0]);
        EXPECT_EQ(save(*side, more), std::optional<QString>(hammer(10, 2) + most + "8."));
        // A cancelled return takes nothing back.
        SaleInvoice cancelled = reopen(*side, second);
        cancelled.cancelled = true;
        ASSERT_EQ(save(*side, cancelled), std::nullopt);
        // With the second return cancelled nothing else is counted, and the 9 refused above now
        // fits within 10.
        EXPECT_EQ(save(*side, more), std::nullopt);
        // Restoring a cancelled return is checked like a new one: it wants 2, but the first return
        // now holds 9 of the 10.
        cancelled = reopen(*side, second);
        cancelled.cancelled = false;
        EXPECT_EQ(save(*side, cancelled), std::optional<QString>(hammer(10, 9) + most + "1."))
            << "taken back into force, it is counted again";
        // A sale return fills StockIn and a purchase return StockOut, so adding both columns gives
        // the returned quantity on either side. The failed restore left the 9 unchanged.
        EXPECT_EQ(
            db.scalar("SELECT SUM(COALESCE(f.StockIn, 0) + COALESCE(f.StockOut, 0)) FROM StockFlow f "
                      "JOIN Transactions t ON t.TranNo = f.TranNo WHERE t.TranType = ? AND t.\"Cancel\" = 0",
                      {side->tranType})
                .toDouble(),
            9);
    }
}

// Two clerks each check a return of the whole invoice (bill) while the other's is not saved yet;
// the second save finds the first one's committed return inside its own transaction.
TEST_F(ReturnSavingTest, TheSecondOfTwoReturnsCheckedTogetherIsRefusedAtItsSave)
{
    saveInvoice(Customer, "1");
    saveBill("1");
    for (const ReturnSide* side : {&ReturnSide::saleReturn(), &ReturnSide::purchaseReturn()}) {
        SCOPED_TRACE(side->tranType);
        DocumentStore store(db, side->tranType, ctx.FYID);
        // Both returns are checked and posted before either is stored, so each check sees the full
        // 10 items as still returnable.
        QList<PostedDocument> posted;
        for (const char* docNo : {"1", "2"}) {
            SaleInvoice d = side->sale ? saleReturn("0") : purchaseReturn("0");
            d.docNo = docNo;
            d.lines = {StockTestData::line("0001", 10, 100)};
            const SaleInvoiceTotals t = ReturnPosting::totals(d, ctx.CurrencyName);
            ASSERT_FALSE(ReturnChecks::chain(*side, d, t, ctx, store).firstStop());
            posted << ReturnPosting::post(*side, d, t, ctx, true, QDateTime::currentDateTime());
        }
        ASSERT_NO_THROW(store.save(posted[0]));
        // The exception is caught by hand because its text is examined; reaching the line after
        // the save means that it was wrongly accepted.
        try {
            store.save(posted[1]);
            ADD_FAILURE() << "the second return was saved";
        } catch (const DocumentError& e) {
            EXPECT_TRUE(e.text().startsWith("Item 0001 Hammer (Acme): 10 ")) << e.text().toStdString();
            EXPECT_TRUE(e.text().contains(", 10 already returned.")) << e.text().toStdString();
        }
        // The first return stays and the refused one leaves no header.
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Transactions WHERE TranType = ?", {side->tranType}).toInt(),
                  1);
    }
}

// The vendor's number keys a bill's open rows. Typed with blanks around it on the bill, the return
// or the payment, it is one number; rows an earlier version stored with the blanks match it too.
TEST_F(ReturnSavingTest, AVendorNumberTypedWithBlanksIsOneNumberOnBillReturnAndPayment)
{
    const qint64 typed = saveBill("1", "B-88 ");
    const qint64 stored = saveBill("2", "B-90");
    // Posting trims the number, as bill 1 shows, so the blanks are written straight into the
    // tables. The header and the aging row are changed alike, since both carry the number.
    db.exec("UPDATE Transactions SET D1 = ' B-90 ' WHERE TranNo = ?", {stored});
    db.exec("UPDATE AgingCr SET VendorInvNo = ' B-90 ' WHERE TranNo = ?", {stored});
    EXPECT_EQ(joinedRows("SELECT D1 FROM Transactions WHERE TranType = 22 ORDER BY DocNo"), "B-88| B-90 ");

    // The vendor has two open bills here, so the row is looked up by vendor number, and this
    // lambda hides the fixture's open(), which reads only the first row. A result of -1 means that
    // no row matched, which cannot be mistaken for a settled bill.
    auto open = [this](const char* vendorNo) {
        const Recordset rs = PendingQuery(db, PendingQuery::Side::Payable, ctx.FYID).open(Vendor);
        const int row = PendingQuery::find(PendingQuery::Side::Payable, rs, vendorNo);
        return row < 0 ? -1.0 : rs.value(row, "BalAmt").toDouble();
    };
    // For each bill the number is typed in one form on the return and in another on the payment,
    // so a match has to ignore blanks on both sides.
    const struct
    {
        const char* docNo;
        qint64 bill;
        const char *onReturn, *onPayment;
    } cases[] = {{"1", typed, "B-88", " B-88"}, {"2", stored, "B-90", "B-90 "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.docNo);
        EXPECT_DOUBLE_EQ(open(c.onReturn), 1000);
        SaleInvoice r = purchaseReturn("0", c.onReturn);
        r.docNo = c.docNo;
        r.d2 = c.docNo;
        ASSERT_EQ(save(ReturnSide::purchaseReturn(), r), std::nullopt);
        // The open amount falls from 1000 by the 300 returned, and then by the 100 paid to 600
        // once the payment is stored.
        EXPECT_DOUBLE_EQ(open(c.onReturn), 700);

        ReceiptPayment p;
        p.mode = ReceiptPayment::Mode::Payment;
        p.docNo = c.docNo;
        p.date = day;
        p.partyCode = QString::number(Vendor);
        p.partyName = "North Traders";
        p.bankCode = "10001001";
        p.bankName = "Cash in Hand";
        SettlementRow row;
        // On a payment InvoiceNo holds the vendor's number and DocNo the bill's, whereas the
        // fixture's receipt puts the invoice number itself in InvoiceNo.
        row[SettlementRow::InvoiceNo] = c.onPayment;
        row[SettlementRow::DocNo] = c.docNo;
        row[SettlementRow::InvoiceDate] = day;
        row[SettlementRow::TotPayment] = 100;
        row[SettlementRow::Payment] = 100;
        row[SettlementRow::PartyCode] = Vendor;
        p.rows << row;
        ASSERT_NO_THROW(
            DocumentStore(db, 28, ctx.FYID)
                .save(ReceiptPaymentPosting::post(p, ReceiptPaymentTotals::of(p, ctx.CurrencyName), ctx,
                                                  QDateTime::currentDateTime())));
        EXPECT_DOUBLE_EQ(open(c.onPayment), 600);
        // Saved again as it stands, its vendor's number typed either way, the bill keeps what names it.
        EXPECT_FALSE(
            SettledGuard::saveStep(db, SettledGuard::Side::Payable, c.bill,
                                   {QString(c.docNo).toLongLong(), day, Vendor, c.onPayment, false})()
                .has_value());
        // Both the payment and the return now hold the bill. They carry the same number as the
        // bill, so one argument fills both places in the expected text.
        const std::optional<Refusal> gone =
            SettledGuard::deleteStep(db, SettledGuard::Side::Payable, c.bill)();
        ASSERT_TRUE(gone.has_value());
        EXPECT_EQ(gone->message.toStdString(),
                  QStringLiteral("This bill has been settled by Vendor Payment No. %1 "
                                 "and Purchase Return No. %1 and cannot be deleted.")
                      .arg(c.docNo)
                      .toStdString());
    }
    // Only the return and payment rows are read; the second bill's own row still holds the blanks
    // written above.
    EXPECT_EQ(joinedRows("SELECT DISTINCT VendorInvNo FROM AgingCr WHERE TranType IN (25, 28) ORDER BY 1"),
              "B-88|B-90")
        << "saved trimmed";
    // Each return and payment has joined its bill's row. One that failed to match would show up as
    // a further open item.
    EXPECT_EQ(PendingQuery(db, PendingQuery::Side::Payable, ctx.FYID).open(Vendor).recordCount(), 2);
    EXPECT_TRUE(KeptBalances::check(db).isEmpty());
}

// An invoice (bill) carried from the opening balances holds no items: all its returns together
// take back no more than its amount.
TEST_F(ReturnSavingTest, ReturnsOfAnOpeningInvoiceOrBillTakeBackNoMoreThanItsAmount)
{
    // The aging rows hang on the year's existing type 11 transaction and no stock lines are added
    // for them, so returns against them can be limited by amount only.
    const QVariant opening =
        db.scalar("SELECT TranNo FROM Transactions WHERE TranType = 11 AND FYID = ?", {ctx.FYID});
    const QString date = day.toString(Qt::ISODate);
    const QStringList columns{"TranNo",   "DocNo",    "DocNo2", "TranDate",   "TranDate2", "PartyCode",
                              "TranType", "TrAmount", "Return", "TotPayment", "FYID"};
    // The sale side gets invoice 7 and the purchase side bill 1 with vendor number OB-5, each open
    // at 500; the returns below have to use exactly these references.
    db.insert("AgingDr", columns, {opening, 7, 7, date, date, Customer, 11, 500.0, 0.0, 0.0, ctx.FYID});
    db.insert("AgingCr", columns + QStringList{"VendorInvNo"},
              {opening, 1, 1, date, date, Vendor, 11, 500.0, 0.0, 0.0, ctx.FYID, "OB-5"});
    using StockTestData::line;
    for (const ReturnSide* side : {&ReturnSide::saleReturn(), &ReturnSide::purchaseReturn()}) {
        SCOPED_TRACE(side->tranType);
        // A single item at the given value makes the return's total equal to that value.
        auto of = [&](const QString& docNo, double value) {
            SaleInvoice d = side->sale ? saleReturn("0", Customer, "7") : purchaseReturn("0", "OB-5");
            d.docNo = docNo;
            d.lines = {line("0001", 1, value)};
            return d;
        };
        const QString carried = side->sale
                                    ? "Sale invoice No. 7 was carried from the opening balances at 500.00 "
                                      "and holds no items; its returns already take back "
                                    : "Purchase No. 1 was carried from the opening balances at 500.00 and "
                                      "holds no items; its returns already send back ";
        qint64 first = 0;
        // This takes 300 of the 500. The next return of 250 goes over the 200 left, exactly 200 is
        // accepted, and after that even 1 is refused.
        ASSERT_EQ(save(*side, of("1", 300), &first), std::nullopt);
        EXPECT_EQ(save(*side, of("2", 250)),
                  std::optional<QString>(carried + "300.00. This return can " +
                                         (side->sale ? "take back" : "send back") + " at most 200.00."));
        ASSERT_EQ(save(*side, reopen(*side, first)), std::nullopt) << "saved again, it counts once";
        ASSERT_EQ(save(*side, of("2", 200)), std::nullopt);
        EXPECT_EQ(save(*side, of("3", 1)),
                  std::optional<QString>(carried + "500.00. Nothing more can be returned against it."));
    }
}

} // namespace
