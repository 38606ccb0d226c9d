/*
 * Drives OrderTrackingWindow with simulated clicks and keys over rows written to the test
 * database, and checks what its grids, lists and printout then show. Each test writes its data
 * first and builds the window after, so the lists and the first Display find it there. Widgets are
 * reached by object name through child, and grid figures are compared as displayed text through
 * cell. Tests that rely on typed keys wait for the window to be active before they send any.
 */
#include "reports/orders/OrderTrackingWindow.h"

#include "documents/common/DocumentWindow.h"
#include "print/PreviewDlg.h"
#include "reports/common/PagedRowsModel.h"
#include "reports/orders/TrackingTestData.h"
#include "shell/CachedLists.h"
#include "stock/StockMoves.h"
#include "shell/WindowHost.h"
#include "shell/WindowRegistry.h"
#include "support/DbFixture.h"
#include "support/MakingHost.h"
#include "support/Typing.h"
#include "ui/MatchCombo.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace TrackingTestData;

namespace {

class OrderTrackingWindowTest : public DbFixture
{
protected:
    // Looks a widget up by object name and type in the window, which the test must already have
    // made. EXPECT is used since gtest's ASSERT macros need a function returning void; a miss is
    // therefore reported with its name and null is returned.
    template <class T> T* child(const char* name) const
    {
        T* w = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    QString cell(const char* grid, int row, int column) const
    {
        const QModelIndex index = child<QTableView>(grid)->model()->index(row, column);
        return index.isValid() ? index.data().toString() : QStringLiteral("<none>");
    }

    // Declared before window so that it is destroyed after it: ctx.Host is only a plain pointer to
    // this object.
    std::unique_ptr<MakingHost> host;
    std::unique_ptr<OrderTrackingWindow> window;
};

// The user ticks the order filter, picks the order, displays, selects the second hammer line,
// and opens the invoice that supplied it from the detail.
TEST_F(OrderTrackingWindowTest, DisplayFiltersTheGridAndADetailRowOpensItsDocument)
{
    const SaleDocs docs = addSales(ctx);
    // Under setting 22 the detail lists invoices, so the row opened below is SI 1; under 23 it
    // would be the challan DC 1.
    ctx.InvMove = StockMoves::condition(22);
    host = std::make_unique<MakingHost>(ctx);
    ctx.Host = host.get();
    window = std::make_unique<OrderTrackingWindow>(ctx, OrderTracking::Side::Sale);
    window->show();

    // A ticked customer box with no customer stops Display with its message.
    QTest::mouseClick(child<QCheckBox>("POOpt0"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>("ViewBttn"), Qt::LeftButton);
    EXPECT_EQ(msgs.texts(), QStringList{"Select a valid party to view report"});
    EXPECT_EQ(window->trackingModel()->rowCount(), 0);
    // The second click unticks the customer box, or the next Display would stop on the same
    // message. Clearing the messages lets the later check see only new ones.
    QTest::mouseClick(child<QCheckBox>("POOpt0"), Qt::LeftButton);
    msgs.clear();

    auto* orders = child<MatchCombo>("OrderList");
    EXPECT_FALSE(orders->isEnabled());
    QTest::mouseClick(child<QCheckBox>("POOpt1"), Qt::LeftButton);
    ASSERT_TRUE(orders->isEnabled());
    orders->setFocus();
    // Entries carry the date and party after the number, hence the match on the start. Two orders
    // are numbered PO-77, one of them cancelled, and findText returns the first.
    orders->setCurrentIndex(orders->findText("PO-77", Qt::MatchStartsWith));
    QTest::mouseClick(child<QPushButton>("ViewBttn"), Qt::LeftButton);
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(u'|').toStdString();

    auto* grid = child<QTableView>("OrderGrid");
    ASSERT_EQ(grid->model()->rowCount(), 3);
    // Columns 5, 6 and 7 are ordered, supplied and balance. Of 11 hammers supplied, the first line
    // takes its 10 and this one gets 1 of its 4. The nails in row 1 have 7 supplied against 5, and
    // the balance of -2 shows in brackets.
    EXPECT_EQ(cell("OrderGrid", 2, 3), "0001");
    EXPECT_EQ(cell("OrderGrid", 2, 5), "4.00");
    EXPECT_EQ(cell("OrderGrid", 2, 6), "1.00");
    EXPECT_EQ(cell("OrderGrid", 1, 7), "(2.00)");

    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(2, 0)).center());
    auto* detail = child<QTableView>("DetailGrid");
    ASSERT_EQ(detail->model()->rowCount(), 1);
    EXPECT_EQ(cell("DetailGrid", 0, 0), "SI 1");
    // The detail goes by order, party and item, not by line, so it shows all 6 hammers of the
    // invoice although the selected line was given only 1.
    EXPECT_EQ(cell("DetailGrid", 0, 2), "6.00");

