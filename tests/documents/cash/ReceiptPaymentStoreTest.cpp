/*
 * Saves receipts and payments to a test database, reads them back and checks both the stored rows
 * and what they leave open on the invoices. Most of the work follows the path save, reload,
 * change, save: an edit has to keep the keys of its aging rows and the stamp of the first save,
 * but replaces its ledger legs. open() turns the list of unpaid invoices into short strings, so
 * that the effect of a step shows in one comparison. Later steps of a test build on rows saved by
 * earlier ones, so their order matters.
 */
#include "documents/cash/CashTestData.h"
#include "documents/common/PendingQuery.h"
#include "support/DbFixture.h"

#include <algorithm>

using namespace CashTestData;

namespace {

using Mode = ReceiptPayment::Mode;

class ReceiptPaymentStoreTest : public DbFixture
{
protected:
    QDate day(int n) const { return ctx.FYStart.addDays(n); }
    DocumentStore store(Mode mode) const { return CashTestData::store(db, ctx.FYID, mode); }
    ReceiptPayment reload(Mode mode, qint64 tranNo) const
    {
        // The namespace is spelled out because this member hides the free function of the same
        // name.
        return CashTestData::reload(db, ctx.FYID, mode, tranNo);
    }
    // BalAmt of each open invoice of the party, "DocNo=BalAmt" in the list's order.
    QStringList open(PendingQuery::Side side, qint64 party, const char* column = "BalAmt") const
    {
        // The result has entries such as "B-7/3=500" for a bill and "105/105=700" for an invoice,
        // where the same number stands twice. Another column, such as Payments or Returns, can
        // take the place of the balance.
        const Recordset rs = PendingQuery(db, side, ctx.FYID).open(party);
        QStringList out;
        // QString::number() writes six significant digits by default: 1000 stays "1000", but a
        // million would read "1e+06", so expected amounts are kept small.
        for (int r = 0; r < rs.recordCount(); ++r)
            out << rs.value(r, side == PendingQuery::Side::Payable ? "VendorInvNo" : "DocNo").toString() +
                       "/" + rs.value(r, "DocNo").toString() + "=" +
                       QString::number(rs.value(r, column).toDouble());
        return out;
    }
};

} // namespace

