/*
 * Runs receipts and payments through the checks made before a save and pins down which refusal
 * comes first. The fixture puts a customer, a vendor and a bank account into the test database,
 * and firstStop() gives the document and a matching store to the chain. The big test saves one
 * receipt and one payment, then takes a fresh document for every table row, edits it and compares
 * the refusal. Where an edit breaks two things, the expected message shows which check goes first.
 * The last test asks foreignRow() directly which grid row the focus goes to.
 */
#include "documents/cash/ReceiptPaymentChecks.h"

#include "documents/cash/CashTestData.h"
#include "support/DbFixture.h"

#include <functional>

using namespace CashTestData;

namespace {

using Mode = ReceiptPayment::Mode;

class ReceiptPaymentChecksTest : public DbFixture
{
protected:
    void SetUp() override
    {
        // The base fixture has to run before the insert, which needs the database.
        DbFixture::SetUp();
        // The party and bank accounts the documents name.
        db.exec("INSERT INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID) VALUES "
                "(12001002, 'Alpha Traders', 120, 12001), (21001002, 'Alpha Traders', 210, 21001), "
                "(11001001, 'City Bank', 110, 11001)");
    }

    // Gives the refusal of the first check that stops the document, or nullopt when it may be
    // saved. The store is built anew on each call from the document's own transaction type, so
    // serial numbers are compared within that type: payment 6 does not block receipt 6.
    std::optional<Refusal> firstStop(const ReceiptPayment& d) const
    {
        const DocumentStore store(db, d.kind().tranType, ctx.FYID, ReceiptPaymentPosting::lines(d.mode));
        return ReceiptPaymentChecks::chain(d, ctx, store).firstStop();
    }
};

} // namespace

