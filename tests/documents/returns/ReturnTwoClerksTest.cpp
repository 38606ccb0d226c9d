/*
 * Two separate processes return the same whole invoice at the same moment, and exactly one of them
 * may succeed. The document is posted here, in the test's own process; each peer then opens the
 * same data file, reports "checked" and waits for "go" on its standard input. Both must have
 * reported before either is released, so neither check can have seen the other's return. The
 * replies and the stored rows must then show one saved return and one refusal. The sale side runs
 * first and the purchase side follows on the same database.
 */
#include "documents/common/DocumentStore.h"
#include "documents/invoicing/PurchaseBillPosting.h"
#include "documents/invoicing/TradePosting.h"
#include "documents/stock/StockTestData.h"
#include "support/DbFixture.h"

#include <QDateTime>
#include <QProcess>

#include <memory>

namespace {

// Two copies of the program on one book: two clerks at the return window, each taking back the
// whole of the same invoice (bill), both checked before either saves.
class ReturnTwoClerksTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        db.insert("AccLevel3", {"AccCode", "AccName", "Level1ID", "CreditLimit"},
                  {12001002, "Ali Traders", 120, 0});
        db.insert("AccLevel3", {"AccCode", "AccName", "Level1ID", "CreditLimit"},
                  {21001002, "North Traders", 210, 0});
        StockTestData::addMasters(db);
    }

    // Ten hammers and four nails, to the customer (from the vendor, on its bill B-88).
    qint64 save(bool sale)
    {
        // PurchaseBill derives from SaleInvoice, so one object can go to either posting. Both
        // kinds come to 10 x 100 + 4 x 3 = 1012.
        PurchaseBill d;
        d.docNo = "1";
        d.date = ctx.FYStart.addDays(10);
        d.partyCode = sale ? "12001002" : "21001002";
        d.partyName = sale ? "Ali Traders" : "North Traders";
        d.incomeCode = sale ? "40001001" : "50001002";
        d.incomeName = sale ? "Sales" : "Purchases";
        d.terms = "0";
        d.locationId = 1;
        d.d1 = sale ? "" : "B-88";
        d.lines = {StockTestData::line("0001", 10, 100), StockTestData::line("0002", 4, 3)};
        const QDateTime now = QDateTime::currentDateTime();
        if (sale)
            return DocumentStore(db, 32, ctx.FYID)
                .save(TradePosting::postSaleInvoice(d, SaleInvoiceMath::calcTotals(d, ctx.CurrencyName), ctx,
                                                    true, now))
                .tranNo;
        return DocumentStore(db, 22, ctx.FYID)
            .save(PurchaseBillPosting::post(d, d.totals(ctx.CurrencyName), ctx, true, now))
            .tranNo;
    }
};

struct Clerk
{
    QProcess process;

    // Waits until a whole line is buffered, since output can arrive in pieces. Gives an empty
    // string if nothing more comes within 20 seconds or the process has ended, so a stuck peer
    // fails a comparison instead of hanging the test.
    QString line()
    {
        while (!process.canReadLine())
            if (!process.waitForReadyRead(20000))
                return {};
        return QString::fromUtf8(process.readLine()).trimmed();
    }
};

TEST_F(ReturnTwoClerksTest, OnlyOneOfTwoReturnsOfTheWholeInvoiceOrBillIsSaved)
{
    for (const bool sale : {true, false}) {
        SCOPED_TRACE(sale ? "sale" : "purchase");
        const qint64 invoice = save(sale);
        const int type = sale ? 35 : 25;
        // QProcess cannot be copied, hence the pointers. Its destructor kills a process still
        // running, so a failed ASSERT leaves no peer behind.
        std::unique_ptr<Clerk> clerks[2] = {std::make_unique<Clerk>(), std::make_unique<Clerk>()};
        for (auto& c : clerks) {
            c->process.start(QStringLiteral(BREVORA_PEER),
                             {QStringLiteral("return-on-go"), dataFile(),
                              sale ? QStringLiteral("sale") : QStringLiteral("purchase"),
                              QString::number(invoice)});
            ASSERT_TRUE(c->process.waitForStarted(5000));
        }
        for (auto& c : clerks)
            ASSERT_EQ(c->line(), "checked") << c->process.readAllStandardError().toStdString();
        // Both are released before either answer is read; reading in this loop would let the first
        // finish before the second began.
        for (auto& c : clerks) {
            c->process.write("go\n");
            c->process.waitForBytesWritten(5000);
        }
        QStringList said;
        for (auto& c : clerks) {
            said << c->line();
            ASSERT_TRUE(c->process.waitForFinished(20000));
            // A refused return is a normal outcome for the peer, so it too must exit with 0.
            EXPECT_EQ(c->process.exitCode(), 0) << c->process.readAllStandardError().toStdString();
        }
        said.sort(); // "error …" before "saved …"
        ASSERT_EQ(said.size(), 2);
        EXPECT_TRUE(said[1].startsWith("saved ")) << said.join('|').toStdString();
        EXPECT_EQ(said[0].toStdString(),
                  QStringLiteral("error Item 0001 Hammer (Acme): 10 %1, 10 already returned. "
                                 "Nothing more of it can be returned.")
                      .arg(sale ? "invoiced on sale invoice No. 1" : "billed on purchase No. 1")
                      .toStdString());
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Transactions WHERE TranType = ?", {type}).toInt(), 1);
        // A sale return fills StockIn and a purchase return StockOut. The other is null, and null
        // plus a number is null in SQL, hence COALESCE. Two saved returns would give 20.
        EXPECT_EQ(
            db.scalar("SELECT SUM(COALESCE(f.StockIn, 0) + COALESCE(f.StockOut, 0)) FROM StockFlow f JOIN "
                      "Transactions t ON t.TranNo = f.TranNo WHERE t.TranType = ? AND f.ItemCode = '0001'",
                      {type})
                .toDouble(),
            10);
    }
}

} // namespace