// Loading a document and saving it unchanged must leave its header, aging rows and legs as they
// were.
TEST_F(ReceiptPaymentStoreTest, SaveReopenSaveWritesTheSameRows)
{
    invoice(db, ctx.FYID, 32, 105, day(1), Customer, 800);
    invoice(db, ctx.FYID, 32, 112, day(2), Customer, 300);
    ReceiptPayment d = document(Mode::Receipt, "1", day(5), Bank);
    d.chqNo = "A-1";
    d.chqDt = "5 Aug";
    d.chqBank = "Metro";
    d.desc = "August";
    d.empId = 0;
    d.advance = "50.00";
    d.rows = {row(qint64(105), day(1), Customer, 500, 10, 0, 5),
              row(qint64(112), day(2), Customer, 300, 0, 20)};
    // Agrees with the tax given in the row: 2% of 500 is 10.
    d.rows[0][SettlementRow::WHTaxRt] = 2.0;
    const qint64 tranNo = save(db, ctx, d);

    // UserAdded and TimeAdded are included because a second save must not renew them. UserEdited
    // is left out, since an edit writes it.
    const char* headerSql =
        "SELECT DocNo, TranDate, partycode, partycode2, text1, text2, text3, text4, text8, D1, "
        "D1Date, \"Desc\", Discount, AdditionalTax, carriage, tramount, Received, Balance, "
        "WordsAmt, \"Cancel\", UserAdded, TimeAdded FROM Transactions";
    // Serial is among the columns, so the second save has to keep the keys of the rows and not
    // just their contents.
    const char* agingSql =
        "SELECT Serial, TranNo, DocNo, TranDate, DocNo2, TranDate2, PartyCode, TranType, "
        "TrAmount, \"Return\", Payment, WHTaxRt, WHTax, AdvAdj, Discount, TotPayment, FYID "
        "FROM AgingDr WHERE TranType = 38 ORDER BY Serial";
    // Serial serves for the order alone here: an edit replaces the legs, so their keys are not
    // expected to stay.
    const char* legsSql =
        "SELECT AccCode, AccName, \"Desc\", Debit, Credit FROM SubTransactions ORDER BY Serial";
    const std::string header = joinedRows(headerSql), aging = joinedRows(agingSql),
                      legs = joinedRows(legsSql);
    // joinedRows() puts a bar between rows and a colon between columns, so one bar means two rows.
    EXPECT_EQ(std::count(aging.begin(), aging.end(), '|'), 1); // two rows
    EXPECT_NE(legs.find("14001001:Advance Income Tax Deducted"), std::string::npos);

    const ReceiptPayment loaded = reload(Mode::Receipt, tranNo);
    EXPECT_EQ(loaded.advance, "50.00");
    EXPECT_EQ(loaded.partyCode, d.partyCode);
    EXPECT_EQ(loaded.chqBank, "Metro");
    ASSERT_EQ(loaded.rows.size(), 2);
    // Compared as text, so the type in which the database returns the code does not matter.
    EXPECT_EQ(loaded.rows[0][SettlementRow::PartyCode].toString(), QString::number(Customer));
    // Saves what was read and not d, so that a value lost in loading shows up as a difference
    // below.
    save(db, ctx, loaded);
    EXPECT_EQ(joinedRows(headerSql), header);
    EXPECT_EQ(joinedRows(agingSql), aging);
    EXPECT_EQ(joinedRows(legsSql), legs);
}

TEST_F(ReceiptPaymentStoreTest, AnEditKeepsRowKeysAndTheAddedStampAndReplacesTheLegs)
{
    invoice(db, ctx.FYID, 32, 105, day(1), Customer, 800);
    invoice(db, ctx.FYID, 32, 112, day(2), Customer, 300);
    ReceiptPayment d = document(Mode::Receipt, "1", day(5));
    d.rows = {row(qint64(105), day(1), Customer, 500, 10), row(qint64(112), day(2), Customer, 300)};
    const qint64 tranNo = save(db, ctx, d);
    // The highest key belongs to invoice 112, the last row of the document.
    const qint64 kept = db.scalar("SELECT MAX(Serial) FROM AgingDr WHERE TranNo = ?", {tranNo}).toLongLong();
    const QString added =
        db.scalar("SELECT TimeAdded FROM Transactions WHERE TranNo = ?", {tranNo}).toString();

    // The first save was made by user 1; a second user lets the stamps for adding and editing be
    // told apart.
    loginAs(2);
    ReceiptPayment edited = reload(Mode::Receipt, tranNo);
    edited.rows.removeFirst(); // the row deleted in the grid
    // Index 0 is now invoice 112, as 105 has just been removed.
    edited.rows[0][SettlementRow::TotPayment] = 250.0;
    edited.rows.append(SettlementRow()); // a blank filler row
    save(db, ctx, edited);

    // One row is left under its old key: 105 is deleted, 112 is changed in place and the blank row
    // is not written. With no deductions, Payment equals TotPayment.
    EXPECT_EQ(
        joinedRows(QStringLiteral("SELECT Serial, DocNo, TotPayment, Payment FROM AgingDr WHERE TranNo = %1")
                       .arg(tranNo)),
        QStringLiteral("%1:112:250:250").arg(kept).toStdString());
    EXPECT_EQ(
        joinedRows(QStringLiteral("SELECT UserAdded, TimeAdded, UserEdited, text8 FROM Transactions WHERE "
                                  "TranNo = %1")
                       .arg(tranNo)),
        QStringLiteral("1:%1:2:112, ").arg(added).toStdString());
    // The first save posted cash 790, customer 800 and tax 10. The edit has no tax, so two legs of
    // 250 are expected and none of the old ones may remain. The side that is not posted reads as
    // empty.
    EXPECT_EQ(
        joinedRows(QStringLiteral("SELECT AccCode, Debit, Credit FROM SubTransactions WHERE TranNo = %1 "
                                  "ORDER BY Serial")
                       .arg(tranNo)),
        "10001001:250:|12001002::250");
}

