/*
 * Tests the printed page of a stock document by rendering it and comparing page items with
 * expected texts. Header texts come from the shown values filled in SetUp, while the table and its
 * totals come from a small set of saved lines. One test goes through the three layouts, and the
 * other changes a single shown value to check the cancelled stamp and also looks at how the
 * company name is aligned.
 */
#include "documents/stock/StockDocumentPrint.h"

#include "data/Recordset.h"
#include "documents/common/DocumentPrintSupport.h"
#include "shell/AppContext.h"

#include <gtest/gtest.h>

using namespace Print;
using Mode = StockDocument::Mode;

namespace {

class StockDocumentPrintTest : public DocumentPrintSupport::Fixture<StockDocumentPrint::Shown>
{
protected:
    void SetUp() override
    {
        // A fatal failure leaves only the function it occurs in, so without this wrapper the
        // set-up would carry on after a failed base set-up.
        ASSERT_NO_FATAL_FAILURE(Fixture::SetUp());
        shown.docNo = QStringLiteral("7");
        shown.date = QDate(2026, 3, 5);
        shown.location = QStringLiteral("Main Store");
        shown.locationTo = QStringLiteral("Back Store");
        shown.remarks = QStringLiteral("Year-end count");
        // Deliberately differs from the lines' sum of 3,046.25: the page must print the words it
        // is given, not work them out from the lines.
        shown.words = QStringLiteral("Rupees one hundred and 00/100 only.");
    }

    // Saved lines as the window hands them over (DocumentPrint::savedLines' column names).
    static Recordset lines()
    {
        // The printed quantity is Crtn, not StockIn, which includes the bonus: 10 + 1500 - 2.5 =
        // 1,507.50, where StockIn would give 1,510.50. The amounts sum to 51.25 + 3000 - 5 =
        // 3,046.25. The rate 5.125 is exact in binary, so its printed 5.13 shows that a half is
        // rounded up, and the negative row exercises the bracketed form.
        return Recordset(
            {"FlowId", "Serial", "ItemCode", "ItemName", "Crtn", "Bonus", "StockIn", "Rate", "GrossAmt"},
            {Recordset::Row{11, 1, "0001", "Hammer (Acme)", 10.0, 3.0, 13.0, 5.125, 51.25},
             Recordset::Row{12, 2, "0002", "Nail (Acme)", 1500.0, 0.0, 1500.0, 2.0, 3000.0},
             Recordset::Row{13, 3, "0002", "Nail (Acme)", -2.5, 0.0, -2.5, 2.0, -5.0}});
    }
};

TEST_F(StockDocumentPrintTest, EachLayoutPrintsTheWindowsTextsAndTheLinesSums)
{
    const struct
    {
        Mode mode;
        const char* title;
        const char* heading;
        QStringList locations; // name=text
    } cases[] = {
        {Mode::Add,
         "Add Inventory Adjustment",
         "ADD INVENTORY ADJUSTMENT",
         {"Label1=Location", "LocTxt=Main Store"}},
        {Mode::Reduce,
         "Reduce Inventory Adjustment",
         "REDUCE INVENTORY ADJUSTMENT",
         {"Label1=Location", "LocTxt=Main Store"}},
        {Mode::Transfer,
         "Inventory Transfer",
         "INVENTORY TRANSFER",
         {"Label6=Transfer From", "LocTxtFrom=Main Store", "Label1=Transfer To", "LocTxtTo=Back Store"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const Document doc = StockDocumentPrint::render(ctx, c.mode, shown, lines());
        ASSERT_EQ(doc.pageCount(), 1);
        EXPECT_EQ(doc.title, QLatin1String(c.title));
        const Page& page = doc.pages[0];
        QStringList expected = {"VLabel=" + QLatin1String(c.heading),
                                "CoName=Acme Traders",
                                "CoAdd=12 Canal Road",
                                "CoTel=Tel: 555-0100",
                                "CoEMail=E-Mail: acme@example.test",
                                "INo=Serial No.",
                                "DocNo=7",
                                "TranDate=05-03-2026",
                                "TLbl=Total  Rs.",
                                "Function2=1,507.50",
                                "Function1=3,046.25",
                                "WrdsLbl=Rupees one hundred and 00/100 only.",
                                "RemLbl=Year-end count",
                                "PrintByLbl=Sara"};
        expected << c.locations;
        for (const QString& e : expected) {
            // Splits at the first equals sign only; the text is everything after it, so it may
            // contain further ones.
            const QString name = e.section('=', 0, 0);
            const PageItem* it = page.find(name);
            ASSERT_NE(it, nullptr) << name.toStdString();
            EXPECT_EQ(it->text, e.section('=', 1)) << name.toStdString();
        }
        EXPECT_EQ(DocumentPrintSupport::headings(page),
                  (QStringList{"Serial", "Particulars", "Quantity", "Rate", "Amount"}));
        const QStringList texts = page.texts();
        // Looks for these texts anywhere on the page, without item names. The list's contains()
        // compares whole texts, so "3,000.00" does not count as "3.00" in the bonus check below.
        for (const char* printed :
             {"Hammer (Acme)", "10.00", "5.13", "51.25", "1,500.00", "3,000.00", "(2.50)", "(5.00)",
              "Amount in Words :", "Remarks :", "Prepared By", "Verified By", "Approved By"})
            EXPECT_TRUE(texts.contains(QLatin1String(printed))) << printed;
        EXPECT_FALSE(texts.contains("CANCELLED"));
        EXPECT_FALSE(texts.contains("3.00")) << "the bonus is not printed";
    }
}

TEST_F(StockDocumentPrintTest, ACancelledDocumentIsStampedAndWithoutALogoTheCompanyIsCentred)
{
    shown.cancelled = true;
    // The page is copied out of the temporary document so that the item pointer found below stays
    // valid. If there were no page, value(0) would give an empty one and the test would fail
    // instead of reading out of range.
    const Page page = StockDocumentPrint::render(ctx, Mode::Reduce, shown, lines()).pages.value(0);
    EXPECT_TRUE(page.texts().contains("CANCELLED"));
    const PageItem* name = page.find("CoName");
    ASSERT_NE(name, nullptr);
    // The mask drops the vertical flags, which share the same value.
    EXPECT_EQ(name->align & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

} // namespace
