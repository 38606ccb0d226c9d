/*
 * Tests printed vouchers from stored rows to finished pages: VoucherTestData stores a document,
 * VoucherPrint prints it, and the tests read the items of the pages a PreviewRecorder holds. The
 * fixture's print() takes one stored number along that path, and text() and column() look items up
 * by name. Some checks go below it, to the row order VoucherQuery returns or to a layout rendered
 * directly. The company, currency and user texts expected on the pages are those setPrintContext
 * puts into ctx before each test body.
 */
#include "documents/common/VoucherPrint.h"
#include "documents/common/BatchSelection.h"
#include "documents/common/VoucherLayout.h"
#include "documents/common/VoucherQuery.h"
#include "documents/common/VoucherTestData.h"

#include "print/PrintRecorders.h"
#include "print/Renderer.h"
#include "support/DbFixture.h"

using namespace Print;

namespace {

class VoucherPrintTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        // Follows the base SetUp so that these texts have the last word in ctx.
        setPrintContext(ctx);
    }

    VoucherTestData data() const { return {db, ctx.FYID}; }
    QDate day() const { return ctx.FYStart.addDays(10); }

    // Prints one voucher through the hand-over and returns its pages.
    Document print(qint64 tranNo, int docType)
    {
        PreviewRecorder previews;
        // EXPECT, not ASSERT, as a fatal assertion cannot return from a function with a result.
        // When nothing was previewed, value(0) below yields a default Document instead of reading
        // past the list, so callers check the page count before indexing pages.
        EXPECT_TRUE(VoucherPrint::preview(ctx, tranNo, docType, nullptr));
        EXPECT_EQ(previews.documents.size(), 1);
        return previews.documents.value(0);
    }

    static QString text(const Page& p, const QString& name)
    {
        const PageItem* i = p.find(name);
        return i ? i->text : QStringLiteral("<none>");
    }
    // Collects the text of every item of that name, one per printed line, in the order named()
    // gives them. Blank texts are kept, so the same index in two columns means the same line.
    static QStringList column(const Page& p, const QString& name)
    {
        QStringList out;
        for (const PageItem* i : p.named(name))
            out << i->text;
        return out;
    }
};

