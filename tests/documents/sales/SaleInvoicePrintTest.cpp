/*
 * Renders sale invoices from fixed display texts and checks the resulting pages: which layout a
 * print code picks, which items appear, where they stand and what they say. The fixture fills ctx
 * and shown, a test changes the few values it is about, and render() builds the document with
 * generated lines. Items are then looked up by name on a page. Positions are mostly measured
 * against another item, so such a check does not depend on where the whole block lands. The last
 * test writes a PDF and reads its text back.
 */
#include "documents/sales/SaleInvoicePrint.h"

#include "data/Recordset.h"
#include "documents/common/DocumentPrintSupport.h"
#include "shell/AppContext.h"
#include "shell/LogoFile.h"
#include "support/Pictures.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Print;
using SaleInvoicePrint::Shown;

namespace {

// Shared set-up for the tests below. Each test may change ctx and shown freely, because googletest
// builds a new fixture object for every test.
class SaleInvoicePrintTest : public DocumentPrintSupport::Fixture<Shown>
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base set-up would otherwise only return from that function; the
        // macro ends this one as well.
        ASSERT_NO_FATAL_FAILURE(Fixture::SetUp());
        ctx.InvoiceType = 1;
        // Far from the plain top margins of 100 to 300, so a layout that used the wrong margin
        // would show.
        ctx.InvoiceTM = 2000;

        shown.docNo = QStringLiteral("17");
        shown.date = QDate(2026, 3, 5);
        shown.partyName = QStringLiteral("Bright Traders");
        shown.partyAddress = QStringLiteral("1 Mall Road");
        shown.partyTel = QStringLiteral("555-1");
        shown.terms = QStringLiteral("30");
        shown.d1 = QStringLiteral("PO-9");
        // The amounts fit together: 1,500.00 less disc 25.00 is tExc 1,475.00, less discount 50.00
        // is 1,425.00, less 100.00 received leaves a balance of 1,325.00. They are finished texts
        // and do not follow from the generated lines, so a test can tell a printed header total
        // from a sum over the lines.
        shown.discount = QStringLiteral("50.00");
        shown.disc = QStringLiteral("25.00");
        shown.gTotal = QStringLiteral("1,425");
        shown.carriage = QStringLiteral("0.00");
        shown.netTotal = QStringLiteral("1,425.00");
        shown.received = QStringLiteral("100.00");
        shown.balance = QStringLiteral("1,325.00");
        shown.tCtn = QStringLiteral("15.00");
        shown.tBonus = QStringLiteral("1.00");
        shown.grTot = QStringLiteral("1,500.00");
        shown.tExc = QStringLiteral("1,475.00");
        shown.words = QStringLiteral("Rupees One Thousand Four Hundred Twenty Five only.");
    }

    // Lines as the window hands them over: numbered from 1, every line column.
    static Recordset lines(int count)
    {
        // Cells are matched to the column names below by position, so both lists must change
        // together. In each row 10 charged and 2 bonus make 12 in StockOut, and 10 x 5.00 gives
        // the 50.00.
        QList<Recordset::Row> rows;
        for (int i = 1; i <= count; ++i)
            rows << Recordset::Row{i,   QStringLiteral("Item %1").arg(i), 10.0, 2.0, 12.0, 5.0, 50.0, 0.0,
                                   50.0};
        return Recordset(
            {"Serial", "ItemName", "Crtn", "Bonus", "StockOut", "Rate", "GrossAmt", "DiscAmt", "ItemValue"},
            rows);
    }

    Document render(int code, int lineCount = 2) const
    {
        // Works on a copy so that the print code of one call does not stay behind in ctx. A code
        // without a layout fails the expectation and yields an empty Document, so the empty
        // optional is not dereferenced.
        AppContext c = ctx;
        c.InvoiceType = code;
        const std::optional<Document> doc = SaleInvoicePrint::render(c, shown, lines(lineCount));
        EXPECT_TRUE(doc.has_value()) << code;
        return doc.value_or(Document());
    }

    static QStringList headings(const Page& page) { return DocumentPrintSupport::headings(page); }

    // An item's top within its block: relative to another item's top.
    static int below(const Page& page, const QString& name, const QString& anchor)
    {
        // A missing item gives -1, so a comparison with a real offset fails without dereferencing
        // a null pointer.
        const PageItem* it = page.find(name);
        const PageItem* a = page.find(anchor);
        if (!it || !a)
            return -1;
        return it->rect.top() - a->rect.top();
    }
};

