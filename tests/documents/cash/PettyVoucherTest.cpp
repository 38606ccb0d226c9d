/*
 * Saves petty vouchers to the fixture's database and compares the stored rows, totals, refusals
 * and kept balances with expected values. A test builds a voucher in memory, posts it into a
 * document and saves that through a store for its type and financial year, then reads the rows
 * back by SQL or loads them into a voucher again. The transaction number returned by the first
 * save ties the steps together: handed to a later save, it turns that save into an edit. The save
 * itself does not run the check chain, so tests of the checks call the chain directly.
 */
#include "documents/cash/PettyVoucher.h"
#include "data/KeptBalances.h"
#include "documents/cash/PettyVoucherChecks.h"
#include "documents/cash/PettyVoucherTestData.h"
#include "documents/common/DocumentStore.h"
#include "support/DbFixture.h"

#include <QDateTime>

using namespace PettyVoucherTestData;
using Mode = PettyVoucher::Mode;

namespace {

class PettyVoucherTest : public DbFixture
{
protected:
    // The accounts go in after the base set-up and before any test body, because a save confirms
    // each account it posts to against the chart.
    void SetUp() override
    {
        DbFixture::SetUp();
        ctx.CurrencyName = QStringLiteral("Dollars");
        addAccounts(db);
    }
    // A store is tied to one transaction type and one year, so receipts and payments need
    // different stores. It is built anew on each call and keeps nothing between calls.
    DocumentStore store(Mode mode) const
    {
        return DocumentStore(db, PettyVoucher::tranType(mode), ctx.FYID, PettyVoucher::storeLines());
    }
    // Gives a voucher without lines that is otherwise ready to save: its date lies three days into
    // the financial year, inside both date limits. Tests add the lines and change just what they
    // are about.
    PettyVoucher voucher(Mode mode, qint64 bank) const
    {
        PettyVoucher v;
        v.mode = mode;
        v.docNo = QStringLiteral("1");
        v.date = ctx.FYStart.addDays(3);
        v.desc = QStringLiteral("Week 1");
        v.bankCode = QString::number(bank);
        // Any account but Cash gets the name City Bank, even an expense account. The name need not
        // match the code for the checks to pass.
        v.bankName = bank == Cash ? QStringLiteral("Cash in Hand") : QStringLiteral("City Bank");
        return v;
    }
    // With tranNo 0 the voucher is stored as a new one; with the number of a stored voucher it
    // replaces that one. The returned number is what the reading helpers need.
    qint64 save(const PettyVoucher& v, qint64 tranNo = 0) const
    {
        PostedDocument doc = v.post(ctx, QDateTime::currentDateTime());
        doc.tranNo = tranNo;
        return store(v.mode).save(doc).tranNo;
    }
    PettyVoucher reload(Mode mode, qint64 tranNo) const
    {
        const std::optional<LoadedDocument> doc = store(mode).load(tranNo);
        EXPECT_TRUE(doc.has_value());
        // EXPECT_TRUE records a failure but lets the function run on, so a missing document must
        // not be dereferenced; an empty voucher is returned instead.
        return doc ? PettyVoucher::fromLoaded(mode, *doc) : PettyVoucher();
    }
    // Gives the voucher's rows as one string, with rows parted by | and columns by a colon; a null
    // column leaves its place empty. Ordering by Serial makes the comparison cover the order of
    // the lines too.
    std::string lines(qint64 tranNo) const
    {
        // Desc is quoted because DESC is an SQL keyword.
        return joinedRows(QStringLiteral("SELECT AccCode, \"Desc\", Debit, Credit FROM SubTransactions "
                                         "WHERE TranNo = %1 ORDER BY Serial")
                              .arg(tranNo));
    }
    // Serials tell whether a row was kept or written anew, which the text from lines() cannot show
    // because it leaves them out.
    QList<qint64> serials(qint64 tranNo) const
    {
        const Recordset rs =
            db.query("SELECT Serial FROM SubTransactions WHERE TranNo = ? ORDER BY Serial", {tranNo});
        QList<qint64> out;
        for (int r = 0; r < rs.recordCount(); ++r)
            out << rs.value(r, 0).toLongLong();
        return out;
    }
};

} // namespace

