/*
 * Checks the ledgers of several accounts, first as data and then as printed pages.
 * MultiLedgers::data gives flat rows, in which the lines of an account stand together and an
 * account without lines still has one row; AccLedgerMulti::render turns them into pages. Stored
 * running balances must be rewritten after lines are inserted, or the Balance column does not
 * follow them. Beside fixed expectations, the print is compared item by item with one made from
 * ledgers built independently and held whole in memory. The last test measures the heap to show
 * that lines are read a page at a time.
 */
#include "reports/ledgers/MultiLedgers.h"

#include "documents/common/VoucherTestData.h"
#include "print/Format.h"
#include "print/Renderer.h"
#include "reports/ledgers/AccLedgerMulti.h"
#include "reports/ledgers/RunningBalances.h"
#include "support/DbFixture.h"
#include "support/Heap.h"

#include <cmath>

using namespace Print;
using Leg = VoucherTestData::Leg;

namespace {

constexpr qlonglong Cash = 10001001;
constexpr qlonglong Profit = 32001001;
constexpr qlonglong Sales = 40001001;
constexpr qlonglong Purchases = 50001002;

// A year of a few documents: opening balances, one journal before the period, a sale and a
// cancelled journal within it, a purchase after it.
class MultiLedgersTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        setPrintContext(ctx);
        // The year-opening transaction comes with the fixture's year, so it is looked up and given
        // lines instead of being created.
        const qint64 opening =
            db.scalar("SELECT TranNo FROM Transactions WHERE FYID = ? AND TranType = 11", {ctx.FYID})
                .toLongLong();
        for (const Leg& l : {Leg{Cash, "Cash in Hand", 1000.0, {}}, Leg{Profit, "Profit", {}, 1000.0}})
            db.insert("SubTransactions", {"TranNo", "AccCode", "AccName", "Debit", "Credit"},
                      {opening, l.accCode, l.accName, l.debit, l.credit});
        data().document(
            41, 7, day(5), "", {}, false,
            {Leg{Cash, "Cash in Hand", 200.0, {}, "cash sale"}, Leg{Sales, "Sales", {}, 200.0, "cash sale"}});
        data().document(
            32, 12, day(40), "", {}, false,
            {Leg{Cash, "Cash in Hand", 1234.5, {}, "invoice"}, Leg{Sales, "Sales", {}, 1234.5, "invoice"}});
        data().document(
            41, 8, day(50), "", {}, true,
            {Leg{Cash, "Cash in Hand", 9999.0, {}, "void"}, Leg{Sales, "Sales", {}, 9999.0, "void"}});
        data().document(
            41, 9, day(80), "", {}, false,
            {Leg{Purchases, "Purchases", 300.0, {}, "stock"}, Leg{Cash, "Cash in Hand", {}, 300.0, "stock"}});
        // This must follow the last insert: lines written later have no stored balance, as the
        // test of the closing balance uses on purpose.
        RunningBalances::rewrite(db, ctx.FYID);
    }

    VoucherTestData data() const { return {db, ctx.FYID}; }
    QDate day(int n) const { return ctx.FYStart.addDays(n); }
    // Day 5 falls before it, days 40 and 50 inside and day 80 after, so each document tests a
    // different side of the limits.
    MultiLedgers::Period period() const { return {true, day(30), day(60)}; }

    static MultiLedgers::Selection range(qint64 from, qint64 to)
    {
        MultiLedgers::Selection s;
        s.kind = MultiLedgers::Selection::Kind::Range;
        s.codeFrom = from;
        s.codeTo = to;
        return s;
    }

    // Per account: code, opening, closing, and its lines' references and balances.
    static QStringList summary(const ReportData& d)
    {
        QStringList out;
        QString account;
        for (int r = 0; r < d.rowCount(); ++r) {
            // A new entry starts when the code differs from the row before, which relies on an
            // account's rows being adjacent. An account that came back later would get a second
            // entry and fail the comparison.
            if (out.isEmpty() || d.value(r, "AccCode").toString() != account) {
                account = d.value(r, "AccCode").toString();
                out << QStringLiteral("%1 op %2 %3 cl %4 %5")
                           .arg(account, d.value(r, "OpBalance").toString(),
                                d.value(r, "OpStatus").toString(), d.value(r, "ClBalance").toString(),
                                d.value(r, "ClStatus").toString());
            }
            // A null key marks the single row of an account without lines; its balances are
            // reported but no line is added.
            if (!d.value(r, MultiLedgers::LineKey).isNull())
                out.last() += QStringLiteral(" [%1 %2 %3]")
                                  .arg(d.value(r, "TranRefShort").toString(),
                                       d.value(r, "Balance").toString(), d.value(r, "Status").toString());
        }
        return out;
    }

    // The accounts listed, in order.
    static QList<qlonglong> codes(const ReportData& d)
    {
        QList<qlonglong> out;
        // Only neighbouring repeats are folded, so the result also shows the order and would
        // reveal an account split in two.
        for (int r = 0; r < d.rowCount(); ++r)
            if (out.isEmpty() || out.last() != d.value(r, "AccCode").toLongLong())
                out << d.value(r, "AccCode").toLongLong();
        return out;
    }

    // A busier year on top: 140 journals between Cash and Sales or Purchases on dates out of their
    // order, some with descriptions that wrap, one cancelled, lines without an amount, and a
    // document of a type the TranType table does not name.
    void busyYear()
    {
        const QString wraps = QStringLiteral(
            "goods taken back from the customer after the quarrel over the damaged cartons and re-sent");
        // Every line gets the same AccName, unlike the names in AccLevel3. A heading taken from
        // the lines would therefore not match the held ledgers.
        auto line = [this](qint64 tranNo, qlonglong acc, const QString& desc, const QVariant& dr,
                           const QVariant& cr) {
            db.insert("SubTransactions", {"TranNo", "AccCode", "AccName", "Desc", "Debit", "Credit"},
                      {tranNo, acc, QStringLiteral("an account"), desc, dr, cr});
        };
        for (int i = 0; i < 140; ++i) {
            // 37 and 200 have no common factor, so the 140 dates are all different while jumping
            // about: i = 1 gives day 38, i = 5 day 186 and i = 6 day 23. Serial order and date
            // order thus disagree throughout.
            const qint64 t = db.insert(
                "Transactions", {"DocNo", "TranDate", "TranType", "FYID", "Cancel"},
                {100 + i, day((i * 37) % 200 + 1).toString(Qt::ISODate), 41, ctx.FYID, i == 50 ? 1 : 0});
            // The half keeps the first journal, where i is 0, from having no amount.
            const double amount = i * 13.37 + 0.5;
            const QString desc = i % 10 == 4 ? wraps : QStringLiteral("line %1").arg(i);
            // Every third journal credits Cash and the others debit it, so the balance moves both
            // ways.
            if (i % 3 == 2) {
                line(t, Purchases, desc, amount, {});
                line(t, Cash, desc, {}, amount);
            } else {
                line(t, Cash, desc, amount, {});
                line(t, Sales, desc, {}, amount);
            }
            // These lines carry zero and not null on the debit side; both forms must be left out
            // of the ledger.
            if (i % 25 == 0)
                line(t, Cash, QStringLiteral("nothing"), 0.0, {});
        }
        // Day 20 lies before the period the print test uses. The 77 then counts in the balance
        // brought forward, although the line itself is never listed.
        const qint64 odd = db.insert("Transactions", {"DocNo", "TranDate", "TranType", "FYID", "Cancel"},
                                     {1, day(20).toString(Qt::ISODate), 99, ctx.FYID, 0});
        line(odd, Cash, QStringLiteral("odd"), 77.0, {});
        RunningBalances::rewrite(db, ctx.FYID);
    }

    // The ledgers held whole, one row per account with its lines related, read in one query as
    // the print once read them.
    ReportData heldLedgers(const MultiLedgers::Selection& s, const MultiLedgers::Period& p) const
    {
        const bool all = s.kind == MultiLedgers::Selection::Kind::All;
        // Account codes have eight digits, so the upper limit takes in all of them.
        const QVariantList range = all ? QVariantList{0, 99999999} : QVariantList{s.codeFrom, s.codeTo};
        const Recordset accounts = db.query(
            "SELECT AccCode, AccName FROM AccLevel3 WHERE AccCode >= ? AND AccCode <= ? ORDER BY AccCode",
            range);
        // Values are bound in the order of the question marks: the year first, then the two dates
        // that the optional text adds at the end of the conditions.
        QVariantList params{ctx.FYID};
        QString dates;
        if (p.on) {
            dates = " AND t.TranDate >= ? AND t.TranDate <= ?";
            params << p.from.toString(Qt::ISODate) << p.to.toString(Qt::ISODate);
        }
        // Cancelled documents, lines without an amount and types missing from TranType all drop
        // out here. The order by account, date and serial is the one in which the print must show
        // them, and Balance and Status are taken as stored.
        const ReportData lines(db.query(
            "SELECT t.TranNo, t.TranDate, tt.\"Short\" || ' ' || t.DocNo AS TranRefShort, s.AccCode, "
            "s.\"Desc\", "
            "s.Debit, s.Credit, s.Balance, s.\"Status\" FROM Transactions t "
            "JOIN SubTransactions s ON s.TranNo = t.TranNo JOIN TranType tt ON tt.TranType = t.TranType "
            "WHERE t.FYID = ? AND COALESCE(t.\"Cancel\", 0) = 0 "
            "AND (COALESCE(s.Debit, 0) <> 0 OR COALESCE(s.Credit, 0) <> 0)" +
                dates + " ORDER BY s.AccCode, t.TranDate, s.Serial",
            params));
        ReportData out({"AccCode", "AccountName", "OpBalance", "OpStatus", "ClBalance", "ClStatus"}, {});
        for (int a = 0; a < accounts.recordCount(); ++a) {
            const qlonglong code = accounts.value(a, 0).toLongLong();
            double opening = 0;
            // TranType is not joined here, so a document of an unnamed type still counts towards
            // the opening. COALESCE around the sum gives zero for an account with nothing before
            // the period.
            if (p.on)
                opening = db.scalar("SELECT COALESCE(SUM(COALESCE(s.Debit, 0) - COALESCE(s.Credit, 0)), 0) "
                                    "FROM SubTransactions s JOIN Transactions t ON t.TranNo = s.TranNo "
                                    "WHERE s.AccCode = ? AND t.FYID = ? AND COALESCE(t.\"Cancel\", 0) = 0 "
                                    "AND t.TranDate < ?",
                                    {code, ctx.FYID, p.from.toString(Qt::ISODate)})
                              .toDouble();
            // The closing is worked out from the lines that will be printed, not from the last
            // stored balance.
            double closing = opening;
            for (int r = 0; r < lines.rowCount(); ++r)
                if (lines.value(r, "AccCode").toLongLong() == code)
                    closing += lines.value(r, "Debit").toDouble() - lines.value(r, "Credit").toDouble();
            // Sums of decimals can end a hair below zero. Anything down to -0.004 rounds to 0.00
            // and is called Debit, while -0.01 is Credit.
            auto side = [](double v) {
                return v < -0.004 ? QStringLiteral("Credit") : QStringLiteral("Debit");
            };
            // The amount is stored without its sign and rounded to two places; the word beside it
            // carries the side. An opening of -200 becomes 200 and Credit.
            out.appendRow({code, accounts.value(a, 1), std::round(std::abs(opening) * 100) / 100,
                           side(opening), std::round(std::abs(closing) * 100) / 100, side(closing)});
        }
        // Each account row gets its own lines by code, so an account without any keeps its row and
        // has an empty list.
        out.relate("ChildCmd", lines, "AccCode", "AccCode");
        return out;
    }

    static QStringList texts(const Page& p, const QString& name)
    {
        QStringList out;
        for (const PageItem* i : p.named(name))
            out << i->text;
        return out;
    }
};

