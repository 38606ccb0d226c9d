/*
 * Renders receipt and payment notes and checks their items by name, text and position. The fixture
 * holds one Shown record of box texts, filled in set-up; a test alters a few of them and renders
 * the page again. One test instead derives the record from a ReceiptPayment and its totals, the
 * way a saved document is printed. The last two follow the finished note into the preview and into
 * a PDF.
 */
#include "documents/cash/RecPayPrint.h"

#include "data/Recordset.h"
#include "documents/common/DocumentPrintSupport.h"
#include "print/PreviewDlg.h"
#include "shell/AppContext.h"

#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Print;
using RecPayPrint::Mode;
using RecPayPrint::Shown;

namespace {

class RecPayPrintTest : public DocumentPrintSupport::Fixture<Shown>
{
protected:
    void SetUp() override
    {
        // A fatal failure inside a called function ends only that function. The wrapper ends this
        // set-up too, before it builds on a context that is not ready.
        ASSERT_NO_FATAL_FAILURE(Fixture::SetUp());
        ctx.CurrencyName = QStringLiteral("Rupees");

        // The plain case is a cheque receipt with nothing deducted, so received equals total.
        // Amounts are texts, as they would stand in the boxes.
        shown.docNo = QStringLiteral("7");
        shown.date = QDate(2026, 4, 9);
        shown.party = QStringLiteral("Bright Stores");
        shown.nature = QStringLiteral("Cheque");
        shown.chqNo = QStringLiteral("C-4410");
        shown.chqDate = QStringLiteral("08-04-2026");
        shown.drawnOn = QStringLiteral("City Bank");
        shown.remarks = QStringLiteral("April settlement");
        shown.received = QStringLiteral("1,000.00");
        shown.wht = QStringLiteral("0.00");
        shown.advance = QStringLiteral("0.00");
        shown.discount = QStringLiteral("0.00");
        shown.total = QStringLiteral("1,000.00");
        shown.words = QStringLiteral("One Thousand only.");
        // The list ends in a separator, and the note is expected to print it unchanged.
        shown.invoices = QStringLiteral("12, 15, ");
    }