TEST_F(ReceiptPaymentStoreTest, OpenAmountsFollowReceiptsReturnsAndCancelledDocuments)
{
    using S = PendingQuery::Side;
    // Of these five, 101 and 105 are open for the customer. The cancelled 106 and next year's 108
    // also stay out of the list for every party at the end, which therefore holds three: 101, 105
    // and 107.
    invoice(db, ctx.FYID, 32, 105, day(1), Customer, 1000);
    invoice(db, ctx.FYID, 31, 101, day(0), Customer, 60);
    invoice(db, ctx.FYID, 32, 106, day(2), Customer, 90, /*cancelled*/ true);
    invoice(db, ctx.FYID, 32, 107, day(2), 12001003, 70);     // another customer's
    invoice(db, ctx.FYID + 1, 32, 108, day(2), Customer, 80); // another year's
    // What every step leaves open, and what it has received so far.
    EXPECT_EQ(open(S::Receivable, Customer), (QStringList{"101/101=60", "105/105=1000"}));

    ReceiptPayment first = document(Mode::Receipt, "1", day(5));
    // Of the 300 settled, 10 is tax: the balance falls by the whole 300, to 700, while Payments
    // shows the 290 received.
    first.rows = {row(qint64(105), day(1), Customer, 300, 10)};
    save(db, ctx, first);
    EXPECT_EQ(open(S::Receivable, Customer), (QStringList{"101/101=60", "105/105=700"}));
    EXPECT_EQ(open(S::Receivable, Customer, "Payments"), (QStringList{"101/101=0", "105/105=290"}));

    // A return against 105, not settled in cash.
    const qint64 ret = db.insert("Transactions", {"DocNo", "TranDate", "TranType", "FYID", "Cancel"},
                                 {1, day(6).toString(Qt::ISODate), 35, ctx.FYID, 0});
    // DocNo 105 ties the row to its invoice. The 100 stands in TotPayment, which lowers the
    // balance from 700 to 600, and in Return, which is reported in a column of its own.
    db.insert(
        "AgingDr",
        {"TranNo", "DocNo", "TranDate", "PartyCode", "TranType", "TrAmount", "Return", "TotPayment", "FYID"},
        {ret, 105, day(1).toString(Qt::ISODate), Customer, 35, 0.0, 100.0, 100.0, ctx.FYID});
    EXPECT_EQ(open(S::Receivable, Customer), (QStringList{"101/101=60", "105/105=600"}));
    EXPECT_EQ(open(S::Receivable, Customer, "Returns"), (QStringList{"101/101=0", "105/105=100"}));

    ReceiptPayment second = document(Mode::Receipt, "2", day(7));
    // The 600 is what invoice 105 has left, so it is settled and drops off the list; 101 goes from
    // 60 to 40.
    second.rows = {row(qint64(105), day(1), Customer, 600), row(qint64(101), day(0), Customer, 20)};
    const qint64 secondNo = save(db, ctx, second);
    EXPECT_EQ(open(S::Receivable, Customer), (QStringList{"101/101=40"}));

    // Cancelled, the second receipt stops settling; its rows stay.
    ReceiptPayment cancelled = reload(Mode::Receipt, secondNo);
    cancelled.cancelled = true;
    save(db, ctx, cancelled);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM AgingDr WHERE TranNo = ?", {secondNo}).toInt(), 2);
    // The balances are back to what they were before the second receipt, so the open amounts have
    // to heed the Cancel flag and not just add up the rows.
    EXPECT_EQ(open(S::Receivable, Customer), (QStringList{"101/101=60", "105/105=600"}));
    // Every party's list, for the aging reports.
    EXPECT_EQ(PendingQuery(db, S::Receivable, ctx.FYID).open().recordCount(), 3);
}

