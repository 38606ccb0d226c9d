#include "documents/invoicing/ReturnedItems.h"

#include "documents/common/DocumentError.h"
#include "documents/common/DocumentStore.h"
#include "documents/invoicing/PurchaseBillChecks.h"
#include "documents/invoicing/PurchaseBillPosting.h"
#include "documents/invoicing/TradeChecks.h"
#include "documents/invoicing/TradePosting.h"
#include "documents/returns/ReturnPosting.h"
#include "documents/stock/StockTestData.h"
#include "support/DbFixture.h"
#include "support/StatementsRun.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSqlDriver>

#include <sqlite3.h>

namespace {

constexpr qint64 Customer = 12001002, Vendor = 21001002;

QVector<SaleInvoiceLine> lines(std::initializer_list<std::pair<const char*, double>> items)
{
    QVector<SaleInvoiceLine> out;
    for (const auto& [code, quantity] : items)
        out << StockTestData::line(code, quantity, 100);
    return out;
}

// An invoice (bill) of ten hammers and five nails, and returns naming it.
class ReturnedItemsTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        db.insert("AccLevel3", {"AccCode", "AccName", "Level1ID", "CreditLimit"},
                  {Customer, "Ali Traders", 120, 0});
        db.insert("AccLevel3", {"AccCode", "AccName", "Level1ID", "CreditLimit"},
                  {Vendor, "North Traders", 210, 0});
        StockTestData::addMasters(db);
        day = ctx.FYStart.addDays(20);
    }

    static int type(bool sale) { return sale ? 32 : 22; }

    PurchaseBill invoice(bool sale, const QString& docNo, const QVector<SaleInvoiceLine>& lines) const
    {
        PurchaseBill d;
        d.docNo = docNo;
        d.date = day;
        d.partyCode = QString::number(sale ? Customer : Vendor);
        d.partyName = sale ? "Ali Traders" : "North Traders";
        d.incomeCode = sale ? "40001001" : "50001002";
        d.incomeName = sale ? "Sales" : "Purchases";
        d.terms = "0";
        d.locationId = 1;
        d.d1 = sale ? "" : "B-88";
        d.lines = lines;
        return d;
    }

    // `quantity` hammers back against invoice (bill) 1; a return saved as another clerk saves it.
    qint64 saveReturn(const ReturnSide& side, double quantity, const QString& docNo = "1")
    {
        SaleInvoice d;
        d.docNo = docNo;
        d.date = day;
        d.partyCode = QString::number(side.sale ? Customer : Vendor);
        d.partyName = side.sale ? "Ali Traders" : "North Traders";
        d.incomeCode = side.defaultAccount;
        d.incomeName = "Returns";
        d.terms = "0";
        d.locationId = 1;
        (side.sale ? d.d1 : d.d2) = "1";
        (side.sale ? d.d1Date : d.d2Date) = day.toString("dd/MM/yyyy");
        if (!side.sale)
            d.d1 = "B-88";
        d.lines = {StockTestData::line("0001", quantity, 100)};
        return DocumentStore(db, side.tranType, ctx.FYID)
            .save(ReturnPosting::post(side, d, ReturnPosting::totals(d, ctx.CurrencyName), ctx, true,
                                      QDateTime::currentDateTime()))
            .tranNo;
    }

    void cancelReturn(const ReturnSide& side, qint64 tranNo)
    {
        SaleInvoice d =
            SaleInvoice::fromLoaded(*DocumentStore(db, side.tranType, ctx.FYID).load(tranNo), side.moved);
        d.cancelled = true;
        DocumentStore(db, side.tranType, ctx.FYID)
            .save(ReturnPosting::post(side, d, ReturnPosting::totals(d, ctx.CurrencyName), ctx, false,
                                      QDateTime::currentDateTime()));
    }

    // The stored invoice (bill) as the window loads it.
    PurchaseBill reopen(bool sale, qint64 tranNo) const
    {
        const std::optional<LoadedDocument> loaded = DocumentStore(db, type(sale), ctx.FYID).load(tranNo);
        PurchaseBill d;
        if (sale)
            static_cast<SaleInvoice&>(d) = SaleInvoice::fromLoaded(*loaded);
        else
            d = PurchaseBill::fromLoaded(*loaded);
        d.incomeName = sale ? "Sales" : "Purchases";
        return d;
    }

    ValidationChain checks(bool sale, const PurchaseBill& d, const DocumentStore& store) const
    {
        if (sale)
            return TradeChecks::saleInvoice(d, SaleInvoiceMath::calcTotals(d, ctx.CurrencyName), ctx, store);
        return PurchaseBillChecks::chain(d, d.totals(ctx.CurrencyName), ctx, store);
    }

    PostedDocument post(bool sale, const PurchaseBill& d) const
    {
        const QDateTime now = QDateTime::currentDateTime();
        if (sale)
            return TradePosting::postSaleInvoice(d, SaleInvoiceMath::calcTotals(d, ctx.CurrencyName), ctx,
                                                 d.adding(), now);
        return PurchaseBillPosting::post(d, d.totals(ctx.CurrencyName), ctx, d.adding(), now);
    }

    // Checks as the window does, then saves; the checks' refusal when refused.
    std::optional<Refusal> save(bool sale, const PurchaseBill& d) const
    {
        DocumentStore store(db, type(sale), ctx.FYID);
        if (std::optional<Refusal> refused = checks(sale, d, store).firstStop())
            return refused;
        store.save(post(sale, d));
        return std::nullopt;
    }

    // What the save's own transaction says of a document whose checks ran earlier; empty when saved.
    QString saveChecked(bool sale, const PostedDocument& posted) const
    {
        try {
            DocumentStore(db, type(sale), ctx.FYID).save(posted);
            return QString();
        } catch (const DocumentError& e) {
            return e.text();
        }
    }

    // Invoice (bill) 1, saved; its TranNo.
    qint64 saveFirst(bool sale, const QVector<SaleInvoiceLine>& lines) const
    {
        return DocumentStore(db, type(sale), ctx.FYID).save(post(sale, invoice(sale, "1", lines))).tranNo;
    }

    double hammers(bool sale, qint64 tranNo) const
    {
        return db
            .scalar(QStringLiteral("SELECT SUM(%1) FROM StockFlow WHERE TranNo = ? AND ItemCode = '0001'")
                        .arg(sale ? "StockOut" : "StockIn"),
                    {tranNo})
            .toDouble();
    }

    QDate day;
};

