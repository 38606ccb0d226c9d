/*
 * Checks the general journal's query layer and its print against documents written straight into
 * the test database. The same period is read in three ways, whole through rows(), in pieces
 * through page() and summed through totals(), and the three must agree on which lines belong to
 * it. Paging is compared with the order a single SQL statement gives, passing the last row read as
 * the start of the next page. A second fixture takes a larger book, cancels some of its documents
 * and compares the totals with sums over the listed lines.
 */
#include "reports/ledgers/JournalReport.h"

#include "devtools/SmallBook.h"
#include "documents/common/VoucherTestData.h"
#include "print/Format.h"
#include "print/ReportData.h"
#include "reports/ledgers/GJ.h"
#include "support/DbFixture.h"

#include <cmath>

using namespace Print;
using Leg = VoucherTestData::Leg;

namespace {

constexpr qlonglong Cash = 10001001;
constexpr qlonglong Tax = 22001001;
constexpr qlonglong Sales = 40001001;

// One day of a few documents, one of them cancelled, with neighbours that must stay out.
class JournalReportTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        setPrintContext(ctx);
        // Number 9 is written before number 10, so neither the order of writing nor numeric order
        // can pass for the text order the report uses.
        data().document(
            32, 9, day(), "", {}, false,
            {Leg{Cash, "Cash in Hand", 100.0, {}, "nine"}, Leg{Sales, "Sales", {}, 100.0, "nine"}});
        // The credits are written before the debit, so the expected debit-first order cannot come
        // from the serials.
        data().document(32, 10, day(), "", {}, false,
                        {Leg{Sales, "Sales", {}, 1000.0, "ten"}, Leg{Tax, "Tax", {}, 250.0, "ten"},
                         Leg{Cash, "Cash in Hand", 1250.0, {}, "ten"}});
        // The cancelled document is still listed and counted; it puts 40 on each side of the day's
        // totals.
        data().document(41, 3, day(), "", {}, true,
                        {Leg{Sales, "Sales", {}, 40.0, "void"}, Leg{Cash, "Cash in Hand", 40.0, {}, "void"}});
        // The first leg has no amount on either side and must not appear, while the other two legs
        // of the same document do.
        data().document(41, 4, day(), "", {}, false,
                        {Leg{Cash, "Cash in Hand", 0.0, {}, "nothing"},
                         Leg{Cash, "Cash in Hand", 5.0, {}, "five"}, Leg{Sales, "Sales", {}, 5.0, "five"}});
        // A type without a row in TranType, the days around and another year.
        data().document(99, 1, day(), "", {}, false, {Leg{Cash, "Cash in Hand", 7.0, {}, "unnamed"}});
        data().document(41, 5, day().addDays(-1), "", {}, false,
                        {Leg{Cash, "Cash in Hand", 3.0, {}, "before"}});
        data().document(41, 6, day().addDays(1), "", {}, false,
                        {Leg{Cash, "Cash in Hand", 3.0, {}, "after"}});
        // Same type and date as the others but the next year's FYID, so only the year filter can
        // keep it out.
        VoucherTestData{db, ctx.FYID + 1}.document(41, 1, day(), "", {}, false,
                                                   {Leg{Cash, "Cash in Hand", 3.0, {}, "next year"}});
    }

    VoucherTestData data() const { return {db, ctx.FYID}; }
    QDate day() const { return ctx.FYStart.addDays(20); }

    static QVariant field(const JournalReport::Row& r, const char* name)
    {
        // A row holds bare values in the order of fields(), so a column's position there is its
        // position in the row.
        return r.value(JournalReport::fields().indexOf(QString::fromLatin1(name)));
    }
    static QStringList listed(const QList<JournalReport::Row>& rows)
    {
        QStringList out;
        for (const JournalReport::Row& r : rows)
            out << QStringLiteral("%1 %2 %3 %4 %5 %6")
                       .arg(field(r, "TranRefShort").toString(), field(r, "AccCode").toString(),
                            Format::value(field(r, "Debit"), Format::Plain),
                            Format::value(field(r, "Credit"), Format::Plain), field(r, "Desc").toString(),
                            JournalReport::cancelMark(field(r, "Cancel")))
                       .trimmed();
        return out;
    }
    // The lines' serials in the report's order, sorted whole by SQL.
    QList<qlonglong> sqlOrder(const QDate& from, const QDate& to) const
    {
        // The inner join to TranType drops documents of an unnamed type, and the amount test drops
        // empty lines; cancelled documents stay in. COALESCE on DocNo matters because joining text
        // to NULL gives NULL, which would lose the short name as well. The serial comes last to
        // settle lines that are equal in everything else.
        const Recordset whole = db.query(
            "SELECT s.Serial FROM SubTransactions s JOIN Transactions t ON t.TranNo = s.TranNo "
            "JOIN TranType tt ON tt.TranType = t.TranType "
            "WHERE t.FYID = ? AND t.TranDate BETWEEN ? AND ? AND (COALESCE(s.Debit, 0) <> 0 OR "
            "COALESCE(s.Credit, 0) <> 0) "
            "ORDER BY t.TranDate, tt.\"Short\" || ' ' || COALESCE(t.DocNo, ''), COALESCE(s.Debit, 0) DESC, "
            "COALESCE(s.Credit, 0) DESC, s.Serial",
            {ctx.FYID, from.toString(Qt::ISODate), to.toString(Qt::ISODate)});
        QList<qlonglong> out;
        for (int i = 0; i < whole.recordCount(); ++i)
            out << whole.value(i, 0).toLongLong();
        return out;
    }
    static ReportData printed(const QList<JournalReport::Row>& rows)
    {
        return ReportData(JournalReport::fields(), rows);
    }
};