    Page page()
    {
        const Document doc = RecPayPrint::render(ctx, shown);
        EXPECT_EQ(doc.pages.size(), 1);
        // value(0) gives an empty page when there is none, so a wrong page count fails the
        // expectation above without reading past the list.
        return doc.pages.value(0);
    }
};

// The amount rows: each caption and value stand on one line, the visible ones close up under
// the amount row without gaps, the nil ones print nothing.
TEST_F(RecPayPrintTest, DeductionRowsCloseUpUnderTheAmountRow)
{
    // In the last case a tax of 20.00 and a discount of (20.00) cancel out. The total equals the
    // amount received, so both deduction rows print but the total row does not.
    const struct
    {
        const char* name;
        const char *received, *wht, *advance, *discount, *total;
        QStringList rows; // the captions printed below the amount row, top to bottom
    } cases[] = {
        {"nothing deducted", "1,000.00", "0.00", "0.00", "0.00", "1,000.00", {}},
        {"tax and discount",
         "900.00",
         "60.00",
         "0.00",
         "40.00",
         "1,000.00",
         {"With-holding Tax Deducted Rs.", "Discount Rs.", "Total Rs."}},
        {"advance only",
         "700.00",
         "0.00",
         "300.00",
         "0.00",
         "1,000.00",
         {"Advance Adjusted Rs.", "Total Rs."}},
        {"all three",
         "850.00",
         "50.00",
         "75.00",
         "25.00",
         "1,000.00",
         {"With-holding Tax Deducted Rs.", "Advance Adjusted Rs.", "Discount Rs.", "Total Rs."}},
        {"discount that cancels a tax",
         "1,000.00",
         "20.00",
         "0.00",
         "(20.00)",
         "1,000.00",
         {"With-holding Tax Deducted Rs.", "Discount Rs."}},
    };
    // The two arrays pair up by index and follow the order of the rows on the page; the loop
    // relies on both.
    const char* captions[] = {"ITLbl", "AdvLbl", "DiscLbl", "TLbl"};
    const char* values[] = {"Amt2", "Amt5", "Amt6", "Amt7"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        shown.received = QLatin1String(c.received);
        shown.wht = QLatin1String(c.wht);
        shown.advance = QLatin1String(c.advance);
        shown.discount = QLatin1String(c.discount);
        shown.total = QLatin1String(c.total);
        const Page p = page();
        const PageItem* amount = p.find("Amt1");
        ASSERT_NE(amount, nullptr);
        QStringList printed;
        // Holds the top expected for the next printed row and moves on only when a row prints, so
        // a hidden row that left a gap would be noticed. With tax and discount the rows stand 288,
        // 573 and 858 below the top of the amount row.
        int below = amount->rect.top() + 288; // the first row starts right under the amount row
        for (int i = 0; i < 4; ++i) {
            const PageItem* cap = p.find(captions[i]);
            const PageItem* val = p.find(values[i]);
            // A caption without its value, or the reverse, ends the test here; past this point val
            // may be used whenever cap is there.
            ASSERT_EQ(cap == nullptr, val == nullptr) << captions[i];
            if (!cap)
                continue;
            printed << cap->text;
            EXPECT_EQ(cap->rect.top(), below) << captions[i];
            EXPECT_EQ(val->rect.top(), below) << values[i];
            below = cap->rect.top() + 285;
        }
        EXPECT_EQ(printed, c.rows);
    }
}

TEST_F(RecPayPrintTest, AmountsPrintInTheirOwnFormats)
{
    const struct
    {
        const char* name;
        // Used only in the failure message. The boxes are filled separately below, so a change to
        // one must be made in the other.
        const char* box;
        const char* printed;
    } cases[] = {
        {"Amt2", "-1,250.5", "-1,250.50"}, // the tax alone prints its minus sign
        {"Amt5", " (75.00)", "(75.00)"},     {"Amt6", "-20", "(20.00)"},
        {"Amt1", "12,345.678", "12,345.68"}, {"Amt7", "(5.00)", "(5.00)"},
    };
    shown.received = QStringLiteral("12,345.678");
    shown.wht = QStringLiteral("-1,250.5");
    shown.advance = QStringLiteral(" (75.00)");
    shown.discount = QStringLiteral("-20");
    shown.total = QStringLiteral("(5.00)");
    const Page p = page();
    for (const auto& c : cases) {
        const PageItem* it = p.find(c.name);
        ASSERT_NE(it, nullptr) << c.name;
        EXPECT_EQ(it->text, QLatin1String(c.printed)) << c.name << " from " << c.box;
        EXPECT_EQ(it->align, Qt::AlignRight) << c.name;
    }
}

TEST_F(RecPayPrintTest, TitlesFollowTheMode)
{
    const struct
    {
        Mode mode;
        const char *title, *party, *nature, *amount, *drawnOn;
    } cases[] = {
        {Mode::Receipt, "RECEIPT NOTE", "Received From:", "Receipt Type:", "Amount Received Rs.",
         "City Bank"},
        {Mode::Payment, "PAYMENT NOTE", "Payment To:", "Payment Type:", "Amount Paid Rs.",
         "Main Bank Account"},
    };
    for (const auto& c : cases) {
        shown.mode = c.mode;
        // The note prints the drawn-on text it is given; picking the bank for each mode happens
        // earlier, when the record is made from a document.
        shown.drawnOn = QLatin1String(c.drawnOn);
        const Page p = page();
        // Built inside the loop because the first five texts depend on the case; the others must
        // be the same in both modes.
        const struct
        {
            const char* name;
            const char* text;
        } expected[] = {{"VLabel", c.title},        {"PartyName", c.party},
                        {"NatureLbl", c.nature},    {"AmtLbl", c.amount},
                        {"Text9", c.drawnOn},       {"Text14", "Cheque"},
                        {"Text4", "Bright Stores"}, {"Text2", "7"},
                        {"Text1", "9-4-2026"},      {"Text5", "C-4410"},
                        {"Text8", "08-04-2026"},    {"Text3", "April settlement"},
                        {"PrintByLbl", "Sara"},     {"CoName", "Acme Traders"}};
        for (const auto& e : expected) {
            const PageItem* it = p.find(e.name);
            ASSERT_NE(it, nullptr) << e.name;
            EXPECT_EQ(it->text, QLatin1String(e.text)) << e.name;
        }
    }
}

// A settlement row as the grid holds it; the payment part is what the others leave.
SettlementRow row(const QVariant& invoice, const QVariant& docNo, double tot, double wht, double adv,
                  double disc)
{
    SettlementRow r;
    r[SettlementRow::InvoiceNo] = invoice;
    r[SettlementRow::InvoiceDate] = QDate(2026, 3, 1);
    r[SettlementRow::TotPayment] = tot;
    r[SettlementRow::WHTax] = wht;
    r[SettlementRow::AdvAdj] = adv;
    r[SettlementRow::Discount] = disc;
    // What tax, advance and discount leave of the total: 600 less 30 gives 570. A negative
    // discount adds, so 400 with -10 gives 410.
    r[SettlementRow::Payment] = SettlementRow::payment(tot, wht, adv, disc);
    r[SettlementRow::DocNo] = docNo;
    return r;
}

TEST_F(RecPayPrintTest, SavedDocumentPrintsItsBoxesAndTotals)
{
    ReceiptPayment receipt;
    receipt.docNo = QStringLiteral("7");
    receipt.date = QDate(2026, 4, 9);
    receipt.partyName = QStringLiteral("Bright Stores");
    // This account makes the note say "Cash"; the payment below uses another one and says
    // "Cheque".
    receipt.bankCode = QStringLiteral("10001001");
    receipt.bankName = QStringLiteral("Cash in Hand");
    receipt.chqBank = QStringLiteral("City Bank");
    receipt.desc = QStringLiteral("April settlement");
    // The empty row in the middle must add nothing to the totals or the invoice list. The other
    // two give 570 + 410 = 980 received, out of 600 + 400 = 1,000.
    receipt.rows = {row(12, {}, 600, 30, 0, 0), SettlementRow(), row(15, {}, 400, 0, 0, -10)};

    // The copy keeps "City Bank" as the cheque's bank, yet the payment is expected to print its
    // own account's name there. Only the receipt prints the cheque's bank.
    ReceiptPayment payment = receipt;
    payment.mode = Mode::Payment;
    payment.bankCode = QStringLiteral("11001002");
    payment.bankName = QStringLiteral("Main Bank Account");
    payment.chqNo = QStringLiteral("C-4410");
    // The first row has both numbers and is listed by its invoice, VB-1; the second has an empty
    // invoice number and is listed by its document number, 32. Paid is 450 + 250 = 700.
    payment.rows = {row(QStringLiteral("VB-1"), 31, 500, 0, 50, 0), row(QString(), 32, 250, 0, 0, 0)};
    payment.cancelled = true;

    const struct
    {
        const char* name;
        // A reference to one of the two locals above, which must outlive the table.
        const ReceiptPayment& doc;
        QList<QPair<const char*, const char*>> printed;
        QStringList absent;
    } cases[] = {
        {"receipt by cash",
         receipt,
         {{"Text14", "Cash"},
          {"Text9", "City Bank"},
          {"Text17", "12, 15, "},
          {"Amt1", "980.00"},
          {"Amt2", "30.00"},
          {"Amt6", "(10.00)"},
          {"Amt7", "1,000.00"},
          {"Text3", "April settlement"}},
         {"Amt5", "CLbl"}},
        {"payment by cheque",
         payment,
         {{"Text14", "Cheque"},
          {"Text9", "Main Bank Account"},
          {"Text17", "VB-1, 32, "},
          {"Text5", "C-4410"},
          {"Amt1", "700.00"},
          {"Amt5", "50.00"},
          {"Amt7", "750.00"},
          {"CLbl", "CANCELLED"}},
         {"Amt2", "Amt6"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ReceiptPaymentTotals totals = ReceiptPaymentTotals::of(c.doc, ctx.CurrencyName);
        // Replaces the whole record from set-up, so nothing on this page comes from the texts
        // filled in there.
        shown = RecPayPrint::shown(c.doc, totals);
        const Page p = page();
        // Without this, empty words would still match below, as the currency name alone would be
        // printed and expected.
        ASSERT_FALSE(totals.wordsAmt.isEmpty());
        ASSERT_NE(p.find("Text10"), nullptr);
        EXPECT_EQ(p.find("Text10")->text, "Rupees " + totals.wordsAmt);
        for (const auto& [name, text] : c.printed) {
            const PageItem* it = p.find(name);
            ASSERT_NE(it, nullptr) << name;
            EXPECT_EQ(it->text, QLatin1String(text)) << name;
        }
        for (const QString& name : c.absent)
            EXPECT_EQ(p.find(name), nullptr) << name.toStdString();
    }
}

TEST_F(RecPayPrintTest, CancelledNoteIsStampedAcrossTheChequeLines)
{
    for (bool cancelled : {false, true}) {
        shown.cancelled = cancelled;
        const Page p = page();
        const PageItem* stamp = p.find("CLbl");
        ASSERT_EQ(stamp != nullptr, cancelled);
        ASSERT_NE(p.find("Amt1"), nullptr);
        EXPECT_EQ(p.find("Amt1")->text, "1,000.00");
        if (!cancelled)
            continue;
        EXPECT_EQ(stamp->text, "CANCELLED");
        // The top of the drawn-on line must fall between the stamp's top and bottom, which is what
        // lying across it means here.
        EXPECT_LT(stamp->rect.top(), p.find("Text9")->rect.top());
        EXPECT_GT(stamp->rect.bottom(), p.find("Text9")->rect.top());
    }
}

TEST_F(RecPayPrintTest, PreviewHandsTheNoteOverAndReleasesIt)
{
    const struct
    {
        Mode mode;
        int docType;
        const char* list;
    } cases[] = {{Mode::Receipt, 38, "12, 13, "}, {Mode::Payment, 28, "VB-12, VB-13, "}};
    for (const auto& c : cases) {
        shown.mode = c.mode;
        // A value that neither case expects, so the type seen in the hook must have been set by
        // the preview.
        ctx.DocType = 22;
        int held = -1, docType = 0;
        QList<Document> docs;
        // The context is read inside the hook because the record is there only during the preview;
        // afterwards VoucherRst must be null again. A count of -1 means that no record set was
        // held.
        const PreviewDlg::Hook saved = PreviewDlg::setHook([&](const Document& d) {
            held = ctx.VoucherRst ? ctx.VoucherRst->recordCount() : -1;
            docType = ctx.DocType;
            docs << d;
        });
        shown.invoices = QLatin1String(c.list);
        RecPayPrint::preview(ctx, shown, nullptr);
        // Put back before the first ASSERT. A failed one returns at once and would otherwise leave
        // a hook that refers to locals already gone.
        PreviewDlg::setHook(saved);
        ASSERT_EQ(docs.size(), 1);
        EXPECT_EQ(held, 1);
        EXPECT_EQ(docType, c.docType);
        EXPECT_EQ(ctx.VoucherRst, nullptr);
        const PageItem* list = docs[0].pages.value(0).find("Text17");
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->text, QLatin1String(c.list));
    }
}

// Reads the text back out of a written PDF with an outside tool, and is skipped where that tool is
// not installed.
TEST_F(RecPayPrintTest, PdfOfANoteReadsBack)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    shown.mode = Mode::Payment;
    shown.drawnOn = QStringLiteral("Main Bank Account");
    // 940.00 and 60.00 add up to the 1,000.00 that set-up left as total and words, so those two
    // need no change.
    shown.received = QStringLiteral("940.00");
    shown.wht = QStringLiteral("60.00");
    shown.cancelled = true;
    shown.invoices = QStringLiteral("VB-88, ");
    const Document doc = RecPayPrint::render(ctx, shown);
    const QString path = dir.filePath(QStringLiteral("note.pdf"));
    QString error;
    const QString text = DocumentPrintSupport::pdfText(doc, path, &error);
    ASSERT_FALSE(text.isEmpty()) << error.toStdString();
    // Caption and value are searched as one string, so they must come out side by side on the same
    // line of the extracted text.
    for (const char* expected :
         {"Acme Traders", "PAYMENT NOTE", "9-4-2026", "Payment To: Bright Stores", "Payment Type: Cheque",
          "Main Bank Account", "VB-88,", "CANCELLED", "Amount Paid Rs. 940.00",
          "With-holding Tax Deducted Rs. 60.00", "Total Rs. 1,000.00", "Rupees One Thousand only.", "Sara"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n" << text.toStdString();
    // The advance is still 0.00 from set-up, so its row must be missing from the PDF as well.
    EXPECT_FALSE(text.contains(QLatin1String("Advance Adjusted")));
}

} // namespace