// Four hammers came back: an edit may lower the invoice (bill) to four, not below, and may not
// drop the item; a cancelled return takes nothing back and a new invoice is not held by them.
TEST_F(ReturnedItemsTest, AnEditedInvoiceOrBillKeepsWhatItsReturnsTookBack)
{
    for (const bool sale : {true, false}) {
        SCOPED_TRACE(sale ? "sale" : "purchase");
        const ReturnSide& side = sale ? ReturnSide::saleReturn() : ReturnSide::purchaseReturn();
        const qint64 tranNo = saveFirst(sale, lines({{"0001", 10}, {"0002", 5}}));
        if (!sale) // as an earlier version stored it: the vendor's number with blanks
            for (const char* sql : {"UPDATE Transactions SET D1 = ' B-88 ' WHERE TranNo = ?",
                                    "UPDATE AgingCr SET VendorInvNo = ' B-88 ' WHERE TranNo = ?"})
                db.exec(sql, {tranNo});
        const qint64 returned = saveReturn(side, 4);

        const QString noun = sale ? "invoice" : "bill";
        auto refusal = [&](const char* now) {
            return QStringLiteral(
                       "Item 0001 Hammer (Acme): %1 on this %2 now, 4 already returned against it. "
                       "Keep at least 4 of it on the %2.")
                .arg(now, noun);
        };
        const struct
        {
            const char* name;
            QVector<SaleInvoiceLine> lines;
            QString refused; // empty: saved
            double kept;     // hammers stored afterwards
        } cases[] = {
            {"below it", lines({{"0001", 3}, {"0002", 5}}), refusal("3"), 10},
            {"the item taken off", lines({{"0002", 5}}), refusal("0"), 10},
            {"down to 6", lines({{"0001", 6}, {"0002", 5}}), {}, 6},
            {"down to what came back", lines({{"0001", 4}, {"0002", 5}}), {}, 4},
            {"on two lines", lines({{"0001", 2}, {"0002", 5}, {"0001", 2}}), {}, 4},
            {"below it again", lines({{"0001", 3.5}, {"0002", 5}}), refusal("3.5"), 4},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            PurchaseBill d = reopen(sale, tranNo);
            d.lines = c.lines;
            const std::optional<Refusal> refused = save(sale, d);
            if (c.refused.isEmpty()) {
                EXPECT_FALSE(refused) << refused->message.toStdString();
            } else {
                ASSERT_TRUE(refused);
                EXPECT_EQ(refused->message, c.refused);
                EXPECT_EQ(refused->focus, "Grid");
                // Without the checks, the save's own transaction refuses it the same.
                EXPECT_EQ(saveChecked(sale, post(sale, d)), c.refused);
            }
            EXPECT_DOUBLE_EQ(hammers(sale, tranNo), c.kept);
        }

        // A new invoice (bill) is not held by the returns naming another.
        EXPECT_FALSE(save(sale, invoice(sale, "2", lines({{"0001", 1}}))));

        cancelReturn(side, returned);
        PurchaseBill d = reopen(sale, tranNo);
        d.lines = lines({{"0001", 3}});
        EXPECT_FALSE(save(sale, d)) << "a cancelled return takes nothing back";
        EXPECT_DOUBLE_EQ(hammers(sale, tranNo), 3);
    }
}

