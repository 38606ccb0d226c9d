/*
 * Renders the order tracking print for the sale and the purchase side from two hand-made rows and
 * reads the laid-out page back. The rows go through ReportData into TrackingPrint::render, and the
 * checks work on the resulting Document: its title, the texts of its one page and the place of the
 * footer label.
 */
#include "reports/orders/TrackingPrint.h"

#include "shell/AppContext.h"

#include <gtest/gtest.h>

using namespace Print;
using Side = OrderTracking::Side;

namespace {

// The reference sits under D1 for sales and Doc2 for purchases, so the caller names that column;
// the values of each row must keep the order of the column list.
Recordset trackingRows(const QString& refColumn)
{
    return Recordset(
        {"TranNo", refColumn, "TranDate", "Serial", "ItemCode", "ItemName", "PartyCode2", "Text1", "QtyOrder",
         "QtyOut", "Bal"},
        {{1, "PO-77", "2026-03-05", 1, "0001", "Hammer", 12001002, "Bright Traders", 10.0, 12.4, -2.4},
         {1, "PO-77", "2026-03-05", 2, "0002", "Nail", 12001002, "Bright Traders", 5.0, 0.0, 5.0}});
}

// Both layouts on landscape paper: heading, captions, one line per row with the date as
// dd-MM-yy and the balance whole with negatives in parentheses, the footer with the user.
TEST(TrackingPrintTest, LayoutsPrintOneLinePerTrackingRowOnLandscapePages)
{
    AppContext ctx;
    ctx.BizName = QStringLiteral("My Business");
    ctx.UName = QStringLiteral("admin");
    struct Case
    {
        Side side;
        const char* ref;
        const char* title;
        const char* heading;
        int footRight; // where "Printed By" stands
    };
    for (const Case& c :
         {Case{Side::Sale, "D1", "Sale Order Tracking", "Detail of Sale Order", 10080},
          Case{Side::Purchase, "Doc2", "Purchase Order Tracking", "Detail of Purchase Order", 9360}}) {
        const Document doc =
            TrackingPrint::render(ctx, c.side, ReportData(trackingRows(c.ref)), QDate(2026, 4, 1));
        ASSERT_EQ(doc.pageCount(), 1) << c.title;
        const Page& page = doc.pages.first();
        EXPECT_EQ(doc.title, c.title);
        EXPECT_GT(page.size.width(), page.size.height()) << c.title;
        const QStringList texts = page.texts();
        // QStringList::contains compares whole entries, so "5" is met only by an item reading
        // exactly that. The balance 10 - 12.4 = -2.4 has to print as "(2)", while the supplied
        // 12.4 keeps its decimal.
        for (const char* t : {"My Business", c.heading, "Order No.", "Qty Ordered", "Qty Supplied", "Balance",
                              "PO-77", "05-03-26", "Bright Traders", "Hammer", "12.4", "(2)", "Nail", "5",
                              "Date 01-04-2026", "Page  1  of  1", "Printed By: admin"})
            EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << c.title << ": " << t << "\n"
                                                              << texts.join(u'|').toStdString();
        const PageItem* by = page.find("PrintByLbl");
        ASSERT_NE(by, nullptr);
        EXPECT_EQ(by->rect.left() - 1000, c.footRight) << c.title; // left margin 1000
    }
}

} // namespace