// Receipts credit their lines and debit the cash or bank account for the total, payments the
// reverse; the balancing line comes last and every voucher balances at the cent.
TEST_F(PettyVoucherTest, LegsOfReceiptsAndPaymentsByCashAndCheque)
{
    const struct
    {
        const char* name;
        Mode mode;
        qint64 bank;
        const char* header; // Nature, text3, partycode2, text2, tramount, Received, D1, D1Date, text4
        // Each leg reads account, description, debit, credit. The last one balances the rest:
        // 100.25 + 50.25 = 150.5, on the opposite side.
        const char* legs;
    } cases[] = {
        {"receipt in cash", Mode::Receipt, Cash, "39:Petty Receipt:Cash:10001001:Cash in Hand:150.5:150.5:::",
         "40001009:Week 1::100.25|60001009:refund::50.25|10001001:Week 1:150.5:"},
        {"receipt by cheque", Mode::Receipt, Bank,
         "39:Petty Receipt:Cheque:11001001:City Bank:150.5:150.5:C-77:12 Jan:Metro Bank",
         "40001009:Week 1::100.25|60001009:refund::50.25|11001001:Week 1:150.5:"},
        {"payment in cash", Mode::Payment, Cash, "29:Petty Payment:Cash:10001001:Cash in Hand:150.5:150.5:::",
         "40001009:Week 1:100.25:|60001009:refund:50.25:|10001001:Week 1::150.5"},
        {"payment by cheque", Mode::Payment, Bank,
         "29:Petty Payment:Cheque:11001001:City Bank:150.5:150.5:C-77:12 Jan:",
         "40001009:Week 1:100.25:|60001009:refund:50.25:|11001001:Week 1::150.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db.exec("DELETE FROM Transactions");
        PettyVoucher v = voucher(c.mode, c.bank);
        // Cash cases leave the cheque fields unset, so their expected headers end in empty
        // columns.
        if (c.bank == Bank) {
            v.chqNo = QStringLiteral("C-77");
            v.chqDt = QStringLiteral("12 Jan");
            v.chqBank = QStringLiteral("Metro Bank"); // a payment has no drawn-on bank
        }
        // The first line has no description and is stored with the voucher's "Week 1"; the second
        // keeps its own "refund".
        v.lines << line(Scrap, "Scrap Sales", 100.25) << line(Rent, "Rent", 50.25, "refund");
        const qint64 tranNo = save(v);
        EXPECT_EQ(joinedRows(QStringLiteral("SELECT TranType, Nature, text3, partycode2, text2, tramount, "
                                            "Received, D1, D1Date, text4 FROM Transactions WHERE TranNo = %1")
                                 .arg(tranNo)),
                  c.header);
        EXPECT_EQ(lines(tranNo), c.legs);
        // A leg fills one side and leaves the other null, so nulls are counted as 0. Rounding to
        // two places compares cents, not binary fractions.
        EXPECT_EQ(db.scalar("SELECT ROUND(SUM(COALESCE(Debit, 0)) - SUM(COALESCE(Credit, 0)), 2) FROM "
                            "SubTransactions WHERE TranNo = ?",
                            {tranNo})
                      .toDouble(),
                  0.0);
        // The stored words carry no currency name, although the context has one.
        EXPECT_EQ(db.scalar("SELECT WordsAmt FROM Transactions WHERE TranNo = ?", {tranNo}).toString(),
                  "one hundred fifty and 50/100 only.");
    }
}

// Loaded and saved again unchanged, a voucher writes the same rows: its lines keep their Serial
// and the balancing line, written anew, stays last. An edit drops removed lines, puts new ones
// after the kept ones and gives the balancing line the new remarks and total.
TEST_F(PettyVoucherTest, SaveReopenSaveKeepsLinesAndWritesTheBalancingLineLast)
{
    PettyVoucher v = voucher(Mode::Payment, Bank);
    v.chqNo = QStringLiteral("C-1");
    // The three amounts differ on purpose: a figure, none at all and a zero. The missing one is
    // stored as null and the zero as 0, and both lines are kept.
    v.lines << line(Rent, "Rent", 300) << line(Fuel, "Fuel", QVariant()) << line(Scrap, "Scrap Sales", 0.0);
    const qint64 tranNo = save(v);
    const QList<qint64> first = serials(tranNo);
    // Three account lines and the balancing line. Later steps index into this list, so a wrong
    // size must end the test here.
    ASSERT_EQ(first.size(), 4);
    const std::string written = lines(tranNo);
    EXPECT_EQ(written, "60001009:Week 1:300:|60001010:Week 1::|40001009:Week 1:0:|11001001:Week 1::300");

    PettyVoucher loaded = reload(Mode::Payment, tranNo);
    ASSERT_EQ(loaded.lines.size(), 3) << "the balancing line is never loaded";
    EXPECT_EQ(loaded.chqNo, "C-1");
    EXPECT_EQ(loaded.bankCode, QString::number(Bank));
    save(loaded, tranNo);
    EXPECT_EQ(lines(tranNo), written);
    const QList<qint64> second = serials(tranNo);
    EXPECT_EQ(second.mid(0, 3), first.mid(0, 3));
    EXPECT_GT(second.last(), first.last());

    loaded = reload(Mode::Payment, tranNo);
    // Lines already stored keep "Week 1", since their description was filled in by the first save.
    // The new remarks reach only the new line and the balancing line.
    loaded.desc = QStringLiteral("Week 2");
    loaded.lines.removeAt(1);
    // Placed first in the list, yet expected third in the table: rows are read by Serial, and a
    // new line gets a higher one than the kept lines.
    loaded.lines.insert(0, line(Fuel, "Fuel", 20.5));
    save(loaded, tranNo);
    // The new balancing amount is 300 + 0 + 20.5 = 320.5.
    EXPECT_EQ(lines(tranNo),
              "60001009:Week 1:300:|40001009:Week 1:0:|60001010:Week 2:20.5:|11001001:Week 2::320.5");
    const QList<qint64> third = serials(tranNo);
    // first[1] belonged to the removed Fuel line, so only the Rent and Scrap serials remain from
    // the first save.
    EXPECT_EQ(third.mid(0, 2), (QList<qint64>{first[0], first[2]}));
    EXPECT_EQ(db.scalar("SELECT tramount FROM Transactions WHERE TranNo = ?", {tranNo}).toDouble(), 320.5);
}

// Adding in whole cents avoids binary fractions: 0.1 + 0.2 as doubles is slightly more than 0.3,
// while 10 + 20 cents is exactly 30. A line without an amount adds nothing.
TEST_F(PettyVoucherTest, TotalAndWordsComeFromTheLinesInCents)
{
    QVector<PettyVoucher::Line> lines{line(Rent, "Rent", 0.1), line(Fuel, "Fuel", 0.2),
                                      line(Rent, "Rent", QVariant())};
    PettyVoucher::Totals t = PettyVoucher::totals(lines, QStringLiteral("Dollars"));
    EXPECT_EQ(t.cents, 30);
    EXPECT_EQ(t.tAmt, "0.30");
    // amountInWords begins with the currency name; wordsAmt, compared further down, does not.
    EXPECT_EQ(t.amountInWords, "Dollars zero and 30/100 only.");

    // 30 cents less 550 gives -520, so the text is "-5.20" and the words begin with "minus".
    lines << line(Fuel, "Fuel", -5.5);
    t = PettyVoucher::totals(lines, QStringLiteral("Dollars"));
    EXPECT_EQ(t.tAmt, "-5.20");
    EXPECT_EQ(t.wordsAmt, "minus five and 20/100 only.");
}

// The checks of the save, in their order.
TEST_F(PettyVoucherTest, ChecksRunInOrderAndStopAtTheFirst)
{
    // Receipt 7 has to be stored, because the duplicate fault below looks for that number among
    // the receipts.
    PettyVoucher other = voucher(Mode::Receipt, Cash);
    other.docNo = QStringLiteral("7");
    other.lines << line(Scrap, "Scrap Sales", 10);
    save(other);
    // The same number of the other type is not a duplicate.
    PettyVoucher payment = voucher(Mode::Payment, Cash);
    // Number 8 is taken by a payment while the receipts below also use 8, so a duplicate check
    // that ignored the type would stop them.
    payment.docNo = QStringLiteral("8");
    payment.lines << line(Rent, "Rent", 10);
    save(payment);

    // Each case has two faults: the earlier check's message is the one given.
    using Fault = std::function<void(PettyVoucher&)>;
    const Fault duplicate = [](PettyVoucher& v) { v.docNo = QStringLiteral("7"); };
    const Fault early = [this](PettyVoucher& v) { v.date = ctx.FYStart.addDays(-1); };
    const Fault late = [this](PettyVoucher& v) { v.date = ctx.FYEnd.addDays(1); };
    const Fault noNumber = [](PettyVoucher& v) { v.docNo.clear(); };
    // A name left from another code: the chart itself has no such account.
    const Fault goneAccount = [](PettyVoucher& v) { v.bankCode = QStringLiteral("10001099"); };
    const Fault noAccount = [](PettyVoucher& v) { v.bankName.clear(); };
    // An unset empId is not the same as the default one, with which the good voucher further down
    // passes.
    const Fault employee = [](PettyVoucher& v) { v.empId.reset(); };
    const Fault zero = [](PettyVoucher& v) { v.lines << line(Fuel, "Fuel", -10); };
    const Fault negative = [](PettyVoucher& v) { v.lines << line(Fuel, "Fuel", -10.01); };
    // Read downwards, the pairs link up into the whole order: duplicate number, date limits,
    // numeric number, cash account, employee, total.
    const struct
    {
        const char* message;
        Fault first, second;
    } cases[] = {
        {"This Serial No. already exists. Saving this would create duplicate values.", duplicate, early},
        {"Transaction date cannot be before starting date of financial year.", early, noNumber},
        {"Transaction date cannot be after ending date of financial year.", late, noNumber},
        {"Serial number must be a numeric figure.", noNumber, noAccount},
        {"Select correct cash account.", goneAccount, employee},
        {"Select correct cash account.", noAccount, zero},
        {"Select a correct employee or leave it blank if you do not want to save an employee reference.",
         employee, zero},
        {"Transaction must have some value greater than 0.", zero, zero},
        {"Transaction must have some value greater than 0.", negative, negative},
    };
    const DocumentStore st = store(Mode::Receipt);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        PettyVoucher v = voucher(Mode::Receipt, Cash);
        v.docNo = QStringLiteral("8");
        v.lines << line(Scrap, "Scrap Sales", 10);
        c.first(v);
        c.second(v);
        // The last argument is the number of the voucher being edited; 0 means a new one, so any
        // stored receipt with the same number counts as a duplicate.
        const std::optional<Refusal> stop = PettyVoucherChecks::chain(v, ctx, st, 0).firstStop();
        ASSERT_TRUE(stop.has_value());
        EXPECT_EQ(stop->message, c.message);
        EXPECT_EQ(stop->title, "Cannot Save");
    }
    // The voucher passes with no fault; a zero total alone is refused.
    PettyVoucher good = voucher(Mode::Receipt, Cash);
    good.docNo = QStringLiteral("8");
    good.bankCode = QString::number(Fuel); // any account of the chart will do
    // Negative lines are accepted as long as the total stays above zero: 10 - 4 = 6.
    good.lines << line(Scrap, "Scrap Sales", 10) << line(Fuel, "Fuel", -4);
    EXPECT_FALSE(PettyVoucherChecks::chain(good, ctx, st, 0).firstStop().has_value());
    // Editing voucher 7 without changing its number is not a duplicate.
    good.docNo = QStringLiteral("7");
    // Only one receipt has been stored, so filtering by type 39 is enough to find voucher 7.
    const qint64 seven = db.scalar("SELECT TranNo FROM Transactions WHERE TranType = 39").toLongLong();
    EXPECT_FALSE(PettyVoucherChecks::chain(good, ctx, st, seven).firstStop().has_value());
}

