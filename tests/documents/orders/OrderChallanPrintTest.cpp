#include "documents/orders/OrderChallanPrint.h"

#include "data/Recordset.h"
#include "documents/common/DocumentPrintSupport.h"
#include "shell/AppContext.h"
#include "shell/LogoFile.h"
#include "support/Pictures.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Print;
using OrderChallanPrint::Shown;

namespace {

class OrderChallanPrintTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        DocumentPrintSupport::setBusiness(ctx, dir.path());
        shown.docNo = QStringLiteral("17");
        shown.date = QDate(2026, 3, 5);
        shown.partyName = QStringLiteral("Bright Traders");
        shown.partyAddress = QStringLiteral("1 Mall Road");
        shown.partyTel = QStringLiteral("555-1");
        shown.terms = QStringLiteral("30");
        shown.d1 = QStringLiteral("PO-77");
        shown.d1Date = QStringLiteral("next week");
        shown.vehicle = QStringLiteral("LHR 1234");
        shown.driver = QStringLiteral("Ali");
        shown.desc = QStringLiteral("fragile");
        shown.words = QStringLiteral("Rupees one hundred sixty-six and 50/100 only.");
    }

    // The saved lines as the window hands them over; line 2 has a discount.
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
                                   i == 2 ? 45.0 : 50.0,
                                   QStringLiteral("Box of %1").arg(i)};
        return Recordset(
            {"Serial", "ItemName", "Crtn", "Bonus", "Rate", "GrossAmt", "DiscAmt", "ItemValue", "Packing"},
            rows);
    }

    Document render(bool challan, int lineCount = 2) const
    {
        Shown s = shown;
        s.challan = challan;
        return OrderChallanPrint::render(ctx, s, lines(lineCount));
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

// The order prints prices, the sum of the net amounts and the words; the challan quantities,
// packing and the transport, no money at all.
TEST_F(OrderChallanPrintTest, OrderAndChallanPrintTheirOwnColumnsAndBoxes)
{
    const Document order = render(false);
    ASSERT_EQ(order.pageCount(), 1);
    const Page& o = order.pages[0];
    EXPECT_EQ(DocumentPrintSupport::headings(o),
              (QStringList{"S. No.", "Particulars", "Quantity", "Bonus", "Rate", "Gross Amount", "Discount",
                           "Net Amount"}));
    const QStringList ot = o.texts();
    for (const char* t : {"SALE ORDER", "From: M/s", "Bright Traders", "Customer Ref. No.", "PO-77",
                          "To Be Delivered on", "next week", "95.00", "Total  Rs.",
                          "Rupees one hundred sixty-six and 50/100 only.", "Prepared By: Sara"})
        EXPECT_TRUE(ot.contains(t)) << t;
    EXPECT_EQ(textOf(o, "DocNo"), "17");
    EXPECT_FALSE(ot.contains("Box of 1"));

    const Document challan = render(true);
    ASSERT_EQ(challan.pageCount(), 1);
    const Page& c = challan.pages[0];
    EXPECT_EQ(DocumentPrintSupport::headings(c),
              (QStringList{"Serial", "Particulars", "Quantity", "Bonus", "Packing"}));
    const QStringList ct = c.texts();
    for (const char* t :
         {"DELIVERY CHALLAN", "To: M/s", "Purchase Order No.", "PO-77", "LHR 1234", "Ali", "Box of 2",
          "20.00", "2.00", "fragile", "Receiver's Signatures", "Prepared By: Sara"})
        EXPECT_TRUE(ct.contains(t)) << t;
    for (const char* money : {"95.00", "50.00", "Rate", "Rupees one hundred sixty-six and 50/100 only."})
        EXPECT_FALSE(ct.contains(money)) << money;
}

// A cancelled document prints the banner; one that is not prints none.
TEST_F(OrderChallanPrintTest, CancelledPrintsTheBanner)
{
    for (const bool challan : {false, true}) {
        for (const bool cancelled : {false, true}) {
            shown.cancelled = cancelled;
            EXPECT_EQ(render(challan).pages[0].texts().contains("CANCELLED"), cancelled) << challan;
        }
    }
}

// The challan's print code 2 prints on letterhead: every page starts at the stored margin and
// the company block is left out; code 1 prints it at the designed margin. Without a logo the
// company lines stand centred across the page.
TEST_F(OrderChallanPrintTest, ChallanLetterheadModeAndTheCompanyBlock)
{
    const QStringList block{"CoName", "CoAdd", "CoTel", "CoEMail", "HeadLine"};
    ctx.DCTM = 2500;
    for (const int code : {1, 2}) {
        SCOPED_TRACE(code);
        ctx.DCType = code;
        const Document doc = render(true, 80);
        ASSERT_GT(doc.pageCount(), 1);
        for (const Page& page : doc.pages) {
            const PageItem* docNo = page.find("DocNo");
            ASSERT_NE(docNo, nullptr);
            EXPECT_EQ(docNo->rect.top(), (code == 2 ? 2500 : 300) + 1872);
            for (const QString& n : block)
                EXPECT_EQ(page.find(n) != nullptr, code == 1) << n.toStdString();
        }
        if (code == 1) {
            const PageItem* name = doc.pages[0].find("CoName");
            EXPECT_EQ(name->rect.left(), 1000); // the left margin: the full width from the edge
            EXPECT_EQ(name->text, "Acme Traders");
            EXPECT_TRUE(name->align & Qt::AlignHCenter);
        }
    }
    // The order has no letterhead mode.
    ctx.DCType = 2;
    EXPECT_EQ(render(false).pages[0].find("DocNo")->rect.top(), 300 + 1872);
    EXPECT_NE(render(false).pages[0].find("CoName"), nullptr);
}

// The purchase order on the same hand-over: the vendor, its credit days, delivery text and terms.
class PurchaseOrderPrint : public OrderChallanPrintTest
{
protected:
    void SetUp() override
    {
        OrderChallanPrintTest::SetUp();
        shown.purchaseOrder = true;
        shown.docNo = QStringLiteral("12");
        shown.date = QDate(2024, 3, 5);
        shown.partyName = QStringLiteral("Hill Supplies");
        shown.terms = QStringLiteral("15");
        shown.d1Date = QStringLiteral("end of March");
        shown.conditions = QStringLiteral("Delivery at the back gate.");
        shown.words = QStringLiteral("Rupees ninety-five and 00/100 only.");
    }
    Document render(int lineCount = 2) const
    {
        return OrderChallanPrint::render(ctx, shown, lines(lineCount));
    }
};

// The order prints its number and date, the vendor, the credit days and delivery text, the line
// sums, the words and the terms and conditions once after the last line.
TEST_F(PurchaseOrderPrint, PrintsTheOrderTheSumsAndTheTerms)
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
TEST_F(PurchaseOrderPrint, LetterheadModeAndTheCompanyBlock)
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