TEST_F(MultiLedgersTest, APeriodListsItsLinesFromTheBalanceBroughtForward)
{
    // Cash opens with 1000 + 200 from day 5 and closes at 1200 + 1234.5 = 2434.5. The cancelled
    // 9999 of day 50 and the purchase of day 80 leave no trace. Sales is the mirror image, 200 +
    // 1234.5 = 1434.5 on the credit side.
    EXPECT_EQ(summary(MultiLedgers::data(db, ctx.FYID, range(Cash, Purchases), period())),
              (QStringList{
                  "10001001 op 1200 Debit cl 2434.5 Debit [SI 12 2434.5 Debit]",
                  "12001001 op 0 Debit cl 0 Debit",
                  "13001001 op 0 Debit cl 0 Debit",
                  "14001001 op 0 Debit cl 0 Debit",
                  "21001001 op 0 Debit cl 0 Debit",
                  "22001001 op 0 Debit cl 0 Debit",
                  // Lines only before the period: the closing is the opening.
                  "32001001 op 1000 Credit cl 1000 Credit",
                  "40001001 op 200 Credit cl 1434.5 Credit [SI 12 1434.5 Credit]",
                  "40001002 op 0 Debit cl 0 Debit",
                  "40001003 op 0 Debit cl 0 Debit",
                  "50001001 op 0 Debit cl 0 Debit",
                  // Its one line falls after the period.
                  "50001002 op 0 Debit cl 0 Debit",
              }));
    // The whole year: the opening lines come first, dated the day before the year.
    MultiLedgers::Period year{false, day(30), day(60)};
    // With the period off its two dates no longer limit the lines, and JV 9 of day 80 is listed.
    // The running balances start from the opening line itself at 1000, so the 1200 in the opening
    // column is not added to them: 2434.5 - 300 gives the closing 2134.5.
    EXPECT_EQ(summary(MultiLedgers::data(db, ctx.FYID, range(Cash, Cash), year)),
              QStringList{"10001001 op 1200 Debit cl 2134.5 Debit [OB 1 1000 Debit] [JV 7 1200 Debit] "
                          "[SI 12 2434.5 Debit] [JV 9 2134.5 Debit]"});
}