// Every account the voucher posts to is confirmed against the chart inside the save: the grid and
// the box took theirs from a chart read earlier, and another user may have deleted one since. The
// box still takes an account of any main type.
TEST_F(PettyVoucherTest, ASaveRefusesAnAccountTheChartNoLongerHolds)
{
    const struct
    {
        const char* name;
        Mode mode;
        qint64 bank;
        qint64 secondLine;
        qint64 deleted;      // from the chart after the checks passed; 0: none
        const char* message; // null: saved
    } cases[] = {
        {"a line on an account never in the chart", Mode::Payment, Cash, 99999999, 0,
         "Account 99999999 on line 2 is not in the chart of accounts. Select a correct account."},
        {"a line whose account was deleted", Mode::Receipt, Bank, Fuel, Fuel,
         "Account 60001010 on line 2 is not in the chart of accounts. Select a correct account."},
        {"the box's account deleted", Mode::Payment, Bank, Fuel, Bank, "Select correct cash account."},
        // Looked up together, the box's is still told of before a line's.
        {"the box's account deleted and a line's never in the chart", Mode::Receipt, Bank, 99999999, Bank,
         "Select correct cash account."},
        {"the box on an expense account", Mode::Receipt, Fuel, Rent, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db.exec("DELETE FROM Transactions");
        // An earlier case may have deleted one of these accounts. Removing all four before adding
        // them again restores the chart without inserting a code that is still there.
        db.exec("DELETE FROM AccLevel3 WHERE AccCode IN (11001001, 60001009, 60001010, 40001009)");
        addAccounts(db);
        PettyVoucher v = voucher(c.mode, c.bank);
        v.lines << line(Scrap, "Scrap Sales", 10) << line(c.secondLine, "Second", 5);
        // The chain passes even with 99999999 on a line, so line accounts are confirmed only by
        // the save.
        EXPECT_FALSE(PettyVoucherChecks::chain(v, ctx, store(c.mode), 0).firstStop().has_value())
            << "the checks before the save pass";
        // Deleting between the checks and the save plays the part of the other user.
        if (c.deleted)
            db.exec("DELETE FROM AccLevel3 WHERE AccCode = ?", {c.deleted});
        if (!c.message) {
            EXPECT_NO_THROW(save(v));
            // Two account lines and the balancing line.
            EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM SubTransactions").toInt(), 3);
            continue;
        }
        // Caught by hand, not with EXPECT_THROW, because the text of the error is compared as
        // well.
        try {
            save(v);
            ADD_FAILURE() << "saved";
        } catch (const DocumentError& e) {
            EXPECT_EQ(e.text(), c.message);
        }
        // A refused save must leave neither a header nor lines behind.
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Transactions").toInt(), 0);
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM SubTransactions").toInt(), 0);
    }
}

// The kept balances follow a petty voucher saved, changed, cancelled and deleted through the
// store, and agree with the lines after each step.
TEST_F(PettyVoucherTest, KeptBalancesFollowSaveEditCancelAndDelete)
{
    PettyVoucher v = voucher(Mode::Receipt, Bank);
    v.lines << line(Scrap, "Scrap Sales", 400) << line(Rent, "Rent", 100);
    const qint64 tranNo = save(v);
    // Both lambdas read the kept balance again on each call, so they show the state after the
    // latest save.
    auto bank = [this] { return KeptBalances::account(db, ctx.FYID, Bank).balance(); };
    auto scrap = [this] { return KeptBalances::account(db, ctx.FYID, Scrap).balance(); };
    // A balance is debits less credits. The receipt debits the bank with 400 + 100 = 500 and
    // credits Scrap with 400, hence -400.
    EXPECT_EQ(bank(), 500.0);
    EXPECT_EQ(scrap(), -400.0);
    EXPECT_TRUE(KeptBalances::check(db).isEmpty());

    PettyVoucher edited = reload(Mode::Receipt, tranNo);
    edited.lines[0].amount = 250.0;
    save(edited, tranNo);
    EXPECT_EQ(bank(), 350.0);
    EXPECT_EQ(scrap(), -250.0);
    EXPECT_TRUE(KeptBalances::check(db).isEmpty());

    // A cancelled voucher stays stored under its number but no longer counts in the balances.
    edited.cancelled = true;
    save(edited, tranNo);
    EXPECT_EQ(bank(), 0.0);
    EXPECT_TRUE(KeptBalances::check(db).isEmpty());

    // Bringing the voucher back first gives the removal a real amount to undo; from the cancelled
    // state the bank would already be 0.
    edited.cancelled = false;
    save(edited, tranNo);
    EXPECT_EQ(bank(), 350.0);
    EXPECT_TRUE(store(Mode::Receipt).remove(tranNo));
    EXPECT_EQ(bank(), 0.0);
    EXPECT_EQ(scrap(), 0.0);
    EXPECT_TRUE(KeptBalances::check(db).isEmpty());
}