TEST_F(JournalReportTest, ADayListsItsDocumentsInReferenceOrderCancelledOnesMarked)
{
    const QList<JournalReport::Row> rs = JournalReport::rows(db, ctx.FYID, day(), day());
    EXPECT_EQ(listed(rs), (QStringList{
                              "JV 3 10001001 40.00  void Cancelled",
                              "JV 3 40001001  40.00 void Cancelled",
                              "JV 4 10001001 5.00  five",
                              "JV 4 40001001  5.00 five",
                              // Text order: 10 before 9; debits first, then credits, largest first.
                              "SI 10 10001001 1250.00  ten",
                              "SI 10 40001001  1000.00 ten",
                              "SI 10 22001001  250.00 ten",
                              "SI 9 10001001 100.00  nine",
                              "SI 9 40001001  100.00 nine",
                          }));
    // Index 4 is the first line of SI 10, after two lines each of JV 3 and JV 4.
    EXPECT_EQ(field(rs.at(4), "TranRefLong").toString(), "Sale Invoice No. 10");

    const JournalReport::Totals t = JournalReport::totals(db, ctx.FYID, day(), day());
    // 1250 + 100 + 5 + 40 = 1395. The 7 of the unnamed type and the 3s of the neighbouring days
    // and year are not in it.
    EXPECT_DOUBLE_EQ(t.debit, 1395.0);
    EXPECT_DOUBLE_EQ(t.credit, 1395.0);
}

TEST_F(JournalReportTest, PagesOfAnySizeReadThePeriodInOrderAcrossDays)
{
    // Two more documents the day before, with equal amounts on one side.
    data().document(41, 12, day().addDays(-1), "", {}, false,
                    {Leg{Cash, "Cash in Hand", 5.0, {}, "a"}, Leg{Cash, "Cash in Hand", 5.0, {}, "b"},
                     Leg{Sales, "Sales", {}, 10.0, "ab"}});
    // Lines a and b share date, reference and amounts, so only the serial separates them. A page
    // that ends between the two must neither repeat a nor skip b.
    const Recordset whole =
        db.query("SELECT s.Serial FROM SubTransactions s JOIN Transactions t ON t.TranNo = s.TranNo "
                 "JOIN TranType tt ON tt.TranType = t.TranType "
                 "WHERE t.FYID = ? AND t.TranDate BETWEEN ? AND ? AND (COALESCE(s.Debit, 0) <> 0 OR "
                 "COALESCE(s.Credit, 0) <> 0) "
                 "ORDER BY t.TranDate, tt.\"Short\" || ' ' || t.DocNo, COALESCE(s.Debit, 0) DESC, "
                 "COALESCE(s.Credit, 0) DESC, "
                 "s.Serial",
                 {ctx.FYID, day().addDays(-1).toString(Qt::ISODate), day().addDays(1).toString(Qt::ISODate)});
    QList<qlonglong> expected;
    for (int i = 0; i < whole.recordCount(); ++i)
        expected << whole.value(i, 0).toLongLong();
    // Four lines from the day before (one of JV 5, three of JV 12), nine of the day itself and one
    // of the day after.
    ASSERT_EQ(expected.size(), 14);
    // Sizes 1 and 2 divide 14 evenly, so the last full page is followed by an empty one; 3 and 8
    // end on a short page, and 100 takes everything at once.
    for (const int size : {1, 2, 3, 8, 100}) {
        SCOPED_TRACE(size);
        QList<qlonglong> read;
        QList<JournalReport::Row> all;
        // The cap ends the loop if the reading never comes to a short page. The longest proper run
        // is 15 pages: 14 of one line and an empty one.
        for (int pages = 0; pages < 20; ++pages) {
            // The last row read is the only position handed over. The pointer into the list is
            // used before the list grows, so it is still valid during the call.
            const QList<JournalReport::Row> p =
                JournalReport::page(db, ctx.FYID, day().addDays(-1), day().addDays(1),
                                    all.isEmpty() ? nullptr : &all.last(), size);
            EXPECT_LE(p.size(), size);
            all += p;
            if (p.size() < size)
                break;
        }
        for (const JournalReport::Row& r : all)
            read << field(r, "Serial").toLongLong();
        EXPECT_EQ(read, expected);
    }
}

