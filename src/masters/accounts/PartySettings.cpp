/*
 * Builds three constant descriptions that let one shared editor serve customers, vendors and
 * banks. A maker function fills each one with its main type, texts, detail boxes and screen order,
 * and a static accessor runs that maker on its first call and then keeps returning the same
 * object. Boxes and screen order are tied by number: the order lists name box indexes, so moving a
 * box means changing both. Code that knows a column but not its box asks boxOf, because one column
 * can sit at different indexes in different editors.
 */
#include "masters/accounts/PartySettings.h"

namespace {

using Box = PartySettings::Box;

// The boxes customers and vendors share; the bank editor moves several of them.
QList<Box> tradingBoxes(const QString& websiteLabel)
{
    // Each index must equal the position in the list, since box() fetches by position: box(12) has
    // to yield CreditLimit, which takes up to 14 characters, right aligned, digits and a decimal
    // point only. Boxes 2 to 4 have an empty label, so they stay hidden yet still hold their
    // columns' values.
    return {
        {0, QStringLiteral("Contact"), QStringLiteral("Contact Person")},
        {1, QStringLiteral("Address"), QStringLiteral("Address"), 255, true},
        {2, QStringLiteral("Branch"), {}},
        {3, QStringLiteral("AccountTitle"), {}},
        {4, QStringLiteral("AccountNo"), {}},
        {5, QStringLiteral("Phone"), QStringLiteral("Telephone")},
        {6, QStringLiteral("Mobile"), QStringLiteral("Mobile")},
        {7, QStringLiteral("Fax"), QStringLiteral("Fax ")},
        {8, QStringLiteral("EMail"), QStringLiteral("E-Mail")},
        {9, QStringLiteral("Website"), websiteLabel},
        {10, QStringLiteral("SalesTaxRegnNo"), QStringLiteral("G.S.T. Reg. No.")},
        {11, QStringLiteral("NTN"), QStringLiteral("N.T.N. ")},
        {12, QStringLiteral("CreditLimit"), QStringLiteral("Credit Limit "), 14, false, Qt::AlignRight, true},
        {13, QStringLiteral("CreditTerms"), QStringLiteral("Credit Days"), 3, false, Qt::AlignHCenter, true},
        {14, QStringLiteral("Remarks"), QStringLiteral("Remarks"), 255, true},
    };
}

PartySettings makeCustomers()
{
    PartySettings s;
    s.kind = PartySettings::Kind::Customers;
    s.typeId = 120;
    // registerPartyWindows uses the same string for this window, so the two have to change
    // together.
    s.windowName = QStringLiteral("ModifyCustomers");
    s.caption = QStringLiteral("Customers");
    s.title = QStringLiteral("CUSTOMERS");
    s.typeFrame = QStringLiteral("Customer Type");
    s.typeLabel = QStringLiteral("Customer Type");
    s.accountFrame = QStringLiteral("List of Customers");
    s.hint = QStringLiteral(
        "Press:  Ctrl+N to add new customer, Ctrl+S to save changes and ESC to cancel changes");
    s.word = QStringLiteral("customer");
    s.plural = QStringLiteral("customers");
    s.typeHolds = QStringLiteral("customers");
    s.boxes = tradingBoxes(QStringLiteral("Website "));
    // Each inner list is one screen row, read from left to right. Values from 100 up are not boxes
    // but pick lists, so they must not be passed to box(). The row {13, 12} puts Credit Days to
    // the left of Credit Limit, and the hidden boxes 2, 3 and 4 are left out.
    s.lines = {{0},
               {1},
               {PartySettings::LineRegion},
               {PartySettings::LineSubRegion},
               {5},
               {6, 7},
               {8, 9},
               {10, 11},
               {PartySettings::LineSector, PartySettings::LineEmployee},
               {13, 12},
               {14}};
    return s;
}

PartySettings makeVendors()
{
    PartySettings s;
    s.kind = PartySettings::Kind::Vendors;
    s.typeId = 210;
    s.windowName = QStringLiteral("ModifySuppliers");
    s.caption = QStringLiteral("Vendors / Suppliers");
    s.title = QStringLiteral("VENDORS / SUPPLIERS");
    s.typeFrame = QStringLiteral("Vendor / Supplier Type");
    s.typeLabel = QStringLiteral("Supplier Type");
    s.accountFrame = QStringLiteral("List of Vendors / Suppliers");
    s.hint = QStringLiteral(
        "Press:  Ctrl+N to add new supplier, Ctrl+S to save changes and ESC to cancel changes");
    s.word = QStringLiteral("supplier");
    s.plural = QStringLiteral("suppliers");
    s.typeHolds = QStringLiteral("suppliers");
    s.boxes = tradingBoxes(QStringLiteral("Website"));
    // No pick-list values appear here, in step with hasPickLists(), which is true for customers
    // alone. E-mail and website get a row each, where customers have them side by side.
    s.lines = {{0}, {1}, {5}, {6, 7}, {8}, {9}, {10, 11}, {13, 12}, {14}};
    return s;
}

PartySettings makeBanks()
{
    PartySettings s;
    s.kind = PartySettings::Kind::Banks;
    s.typeId = 110;
    s.windowName = QStringLiteral("ModifyBanks");
    s.caption = QStringLiteral("Bank Accounts");
    s.title = QStringLiteral("BANK ACCOUNTS");
    s.typeFrame = QStringLiteral("Bank Account Type");
    s.typeLabel = QStringLiteral("Account Type");
    s.accountFrame = QStringLiteral("List of Bank Accounts");
    s.hint = QStringLiteral(
        "Press:  Ctrl+N to add new bank account, Ctrl+S to save changes and ESC to cancel changes");
    s.word = QStringLiteral("bank");
    s.plural = QStringLiteral("banks");
    s.typeHolds = QStringLiteral("banks");
    // The bank's name lives in Website; credit terms and limit are held but not shown.
    s.boxes = {
        {0, QStringLiteral("Contact"), QStringLiteral("Contact Person")},
        {1, QStringLiteral("Address"), QStringLiteral("Address"), 255, true},
        {2, QStringLiteral("Branch"), QStringLiteral("Branch")},
        {3, QStringLiteral("AccountTitle"), QStringLiteral("Account Title")},
        {4, QStringLiteral("AccountNo"), QStringLiteral("Account No.")},
        {5, QStringLiteral("Phone"), QStringLiteral("Telephone")},
        {6, QStringLiteral("Mobile"), QStringLiteral("Mobile")},
        {7, QStringLiteral("Fax"), QStringLiteral("Fax ")},
        {8, QStringLiteral("EMail"), QStringLiteral("E-Mail")},
        {9, QStringLiteral("CreditTerms"), {}},
        {10, QStringLiteral("SalesTaxRegnNo"), {}},
        {11, QStringLiteral("NTN"), {}},
        {12, QStringLiteral("CreditLimit"), {}},
        {13, QStringLiteral("Website"), QStringLiteral("Bank Name")},
        {14, QStringLiteral("Remarks"), QStringLiteral("Remarks"), 255, true},
    };
    // The order starts with box 13, the bank name, and leaves out 9 to 12, whose labels are empty.
    s.lines = {{13}, {2}, {3}, {4}, {0}, {1}, {5}, {6, 7}, {8}, {14}};
    // After an Add the focus goes to the bank name box rather than to the account name, which the
    // default of -1 would choose.
    s.focusAfterAdd = 13;
    return s;
}

} // namespace

// Searches in list order, ignoring case, and returns the box's own index: "website" gives 9 for
// customers but 13 for banks. Test for -1 before handing the result to box(), which does no range
// check of its own.
int PartySettings::boxOf(const QString& column) const
{
    for (const Box& b : boxes)
        if (b.column.compare(column, Qt::CaseInsensitive) == 0)
            return b.index;
    return -1;
}

const PartySettings& PartySettings::customers()
{
    // A local static is built once, on the first call, even with several threads, so the returned
    // reference stays good for the rest of the run.
    static const PartySettings s = makeCustomers();
    return s;
}

const PartySettings& PartySettings::vendors()
{
    static const PartySettings s = makeVendors();
    return s;
}

const PartySettings& PartySettings::banks()
{
    static const PartySettings s = makeBanks();
    return s;
}
