/*
 * Renders purchase bills into an in-memory document and checks the named items, texts, alignment
 * and rectangles on its pages, so what would be printed is judged without a printer. The fixture
 * fills the header and totals texts once per test, a test alters what it needs, and rendering
 * combines those texts with a recordset of bill lines. The totals box is fed from the header
 * texts, while the "Totals" row is added up from the lines, so the two need not agree in a test.
 * The last two tests go further, through the preview hook and through a PDF read back as text.
 */
#include "documents/purchases/PurchaseBillPrint.h"

#include "data/Recordset.h"
#include "documents/common/DocumentPrintSupport.h"
#include "print/PreviewDlg.h"
#include "shell/AppContext.h"
#include "shell/LogoFile.h"
#include "support/Pictures.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Print;
using PurchaseBillPrint::Shown;

namespace {

// The context, the header texts in shown and the temporary directory are inherited from the shared
// fixture; this class adds a sample bill and helpers to build lines and read the totals row back.
class PurchaseBillPrintTest : public DocumentPrintSupport::Fixture<Shown>
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base set-up stops here, since the assignments below and the tests
        // themselves rely on what it prepares.
        ASSERT_NO_FATAL_FAILURE(Fixture::SetUp());

        shown.docNo = QStringLiteral("31");
        shown.date = QDate(2026, 3, 5);
        shown.partyName = QStringLiteral("Delta Supplies");
        shown.partyAddress = QStringLiteral("4 Mill Lane");
        shown.partyTel = QStringLiteral("555-2");
        shown.terms = QStringLiteral("45");
        shown.d1 = QStringLiteral("VI-88");
        shown.d1Date = QStringLiteral("01-03-2026");
        shown.d2 = QStringLiteral("PO-12");
        shown.d2Date = QStringLiteral("20-02-2026");
        shown.discount = QStringLiteral("20.00");
        shown.gTotal = QStringLiteral("1,180.00");
        // Carriage and paid are given unformatted on purpose: "-15.5" has to print as " (15.50)"
        // and "1000" as "1,000.00". The figures agree with each other: 1,180.00 - 15.50 =
        // 1,164.50, and less 1,000 paid leaves 164.50.
        shown.carriage = QStringLiteral("-15.5");
        shown.netTotal = QStringLiteral("1,164.50");
        shown.paid = QStringLiteral("1000");
        shown.balance = QStringLiteral("164.50");
        shown.words = QStringLiteral("Rupees One Thousand One Hundred Sixty Four only.");
    }

    // Saved lines as the window hands them over, with the column names of the stored lines.
    struct Line
    {
        // A borrowed pointer: the characters must stay alive until lines() has read them. String
        // literals do so by themselves, while generated names need an owner, as in manyLines().
        const char* item;
        double crtn, bonus, rate, gross, disc, value;
    };
    // Builds the recordset from the short form used in the tests. Serials run from 1 in list order
    // and FlowId is 100 plus the serial, so the third line gets serial 3 and FlowId 103.
    static Recordset lines(const QList<Line>& ls)
    {
        QList<Recordset::Row> rows;
        int serial = 0;
        for (const Line& l : ls) {
            ++serial;
            // The values are matched to the column names below by position, so a column added or
            // moved here must be added or moved there too.
            rows << Recordset::Row{100 + serial, serial,  QLatin1String(l.item),
                                   l.crtn,       l.bonus, l.rate,
                                   l.gross,      l.disc,  l.value};
        }
        return Recordset(
            {"FlowId", "serial", "itemname", "Crtn", "Bonus", "rate", "grossamt", "discamt", "itemvalue"},
            rows);
    }
    // Makes count lines named "Item 1", "Item 2" and so on, each with quantity 1, rate 10, no
    // bonus or discount, and gross and net 10. The sums are then easy to predict: 90 lines give
    // quantity 90 and amounts of 900.
    static Recordset manyLines(int count)
    {
        QList<Line> ls;
        // Owns the generated names while the lines point into them; it has to outlive the call to
        // lines() at the end.
        QList<QByteArray> names;
        for (int i = 1; i <= count; ++i)
            names << QStringLiteral("Item %1").arg(i).toUtf8();
        for (const QByteArray& n : names)
            ls << Line{n.constData(), 1, 0, 10, 10, 0, 10};
        return lines(ls);
    }

    // Reads shown as it stands at the time of the call, so a test changes the header texts first
    // and renders afterwards.
    Document render(const Recordset& ls) const { return PurchaseBillPrint::render(ctx, shown, ls); }

    static QStringList headings(const Page& page) { return DocumentPrintSupport::headings(page); }

    // The texts on the row of the "Totals" caption, left to right, the caption left out.
    static QStringList sumsRow(const Page& page)
    {
        // Without the caption the result is an empty list, which is what a page before the last of
        // a long bill would give.
        const PageItem* caption = page.find("TLbl");
        if (!caption)
            return {};
        QList<const PageItem*> row;
        // The sums are picked out by position, not by name: a text belongs to the row when its top
        // equals the caption's exactly. Moving a sum by a single unit up or down would drop it
        // from the result.
        for (const PageItem& it : page.items)
            if (it.kind == PageItem::Kind::Text && it.rect.top() == caption->rect.top() && &it != caption)
                row << &it;
        // Sorting by left edge makes the result follow the columns, whatever order the items were
        // added to the page in.
        std::sort(row.begin(), row.end(),
                  [](const PageItem* a, const PageItem* b) { return a->rect.left() < b->rect.left(); });
        QStringList out;
        for (const PageItem* it : row)
            out << it->text;
        return out;
    }
};