// Two clerks: one lowers the invoice (bill) and its checks pass; the other saves a return of more
// than that before the first one saves. The first save finds the return inside its transaction.
TEST_F(ReturnedItemsTest, AReturnSavedAfterTheEditsChecksRefusesTheEditAtItsSave)
{
    for (const bool sale : {true, false}) {
        SCOPED_TRACE(sale ? "sale" : "purchase");
        const ReturnSide& side = sale ? ReturnSide::saleReturn() : ReturnSide::purchaseReturn();
        const qint64 tranNo = saveFirst(sale, lines({{"0001", 10}}));
        PurchaseBill d = reopen(sale, tranNo);
        d.lines = lines({{"0001", 3}});
        DocumentStore store(db, type(sale), ctx.FYID);
        ASSERT_FALSE(checks(sale, d, store).firstStop());
        const PostedDocument edited = post(sale, d);

        saveReturn(side, 4);
        EXPECT_EQ(saveChecked(sale, edited),
                  QStringLiteral("Item 0001 Hammer (Acme): 3 on this %1 now, 4 already returned against it. "
                                 "Keep at least 4 of it on the %1.")
                      .arg(sale ? "invoice" : "bill"));
        EXPECT_DOUBLE_EQ(hammers(sale, tranNo), 10);
    }
}

// The check runs on every edited invoice's (bill's) save: its returns are found through the open
// rows' index, never by reading the year's open rows.
TEST_F(ReturnedItemsTest, TheReturnsOfAnInvoiceOrBillAreFoundThroughAnIndex)
{
    for (const bool sale : {true, false}) {
        SCOPED_TRACE(sale ? "sale" : "purchase");
        const ReturnSide& side = sale ? ReturnSide::saleReturn() : ReturnSide::purchaseReturn();
        const qint64 tranNo = saveFirst(sale, lines({{"0001", 10}}));
        saveReturn(side, 4);

        StatementsRun run(db);
        ASSERT_TRUE(run.installed());
        EXPECT_TRUE(ReturnedItems::keeps(side, tranNo, lines({{"0001", 3}}))(db));
        const QList<QStringList> plans = run.plansReading(side.agingTable);
        ASSERT_FALSE(plans.isEmpty());
        for (const QStringList& plan : plans) {
            // By the party and the number, not the year's index alone.
            EXPECT_EQ(plan.filter(QRegularExpression(
                                      R"(^SEARCH a USING (COVERING )?INDEX \w+ \(PartyCode=\? AND DocNo=\?)"))
                          .size(),
                      1)
                << plan.join('|').toStdString();
            EXPECT_TRUE(plan.filter(QRegularExpression("^SCAN ")).isEmpty()) << plan.join('|').toStdString();
        }
    }
}

} // namespace
