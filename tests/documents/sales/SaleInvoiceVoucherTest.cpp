#include "documents/sales/SaleInvoiceWindowFixture.h"

#include "print/PrintRecorders.h"

using namespace Print;

namespace {

class SaleInvoiceVoucherTest : public SaleInvoiceWindowFixture
{
protected:
    void SetUp() override
    {
        SaleInvoiceWindowFixture::SetUp();
        ctx.CurrencyName = "Rupees";
        ctx.CurrencySymbol = "Rs";
    }
};

TEST_F(SaleInvoiceVoucherTest, VoucherButtonPrintsTheStoredInvoiceOncePerPress)
{
    open();
    typeInvoice();
    click("PrintBill_1");
    ASSERT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join('|').toStdString();
    const qint64 tranNo = invoiceNo(1);
    ASSERT_GT(tranNo, 0);
    ASSERT_TRUE(w->printTimer()->isArmed());

    QList<Document> shown;
    const PreviewDlg::Hook saved = PreviewDlg::setHook([&](const Document& d) {
        shown.append(d);
        EXPECT_EQ(box("DocNo"), "1") << "the saved invoice stays while its voucher is open";
        // The timer met again inside the preview's event loop.
        if (shown.size() == 1)
            w->printTimer()->fire();
    });
    w->printTimer()->fire();
    PreviewDlg::setHook(saved);

    ASSERT_EQ(shown.size(), 1);
    const Page& p = shown[0].pages.value(0);
    ASSERT_TRUE(p.find("VLabel"));
    EXPECT_EQ(p.find("VLabel")->text, "SALE VOUCHER");
    EXPECT_EQ(p.find("DocNo")->text, "1");
    EXPECT_EQ(ctx.DocType, 32);
    EXPECT_FALSE(ctx.VoucherRst);
    // The legs as stored, debits first.
    QStringList codes;
    for (const PageItem* i : p.named("AccCode"))
        codes << i->text;
    const Recordset legs =
        db.query("SELECT AccCode FROM SubTransactions WHERE TranNo = ? AND (COALESCE(Debit, 0) <> 0 OR "
                 "COALESCE(Credit, 0) <> 0) ORDER BY COALESCE(Debit, 0) DESC, COALESCE(Credit, 0) DESC",
                 {tranNo});
    ASSERT_EQ(codes.size(), legs.recordCount());
    for (int r = 0; r < legs.recordCount(); ++r)
        EXPECT_EQ(codes[r], legs.value(r, "AccCode").toString());
    EXPECT_EQ(p.find("TotDebit")->text, p.find("TotCredit")->text);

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
