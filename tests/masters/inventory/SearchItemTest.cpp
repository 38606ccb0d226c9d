/*
 * Checks the item search window by reading its grid after a search, against one category with two
 * items. The fixture's set-up gives one item a stock line in and a stock line out and leaves the
 * other without stock, so both a worked-out balance and an empty one can be seen. The window is
 * made in two ways: through its registry entry, taking its text from a living Navigation, and
 * directly, with the text passed in.
 */
#include "masters/inventory/SearchItem.h"

#include "InvChartFixture.h"
#include "shell/Navigation.h"
#include "shell/WindowRegistry.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>

namespace {

class SearchItemTest : public InvChartFixture
{
protected:
    void SetUp() override
    {
        InvChartFixture::SetUp();
        addCategory("TEA", "Tea");
        addSubCategory("TEA01", "Green", "TEA");
        addItem("TEA010001", "Builder's brew", "TEA01", "TEA");
        addItem("TEA010002", "Sencha", "TEA01", "TEA");
        const qint64 buy = addDoc(22);
        // With 1234.5 in here and 2000 out on the next document, the balance is -765.5, which the
        // grid shows as (765.50).
        addLine(buy, "TEA010001", 1234.5, QVariant());
        addLine(addDoc(32), "TEA010001", QVariant(), 2000);
    }
};

TEST_F(SearchItemTest, TakesTheWelcomeWindowsTextAndShowsPriceAndBalance)
{
    // Has to be alive when the registry makes the search window, because that call passes no text
    // and the window takes it from this search box.
    Navigation welcome(ctx);
    welcome.searchBox()->setText("builder's");

    // Brought up by name, as the welcome window does.
    const WindowRegistry::Entry* entry = WindowRegistry::all().find("SearchItem");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->kind, WindowRegistry::Kind::Modal);
    // Made without a parent, so the test must own and delete the window itself.
    std::unique_ptr<QWidget> made(entry->make(ctx, nullptr));
    auto* search = qobject_cast<SearchItem*>(made.get());
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->windowTitle(), "Search Item");
    EXPECT_EQ(search->searchText(), "builder's");

    auto* grid = search->findChild<QTableWidget*>("ItemGrid");
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->item(0, 0)->text(), "TEA010001");
    EXPECT_EQ(grid->horizontalHeaderItem(6)->text(), "Balance");
    EXPECT_EQ(grid->item(0, 5)->text(), "12.50");
    EXPECT_EQ(grid->item(0, 6)->text(), "(765.50)");
    EXPECT_EQ(welcome.searchBox()->text(), "builder's") << "the box keeps its text";

    search->search("sencha");
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->item(0, 6)->text(), "") << "no stock line: an empty balance";
}

TEST_F(SearchItemTest, WithoutTheWelcomeWindowItSearchesForNothingTyped)
{
    EXPECT_EQ(SearchItem::welcomeSearchText(), "");
    // Neither item has "green" in its name, so both are found through their sub-category, Green.
    SearchItem search(ctx, "green");
    EXPECT_EQ(search.rows().recordCount(), 2);
}

TEST_F(SearchItemTest, TheEditorAndTheFinderAreRegisteredAsDialogs)
{
    for (const char* name : {"ModifyInventory", "ChartofInventory", "SearchItem"}) {
        const WindowRegistry::Entry* entry = WindowRegistry::all().find(name);
        ASSERT_NE(entry, nullptr) << name;
        EXPECT_EQ(entry->kind, WindowRegistry::Kind::Modal) << name;
    }
}

TEST_F(SearchItemTest, HeadingsAndValuesReadWhole)
{
    addItem("TEA010003", "Long leaf first flush Darjeeling, hand rolled", "TEA01", "TEA");
    SearchItem search(ctx, "tea");
    auto* grid = search.findChild<QTableWidget*>("ItemGrid");
    ASSERT_EQ(grid->rowCount(), 3);
    const QHeaderView* header = grid->horizontalHeader();
    // QTableView makes sizeHintForColumn protected while QAbstractItemView has it public, hence
    // the base pointer.
    const QAbstractItemView* view = grid; // the width its values need, heading aside
    for (int c = 0; c < grid->columnCount(); ++c) {
        const std::string heading = grid->horizontalHeaderItem(c)->text().toStdString();
        EXPECT_GE(header->sectionSize(c), header->sectionSizeHint(c)) << heading;
        EXPECT_GE(header->sectionSize(c), view->sizeHintForColumn(c)) << heading;
    }
}

} // namespace
