/*
 * Checks the journal voucher without its window: the totals, the checks before a save, and what
 * the document store writes, loads and deletes. The fixture turns a voucher into a posted document
 * with post and hands it to the store, which gives back the key of the saved header. That path
 * does not run the voucher's own checks, so tests can store vouchers a user could not. Results are
 * read back with plain SQL, mostly as joined text in key order.
 */
#include "documents/journal/JournalVoucher.h"

#include "documents/common/DocumentError.h"
#include "support/DbFixture.h"

#include <QDateTime>

namespace {

using Line = JournalVoucher::Line;

// The leading 0 is the line's serial, meaning it has no stored row yet. The account name is left
// null, for named() to fill in where a test needs it.
Line line(qint64 code, const QVariant& debit, const QVariant& credit, const QVariant& desc = {})
{
    return Line{0, code, QVariant(), desc, debit, credit};
}

} // namespace

class JournalVoucherTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        ctx.CurrencyName = QStringLiteral("Dollars");
        ctx.CurrencySymbol = QStringLiteral("$");
        // Built here and not at construction, since it needs the data file and the financial year
        // that the base SetUp prepares.
        store.emplace(db, JournalVoucher::TranType, ctx.FYID, JournalVoucher::storeLines());
    }

    // The date lies inside the financial year, so the date check passes unless a test sets another
    // one. The description is what lines without text of their own are stored with.
    JournalVoucher voucher(const QString& docNo, const QVector<Line>& lines) const
    {
        JournalVoucher v;
        v.docNo = docNo;
        v.date = ctx.FYStart.addDays(3);
        v.desc = QStringLiteral("Rent for March");
        v.lines = lines;
        return v;
    }
    // Account names as the chart holds them, as the window fills them.
    JournalVoucher named(JournalVoucher v) const
    {
        // Works on its own copy of the voucher, so the caller's lines keep their null names.
        for (Line& l : v.lines)
            l.accName = db.scalar("SELECT AccName FROM AccLevel3 WHERE AccCode=?", {l.accCode});
        return v;
    }
    // A tranNo of 0 adds a new voucher, any other key rewrites that one. The time is fixed at 9:30
    // on the year's first day so that the stored TimeAdded can be compared exactly.
    qint64 save(const JournalVoucher& v, qint64 tranNo = 0) const
    {
        PostedDocument doc = v.post(ctx, QDateTime(ctx.FYStart, QTime(9, 30)));
        doc.tranNo = tranNo;
        return store->save(doc).tranNo;
    }
    std::string lines(qint64 tranNo) const
    {
        return joinedRows(QStringLiteral("SELECT AccCode, Desc, Debit, Credit FROM SubTransactions "
                                         "WHERE TranNo=%1 ORDER BY Serial")
                              .arg(tranNo));
    }

    // Optional only because it is filled in SetUp; each test gets a new one.
    std::optional<DocumentStore> store;
};

