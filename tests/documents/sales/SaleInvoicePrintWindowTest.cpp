/*
 * Drives the sale invoice window from typing to its first print button and checks what reaches the
 * print preview. A hook in place of the preview records the laid-out document together with the
 * state of the context and the window at that moment. The test then compares that record with the
 * stored rows and with the window after the click. One window serves the whole table of print
 * codes, so each pass saves a further invoice under the next number.
 */
#include "documents/sales/SaleInvoiceWindowFixture.h"
#include "print/PreviewDlg.h"

#include <QCheckBox>

namespace {

using Print::Document;
using Print::PageItem;

// The "Print" button: the invoice is saved, the layout of the print code shows the saved lines
// and the saved header while the window still holds them, and a new invoice follows.
class SaleInvoicePrintWindowTest : public SaleInvoiceWindowFixture
{
protected:
    void SetUp() override
    {
        SaleInvoiceWindowFixture::SetUp();
        // The base set-up runs first because the hook reads the context and the window. What it
        // reads has to be copied here: by the time the click returns, the recordset is released
        // and the window shows the next invoice.
        saved = Print::PreviewDlg::setHook([this](const Document& d) {
            Shown s;
            s.doc = d;
            // -1 tells a missing recordset from one handed over with no rows.
            s.handedOver = ctx.VoucherRst ? ctx.VoucherRst->recordCount() : -1;
            s.docType = ctx.DocType;
            s.windowDocNo = box("DocNo");
            previews << s;
        });
    }
    void TearDown() override
    {
        Print::PreviewDlg::setHook(saved);
        SaleInvoiceWindowFixture::TearDown();
    }

    static QStringList texts(const Document& d, const QString& name)
    {
        QStringList out;
        for (const Print::Page& p : d.pages)
            for (const PageItem* it : p.named(name))
                out << it->text.trimmed();
        return out;
    }

    struct Shown
    {
        Document doc;
        int handedOver = 0;
        int docType = 0;
        QString windowDocNo;
    };
    QList<Shown> previews;
    Print::PreviewDlg::Hook saved;
};

TEST_F(SaleInvoicePrintWindowTest, PrintShowsTheSavedInvoiceInTheLayoutOfThePrintCode)
{
    // Codes marked false save the invoice but open no preview; the others must open exactly one.
    const struct
    {
        int code;
        bool printed;
    } cases[] = {{1, true},  {12, true}, {3, true},  {14, true},
                 {17, true}, {0, false}, {5, false}, {8, false}};
    // Counts along with the window's own numbering: the first pass saves invoice 1 and leaves 2 in
    // the box, the second saves 2 and leaves 3.
    int docNo = 0;
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        ++docNo;
        previews.clear();
        ctx.InvoiceType = c.code;
        typeInvoice();
        // A third line below blank rows prints as the third.
        typeLine(5, "0002", "2");
        auto* cancel = get<QCheckBox>("CancelOption");
        QTest::mouseClick(cancel, Qt::LeftButton, {}, QPoint(6, cancel->height() / 2)); // on the tick box
        ASSERT_TRUE(get<QCheckBox>("CancelOption")->isChecked());

        click("PrintBill_0");
        ASSERT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join('|').toStdString();
        const qint64 tranNo = invoiceNo(docNo);
        ASSERT_NE(tranNo, 0) << "saved whether printed or not";
        EXPECT_EQ(rows("StockFlow", tranNo), 3);
        EXPECT_EQ(box("DocNo"), QString::number(docNo + 1)) << "a new invoice after the print";
        EXPECT_FALSE(ctx.VoucherRst) << "released when the preview closed";
        if (!c.printed) {
            EXPECT_TRUE(previews.isEmpty());
            continue;
        }
        ASSERT_EQ(previews.size(), 1);
        const Shown& s = previews[0];
        EXPECT_EQ(s.handedOver, 3);
        EXPECT_EQ(s.docType, 32);
        EXPECT_EQ(s.windowDocNo, QString::number(docNo)) << "the window still held the saved invoice";
        // The lines stand in grid rows 0, 1 and 5, yet print as 1, 2 and 3: serials count the
        // saved lines, not the rows.
        EXPECT_EQ(texts(s.doc, "Serial"), QStringList({"1", "2", "3"}));
        EXPECT_EQ(texts(s.doc, "ItemName"), QStringList({"Hammer (Acme)", "Nail (Acme)", "Nail (Acme)"}));
        EXPECT_EQ(texts(s.doc, "DocNo").value(0), QString::number(docNo));
        EXPECT_EQ(texts(s.doc, "PartyName").value(0), "Bright Traders");
        EXPECT_EQ(texts(s.doc, "CLbl").value(0), "CANCELLED");
        EXPECT_EQ(texts(s.doc, "TranDate").value(0), QDate::currentDate().toString("dd-MM-yyyy"));
        // Hammer 15 at 12.50 less 10%, nails 4 and 2 at 20.00: net 288.75, rounded to 289.
        EXPECT_EQ(texts(s.doc, "T4").value(0), "289.00");
    }
}

} // namespace