TEST_F(PurchaseBillPrintTest, HeaderAndTotalsPrintTheWindowsTexts)
{
    const Document doc = render(lines({{"Rice 25kg", 10, 1, 100, 1000, 0, 1000}}));
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.title, "Purchase Bill");
    const Page& page = doc.pages[0];
    // Item names paired with the exact text expected. The date prints as day-month-year, and the
    // negative carriage prints in brackets with a space in front.
    const struct
    {
        const char* name;
        const char* text;
    } cases[] = {
        {"DocNo", "31"},
        {"TranDate", "05-03-2026"},
        {"VLabel", "PURCHASE INVOICE"},
        {"PartyName", "Delta Supplies"},
        {"PartyAdd", "4 Mill Lane"},
        {"PartyTel", "555-2"},
        {"Nature", "45"},
        {"D1Txt", "VI-88"},
        {"D1DtTxt", "01-03-2026"},
        {"D2Txt", "PO-12"},
        {"D2DtTxt", "20-02-2026"},
        {"TLbl", "Totals  Rs."},
        {"TLbl1", "Additional Discount  Rs."},
        {"TLbl2", "Gross Total  Rs."},
        {"TLbl3", "Carriage & Freight  Rs."},
        {"TLbl4", "Net Total  Rs."},
        {"TLbl5", "Amount Paid  Rs."},
        {"TLbl6", "Balance  Rs."},
        {"T1", "20.00"},
        {"T2", "1,180.00"},
        {"T3", " (15.50)"},
        {"T4", "1,164.50"},
        {"T5", "1,000.00"},
        {"T6", "164.50"},
        {"WrdsLbl", "Rupees One Thousand One Hundred Sixty Four only."},
        {"PrintByLbl", "Prepared By: Sara"},
    };
    for (const auto& c : cases) {
        const PageItem* it = page.find(c.name);
        ASSERT_NE(it, nullptr) << c.name;
        EXPECT_EQ(it->text, QLatin1String(c.text)) << c.name;
    }
    // The amounts in the totals box must line up on their right edge; find() can be dereferenced
    // directly because the loop above has already stopped on a missing item.
    for (const char* n : {"T1", "T2", "T3", "T4", "T5", "T6"})
        EXPECT_EQ(page.find(n)->align, Qt::AlignRight) << n;
    const QStringList texts = page.texts();
    for (const char* caption :
         {"Purchase No.", "Purchase Date", "From: M/s", "Address", "Telephone", "Terms of Payment",
          "Vendor Invoice No.", "Vendor Invoice Date", "Purchase Order No.", "Purchase Order Date",
          "Amount in Words :", "Authorized Signatures"})
        EXPECT_TRUE(texts.contains(QLatin1String(caption))) << caption;
    EXPECT_EQ(headings(page), (QStringList{"S. No.", "Particulars", "Quantity", "Bonus", "Rate",
                                           "Gross Amount", "Discount", "Net Amount"}));
}