// Adding 10 to a paper code keeps its layout, and 6, 7, 16 and 17 share the roll. Codes outside
// the table must give an empty layout name and no document.
TEST_F(SaleInvoicePrintTest, PrintCodeChoosesTheLayout)
{
    const QStringList a4{"S. No.", "Particulars",  "Quantity", "Bonus",
                         "Rate",   "Gross Amount", "Discount", "Net Amount"};
    const QStringList a4Plain{"S. No.", "Particulars", "Quantity", "Bonus", "Rate", "Amount"};
    const QStringList a5{"S.No", "Particulars", "Quantity", "Bonus",
                         "Rate", "Gr. Amount",  "Discount", "Net Amount"};
    const QStringList a5Narrow{"S.No", "Particulars", "Quantity", "Bonus", "Rate", "Amount"};
    const QStringList roll{"S.No", "Particulars", "Qty", "Rate", "Amount"};
    const struct
    {
        int code;
        const char* layout;
        QStringList headings;
        bool title; // "SALE INVOICE" printed
        bool roll;
    } cases[] = {
        {1, "Invoice", a4, true, false},          {11, "Invoice", a4, true, false},
        {2, "Invoice0", a4Plain, true, false},    {12, "Invoice0", a4Plain, true, false},
        {3, "Invoice01", a5, true, false},        {13, "Invoice01", a5, true, false},
        {4, "Invoice02", a5Narrow, false, false}, {14, "Invoice02", a5Narrow, false, false},
        {6, "Invoice6", roll, false, true},       {7, "Invoice6", roll, false, true},
        {16, "Invoice6", roll, false, true},      {17, "Invoice6", roll, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(SaleInvoicePrint::layoutName(c.code), QLatin1String(c.layout));
        const Document doc = render(c.code);
        ASSERT_EQ(doc.pageCount(), 1);
        EXPECT_EQ(doc.title, "Sale Invoice");
        EXPECT_EQ(headings(doc.pages[0]), c.headings);
        EXPECT_EQ(doc.pages[0].texts().contains("SALE INVOICE"), c.title);
        // Only the roll has a width of its own; the layouts named a5 here are checked against the
        // same page width as A4.
        EXPECT_EQ(doc.pages[0].size.width(), c.roll ? 4535 : 11906);
        EXPECT_TRUE(doc.pages[0].texts().contains("Item 2"));
    }
    for (const int code : {0, 5, 8, 10, 15, 18, 21}) {
        SCOPED_TRACE(code);
        // Calls the renderer directly, since the render() helper would report the missing document
        // as a failure.
        AppContext c = ctx;
        c.InvoiceType = code;
        EXPECT_TRUE(SaleInvoicePrint::layoutName(code).isEmpty());
        EXPECT_FALSE(SaleInvoicePrint::render(c, shown, lines(2)).has_value());
    }
}

// In layout 2 the Discount and Gross Total rows appear as soon as either discount or disc is not
// zero, and T1 prints their sum, for example 1,000.00 + 250.50 = 1,250.50. Without them the net
// total moves up by 576, from 1008 to 432, and the box shrinks by the same 576, from 2160 to 1584.
TEST_F(SaleInvoicePrintTest, A4WithoutDiscountColumnClosesUpItsTotalsWithoutAnyDiscount)
{
    const struct
    {
        const char* discount;
        const char* disc;
        const char* t1; // empty when the Discount and Gross Total rows are left out
        int netTotalTop;
        int boxHeight;
    } cases[] = {
        {"0.00", "0.00", "", 1872 - 864 - 576, 1584},         {"0.00", "25.00", "25.00", 1872 - 864, 2160},
        {"50.00", "0.00", "50.00", 1872 - 864, 2160},         {"50.00", "25.00", "75.00", 1872 - 864, 2160},
        {"1,000.00", "250.50", "1,250.50", 1872 - 864, 2160},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.discount + std::string(" + ") + c.disc);
        shown.discount = c.discount;
        shown.disc = c.disc;
        const Page page = render(2).pages.value(0);
        // An empty t1 marks the case in which the four items must be absent.
        const bool rows = *c.t1 != 0;
        for (const char* n : {"TLbl1", "TLbl2", "T1", "T2"})
            EXPECT_EQ(page.find(n) != nullptr, rows) << n;
        if (rows)
            EXPECT_EQ(page.find("T1")->text.trimmed(), c.t1);
        EXPECT_EQ(below(page, "T4", "TBox"), c.netTotalTop);
        EXPECT_EQ(below(page, "TLbl4", "TBox"), c.netTotalTop);
        // This distance stays 1008 whether or not the rows are printed, so T3 and T6 have to move
        // together.
        EXPECT_EQ(below(page, "T6", "T3"), 2592 - 1584);
        EXPECT_EQ(page.find("T4")->text, "1,425.00");
        ASSERT_NE(page.find("TBox"), nullptr);
        EXPECT_EQ(page.find("TBox")->rect.height(), c.boxHeight);
    }
    // The A4 layout with its discount column keeps every row.
    shown.discount = shown.disc = QStringLiteral("0.00");
    const Page full = render(1).pages.value(0);
    for (const char* n : {"TLbl1", "TLbl2", "T1", "T2"})
        EXPECT_NE(full.find(n), nullptr) << n;
}