TEST_F(JournalVoucherTest, TotalsAreComparedAtTheCentAndTheDifferenceNamesTheCurrencySymbol)
{
    struct Case
    {
        const char* name;
        QVector<Line> lines;
        QString dTot, cTot, difference;
    };
    // Amounts count at the cent before they are compared. In binary 0.1 + 0.2 is slightly more
    // than 0.3, yet both sides show 0.30 and balance; 100.004 counts as 100.00 and is a cent short
    // of 100.01. The difference is shown without a sign, so 20.00 against 100.50 reads 80.50.
    // Negative debits reduce their side: -50 + 150 = 100.
    const Case cases[] = {
        {"a cent short",
         {line(1, 1000.0, {}), line(2, {}, 999.99)},
         "1000.00",
         "999.99",
         "There is a difference of $ 0.01 in totals."},
        {"more debit",
         {line(1, 150.0, {}), line(2, {}, 100.0)},
         "150.00",
         "100.00",
         "There is a difference of $ 50.00 in totals."},
        {"more credit",
         {line(1, 20.0, {}), line(2, {}, 100.5)},
         "20.00",
         "100.50",
         "There is a difference of $ 80.50 in totals."},
        {"tenths that do not add up in binary",
         {line(1, 0.1, {}), line(2, 0.2, {}), line(3, {}, 0.3)},
         "0.30",
         "0.30",
         ""},
        {"a negative debit lowers the total",
         {line(1, -50.0, {}), line(2, 150.0, {}), line(3, {}, 100.0)},
         "100.00",
         "100.00",
         ""},
        {"a stored third decimal counts as its cent",
         {line(1, 100.004, {}), line(2, {}, 100.01)},
         "100.00",
         "100.01",
         "There is a difference of $ 0.01 in totals."},
        {"no lines", {}, "0.00", "0.00", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const JournalVoucher::Totals t = JournalVoucher::totals(c.lines, ctx);
        EXPECT_EQ(t.dTot, c.dTot);
        EXPECT_EQ(t.cTot, c.cTot);
        EXPECT_EQ(t.difference, c.difference);
        // The text and the flag must agree: a message exactly when the totals differ.
        EXPECT_EQ(t.balanced(), c.difference.isEmpty());
    }
    // With no credit at all the words still say one hundred, so they follow the debit total.
    EXPECT_EQ(JournalVoucher::totals({line(1, 100.0, {})}, ctx).amountInWords,
              "Dollars one hundred and 00/100 only.");
}

TEST_F(JournalVoucherTest, ChecksRefuseInTheirOrder)
{
    // Stored without lines, which checks() would refuse; they are only here to occupy the numbers
    // 5 and 6.
    const qint64 five = save(voucher("5", {}));
    const qint64 six = save(voucher("6", {}));
    // A number is taken only within its own type and year, so neither the 7 of another document
    // type nor the 8 of the following year may block a journal voucher.
    db.exec("INSERT INTO Transactions (TranType, DocNo, FYID) VALUES (32, 7, ?)", {ctx.FYID});
    db.exec("INSERT INTO Transactions (TranType, DocNo, FYID) VALUES (41, 8, ?)", {ctx.FYID + 1});

    const QString duplicate = JournalVoucher::DuplicateMessage;
    const QString numeric = "Serial number must be a numeric figure.";
    const QString before = "Transaction date cannot be before starting date of financial year.";
    const QString after = "Transaction date cannot be after ending date of financial year.";
    const QString employee =
        "Select a correct employee or leave it blank if you do not want to save an employee reference.";
    const QString totals = "Totals of debits and credits must be equal.";
    const QString noValue = "Transaction must have some value greater than 0.";
    const QVector<Line> unequal = {line(10001001, 1000.0, {}), line(40001001, {}, 999.99)};
    const QVector<Line> ok = {line(10001001, 10.0, {}), line(40001001, {}, 10.0)};
    // Accounts taken into the grid while the chart held them, deleted since.
    db.exec(
        "INSERT INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID) VALUES (50001020, 'Gone', 500, 50001)");
    db.exec("DELETE FROM AccLevel3 WHERE AccCode = 50001020");

    struct Case
    {
        const char* name;
        QString docNo;
        // Key of the voucher being saved, or 0 for a new one. It lets voucher 5 keep its number,
        // while voucher 6 may not change to 5.
        qint64 own;
        QDate date;
        // 0 is a blank employee box and passes; no value means the entry matched nobody.
        std::optional<int> empId;
        QVector<Line> lines;
        QString refusal; // empty: the save goes on
    };
    const QDate day = ctx.FYStart.addDays(3);
    // Cases with more than one fault fix the order: a taken number is said before a bad date,
    // employee or totals, an unknown account before unequal totals, and unequal totals before a
    // voucher that posts nothing. 0.004 is zero at the cent, so it posts nothing. Debits of 50 and
    // -50 do post, although both totals are 0.00: what counts is a line with an amount, not the
    // sum.
    const Case cases[] = {
        {"new, number taken", "5", 0, day, 0, ok, duplicate},
        {"saved, its own number", "5", five, day, 0, ok, ""},
        {"saved, another's number", "5", six, day, 0, ok, duplicate},
        {"number of a sale invoice", "7", 0, day, 0, ok, ""},
        {"number of another year", "8", 0, day, 0, ok, ""},
        {"empty number", "", 0, day, 0, ok, numeric},
        {"number with a letter", "9a", 0, day, 0, ok, numeric},
        {"a day before the year", "9", 0, ctx.FYStart.addDays(-1), 0, ok, before},
        {"the year's first day", "9", 0, ctx.FYStart, 0, ok, ""},
        {"the year's last day", "9", 0, ctx.FYEnd, 0, ok, ""},
        {"a day after the year", "9", 0, ctx.FYEnd.addDays(1), 0, ok, after},
        {"no such employee", "9", 0, day, std::nullopt, ok, employee},
        {"debits and credits differ", "9", 0, day, 0, unequal, totals},
        {"an account deleted since it was typed",
         "9",
         0,
         day,
         0,
         {line(10001001, 10.0, {}), line(50001020, {}, 10.0)},
         JournalVoucher::unknownAccountMessage(50001020, 1)},
        {"an unknown account is said before unequal totals",
         "9",
         0,
         day,
         0,
         {line(50001020, 10.0, {}), line(40001001, {}, 5.0)},
         JournalVoucher::unknownAccountMessage(50001020, 0)},
        {"no lines", "9", 0, day, 0, {}, noValue},
        {"only zero and empty lines",
         "9",
         0,
         day,
         0,
         {line(10001001, 0.0, {}), line(40001001, {}, 0.004), line(60001001, {}, {})},
         noValue},
        {"lines without an account post nothing",
         "9",
         0,
         day,
         0,
         {Line{0, QVariant(), QVariant(), QVariant(), 10.0, QVariant()},
          Line{0, QVariant(), QVariant(), QVariant(), QVariant(), 10.0}},
         noValue},
        {"unequal totals are said before nothing posted",
         "9",
         0,
         day,
         0,
         {line(10001001, 0.0, {}), line(40001001, {}, 0.01)},
         totals},
        {"a debit and a negative debit post",
         "9",
         0,
         day,
         0,
         {line(10001001, 50.0, {}), line(40001001, -50.0, {})},
         ""},
        {"a taken number is said first", "6", 0, ctx.FYEnd.addDays(1), std::nullopt, unequal, duplicate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JournalVoucher v = voucher(c.docNo, c.lines);
        v.date = c.date;
        v.empId = c.empId;
        // Gives the first refusal in that order, or nothing when the save may go on.
        const std::optional<Refusal> stop = v.checks(ctx, *store, c.own).firstStop();
        // A null QString equals an empty one, so a case without a refusal matches an empty
        // expectation.
        EXPECT_EQ(stop ? stop->message : QString(), c.refusal);
        if (stop && c.refusal == duplicate)
            EXPECT_EQ(stop->focus, "DocNo");
        // The refusal also names where the focus goes: the grid for an account, the number box for
        // a duplicate.
        if (stop && stop->message.startsWith("Account "))
            EXPECT_EQ(stop->focus, "Grid");
    }
}

TEST_F(JournalVoucherTest, SavesTheHeaderAndEveryLineWithAnAccount)
{
    JournalVoucher v =
        named(voucher("1", {
                               line(10001001, 100.004, {}),                      // rounded
                               line(40001001, {}, 100.0, QStringLiteral("own")), // keeps its text
                               line(60001001, {}, {}),  // no amount: both sides empty
                               line(60001001, {}, 0.0), // a zero is an amount
                           }));
    // No account: dropped whatever it holds.
    v.lines.insert(1, Line{0, QVariant(), QVariant(), QStringLiteral("stray"), QVariant(), QVariant()});
    // Added after named(), because a line without an account has no name to look up. Five lines go
    // in and four are stored.
    const qint64 tranNo = save(v);
    EXPECT_EQ(lines(tranNo), "10001001:Rent for March:100:|40001001:own::100|60001001:Rent for March::|"
                             "60001001:Rent for March::0");
    // Joined text shows NULL as nothing, so this makes sure the line without amounts holds real
    // NULLs on both sides. The typed zero is not counted.
    EXPECT_EQ(
        db.scalar("SELECT COUNT(*) FROM SubTransactions WHERE TranNo=? AND Debit IS NULL AND Credit IS NULL",
                  {tranNo})
            .toInt(),
        1);
    // The due date repeats the voucher date, and the amount is the rounded 100, not 100.004.
    EXPECT_EQ(
        joinedRows(QStringLiteral("SELECT DocNo, TranType, TranDate, DueDate, tramount, WordsAmt, EmpID, "
                                  "\"Cancel\", UserAdded, TimeAdded, partycode, text1 FROM Transactions "
                                  "WHERE TranNo=%1")
                       .arg(tranNo)),
        QStringLiteral("1:41:%1:%1:100:one hundred and 00/100 only.:0:0:1:%2 09:30:00:0:")
            .arg(v.date.toString(Qt::ISODate), ctx.FYStart.toString(Qt::ISODate))
            .toStdString());
    // Each line stores its own copy of the account name.
    EXPECT_EQ(db.scalar("SELECT AccName FROM SubTransactions WHERE TranNo=? AND AccCode=10001001", {tranNo}),
              db.scalar("SELECT AccName FROM AccLevel3 WHERE AccCode=10001001"));
}

TEST_F(JournalVoucherTest, ReopensResavesKeepingLineKeysAndDeletesWhole)
{
    const qint64 tranNo = save(named(
        voucher("3", {line(10001001, 300.0, {}), line(40001001, {}, 200.0), line(60001001, {}, 100.0)})));
    const std::optional<LoadedDocument> loaded = store->load(tranNo);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->lines.recordCount(), 3);
    // Key of the stored line r, as it was before the edit below.
    auto serial = [&](int r) { return loaded->lines.value(r, "Serial").toLongLong(); };
    EXPECT_EQ(JournalVoucher::fromLoaded(*loaded).docNo, "3");

    // The first line edited, the second removed, a new one added; the others keep their keys.
    JournalVoucher edited = named(
        voucher("3", {line(10001001, 250.0, {}), line(60001001, {}, 100.0), line(40001001, {}, 150.0)}));
    // A serial ties an edited line to its stored row. The first keeps its row, the second takes
    // over that of the old third line, and the last stays at 0 and is added as new. The old second
    // line is claimed by none and disappears.
    edited.lines[0].serial = serial(0);
    edited.lines[1].serial = serial(2);
    edited.cancelled = true;
    save(edited, tranNo);
    const Recordset after =
        db.query("SELECT Serial FROM SubTransactions WHERE TranNo=? ORDER BY Serial", {tranNo});
    ASSERT_EQ(after.recordCount(), 3);
    EXPECT_EQ(after.value(0, 0).toLongLong(), serial(0));
    EXPECT_EQ(after.value(1, 0).toLongLong(), serial(2));
    // The new key is higher than those kept, so reading by Serial still gives the lines in the
    // order they were entered.
    EXPECT_GT(after.value(2, 0).toLongLong(), serial(2));
    EXPECT_EQ(lines(tranNo),
              "10001001:Rent for March:250:|60001001:Rent for March::100|40001001:Rent for March::150");
    // The amount follows the edited debit, 250 = 100 + 150.
    EXPECT_EQ(
        joinedRows(
            QStringLiteral("SELECT tramount, \"Cancel\" FROM Transactions WHERE TranNo=%1").arg(tranNo)),
        "250:1");

    // Removing a voucher takes its lines with it; none may stay behind without a header.
    EXPECT_TRUE(store->remove(tranNo));
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Transactions WHERE TranNo=?", {tranNo}).toInt(), 0);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM SubTransactions WHERE TranNo=?", {tranNo}).toInt(), 0);
}

TEST_F(JournalVoucherTest, TheStoreWritesNothingWhenTheLinesDoNotBalanceAtTheCent)
{
    const auto count = [this](const char* table) {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt();
    };
    const int headers = count("Transactions"), legs = count("SubTransactions");
    // One case on each side of 100: 99.99 is a cent short, and 100.006 rounds to 100.01, a cent
    // over.
    for (const double credit : {99.99, 100.006}) {
        SCOPED_TRACE(credit);
        // As save() skips the voucher's checks, the exception comes from the last guard before the
        // ledger, which refuses unbalanced lines on its own.
        EXPECT_THROW(save(named(voucher("1", {line(10001001, 100.0, {}), line(40001001, {}, credit)}))),
                     DocumentError);
    }
    // Neither a header nor single lines may remain from the failed save.
    EXPECT_EQ(count("Transactions"), headers);
    EXPECT_EQ(count("SubTransactions"), legs);
}
