/*
 * Checks which documents a Find search lists and in what order, and which typed values it refuses,
 * without a model or a window. Tests write rows into Transactions, build a statement from a config
 * with FindQuery::build, run it through listed() and compare the document numbers. Searches go
 * through found(), which first expects the value to be accepted. The receipts and payments tests
 * reuse the same fixture, and the preset date test at the end of the first group needs no database
 * at all.
 */
#include "documents/common/FindQuery.h"

#include "FindFixture.h"
#include "documents/common/DocumentDates.h"
#include "documents/common/FindConfigs.h"

namespace {

using FindQuery::Order;
using FindQuery::Search;

// Field arguments are positions in config.fields, so moving a field within a config changes what
// these tests search.
class FindQueryTest : public FindFixture
{
protected:
    // The date counts only for a date field, which is searched with an empty value; other fields
    // leave it null. Number order makes the expected lists ascend whatever order the rows were
    // added in.
    QStringList found(const FindConfig& config, int field, const QString& value, const QDate& date = {})
    {
        // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns void.
        // A refused value is therefore reported and the search still runs.
        EXPECT_TRUE(FindQuery::refusal(config.fields.at(field), value).isEmpty()) << value.toStdString();
        return listed(FindQuery::build(config, ctx.FYID, Search{field, value, date}, Order::ByNumber));
    }
    // Fields used by position below: 0 serial number, 1 date, 3 purchase order number, 7 customer
    // name, 8 amount.
    const FindConfig& sales = FindConfigs::saleInvoices();
};

TEST_F(FindQueryTest, EachFieldRefusesWhatItsRuleDoesNotAccept)
{
    struct Case
    {
        int field;
        QString value;
        QString message; // empty: accepted
    };
    // Number and amount fields need text that reads as a number: blanks around it, a thousands
    // comma and brackets pass, "12a" and "ten" do not. Text fields refuse only the empty string.
    const Case cases[] = {
        {0, "", "Give serial no. to find."},
        {0, "12a", "Give serial no. to find."},
        {0, "12", ""},
        {0, " 12 ", ""},
        {0, "1,000", ""},
        {1, "", ""}, // the date field never refuses
        {2, "", "Give terms of payment to find."},
        {2, "  ", ""}, // blanks are searched for as typed
        {3, "", "Give purchase order no. to find."},
        {4, "", "Give purchase order date to find."},
        {5, "", "Give delivery challan no. to find."},
        {6, "", "Give delivery challan date to find."},
        {7, "", "Give customer name to find."},
        {7, "%", ""},
        {8, "", "Give amount to find."},
        {8, "ten", "Give amount to find."},
        {8, "(50.00)", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 '%2'").arg(c.field).arg(c.value).toStdString());
        EXPECT_EQ(FindQuery::refusal(sales.fields.at(c.field), c.value), c.message);
    }
    // Positions differ here: 2 is text and 3 is an amount, so "x" is refused at 3 although a text
    // field would take it.
    const FindConfig& journal = FindConfigs::generalJournal();
    EXPECT_EQ(FindQuery::refusal(journal.fields.at(2), ""), "Give remarks / description to find.");
    EXPECT_EQ(FindQuery::refusal(journal.fields.at(3), "x"), "Give amount paid to find.");
}

TEST_F(FindQueryTest, ContainsFindsTheTypedTextAsItselfInAnyCase)
{
    // The names come in pairs: one holds a special character, and the other is close enough to be
    // found too if that character were dropped or read as a wildcard. The document number is the
    // index plus one.
    const QStringList names = {"O'Brien Traders", "Obrien Co",  "Half 50% Off", "Half 500 Off",
                               "A_B Stores",      "AxB Stores", "Back\\Slash",  "BackXSlash"};
    for (int i = 0; i < names.size(); ++i)
        addDocument(32, i + 1, {{"text1", names[i]}});

    struct Case
    {
        QString typed;
        QStringList docNos;
    };
    // "50%" must find 3 and not 4, "Half 500 Off", which an unescaped % would also match. In the
    // same way "_" finds 5 alone instead of every name. The quote in the DROP text is just a
    // character to look for, so that search finds nothing.
    const Case cases[] = {
        {"o'brien", {"1"}}, {"50%", {"3"}},       {"_", {"5"}},          {"a_b", {"5"}},
        {"\\", {"7"}},      {"HALF", {"3", "4"}}, {"'; DROP TABLE", {}}, {"Stores", {"5", "6"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        EXPECT_EQ(found(sales, 7, c.typed), c.docNos);
    }
}

TEST_F(FindQueryTest, PatternKeepsTheUsersWildcardsAndMatchesTheWholeValue)
{
    // Unlike the customer name, the purchase order number is compared as a pattern over the whole
    // value, so each order here differs from "PO-17" at its start or its end.
    const QStringList orders = {"PO-17", "po-170", "XPO-17", "PO-1\\7"};
    for (int i = 0; i < orders.size(); ++i)
        addDocument(32, i + 1, {{"D1", orders[i]}});

    struct Case
    {
        QString typed;
        QStringList docNos;
    };
    // "PO-1" finds nothing because no order is exactly that. "PO-17%" takes 1 and 2 but not
    // "XPO-17", which begins otherwise. "PO-1_" allows one more character, so "PO-1\7" with two is
    // left out, and its backslash is matched as itself.
    const Case cases[] = {
        {"po-17", {"1"}}, {"PO-1", {}},       {"PO-17%", {"1", "2"}},      {"%PO-17", {"1", "3"}},
        {"PO-1_", {"1"}}, {"PO-1\\7", {"4"}}, {"%", {"1", "2", "3", "4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        EXPECT_EQ(found(sales, 3, c.typed), c.docNos);
    }
}

TEST_F(FindQueryTest, NumbersAmountsAndDatesMatchExactly)
{
    addDocument(32, 1, {{"tramount", 1100.5}, {"TranDate", day(3)}});
    addDocument(32, 2, {{"tramount", 1100.0}, {"TranDate", day(4)}});
    addDocument(32, 3, {{"tramount", -50.0}, {"TranDate", day(3)}});
    addDocument(32, 12, {{"tramount", 0.1 + 0.2}, {"TranDate", day(40)}}); // stored a hair off 0.3

    struct Case
    {
        int field;
        QString typed;
        QStringList docNos;
    };
    // The amount comparison forgives the binary tail of 0.1 + 0.2 but not a real difference:
    // "1100.504" does not find 1100.5, so the typed value is not rounded to two places first.
    // Brackets mean a negative amount, so "(50.00)" finds -50.
    const Case cases[] = {
        {0, "12", {"12"}},     {0, " 2 ", {"2"}},     {0, "13", {}},
        {8, "1100.50", {"1"}}, {8, "1,100.5", {"1"}}, {8, "1100", {"2"}},
        {8, "1100.504", {}},   {8, "(50.00)", {"3"}}, {8, "0.30", {"12"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 '%2'").arg(c.field).arg(c.typed).toStdString());
        EXPECT_EQ(found(sales, c.field, c.typed), c.docNos);
    }
    // The day travels in the date argument and the text stays empty. Documents 1 and 3 lie on day
    // 3; day 5 has none and gives an empty list, not an error.
    EXPECT_EQ(found(sales, 1, "", ctx.FYStart.addDays(3)), (QStringList{"1", "3"}));
    EXPECT_EQ(found(sales, 1, "", ctx.FYStart.addDays(5)), QStringList{});
}

// The returned invoice's (purchase's) date is kept as text in the stored form; it is searched as
// the return window shows it too, and a pattern keeps its wildcards.
TEST_F(FindQueryTest, ReturnsFindTheReturnedDocumentsDateAsTheWindowShowsIt)
{
    const FindConfig& saleReturns = FindConfigs::saleReturns();
    const FindConfig& purchaseReturns = FindConfigs::purchaseReturns();
    // Pins position 4 before it is searched, so a moved field stops the test here with a clear
    // cause.
    ASSERT_EQ(saleReturns.fields.at(4).item, "Invoice Date");
    ASSERT_EQ(purchaseReturns.fields.at(4).item, "Purchase Date");
    const QStringList dates = {"2024-03-05", "2024-05-03", "05/03/2024"}; // the last as typed long ago
    for (int i = 0; i < dates.size(); ++i) {
        addDocument(35, i + 1, {{"D1Date", dates[i]}});
        // D1Date is the same on each purchase return as a decoy: a search that read it in place of
        // D2Date would find all three for "2024-03-05".
        addDocument(25, i + 1, {{"D2Date", dates[i]}, {"D1Date", "2024-03-05"}});
    }
    struct Case
    {
        QString typed;
        QStringList docNos;
    };
    // Input is read day first: "05/03/2024" becomes 2024-03-05 and finds 1, and as plain text it
    // also finds 3. With blanks around it only the converted date matches. "31/02/2024" is no date
    // and "5/3/2024" lacks its leading zeros, so neither finds a row. "%/03/2024" works on the
    // stored text and reaches 3 alone.
    const Case cases[] = {
        {"05/03/2024", {"1", "3"}}, {" 05/03/2024 ", {"1"}}, {"05-03-2024", {"1"}}, {"2024-03-05", {"1"}},
        {"2024-03%", {"1"}},        {"%/03/2024", {"3"}},    {"31/02/2024", {}},    {"5/3/2024", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        EXPECT_EQ(found(saleReturns, 4, c.typed), c.docNos);
        EXPECT_EQ(found(purchaseReturns, 4, c.typed), c.docNos);
    }
    EXPECT_EQ(FindQuery::refusal(saleReturns.fields.at(4), ""), "Give invoice date to find.");
    EXPECT_EQ(FindQuery::refusal(purchaseReturns.fields.at(4), ""), "Give purchase date to find.");
}

// Each row left out differs from a listed one in a single respect, so a wrong join or filter shows
// up as one extra or missing number. Location, creator and editor must exist; the employee may be
// absent.
TEST_F(FindQueryTest, ListsTheYearsDocumentsOfTheTypeThatHaveTheirJoinedRows)
{
    // Document 2 is edited by this user and would drop out of the list without the row.
    db.exec("INSERT INTO users (UserID, UserName) VALUES (3, 'Clerk')");
    addDocument(32, 5, {{"TranDate", day(1)}, {"text1", "Alpha"}});
    addDocument(32, 2, {{"TranDate", day(9)}, {"UserEdited", 3}, {"text1", "Alpha"}});
    addDocument(32, 4, {{"TranDate", day(5)}, {"EmpID", 99}}); // no such employee: still listed
    addDocument(32, 3, {{"Cancel", 1}});                       // cancelled ones are listed too
    addDocument(32, 6, {{"LocationFrom", 99}});                // no such location
    addDocument(32, 7, {{"UserEdited", 8}});                   // no such editor
    addDocument(32, 8, {{"UserAdded", 8}});                    // no such creator
    addDocument(32, 9, {{"FYID", ctx.FYID + 1}});
    addDocument(41, 10, {{"LocationFrom", QVariant()}});
    addDocument(32, 1, {{"TranDate", day(9)}, {"text1", "alpha"}});

    EXPECT_EQ(listed(FindQuery::build(sales, ctx.FYID, std::nullopt, Order::ByNumber)),
              (QStringList{"1", "2", "3", "4", "5"}));
    // By date, and by number within a day.
    EXPECT_EQ(listed(FindQuery::build(sales, ctx.FYID, std::nullopt, Order::ByDate)),
              (QStringList{"3", "5", "4", "1", "2"}));
    // A narrowed list sorts the same rows.
    EXPECT_EQ(listed(FindQuery::build(sales, ctx.FYID, Search{7, "ALPHA"}, Order::ByDate)),
              (QStringList{"5", "1", "2"}));

    // The journal has no location: its voucher without one is listed.
    EXPECT_EQ(
        listed(FindQuery::build(FindConfigs::generalJournal(), ctx.FYID, std::nullopt, Order::ByNumber)),
        QStringList{"10"});
}

TEST_F(FindQueryTest, TheJournalsTableListsDescriptionsAndEmployees)
{
    // Only document 1 gets this employee, so the other two show what the list gives when there is
    // none.
    const qint64 emp = db.insert("Employees", {"EmpName"}, {"Sara Khan"});
    addDocument(41, 1, {{"Desc", "Rent for March"}, {"EmpID", emp}, {"tramount", 2500.0}});
    addDocument(41, 2, {{"Desc", "Petty RENT adjustment"}, {"tramount", 100.0}});
    addDocument(41, 3, {{"Desc", "Salaries"}, {"tramount", 2500.0}});

    const FindConfig& journal = FindConfigs::generalJournal();
    const FindQuery::Statement all = FindQuery::build(journal, ctx.FYID, std::nullopt, Order::ByNumber);
    // Run directly and not through listed(), which returns only the first column.
    const Recordset rows = db.query(all.sql, all.params);
    ASSERT_EQ(rows.recordCount(), 3);
    EXPECT_EQ(rows.value(0, 2).toString(), "Rent for March"); // column 2, "Description"
    EXPECT_EQ(rows.value(0, 3).toString(), "Sara Khan");      // column 3, "Employee"
    // A voucher without an employee keeps its row and has null in that column.
    EXPECT_TRUE(rows.value(1, 3).isNull());
    // The details for the panel follow the visible columns in the same row, so their position is
    // the column count plus the enum value.
    EXPECT_EQ(rows.value(0, journal.columns.size() + FindQuery::AddedBy).toString(), "Administrator");
    EXPECT_EQ(rows.value(0, journal.columns.size() + FindQuery::TimeEdited).toString(),
              "2024-03-02 17:45:30");

    EXPECT_EQ(found(journal, 2, "rent"), (QStringList{"1", "2"}));
    EXPECT_EQ(found(journal, 3, "2500"), (QStringList{"1", "3"}));
}

// The day is passed in, so the result does not depend on the clock.
TEST(DocumentDatesTest, PresetIsTodayInsideTheYearElseItsFirstDay)
{
    AppContext ctx;
    ctx.FYStart = QDate(2024, 7, 1);
    ctx.FYEnd = QDate(2025, 6, 30);
    struct Case
    {
        QDate today;
        QDate preset;
    };
    // Both ends of the year count as inside. Outside it the preset is the first day and not the
    // nearer end: 1 July 2025, one day late, gives 1 July 2024.
    const Case cases[] = {
        {QDate(2024, 7, 1), QDate(2024, 7, 1)},   {QDate(2025, 6, 30), QDate(2025, 6, 30)},
        {QDate(2024, 12, 9), QDate(2024, 12, 9)}, {QDate(2024, 6, 30), QDate(2024, 7, 1)},
        {QDate(2025, 7, 1), QDate(2024, 7, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(DocumentDates::preset(ctx, c.today), c.preset);
    }
}

} // namespace

namespace {

// Adds nothing to its base; it only groups the receipt and payment tests under a name of their
// own.
class CashFindTest : public FindQueryTest
{
};

TEST_F(CashFindTest, ReceiptsAndPaymentsSearchTheirOwnDocuments)
{
    addDocument(38, 1, {{"D1", "A-1234"}, {"text2", "Petty CASH"}, {"Carriage", 0}, {"Received", 500}});
    addDocument(38, 2, {{"D1", "91239"}, {"text2", "City Bank"}, {"Carriage", 12.5}, {"Received", 487.5}});
    addDocument(38, 3, {{"D1", "555"}, {"text2", "Cash in hand"}, {"Carriage", 0}, {"Cancel", 1}});
    // The payment carries the same cheque digits, cash name and amount as the receipts, so a
    // search that ignored the document type would list it among them.
    addDocument(28, 4,
                {{"D1", "1234"}, {"text2", "Cash in hand"}, {"Carriage", 0}, {"Tax1", 0}, {"Received", 500}});
    // A sale invoice with matching text, expected in neither list.
    addDocument(32, 5, {{"D1", "1234"}, {"text2", "Cash"}});

    struct Case
    {
        bool payment;
        int field;
        QString value;
        QStringList docNos;
    };
    // The cheque number is found anywhere in the value, unlike the purchase order pattern: "123"
    // is inside both "A-1234" and "91239". Tax "0" is a real search value and leaves out document
    // 2 with its 12.5.
    const Case cases[] = {
        {false, 4, "123", {"1", "2"}},  // the cheque number anywhere
        {false, 3, "cash", {"1", "3"}}, // any case; a cancelled receipt is listed
        {false, 5, "0", {"1", "3"}},    // no withholding tax
        {false, 5, "12.50", {"2"}},
        {false, 8, "500", {"1"}},
        {true, 4, "123", {"4"}},
        {true, 6, "0", {"4"}}, // receipts and payments carry no sales tax
        {true, 6, "1", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 '%3'").arg(c.payment).arg(c.field).arg(c.value).toStdString());
        const FindConfig& config = c.payment ? FindConfigs::bankPayments() : FindConfigs::bankReceipts();
        EXPECT_EQ(found(config, c.field, c.value), c.docNos);
    }
}

TEST_F(CashFindTest, EachFieldSaysWhatItNeeds)
{
    struct Case
    {
        bool payment;
        int field;
        QString value;
        QString message; // empty: accepted
    };
    // Fields 2 and 8 are worded differently for receipts and payments, so both configs are asked
    // about them.
    const Case cases[] = {
        {false, 0, "x", "Give serial no. to find."},
        {false, 2, "", "Give customer name to find."},
        {true, 2, "", "Give vendor name to find."},
        {false, 3, "", "Give cash or bank name to find."},
        {false, 4, "", "Give cheque no. to find."},
        {false, 5, "", "Give with-holding tax amount to find."},
        {false, 5, "abc", "Give with-holding tax amount to find."},
        {false, 6, "x", "Give sales tax amount to find."},
        {false, 7, "x", "Give discount amount to find."},
        {false, 8, "", "Give amount received to find."},
        {true, 8, "x", "Give amount paid to find."},
        {true, 8, "12", ""},
    };
    for (const Case& c : cases) {
        const FindConfig& config = c.payment ? FindConfigs::bankPayments() : FindConfigs::bankReceipts();
        EXPECT_EQ(FindQuery::refusal(config.fields.at(c.field), c.value), c.message) << c.field;
    }
    // The blank at the start of the column head is part of the expected text.
    EXPECT_EQ(FindConfigs::bankReceipts().fields.at(8).item, "Amount Received");
    EXPECT_EQ(FindConfigs::bankPayments().columns.at(9).head, " Amount Paid");
}

} // namespace