// Rows that are left out must not leave a gap. Printed rows take the places 144, 429 and 714 in
// turn, 285 apart, and on the roll each missing row pulls the last two lines up by 285 as well:
// 1575 with three rows, 1290 with two, 1005 with one, 720 with none. Those two lines stay 357
// apart. The net total row is absent in the two cases where it equals the 1,500.00 of grTot, even
// if a trade offer is printed.
TEST_F(SaleInvoicePrintTest, NarrowLayoutsLeaveOutRowsWithNothingToSay)
{
    const struct
    {
        const char* discount;
        const char* disc;
        const char* carriage;
        const char* netTotal;
        int discountTop, tradeOfferTop, netTotalTop; // below the bar over the rows; -1 left out
        int printBy, closing;                        // the roll's last two lines
    } cases[] = {
        {"50.00", "25.00", "-10.00", "1,415.00", 144, 429, 714, 1575 - 432, 1932 - 432},
        {"0.00", "0.00", "0.00", "1,500.00", -1, -1, -1, 720 - 432, 1077 - 432},
        {"50.00", "0.00", "0.00", "1,450.00", 144, -1, 429, 1290 - 432, 1647 - 432},
        {"0.00", "0.00", "-10.00", "1,490.00", -1, 144, 429, 1290 - 432, 1647 - 432},
        {"0.00", "0.00", "10.00", "1,500.00", -1, 144, -1, 1005 - 432, 1362 - 432},
    };
    // Both layouts use the same row offsets, so one table serves them; only the last two columns
    // are for the roll alone.
    for (const int code : {4, 6}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1: %2 %3 %4 %5")
                             .arg(code)
                             .arg(c.discount, c.disc, c.carriage, c.netTotal)
                             .toStdString());
            shown.discount = c.discount;
            shown.disc = c.disc;
            shown.carriage = c.carriage;
            shown.netTotal = c.netTotal;
            const Page page = render(code).pages.value(0);
            // The bar above the rows is the last filled 45-high box before them.
            const PageItem* totals = page.find(code == 6 ? "TLbl" : "T");
            ASSERT_NE(totals, nullptr);
            // The bar is found from a named item above it: 160 or 144 is that item's offset in the
            // totals block and 432 the bar's. The table's "- 432" terms turn offsets in the block
            // into offsets from the bar, so 1575 becomes 1143.
            const int barTop = totals->rect.top() - (code == 6 ? 160 : 144) + 432;
            auto top = [&](const char* name) {
                const PageItem* it = page.find(name);
                return it ? it->rect.top() - barTop : -1;
            };
            EXPECT_EQ(top("T1"), c.discountTop);
            EXPECT_EQ(top("TLbl1"), c.discountTop);
            EXPECT_EQ(top("T3"), c.tradeOfferTop);
            EXPECT_EQ(top("TLbl3"), c.tradeOfferTop);
            EXPECT_EQ(top("T4"), c.netTotalTop);
            EXPECT_EQ(top("TLbl4"), c.netTotalTop);
            if (code == 6) {
                EXPECT_EQ(top("PrintByLbl"), c.printBy);
                EXPECT_EQ(top("SoftLbl"), c.closing);
            }
        }
    }
}