TEST_F(PurchaseBillPrintTest, TotalsBoxPrintsTheBoxesInItsOwnFormat)
{
    // The amounts arrive as text and are parsed before printing: grouping commas and outer spaces
    // are accepted, and both "-50" and "(1,234.56)" count as negative. The output has two
    // decimals, grouped thousands, and brackets after a space for negatives, so "12345678.9"
    // becomes "12,345,678.90".
    const struct
    {
        const char* box;
        const char* printed;
    } cases[] = {
        {"164.5", "164.50"},
        {"1250", "1,250.00"},
        {"-50", " (50.00)"},
        {"(1,234.56)", " (1,234.56)"},
        {"0.00", "0.00"},
        {"", "0.00"},
        {"12345678.9", "12,345,678.90"},
        {" 2,000.00 ", "2,000.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        // The same text goes into the last and the first box of the totals, T6 and T1, to show
        // that both go through the same formatting.
        shown.balance = QLatin1String(c.box);
        shown.discount = QLatin1String(c.box);
        const Page page = render(lines({{"Rice", 1, 0, 1, 1, 0, 1}})).pages.value(0);
        ASSERT_NE(page.find("T6"), nullptr);
        EXPECT_EQ(page.find("T6")->text, QLatin1String(c.printed));
        EXPECT_EQ(page.find("T1")->text, QLatin1String(c.printed));
    }
}

TEST_F(PurchaseBillPrintTest, LinesPrintWithTwoDecimalsUnderTheirHeadingsAndAreSummed)
{
    // The lines cover rounding (123.456 prints as 123.46), a fraction of a unit, and a return with
    // negative quantity and amounts. Unlike the totals box, a negative here prints in brackets
    // without a leading space: "(1.00)".
    const Recordset ls = lines({{"Rice 25kg", 10, 1, 123.456, 1234.56, 34.56, 1200},
                                {"Sugar 50kg", 2.5, 0, 80, 200, 0, 200},
                                {"Returned tin", -1, 0, 15, -15, 0, -15}});
    const Page page = render(ls).pages.value(0);
    const struct
    {
        const char* field;
        QStringList printed; // line by line
    } cases[] = {
        {"serial", {"1", "2", "3"}},
        {"itemname", {"Rice 25kg", "Sugar 50kg", "Returned tin"}},
        {"Crtn", {"10.00", "2.50", "(1.00)"}},
        {"Bonus", {"1.00", "0.00", "0.00"}},
        {"rate", {"123.46", "80.00", "15.00"}},
        {"grossamt", {"1,234.56", "200.00", "(15.00)"}},
        {"discamt", {"34.56", "0.00", "0.00"}},
        {"itemvalue", {"1,200.00", "200.00", "(15.00)"}},
    };
    for (const auto& c : cases) {
        QStringList printed;
        // named() gathers the items that share a field name, one per printed line, so the list
        // also proves the order of the lines.
        for (const PageItem* it : page.named(QLatin1String(c.field)))
            printed << it->text;
        EXPECT_EQ(printed, c.printed) << c.field;
    }
    // Each field stands under its own heading.
    const char* fields[] = {"serial", "itemname", "Crtn",    "Bonus",
                            "rate",   "grossamt", "discamt", "itemvalue"};
    const QStringList heads = headings(page);
    ASSERT_EQ(heads.size(), 8);
    // fields is listed in the order of the headings from left to right, which lets index i pair a
    // field with its heading.
    for (int i = 0; i < 8; ++i) {
        const PageItem* field = page.find(fields[i]);
        ASSERT_NE(field, nullptr) << fields[i];
        const auto head = std::find_if(page.items.begin(), page.items.end(), [&](const PageItem& it) {
            return it.kind == PageItem::Kind::Text && it.text == heads[i];
        });
        ASSERT_NE(head, page.items.end());
        // Together the two checks say that the horizontal spans of heading and field overlap; the
        // edges need not coincide, as heading and field may be aligned differently.
        EXPECT_LT(head->rect.left(), field->rect.right()) << fields[i];
        EXPECT_GT(head->rect.right(), field->rect.left()) << fields[i];
    }
    EXPECT_EQ(page.find("serial")->align, Qt::AlignHCenter);
    EXPECT_EQ(page.find("rate")->align, Qt::AlignRight);
    // Quantity, Bonus, Gross Amount, Discount and Net Amount summed; the rate is not.
    EXPECT_EQ(sumsRow(page), (QStringList{"11.50", "1.00", "1,419.56", "34.56", "1,385.00"}));
}

TEST_F(PurchaseBillPrintTest, LongBillRepeatsItsHeaderAndTotalsOnceAtTheEnd)
{
    const Document doc = render(manyLines(90));
    ASSERT_GT(doc.pageCount(), 1);
    int lineCount = 0;
    for (int p = 0; p < doc.pageCount(); ++p) {
        SCOPED_TRACE(p);
        const Page& page = doc.pages[p];
        const bool last = p == doc.pageCount() - 1;
        for (const char* n :
             {"CoName", "CoAdd", "CoTel", "CoEMail", "DocNo", "PartyName", "D2DtTxt", "VLabel"})
            EXPECT_NE(page.find(n), nullptr) << n;
        EXPECT_EQ(headings(page).size(), 8);
        // Comparing presence with last checks both directions at once: the item must be on the
        // last page and must be absent from the earlier ones.
        for (const char* n : {"TLbl", "T4", "WrdsLbl", "PrintByLbl"})
            EXPECT_EQ(page.find(n) != nullptr, last) << n;
        EXPECT_EQ(page.texts().contains("Authorized Signatures"), last);
        lineCount += page.named("itemname").size();
    }
    // The count over all pages shows that no line is lost or printed twice where one page ends and
    // the next begins.
    EXPECT_EQ(lineCount, 90);
    EXPECT_EQ(sumsRow(doc.pages.last()), (QStringList{"90.00", "0.00", "900.00", "0.00", "900.00"}));
}

TEST_F(PurchaseBillPrintTest, CancelledBillIsStampedOnEveryPage)
{
    // The uncancelled run guards against a stamp that prints regardless of the flag. Ninety lines
    // are used so that there is more than one page to stamp.
    for (const bool cancelled : {false, true}) {
        SCOPED_TRACE(cancelled);
        shown.cancelled = cancelled;
        const Document doc = render(manyLines(90));
        ASSERT_GT(doc.pageCount(), 1);
        for (const Page& page : doc.pages) {
            EXPECT_EQ(page.texts().count("CANCELLED"), cancelled ? 1 : 0);
            if (const PageItem* stamp = page.find("CLbl")) {
                // Across the page, over the party boxes.
                EXPECT_EQ(stamp->rect.width(), 10080);
                EXPECT_EQ(stamp->align, Qt::AlignHCenter);
                // The stamp overlaps the party block vertically: it starts above the bottom of the
                // telephone and ends below the top of the name.
                const PageItem* party = page.find("PartyName");
                ASSERT_NE(party, nullptr);
                EXPECT_LT(stamp->rect.top(), page.find("PartyTel")->rect.bottom());
                EXPECT_GT(stamp->rect.bottom(), party->rect.top());
            }
        }
    }
}

TEST_F(PurchaseBillPrintTest, CompanyBlockStandsBesideTheLogoOrCentredWithoutIt)
{
    // The run without a logo has to come first, because the picture written by the second run
    // stays in the program directory.
    for (const bool withLogo : {false, true}) {
        SCOPED_TRACE(withLogo);
        if (withLogo) {
            // The file object ends with this block, which closes and flushes the picture before
            // render() looks for it.
            QFile logo(LogoFile::path(ctx.ProgramDir));
            ASSERT_TRUE(logo.open(QIODevice::WriteOnly));
            logo.write(detailedPicture("JPG"));
        }
        const Page page = render(lines({{"Rice", 1, 0, 1, 1, 0, 1}})).pages.value(0);
        const PageItem* pic = page.find("Logo");
        EXPECT_EQ(pic != nullptr, withLogo);
        if (pic) {
            EXPECT_FALSE(pic->image.isNull());
            EXPECT_EQ(pic->rect.size(), QSize(2580, 1575));
        }
        const struct
        {
            const char* name;
            const char* text;
        } lines[] = {{"CoName", "Acme Traders"},
                     {"CoAdd", "12 Canal Road"},
                     {"CoTel", "Tel: 555-0100"},
                     {"CoEMail", "E-Mail: acme@example.test"}};
        for (const auto& l : lines) {
            const PageItem* it = page.find(l.name);
            ASSERT_NE(it, nullptr) << l.name;
            EXPECT_EQ(it->text, QLatin1String(l.text));
            // Without a logo the block spans 1000 to 11080, the full width of 10080. With one it
            // starts 2592 further right, at 3592, and ends at 11077. The 1 is added because
            // QRect::right() is one less than left plus width.
            EXPECT_EQ(it->rect.left(), 1000 + (withLogo ? 2592 : 0)) << l.name;
            EXPECT_EQ(it->rect.right() + 1, 1000 + 10077 + (withLogo ? 0 : 3)) << l.name;
            EXPECT_EQ(it->align, withLogo ? Qt::AlignRight : Qt::AlignHCenter) << l.name;
        }
    }
}

TEST_F(PurchaseBillPrintTest, PreviewHandsTheLinesOverAndReleasesThem)
{
    const Recordset ls = lines({{"Rice 25kg", 10, 1, 100, 1000, 0, 1000}, {"Sugar", 2, 0, 80, 160, 0, 160}});
    // Starts from a different document type, so that the 22 seen in the hook must have been set by
    // preview().
    ctx.DocType = 32;
    // -1 stands for no recordset held, which keeps that case apart from a recordset with no rows.
    int held = -1;
    int docType = 0;
    QList<Document> shownDocs;
    // The hook runs while preview() is still working, the moment at which the context must hold
    // the lines; the checks after the call then see them released. It captures locals by
    // reference, so the saved hook is put back before they go out of scope.
    const PreviewDlg::Hook saved = PreviewDlg::setHook([&](const Document& d) {
        held = ctx.VoucherRst ? ctx.VoucherRst->recordCount() : -1;
        docType = ctx.DocType;
        shownDocs << d;
    });
    PurchaseBillPrint::preview(ctx, shown, ls, nullptr);
    PreviewDlg::setHook(saved);
    ASSERT_EQ(shownDocs.size(), 1);
    EXPECT_EQ(held, 2);
    EXPECT_EQ(docType, 22);
    EXPECT_EQ(ctx.VoucherRst, nullptr);
    EXPECT_EQ(shownDocs[0].title, "Purchase Bill");
    const QStringList texts = shownDocs[0].pages.value(0).texts();
    EXPECT_TRUE(texts.contains("Sugar"));
    // 1,160.00 is the sum of both lines, 1,000 + 160, so the rows handed over also reached the
    // totals.
    EXPECT_TRUE(texts.contains("1,160.00"));
}

TEST_F(PurchaseBillPrintTest, PdfOfABillReadsBack)
{
    // Reading the PDF back needs an external program, so the test is skipped rather than failed
    // where it is not installed.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    shown.cancelled = true;
    const Document doc =
        render(lines({{"Rice 25kg", 10, 1, 100, 1000, 20, 980}, {"Sugar 50kg", 2, 0, 80, 160, 0, 160}}));
    const QString path = dir.filePath(QStringLiteral("bill.pdf"));
    QString error;
    const QString text = DocumentPrintSupport::pdfText(doc, path, &error);
    ASSERT_FALSE(text.isEmpty()) << error.toStdString();
    // The captions are laid out with two spaces before "Rs." but are expected here with one, next
    // to their amounts, so a match also shows that caption and figure sit on the same line.
    // 1,140.00 is the net sum, 980 + 160.
    for (const char* expected :
         {"Acme Traders", "PURCHASE INVOICE", "Purchase No. 31", "05-03-2026", "From: M/s Delta Supplies",
          "4 Mill Lane", "VI-88", "PO-12", "CANCELLED", "Rice 25kg", "Sugar 50kg", "1,140.00",
          "Carriage & Freight Rs. (15.50)", "Net Total Rs. 1,164.50", "Amount Paid Rs. 1,000.00",
          "Balance Rs. 164.50", "Rupees One Thousand One Hundred Sixty Four only.", "Prepared By: Sara"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n" << text.toStdString();
}

} // namespace
