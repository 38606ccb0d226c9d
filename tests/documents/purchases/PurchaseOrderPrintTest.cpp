#include "documents/sales/OrderChallanPrint.h"

#include "data/Recordset.h"
#include "documents/common/DocumentPrintSupport.h"
#include "shell/AppContext.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Print;
using OrderChallanPrint::Shown;

namespace {

class PurchaseOrderPrintTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        DocumentPrintSupport::setBusiness(ctx, dir.path());
        shown.purchaseOrder = true;
        shown.docNo = QStringLiteral("12");
        shown.date = QDate(2024, 3, 5);
        shown.partyName = QStringLiteral("Hill Supplies");
        shown.partyAddress = QStringLiteral("9 Hill Road");
        shown.partyTel = QStringLiteral("555-9");
        shown.terms = QStringLiteral("15");
        shown.d1Date = QStringLiteral("end of March");
        shown.conditions = QStringLiteral("Delivery at the back gate.");
        shown.words = QStringLiteral("Rupees ninety-five and 00/100 only.");
    }

    // The saved lines; line 2 has a discount.
    static Recordset lines(int count)
    {
        QList<Recordset::Row> rows;
        for (int i = 1; i <= count; ++i)
            rows << Recordset::Row{i,
                                   QStringLiteral("Item %1").arg(i),
                                   10.0,
                                   1.0,
                                   5.0,
                                   50.0,
                                   i == 2 ? 5.0 : 0.0,
                                   i == 2 ? 45.0 : 50.0};
        return Recordset({"Serial", "ItemName", "Crtn", "Bonus", "Rate", "GrossAmt", "DiscAmt", "ItemValue"},
                         rows);
    }

    Document render(int lineCount = 2) const
    {
        return OrderChallanPrint::render(ctx, shown, lines(lineCount));
    }

    static QString textOf(const Page& page, const QString& name)
    {
        const PageItem* it = page.find(name);
        return it ? it->text : QStringLiteral("<none>");
    }

    QTemporaryDir dir;
    AppContext ctx;
    Shown shown;
};

// The order prints its number and date, the vendor, the credit days and delivery text, the line
// sums, the words and the terms and conditions once after the last line.
TEST_F(PurchaseOrderPrintTest, PrintsTheOrderTheSumsAndTheTerms)
{
    ctx.POType = 1;
    const Document doc = render();
    ASSERT_EQ(doc.pageCount(), 1);
    const Page& p = doc.pages[0];
    const QStringList texts = p.texts();
    for (const char* t : {"P. O. No.", "P. O. Date", "PURCHASE ORDER", "To: M/s", "Terms of Payment",
                          "To Be Delivered on", "Terms & Condtions :", "Authorized Signatures"})
        EXPECT_TRUE(texts.contains(QLatin1String(t))) << t;
    EXPECT_EQ(textOf(p, "DocNo"), "12");
    EXPECT_EQ(textOf(p, "TranDate"), "05-03-2024");
    EXPECT_EQ(textOf(p, "PartyName"), "Hill Supplies");
    EXPECT_EQ(textOf(p, "Nature"), "15");
    EXPECT_EQ(textOf(p, "D1DtTxt"), "end of March");
    EXPECT_EQ(textOf(p, "TermsLbl"), "Delivery at the back gate.");
    EXPECT_EQ(textOf(p, "WrdsLbl"), "Rupees ninety-five and 00/100 only.");
    EXPECT_EQ(textOf(p, "TLbl"), "Total  " + ctx.CurrencySymbol);
    // Charged 20, bonus 2, gross 100, discount 5, net 95.
    for (const char* sum : {"20.00", "2.00", "100.00", "5.00", "95.00"})
        EXPECT_TRUE(texts.contains(QLatin1String(sum))) << sum;
    EXPECT_FALSE(texts.contains("CANCELLED"));
    EXPECT_TRUE(texts.contains("Prepared By: " + ctx.UName));
    shown.cancelled = true;
    EXPECT_TRUE(render().pages[0].texts().contains("CANCELLED"));
}

// Print code 2 prints on letterhead: every page starts at the purchase-order margin and the
// company block is left out; code 1 prints it at the designed margin. The challans' code does
// not govern the order.
TEST_F(PurchaseOrderPrintTest, LetterheadModeAndTheCompanyBlock)
{
    const QStringList block{"CoName", "CoAdd", "CoTel", "CoEMail", "HeadLine"};
    ctx.POTM = 2500;
    ctx.DCType = 2;
    ctx.DCTM = 900;
    for (const int code : {1, 2}) {
        SCOPED_TRACE(code);
        ctx.POType = code;
        const Document doc = render(80);
        ASSERT_GT(doc.pageCount(), 1);
        for (const Page& page : doc.pages) {
            const PageItem* docNo = page.find("DocNo");
            ASSERT_NE(docNo, nullptr);
            EXPECT_EQ(docNo->rect.top(), (code == 2 ? 2500 : 300) + 1872);
            for (const QString& n : block)
                EXPECT_EQ(page.find(n) != nullptr, code == 1) << n.toStdString();
            EXPECT_TRUE(page.texts().contains("Particulars")); // the headings on every page
        }
        // The terms print once, after the last line.
        EXPECT_EQ(doc.pages.front().find("TermsLbl"), nullptr);
        EXPECT_NE(doc.pages.back().find("TermsLbl"), nullptr);
        if (code == 1)
            EXPECT_EQ(textOf(doc.pages[0], "CoName"), "Acme Traders");
    }
}

} // namespace
