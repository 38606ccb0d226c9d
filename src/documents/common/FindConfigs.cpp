/*
 * Builds the descriptions of the Find windows, one per document type: which transactions are
 * listed, in which columns, by which values they can be searched, and which window and right open
 * the chosen one. Small helpers make the columns and search fields the documents share, and larger
 * ones build a whole description for families that differ in a few words and numbers. Each public
 * function fills a local static on its first call and then hands out the same object, so a caller
 * may keep its address, as DocumentWindow's parameters do. Nothing is queried here; the strings
 * name columns of the list query by table alias.
 */
#include "documents/common/FindConfigs.h"

namespace FindConfigs {

namespace {

constexpr Qt::Alignment Centre = Qt::AlignHCenter;
constexpr Qt::Alignment Left = Qt::AlignLeft;
constexpr Qt::Alignment Right = Qt::AlignRight;

// This string and the next are built when the program loads, while the descriptions copy them on
// first use. A description must therefore not be asked for by another global's initialiser, which
// could run before them. With this pattern 5 March 2024 shows as 05-03-2024.
const QString DateFormat = QStringLiteral("dd-MM-yyyy");
// The part after the semicolon formats negative amounts: 12.5 shows as 12.50 and -12.5 as (12.50).
const QString AmountFormat = QStringLiteral("0.00;(0.00)");

// The column showing whether a document is cancelled. The width is left to the caller because the
// lists do not all give it the same room: 1005 twips in most of them, 1200 in the general journal.
FindColumn status(int widthTwips)
{
    // The closing true sets cancelMark, so the cell reads "Cancelled" or stays empty; without it
    // the stored value of t.Cancel would be shown.
    return {QStringLiteral("Status"), QStringLiteral("t.Cancel"), {}, Centre, widthTwips, true};
}

// Searches by the document's own number, DocNo, which is not the TranNo a document is loaded by.
// The Number rule refuses text that does not read as a number, and the message is what the user
// then sees.
FindField serialNo()
{
    return {QStringLiteral("Serial No."), QStringLiteral("t.DocNo"), FindRule::Number,
            QStringLiteral("Give serial no. to find.")};
}

// The Date rule takes a picked day and is never refused, so the message is left empty.
FindField date()
{
    return {QStringLiteral("Date"), QStringLiteral("t.TranDate"), FindRule::Date, {}};
}

// The list's leading and trailing columns of the invoice-shaped documents.
FindColumn serialColumn()
{
    // Widths are in twips, 1440 to the inch, so 885 is 59 pixels at 96 dpi. cancelMark is left out
    // and keeps its default of false. This column must stay first in a list, because column 0
    // sorts by DocNo.
    return {QStringLiteral("Serial No."), QStringLiteral("t.DocNo"), {}, Centre, 885};
}

// Must stay second in a list, because column 1 sorts by TranDate. Unlike D1Date and D2Date, which
// are listed as stored, TranDate is given a display format.
FindColumn dateColumn()
{
    return {QStringLiteral("Date"), QStringLiteral("t.TranDate"), DateFormat, Centre, 1050};
}

// Lists t.Nature, the same column termsField() searches under the label "Terms of Payment"; a
// change of column has to be made in both.
FindColumn creditDaysColumn()
{
    return {QStringLiteral("Credit Days"), QStringLiteral("t.Nature"), {}, Centre, 1545};
}

FindColumn amountColumn()
{
    return {QStringLiteral("Amount"), QStringLiteral("t.tramount"), AmountFormat, Right, 1500};
}

// The typed text is the whole LIKE pattern here: "30" finds only terms that are exactly 30, while
// "30%" also finds "30 days".
FindField termsField()
{
    return {QStringLiteral("Terms of Payment"), QStringLiteral("t.Nature"), FindRule::Pattern,
            QStringLiteral("Give terms of payment to find.")};
}

// The stored amount is compared at the cent, so 1250.50 typed finds a stored 1250.5004. The Number
// rule would miss it, as it compares the column as it stands.
FindField amountField()
{
    return {QStringLiteral("Amount"), QStringLiteral("t.tramount"), FindRule::Amount,
            QStringLiteral("Give amount to find.")};
}

} // namespace

// In this type t.D1 and t.D1Date hold the customer's purchase order and t.D2 and t.D2Date the
// delivery challan. Other types put other papers in the same columns, so a column's meaning must
// be read from its own document and not carried over from here.
const FindConfig& saleInvoices()
{
    // The values are matched to FindConfig's members by position. The type and the right stand
    // side by side and are both plain ints, so swapping them still compiles. They are separate
    // numberings: 94 is the right here, but the transaction type of the delivery challans.
    static const FindConfig config{
        QStringLiteral("FindSalesSimple"),
        QStringLiteral("Find Sales"),
        QStringLiteral("Sale Invoices"),
        32,
        94,
        QStringLiteral("SaleInvoicesSimple"),
        FindConfig::Location,
        {
            serialColumn(),
            dateColumn(),
            {QStringLiteral("P. O. No."), QStringLiteral("t.D1"), {}, Centre, 1500},
            {QStringLiteral("P. O. Date"), QStringLiteral("t.D1Date"), {}, Centre, 1050},
            {QStringLiteral("D. C. No."), QStringLiteral("t.D2"), {}, Centre, 1500},
            {QStringLiteral("D. C. Date"), QStringLiteral("t.D2Date"), {}, Centre, 1050},
            {QStringLiteral("Customer"), QStringLiteral("t.text1"), {}, Left, 3225},
            creditDaysColumn(),
            amountColumn(),
            status(1005),
        },
        {
            serialNo(),
            date(),
            termsField(),
            {QStringLiteral("Purchase Order No."), QStringLiteral("t.D1"), FindRule::Pattern,
             QStringLiteral("Give purchase order no. to find.")},
            {QStringLiteral("Purchase Order Date"), QStringLiteral("t.D1Date"), FindRule::Pattern,
             QStringLiteral("Give purchase order date to find.")},
            {QStringLiteral("Delivery Challan No."), QStringLiteral("t.D2"), FindRule::Pattern,
             QStringLiteral("Give delivery challan no. to find.")},
            {QStringLiteral("Delivery Challan Date"), QStringLiteral("t.D2Date"), FindRule::Pattern,
             QStringLiteral("Give delivery challan date to find.")},
            {QStringLiteral("Customer Name"), QStringLiteral("t.text1"), FindRule::Contains,
             QStringLiteral("Give customer name to find.")},
            amountField(),
        },
    };
    return config;
}

// Shaped like the sale invoices, with the papers the other way round: t.D1 is the vendor's invoice
// and t.D2 the purchase order. A heading and its search field must name the same column, or the
// user would search for something other than what the list shows.
const FindConfig& purchaseBills()
{
    static const FindConfig config{
        QStringLiteral("FindPurchasesSimple"),
        QStringLiteral("Find Purchases"),
        QStringLiteral("Purchases"),
        22,
        59,
        QStringLiteral("PurchaseBillsSimple"),
        FindConfig::Location,
        {
            serialColumn(),
            dateColumn(),
            {QStringLiteral("Vendor Invoice No."), QStringLiteral("t.D1"), {}, Centre, 1500},
            {QStringLiteral("Invoice Date"), QStringLiteral("t.D1Date"), {}, Centre, 1050},
            {QStringLiteral("P. O. No."), QStringLiteral("t.D2"), {}, Centre, 1500},
            {QStringLiteral("P. O. Date"), QStringLiteral("t.D2Date"), {}, Centre, 1050},
            {QStringLiteral("Vendor"), QStringLiteral("t.text1"), {}, Left, 3225},
            creditDaysColumn(),
            amountColumn(),
            status(1005),
        },
        {
            serialNo(),
            date(),
            termsField(),
            {QStringLiteral("Vendor Invoice No."), QStringLiteral("t.D1"), FindRule::Pattern,
             QStringLiteral("Give vendor invoice no. to find.")},
            {QStringLiteral("Vendor Invoice Date"), QStringLiteral("t.D1Date"), FindRule::Pattern,
             QStringLiteral("Give vendor invoice date to find.")},
            {QStringLiteral("Purchase Order No."), QStringLiteral("t.D2"), FindRule::Pattern,
             QStringLiteral("Give purchase order no. to find.")},
            {QStringLiteral("Purchase Order Date"), QStringLiteral("t.D2Date"), FindRule::Pattern,
             QStringLiteral("Give purchase order date to find.")},
            {QStringLiteral("Vendor Name"), QStringLiteral("t.text1"), FindRule::Contains,
             QStringLiteral("Give vendor name to find.")},
            amountField(),
        },
    };
    return config;
}

namespace {

// The credit and debit notes list alike; they differ in the returned document's columns and
// the party's word.
struct ReturnWords
{
    // The texts are plain pointers, read only while returnConfig() runs; it copies them into
    // QStrings, so nothing in the finished description points back here.
    const char* objectName;
    const char* caption;
    const char* heading;
    // The same order as in FindConfig, the type before the right, and just as easily swapped
    // unnoticed.
    int tranType, right;
    const char* target;
    // The third and fourth columns of the list. The member dateColumn shares its name with the
    // function above: in returnConfig() dateColumn() gives the note's own date, and w.dateColumn
    // that of the returned document.
    FindColumn numberColumn, dateColumn;
    // Kept apart from the listed columns, because a list may show one number and search another,
    // as the purchase returns do.
    FindField numberField, dateField;
    const char* party;     // "Customer", "Vendor"
    // Serves both as the field's label and, in lower case, inside its message, so it must read
    // well in the middle of a sentence.
    const char* partyName; // searched for
};

// Puts the parts that vary into the layout both notes share: the returned document's two columns
// go after serial number and date, its two search fields after the terms of payment.
FindConfig returnConfig(const ReturnWords& w)
{
    const QString party = QLatin1String(w.party);
    // "Customer Name" becomes the field's label and gives the message "Give customer name to
    // find."
    const QString partyName = QLatin1String(w.partyName);
    return {QLatin1String(w.objectName),
            QLatin1String(w.caption),
            QLatin1String(w.heading),
            w.tranType,
            w.right,
            QLatin1String(w.target),
            FindConfig::Location,
            {
                serialColumn(),
                dateColumn(),
                w.numberColumn,
                w.dateColumn,
                {party, QStringLiteral("t.text1"), {}, Left, 3615},
                {QStringLiteral("Credit Days"), QStringLiteral("t.Nature"), {}, Centre, 2505},
                amountColumn(),
                status(1005),
            },
            {
                serialNo(),
                date(),
                termsField(),
                w.numberField,
                w.dateField,
                {partyName, QStringLiteral("t.text1"), FindRule::Contains,
                 QStringLiteral("Give ") + partyName.toLower() + QStringLiteral(" to find.")},
                amountField(),
            }};
}

} // namespace

// Both the list and the search use t.D1 and t.D1Date, the returned invoice. Its date is searched
// by DateText, so a date typed the way the boxes show it finds its day; the sale invoices match
// their paper dates as bare patterns.
const FindConfig& saleReturns()
{
    static const FindConfig config =
        returnConfig({"FindSReturns",
                      "Find Sale Returns",
                      "Sale Returns",
                      35,
                      100,
                      "SaleReturns",
                      {QStringLiteral("Invoice No."), QStringLiteral("t.D1"), {}, Centre, 1500},
                      {QStringLiteral("Invoice Date"), QStringLiteral("t.D1Date"), {}, Centre, 1245},
                      {QStringLiteral("Invoice No."), QStringLiteral("t.D1"), FindRule::Pattern,
                       QStringLiteral("Give invoice no. to find.")},
                      {QStringLiteral("Invoice Date"), QStringLiteral("t.D1Date"), FindRule::DateText,
                       QStringLiteral("Give invoice date to find.")},
                      "Customer",
                      "Customer Name"});
    return config;
}

// Both columns of paper numbers are in use: t.D1 for the vendor's invoice and t.D2 for the
// purchase being returned.
const FindConfig& purchaseReturns()
{
    // The vendor's invoice number is listed; the purchase's own number and date are searched.
    static const FindConfig config =
        returnConfig({"FindPReturns",
                      "Find Purchase Returns",
                      "Purchase Returns",
                      25,
                      62,
                      "PurchaseReturns",
                      {QStringLiteral("Vendor Invoice No."), QStringLiteral("t.D1"), {}, Centre, 1500},
                      {QStringLiteral("Purchase Date"), QStringLiteral("t.D2Date"), {}, Centre, 1245},
                      {QStringLiteral("Purchase No."), QStringLiteral("t.D2"), FindRule::Pattern,
                       QStringLiteral("Give purchase no. to find.")},
                      {QStringLiteral("Purchase Date"), QStringLiteral("t.D2Date"), FindRule::DateText,
                       QStringLiteral("Give purchase date to find.")},
                      "Vendor",
                      "Vendor Name"});
    return config;
}

namespace {

// The amounts a receipt or payment settles with, searched alike by bank and petty vouchers.
QVector<FindField> settlementFields(bool payment)
{
    // Used as the label and, lowered, in the message: "Amount Received" gives "Give amount
    // received to find." These vouchers keep the settled sum in t.received and the with-holding
    // tax in t.carriage, and are not searched by t.tramount as invoices are.
    const QString paid = payment ? QStringLiteral("Amount Paid") : QStringLiteral("Amount Received");
    return {
        {QStringLiteral("With-holding Tax"), QStringLiteral("t.carriage"), FindRule::Amount,
         QStringLiteral("Give with-holding tax amount to find.")},
        {QStringLiteral("Sales Tax"), QStringLiteral("t.tax1"), FindRule::Amount,
         QStringLiteral("Give sales tax amount to find.")},
        {QStringLiteral("Discount"), QStringLiteral("t.discount"), FindRule::Amount,
         QStringLiteral("Give discount amount to find.")},
        {paid, QStringLiteral("t.received"), FindRule::Amount,
         QStringLiteral("Give ") + paid.toLower() + QStringLiteral(" to find.")},
    };
}

// Receipts and payments differ in their type, right, window and the party's and amount's words.
FindConfig cashConfig(bool payment)
{
    // The lower-case word is for the middle of the message about the name; the headings and labels
    // spell out their own capitalised forms.
    const QString party = payment ? QStringLiteral("vendor") : QStringLiteral("customer");
    // Despite the function's name this describes the bank vouchers; the cash ones come from
    // pettyConfig(). The search fields are two lists joined, so the settlement amounts follow the
    // voucher's own fields. The first list needs its type written out, since a bare braced list
    // cannot be an operand of +.
    return FindConfig{
        payment ? QStringLiteral("FindBankPayments") : QStringLiteral("FindBankReceipts"),
        payment ? QStringLiteral("Find Bank Payments") : QStringLiteral("Find Bank Receipts"),
        payment ? QStringLiteral("Bank Payments") : QStringLiteral("Bank Receipts"),
        payment ? 28 : 38,
        payment ? 66 : 104,
        payment ? QStringLiteral("BankPayments") : QStringLiteral("BankReceipts"),
        FindConfig::NoJoin,
        {
            {QStringLiteral("Serial No."), QStringLiteral("t.DocNo"), {}, Centre, 885},
            {QStringLiteral("      Date"), QStringLiteral("t.TranDate"), DateFormat, Centre, 1050},
            {payment ? QStringLiteral("Vendor") : QStringLiteral("Customer"),
             QStringLiteral("t.text1"),
             {},
             Left,
             2700},
            {QStringLiteral("Bank Account"), QStringLiteral("t.text2"), {}, Left, 2205},
            {QStringLiteral("     Cheque No."), QStringLiteral("t.D1"), {}, Left, 1300},
            {QStringLiteral(" Cheque Dt."), QStringLiteral("t.D1Date"), {}, Left, 1050},
            {QStringLiteral("   W.H. Tax"), QStringLiteral("t.Carriage"), AmountFormat, Right, 1100},
            {QStringLiteral("    Adv. Adj."), QStringLiteral("t.AdditionalTax"), AmountFormat, Right, 1100},
            {QStringLiteral("   Discount"), QStringLiteral("t.Discount"), AmountFormat, Right, 1100},
            {payment ? QStringLiteral(" Amount Paid") : QStringLiteral("  Amount Rec."),
             QStringLiteral("t.Received"), AmountFormat, Right, 1300},
            {QStringLiteral("   Status"), QStringLiteral("t.Cancel"), {}, Centre, 1005, true},
        },
        QVector<FindField>{
            serialNo(),
            date(),
            {payment ? QStringLiteral("Vendor Name") : QStringLiteral("Customer Name"),
             QStringLiteral("t.text1"), FindRule::Contains,
             QStringLiteral("Give ") + party + QStringLiteral(" name to find.")},
            {QStringLiteral("Bank"), QStringLiteral("t.text2"), FindRule::Contains,
             QStringLiteral("Give cash or bank name to find.")},
            {QStringLiteral("Cheque No."), QStringLiteral("t.D1"), FindRule::Contains,
             QStringLiteral("Give cheque no. to find.")},
        } + settlementFields(payment),
    };
}

// The petty vouchers list the receipt and payment columns, most of which they leave empty or 0.
FindConfig pettyConfig(bool payment)
{
    // Differs from the bank list in having no cheque columns and no cheque search; t.text2 holds
    // the cash account here. The status column is written out in full because its heading and
    // width are its own, so its closing true must be kept for cancelled vouchers to be marked.
    return FindConfig{
        payment ? QStringLiteral("FindCashPayments") : QStringLiteral("FindCashReceipts"),
        payment ? QStringLiteral("Find Cash Payments") : QString(),
        payment ? QStringLiteral("Cash Payments") : QStringLiteral("Cash Receipts"),
        payment ? 29 : 39,
        payment ? 70 : 108,
        payment ? QStringLiteral("CashPayments") : QStringLiteral("CashReceipts"),
        FindConfig::NoJoin,
        {
            {QStringLiteral("Serial No."), QStringLiteral("t.DocNo"), {}, Centre, 885},
            {QStringLiteral("      Date"), QStringLiteral("t.TranDate"), DateFormat, Centre, 1095},
            {payment ? QStringLiteral("Vendor") : QStringLiteral("Customer"),
             QStringLiteral("t.text1"),
             {},
             Left,
             3495},
            {QStringLiteral("Cash Account"), QStringLiteral("t.text2"), {}, Left, 2835},
            {QStringLiteral("    W.H. Tax"), QStringLiteral("t.Carriage"), AmountFormat, Right, 1200},
            {QStringLiteral("     Adv. Adj."), QStringLiteral("t.AdditionalTax"), AmountFormat, Right, 1200},
            {QStringLiteral("    Discount"), QStringLiteral("t.Discount"), AmountFormat, Right, 1200},
            {payment ? QStringLiteral("    Amount Paid") : QStringLiteral("     Amount Rec."),
             QStringLiteral("t.Received"), AmountFormat, Right, 1500},
            {QStringLiteral("   Status"), QStringLiteral("t.Cancel"), {}, Centre, 900, true},
        },
        QVector<FindField>{
            serialNo(),
            date(),
            {payment ? QStringLiteral("Vendor Name") : QStringLiteral("Customer Name"),
             QStringLiteral("t.text1"), FindRule::Contains,
             payment ? QStringLiteral("Give vendor name to find.")
                     : QStringLiteral("Give customer name to find.")},
            {QStringLiteral("Cash Account"), QStringLiteral("t.text2"), FindRule::Contains,
             QStringLiteral("Give cash or bank name to find.")},
        } + settlementFields(payment),
    };
}

} // namespace

// Type 38, opened under right 104. The flag passed is false for money received and true for money
// paid.
const FindConfig& bankReceipts()
{
    static const FindConfig config = cashConfig(false);
    return config;
}

// Type 28, opened under right 66.
const FindConfig& bankPayments()
{
    static const FindConfig config = cashConfig(true);
    return config;
}

// Type 39, opened under right 108; built by pettyConfig(), as cashConfig() serves the bank
// vouchers.
const FindConfig& cashReceipts()
{
    static const FindConfig config = pettyConfig(false);
    return config;
}

// Type 29, opened under right 70.
const FindConfig& cashPayments()
{
    static const FindConfig config = pettyConfig(true);
    return config;
}

// The only list with an employee column. It needs no join flag, as alias e is not one of the
// optional joins, and since that is a left join, a voucher without an employee is still listed.
const FindConfig& generalJournal()
{
    static const FindConfig config{
        QStringLiteral("FindGJV"),
        QStringLiteral("Find Genral Journal"),
        QStringLiteral("General Journal Vouchers"),
        41,
        124,
        QStringLiteral("GeneralJournal"),
        FindConfig::NoJoin,
        {
            {QStringLiteral("Serial No."), QStringLiteral("t.DocNo"), {}, Centre, 885},
            {QStringLiteral("Date"), QStringLiteral("t.TranDate"), DateFormat, Centre, 1050},
            {QStringLiteral("Description"), QStringLiteral("t.Desc"), {}, Left, 6015},
            {QStringLiteral("Employee"), QStringLiteral("e.EmpName"), {}, Left, 2505},
            {QStringLiteral("Amount"), QStringLiteral("t.tramount"), AmountFormat, Right, 1455},
            status(1200),
        },
        {
            serialNo(),
            date(),
            {QStringLiteral("Remarks / Description"), QStringLiteral("t.Desc"), FindRule::Contains,
             QStringLiteral("Give remarks / description to find.")},
            {QStringLiteral("Amount"), QStringLiteral("t.tramount"), FindRule::Amount,
             QStringLiteral("Give amount paid to find.")},
        },
    };
    return config;
}

namespace {

// Adjustments list their one location; a transfer both of its own.
FindConfig stockConfig(int tranType)
{
    // Only 43 and 45 are tested; any other number is described as a reduction while keeping the
    // number it was given. A new stock type therefore needs a case of its own in each choice
    // below.
    const bool transfer = tranType == 43;
    const bool add = tranType == 45;
    // The title is the heading as it stands and, after "Find ", the window's caption.
    const QString title = transfer ? QStringLiteral("Inventory Transfers")
                          : add    ? QStringLiteral("Add Inventory Adjustments")
                                   : QStringLiteral("Reduce Inventory Adjustments");
    // Columns are added in the order they are shown, with serial number and date first for the
    // sorting. A transfer's two locations take 3990 twips against 2760 for the single one, and its
    // remarks give up 720 of the difference.
    QVector<FindColumn> columns{
        {QStringLiteral("Serial No."), QStringLiteral("t.DocNo"), {}, Centre, 885},
        {QStringLiteral("      Date"), QStringLiteral("t.TranDate"), DateFormat, Centre, 1050},
        {QStringLiteral("Remarks"), QStringLiteral("t.Desc"), {}, Left, transfer ? 5385 : 6105},
    };
    // Alias l2 exists only when the target location is joined, so this condition must agree with
    // the one that sets the joins below; a column naming an alias that is not joined would break
    // the query.
    if (transfer)
        columns << FindColumn{QStringLiteral("Transfer From Location"),
                              QStringLiteral("l.LocationName"),
                              {},
                              Left,
                              1995}
                << FindColumn{QStringLiteral("Transfer To Location"),
                              QStringLiteral("l2.LocationName"),
                              {},
                              Left,
                              1995};
    else
        columns << FindColumn{
            QStringLiteral("Inventory Location"), QStringLiteral("l.LocationName"), {}, Left, 2760};
    // Added after the branch, so amount and status close the list whichever locations went before.
    columns << FindColumn{QStringLiteral("        Amount"), QStringLiteral("t.tramount"), AmountFormat, Right,
                          1500}
            << FindColumn{transfer ? QStringLiteral("         Status")
                          : add    ? QStringLiteral("     Status")
                                   : QStringLiteral("    Status"),
                          QStringLiteral("t.Cancel"),
                          {},
                          Centre,
                          transfer ? 1500 : 1005,
                          true};
    // Both kinds of adjustment are opened under the one right 144, transfers under 128. For a
    // transfer the joins combine as flags, 1 | 2 = 3, which brings in both l and l2.
    return FindConfig{
        transfer ? QStringLiteral("FindTransfers")
        : add    ? QStringLiteral("FindAddAdjustments")
                 : QStringLiteral("FindReduceAdjustments"),
        QStringLiteral("Find ") + title,
        title,
        tranType,
        transfer ? 128 : 144,
        transfer ? QStringLiteral("InventoryTransfers")
        : add    ? QStringLiteral("AddInventory")
                 : QStringLiteral("ReduceInventory"),
        transfer ? FindConfig::Location | FindConfig::TargetLocation : FindConfig::Location,
        columns,
        {
            serialNo(),
            date(),
            {QStringLiteral("Remarks"), QStringLiteral("t.Desc"), FindRule::Contains,
             QStringLiteral("Give remarks to find.")},
            {QStringLiteral("Amount"), QStringLiteral("t.tramount"), FindRule::Amount,
             QStringLiteral("Give amount to find.")},
        },
    };
}

} // namespace

// 45 must match the number stockConfig() tests for additions.
const FindConfig& addAdjustments()
{
    static const FindConfig config = stockConfig(45);
    return config;
}

// 47 is not tested by name in stockConfig(); it gets its words by being neither 43 nor 45.
const FindConfig& reduceAdjustments()
{
    static const FindConfig config = stockConfig(47);
    return config;
}

// 43 selects the two-location layout and both joins.
const FindConfig& transfers()
{
    static const FindConfig config = stockConfig(43);
    return config;
}

// Here t.D1 is the customer's reference and t.D1Date the day the goods are due. The reference is
// searched by Contains, so "12" finds "A-123" and a typed "%" is taken literally, unlike the
// pattern search on the invoices' order number.
const FindConfig& saleOrders()
{
    static const FindConfig config{
        QStringLiteral("FindSO"),
        QStringLiteral("Find Sale Orders"),
        QStringLiteral("Sale Orders"),
        93,
        88,
        QStringLiteral("SaleOrders"),
        FindConfig::Location,
        {
            serialColumn(),
            dateColumn(),
            {QStringLiteral("Customer Order Ref. No."), QStringLiteral("t.D1"), {}, Centre, 1800},
            {QStringLiteral("Date To Be Delivered"), QStringLiteral("t.D1Date"), {}, Centre, 1500},
            {QStringLiteral("Customer"), QStringLiteral("t.text1"), {}, Left, 3225},
            creditDaysColumn(),
            amountColumn(),
            status(1005),
        },
        {
            serialNo(),
            date(),
            {QStringLiteral("Customer Order Ref. No."), QStringLiteral("t.D1"), FindRule::Contains,
             QStringLiteral("Give customer order ref. no. name to find.")},
            {QStringLiteral("Customer Name"), QStringLiteral("t.text1"), FindRule::Contains,
             QStringLiteral("Give customer name to find.")},
            amountField(),
        },
    };
    return config;
}

// Has no amount column or amount search, but lists and searches the vehicle and driver from
// t.text7 and t.text8. No location is joined, so a column added here cannot use l or l2 unless the
// join is changed as well.
const FindConfig& deliveryChallans()
{
    static const FindConfig config{
        QStringLiteral("FindDC"),
        QStringLiteral("Find Delivery Challans"),
        QStringLiteral("Delivery Challans"),
        94,
        92,
        QStringLiteral("DeliveryChallans"),
        FindConfig::NoJoin,
        {
            serialColumn(),
            dateColumn(),
            {QStringLiteral("        P.O. No."), QStringLiteral("t.D1"), {}, Centre, 1500},
            {QStringLiteral("   P.O. Date"), QStringLiteral("t.D1Date"), {}, Centre, 1200},
            {QStringLiteral("Customer"), QStringLiteral("t.text1"), {}, Left, 3225},
            {QStringLiteral("Vehicle"), QStringLiteral("t.text7"), {}, Left, 1800},
            {QStringLiteral("Driver"), QStringLiteral("t.text8"), {}, Left, 1800},
            status(1005),
        },
        {
            serialNo(),
            date(),
            {QStringLiteral("Purchase Order No."), QStringLiteral("t.D1"), FindRule::Contains,
             QStringLiteral("Give purchase order no. to find.")},
            {QStringLiteral("Customer Name"), QStringLiteral("t.text1"), FindRule::Contains,
             QStringLiteral("Give customer name to find.")},
            {QStringLiteral("Vehicle"), QStringLiteral("t.text7"), FindRule::Contains,
             QStringLiteral("Give vehicle description to find.")},
            {QStringLiteral("Driver"), QStringLiteral("t.text8"), FindRule::Contains,
             QStringLiteral("Give driver name to find.")},
        },
    };
    return config;
}

// t.D1Date is the date the goods are required, listed as stored and not searched. Type 92 is again
// a different number from the right 92 that guards the delivery challans.
const FindConfig& purchaseOrders()
{
    static const FindConfig config{
        QStringLiteral("FindPO"),
        QStringLiteral("Find Purchase Orders"),
        QStringLiteral("Purchase Orders"),
        92,
        54,
        QStringLiteral("PurchaseOrders"),
        FindConfig::Location,
        {
            serialColumn(),
            dateColumn(),
            {QStringLiteral("Date Required"), QStringLiteral("t.D1Date"), {}, Centre, 1500},
            {QStringLiteral("Vendor"), QStringLiteral("t.text1"), {}, Left, 3225},
            creditDaysColumn(),
            amountColumn(),
            status(1005),
        },
        {
            serialNo(),
            date(),
            {QStringLiteral("Vendor Name"), QStringLiteral("t.text1"), FindRule::Contains,
             QStringLiteral("Give vendor name to find.")},
            amountField(),
        },
    };
    return config;
}

} // namespace FindConfigs
