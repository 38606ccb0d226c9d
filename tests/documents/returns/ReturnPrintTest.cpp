/*
 * Checks the printed page of credit and debit notes. The fixture fills one set of window texts,
 * each test adjusts it and renders it with a single item line, and the page is then read back by
 * item name or as a plain list of texts. Both sides of a return go through the same renderer, so
 * the tests run each of them.
 */
#include "documents/returns/ReturnPrint.h"

#include "data/Recordset.h"
#include "documents/common/DocumentPrintSupport.h"
#include "shell/AppContext.h"

#include <gtest/gtest.h>

using namespace Print;

namespace {

class ReturnPrintTest : public DocumentPrintSupport::Fixture<ReturnPrint::Shown>
{
protected:
    void SetUp() override
    {
        // A fatal assertion inside a called function only leaves that function. The wrapper makes
        // a failed base setup end this one too, before shown is filled.
        ASSERT_NO_FATAL_FAILURE(Fixture::SetUp());
        shown.docNo = QStringLiteral("7");
        shown.date = QDate(2026, 3, 5);
        shown.partyName = QStringLiteral("North Traders");
        shown.partyAddress = QStringLiteral("4 Mill Lane");
        shown.partyTel = QStringLiteral("555-2");
        shown.terms = QStringLiteral("0");
        shown.d1 = QStringLiteral("1203");
        shown.d1Date = QStringLiteral("01/03/2026");
        shown.discount = QStringLiteral("0.00");
        shown.gTotal = QStringLiteral("300.00");
        // The amounts agree with each other: 300 less 15 is 285, and less the 100 received it
        // leaves 185. Carriage and received are given without decimals to show how the page
        // formats them.
        shown.carriage = QStringLiteral("-15");
        shown.netTotal = QStringLiteral("285.00");
        shown.received = QStringLiteral("100");
        shown.balance = QStringLiteral("185.00");
        shown.words = QStringLiteral("Rupees two hundred eighty five and 00/100 only.");
    }

    static Recordset lines()
    {
        return Recordset(
            {"FlowId", "serial", "itemname", "Crtn", "Bonus", "rate", "grossamt", "discamt", "itemvalue"},
            {{101, 1, QStringLiteral("Hammer (Acme)"), 2.0, 0.0, 150.0, 300.0, 0.0, 300.0}});
    }

    static QString at(const Page& page, const char* name)
    {
        // An item that is not on the page gives a readable text, so the comparison fails with a
        // message and no null pointer is followed.
        const PageItem* it = page.find(name);
        return it ? it->text : QStringLiteral("(none)");
    }
};

TEST_F(ReturnPrintTest, CreditAndDebitNotesPrintTheWindowsTextsUnderTheirOwnTitles)
{
    struct Case
    {
        const ReturnSide* side;
        const char* title;
        const char* heading;
        const char* refund;
        QStringList captions;
    };
    const Case cases[] = {
        {&ReturnSide::saleReturn(),
         "Sale Return / Credit Note",
         "CREDIT NOTE",
         "Amount Paid  Rs.",
         {"From: M/s", "Terms of Payment", "Sale Invoice No.", "Sale Invoice Date"}},
        {&ReturnSide::purchaseReturn(),
         "Purchase Return / Debit Note",
         "DEBIT NOTE",
         "Amount Received  Rs.",
         {"To: M/s", "Terms of Payment", "Purchase No.", "Purchase Date", "Vendor Invoice No.",
          "Vendor Invoice Date"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        // Each case works on its own copy, so the fields changed for the debit note do not reach
        // the fixture's texts.
        ReturnPrint::Shown s = shown;
        s.desc = QStringLiteral("Two cartons came back damaged");
        // On a purchase return the bill's number and date belong in d2, and d1 takes the vendor's
        // own number and date, so the sale values set in SetUp have to be replaced.
        if (!c.side->sale) {
            s.d2 = QStringLiteral("1203");
            s.d2Date = QStringLiteral("2026-03-01"); // the stored form prints the same
            s.d1 = QStringLiteral("B-88");
            s.d1Date = QStringLiteral("28 Feb"); // the vendor's own text prints as it is
        }
        const Document doc = ReturnPrint::render(ctx, *c.side, s, lines());
        EXPECT_EQ(doc.title, QLatin1String(c.title));
        ASSERT_EQ(doc.pageCount(), 1);
        const Page& page = doc.pages[0];
        EXPECT_EQ(at(page, "VLabel"), QLatin1String(c.heading));
        EXPECT_EQ(at(page, "DocNo"), "7");
        EXPECT_EQ(at(page, "TranDate"), "05-03-2026");
        EXPECT_EQ(at(page, "PartyName"), "North Traders");
        EXPECT_EQ(at(page, "TLbl5"), QLatin1String(c.refund));
        // A negative carriage prints in parentheses with two decimals and a leading blank, so the
        // typed "-15" becomes " (15.00)".
        EXPECT_EQ(at(page, "T3"), " (15.00)");
        EXPECT_EQ(at(page, "T4"), "285.00");
        EXPECT_EQ(at(page, "T5"), "100.00");
        EXPECT_EQ(at(page, "T6"), "185.00");
        EXPECT_EQ(at(page, "WrdsLbl"), "Rupees two hundred eighty five and 00/100 only.");
        EXPECT_EQ(at(page, "PrintByLbl"), "Prepared By: Sara");
        EXPECT_EQ(page.find("CLbl"), nullptr) << "no stamp on a note that stands";
        const QStringList texts = page.texts();
        for (const QString& caption : c.captions)
            EXPECT_TRUE(texts.contains(caption)) << caption.toStdString();
        // The credit note gets here from 01/03/2026 and the debit note from 2026-03-01; both must
        // print in the same day-first form.
        EXPECT_TRUE(texts.contains("01-03-2026")) << "the returned document's date";
        if (!c.side->sale) {
            EXPECT_TRUE(texts.contains("B-88"));
            EXPECT_TRUE(texts.contains("28 Feb"));
        }
        EXPECT_TRUE(texts.contains("Hammer (Acme)"));
        // The remarks stand under the boxes, above the column headings.
        EXPECT_TRUE(texts.contains("Description"));
        // These assertions guard the pointers that the position checks below follow.
        ASSERT_NE(page.find("DescLbl"), nullptr);
        EXPECT_EQ(at(page, "DescLbl"), "Two cartons came back damaged");
        ASSERT_NE(page.find("PartyTel"), nullptr);
        ASSERT_NE(page.find("ItemName"), nullptr);
        // Positions grow down the page, so a top beyond another item's bottom means that it stands
        // lower.
        EXPECT_GT(page.find("DescLbl")->rect.top(), page.find("PartyTel")->rect.bottom());
        EXPECT_LT(page.find("DescLbl")->rect.bottom(), page.find("ItemName")->rect.top());
        EXPECT_EQ(DocumentPrintSupport::headings(page),
                  (QStringList{"S. No.", "Particulars", "Quantity", "Bonus", "Rate", "Gross Amount",
                               "Discount", "Net Amount"}));
    }
}

TEST_F(ReturnPrintTest, ACancelledNoteCarriesTheStamp)
{
    shown.cancelled = true;
    for (const ReturnSide* side : {&ReturnSide::saleReturn(), &ReturnSide::purchaseReturn()}) {
        // The rendered document is a temporary, so the page is copied out of it. value(0) gives a
        // default page when there is none, and the check then fails in the ordinary way.
        const Page page = ReturnPrint::render(ctx, *side, shown, lines()).pages.value(0);
        EXPECT_TRUE(page.texts().contains("CANCELLED")) << side->tranType;
    }
}

} // namespace
