#include "documents/invoicing/Conversion.h"
#include "data/KeptBalances.h"
#include "documents/invoicing/ConversionLinks.h"
#include "documents/invoicing/PurchaseBill.h"
#include "documents/invoicing/PurchaseBillPosting.h"
#include "documents/orders/OrderChallanTestData.h"
#include "stock/StockMoves.h"
#include "support/DbFixture.h"

#include <QDateTime>

namespace {

using namespace OrderChallanTestData;
using Conversion::Kind;

class ConversionTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        addMasters(db);
        ctx.SLocation = StockTestData::MainStore;
        today = ctx.FYStart.addDays(40);
    }

    qint64 source(Kind kind, const QDate& date, qint64 docNo = 7)
    {
        switch (kind) {
        case Kind::OrderToChallan:
        case Kind::OrderToInvoice:
            return saveOrderChallan(ctx, OrderChallan::OrderType, date, docNo);
        case Kind::ChallanToInvoice:
            return saveOrderChallan(ctx, OrderChallan::ChallanType, date, docNo);
        case Kind::InvoiceToChallan:
            return saveInvoice(ctx, date, docNo);
        case Kind::PurchaseOrderToBill:
            return savePurchaseOrder(ctx, date, docNo);
        }
        return 0;
    }

    // Converts with the user's answers; records what was told and asked.
    std::optional<Conversion::Made> convert(Kind kind, qint64 tranNo, const QDate& day, bool answer = true)
    {
        return Conversion::convert(ctx, kind, tranNo, day, QDateTime(day, QTime(14, 5, 6)),
                                   {[this](const Refusal& r) { told << r.message; },
                                    [this, answer](const Refusal& r) {
                                        asked << r.message;
                                        return answer;
                                    }});
    }

    std::string all() const
    {
        QStringList out;
        // Every column but the keys a save gives the replaced legs and open-invoice rows.
        for (const char* sql :
             {"SELECT * FROM Transactions ORDER BY TranNo", "SELECT * FROM StockFlow ORDER BY FlowId",
              "SELECT TranNo, AccCode, AccName, \"Desc\", Debit, Credit FROM SubTransactions ORDER BY Serial",
              "SELECT TranNo, DocNo, DocNo2, TranDate, TranDate2, PartyCode, TranType, TrAmount, \"Return\", "
              "Payment, WHTaxRt, WHTax, AdvAdj, Discount, TotPayment, FYID FROM AgingDr ORDER BY Serial",
              "SELECT TranNo, DocNo, VendorInvNo, TranDate, PartyCode, TrAmount FROM AgingCr ORDER BY "
              "TranNo"})
            out << QString::fromStdString(joinedRows(QLatin1String(sql)));
        return out.join('#').toStdString();
    }

    // Saves the stored document again with its "Cancel " box ticked, through its own posting, as
    // its window would; the store's refusal, empty when saved.
    QString cancel(int type, qint64 tranNo)
    {
        DocumentStore store(db, type, ctx.FYID);
        const std::optional<LoadedDocument> loaded = store.load(tranNo);
        if (!loaded)
            return QStringLiteral("gone");
        const QDateTime now(today, QTime(15, 0));
        PostedDocument doc;
        if (type == TradePosting::SaleInvoiceType) {
            SaleInvoice inv = SaleInvoice::fromLoaded(*loaded);
            inv.cancelled = true;
            doc = TradePosting::postSaleInvoice(inv, SaleInvoiceMath::calcTotals(inv, ctx.CurrencyName), ctx,
                                                false, now);
        } else if (type == PurchaseBill::TranType) {
            PurchaseBill bill = PurchaseBill::fromLoaded(*loaded);
            bill.cancelled = true;
            doc = PurchaseBillPosting::post(bill, bill.totals(ctx.CurrencyName), ctx, false, now);
        } else {
            OrderChallan c = OrderChallan::fromLoaded(*loaded);
            c.cancelled = true;
            doc = OrderChallanPosting::post(c, ctx, false, now);
        }
        doc.opened = OpenedDocument{loaded->header.value("DocNo").toLongLong(), loaded->fingerprint};
        try {
            store.save(doc);
        } catch (const DocumentError& e) {
            return e.text();
        }
        return {};
    }

    // Deletes the stored document as its window does, following its links; the refusal, empty
    // when deleted.
    QString remove(int type, qint64 tranNo)
    {
        try {
            EXPECT_TRUE(DocumentStore(db, type, ctx.FYID)
                            .remove(tranNo, std::nullopt, ConversionLinks::whenRemoved(tranNo)));
        } catch (const DocumentError& e) {
            return e.text();
        }
        return {};
    }

    QString stampOf(Kind kind, qint64 source) const
    {
        const Conversion::Params& p = Conversion::params(kind);
        QString sql = QStringLiteral("SELECT %1").arg(p.stampColumn);
        if (!p.stampDateColumn.isEmpty())
            sql += QStringLiteral(" || '/' || %1").arg(p.stampDateColumn);
        return db.scalar(sql + QStringLiteral(" FROM Transactions WHERE TranNo = ?"), {source}).toString();
    }

    QDate today;
    QStringList told, asked;
};

