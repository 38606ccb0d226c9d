/*
 * Checks both directions of the link between invoices and the receipts or payments that settle
 * them. The first test saves settlements and then asks whether the invoice may still be changed,
 * cancelled or deleted. The second picks an invoice, changes it behind the document's back and
 * then saves the receipt or payment. A refusal comes back as a value from the guard steps, but as
 * a DocumentError from saving.
 */
#include "documents/common/SettledGuard.h"

#include "documents/cash/CashTestData.h"
#include "support/DbFixture.h"

using namespace CashTestData;

namespace {

using Side = SettledGuard::Side;
using Mode = ReceiptPayment::Mode;

class SettledGuardTest : public DbFixture
{
protected:
    QDate day(int n) const { return ctx.FYStart.addDays(n); }
    // saveStep only prepares the check and returns it as a function; the second pair of brackets
    // runs it. An empty result means the save may go on.
    std::optional<Refusal> onSave(Side side, qint64 tranNo, const SettledGuard::Identity& next) const
    {
        return SettledGuard::saveStep(db, side, tranNo, next)();
    }
};

} // namespace

TEST_F(SettledGuardTest, ASettledInvoiceKeepsWhatIdentifiesIt)
{
    const qint64 settled = invoice(db, ctx.FYID, 32, 105, day(1), Customer, 800);
    const qint64 open = invoice(db, ctx.FYID, 32, 106, day(1), Customer, 800);
    const qint64 bill = invoice(db, ctx.FYID, 22, 3, day(1), Vendor, 500, false, "B-7");
    // Another bill of the same vendor number and date, not settled.
    const qint64 twin = invoice(db, ctx.FYID, 22, 4, day(1), Vendor, 500, false, "B-7");
    ReceiptPayment r = document(Mode::Receipt, "4", day(3));
    r.rows = {row(qint64(105), day(1), Customer, 100)};
    save(db, ctx, r);
    // The same receipt is saved again under another number, so two receipts name invoice 105 and
    // the message has to list both, 4 and 9.
    r.docNo = "9";
    r.cancelled = true; // a cancelled receipt still names the invoice
    save(db, ctx, r);
    ReceiptPayment p = document(Mode::Payment, "2", day(3));
    // The last argument is the number of the bill itself. It ties the payment to bill 3 and leaves
    // the twin free.
    p.rows = {row("B-7", day(1), Vendor, 100, 0, 0, 0, qint64(3))};
    save(db, ctx, p);

    const QString invoiceText =
        "This invoice has been settled by Customer Receipt No. 4, 9. Its number, date and "
        "customer cannot be changed and it cannot be cancelled.";
    const QString billText =
        "This bill has been settled by Vendor Payment No. 2. Its number, vendor invoice no., "
        "date and vendor cannot be changed and it cannot be cancelled.";
    struct Case
    {
        const char* name;
        Side side;
        qint64 tranNo;
        // The identity the invoice would have after the save: number, date, party, vendor invoice
        // number and whether it is cancelled. A change in one of them is enough for a refusal.
        SettledGuard::Identity next;
        QString message;
    };
    // The new invoice has TranNo 0 and passes although it carries the settled number 105, so the
    // check goes by the stored document and not by the number typed.
    const Case cases[] = {
        {"remarks or amounts only", Side::Receivable, settled, {105, day(1), Customer, "", false}, ""},
        {"number changed", Side::Receivable, settled, {115, day(1), Customer, "", false}, invoiceText},
        {"date changed", Side::Receivable, settled, {105, day(2), Customer, "", false}, invoiceText},
        {"party changed", Side::Receivable, settled, {105, day(1), 12001003, "", false}, invoiceText},
        {"cancelled", Side::Receivable, settled, {105, day(1), Customer, "", true}, invoiceText},
        {"an unsettled invoice changes freely",
         Side::Receivable,
         open,
         {116, day(2), 12001003, "", true},
         ""},
        {"a new invoice", Side::Receivable, 0, {105, day(1), Customer, "", false}, ""},
        {"bill unchanged", Side::Payable, bill, {3, day(1), Vendor, "B-7", false}, ""},
        {"vendor number changed", Side::Payable, bill, {3, day(1), Vendor, "B-8", false}, billText},
        {"bill number changed", Side::Payable, bill, {13, day(1), Vendor, "B-7", false}, billText},
        {"the unsettled twin", Side::Payable, twin, {4, day(1), Vendor, "B-8", true}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Refusal> stop = onSave(c.side, c.tranNo, c.next);
        // No refusal is compared as an empty text, so one column of the table covers both
        // outcomes.
        EXPECT_EQ(stop ? stop->message : QString(), c.message);
        if (stop)
            EXPECT_EQ(stop->title, "Cannot Save");
    }

    struct Deleting
    {
        Side side;
        qint64 tranNo;
        QString message;
    };
    // Deleting needs no new identity: being settled is enough to refuse it, and the message names
    // the same receipts or payment as on saving.
    const Deleting deleting[] = {
        {Side::Receivable, settled,
         "This invoice has been settled by Customer Receipt No. 4, 9 and cannot be deleted."},
        {Side::Receivable, open, ""},
        {Side::Payable, bill, "This bill has been settled by Vendor Payment No. 2 and cannot be deleted."},
        {Side::Payable, twin, ""},
    };
    for (const Deleting& d : deleting) {
        SCOPED_TRACE(d.tranNo);
        const std::optional<Refusal> stop = SettledGuard::deleteStep(db, d.side, d.tranNo)();
        EXPECT_EQ(stop ? stop->message : QString(), d.message);
        if (stop)
            EXPECT_EQ(stop->title, "Cannot Delete");
    }
}

// Each case goes through the same steps: create the invoice, build the document that settles it,
// apply the other user's change, save, and clear up. Where a message is expected, the save must
// throw and leave no document behind.
TEST_F(SettledGuardTest, AReceiptOrPaymentIsRefusedWhenItsInvoiceNoLongerStands)
{
    struct Case
    {
        const char* name;
        Mode mode;
        // What another window or user does to the picked invoice (its TranNo bound).
        QStringList theirs;
        // A cancelled receipt saves even though its invoice was deleted, since it settles nothing.
        bool cancelledDocument = false;
        QString message; // empty: saved
    };
    const QString invoiceGone =
        "Sale Invoice No. 105 was deleted, cancelled or changed after it was picked. Pick it again.";
    const QString billGone =
        "Purchase Invoice No. B-7 was deleted, cancelled or changed after it was picked. Pick it again.";
    const Case cases[] = {
        {"invoice untouched", Mode::Receipt, {}, false, ""},
        {"invoice deleted", Mode::Receipt, {"DELETE FROM Transactions WHERE TranNo = ?"}, false, invoiceGone},
        {"invoice cancelled",
         Mode::Receipt,
         {"UPDATE Transactions SET \"Cancel\" = 1 WHERE TranNo = ?"},
         false,
         invoiceGone},
        {"invoice given another customer",
         Mode::Receipt,
         {"UPDATE Transactions SET partycode2 = 12001003 WHERE TranNo = ?",
          "UPDATE AgingDr SET PartyCode = 12001003 WHERE TranNo = ?"},
         false,
         invoiceGone},
        {"invoice given another date",
         Mode::Receipt,
         {"UPDATE AgingDr SET TranDate = '2000-01-01' WHERE TranNo = ?"},
         false,
         invoiceGone},
        {"a cancelled receipt settles nothing",
         Mode::Receipt,
         {"DELETE FROM Transactions WHERE TranNo = ?"},
         true,
         ""},
        {"bill untouched", Mode::Payment, {}, false, ""},
        {"bill deleted", Mode::Payment, {"DELETE FROM Transactions WHERE TranNo = ?"}, false, billGone},
        {"bill cancelled",
         Mode::Payment,
         {"UPDATE Transactions SET \"Cancel\" = 1 WHERE TranNo = ?"},
         false,
         billGone},
        {"bill given another vendor number",
         Mode::Payment,
         {"UPDATE AgingCr SET VendorInvNo = 'B-8' WHERE TranNo = ?"},
         false,
         billGone},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool receipt = c.mode == Mode::Receipt;
        const int type = receipt ? 38 : 28;
        // A fresh invoice for each case, as the changes below may delete or alter it. Its number
        // is the same each time, so the expected messages can be fixed texts.
        const qint64 picked = receipt ? invoice(db, ctx.FYID, 32, 105, day(1), Customer, 800)
                                      : invoice(db, ctx.FYID, 22, 3, day(1), Vendor, 500, false, "B-7");
        // The number rises with each case, so the documents to be saved run from 1 upwards.
        ReceiptPayment d = document(c.mode, QString::number(++number), day(3));
        d.cancelled = c.cancelledDocument;
        d.rows = {receipt ? row(qint64(105), day(1), Customer, 100)
                          : row("B-7", day(1), Vendor, 100, 0, 0, 0, qint64(3))};
        // Must come after the rows are filled and before the save: the document still holds the
        // old details while the book has moved on.
        for (const QString& sql : c.theirs)
            db.exec(sql, {picked});
        // Counted after the other user's changes and right before the save, so a higher count
        // after a refusal would mean that part of the document was kept.
        const int before = db.scalar("SELECT COUNT(*) FROM Transactions WHERE TranType = ?", {type}).toInt();
        if (c.message.isEmpty()) {
            EXPECT_NO_THROW(save(db, ctx, d));
        } else {
            try {
                save(db, ctx, d);
                // Reached only if the save did not throw. Without it a missing refusal could pass
                // unnoticed here.
                ADD_FAILURE() << "saved";
            } catch (const DocumentError& e) {
                EXPECT_EQ(e.text(), c.message);
            }
            EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Transactions WHERE TranType = ?", {type}).toInt(),
                      before);
        }
        // Removes the invoices, receipts and payments of this case, so that the next one can
        // create invoice 105 or bill 3 again without an older copy beside it.
        db.exec("DELETE FROM Transactions WHERE TranType IN (22, 28, 32, 38)");
    }
}
