/*
 * Checks the second print button, which saves the invoice at once and prints its ledger voucher
 * later from a timer. The tests fire that timer by hand and look at the window before, during and
 * after the preview. One covers the normal voucher and a timer that fires again while the preview
 * is open, the other a voucher whose rows cannot be read. In both, the window must end on a new
 * invoice with its buttons enabled.
 */
#include "documents/sales/SaleInvoiceWindowFixture.h"

#include "documents/common/VoucherTestData.h"
#include "print/PrintRecorders.h"

using namespace Print;

namespace {

class SaleInvoiceVoucherTest : public SaleInvoiceWindowFixture
{
protected:
    void SetUp() override
    {
        SaleInvoiceWindowFixture::SetUp();
        // The print code takes its context from here, so it is set once the base set-up has
        // prepared it.
        setPrintContext(ctx);
    }
};

TEST_F(SaleInvoiceVoucherTest, VoucherButtonPrintsTheStoredInvoiceOncePerPress)
{
    open();
    typeInvoice();
    click("PrintBill_1");
    ASSERT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join('|').toStdString();
    ASSERT_GT(invoiceNo(1), 0);
    ASSERT_TRUE(w->printTimer()->isArmed());

    QList<Document> shown;
    // The hook fires the timer again from within the first preview. The size check keeps a window
    // that did print twice from doing so without end.
    const PreviewDlg::Hook saved = PreviewDlg::setHook([&](const Document& d) {
        shown.append(d);
        EXPECT_EQ(box("DocNo"), "1") << "the saved invoice stays while its voucher is open";
        // The timer met again inside the preview's event loop.
        if (shown.size() == 1)
            w->printTimer()->fire();
    });
    w->printTimer()->fire();
    // Put back before the locals it refers to go out of scope.
    PreviewDlg::setHook(saved);

    // The second firing came while the first voucher was open and must not have produced another.
    ASSERT_EQ(shown.size(), 1);
    const Page& p = shown[0].pages.value(0);
    ASSERT_TRUE(p.find("VLabel"));
    EXPECT_EQ(p.find("VLabel")->text, "SALE VOUCHER");
    EXPECT_EQ(p.find("DocNo")->text, "1");
    EXPECT_EQ(ctx.DocType, 32);
    EXPECT_FALSE(ctx.VoucherRst);
    // A partly paid invoice: the customer's net total before the cash received, then the income
    // before the customer's credit for the cash; stored, the cash leg comes first.
    const auto texts = [&p](const char* name) {
        QStringList out;
        for (const PageItem* i : p.named(name))
            out << i->text;
        return out;
    };
    EXPECT_EQ(texts("AccCode"), QStringList({"12001002", "10001001", "40001001", "12001002"}));
    EXPECT_EQ(texts("Debit"), QStringList({"249.00", "100.00", "", ""}));
    EXPECT_EQ(texts("Credit"), QStringList({"", "", "249.00", "100.00"}));
    // Both sides come to 249 + 100 = 349, as the cash leg is posted on top of the sale.
    EXPECT_EQ(p.find("TotDebit")->text, "349.00");
    EXPECT_EQ(p.find("TotCredit")->text, "349.00");

    EXPECT_EQ(box("DocNo"), "2");
    EXPECT_FALSE(w->printTimer()->isArmed());
    EXPECT_TRUE(get<QPushButton>("SaveBttn")->isEnabled());
}

TEST_F(SaleInvoiceVoucherTest, AVoucherThatCannotBeReadIsReportedAndTheButtonsComeBack)
{
    open();
    typeInvoice();
    click("PrintBill_1");
    ASSERT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join('|').toStdString();
    EXPECT_FALSE(get<QPushButton>("SaveBttn")->isEnabled());

    // With the table renamed, reading the ledger lines fails after the invoice itself was saved.
    // The name is restored before the checks, which may then query as usual.
    db.exec("ALTER TABLE SubTransactions RENAME TO SubTransactionsAway");
    PreviewRecorder previews;
    w->printTimer()->fire();
    db.exec("ALTER TABLE SubTransactionsAway RENAME TO SubTransactions");

    EXPECT_TRUE(previews.documents.isEmpty());
    EXPECT_EQ(msgs.titles(), QStringList{"Cannot Print"});
    EXPECT_FALSE(ctx.VoucherRst);
    EXPECT_EQ(box("DocNo"), "2");
    for (const char* name : {"SaveBttn", "PrintBill_0", "PrintBill_1", "AddBttn"})
        EXPECT_TRUE(get<QPushButton>(name)->isEnabled()) << name;
    EXPECT_GT(invoiceNo(1), 0) << "the invoice stays saved";
}

} // namespace