struct Row
{
    Kind kind;
    // Header of the new document: type, date, D1, D1Date, D2, D2Date, EmpID, LocationTo, text6,
    // text10, tramount, Balance.
    std::string header;
    std::string legs;  // AccCode:Debit:Credit in order
    std::string aging; // DocNo:TranDate:PartyCode:TrAmount:Payment:VendorInvNo (open bills only)
    std::string stamp; // the source's stamp columns
};

// Each conversion turns the stored source into the target its own posting writes, stamps the
// source with the target's number, and keeps the balances in step.
class ConversionRowTest : public ConversionTest, public ::testing::WithParamInterface<Row>
{
};

TEST_P(ConversionRowTest, WritesTheTargetAndStampsTheSource)
{
    const Row& row = GetParam();
    const QDate sourceDate = ctx.FYStart.addDays(30);
    const qint64 src = source(row.kind, sourceDate);
    const Conversion::Params& p = Conversion::params(row.kind);
    const std::optional<Conversion::Made> madeDoc = convert(row.kind, src, today);
    ASSERT_TRUE(madeDoc) << told.join('|').toStdString();
    EXPECT_TRUE(told.isEmpty());

    auto dated = [&](std::string s) {
        const auto put = [&s](const std::string& key, const QString& value) {
            for (size_t at; (at = s.find(key)) != std::string::npos;)
                s.replace(at, key.size(), value.toStdString());
        };
        put("D+30s", sourceDate.toString("dd/MM/yyyy"));
        put("D+40s", today.toString("dd/MM/yyyy"));
        put("D+40", today.toString(Qt::ISODate));
        return s;
    };
    const qint64 t = madeDoc->tranNo;
    EXPECT_EQ(joinedRows(QStringLiteral("SELECT TranType, TranDate, D1, D1Date, D2, D2Date, EmpID, "
                                        "LocationTo, text6, text10, tramount, Balance FROM Transactions "
                                        "WHERE TranNo = %1")
                             .arg(t)),
              dated(row.header));
    // The lines are the source's, without their packing, at the target's location.
    EXPECT_EQ(joinedRows(QStringLiteral("SELECT Serial, ItemCode, Crtn, Bonus, COALESCE(StockOut, StockIn), "
                                        "Rate, ItemValue, "
                                        "COALESCE(Packing, '') FROM StockFlow WHERE TranNo = %1 ORDER BY "
                                        "Serial")
                             .arg(t)),
              "1:0001:10:1:11:12.35:111.15:|2:0002:4:0:4:20:80:");
    EXPECT_EQ(joinedRows(QStringLiteral("SELECT AccCode, Debit, Credit FROM SubTransactions WHERE TranNo = "
                                        "%1 ORDER BY Serial")
                             .arg(t)),
              row.legs);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT ROUND(COALESCE(SUM(Debit), 0) - COALESCE(SUM(Credit), 0), "
                                       "2) FROM SubTransactions WHERE TranNo = ?"),
                        {t})
                  .toDouble(),
              0.0);
    EXPECT_EQ(
        joinedRows(QStringLiteral("SELECT DocNo, TranDate, PartyCode, TrAmount, Payment, '' FROM AgingDr "
                                  "WHERE TranNo = %1 UNION ALL SELECT DocNo, TranDate, PartyCode, "
                                  "TrAmount, Payment, VendorInvNo FROM AgingCr WHERE TranNo = %1")
                       .arg(t)),
        dated(row.aging));
    const QString stamp = p.stampDateColumn.isEmpty() ? p.stampColumn + QStringLiteral(", ''")
                                                      : p.stampColumn + ", " + p.stampDateColumn;
    EXPECT_EQ(joinedRows(QStringLiteral("SELECT %1 FROM Transactions WHERE TranNo = %2").arg(stamp).arg(src)),
              dated(row.stamp));
    EXPECT_TRUE(KeptBalances::check(db).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    EachConversion, ConversionRowTest,
    ::testing::Values(
        Row{Kind::OrderToChallan, "94:D+40:PO-77:D+30s:7:D+30s:0:1:14:05:06::191.15:0", "", "", "1:"},
        Row{Kind::OrderToInvoice, "32:D+40:PO-77:D+30s:::3:1:::191:191", "12001002:191:|40001001::191",
            "1:D+40:12001002:191:0:", "1:"},
        Row{Kind::ChallanToInvoice, "32:D+40:PO-77:next week:7:D+30s:0:2:::191:191",
            "12001002:191:|40001001::191", "1:D+40:12001002:191:0:", "1:"},
        Row{Kind::InvoiceToChallan, "94:D+40:PO-9:01/01:::0:2::7:191.15:0", "", "", "1:D+40s"},
        // The bill's own number stands as the vendor's invoice number, on the bill and its open row.
        Row{Kind::PurchaseOrderToBill, "22:D+40:1:D+40s:7:D+30s:3:1:::191:191",
            "50001002:203.5:|50001007::12.5|21001002::191", "1:D+40:21001002:191:0:1", "1:"}));