TEST_F(VoucherPrintTest, EachLayoutTitlesItsOwnTypesOnly)
{
    const struct
    {
        int type;
        // The layout expected to title this type; the loop also renders the other one.
        VoucherLayout::Kind printedWith;
        const char* title;
    } cases[] = {
        {38, VoucherLayout::Kind::Voucher1, "CUSTOMER RECEIPT VOUCHER"},
        {39, VoucherLayout::Kind::Voucher1, "PETTY RECEIPT VOUCHER"},
        {28, VoucherLayout::Kind::Voucher1, "VENDOR PAYMENT VOUCHER"},
        {29, VoucherLayout::Kind::Voucher1, "PETTY PAYMENT VOUCHER"},
        {41, VoucherLayout::Kind::Voucher1, "GENERAL JOURNAL VOUCHER"},
        {22, VoucherLayout::Kind::Voucher2, "PURCHASE VOUCHER"},
        {25, VoucherLayout::Kind::Voucher2, "PURCHASE RETURN VOUCHER"},
        {32, VoucherLayout::Kind::Voucher2, "SALE VOUCHER"},
        {35, VoucherLayout::Kind::Voucher2, "SALE RETURN VOUCHER"},
        {45, VoucherLayout::Kind::Voucher2, "ADD INVENTORY ADJUSTMENT VOUCHER"},
        {47, VoucherLayout::Kind::Voucher2, "REDUCE INVENTORY ADJUSTMENT VOUCHER"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const qint64 tranNo = data().simple(c.type, 1, day(), 100);
        const Document doc = print(tranNo, c.type);
        // Fatal, because the checks below index pages[0].
        ASSERT_EQ(doc.pageCount(), 1);
        EXPECT_EQ(doc.title, "Voucher");
        EXPECT_EQ(text(doc.pages[0], "VLabel"), c.title);
        // Only Voucher1 prints line descriptions.
        EXPECT_EQ(doc.pages[0].find("LineDesc") != nullptr, c.printedWith == VoucherLayout::Kind::Voucher1);

        // The other layout leaves the title empty.
        const auto other = c.printedWith == VoucherLayout::Kind::Voucher1 ? VoucherLayout::Kind::Voucher2
                                                                          : VoucherLayout::Kind::Voucher1;
        // Bypasses the hand-over, since preview() is given only the type and no layout. The rows
        // are the same stored document's, so only the layout differs.
        const Document otherDoc =
            Renderer(VoucherLayout::layout(other, ctx, c.type))
                .render(VoucherQuery::report(VoucherQuery::one(db, ctx.CurrencyName, tranNo)));
        EXPECT_EQ(text(otherDoc.pages[0], "VLabel"), "");
    }
}

TEST_F(VoucherPrintTest, PrintsNonZeroLegsDebitsThenCreditsLargestFirst)
{
    // Seven legs go in and five come out: the one with 0 on both sides and the one with both sides
    // empty are left off. The rest are stored out of order on purpose, so that the printed order
    // has to come from sorting.
    const qint64 tranNo =
        data().document(41, 7, QDate(2024, 3, 9), "Month-end entries", "Two Hundred Fifty only.", false,
                        {{50001001, "Rent", 50, {}, "March rent"},
                         {10001001, "Cash in Hand", {}, 30},
                         {50001002, "Salaries", 200, QVariant(), "March pay"},
                         {50001003, "Zero line", 0, 0},
                         {50001004, "Empty line", {}, {}},
                         {20001001, "Payable", QVariant(), 120},
                         {50001005, "Zero side", 0, 70}});
    const Document doc = print(tranNo, 41);
    ASSERT_EQ(doc.pageCount(), 1);
    const Page& p = doc.pages[0];

    // A stored 0 is an amount: it sorts with the debits, before the empty ones.
    EXPECT_EQ(column(p, "AccCode"),
              QStringList({"50001002", "50001001", "50001005", "20001001", "10001001"}));
    // Reading down the two columns: the leg stored as 0 and 70 prints "0.00" beside "70.00", while
    // a null side prints blank.
    EXPECT_EQ(column(p, "Debit"), QStringList({"200.00", "50.00", "0.00", "", ""}));
    EXPECT_EQ(column(p, "Credit"), QStringList({"", "", "70.00", "120.00", "30.00"}));
    EXPECT_EQ(column(p, "LineDesc"), QStringList({"March pay", "March rent", "", "", ""}));
    // The sums of the printed lines, as they are, balanced or not.
    EXPECT_EQ(text(p, "TotDebit"), "250.00");
    // 70 + 120 + 30, against debits of 200 + 50 + 0.
    EXPECT_EQ(text(p, "TotCredit"), "220.00");
    // The currency name from ctx goes before the words stored with the document.
    EXPECT_EQ(text(p, "WordsAmt"), "Rupees Two Hundred Fifty only.");
    EXPECT_EQ(text(p, "DocNo"), "7");
    EXPECT_EQ(text(p, "TranDate"), "09-03-2024");
    EXPECT_EQ(text(p, "Desc"), "Month-end entries");
    EXPECT_EQ(text(p, "DrLbl"), "Debit (Rs)");
    EXPECT_EQ(text(p, "CrLbl"), "Credit (Rs)");
    EXPECT_EQ(text(p, "CoName"), "Acme Distributors");
    EXPECT_EQ(text(p, "CoAdd"), "12 Mall Road");
    EXPECT_EQ(text(p, "CoTel"), "Tel 555-0100");
    EXPECT_EQ(text(p, "PrintByLbl"), "Aslam");
    EXPECT_TRUE(p.texts().contains("Prepared By"));
    // A document that is not cancelled keeps the stamp item, with no text.
    EXPECT_EQ(text(p, "CStatus"), "");
}

// Negative amounts tell an empty side from a zero. In the first case the debits are empty, -50 and
// 80: with empty last the order is 3, 2, 1, but if empty counted as 0 it would be 3, 1, 2.
TEST_F(VoucherPrintTest, AnEmptySideSortsAfterEveryAmountNegativeOnesIncluded)
{
    using Leg = VoucherTestData::Leg;
    struct Case
    {
        const char* name;
        // An initializer_list only refers to its array. The arrays live as long as cases because
        // it is brace-initialized in place; a Case copied out of this scope would be left pointing
        // at nothing.
        std::initializer_list<Leg> legs;
        QStringList order; // AccCode of the printed lines
    };
    const QVariant none;
    const Case cases[] = {
        {"a negative debit before every credit",
         {{1, "", none, 30}, {2, "", -50, none}, {3, "", 80, none}},
         {"3", "2", "1"}},
        {"a negative debit first, a negative credit last",
         {{1, "", none, -10}, {2, "", none, 40}, {3, "", -5, none}},
         {"3", "2", "1"}},
        {"debits largest first, then credits largest first",
         {{1, "", none, 5}, {2, "", 20, none}, {3, "", none, 60}, {4, "", -20, none}, {5, "", 100, none}},
         {"5", "2", "4", "3", "1"}},
    };
    int docNo = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 tranNo = data().document(41, docNo++, day(), "", "", false, c.legs);
        // Looks at the query's rows rather than a page, so a failure here points at the sorting
        // and not at the layout.
        const Recordset rows = VoucherQuery::one(db, ctx.CurrencyName, tranNo);
        QStringList order;
        for (int r = 0; r < rows.recordCount(); ++r)
            order << rows.value(r, "AccCode").toString();
        EXPECT_EQ(order, c.order);
    }
}