    const QPoint at = detail->visualRect(detail->model()->index(0, 0)).center();
    // An item view reports a double click only on the index that was last pressed, so a plain
    // click goes first.
    QTest::mouseClick(detail->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(detail->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(host->broughtUp, QStringList{"SaleInvoicesSimple"});
    auto* invoice = dynamic_cast<DocumentWindow*>(host->bringUp("SaleInvoicesSimple"));
    ASSERT_NE(invoice, nullptr);
    EXPECT_EQ(invoice->loadedTranNo(), docs.invoice);
    EXPECT_FALSE(ctx.LOpen);
}

// The order box lists the year's first orders and narrows as the user types; Down takes the one
// left and Display tracks it.
TEST_F(OrderTrackingWindowTest, TheOrderBoxNarrowsAsTheUserTypes)
{
    addSales(ctx);
    // With the three orders from addSales this makes 208, more than the 200 the box lists, so
    // B-204 is left out until it is typed.
    for (int n = 0; n < 205; ++n)
        addDocument(ctx, 93, 100 + n, 3, QStringLiteral("B-%1").arg(n), {}, Acme, "Acme Stores",
                    {{"0002", 1}});
    window = std::make_unique<OrderTrackingWindow>(ctx, OrderTracking::Side::Sale);
    window->show();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));

    auto* orders = child<MatchCombo>("OrderList");
    EXPECT_EQ(orders->count(), 200);
    EXPECT_EQ(orders->findText("B-204", Qt::MatchStartsWith), -1);
    // The order box is disabled until its option is ticked, and a disabled widget can't take the
    // focus that typeKeys relies on.
    QTest::mouseClick(child<QCheckBox>("POOpt1"), Qt::LeftButton);
    orders->setFocus();
    typeKeys("b-204");
    ASSERT_EQ(orders->count(), 1);
    EXPECT_TRUE(orders->itemText(0).startsWith("B-204  (Dated ")) << orders->itemText(0).toStdString();
    pressKey(Qt::Key_Down);
    EXPECT_TRUE(orders->matches());
    QTest::mouseClick(child<QPushButton>("ViewBttn"), Qt::LeftButton);
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(u'|').toStdString();
    ASSERT_EQ(child<QTableView>("OrderGrid")->model()->rowCount(), 1);
    EXPECT_EQ(cell("OrderGrid", 0, 0), "B-204");
}

// Display shows the first orders' lines; as the user goes down the grid to its end, the rest
// come in, each with its figures, and the detail follows the row reached.
TEST_F(OrderTrackingWindowTest, TheGridReadsFurtherOrdersAsTheUserGoesDown)
{
    constexpr int Orders = 45;
    // The number is padded to two digits so that text order is also number order; unpadded, R-10
    // would sort before R-2.
    for (int i = 1; i <= Orders; ++i)
        addDocument(ctx, 93, i, 1, QStringLiteral("R-%1").arg(i, 2, 10, QLatin1Char('0')), {}, Bright,
                    "Bright Traders", {{"0001", double(i)}});
    // Supplies 50 against the 45 of the last order, so the last row must show a balance of -5
    // while R-44 above it stays at 0 supplied.
    addDocument(ctx, 32, 1, 2, "R-45", {}, Bright, "Bright Traders", {{"0001", 50}});
    ctx.InvMove = StockMoves::condition(22);
    window = std::make_unique<OrderTrackingWindow>(ctx, OrderTracking::Side::Sale);
    window->resize(900, 500);
    window->show();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));

    QTest::mouseClick(child<QPushButton>("ViewBttn"), Qt::LeftButton);
    auto* grid = child<QTableView>("OrderGrid");
    // The page size is not assumed: the test only needs the first read to stop somewhere from 1 to
    // 44 rows.
    const int first = grid->model()->rowCount();
    EXPECT_GT(first, 0);
    EXPECT_LT(first, Orders);
    EXPECT_EQ(cell("OrderGrid", 0, 0), "R-01");

    // Print lays out every order, not only the page the grid holds.
    QStringList printed;
    // The hook captures a local by reference, so the previous one is put back as soon as the print
    // is done.
    const auto previous =
        Print::PreviewDlg::setHook([&](const Print::Document& doc) { printed = doc.texts(); });
    QTest::mouseClick(child<QPushButton>("PrintBttn"), Qt::LeftButton);
    Print::PreviewDlg::setHook(previous);
    EXPECT_TRUE(printed.contains("R-01"));
    EXPECT_TRUE(printed.contains("R-45"));
    EXPECT_EQ(grid->model()->rowCount(), first);

    grid->setFocus();
    // Each Ctrl+End goes to the last row read so far, which brings in more. The count of presses
    // is bounded so that a grid that stops growing ends in the failed check below, not in an
    // endless loop.
    for (int i = 0; i < Orders && grid->model()->rowCount() < Orders; ++i)
        QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    // The last press in the loop may have landed on the old end before the new rows came in; one
    // more reaches the real last row.
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    ASSERT_EQ(grid->model()->rowCount(), Orders);
    EXPECT_EQ(window->trackingModel()->rowCount(), Orders);
    EXPECT_EQ(grid->currentIndex().row(), Orders - 1);
    EXPECT_EQ(cell("OrderGrid", Orders - 1, 0), "R-45");
    EXPECT_EQ(cell("OrderGrid", Orders - 1, 6), "50.00");
    EXPECT_EQ(cell("OrderGrid", Orders - 1, 7), "(5.00)");
    EXPECT_EQ(cell("OrderGrid", Orders - 2, 6), "0.00");
    ASSERT_EQ(child<QTableView>("DetailGrid")->model()->rowCount(), 1);
    EXPECT_EQ(cell("DetailGrid", 0, 2), "50.00");
    EXPECT_TRUE(msgs.calls().isEmpty());
}