// An invoice made by a conversion is what its own window saves: reopening and saving it
// unchanged rewrites every row as it was.
TEST_F(ConversionTest, ConvertedInvoiceSavedAgainUnchangedChangesNoRow)
{
    for (const Kind kind : {Kind::OrderToInvoice, Kind::ChallanToInvoice}) {
        SCOPED_TRACE(int(kind));
        const qint64 src = source(kind, ctx.FYStart.addDays(3));
        const std::optional<Conversion::Made> made = convert(kind, src, today);
        ASSERT_TRUE(made);
        const std::string before = all();

        DocumentStore invoices(db, TradePosting::SaleInvoiceType, ctx.FYID);
        const std::optional<LoadedDocument> loaded = invoices.load(made->tranNo);
        ASSERT_TRUE(loaded);
        SaleInvoice inv = SaleInvoice::fromLoaded(*loaded);
        inv.incomeName = QStringLiteral("Sales"); // as the window shows it from the chart
        const QDateTime edited =
            QDateTime::fromString(loaded->header.value("TimeEdited").toString(), "yyyy-MM-dd HH:mm:ss");
        PostedDocument again = TradePosting::postSaleInvoice(
            inv, SaleInvoiceMath::calcTotals(inv, ctx.CurrencyName), ctx, false, edited);
        again.opened = OpenedDocument{made->docNo, loaded->fingerprint};
        invoices.save(again);
        EXPECT_EQ(all(), before);
    }
}