TEST_F(MultiLedgersTest, TheClosingBalanceIsTheOpeningPlusThePrintedLines)
{
    // Posted after the balances were rewritten: its stored balance is empty.
    data().document(41, 10, day(45), "", {}, false,
                    {Leg{Cash, "Cash in Hand", 50.0, {}}, Leg{Sales, "Sales", {}, 50.0}});
    // A line without an amount, last in the period, with a stale stored balance.
    const qint64 empty =
        data().document(41, 11, day(59), "", {}, false, {Leg{Cash, "Cash in Hand", 0.0, {}}});
    // If the closing were copied from the last stored balance of the period, it would read 777
    // Credit.
    db.exec("UPDATE SubTransactions SET Balance = 777, \"Status\" = 'Credit' WHERE TranNo = ?", {empty});

    const ReportData d = MultiLedgers::data(db, ctx.FYID, range(Cash, Sales), period());
    const QStringList s = summary(d);
    // Accounts from Cash to Sales inclusive, with or without lines.
    ASSERT_EQ(s.size(), 8);
    // 1200 + 1234.5 + 50 = 2484.5. JV 10 shows blanks for its missing stored balance but still
    // counts, and JV 11 is not listed at all.
    EXPECT_EQ(s.first(), "10001001 op 1200 Debit cl 2484.5 Debit [SI 12 2434.5 Debit] [JV 10  ]");
    EXPECT_EQ(s.last(), "40001001 op 200 Credit cl 1484.5 Credit [SI 12 1434.5 Credit] [JV 10  ]");
}

