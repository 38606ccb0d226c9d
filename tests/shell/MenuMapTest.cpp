/*
 * Checks the menu table as plain data, without building a menu bar. Menus are looked up by array
 * name and entries by array name plus index; other tests walk the whole table and group or filter
 * its entries by guard. Together they pin the shape of each menu, a sample of entries, the gaps in
 * the numbering, the administrator messages and the rights that several entries share. The last
 * test joins the table to the window registry.
 */
#include "shell/MenuMap.h"
#include "shell/WindowRegistry.h"

#include <QMap>
#include <QSet>

#include <gtest/gtest.h>

namespace {

using MenuMap::Action;
using MenuMap::Guard;
using Kind = WindowRegistry::Kind;

TEST(MenuMap, MenusWithTheirNamesCaptionsAndSizes)
{
    // entries counts the separators too: Gen has 15 entries, 4 of them separators, which leaves 11
    // others. An empty parent marks a top-level menu.
    struct Case
    {
        const char* array;
        const char* objectName;
        const char* caption;
        const char* parent;
        int entries;
        int separators;
    };
    const Case cases[] = {
        {"Gen", "General", "&Administration", "", 15, 4},
        {"Maintain", "Main", "&Maintain", "", 20, 3},
        {"PurchMod", "PurchaseMod", "&Purchases", "", 7, 2},
        {"SalMod", "SaleMod", "&Sales", "", 8, 2},
        {"AdjMod", "AdjustmentMod", "Ad&justments", "", 6, 2},
        {"Reports", "Report", "&Reports", "", 26, 7},
        {"Hlp", "Help", "A&bout", "", 1, 0},
        {"PurReports", "PurReports", "&Purchase Reports", "Reports", 9, 0},
        {"SalReports", "SalReports", "Sale Rep&ort", "Reports", 9, 0},
    };
    // The loop below looks up only the menus named here, so this count is what catches an extra
    // one.
    ASSERT_EQ(MenuMap::menus().size(), int(std::size(cases)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.array);
        const MenuMap::Menu* m = MenuMap::menu(QString::fromUtf8(c.array));
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->objectName, QString::fromUtf8(c.objectName));
        EXPECT_EQ(m->caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(m->parentArray, QString::fromUtf8(c.parent));
        EXPECT_EQ(m->entries.size(), c.entries);
        int separators = 0;
        QSet<int> indexes;
        int previous = 0;
        for (const MenuMap::Entry& e : m->entries) {
            separators += e.isSeparator() ? 1 : 0;
            // Starting from 0 and rising strictly, this refuses a repeated index as well as a
            // wrong order, and an index below 1.
            EXPECT_GT(e.index, previous) << "indexes in menu order, each once";
            previous = e.index;
            if (e.isSeparator())
                EXPECT_EQ(e.action, Action::None);
            if (e.action == Action::Window) {
                EXPECT_FALSE(e.window.isEmpty()) << e.index;
                EXPECT_NE(e.guard, Guard::Welcome);
            }
            if (e.guard == Guard::Right)
                EXPECT_GT(e.rightId, 0) << e.index;
        }
        EXPECT_EQ(separators, c.separators);
    }
    // The menu bar holds the seven top-level menus in this order.
    QStringList top;
    // Nine menus less the two that hang under Reports leave seven.
    for (const MenuMap::Menu& m : MenuMap::menus())
        if (m.parentArray.isEmpty())
            top << m.array;
    EXPECT_EQ(top, (QStringList{"Gen", "Maintain", "PurchMod", "SalMod", "AdjMod", "Reports", "Hlp"}));
}

TEST(MenuMap, RepresentativeEntries)
{
    // right is compared only for the guards Right and Welcome, how only for the actions Window and
    // Welcome. Elsewhere the row holds a filler: Gen 140 lists Kind::Modal, but its action is Exit
    // and the value goes unchecked.
    struct Case
    {
        const char* array;
        int index;
        const char* caption;
        Guard guard;
        int right;
        Action action;
        const char* window;
        Kind how;
    };
    // Captions keep their markers: a single & underlines the next letter and && shows one
    // ampersand, so Cash && Bank Balances is displayed as Cash & Bank Balances.
    const Case cases[] = {
        {"Gen", 10, "&Welcome Screen", Guard::Welcome, 2, Action::Welcome, "Navigation", Kind::Child},
        {"Gen", 25, "My L&ogo", Guard::AdminOnly, 0, Action::Window, "LogoSetting", Kind::Modal},
        {"Gen", 70, "&Passwords", Guard::None, 0, Action::Window, "Password", Kind::Modal},
        {"Gen", 100, "&Currency", Guard::None, 0, Action::None, "", Kind::Modal},
        {"Gen", 120, "&Back-Up Utility", Guard::None, 0, Action::BackUp, "", Kind::Modal},
        {"Gen", 140, "E&xit", Guard::None, 0, Action::Exit, "", Kind::Modal},
        {"Maintain", 14, "Vendors / Suppliers", Guard::Right, 12, Action::Window, "ModifySuppliers",
         Kind::Modal},
        {"Maintain", 20, "&Accounts Opening Balances", Guard::Right, 14, Action::Window, "OpeningBalancesAcc",
         Kind::Child},
        {"Maintain", 104, "Inventory Movement Settings", Guard::Right, 38, Action::Window,
         "InventorySettings", Kind::Modal},
        {"Maintain", 150, "&Jobs", Guard::None, 0, Action::None, "", Kind::Modal},
        {"PurchMod", 35, "Purchases", Guard::Right, 57, Action::Window, "PurchaseBillsSimple", Kind::Child},
        {"PurchMod", 70, "Vendor Payments", Guard::Right, 64, Action::Window, "BankPayments", Kind::Child},
        {"SalMod", 55, "S&ale Invoices", Guard::Right, 93, Action::Window, "SaleInvoicesSimple", Kind::Child},
        {"AdjMod", 70, "&Reduce Inventory Adjustments", Guard::Right, 142, Action::Window, "ReduceInventory",
         Kind::Child},
        {"Reports", 60, "&Purchase Reports", Guard::None, 0, Action::Submenu, "", Kind::Modal},
        {"Reports", 150, "&View Inventory &Ledgers", Guard::Right, 232, Action::Window, "InventoryLedgers",
         Kind::Child},
        {"Reports", 160, "Print Inventory &Ledgers", Guard::Right, 232, Action::Window, "PrintBins",
         Kind::Modal},
        {"Reports", 210, "Cash && Bank Balances", Guard::Right, 242, Action::Window, "CashBalances",
         Kind::Child},
        {"Reports", 270, "Balance Sh&eet", Guard::Right, 254, Action::Window, "BalanceSheet", Kind::Modal},
        {"PurReports", 90, "Accounts Payable A&ging", Guard::Right, 200, Action::Window, "AgingCreditors",
         Kind::Child},
        {"SalReports", 100, "Accounts Recei&vable Aging", Guard::Right, 220, Action::Window, "AgingDebtors",
         Kind::Child},
        {"Hlp", 10, "&About Brevora", Guard::None, 0, Action::Window, "About", Kind::Modal},
    };
    for (const Case& c : cases) {
        // Names the failing row, such as Gen 25, since all rows share the checks below.
        SCOPED_TRACE(std::string(c.array) + " " + std::to_string(c.index));
        const MenuMap::Entry* e = MenuMap::entry(QString::fromUtf8(c.array), c.index);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(e->guard, c.guard);
        if (c.guard == Guard::Right || c.guard == Guard::Welcome)
            EXPECT_EQ(e->rightId, c.right);
        EXPECT_EQ(e->action, c.action);
        EXPECT_EQ(e->window, QString::fromUtf8(c.window));
        if (c.action == Action::Window || c.action == Action::Welcome)
            EXPECT_EQ(e->how, c.how);
    }
    // A submenu entry has no window; it names the menu to open, by the array name of a menu whose
    // parent is Reports.
    EXPECT_EQ(MenuMap::entry("Reports", 60)->submenu, QStringLiteral("PurReports"));
    EXPECT_EQ(MenuMap::entry("Reports", 100)->submenu, QStringLiteral("SalReports"));
}

// A lookup must match exactly: an index that lies between two entries gives null, not its
// neighbour, and so does an unknown menu. Maintain 100 is absent although 94 and 104 exist.
TEST(MenuMap, IndexesHaveGaps)
{
    const std::pair<const char*, int> absent[] = {
        {"SalReports", 90}, {"Maintain", 100}, {"Gen", 30}, {"PurchMod", 30},
        {"SalMod", 10},     {"Reports", 130},  {"Hlp", 20}, {"Nope", 10},
    };
    for (const auto& [array, index] : absent)
        EXPECT_EQ(MenuMap::entry(QString::fromUtf8(array), index), nullptr) << array << " " << index;
    EXPECT_TRUE(MenuMap::entry("Maintain", 104)->isSeparator() == false);
    EXPECT_TRUE(MenuMap::entry("Maintain", 94)->isSeparator());
}

TEST(MenuMap, AdministratorOnlyEntriesCarryTheirOwnMessage)
{
    QMap<int, QString> expected{
        {20, "You do not have access to edit business details."},
        {25, "You do not have access to edit logo."},
        {50, "You do not have access to edit user logins."},
        {60, "You do not have access to edit user rights."},
        {90, "You do not have access to edit financial years."},
        {95, "You do not have access to clear transactions."},
    };
    // Keyed by index alone, which is unambiguous only because every such entry must be in Gen.
    // Comparing the whole maps catches a missing entry, an extra one and a changed message.
    QMap<int, QString> found;
    for (const MenuMap::Menu& m : MenuMap::menus())
        for (const MenuMap::Entry& e : m.entries)
            if (e.guard == Guard::AdminOnly) {
                EXPECT_EQ(m.array, QStringLiteral("Gen"));
                EXPECT_EQ(e.how, Kind::Modal);
                found.insert(e.index, e.adminMessage);
            }
    EXPECT_EQ(found, expected);
}

TEST(MenuMap, RightsSharedByMoreThanOneEntry)
{
    // The lists grow in menu order and then entry order, and the comparison below is sensitive to
    // that order. Right 232 collects InventoryLedgers from Reports 150 and then PrintBins from
    // Reports 160.
    QMap<int, QStringList> byRight;
    for (const MenuMap::Menu& m : MenuMap::menus())
        for (const MenuMap::Entry& e : m.entries)
            if (e.guard == Guard::Right)
                byRight[e.rightId] << e.window;
    // Keeps only rights with two or more entries, so a right that gains or loses its second entry
    // changes the map.
    QMap<int, QStringList> shared;
    for (auto it = byRight.cbegin(); it != byRight.cend(); ++it)
        if (it->size() > 1)
            shared.insert(it.key(), *it);
    const QMap<int, QStringList> expected{
        {12, {"ModifyAccounts", "ModifyCustomers", "ModifySuppliers", "ModifyBanks"}},
        {142, {"AddInventory", "ReduceInventory"}},
        {192, {"PurchaseReport", "PurchaseReportRegister", "PurchaseReportParty", "PurchaseReportItem"}},
        {212, {"SaleReport", "SaleReportRegister", "SaleReportParty", "SaleReportItem"}},
        {214, {"SaleActivityReportInvoice", "SaleActivityReportParty"}},
        {232, {"InventoryLedgers", "PrintBins"}},
        {240, {"AccLedgers", "PrintLedgers"}},
    };
    EXPECT_EQ(shared, expected);
    // Every window is reached by one entry only.
    QStringList windows;
    // Joins the lists of all rights; a window listed twice makes the set smaller than the list.
    // byRight holds only Guard::Right entries, so windows behind other guards are not compared
    // here.
    for (const QStringList& list : byRight)
        windows += list;
    EXPECT_EQ(QSet<QString>(windows.begin(), windows.end()).size(), windows.size());
}

} // namespace

// Declared at global scope, between the two unnamed namespaces: inside one it would name a
// different function with internal linkage, and the call would not link to the real definition.
void registerAllWindows(WindowRegistry& registry);

namespace {

// A menu entry whose window is not registered is shown disabled: every window the menus name is
// built.
TEST(MenuMap, EveryWindowTheMenusNameIsRegistered)
{
    WindowRegistry registry;
    registerAllWindows(registry);
    // Collects every gap before failing, so one run reports them all, each as menu, index and
    // window, for example Gen 25 LogoSetting. Only entries with Action::Window are checked.
    QStringList missing;
    for (const MenuMap::Menu& m : MenuMap::menus())
        for (const MenuMap::Entry& e : m.entries)
            if (e.action == Action::Window && !registry.contains(e.window))
                missing << m.array + QLatin1Char(' ') + QString::number(e.index) + QLatin1Char(' ') + e.window;
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QStringLiteral(", ")).toStdString();
}

} // namespace