// Layout 3 prints discount alone, while 4 and 6 add disc to it: 1,250.00 + 40.00 prints as
// (1290.00), without a thousands separator. A text in parentheses is read as negative, so (250.00)
// with 40.00 makes -210 and prints as plain 210.00. Zero in layout 3 still gets parentheses.
TEST_F(SaleInvoicePrintTest, DiscountPrintsInParenthesesWhenPositive)
{
    const struct
    {
        int code;
        const char* discount;
        const char* disc;
        const char* printed;
    } cases[] = {
        {3, "250.00", "0.00", "(250.00)"},     {3, "1,250.00", "40.00", "(1,250.00)"},
        {3, "(250.00)", "0.00", "250.00"},     {3, "0.00", "40.00", "(0.00)"},
        {4, "1,250.00", "40.00", "(1290.00)"}, {4, "(250.00)", "40.00", "210.00"},
        {6, "1,250.00", "40.00", "(1290.00)"}, {6, "(250.00)", "0.00", "250.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1: %2 %3").arg(c.code).arg(c.discount, c.disc).toStdString());
        shown.discount = c.discount;
        shown.disc = c.disc;
        const Page page = render(c.code).pages.value(0);
        const PageItem* t1 = page.find("T1");
        ASSERT_NE(t1, nullptr);
        EXPECT_EQ(t1->text.trimmed(), c.printed);
    }
}

TEST_F(SaleInvoicePrintTest, RollIsOnePageAsLongAsItsContent)
{
    shown.carriage = QStringLiteral("-10.00"); // every row of the totals block printed
    const Document short3 = render(6, 3);
    const Document long60 = render(16, 60);
    ASSERT_EQ(short3.pageCount(), 1);
    ASSERT_EQ(long60.pageCount(), 1);
    EXPECT_EQ(long60.pages[0].size.width(), 4535);
    // Sixty lines against three make 57 more, each 291 high; the rest of the strip has the same
    // height in both documents.
    EXPECT_EQ(long60.pages[0].size.height() - short3.pages[0].size.height(), 57 * 291);
    // The strip ends with the closing line and the bottom margin.
    const PageItem* last = long60.pages[0].find("SoftLbl");
    ASSERT_NE(last, nullptr);
    // QRect::bottom() is one less than top plus height, hence the + 1 before the bottom margin of
    // 200.
    EXPECT_EQ(long60.pages[0].size.height(), last->rect.bottom() + 1 + 200);
    EXPECT_TRUE(long60.pages[0].texts().contains("Item 60"));

    // 10 charged and 2 free at 5.00: the quantity handed over, the charged amount.
    const QStringList texts = short3.pages[0].texts();
    EXPECT_TRUE(texts.contains("12")) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains("50.00"));
    // Three lines of 50.00 each, added up from the lines; shown.grTot says 1,500.00.
    EXPECT_TRUE(texts.contains("150.00")); // the lines' sum
    // An A4 invoice of as many lines runs over pages of the paper.
    EXPECT_GT(render(1, 60).pageCount(), 1);
}