TEST_F(MultiLedgersTest, TheSelectionChoosesTheAccounts)
{
    using Kind = MultiLedgers::Selection::Kind;
    // 400 picks the accounts whose codes begin with 400, and adding 10001 narrows the choice to
    // codes beginning with those five digits. A range includes both of its ends.
    const struct
    {
        const char* name;
        MultiLedgers::Selection selection;
        QList<qlonglong> codes;
    } cases[] = {
        {"main type", {Kind::MainType, 400, {}}, {40001001, 40001002, 40001003}},
        {"sub type", {Kind::MainType, 100, 10001}, {10001001}},
        {"range", range(50001005, 60001001), {50001005, 50001006, 50001007, 60001001}},
        {"range reversed", range(60001001, 50001005), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(codes(MultiLedgers::data(db, ctx.FYID, c.selection, period())), c.codes);
    }
    // A selection left at its defaults means every account, including those that have no lines.
    const ReportData all = MultiLedgers::data(db, ctx.FYID, {}, period());
    EXPECT_EQ(codes(all).size(), db.scalar("SELECT COUNT(*) FROM AccLevel3").toInt());
}

TEST_F(MultiLedgersTest, EachLedgerOfAPeriodPrintsOnItsOwnPage)
{
    const ReportData d = MultiLedgers::data(db, ctx.FYID, range(Profit, Sales), period());
    const AccLedgerMulti::Options options{true, day(30), day(60), true, day(100)};
    const Document doc = AccLedgerMulti::render(ctx, options, d, day(100));
    EXPECT_EQ(doc.title, "Account Ledgers");
    // The range holds just two accounts, Profit and Sales, and each starts a page.
    ASSERT_EQ(doc.pageCount(), 2);

    const Page& profit = doc.pages[0];
    EXPECT_EQ(texts(profit, "Text9"), QStringList{"32001001"});
    EXPECT_EQ(texts(profit, "DateLbl"),
              QStringList{"Ledger For The Period From  " + Format::date(day(30), Format::HeadingDate) +
                          "  To  " + Format::date(day(60), Format::HeadingDate)});
    EXPECT_EQ(texts(profit, "BBF2") + texts(profit, "BBF3"), (QStringList{"1,000.00", "Credit"}));
    // Profit has no lines in the period, yet its page is printed with the balance brought forward
    // and zero totals.
    EXPECT_TRUE(texts(profit, "Text4").isEmpty());
    EXPECT_EQ(texts(profit, "Function1") + texts(profit, "Function2") + texts(profit, "Text11") +
                  texts(profit, "Text12"),
              (QStringList{"0.00", "0.00", "1000.00", "Credit"}));

    const Page& sales = doc.pages[1];
    EXPECT_EQ(texts(sales, "Text9") + texts(sales, "Text8"), (QStringList{"40001001", "Sales"}));
    EXPECT_EQ(texts(sales, "BBF2") + texts(sales, "BBF3"), (QStringList{"200.00", "Credit"}));
    EXPECT_EQ(texts(sales, "Text2"), QStringList{"SI 12"});
    EXPECT_EQ(texts(sales, "Text7"), QStringList{Format::date(day(40), Format::LineDate)});
    // Lines print with thousands, the totals line without.
    EXPECT_EQ(texts(sales, "Text5") + texts(sales, "Text4") + texts(sales, "Text6"),
              (QStringList{"1,234.50", "1,434.50", "Credit"}));
    // The totals cover only the period's lines, 0.00 and 1234.50, while the closing also includes
    // the 200 brought forward: 200 + 1234.5 = 1434.5.
    EXPECT_EQ(texts(sales, "Function1") + texts(sales, "Function2") + texts(sales, "Text11") +
                  texts(sales, "Text12"),
              (QStringList{"0.00", "1234.50", "1434.50", "Credit"}));
    for (const Page& p : doc.pages) {
        EXPECT_EQ(texts(p, "CoName"), QStringList{"Acme Distributors"});
        EXPECT_EQ(texts(p, "PrintByLbl"), QStringList{"Printed By: Aslam"});
        EXPECT_EQ(texts(p, "Lbl3"), QStringList{"Balance Rs"});
    }
    EXPECT_EQ(texts(doc.pages[1], "Label3"), QStringList{"Page  2  of  2"});
}

TEST_F(MultiLedgersTest, WithoutAPeriodOrNewPagesTheLedgersFollowOneAnother)
{
    const ReportData d = MultiLedgers::data(db, ctx.FYID, range(Profit, Sales), {false, day(30), day(60)});
    const AccLedgerMulti::Options options{false, day(30), day(60), false, day(100)};
    const Document doc = AccLedgerMulti::render(ctx, options, d, day(100));
    ASSERT_EQ(doc.pageCount(), 1);
    const Page& p = doc.pages[0];
    EXPECT_EQ(texts(p, "Text9"), (QStringList{"32001001", "40001001"}));
    // The heading belongs to the ledger and not to the page, so it appears twice on this one page.
    EXPECT_EQ(texts(p, "DateLbl"), QStringList(2, "Ledger For The Period Ended On  " +
                                                      Format::date(day(100), Format::HeadingDate)));
    // Without a period nothing is brought forward; the opening entry is an ordinary line, OB 1, in
    // Profit's ledger.
    EXPECT_TRUE(texts(p, "BBF1").isEmpty());
    EXPECT_TRUE(texts(p, "BBF2").isEmpty());
    EXPECT_EQ(texts(p, "Text2"), (QStringList{"OB 1", "JV 7", "SI 12"}));
    // Both amounts come first and then both sides, because the two lists are gathered by name and
    // joined.
    EXPECT_EQ(texts(p, "Text11") + texts(p, "Text12"),
              (QStringList{"1000.00", "1434.50", "Credit", "Credit"}));
}

// The print reads the lines as it goes, grouped by account as they come: its pages are those of
// the ledgers held whole and grouped over each account's lines, whatever the page of lines read.
TEST_F(MultiLedgersTest, ThePrintReadAsItGoesIsThePrintOfTheLedgersHeldWhole)
{
    busyYear();
    MultiLedgers::Selection some = range(Cash, Purchases);
    // Eight combinations: with and without a period, new pages or not, all accounts or a range.
    for (const bool on : {false, true})
        for (const bool newPage : {false, true})
            for (const MultiLedgers::Selection& s : {MultiLedgers::Selection{}, some}) {
                SCOPED_TRACE(QStringLiteral("period %1, new page %2, all %3")
                                 .arg(on)
                                 .arg(newPage)
                                 .arg(s.kind == MultiLedgers::Selection::Kind::All)
                                 .toStdString());
                const MultiLedgers::Period p{on, day(30), day(150)};
                const AccLedgerMulti::Options o{on, day(30), day(150), newPage, day(100)};
                // Both prints start from the same layout. Only the grouping is changed here, so a
                // difference in the pages must come from the way the lines are supplied.
                Layout byAccount = AccLedgerMulti::layout(ctx, o);
                Group& g = byAccount.groups.front();
                // The flat rows are grouped as they arrive; here each account row is instead
                // followed by its related lines under the name heldLedgers() gave them.
                g.by = Group::By::Member;
                g.member = "ChildCmd";
                // In the held form an account without lines has no related rows at all, so there
                // is no empty line to recognise.
                g.headingOnlyWhenNull.clear();
                const Document held = Renderer(byAccount).printDate(day(100)).render(heldLedgers(s, p));
                // Pages of only four lines make nearly every ledger cross a reading boundary,
                // which is where a line could be lost or a group broken.
                const Document read =
                    AccLedgerMulti::render(ctx, o, MultiLedgers::data(db, ctx.FYID, s, p, 4), day(100));
                // A short print would hardly test page breaks, so each combination has to fill at
                // least four pages.
                ASSERT_GT(held.pageCount(), 3);
                ASSERT_EQ(read.pageCount(), held.pageCount());
                for (int i = 0; i < held.pageCount(); ++i) {
                    SCOPED_TRACE(i);
                    const QList<PageItem>& a = read.page(i).items;
                    const QList<PageItem>& b = held.page(i).items;
                    // A hard stop, because the loop below uses the same index in both lists.
                    ASSERT_EQ(a.size(), b.size());
                    for (int k = 0; k < a.size(); ++k) {
                        EXPECT_EQ(a[k].name, b[k].name);
                        // Positions are compared as well as texts: a description that wraps
                        // differently would shift everything beneath it.
                        EXPECT_EQ(a[k].rect, b[k].rect) << b[k].name.toStdString();
                        EXPECT_EQ(a[k].text, b[k].text) << b[k].name.toStdString();
                    }
                }
            }
}

// A year of lines printed holds a page of them at a time, not the year.
TEST_F(MultiLedgersTest, TheLinesAreReadAPageAtATime)
{
    // A negative figure means the platform cannot report its heap, and the limit below would then
    // have no meaning.
    if (heapInUse() < 0)
        GTEST_SKIP() << "the heap in use cannot be told here";
    constexpr int Documents = 15000;
    // The documents are made in one statement, numbered 1001 to 16000 and spread over 300 days.
    // The fixture's own documents have far lower numbers, which lets the next insert pick out only
    // these.
    db.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
            "INSERT INTO Transactions (DocNo, TranDate, TranType, FYID, \"Cancel\") "
            "SELECT 1000 + i, date(?, '+' || (i % 300) || ' days'), 41, ?, 0 FROM n",
            {Documents, ctx.FYStart.toString(Qt::ISODate), ctx.FYID});
    // Each document gets a Cash debit and an equal Sales credit, with its number as the amount.
    // The column name is put into the text because SQL cannot bind a name as a parameter.
    for (const auto& [acc, side] : {std::pair{Cash, "Debit"}, std::pair{Sales, "Credit"}})
        db.exec(QStringLiteral(
                    "INSERT INTO SubTransactions (TranNo, AccCode, AccName, \"Desc\", %1) "
                    "SELECT TranNo, ?, 'an account', 'a line of the busy year', DocNo FROM Transactions "
                    "WHERE DocNo > 1000 AND TranType = 41")
                    .arg(QString::fromLatin1(side)),
                {acc});
    RunningBalances::rewrite(db, ctx.FYID);
    const qint64 lines =
        db.scalar("SELECT COUNT(*) FROM SubTransactions WHERE \"Desc\" = 'a line of the busy year'")
            .toLongLong();
    // Two lines for each document, 30000 in all. A short insert would make the memory limit too
    // easy or too strict.
    ASSERT_EQ(lines, 2 * Documents);

    // Taken after the inserts and the rewriting of balances, so that only the reading is measured.
    const qint64 before = heapInUse();
    qint64 peak = before;
    double debits = 0;
    int read = 0;
    {
        // The data lives only in this block, and 500 is the number of lines read at a time.
        const ReportData d = MultiLedgers::data(db, ctx.FYID, {}, {false, {}, {}}, 500);
        for (int r = 0; r < d.rowCount(); ++r) {
            if (d.value(r, "Desc").toString() == QLatin1String("a line of the busy year"))
                ++read;
            debits += d.value(r, "Debit").toDouble();
            // Sampling every thousandth row keeps the measuring cheap. Row 0 is among them, so
            // memory taken while the data was set up is seen too.
            if (r % 1000 == 0)
                peak = std::max(peak, heapInUse());
        }
    }
    // Every line must have come through exactly as often as it was stored, or a low peak could
    // simply mean that lines were dropped.
    EXPECT_EQ(read, lines);
    // Exact equality holds because the amounts are whole numbers or end in .5, which a double adds
    // without rounding at this size. The cancelled 9999 is left out on both sides.
    EXPECT_EQ(debits, db.scalar("SELECT SUM(Debit) FROM SubTransactions s JOIN Transactions t ON t.TranNo = "
                                "s.TranNo WHERE COALESCE(t.\"Cancel\", 0) = 0 AND t.TranType IN (11, 32, 41)")
                          .toDouble());
    // The allowance is 300 bytes a line, 9,000,000 for the 30000 lines.
    EXPECT_LT(peak - before, lines * 300) << "bytes a line: " << (peak - before) / lines;
}

} // namespace