TEST_F(JournalReportTest, ReferencesOfMixedLengthsAndSharedShortNamesPageInTextOrder)
{
    // A second type named "SI" and one whose short name starts with "SI ", numbers of several
    // digit counts, and numbers that are no plain number (none, nought, text).
    db.exec("INSERT INTO TranType (TranType, \"Name\", \"Short\") VALUES (77, 'Other Sale', 'SI'), "
            "(78, 'Sale Adjustment', 'SI A'), (79, 'Sale', 'S')");
    // The amounts are all different, so each pair of lines can be told apart. Number 1000 occurs
    // under both types named SI, which gives two documents the same reference text.
    const struct
    {
        int type, docNo;
        double amount;
    } docs[] = {{32, 1, 1},  {32, 99, 2},   {32, 100, 3}, {32, 1000, 4}, {32, 12, 5},  {77, 11, 6},
                {77, 2, 7},  {77, 1000, 8}, {77, 13, 9},  {78, 5, 10},   {78, 40, 11}, {79, 7, 12},
                {32, 8, 13}, {77, 0, 14},   {32, 3, 15},  {78, 6, 16}};
    for (const auto& d : docs)
        data().document(
            d.type, d.docNo, day(), "", {}, false,
            {Leg{Cash, "Cash in Hand", d.amount, {}, "in"}, Leg{Sales, "Sales", {}, d.amount, "out"}});
    // Both documents are written with ordinary numbers and altered afterwards. This one becomes
    // the bare reference "SI " with nothing after the space.
    db.exec("UPDATE Transactions SET DocNo = NULL WHERE TranType = 32 AND DocNo = 8");
    db.exec("UPDATE Transactions SET DocNo = '1A' WHERE TranType = 32 AND DocNo = 3");
    const QList<qlonglong> expected = sqlOrder(day(), day());
    // Sixteen documents of two lines each, and the nine lines the fixture already has on this day,
    // make 41.
    ASSERT_EQ(expected.size(), 2 * 16 + 9);
    for (const int size : {1, 2, 3, 5, 7, 50}) {
        SCOPED_TRACE(size);
        QList<JournalReport::Row> all;
        // At size 1 the 41 lines take 41 pages and an empty one, so 60 leaves room while still
        // ending a reading that does not advance.
        for (int pages = 0; pages < 60; ++pages) {
            const QList<JournalReport::Row> p =
                JournalReport::page(db, ctx.FYID, day(), day(), all.isEmpty() ? nullptr : &all.last(), size);
            all += p;
            if (p.size() < size)
                break;
        }
        QList<qlonglong> read;
        for (const JournalReport::Row& r : all)
            read << field(r, "Serial").toLongLong();
        // Comparing serials catches a line repeated, skipped or swapped at a page boundary, even
        // where two documents print the same reference.
        EXPECT_EQ(read, expected);
    }
    // In words: "SI 1" < "SI 1000" (both types) < "SI 11" < "SI 1A" < "SI 2"; "S 7" and "SI A" apart.
    const QList<JournalReport::Row> first = JournalReport::page(db, ctx.FYID, day(), day(), nullptr, 40);
    // Repeats are folded only when adjacent, so a reference that came back later would show twice.
    // The two documents called SI 1000 fold into one entry, as their lines interleave by amount:
    // debits 8 and 4, then credits 8 and 4. Of the 41 lines only the second of SI A 6 falls
    // outside the 40 read, so every reference is still seen.
    QStringList refs;
    for (const JournalReport::Row& r : first)
        if (refs.isEmpty() || refs.last() != field(r, "TranRefShort").toString())
            refs << field(r, "TranRefShort").toString();
    EXPECT_EQ(refs, (QStringList{"JV 3", "JV 4", "S 7", "SI ", "SI 0", "SI 1", "SI 10", "SI 100", "SI 1000",
                                 "SI 11", "SI 12", "SI 13", "SI 1A", "SI 2", "SI 9", "SI 99", "SI A 40",
                                 "SI A 5", "SI A 6"}));
}