TEST_F(VoucherPrintTest, CancelledDocumentCarriesTheStampOverItsDescription)
{
    // The null QString stores no words at all, which the last check relies on.
    const qint64 cancelled = data().document(32, 3, day(), "Returned goods", QString(), true,
                                             {{12001001, "Customer", 80, {}}, {40001001, "Sales", {}, 80}});
    const Page p = print(cancelled, 32).pages.value(0);
    const PageItem* stamp = p.find("CStatus");
    ASSERT_TRUE(stamp);
    EXPECT_EQ(stamp->text, "CANCELLED");
    EXPECT_EQ(stamp->font, Font("Arial", 36, Font::Bold | Font::Italic));
    const PageItem* desc = p.find("Desc");
    ASSERT_TRUE(desc);
    // Both items share part of the page, so the stamp lies across the description instead of
    // beside it.
    EXPECT_TRUE(stamp->rect.intersects(desc->rect));
    // Lines and totals still print; no stored words leaves the currency name alone.
    EXPECT_EQ(column(p, "AccCode"), QStringList({"12001001", "40001001"}));
    EXPECT_EQ(text(p, "TotDebit"), "80.00");
    // Trimmed, so the check does not depend on any space left after the currency name.
    EXPECT_EQ(text(p, "WordsAmt").trimmed(), "Rupees");
}

TEST_F(VoucherPrintTest, GeometryOfTheTwoLayouts)
{
    // simple() writes two legs, which gives each page the two detail bands counted below.
    const qint64 journal = data().simple(41, 1, day(), 10);
    const qint64 sale = data().simple(32, 1, day(), 10);
    const Page p1 = print(journal, 41).pages.value(0);
    const Page p2 = print(sale, 32).pages.value(0);
    // Left margin 1000, top 300.
    EXPECT_EQ(p1.find("CoName")->rect, QRect(1000, 300, 10080, 435));
    EXPECT_EQ(p1.find("CoName")->font, Font("Arial", 14.25, Font::Bold));
    EXPECT_EQ(p1.find("VLabel")->font, Font("Arial", 15.75, Font::Bold | Font::Italic));
    EXPECT_EQ(p1.find("DrLbl")->rect.width(), 1590);
    EXPECT_EQ(p2.find("DrLbl")->rect.width(), 1575);
    EXPECT_EQ(p1.find("AccName")->rect.width(), 5328);
    EXPECT_EQ(p2.find("AccName")->rect.width(), 5184);
    // Detail bands 570 and 435 high: the footer bar follows the two lines.
    const int header = 300 + 2880;
    // Journal: 3180 + 1140 + 144 = 4464. Sale: 3180 + 870 + 144 = 4194. A change to a header or
    // detail height moves these.
    EXPECT_EQ(p1.find("FootBar")->rect.top(), header + 2 * 570 + 144);
    EXPECT_EQ(p2.find("FootBar")->rect.top(), header + 2 * 435 + 144);
    EXPECT_EQ(p2.find("FootBar")->rect.height(), 285);
}

