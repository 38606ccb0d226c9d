#include "reports/orders/OrderTracking.h"

#include "documents/invoicing/Conversion.h"
#include "documents/orders/OrderChallanTestData.h"
#include "reports/orders/TrackingPrint.h"
#include "reports/orders/TrackingTestData.h"
#include "stock/StockMoves.h"
#include "support/DbFixture.h"

#include <gtest/gtest.h>

using namespace TrackingTestData;
using Side = OrderTracking::Side;

namespace {

class OrderTrackingTest : public DbFixture
{
protected:
    // Reference:serial:item:ordered:supplied:balance per row, rows joined by '|'.
    std::string track(Side side, const OrderTracking::Filter& filter = {}) const
    {
        const OrderTracking q(db, ctx, side);
        const Recordset rs = q.rows(filter);
        QStringList rows;
        for (int r = 0; r < rs.recordCount(); ++r)
            rows << line(rs, r, q.refColumn());
        return rows.join(u'|').toStdString();
    }

    static QString line(const Recordset& rs, int r, const QString& refColumn)
    {
        return QStringList{rs.value(r, refColumn).toString(),  rs.value(r, "Serial").toString(),
                           rs.value(r, "ItemCode").toString(), rs.value(r, "QtyOrder").toString(),
                           rs.value(r, "QtyOut").toString(),   rs.value(r, "Bal").toString()}
            .join(u':');
    }