// The item box narrows its list on part of a code or a name; Down and Return take the item.
TEST_F(OrderTrackingWindowTest, TheItemBoxPicksFromItsNarrowingList)
{
    db.exec("INSERT INTO Brands (BrandID, BrandName) VALUES (2, 'Acme')");
    db.exec("INSERT INTO StockLevel1 (CatID, CatName) VALUES ('HW', 'Hardware')");
    db.exec("INSERT INTO StockLevel2 (SubCatID, SubCatName, CatID) VALUES ('HW01', 'Tools', 'HW')");
    for (const auto& [code, name] :
         {std::pair{"AB-10", "Hammer"}, {"AB-20", "Nail"}, {"CD-30", "Claw Hammer"}})
        db.exec("INSERT INTO StockLevel3 (ItemCode, ItemName, BrandID, Unit, \"Status\", CatID, SubCatID)"
                " VALUES (?, ?, 2, 'Pcs', 0, 'HW', 'HW01')",
                {QString::fromLatin1(code), QString::fromLatin1(name)});
    // The items were inserted by plain SQL, so the cached list is read again before the window is
    // built.
    ASSERT_TRUE(CachedLists::reloadInvList(ctx));
    window = std::make_unique<OrderTrackingWindow>(ctx, OrderTracking::Side::Sale);
    window->show();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));

    auto* code = child<QLineEdit>("ICode");
    auto* name = child<QLineEdit>("IName");
    auto* list = child<QListWidget>("ItemCodeList");
    QTest::mouseClick(child<QCheckBox>("POOpt2"), Qt::LeftButton);
    code->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(list->isVisible());

    // "HAMM" finds two items by name whatever the letter case, and the second Down reaches CD-30.
    // "b-2" matches inside the code AB-20. The first Down lands on the first entry, so nothing is
    // preselected.
    const struct
    {
        const char* typed;
        QStringList offered;
        int downs;
        const char* code;
        const char* name;
    } cases[] = {{"HAMM", {"AB-10  (Hammer)", "CD-30  (Claw Hammer)"}, 2, "CD-30", "Claw Hammer"},
                 {"b-2", {"AB-20  (Nail)"}, 1, "AB-20", "Nail"}};
    for (const auto& c : cases) {
        // Focus by Tab makes a line edit select its whole text, so in the second round the typed
        // "b-2" replaces the CD-30 left by the first.
        code->setFocus(Qt::TabFocusReason);
        typeKeys(QString::fromLatin1(c.typed));
        ASSERT_TRUE(list->isVisible()) << c.typed;
        QStringList shown;
        for (int i = 0; i < list->count(); ++i)
            shown << list->item(i)->text();
        EXPECT_EQ(shown, c.offered) << c.typed;
        for (int i = 0; i < c.downs; ++i)
            pressKey(Qt::Key_Down);
        pressKey(Qt::Key_Return);
        EXPECT_EQ(code->text(), c.code) << c.typed;
        EXPECT_EQ(name->text(), c.name) << c.typed;
        EXPECT_TRUE(name->hasFocus()) << c.typed;
        EXPECT_FALSE(list->isVisible()) << c.typed;
    }
    EXPECT_TRUE(msgs.calls().isEmpty());
}

} // namespace
