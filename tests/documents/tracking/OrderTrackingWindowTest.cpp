#include "documents/tracking/OrderTrackingWindow.h"

#include "documents/common/DocumentWindow.h"
#include "documents/tracking/TrackingTestData.h"
#include "shell/StockMoves.h"
#include "shell/WindowHost.h"
#include "shell/WindowRegistry.h"
#include "support/DbFixture.h"
#include "ui/MatchCombo.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace TrackingTestData;

namespace {

// Brings windows up as the main window does: made from the registry on first use, kept after.
class MakingHost : public WindowHost
{
public:
    explicit MakingHost(AppContext& ctx) : m_ctx(ctx) {}
    QWidget* bringUp(const QString& name) override
    {
        broughtUp << name;
        for (const auto& w : m_windows)
            if (w->objectName() == name)
                return w.get();
        const WindowRegistry::Entry* entry = WindowRegistry::all().find(name);
        if (!entry)
            return nullptr;
        m_windows.emplace_back(entry->make(m_ctx, nullptr));
        m_windows.back()->setObjectName(name);
        return m_windows.back().get();
    }
    bool isRegistered(const QString& name) const override { return WindowRegistry::all().contains(name); }

    QStringList broughtUp;

private:
    AppContext& m_ctx;
    std::vector<std::unique_ptr<QWidget>> m_windows;
};

class OrderTrackingWindowTest : public DbFixture
{
protected:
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
    EXPECT_EQ(window->trackingRows().recordCount(), 0);
    QTest::mouseClick(child<QCheckBox>("POOpt0"), Qt::LeftButton);
    msgs.clear();

    auto* orders = child<MatchCombo>("OrderList");
    EXPECT_FALSE(orders->isEnabled());
    QTest::mouseClick(child<QCheckBox>("POOpt1"), Qt::LeftButton);
    ASSERT_TRUE(orders->isEnabled());
    orders->setFocus();
    orders->setCurrentIndex(orders->findText("PO-77", Qt::MatchStartsWith));
    QTest::mouseClick(child<QPushButton>("ViewBttn"), Qt::LeftButton);
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(u'|').toStdString();

    auto* grid = child<QTableView>("OrderGrid");
    ASSERT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(cell("OrderGrid", 2, 3), "0001");
    EXPECT_EQ(cell("OrderGrid", 2, 5), "4.00");
    EXPECT_EQ(cell("OrderGrid", 2, 6), "1.00");
    EXPECT_EQ(cell("OrderGrid", 1, 7), "(2.00)");

    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(2, 0)).center());
    auto* detail = child<QTableView>("DetailGrid");
    ASSERT_EQ(detail->model()->rowCount(), 1);
    EXPECT_EQ(cell("DetailGrid", 0, 0), "SI 1");
    EXPECT_EQ(cell("DetailGrid", 0, 2), "6.00");

    const QPoint at = detail->visualRect(detail->model()->index(0, 0)).center();
    QTest::mouseClick(detail->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(detail->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(host->broughtUp, QStringList{"SaleInvoicesSimple"});
    auto* invoice = dynamic_cast<DocumentWindow*>(host->bringUp("SaleInvoicesSimple"));
    ASSERT_NE(invoice, nullptr);
    EXPECT_EQ(invoice->loadedTranNo(), docs.invoice);
    EXPECT_FALSE(ctx.LOpen);
}

} // namespace