// With no text configured the item is still on the page and is just empty, so code that looks it
// up can rely on finding it.
TEST_F(SaleInvoicePrintTest, ClosingLineIsTheInstallationsText)
{
    for (const QString& text : {QString(), QStringLiteral("Thank you for shopping with us")}) {
        ctx.InvoiceClosing = text;
        const Page page = render(7).pages.value(0);
        const PageItem* soft = page.find("SoftLbl");
        ASSERT_NE(soft, nullptr);
        EXPECT_EQ(soft->text, text);
    }
}

// The code's letterhead variant starts at ctx.InvoiceTM and drops the company items, while offsets
// below the margin stay the same. For example, DocNo stands at 100 + 1296 = 1396 for code 3 and at
// 2000 + 1296 = 3296 for code 13.
TEST_F(SaleInvoicePrintTest, LetterheadMovesTheTopMarginAndHidesTheCompanyBlock)
{
    const QStringList a4Block{"CoName", "CoAdd", "CoTel", "CoEMail", "Logo", "HeadLine"};
    const struct
    {
        int code;
        int docNoTop; // below the top margin
        QStringList block;
        bool letterhead;
    } cases[] = {
        {1, 1872, a4Block, false},
        {11, 1872, a4Block, true},
        {2, 1872, a4Block, false},
        {12, 1872, a4Block, true},
        {3, 1296, {"CoName", "CoAdd"}, false},
        {13, 1296, {"CoName", "CoAdd"}, true},
        {4, 1008, {"CoName", "CoAdd", "CoTel", "HeadLine"}, false},
        {14, 1008, {"CoName", "CoAdd", "CoTel", "HeadLine"}, true},
        // The roll has no letterhead: 16 prints as 6.
        {6, 1008, {"CoName", "CoAdd", "CoTel"}, false},
        {16, 1008, {"CoName", "CoAdd", "CoTel"}, false},
    };
    // The plain A4 cases expect a Logo item, so a picture has to exist before anything is
    // rendered.
    QFile logo(LogoFile::path(ctx.ProgramDir));
    ASSERT_TRUE(logo.open(QIODevice::WriteOnly));
    logo.write(detailedPicture("JPG"));
    // Closing flushes the buffered bytes, so the renderer reads a complete picture.
    logo.close();
    // Top margins without letterhead for codes 1 to 4, then the roll. Codes ending in 6 take index
    // 4, the others their last digit less one.
    const int plainTop[] = {300, 300, 100, 200, 200};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // Eighty lines push the paper layouts past one page, so the margin and the company block
        // are checked on the following pages too.
        const Document doc = render(c.code, 80);
        const int margin =
            c.letterhead ? ctx.InvoiceTM : plainTop[(c.code % 10) == 6 ? 4 : (c.code % 10) - 1];
        for (const Page& page : doc.pages) {
            const PageItem* docNo = page.find("DocNo");
            ASSERT_NE(docNo, nullptr);
            EXPECT_EQ(docNo->rect.top(), margin + c.docNoTop);
            EXPECT_EQ(docNo->text, "17");
            EXPECT_NE(page.find("PartyName"), nullptr);
            for (const QString& n : c.block)
                EXPECT_EQ(page.find(n) != nullptr, !c.letterhead) << n.toStdString();
        }
        if (!c.letterhead) {
            EXPECT_EQ(doc.pages[0].find("CoName")->text, "Acme Traders");
            EXPECT_EQ(doc.pages[0].find("CoAdd")->text, "12 Canal Road");
        }
    }
}