TEST_F(JournalReportTest, AReversedOrEmptyPeriodListsNothing)
{
    // The reversed period has documents on both of its days, so an empty answer there comes from
    // the order of the dates and not from a lack of data.
    const struct
    {
        const char* name;
        QDate from, to;
    } cases[] = {
        {"reversed", day(), day().addDays(-1)},
        {"no documents", day().addDays(40), day().addDays(50)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(JournalReport::rows(db, ctx.FYID, c.from, c.to).isEmpty());
        EXPECT_TRUE(JournalReport::page(db, ctx.FYID, c.from, c.to, nullptr, 10).isEmpty());
        const JournalReport::Totals t = JournalReport::totals(db, ctx.FYID, c.from, c.to);
        // A sum over no lines must come back as zero.
        EXPECT_EQ(t.debit, 0);
        EXPECT_EQ(t.credit, 0);
    }
}

TEST_F(JournalReportTest, ThePrintListsCancelledLinesUnmarkedInTheTotals)
{
    // The listed rows go in ready-made; the two days given before them word the heading, and the
    // last one is the print date.
    const Document doc =
        GJ::render(ctx, day(), day(), printed(JournalReport::rows(db, ctx.FYID, day(), day())), day());
    EXPECT_EQ(doc.title, "General Journal");
    ASSERT_EQ(doc.pageCount(), 1);
    const Page& p = doc.pages[0];
    // Wider than high: the journal prints on a landscape page.
    EXPECT_GT(p.size.width(), p.size.height());
    auto texts = [&p](const char* name) {
        QStringList out;
        for (const PageItem* i : p.named(name))
            out << i->text;
        return out;
    };
    EXPECT_EQ(texts("LedgerDate"),
              QStringList{"For The Period From  " + Format::date(day(), Format::HeadingDate) + "  To  " +
                          Format::date(day(), Format::HeadingDate)});
    EXPECT_EQ(texts("Text2"),
              (QStringList{"JV 3", "JV 3", "JV 4", "JV 4", "SI 10", "SI 10", "SI 10", "SI 9", "SI 9"}));
    // The first debit printed is that of the cancelled JV 3, so its amount appears although the
    // word does not.
    EXPECT_EQ(texts("Text3").first(), "40.00");
    EXPECT_EQ(texts("Text3").at(4), "1,250.00");
    EXPECT_FALSE(p.texts().contains("Cancelled"));
    // The cancelled 40 is included here too, so the print agrees with totals().
    EXPECT_EQ(texts("Function1") + texts("Function2"), (QStringList{"1,395.00", "1,395.00"}));
    EXPECT_EQ(texts("Lbl1") + texts("Lbl2") + texts("TtlLbl"),
              (QStringList{"Debit Rs", "Credit Rs", "Totals  Rs"}));
}

// The totals come from the kept balances and the cancelled documents' lines: over months of a
// book they must equal the sum of the lines the report lists.
class JournalReportBookTest : public SmallBook
{
};

TEST_F(JournalReportBookTest, TheTotalsAreTheSumsOfTheListedLines)
{
    // The flag is set directly on six finished documents, so the totals have to take account of a
    // cancellation made after posting.
    db.exec("UPDATE Transactions SET \"Cancel\" = 1 WHERE TranNo IN (SELECT TranNo FROM Transactions "
            "WHERE TranType IN (32, 41) ORDER BY TranNo DESC LIMIT 6)");
    // The first period starts a day before the year in order to take in the year-opening day. The
    // second begins and ends inside the year, and the third is a single day.
    const QDate ends[][2] = {
        {ctx.FYStart.addDays(-1), ctx.FYEnd},
        {ctx.FYStart.addDays(17), ctx.FYStart.addDays(140)},
        {ctx.FYStart.addDays(31), ctx.FYStart.addDays(31)},
    };
    for (const auto& e : ends) {
        SCOPED_TRACE(e[0].toString(Qt::ISODate).toStdString() + " " +
                     e[1].toString(Qt::ISODate).toStdString());
        const ReportData rs(JournalReport::fields(), JournalReport::rows(db, ctx.FYID, e[0], e[1]));
        // With no lines both sums would be zero and the comparison below would prove nothing.
        ASSERT_FALSE(rs.isEmpty());
        double debit = 0, credit = 0;
        int cancelled = 0;
        for (int r = 0; r < rs.rowCount(); ++r) {
            debit += rs.value(r, "Debit").toDouble();
            credit += rs.value(r, "Credit").toDouble();
            cancelled += rs.value(r, "Cancel").toInt();
        }
        const JournalReport::Totals t = JournalReport::totals(db, ctx.FYID, e[0], e[1]);
        // Adding many decimal amounts in a different order can differ in the last bits, so half of
        // a hundredth is allowed.
        EXPECT_NEAR(t.debit, debit, 0.005);
        EXPECT_NEAR(t.credit, credit, 0.005);
        // The cancelled documents are those with the highest TranNo, which need not fall within
        // the shorter periods; only the whole year is sure to contain them.
        if (e[1] == ctx.FYEnd)
            EXPECT_GT(cancelled, 0);
    }
}

} // namespace