TEST_F(VoucherPrintTest, ReleasesTheHandOverSoTheNextPrintStartsFresh)
{
    const qint64 first = data().simple(41, 1, day(), 10);
    const qint64 second = data().simple(41, 2, day(), 20);
    PreviewRecorder previews;
    // The hook runs inside preview(), the one moment when the handed-over rows can be seen. It
    // appends to the recorder's list itself, for the checks after both prints. A failing ASSERT in
    // it leaves only the lambda, not the test.
    Print::PreviewDlg::setHook([&](const Document& d) {
        previews.documents.append(d);
        // While the preview is open the rows are handed over.
        ASSERT_TRUE(ctx.VoucherRst);
        EXPECT_TRUE(ctx.VoucherRst->isOpen());
    });
    EXPECT_TRUE(VoucherPrint::preview(ctx, first, 41, nullptr));
    // Once preview() returns the rows are gone from ctx, but the document type stays set.
    EXPECT_FALSE(ctx.VoucherRst);
    EXPECT_EQ(ctx.DocType, 41);
    EXPECT_TRUE(VoucherPrint::preview(ctx, second, 41, nullptr));
    ASSERT_EQ(previews.documents.size(), 2);
    // Number 2 and 20.00 belong to the second document; rows left over from the first would show 1
    // and 10.00.
    EXPECT_EQ(previews.documents[1].pages[0].find("DocNo")->text, "2");
    EXPECT_EQ(previews.documents[1].pages[0].find("TotDebit")->text, "20.00");
}

TEST_F(VoucherPrintTest, AFailingQueryIsReportedAndNothingShows)
{
    const qint64 tranNo = data().simple(41, 1, day(), 10);
    // With the lines table away the query itself fails, although the document's header is still
    // stored.
    db.exec("ALTER TABLE SubTransactions RENAME TO SubTransactionsAway");
    PreviewRecorder previews;
    // The checks up to the rename back are EXPECTs, so the table gets its name again even when one
    // of them fails.
    EXPECT_FALSE(VoucherPrint::preview(ctx, tranNo, 41, nullptr));
    EXPECT_TRUE(previews.documents.isEmpty());
    EXPECT_EQ(msgs.titles(), QStringList{"Cannot Print"});
    EXPECT_FALSE(ctx.VoucherRst);
    db.exec("ALTER TABLE SubTransactionsAway RENAME TO SubTransactions");
}

TEST_F(VoucherPrintTest, SeveralDocumentsPrintOnePerPageWithTheirOwnTotals)
{
    // Stored with number 2 first, so pages in number order cannot come from the order of
    // insertion.
    data().simple(35, 2, day(), 20);
    data().simple(35, 1, day(), 10);
    PreviewRecorder previews;
    BatchSelection all{35, ctx.FYID};
    // show() takes the query as a callable, here one covering both documents, and must open a
    // single preview for them.
    ASSERT_TRUE(VoucherPrint::show(
        ctx, [&] { return VoucherQuery::batch(db, ctx.CurrencyName, all); }, 35, nullptr));
    ASSERT_EQ(previews.documents.size(), 1);
    const Document& d = previews.documents[0];
    ASSERT_EQ(d.pageCount(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(d.pages[i].find("DocNo")->text, QString::number(i + 1));
        // Totals start again on each page: carried over, the second would read 30.00.
        EXPECT_EQ(d.pages[i].find("TotDebit")->text, i == 0 ? "10.00" : "20.00");
        EXPECT_EQ(d.pages[i].named("AccCode").size(), 2);
    }
}

} // namespace