TEST_F(SaleInvoicePrintTest, A4CompanyBlockStandsBesideTheLogoOrCentredWithoutIt)
{
    // The order matters: the picture written in the second pass stays on disk, so the pass without
    // a logo has to come first.
    for (const bool withLogo : {false, true}) {
        SCOPED_TRACE(withLogo);
        if (withLogo) {
            // The file object ends with this block, which closes and flushes it before the pages
            // are rendered.
            QFile logo(LogoFile::path(ctx.ProgramDir));
            ASSERT_TRUE(logo.open(QIODevice::WriteOnly));
            logo.write(detailedPicture("JPG"));
        }
        for (const int code : {1, 2}) {
            const Page page = render(code).pages.value(0);
            const PageItem* pic = page.find("Logo");
            EXPECT_EQ(pic != nullptr, withLogo);
            if (pic)
                EXPECT_FALSE(pic->image.isNull());
            for (const char* n : {"CoName", "CoAdd", "CoTel", "CoEMail"}) {
                const PageItem* it = page.find(n);
                ASSERT_NE(it, nullptr) << n;
                // With a logo the text block starts 2592 further right, at 3592, and is aligned
                // right instead of centred.
                EXPECT_EQ(it->rect.left(), 1000 + (withLogo ? 2592 : 0)) << n;
                EXPECT_EQ(it->align, withLogo ? Qt::AlignRight : Qt::AlignHCenter) << n;
            }
            EXPECT_EQ(page.find("CoEMail")->text, "E-Mail: acme@example.test");
        }
    }
}

TEST_F(SaleInvoicePrintTest, CancelledStampOnEveryPageOfEachLayout)
{
    for (const bool cancelled : {false, true}) {
        shown.cancelled = cancelled;
        for (const int code : {1, 2, 3, 4, 6}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(code).arg(cancelled).toStdString());
            const Document doc = render(code, 80);
            // Counts whole texts equal to CANCELLED over the document, so a stamp printed twice on
            // one page would also break the expected number.
            int stamps = 0;
            for (const Page& page : doc.pages)
                stamps += page.texts().count("CANCELLED");
            // The roll prints its header once; the paper layouts on every page.
            EXPECT_EQ(stamps, cancelled ? (code == 6 ? 1 : doc.pageCount()) : 0);
            // Guards the check itself: with a single page, one stamp per document and one per page
            // would look the same.
            if (code != 6)
                EXPECT_GT(doc.pageCount(), 1);
        }
    }
}

// The totals come from shown and not from the lines on a page: 80 lines of 50.00 would add up to
// 4,000.00. Layout 3 prints tExc, 1,475.00, and layout 4 prints grTot, 1,500.00.
TEST_F(SaleInvoicePrintTest, HalfPageLayoutsRepeatTheWholeInvoicesTotalsOnEveryPage)
{
    for (const int code : {3, 4}) {
        SCOPED_TRACE(code);
        const Document doc = render(code, 80);
        ASSERT_GT(doc.pageCount(), 1);
        for (const Page& page : doc.pages) {
            ASSERT_NE(page.find("T"), nullptr);
            EXPECT_EQ(page.find("T")->text.trimmed(), code == 3 ? "1,475.00" : "1,500.00");
            EXPECT_EQ(page.find("TC")->text.trimmed(), "15.00");
            EXPECT_TRUE(page.texts().contains("Prepared By: Sara"));
        }
    }
}

TEST_F(SaleInvoicePrintTest, PdfOfAnInvoiceReadsBack)
{
    // The check depends on an external program, so a machine without it skips the test instead of
    // failing.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    shown.cancelled = true;
    const Document doc = render(1, 3);
    const QString path = dir.filePath(QStringLiteral("invoice.pdf"));
    QString error;
    const QString text = DocumentPrintSupport::pdfText(doc, path, &error);
    // Stops on empty text and prints the reported error; otherwise each expected string below
    // would fail as well and bury the cause.
    ASSERT_FALSE(text.isEmpty()) << error.toStdString();
    // The date 2026-03-05 must read day first. Entries such as "Net Total Rs. 1,425.00" also
    // require label and amount to come out next to each other in the extracted text.
    for (const char* expected :
         {"Acme Traders", "SALE INVOICE", "Invoice No. 17", "05-03-2026", "Bright Traders", "1 Mall Road",
          "PO-9", "CANCELLED", "Item 1", "Item 3", "Net Total Rs. 1,425.00", "Balance Rs. 1,325.00",
          "Rupees One Thousand Four Hundred Twenty Five only.", "Prepared By: Sara"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n" << text.toStdString();
}

} // namespace