// The new document is dated today; a today outside the open year is refused with the year's
// message and nothing is written.
TEST_F(ConversionTest, OutsideTheYearIsRefused)
{
    const qint64 order = source(Kind::OrderToInvoice, ctx.FYStart);
    const qint64 purchaseOrder = source(Kind::PurchaseOrderToBill, ctx.FYStart);
    const std::string before = all();
    for (const Kind kind : {Kind::OrderToInvoice, Kind::OrderToChallan, Kind::PurchaseOrderToBill}) {
        const qint64 src = kind == Kind::PurchaseOrderToBill ? purchaseOrder : order;
        told.clear();
        EXPECT_FALSE(convert(kind, src, ctx.FYEnd.addDays(1)));
        EXPECT_EQ(told, QStringList{"Transaction date cannot be after ending date of financial year."});
        told.clear();
        EXPECT_FALSE(convert(kind, src, ctx.FYStart.addDays(-1)));
        EXPECT_EQ(told, QStringList{"Transaction date cannot be before starting date of financial year."});
    }
    EXPECT_EQ(all(), before);
    EXPECT_TRUE(convert(Kind::OrderToInvoice, order, ctx.FYEnd));
    EXPECT_TRUE(convert(Kind::PurchaseOrderToBill, purchaseOrder, ctx.FYEnd));
}

// A source converted before is asked about, naming the document it made; No writes nothing.
TEST_F(ConversionTest, ConvertingAgainIsAsked)
{
    const qint64 order = source(Kind::OrderToChallan, today);
    ASSERT_TRUE(convert(Kind::OrderToChallan, order, today));
    EXPECT_TRUE(asked.isEmpty());
    const std::string once = all();

    EXPECT_FALSE(convert(Kind::OrderToChallan, order, today, false));
    EXPECT_EQ(asked, QStringList{"This sale order has already been converted into delivery challan No. 1. Do "
                                 "you want to convert it again?"});
    EXPECT_EQ(all(), once);

    asked.clear();
    const std::optional<Conversion::Made> second = convert(Kind::OrderToChallan, order, today, true);
    ASSERT_TRUE(second);
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(second->docNo, 2);
    EXPECT_EQ(db.scalar("SELECT text9 FROM Transactions WHERE TranNo = ?", {order}).toString(), "2");
    // Converting it into an invoice is a question of its own stamp.
    asked.clear();
    ASSERT_TRUE(convert(Kind::OrderToInvoice, order, today));
    EXPECT_TRUE(asked.isEmpty());
}

// A purchase order made into a bill is asked about naming the bill; a second bill is numbered
// on, carries its own number as the vendor's, and the order keeps the latest bill's number.
TEST_F(ConversionTest, PurchaseOrderConvertedAgainIsAskedAndMakesADistinctOpenBill)
{
    const qint64 order = source(Kind::PurchaseOrderToBill, today);
    ASSERT_TRUE(convert(Kind::PurchaseOrderToBill, order, today));
    const std::string once = all();
    EXPECT_FALSE(convert(Kind::PurchaseOrderToBill, order, today, false));
    EXPECT_EQ(asked, QStringList{"This purchase order has already been converted into purchase bill No. 1. "
                                 "Do you want to convert it again?"});
    EXPECT_EQ(all(), once);
    ASSERT_TRUE(convert(Kind::PurchaseOrderToBill, order, today, true));
    EXPECT_EQ(db.scalar("SELECT text9 FROM Transactions WHERE TranNo = ?", {order}).toString(), "2");
    // Two bills of one vendor on one day stay two open items.
    EXPECT_EQ(joinedRows("SELECT DocNo, VendorInvNo, TrAmount FROM AgingCr ORDER BY DocNo"),
              "1:1:191|2:2:191");
    EXPECT_TRUE(KeptBalances::check(db).isEmpty());
}