TEST_F(ReceiptPaymentChecksTest, TheChecksRunInTheirOrder)
{
    const QDate inYear = ctx.FYStart.addDays(3);
    // Receipt 4 and payment 6 exist; a receipt numbered 6 is no duplicate.
    save(db, ctx, document(Mode::Receipt, "4", inYear));
    // The transaction number is kept for the case that edits this payment and has to be recognised
    // as its owner.
    const qint64 payment6 = save(db, ctx, document(Mode::Payment, "6", inYear));
    using Edit = std::function<void(ReceiptPayment&)>;
    struct Case
    {
        const char* name;
        Mode mode;
        // A std::function, since some edits capture this or payment6 and so cannot be plain
        // function pointers.
        Edit edit;
        QString message; // empty: the save may go on
        // Compared only when the document is refused; empty for refusals that send the user to no
        // particular control.
        QString focus;
    };
    const QString dup = "This Serial No. already exists. Saving this would create duplicate values.";
    const QString noValue = "Transaction must have some value greater than 0.";
    // Row numbers in the message count from 1, so the row at index 1 is reported as row 2. The
    // side is "credited" for a receipt and "debited" for a payment.
    const auto outOfRange = [](int row, const char* side) {
        return QStringLiteral(
                   "Row %1 of the grid: amounts cannot be negative, and W.H.T., advance adjusted and "
                   "discount together cannot exceed the total %2 to party.")
            .arg(row)
            .arg(QLatin1String(side));
    };
    // The party and the bank are checked by name and also by code: 12001077 and 11001077 are not
    // among the inserted accounts, so they are refused although the name is still filled in. The
    // range cases sit on both sides of the limit: 40 + 40 + 40 = 120 exceeds a total of 100
    // although no single deduction does, while 50 + 30 + 20 = 100 is let through. Totals are not
    // measured against what the invoice has open, so 99,999,999 passes.
    const Case cases[] = {
        {"a clean receipt", Mode::Receipt, [](ReceiptPayment&) {}, "", ""},
        {"a number of another type", Mode::Receipt, [](ReceiptPayment& d) { d.docNo = "6"; }, "", ""},
        {"a duplicate, before a bad date", Mode::Receipt,
         [this](ReceiptPayment& d) {
             // Number and date are both wrong here. The duplicate is the one reported, so its
             // check has to stay ahead of the date check.
             d.docNo = "4";
             d.date = ctx.FYStart.addDays(-1);
         },
         dup, "DocNo"},
        {"the edited payment keeps its number", Mode::Payment,
         [payment6](ReceiptPayment& d) {
             d.docNo = "6";
             // Number 6 is taken by this very payment. With its transaction number and serial in
             // stored, the document counts as an edit and is let through.
             d.stored = ReceiptPayment::Stored{payment6, 6};
         },
         "", ""},
        {"first day of the year", Mode::Receipt, [this](ReceiptPayment& d) { d.date = ctx.FYStart; }, "", ""},
        {"a day before the year", Mode::Receipt,
         [this](ReceiptPayment& d) { d.date = ctx.FYStart.addDays(-1); },
         "Transaction date cannot be before starting date of financial year.", ""},
        {"a day after the year", Mode::Receipt, [this](ReceiptPayment& d) { d.date = ctx.FYEnd.addDays(1); },
         "Transaction date cannot be after ending date of financial year.", ""},
        {"an empty number, before the party", Mode::Receipt,
         [](ReceiptPayment& d) {
             d.docNo = "";
             d.partyName = "";
         },
         "Serial number must be a numeric figure.", ""},
        {"no customer", Mode::Receipt, [](ReceiptPayment& d) { d.partyName = ""; },
         "Select a correct account from where payment has been received.", ""},
        {"no vendor", Mode::Payment, [](ReceiptPayment& d) { d.partyName = ""; },
         "Select a correct account to whom payment has been made.", ""},
        {"no bank, before the employee", Mode::Receipt,
         [](ReceiptPayment& d) {
             d.bankName = "";
             d.empId = std::nullopt;
         },
         "Select correct bank account.", ""},
        {"an unknown employee", Mode::Receipt, [](ReceiptPayment& d) { d.empId = std::nullopt; },
         "Select a correct employee or leave it blank if you do not want to save an employee reference.", ""},
        {"two invoices of other customers: the later named", Mode::Receipt,
         [](ReceiptPayment& d) {
             // Invoices 101 and 103 belong to other customers, and the message names the last of
             // them, not the first. The blank row at the end is passed over.
             d.rows = {row(qint64(101), QDate(), 12001009, 5), row(qint64(102), QDate(), Customer, 5),
                       row(qint64(103), QDate(), 12001008, 5), SettlementRow()};
         },
         "Sale Invoice No. 103 does not belong to Alpha Traders.", "AgingGrid"},
        {"a bill of another vendor", Mode::Payment,
         [](ReceiptPayment& d) { d.rows = {row("B-7", QDate(), 21001009, 5, 0, 0, 0, qint64(3))}; },
         "Purchase Invoice No. B-7 does not belong to Alpha Traders.", "AgingGrid"},
        {"amounts on a row without an invoice", Mode::Receipt,
         [](ReceiptPayment& d) {
             // The second row has no invoice, and its one amount is a discount of 3. That is
             // enough to refuse it, even with a total of 0.
             d.rows = {row(qint64(101), QDate(), Customer, 5), row(QVariant(), QDate(), 0, 0, 0, 0, 3)};
         },
         "Row 2 of the grid has amounts but no invoice. Select its invoice no. or clear its amounts.",
         "AgingGrid"},
        {"a rate alone on a row without a bill", Mode::Payment,
         [](ReceiptPayment& d) {
             SettlementRow r;
             r[SettlementRow::InvoiceNo] = "B-7"; // a vendor number typed, no bill chosen
             // The rate counts as an amount although total and tax are unset. A payment identifies
             // its bill by DocNo, which is empty here, so the typed vendor number does not make
             // the row valid.
             r[SettlementRow::WHTaxRt] = 2.0;
             d.rows = {r};
         },
         "Row 1 of the grid has amounts but no invoice. Select its invoice no. or clear its amounts.",
         "AgingGrid"},
        {"a customer deleted since it was chosen", Mode::Receipt,
         [](ReceiptPayment& d) { d.partyCode = "12001077"; },
         "Select a correct account from where payment has been received.", ""},
        {"a vendor code of a customer", Mode::Payment, [](ReceiptPayment& d) { d.partyCode = "12001002"; },
         "Select a correct account to whom payment has been made.", ""},
        {"a bank account deleted since it was chosen", Mode::Payment,
         [](ReceiptPayment& d) { d.bankCode = "11001077"; }, "Select correct bank account.", ""},
        {"a bank account", Mode::Receipt, [](ReceiptPayment& d) { d.bankCode = "11001001"; }, "", ""},
        {"a negative total credited", Mode::Receipt,
         [](ReceiptPayment& d) { d.rows = {row(qint64(101), QDate(), Customer, -5)}; },
         outOfRange(1, "credited"), "AgingGrid"},
        {"a discount above the total: a payment of -4,000", Mode::Payment,
         [](ReceiptPayment& d) { d.rows = {row("B-7", QDate(), Vendor, 800, 0, 0, 4800, qint64(3))}; },
         outOfRange(1, "debited"), "AgingGrid"},
        {"tax above the total, on the second row", Mode::Receipt,
         [](ReceiptPayment& d) {
             // The first row is in range, so the check has to go on to the second, where a tax of
             // 150 stands against a total of 100.
             d.rows = {row(qint64(101), QDate(), Customer, 50),
                       row(qint64(102), QDate(), Customer, 100, 150)};
         },
         outOfRange(2, "credited"), "AgingGrid"},
        {"tax, advance and discount together above the total", Mode::Receipt,
         [](ReceiptPayment& d) { d.rows = {row(qint64(101), QDate(), Customer, 100, 40, 40, 40)}; },
         outOfRange(1, "credited"), "AgingGrid"},
        {"a negative discount", Mode::Receipt,
         [](ReceiptPayment& d) { d.rows = {row(qint64(101), QDate(), Customer, 100, 0, 0, -10)}; },
         outOfRange(1, "credited"), "AgingGrid"},
        {"a negative advance adjusted", Mode::Receipt,
         [](ReceiptPayment& d) { d.rows = {row(qint64(101), QDate(), Customer, 100, 0, -1)}; },
         outOfRange(1, "credited"), "AgingGrid"},
        {"a negative rate", Mode::Receipt,
         [](ReceiptPayment& d) {
             d.rows = {row(qint64(101), QDate(), Customer, 100)};
             // The tax amount itself is 0; the negative rate alone is enough for a refusal.
             d.rows[0][SettlementRow::WHTaxRt] = -2.0;
         },
         outOfRange(1, "credited"), "AgingGrid"},
        {"deductions that take the whole total", Mode::Receipt,
         [](ReceiptPayment& d) { d.rows = {row(qint64(101), QDate(), Customer, 100, 50, 30, 20)}; }, "", ""},
        {"more than any invoice is open for", Mode::Receipt,
         [](ReceiptPayment& d) { d.rows = {row(qint64(101), QDate(), Customer, 99999999)}; }, "", ""},
        {"a row out of range is said before nothing credited", Mode::Receipt,
         [](ReceiptPayment& d) {
             // The tax of 5 exceeds the total of 0, and the document is worth nothing as well. The
             // range message wins, as it points to the row at fault.
             d.advance = "0.00";
             d.rows = {row(qint64(101), QDate(), Customer, 0, 5)};
         },
         outOfRange(1, "credited"), "AgingGrid"},
        {"no rows and no advance", Mode::Payment,
         [](ReceiptPayment& d) {
             d.advance = "0.00";
             // Blank rows are neither an error nor a value, so a zero advance leaves nothing to
             // pay.
             d.rows = {SettlementRow(), SettlementRow()};
         },
         noValue, ""},
        {"rows of nothing and no advance", Mode::Receipt,
         [](ReceiptPayment& d) {
             d.advance = "0.00";
             // Choosing an invoice is not enough, since a total of 0 settles nothing.
             d.rows = {row(qint64(101), QDate(), Customer, 0)};
         },
         noValue, ""},
        {"a settled row and no advance", Mode::Receipt,
         [](ReceiptPayment& d) {
             d.advance = "0.00";
             // One cent settled is enough without an advance.
             d.rows = {row(qint64(101), QDate(), Customer, 0.01)};
         },
         "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReceiptPayment d = document(c.mode, "9", inYear);
        // Set before the edit, so that a case can take it away again. Without it, a case with no
        // rows would end in the refusal for having no value.
        d.advance = QStringLiteral("100.00"); // an advance alone is a value
        c.edit(d);
        const std::optional<Refusal> stop = firstStop(d);
        // A document that passes gives a null QString, which Qt treats as equal to the empty
        // message in the table.
        EXPECT_EQ(stop ? stop->message : QString(), c.message);
        if (stop) {
            EXPECT_EQ(stop->title, "Cannot Save");
            EXPECT_EQ(stop->focus, c.focus);
        }
    }
}

// The expected indexes follow from two steps: find the last row whose invoice belongs to another
// customer, then return the first row that carries the same invoice number.
TEST_F(ReceiptPaymentChecksTest, TheGridGoesToTheFirstRowOfTheInvoiceNamed)
{
    ReceiptPayment d = document(Mode::Receipt, "1", ctx.FYStart);
    d.rows = {row(qint64(102), QDate(), Customer, 5), row(qint64(103), QDate(), Customer, 5),
              row(qint64(101), QDate(), 12001009, 5), row(qint64(103), QDate(), 12001008, 5)};
    // The last foreign row is index 3 with invoice 103. That number first stands at index 1, so 1
    // is returned although that row itself names the customer.
    EXPECT_EQ(ReceiptPaymentChecks::foreignRow(d), 1);
    d.rows.removeLast();
    // Now invoice 101 at index 2 is the last foreign one, and its number occurs once.
    EXPECT_EQ(ReceiptPaymentChecks::foreignRow(d), 2);
    d.rows.removeLast();
    // Invoices 102 and 103 are the customer's own here, so there is no row to go to.
    EXPECT_EQ(ReceiptPaymentChecks::foreignRow(d), std::nullopt);
}
