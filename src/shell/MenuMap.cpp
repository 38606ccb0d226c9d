/*
 * Holds the main window's menus as a constant table and looks entries up in it. Small helper
 * functions each fill one kind of Entry, build() combines them into menus, and menus() keeps the
 * single result for the life of the program. menu() and entry() search that list and return
 * pointers into it, or null when nothing matches. The table only describes guards and actions;
 * checking rights and opening windows is left to its users.
 */
#include "shell/MenuMap.h"

namespace MenuMap {

namespace {

using Kind = WindowRegistry::Kind;
// Short names that keep the tables below to one line for nearly each entry.
constexpr Kind Child = Kind::Child;
constexpr Kind Modal = Kind::Modal;

// The caption "-" is what Entry::isSeparator() tests. Guard and action keep their defaults of
// None, yet the separator has an index of its own, so entry() can find it like any other.
Entry sep(int index)
{
    Entry e;
    e.index = index;
    e.caption = QStringLiteral("-");
    return e;
}

// An entry that needs a right: rightId is to be checked before window is brought up. Different
// entries may carry the same rightId and then stand or fall together.
Entry guarded(int index, const char* caption, int rightId, const char* window, Kind how)
{
    Entry e;
    e.index = index;
    e.caption = QString::fromUtf8(caption);
    e.guard = Guard::Right;
    e.rightId = rightId;
    e.action = Action::Window;
    e.window = QString::fromUtf8(window);
    e.how = how;
    return e;
}

// The rule here is the administrator test and not a right, so rightId stays 0. The message is the
// refusal text for other users. These windows are modal without exception, which is why there is
// no parameter for it.
Entry adminOnly(int index, const char* caption, const char* message, const char* window)
{
    Entry e;
    e.index = index;
    e.caption = QString::fromUtf8(caption);
    e.guard = Guard::AdminOnly;
    e.adminMessage = QString::fromUtf8(message);
    e.action = Action::Window;
    e.window = QString::fromUtf8(window);
    e.how = Modal;
    return e;
}

// Guard stays None, so this window is open to every user, as with "&Passwords" and the About box.
Entry open(int index, const char* caption, const char* window, Kind how)
{
    Entry e;
    e.index = index;
    e.caption = QString::fromUtf8(caption);
    e.action = Action::Window;
    e.window = QString::fromUtf8(window);
    e.how = how;
    return e;
}

// Sets no guard and no window, which suits actions that need neither. submenu() and welcome()
// start from it and add their own fields.
Entry plain(int index, const char* caption, Action action)
{
    Entry e;
    e.index = index;
    e.caption = QString::fromUtf8(caption);
    e.action = action;
    return e;
}

// The array argument must equal the array field of a menu appended in build(), as "PurReports"
// does; otherwise menu() returns null for it. The entry itself has no guard, so rights are tested
// on the entries inside the submenu.
Entry submenu(int index, const char* caption, const char* array)
{
    Entry e = plain(index, caption, Action::Submenu);
    e.submenu = QString::fromUtf8(array);
    return e;
}

// Carries rightId 2 and the window name, but its guard is Welcome and not Right, so the right is
// the one read when the main window loaded and not a fresh check on the click.
Entry welcome(int index, const char* caption)
{
    Entry e = plain(index, caption, Action::Welcome);
    e.guard = Guard::Welcome;
    e.rightId = 2;
    e.window = QStringLiteral("Navigation");
    e.how = Child;
    return e;
}

// The order of the appends matters: top-level menus come first, in menu-bar order, then the
// submenus, which name their parent. An index is an identifier and not a position: the numbers
// rise with gaps, and 10 occurs in several menus. Within one menu an index must stay unique,
// because entry() returns the first match, and changing it also changes the name from
// actionName().
QList<Menu> build()
{
    QList<Menu> all;

    // The array name "Gen" is the key for lookups, while "General" is the object name and
    // "&Administration" the visible caption. The empty fourth field marks a top-level menu. The
    // guards are mixed here: administrator entries sit beside unguarded ones such as Passwords,
    // Back-Up and Exit.
    all.append(
        {QStringLiteral("Gen"),
         QStringLiteral("General"),
         QStringLiteral("&Administration"),
         {},
         {
             welcome(10, "&Welcome Screen"),
             adminOnly(20, "&My Company", "You do not have access to edit business details.", "CompanyInfo"),
             adminOnly(25, "My L&ogo", "You do not have access to edit logo.", "LogoSetting"),
             sep(40),
             adminOnly(50, "&User Logins", "You do not have access to edit user logins.", "UserLogins"),
             adminOnly(60, "User Ri&ghts", "You do not have access to edit user rights.", "UserRights"),
             open(70, "&Passwords", "Password", Modal),
             sep(80),
             adminOnly(90, "&Financial Years", "You do not have access to edit financial years.",
                       "FinancialYears"),
             adminOnly(95, "Clear &Transactions", "You do not have access to clear transactions.",
                       "ClearTransactions"),
             plain(100, "&Currency", Action::None),
             sep(110),
             plain(120, "&Back-Up Utility", Action::BackUp),
             sep(130),
             plain(140, "E&xit", Action::Exit),
         }});

    // The accounts, customers, vendors and banks entries all use right 12, so one right opens or
    // closes the four of them. "&Jobs" is listed with Action::None and does nothing when clicked.
    all.append({QStringLiteral("Maintain"),
                QStringLiteral("Main"),
                QStringLiteral("&Maintain"),
                {},
                {
                    guarded(10, "&Chart of Accounts", 12, "ModifyAccounts", Modal),
                    guarded(12, "Customers", 12, "ModifyCustomers", Modal),
                    guarded(14, "Vendors / Suppliers", 12, "ModifySuppliers", Modal),
                    guarded(16, "Bank Accounts", 12, "ModifyBanks", Modal),
                    guarded(20, "&Accounts Opening Balances", 14, "OpeningBalancesAcc", Child),
                    sep(30),
                    guarded(40, "Chart of &Inventory", 22, "ModifyInventory", Modal),
                    guarded(50, "Inventory &Opening Balances", 24, "OpeningBalancesInv", Child),
                    guarded(55, "Inventory Brands", 25, "InvBrands", Modal),
                    guarded(60, "Inventory &Locations", 26, "InvLocations", Modal),
                    guarded(70, "Items &Price Settings", 28, "InvPrices", Modal),
                    guarded(80, "Items &Re-Order Levels", 32, "InvReorderSettings", Modal),
                    guarded(90, "Items Cost &Valuation Method", 34, "InvValuation", Modal),
                    sep(94),
                    guarded(104, "Inventory Movement Settings", 38, "InventorySettings", Modal),
                    sep(110),
                    guarded(120, "Customer Regions", 41, "Regions", Modal),
                    guarded(130, "Business Sectors", 42, "Sectors", Modal),
                    guarded(140, "&Employees", 43, "Employees", Modal),
                    plain(150, "&Jobs", Action::None),
                }});

    // The windows in this menu open as child windows, each behind a right of its own.
    all.append({QStringLiteral("PurchMod"),
                QStringLiteral("PurchaseMod"),
                QStringLiteral("&Purchases"),
                {},
                {
                    guarded(10, "Purchase &Orders", 52, "PurchaseOrders", Child),
                    sep(20),
                    guarded(35, "Purchases", 57, "PurchaseBillsSimple", Child),
                    guarded(40, "Purchase &Returns / Debit Notes", 60, "PurchaseReturns", Child),
                    sep(50),
                    guarded(60, "Petty Payments", 68, "CashPayments", Child),
                    guarded(70, "Vendor Payments", 64, "BankPayments", Child),
                }});

    // Indexes start at 20 here, so entry("SalMod", 10) is null although most other menus have an
    // entry 10.
    all.append({QStringLiteral("SalMod"),
                QStringLiteral("SaleMod"),
                QStringLiteral("&Sales"),
                {},
                {
                    guarded(20, "Sale &Orders", 86, "SaleOrders", Child),
                    sep(30),
                    guarded(40, "Delivery &Challans", 90, "DeliveryChallans", Child),
                    guarded(55, "S&ale Invoices", 93, "SaleInvoicesSimple", Child),
                    guarded(60, "Sale &Returns / Credit Notes", 98, "SaleReturns", Child),
                    sep(70),
                    guarded(80, "Petty Receipts", 106, "CashReceipts", Child),
                    guarded(90, "Customer Receipts", 102, "BankReceipts", Child),
                }});

    // Adding and reducing inventory are separate windows under the same right, 142.
    all.append({QStringLiteral("AdjMod"),
                QStringLiteral("AdjustmentMod"),
                QStringLiteral("Ad&justments"),
                {},
                {
                    guarded(10, "&General Journal", 122, "GeneralJournal", Child),
                    sep(20),
                    guarded(45, "Inventory &Transfers", 126, "InventoryTransfers", Child),
                    sep(50),
                    guarded(60, "&Add Inventory Adjustments", 142, "AddInventory", Child),
                    guarded(70, "&Reduce Inventory Adjustments", 142, "ReduceInventory", Child),
                }});

    // Viewing and printing ledgers share a right: 232 for inventory, 240 for accounts. The view
    // opens as a child window and the print as a modal dialog. Entries 60 and 100 lead to the
    // submenus appended at the end. In "Cash && Bank Balances" the doubled mark shows as a single
    // "&".
    all.append({QStringLiteral("Reports"),
                QStringLiteral("Report"),
                QStringLiteral("&Reports"),
                {},
                {
                    guarded(10, "&Journal Report", 180, "DailyJournal", Child),
                    guarded(20, "Prin&t Vouchers", 184, "PrintVouchers", Modal),
                    sep(30),
                    guarded(40, "I&tems Below Re-Order Level", 188, "InvBelowReorder", Child),
                    sep(45),
                    guarded(50, "Purchase Orders Tracking", 190, "PurchaseOrdersTracking", Child),
                    guarded(52, "Sale Orders Tracking", 191, "SaleOrdersTracking", Child),
                    sep(55),
                    submenu(60, "&Purchase Reports", "PurReports"),
                    sep(90),
                    submenu(100, "Sale Rep&ort", "SalReports"),
                    sep(140),
                    guarded(150, "&View Inventory &Ledgers", 232, "InventoryLedgers", Child),
                    guarded(160, "Print Inventory &Ledgers", 232, "PrintBins", Modal),
                    guarded(165, "Item-&Wise Profit / (Loss)", 224, "ItemSaleProfit", Child),
                    guarded(170, "Inventory &Balances", 236, "InventoryBalances", Child),
                    sep(178),
                    guarded(190, "View Accounts Le&dgers", 240, "AccLedgers", Child),
                    guarded(200, "Pr&int Accounts Ledger", 240, "PrintLedgers", Modal),
                    guarded(210, "Cash && Bank Balances", 242, "CashBalances", Child),
                    guarded(220, "Customers' Balances", 244, "CustomerBalances", Child),
                    guarded(230, "Vendors' Balances", 246, "VendorBalances", Child),
                    guarded(240, "Trial Balan&ce", 248, "AccBalances", Child),
                    sep(250),
                    guarded(260, "Inco&me Statement", 252, "IncomeStatement", Modal),
                    guarded(270, "Balance Sh&eet", 254, "BalanceSheet", Modal),
                }});

    all.append({QStringLiteral("Hlp"),
                QStringLiteral("Help"),
                QStringLiteral("A&bout"),
                {},
                {
                    open(10, "&About Brevora", "About", Modal),
                }});

    // The fourth field ties this submenu to the "Reports" array, and the first matches the name
    // given in entry 60 there. The caption is written in both places, so a change to one needs the
    // other. Right 192 covers the summary, register, party and item reports together.
    all.append(
        {QStringLiteral("PurReports"),
         QStringLiteral("PurReports"),
         QStringLiteral("&Purchase Reports"),
         QStringLiteral("Reports"),
         {
             guarded(10, "Purchase Summary", 192, "PurchaseReport", Child),
             guarded(20, "Purchase Register", 192, "PurchaseReportRegister", Child),
             guarded(30, "Party Purchase Summary", 192, "PurchaseReportParty", Child),
             guarded(40, "Payments Report", 193, "PaymentReport", Child),
             guarded(50, "Purchase Activity Report - Invoice Wise", 198, "PurchaseActivityReportInvoice",
                     Child),
             guarded(60, "Purchase Activity Report - Party Wise", 199, "PurchaseActivityReportParty", Child),
             guarded(70, "Items Purchase Summary", 192, "PurchaseReportItem", Child),
             guarded(80, "Items Purc&hase Analysis", 196, "InventoryPurchAnalysis", Child),
             guarded(90, "Accounts Payable A&ging", 200, "AgingCreditors", Child),
         }});

    // Built like the purchase submenu and reached from entry 100 of "Reports". The rights are not
    // split the same way: both sale activity reports use 214, while the purchase ones have 198 and
    // 199.
    all.append(
        {QStringLiteral("SalReports"),
         QStringLiteral("SalReports"),
         QStringLiteral("Sale Rep&ort"),
         QStringLiteral("Reports"),
         {
             guarded(10, "Sale Summary", 212, "SaleReport", Child),
             guarded(20, "Sale Register", 212, "SaleReportRegister", Child),
             guarded(30, "Party Sale Summary", 212, "SaleReportParty", Child),
             guarded(40, "Recovery / Receipts Report", 213, "ReceiptReport", Child),
             guarded(50, "Sale Activity Report - Invoice Wise", 214, "SaleActivityReportInvoice", Child),
             guarded(60, "Sale Activity Report - Party Wise", 214, "SaleActivityReportParty", Child),
             guarded(70, "Items Sale Summary", 212, "SaleReportItem", Child),
             guarded(80, "Items Sale Anal&ysis", 216, "InventorySaleAnalysis", Child),
             guarded(100, "Accounts Recei&vable Aging", 220, "AgingDebtors", Child),
         }});

    return all;
}

} // namespace

const QList<Menu>& menus()
{
    // Built on the first call and constant from then on, so the pointers that menu() and entry()
    // return stay valid and may be kept by callers. C++ makes this first initialisation
    // thread-safe.
    static const QList<Menu> all = build();
    return all;
}

const Menu* menu(const QString& array)
{
    // Compares the array name exactly, including case, and not the object name: "Reports" is
    // found, "Report" gives null.
    for (const Menu& m : menus())
        if (m.array == array)
            return &m;
    return nullptr;
}

const Entry* entry(const QString& array, int index)
{
    const Menu* m = menu(array);
    // An unknown array ends here with null, just as an unknown index does below, so callers have
    // one result to test.
    if (!m)
        return nullptr;
    // Matches the index field and not the place in the list: entry("Maintain", 12) is "Customers",
    // the second entry, and entry("Maintain", 11) is null.
    for (const Entry& e : m->entries)
        if (e.index == index)
            return &e;
    return nullptr;
}

QString actionName(const QString& array, int index)
{
    // Only joins the parts and does not check that the entry exists. The array name keeps equal
    // indexes apart: "Reports_10" and "PurReports_10" are different actions. No array name in the
    // table contains '_', so a name can be split again at that sign.
    return array + '_' + QString::number(index);
}

} // namespace MenuMap