// Refusals of the source or the customer write nothing.
TEST_F(ConversionTest, RefusedSourcesWriteNothing)
{
    const qint64 cancelled = saveOrderChallan(ctx, OrderChallan::ChallanType, today, 3);
    db.exec("UPDATE Transactions SET \"Cancel\" = 1 WHERE TranNo = ?", {cancelled});
    // An order whose party is not a customer: the invoice would post it as a receivable.
    const qint64 vendorOrder =
        saveOrderChallan(ctx, OrderChallan::OrderType, today, 4, QStringLiteral("40001001"));
    const qint64 customerPurchaseOrder = savePurchaseOrder(ctx, today, 5, QString::number(Customer));
    const std::string before = all();
    struct Case
    {
        Kind kind;
        qint64 tranNo;
        QString message;
    };
    for (const Case& c :
         {Case{Kind::ChallanToInvoice, cancelled,
               "This delivery challan is cancelled. A cancelled delivery challan cannot be converted."},
          Case{Kind::OrderToInvoice, vendorOrder, "Select a correct customer."},
          // A purchase order whose party is no vendor would post it as a payable.
          Case{Kind::PurchaseOrderToBill, customerPurchaseOrder, "Select a correct vendor."},
          Case{Kind::OrderToInvoice, 999999,
               "Last saved record not found. You may have deleted it or you may not have saved any record "
               "yet."},
          // A challan's TranNo is no order.
          Case{Kind::OrderToChallan, cancelled,
               "Last saved record not found. You may have deleted it or you may not have saved any record "
               "yet."}}) {
        told.clear();
        EXPECT_FALSE(convert(c.kind, c.tranNo, today));
        EXPECT_EQ(told, QStringList{c.message});
    }
    EXPECT_EQ(all(), before);
}

