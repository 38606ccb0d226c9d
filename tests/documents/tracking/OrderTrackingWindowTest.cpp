/*
 * Follows a user through the order tracking window: setting filters, displaying the rows, going
 * from a row to its detail and from there to the invoice, and picking an item from a list that
 * narrows while typing. Each test stores its data first and then makes the window, which works
 * from the shared context. A recording host stands in for the main window, so the test can see
 * which document window was asked for and look at what it loaded.
 */
#include "documents/tracking/OrderTrackingWindow.h"

#include "documents/common/DocumentWindow.h"
#include "documents/tracking/TrackingTestData.h"
#include "shell/CachedLists.h"
#include "shell/StockMoves.h"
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
    // Returns null after recording the failure, since ASSERT cannot be used in a function with a
    // result; a caller that uses the widget at once must ask for a name that exists.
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

    // Declared before the window so that it is destroyed after it: members go in reverse order,
    // and the context points to this host.
    std::unique_ptr<MakingHost> host;
    std::unique_ptr<OrderTrackingWindow> window;
};

// The user ticks the order filter, picks the order, displays, selects the second hammer line,
// and opens the invoice that supplied it from the detail.
TEST_F(OrderTrackingWindowTest, DisplayFiltersTheGridAndADetailRowOpensItsDocument)
{
    const SaleDocs docs = addSales(ctx);
    ctx.InvMove = StockMoves::condition(22);
    host = std::make_unique<MakingHost>(ctx);
    ctx.Host = host.get();
    window = std::make_unique<OrderTrackingWindow>(ctx, OrderTracking::Side::Sale);
    window->show();

    // A ticked customer box with no customer stops Display with its message.
    QTest::mouseClick(child<QCheckBox>("POOpt0"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>("ViewBttn"), Qt::LeftButton);
    EXPECT_EQ(msgs.texts(), QStringList{"Select a valid party to view report"});
    // No rows, so Display stopped at the message and did not go on to load.
    EXPECT_EQ(window->trackingRows().recordCount(), 0);
    // Unticked again, or the missing customer would stop the next Display too.
    QTest::mouseClick(child<QCheckBox>("POOpt0"), Qt::LeftButton);
    msgs.clear();

    auto* orders = child<MatchCombo>("OrderList");
    EXPECT_FALSE(orders->isEnabled());
    QTest::mouseClick(child<QCheckBox>("POOpt1"), Qt::LeftButton);
    ASSERT_TRUE(orders->isEnabled());
    orders->setFocus();
    // Matched on the start of the text, so whatever the entry shows after the order number does
    // not matter.
    orders->setCurrentIndex(orders->findText("PO-77", Qt::MatchStartsWith));
    QTest::mouseClick(child<QPushButton>("ViewBttn"), Qt::LeftButton);
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(u'|').toStdString();

    auto* grid = child<QTableView>("OrderGrid");
    ASSERT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(cell("OrderGrid", 2, 3), "0001");
    EXPECT_EQ(cell("OrderGrid", 2, 5), "4.00");
    EXPECT_EQ(cell("OrderGrid", 2, 6), "1.00");
    EXPECT_EQ(cell("OrderGrid", 1, 7), "(2.00)");

    // The click goes to the viewport because visualRect gives its place in viewport coordinates.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(2, 0)).center());
    auto* detail = child<QTableView>("DetailGrid");
    ASSERT_EQ(detail->model()->rowCount(), 1);
    EXPECT_EQ(cell("DetailGrid", 0, 0), "SI 1");
    EXPECT_EQ(cell("DetailGrid", 0, 2), "6.00");

    const QPoint at = detail->visualRect(detail->model()->index(0, 0)).center();
    QTest::mouseClick(detail->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(detail->viewport(), Qt::LeftButton, {}, at);
    // Checked before the test calls bringUp itself, so the name can come from the double click
    // alone.
    EXPECT_EQ(host->broughtUp, QStringList{"SaleInvoicesSimple"});
    auto* invoice = dynamic_cast<DocumentWindow*>(host->bringUp("SaleInvoicesSimple"));
    ASSERT_NE(invoice, nullptr);
    EXPECT_EQ(invoice->loadedTranNo(), docs.invoice);
    EXPECT_FALSE(ctx.LOpen);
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
    // The window's item list is fed from the cache, so this comes after the inserts and before the
    // window is made.
    ASSERT_TRUE(CachedLists::reloadInvList(ctx));
    window = std::make_unique<OrderTrackingWindow>(ctx, OrderTracking::Side::Sale);
    window->show();
    QApplication::setActiveWindow(window.get());
    // A widget has the focus just while its window is active, so the focus checks below would fail
    // without this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));

    auto* code = child<QLineEdit>("ICode");
    auto* name = child<QLineEdit>("IName");
    auto* list = child<QListWidget>("ItemCodeList");
    QTest::mouseClick(child<QCheckBox>("POOpt2"), Qt::LeftButton);
    code->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(list->isVisible());

    // HAMM finds both hammers by name, whatever the case and wherever it stands in the name; b-2
    // finds AB-20 from the middle of its code. The first Down lands on the first entry, so two of
    // them take CD-30.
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
        // The pass before left the focus in the name box. Arriving as if by Tab selects the old
        // code, so b-2 replaces CD-30 instead of being added to it.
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