TEST_F(ReceiptPaymentStoreTest, BillsOfOneVendorNumberStandApartByTheirOwnNumber)
{
    using S = PendingQuery::Side;
    invoice(db, ctx.FYID, 22, 3, day(1), Vendor, 500, false, "B-7");
    invoice(db, ctx.FYID, 22, 4, day(1), Vendor, 200, false, "B-7");
    invoice(db, ctx.FYID, 22, 5, day(2), Vendor, 90, false, "");
    // Two bills with the same vendor number are two entries, and the one without a vendor number
    // is listed too.
    EXPECT_EQ(open(S::Payable, Vendor), (QStringList{"B-7/3=500", "B-7/4=200", "/5=90"}));

    ReceiptPayment pay = document(Mode::Payment, "1", day(5), Bank);
    // The last argument picks the bill: 150 goes to bill 4 and leaves 50, while bill 3 stays at
    // 500 although it shares the vendor number. Bill 5 is paid in full and leaves the list.
    pay.rows = {row("B-7", day(1), Vendor, 150, 0, 0, 0, qint64(4)),
                row("", day(2), Vendor, 90, 0, 0, 0, qint64(5))};
    const qint64 payNo = save(db, ctx, pay);
    EXPECT_EQ(open(S::Payable, Vendor), (QStringList{"B-7/3=500", "B-7/4=50"}));
    EXPECT_EQ(db.scalar("SELECT text8 FROM Transactions WHERE TranType = 28").toString(), "B-7, 5, ");

    // Reopened and saved again, the payment settles the same bills through the same rows.
    const char* rowsSql = "SELECT Serial, DocNo, VendorInvNo, TranDate, PartyCode, TotPayment FROM AgingCr "
                          "WHERE TranType = 28 ORDER BY Serial";
    const std::string rows = joinedRows(rowsSql);
    const ReceiptPayment loaded = reload(Mode::Payment, payNo);
    ASSERT_EQ(loaded.rows.size(), 2);
    EXPECT_EQ(loaded.rows[0][SettlementRow::InvoiceNo].toString(), "B-7");
    EXPECT_EQ(loaded.rows[0][SettlementRow::DocNo].toLongLong(), 4);
    save(db, ctx, loaded);
    EXPECT_EQ(joinedRows(rowsSql), rows);
    // Still 50 for bill 4: saving again must not deduct the payment a second time.
    EXPECT_EQ(open(S::Payable, Vendor), (QStringList{"B-7/3=500", "B-7/4=50"}));

    // A typed number finds its row: a number on receivables, the vendor's text on payables.
    const PendingQuery payables(db, S::Payable, ctx.FYID);
    const Recordset bills = payables.open(Vendor);
    // Case does not matter in the vendor's text, and of the two bills numbered B-7 the first row
    // is found.
    EXPECT_EQ(payables.find(bills, "b-7"), 0);
    EXPECT_EQ(payables.find(bills, "B-8"), -1);
    invoice(db, ctx.FYID, 32, 105, day(1), Customer, 10);
    const PendingQuery receivables(db, S::Receivable, ctx.FYID);
    const Recordset invoices = receivables.open(Customer);
    EXPECT_EQ(receivables.find(invoices, "105"), 0);
    // The typed text has to match as a number: 105.5 is not cut down to 105, and letters find
    // nothing.
    EXPECT_EQ(receivables.find(invoices, "105.5"), -1);
    EXPECT_EQ(receivables.find(invoices, "abc"), -1);
    EXPECT_EQ(receivables.empty().recordCount(), 0);
    // An empty list has the same columns as a filled one, so code that reads them can treat both
    // alike.
    EXPECT_EQ(receivables.empty().columns(), invoices.columns());
}