// A challan's lines leave stock only while challans are the stock-moving document; across
// challan and invoice the goods leave once either way.
class ChallanStockTest : public ConversionTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(ChallanStockTest, ChallanMovesStockOnlyWhenChallansMoveIt)
{
    {
        const int movement = GetParam();
        // As a login or the stock-movement setting leaves it: the types that move stock.
        ctx.InvMove = StockMoves::condition(movement);
        auto hammers = [&] {
            return KeptBalances::item(db, ctx.FYID, "0001", StockTestData::BackStore, {},
                                      StockMoves::typesOf(ctx.InvMove))
                .balance();
        };
        const qint64 challan = saveOrderChallan(ctx, OrderChallan::ChallanType, today, 1);
        EXPECT_EQ(hammers(), movement == 23 ? -11 : 0);
        ASSERT_TRUE(convert(Kind::ChallanToInvoice, challan, today));
        EXPECT_EQ(hammers(), -11);
        EXPECT_TRUE(KeptBalances::check(db).isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(BySetting, ChallanStockTest, ::testing::Values(22, 23));

// A source without items (a header saved alone, as older versions allowed) would become an empty
// challan or an invoice of 0 with one leg and an open item: it is refused and nothing written.
TEST_F(ConversionTest, SourcesWithoutItemsAreRefused)
{
    auto headerOnly = [this](int type, qint64 docNo) {
        OrderChallan d;
        d.tranType = type;
        OrderChallanTestData::fillHeader(d, today, docNo);
        d.d1 = QStringLiteral("PO-1");
        d.lines.clear();
        if (type == OrderChallan::PurchaseOrderType)
            d.partyCode = QString::number(Vendor);
        return DocumentStore(db, type, ctx.FYID)
            .save(OrderChallanPosting::post(d, ctx, true, QDateTime(today, QTime(9, 0))))
            .tranNo;
    };
    SaleInvoice inv;
    OrderChallanTestData::fillHeader(inv, today, 1);
    inv.lines.clear();
    inv.incomeCode = QStringLiteral("40001001");
    inv.locationId = StockTestData::BackStore;
    const qint64 emptyInvoice =
        DocumentStore(db, TradePosting::SaleInvoiceType, ctx.FYID)
            .save(TradePosting::postSaleInvoice(inv, SaleInvoiceMath::calcTotals(inv, ctx.CurrencyName), ctx,
                                                true, QDateTime(today, QTime(9, 0))))
            .tranNo;
    const struct
    {
        Kind kind;
        qint64 tranNo;
        QString message;
    } cases[] = {
        {Kind::OrderToChallan, headerOnly(OrderChallan::OrderType, 1),
         "This sale order has no items. A sale order without items cannot be converted."},
        {Kind::OrderToInvoice, headerOnly(OrderChallan::OrderType, 2),
         "This sale order has no items. A sale order without items cannot be converted."},
        {Kind::ChallanToInvoice, headerOnly(OrderChallan::ChallanType, 1),
         "This delivery challan has no items. A delivery challan without items cannot be converted."},
        {Kind::InvoiceToChallan, emptyInvoice,
         "This sale invoice has no items. A sale invoice without items cannot be converted."},
        {Kind::PurchaseOrderToBill, headerOnly(OrderChallan::PurchaseOrderType, 1),
         "This purchase order has no items. A purchase order without items cannot be converted."},
    };
    const std::string before = all();
    for (const auto& c : cases) {
        told.clear();
        EXPECT_FALSE(convert(c.kind, c.tranNo, today));
        EXPECT_EQ(told, QStringList{c.message});
    }
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(all(), before);
}

// A day outside the year is refused before a converted source is asked about.
TEST_F(ConversionTest, OutsideTheYearIsRefusedBeforeTheQuestion)
{
    for (const Kind kind : Conversion::AllKinds) {
        SCOPED_TRACE(int(kind));
        const qint64 src = source(kind, today, 10 + int(kind));
        ASSERT_TRUE(convert(kind, src, today));
        const std::string once = all();
        told.clear();
        asked.clear();
        EXPECT_FALSE(convert(kind, src, ctx.FYEnd.addDays(1)));
        EXPECT_TRUE(asked.isEmpty()) << asked.join('|').toStdString();
        EXPECT_EQ(told, QStringList{"Transaction date cannot be after ending date of financial year."});
        EXPECT_EQ(all(), once);
    }
}

// A challan and an invoice name each other whichever was made from which: the question says
// which way the link runs. A stamp naming a document that is not there asks nothing.
TEST_F(ConversionTest, TheQuestionSaysWhichWayTheLinkRuns)
{
    // Challan 7 made into invoice 1; invoice 2 made into challan 8.
    const qint64 challan = source(Kind::ChallanToInvoice, today);
    const std::optional<Conversion::Made> invoiceMade = convert(Kind::ChallanToInvoice, challan, today);
    ASSERT_TRUE(invoiceMade);
    const qint64 invoice = saveInvoice(ctx, today, 2);
    const std::optional<Conversion::Made> challanMade = convert(Kind::InvoiceToChallan, invoice, today);
    ASSERT_TRUE(challanMade);
    ASSERT_TRUE(asked.isEmpty());
    // Orders stamped with a challan number no challan has (typed, or left by an older version) and
    // with that of an older challan, which no conversion of the order can have made.
    const qint64 order = source(Kind::OrderToChallan, today);
    db.exec("UPDATE Transactions SET text9 = '99' WHERE TranNo = ?", {order});
    const qint64 order2 = source(Kind::OrderToChallan, today, 8);
    db.exec("UPDATE Transactions SET text9 = '7' WHERE TranNo = ?", {order2});

    const struct
    {
        Kind kind;
        qint64 tranNo;
        QString question;
    } cases[] = {
        {Kind::InvoiceToChallan, invoiceMade->tranNo,
         "This sale invoice was made from delivery challan No. 7. Do you want to convert it into another "
         "delivery challan?"},
        {Kind::ChallanToInvoice, challanMade->tranNo,
         "This delivery challan was made from sale invoice No. 2. Do you want to convert it into another "
         "sale invoice?"},
        {Kind::ChallanToInvoice, challan,
         "This delivery challan has already been converted into sale invoice No. 1. Do you want to convert "
         "it again?"},
        {Kind::InvoiceToChallan, invoice,
         "This sale invoice has already been converted into delivery challan No. 8. Do you want to convert "
         "it again?"},
    };
    const std::string before = all();
    for (const auto& c : cases) {
        asked.clear();
        EXPECT_FALSE(convert(c.kind, c.tranNo, today, false));
        EXPECT_EQ(asked.join(u'|').toStdString(), c.question.toStdString());
    }
    EXPECT_EQ(all(), before);
    for (const qint64 stale : {order, order2}) {
        asked.clear();
        EXPECT_TRUE(convert(Kind::OrderToChallan, stale, today));
        EXPECT_TRUE(asked.isEmpty()) << asked.join('|').toStdString();
    }
}

// Deleting or cancelling what a conversion made clears the stamp naming it on its source, in the
// same transaction, so that the source converts again without a question about a document that
// is gone; the documents it was itself converted into keep theirs.
struct StampCase
{
    Kind kind;
    bool cancelled; // else deleted
};

std::string stampCaseName(const ::testing::TestParamInfo<StampCase>& info)
{
    static const char* names[] = {"OrderToChallan", "OrderToInvoice", "ChallanToInvoice", "InvoiceToChallan",
                                  "PurchaseOrderToBill"};
    return std::string(names[int(info.param.kind)]) + (info.param.cancelled ? "Cancelled" : "Deleted");
}

class StampFollowsTest : public ConversionTest, public ::testing::WithParamInterface<StampCase>
{
};

TEST_P(StampFollowsTest, RemovingTheMadeDocumentClearsItsSourcesStamp)
{
    const StampCase& c = GetParam();
    const Conversion::Params& p = Conversion::params(c.kind);
    const qint64 src = source(c.kind, today);
    // A second source of the same party, stamped with another document of the target's type.
    const qint64 other = source(c.kind, today, 8);
    const std::optional<Conversion::Made> first = convert(c.kind, other, today);
    const std::optional<Conversion::Made> made = convert(c.kind, src, today);
    ASSERT_TRUE(first && made);
    ASSERT_FALSE(stampOf(c.kind, src).isEmpty());
    const QString otherStamp = stampOf(c.kind, other);

    EXPECT_EQ(c.cancelled ? cancel(p.targetType, made->tranNo) : remove(p.targetType, made->tranNo), "");
    EXPECT_EQ(stampOf(c.kind, src), p.stampDateColumn.isEmpty() ? "" : "/");
    EXPECT_EQ(stampOf(c.kind, other), otherStamp);
    EXPECT_TRUE(KeptBalances::check(db).isEmpty());

    asked.clear();
    EXPECT_TRUE(convert(c.kind, src, today));
    EXPECT_TRUE(asked.isEmpty()) << asked.join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    EachConversion, StampFollowsTest,
    ::testing::Values(StampCase{Kind::OrderToChallan, false}, StampCase{Kind::OrderToChallan, true},
                      StampCase{Kind::OrderToInvoice, false}, StampCase{Kind::OrderToInvoice, true},
                      StampCase{Kind::ChallanToInvoice, false}, StampCase{Kind::ChallanToInvoice, true},
                      StampCase{Kind::InvoiceToChallan, false}, StampCase{Kind::InvoiceToChallan, true},
                      StampCase{Kind::PurchaseOrderToBill, false},
                      StampCase{Kind::PurchaseOrderToBill, true}),
    stampCaseName);

// Deleting the source leaves the link on what was made from it: an invoice deleted after a challan
// was made from it leaves the challan naming it, and the challan deletes freely.
TEST_F(ConversionTest, DeletingASourceLeavesWhatWasMadeFromIt)
{
    const qint64 invoice = source(Kind::InvoiceToChallan, today);
    const std::optional<Conversion::Made> challan = convert(Kind::InvoiceToChallan, invoice, today);
    ASSERT_TRUE(challan);
    EXPECT_EQ(remove(TradePosting::SaleInvoiceType, invoice), "");
    EXPECT_EQ(db.scalar("SELECT text10 FROM Transactions WHERE TranNo = ?", {challan->tranNo}).toString(),
              "7");
    EXPECT_EQ(remove(OrderChallan::ChallanType, challan->tranNo), "");
}

// A challan that an invoice was made from cannot be deleted or cancelled while the invoice stands,
// whichever document moves stock: with challans moving it, its goods would come back while the
// invoice stands. Decided inside the delete's or save's transaction; once the invoice is deleted
// or cancelled the challan goes.
TEST_F(ConversionTest, AChallanInvoicedCannotGoWhileItsInvoiceStands)
{
    for (const int movement : {22, 23}) {
        SCOPED_TRACE(movement);
        ctx.InvMove = StockMoves::condition(movement);
        const qint64 challan = saveOrderChallan(ctx, OrderChallan::ChallanType, today, movement);
        // Taken before the invoice exists, run at the delete: another user converts meanwhile.
        const Linked linked = ConversionLinks::whenRemoved(challan);
        const std::optional<Conversion::Made> invoice = convert(Kind::ChallanToInvoice, challan, today);
        ASSERT_TRUE(invoice);
        auto hammers = [&] {
            return KeptBalances::item(db, ctx.FYID, "0001", StockTestData::BackStore, {},
                                      StockMoves::typesOf(ctx.InvMove))
                .balance();
        };
        ASSERT_EQ(hammers(), -11);
        const std::string before = all();
        const QString refusal =
            QStringLiteral("Sale Invoice No. %1 was made from this delivery challan. Delete or cancel the "
                           "invoice before deleting or cancelling the challan.")
                .arg(invoice->docNo);
        try {
            DocumentStore(db, OrderChallan::ChallanType, ctx.FYID).remove(challan, std::nullopt, linked);
            ADD_FAILURE() << "deleted";
        } catch (const DocumentError& e) {
            EXPECT_EQ(e.text(), refusal);
        }
        EXPECT_EQ(remove(OrderChallan::ChallanType, challan), refusal);
        EXPECT_EQ(cancel(OrderChallan::ChallanType, challan), refusal);
        EXPECT_EQ(all(), before);
        EXPECT_EQ(hammers(), -11);

        // Its invoice gone (cancelled for one setting, deleted for the other), the challan goes.
        EXPECT_EQ(movement == 22 ? cancel(TradePosting::SaleInvoiceType, invoice->tranNo)
                                 : remove(TradePosting::SaleInvoiceType, invoice->tranNo),
                  "");
        EXPECT_EQ(remove(OrderChallan::ChallanType, challan), "");
        EXPECT_TRUE(KeptBalances::check(db).isEmpty());
    }
}

// Two users converting one source: what the question was about is decided again inside the write,
// so a conversion made by another user while this one was asking is never repeated unknowingly.
TEST_F(ConversionTest, AConversionMadeMeanwhileByAnotherUserIsNotRepeated)
{
    // The customer's credit limit makes the invoice's own checks ask a question: the other user
    // converts the order while this one reads it.
    db.exec("UPDATE AccLevel3 SET CreditLimit = 10 WHERE AccCode = ?", {Customer});
    const qint64 order = source(Kind::OrderToInvoice, today);
    bool otherDone = false;
    const std::optional<Conversion::Made> made = Conversion::convert(
        ctx, Kind::OrderToInvoice, order, today, QDateTime(today, QTime(10, 0)),
        {[this](const Refusal& r) { told << r.message; },
         [&](const Refusal& r) {
             asked << r.message;
             if (!otherDone) {
                 otherDone = true;
                 EXPECT_TRUE(Conversion::convert(
                     ctx, Kind::OrderToInvoice, order, today, QDateTime(today, QTime(10, 1)),
                     {[](const Refusal&) {}, [](const Refusal&) { return true; }}));
             }
             return true;
         }});
    EXPECT_FALSE(made);
    EXPECT_EQ(told, QStringList{"This sale order was changed by another user meanwhile. Open it again before "
                                "converting it."});
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Transactions WHERE TranType = 32").toInt(), 1);
    EXPECT_EQ(db.scalar("SELECT text10 FROM Transactions WHERE TranNo = ?", {order}).toString(), "1");
}

} // namespace
