#include "reports/ledgers/MultiLedgers.h"

#include "documents/common/VoucherTestData.h"
#include "print/Format.h"
#include "reports/ledgers/AccLedgerMulti.h"
#include "reports/ledgers/RunningBalances.h"
#include "support/DbFixture.h"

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
        RunningBalances::rewrite(db, ctx.FYID);
    }

    VoucherTestData data() const { return {db, ctx.FYID}; }
    QDate day(int n) const { return ctx.FYStart.addDays(n); }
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
        for (int r = 0; r < d.rowCount(); ++r) {
            QString s = QStringLiteral("%1 op %2 %3 cl %4 %5")
                            .arg(d.value(r, "AccCode").toString(), d.value(r, "OpBalance").toString(),
                                 d.value(r, "OpStatus").toString(), d.value(r, "ClBalance").toString(),
                                 d.value(r, "ClStatus").toString());
            if (const ReportData* lines = d.children(r, MultiLedgers::Lines))
                for (int i = 0; i < lines->rowCount(); ++i)
                    s +=
                        QStringLiteral(" [%1 %2 %3]")
                            .arg(lines->value(i, "TranRefShort").toString(),
                                 lines->value(i, "Balance").toString(), lines->value(i, "Status").toString());
            out << s;
        }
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
    db.exec("UPDATE SubTransactions SET Balance = 777, \"Status\" = 'Credit' WHERE TranNo = ?", {empty});

    const ReportData d = MultiLedgers::data(db, ctx.FYID, range(Cash, Sales), period());
    const QStringList s = summary(d);
    ASSERT_EQ(s.size(), 8);
    EXPECT_EQ(s.first(), "10001001 op 1200 Debit cl 2484.5 Debit [SI 12 2434.5 Debit] [JV 10  ]");
    EXPECT_EQ(s.last(), "40001001 op 200 Credit cl 1484.5 Credit [SI 12 1434.5 Credit] [JV 10  ]");
}

TEST_F(MultiLedgersTest, TheSelectionChoosesTheAccounts)
{
    using Kind = MultiLedgers::Selection::Kind;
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
        const ReportData d = MultiLedgers::data(db, ctx.FYID, c.selection, period());
        QList<qlonglong> codes;
        for (int r = 0; r < d.rowCount(); ++r)
            codes << d.value(r, "AccCode").toLongLong();
        EXPECT_EQ(codes, c.codes);
    }
    const ReportData all = MultiLedgers::data(db, ctx.FYID, {}, period());
    EXPECT_EQ(all.rowCount(), db.scalar("SELECT COUNT(*) FROM AccLevel3").toInt());
}

TEST_F(MultiLedgersTest, EachLedgerOfAPeriodPrintsOnItsOwnPage)
{
    const ReportData d = MultiLedgers::data(db, ctx.FYID, range(Profit, Sales), period());
    const AccLedgerMulti::Options options{true, day(30), day(60), true, day(100)};
    const Document doc = AccLedgerMulti::render(ctx, options, d, day(100));
    EXPECT_EQ(doc.title, "Account Ledgers");
    ASSERT_EQ(doc.pageCount(), 2);

    const Page& profit = doc.pages[0];
    EXPECT_EQ(texts(profit, "Text9"), QStringList{"32001001"});
    EXPECT_EQ(texts(profit, "DateLbl"),
              QStringList{"Ledger For The Period From  " + Format::date(day(30), Format::HeadingDate) +
                          "  To  " + Format::date(day(60), Format::HeadingDate)});
    EXPECT_EQ(texts(profit, "BBF2") + texts(profit, "BBF3"), (QStringList{"1,000.00", "Credit"}));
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
    EXPECT_EQ(texts(p, "DateLbl"), QStringList(2, "Ledger For The Period Ended On  " +
                                                      Format::date(day(100), Format::HeadingDate)));
    EXPECT_TRUE(texts(p, "BBF1").isEmpty());
    EXPECT_TRUE(texts(p, "BBF2").isEmpty());
    EXPECT_EQ(texts(p, "Text2"), (QStringList{"OB 1", "JV 7", "SI 12"}));
    EXPECT_EQ(texts(p, "Text11") + texts(p, "Text12"),
              (QStringList{"1000.00", "1434.50", "Credit", "Credit"}));
}

} // namespace