    std::string detail(Side side, const QString& ref, qint64 party, const QString& item) const
    {
        const Recordset rs = OrderTracking(db, ctx, side).detail(ref, party, item);
        QStringList rows;
        for (int r = 0; r < rs.recordCount(); ++r)
            rows << rs.value(r, "TranRefShort").toString() + u':' + rs.value(r, "StockIn").toString() + u':' +
                        rs.value(r, "StockOut").toString();
        return rows.join(u'|').toStdString();
    }
};

// Invoices and challans both supply; the hammers supplied (6 + 5) fill the first hammer line
// (10) and leave 1 for the second (4), not 11 on each; the surplus of nails shows as -2.
// Cancelled documents, returns, other customers and a differently typed reference count nowhere.
TEST_F(OrderTrackingTest, SaleOrdersSetSuppliedQuantitiesAgainstEachOrderLine)
{
    addSales(ctx);
    EXPECT_EQ(track(Side::Sale),
              "X-1:1:0002:3:0:3|PO-77:1:0001:10:10:0|PO-77:2:0002:5:7:-2|PO-77:3:0001:4:1:3");

    struct Case
    {
        const char* name;
        OrderTracking::Filter filter;
        std::string expected;
    };
    const QList<Case> cases{
        {"customer", {Acme, {}, {}}, "X-1:1:0002:3:0:3"},
        {"order",
         {{}, QStringLiteral("PO-77"), {}},
         "PO-77:1:0001:10:10:0|PO-77:2:0002:5:7:-2|PO-77:3:0001:4:1:3"},
        {"item", {{}, {}, QStringLiteral("0002")}, "X-1:1:0002:3:0:3|PO-77:2:0002:5:7:-2"},
        {"all three",
         {Bright, QStringLiteral("PO-77"), QStringLiteral("0001")},
         "PO-77:1:0001:10:10:0|PO-77:3:0001:4:1:3"},
        {"unknown reference", {{}, QStringLiteral("PO-077"), {}}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(track(Side::Sale, c.filter), c.expected) << c.name;
}

// A surplus beyond every line of the item lands on the last line, so the lines still add up.
TEST_F(OrderTrackingTest, SurplusOverSeveralLinesOfOneItemShowsOnTheLastLine)
{
    addDocument(ctx, 93, 1, 1, "R", {}, Bright, "Bright Traders", {{"0001", 2}, {"0001", 3}});
    addDocument(ctx, 32, 1, 2, "R", {}, Bright, "Bright Traders", {{"0001", 9}});
    EXPECT_EQ(track(Side::Sale), "R:1:0001:2:2:0|R:2:0001:3:7:-4");
}

// Bills of either purchase type that name the order count; "09", another vendor, a cancelled bill
// and a return do not. Order numbers sort as text: 10 before 9.
TEST_F(OrderTrackingTest, PurchaseOrdersSetReceivedQuantitiesAgainstEachOrderLine)
{
    addPurchases(ctx);
    EXPECT_EQ(track(Side::Purchase), "10:1:0002:8:0:8|9:1:0001:12:12:0|9:2:0001:3:2:1|9:3:0002:4:6:-2");
    EXPECT_EQ(track(Side::Purchase, {Zed, QStringLiteral("9"), QStringLiteral("0002")}), "9:3:0002:4:6:-2");
    EXPECT_EQ(track(Side::Purchase, {Other, {}, {}}), "");
}

// The grid's pages joined are the whole report whatever the page size. Two orders of one customer
// name and reference interleave by line number, so they stay on one page; an order under a
// renamed customer shares the supply of its reference on another page, and the earlier order
// still fills first.
TEST_F(OrderTrackingTest, PagesJoinedAreTheWholeReportWhateverThePageSize)
{
    addSales(ctx);
    addPurchases(ctx);
    addDocument(ctx, 93, 4, 3, "S", {}, Acme, "Acme Stores", {{"0001", 2}, {"0002", 2}});
    addDocument(ctx, 93, 5, 4, "S", {}, Acme, "Acme Stores", {{"0001", 6}});
    addDocument(ctx, 93, 6, 1, "R", {}, Bright, "Bright Traders", {{"0001", 5}});
    addDocument(ctx, 93, 7, 2, "R", {}, Bright, "Bright Traders Ltd", {{"0001", 3}});
    addDocument(ctx, 32, 5, 5, "S", {}, Acme, "Acme Stores", {{"0001", 5}});
    addDocument(ctx, 94, 2, 5, "R", {}, Bright, "Bright Traders", {{"0001", 9}});
    const std::string sale = "S:1:0001:2:2:0|S:1:0001:6:3:3|S:2:0002:2:0:2|X-1:1:0002:3:0:3|"
                             "PO-77:1:0001:10:10:0|PO-77:2:0002:5:7:-2|PO-77:3:0001:4:1:3|R:1:0001:5:5:0|"
                             "R:1:0001:3:4:-1";
    const std::string purchase = "10:1:0002:8:0:8|9:1:0001:12:12:0|9:2:0001:3:2:1|9:3:0002:4:6:-2";
    ASSERT_EQ(track(Side::Sale), sale);
    ASSERT_EQ(track(Side::Purchase), purchase);

    const struct
    {
        Side side;
        int perPage;
        OrderTracking::Filter filter;
        std::string expected;
    } cases[] = {
        {Side::Sale, 1, {}, sale},
        {Side::Sale, 2, {}, sale},
        {Side::Sale, 3, {}, sale},
        {Side::Sale, 50, {}, sale},
        {Side::Sale,
         1,
         {Bright, {}, QStringLiteral("0001")},
         "PO-77:1:0001:10:10:0|PO-77:3:0001:4:1:3|R:1:0001:5:5:0|R:1:0001:3:4:-1"},
        {Side::Purchase, 1, {}, purchase},
        {Side::Purchase, 3, {}, purchase},
    };
    for (const auto& c : cases) {
        OrderTracking::Pages pages(OrderTracking(db, ctx, c.side), c.filter, c.perPage);
        QStringList rows;
        int read = 0;
        QList<Recordset> pagesRead;
        while (!pages.atEnd()) {
            const Recordset page = pages.next();
            ASSERT_TRUE(page.isOpen());
            ++read;
            pagesRead << page;
            for (int r = 0; r < page.recordCount(); ++r)
                rows << line(page, r, OrderTracking(db, ctx, c.side).refColumn());
        }
        EXPECT_EQ(rows.join(u'|').toStdString(), c.expected) << c.perPage;
        EXPECT_FALSE(pages.next().isOpen()) << c.perPage;

        // A page is found again from the last row of the one before it, in any order.
        for (qsizetype k = pagesRead.size() - 1; k >= 0; --k) {
            const Recordset::Row* last = nullptr;
            for (qsizetype j = k - 1; j >= 0 && !last; --j)
                if (!pagesRead[j].isEmpty())
                    last = &pagesRead[j].row(pagesRead[j].recordCount() - 1);
            if (pagesRead[k].isEmpty())
                continue;
            QList<Recordset::Row> expected;
            for (int r = 0; r < pagesRead[k].recordCount(); ++r)
                expected << pagesRead[k].row(r);
            EXPECT_EQ(pages.after(last), expected) << c.perPage << " page " << k;
        }
        const Recordset& final = pagesRead.last();
        if (!final.isEmpty())
            EXPECT_TRUE(pages.after(&final.row(final.recordCount() - 1)).isEmpty()) << c.perPage;
        // One order a page reads a page per run of a customer name and reference.
        if (c.perPage == 1 && c.side == Side::Sale && !c.filter.item)
            EXPECT_EQ(read, 5);
    }
}

// The print counts the rows first and then reads them as it comes to them: the count is that of
// the rows (the cancelled order of 99 hammers and parties filtered out count nowhere), and the
// pages are those of the rows held whole.
TEST_F(OrderTrackingTest, PrintCountsAndReadsTheRowsOfTheReport)
{
    addSales(ctx);
    addPurchases(ctx);
    addDocument(ctx, 93, 4, 3, "S", {}, Acme, "Acme Stores", {{"0001", 2}, {"0002", 2}});
    const struct
    {
        Side side;
        OrderTracking::Filter filter;
        int rows;
    } cases[] = {
        {Side::Sale, {}, 6},
        {Side::Sale, {Acme, {}, {}}, 3},
        {Side::Sale, {{}, QStringLiteral("PO-77"), {}}, 3},
        {Side::Sale, {{}, {}, QStringLiteral("0002")}, 3},
        {Side::Sale, {Bright, QStringLiteral("PO-77"), QStringLiteral("0001")}, 2},
        {Side::Sale, {{}, QStringLiteral("PO-077"), {}}, 0},
        {Side::Purchase, {}, 4},
        {Side::Purchase, {Zed, QStringLiteral("9"), QStringLiteral("0002")}, 1},
        {Side::Purchase, {Other, {}, {}}, 0},
    };
    for (const auto& c : cases) {
        const OrderTracking q(db, ctx, c.side);
        const Recordset whole = q.rows(c.filter);
        SCOPED_TRACE(track(c.side, c.filter));
        EXPECT_EQ(whole.recordCount(), c.rows);
        EXPECT_EQ(q.rowCount(c.filter), c.rows);
        const Print::ReportData read = TrackingPrint::rows(q, c.filter);
        EXPECT_EQ(read.rowCount(), c.rows);
        const QDate day(2026, 4, 1);
        EXPECT_EQ(TrackingPrint::render(ctx, c.side, read, day).texts(),
                  TrackingPrint::render(ctx, c.side, Print::ReportData(whole), day).texts());
    }
}

// The detail lists only the stock-moving type: invoices under setting 22, challans under 23;
// on the purchase side the bill (22) but never the sales-tax purchase (21).
TEST_F(OrderTrackingTest, DetailListsTheStockMovingLinesOfTheRow)
{
    addSales(ctx);
    addPurchases(ctx);
    ctx.InvMove = StockMoves::condition(22);
    EXPECT_EQ(detail(Side::Sale, "PO-77", Bright, "0001"), "SI 1::6");
    EXPECT_EQ(detail(Side::Purchase, "9", Zed, "0001"), "PUR 1:10:");
    ctx.InvMove = StockMoves::condition(23);
    EXPECT_EQ(detail(Side::Sale, "PO-77", Bright, "0001"), "DC 1::5");
    EXPECT_EQ(detail(Side::Sale, "PO-77", Acme, "0001"), "");
}

// An order taken through a challan to an invoice supplies its goods once, whichever way the two
// were converted and whichever of them moves stock: in the grid and in the detail. An invoice
// naming a cancelled challan, and its items that the challan does not hold, supply on their own.
TEST_F(OrderTrackingTest, GoodsOnAChallanAndItsInvoiceAreSuppliedOnce)
{
    OrderChallanTestData::addMasters(db);
    ctx.SLocation = StockTestData::MainStore;
    const QDate day = ctx.FYStart.addDays(5);
    auto convert = [&](Conversion::Kind kind, qint64 tranNo) {
        const std::optional<Conversion::Made> made =
            Conversion::convert(ctx, kind, tranNo, day, QDateTime(day, QTime(9, 0)),
                                {[](const Refusal& r) { ADD_FAILURE() << r.message.toStdString(); },
                                 [](const Refusal&) { return true; }});
        return made ? made->tranNo : 0;
    };
    using K = Conversion::Kind;
    // Order 1 (PO-77): 10 + 1 bonus hammers and 4 kg of nails, to challan and on to an invoice.
    const qint64 order = OrderChallanTestData::saveOrderChallan(ctx, 93, day, 1);
    ASSERT_NE(convert(K::ChallanToInvoice, convert(K::OrderToChallan, order)), 0);
    // Order 2 (R-2): straight to an invoice, whose challan is made from the invoice.
    const qint64 second = OrderChallanTestData::saveOrderChallan(ctx, 93, day, 2);
    db.exec("UPDATE Transactions SET D1 = 'R-2' WHERE TranNo = ?", {second});
    ASSERT_NE(convert(K::InvoiceToChallan, convert(K::OrderToInvoice, second)), 0);
    // Order 3 (R-3) of 5 hammers: challan 9 of 2, cancelled; an invoice naming it of 5, and 3 bolts.
    addDocument(ctx, 93, 3, 5, "R-3", {}, Bright, "Bright Traders", {{"0001", 5}, {"0003", 3}});
    addDocument(ctx, 94, 9, 6, "R-3", {}, Bright, "Bright Traders", {{"0001", 2}}, true);
    addDocument(ctx, 32, 9, 7, "R-3", "9", Bright, "Bright Traders", {{"0001", 5}, {"0003", 3}});

    EXPECT_EQ(track(Side::Sale), "PO-77:1:0001:11:11:0|PO-77:2:0002:4:4:0|R-2:1:0001:11:11:0|"
                                 "R-2:2:0002:4:4:0|R-3:1:0001:5:5:0|R-3:2:0003:3:3:0");
    for (const int movement : {22, 23}) {
        SCOPED_TRACE(movement);
        ctx.InvMove = StockMoves::condition(movement);
        const std::string chain = movement == 22 ? "SI 1::11" : "DC 1::11";
        EXPECT_EQ(detail(Side::Sale, "PO-77", Bright, "0001"), chain);
        EXPECT_EQ(detail(Side::Sale, "R-2", Bright, "0001"), movement == 22 ? "SI 2::11" : "DC 2::11");
    }
}

TEST_F(OrderTrackingTest, OrderListOffersTheYearsOrdersCancelledOnesToo)
{
    addSales(ctx);
    addPurchases(ctx);
    const Recordset sale = OrderTracking(db, ctx, Side::Sale).orderList();
    ASSERT_EQ(sale.recordCount(), 3);
    EXPECT_EQ(sale.value(0, "D1").toString(), "PO-77");
    EXPECT_EQ(sale.value(0, "PODesc").toString(),
              "PO-77  (Dated " + ctx.FYStart.addDays(1).toString("dd-MM-yyyy") + ") Bright Traders");
    const Recordset purchase = OrderTracking(db, ctx, Side::Purchase).orderList();
    ASSERT_EQ(purchase.recordCount(), 2);
    EXPECT_EQ(purchase.value(1, "DocNo").toString(), "10");
}

// Typing narrows the order list on the order's number or party name, letter case ignored and
// wildcards taken as typed; the cancelled order is offered too.
TEST_F(OrderTrackingTest, OrderListNarrowsOnTheTypedNumberOrPartyName)
{
    addSales(ctx);
    addPurchases(ctx);
    const struct
    {
        Side side;
        QString typed;
        std::string expected;
    } cases[] = {
        {Side::Sale, "", "PO-77|X-1|PO-77"},
        {Side::Sale, "x-", "X-1"},
        {Side::Sale, "bright", "PO-77|PO-77"},
        {Side::Sale, "PO_77", ""},
        {Side::Sale, "%", ""},
        {Side::Purchase, "1", "10"},
        {Side::Purchase, "zed", "9|10"},
        {Side::Purchase, "Acme", ""},
    };
    for (const auto& c : cases) {
        const OrderTracking q(db, ctx, c.side);
        const Recordset rs = q.orderList(c.typed);
        QStringList refs;
        for (int r = 0; r < rs.recordCount(); ++r)
            refs << rs.value(r, c.side == Side::Sale ? "D1" : "DocNo").toString();
        EXPECT_EQ(refs.join(u'|').toStdString(), c.expected) << c.typed.toStdString();
    }
}

// A busy year's list offers its earliest orders, not every one; typing reaches the later ones.
TEST_F(OrderTrackingTest, OrderListOfABusyYearOffersTheEarliestOrdersAndNarrowsToLaterOnes)
{
    addSales(ctx);
    for (int n = 0; n < 205; ++n)
        addDocument(ctx, 93, 100 + n, 3 + n / 10, QStringLiteral("B-%1").arg(n), {}, Acme, "Acme Stores",
                    {{"0002", 1}});
    const OrderTracking q(db, ctx, Side::Sale);
    const Recordset first = q.orderList();
    ASSERT_EQ(first.recordCount(), 200);
    EXPECT_EQ(first.value(0, "D1").toString(), "PO-77");
    EXPECT_EQ(first.value(199, "D1").toString(), "B-196");
    const Recordset typed = q.orderList(QStringLiteral("b-204"));
    ASSERT_EQ(typed.recordCount(), 1);
    EXPECT_EQ(typed.value(0, "D1").toString(), "B-204");
}

} // namespace
