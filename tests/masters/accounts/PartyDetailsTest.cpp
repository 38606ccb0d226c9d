/*
 * Checks the rules behind the customer, supplier and bank editors without opening a window. One
 * set of PartyDetails functions serves all three, and a PartySettings object selects the wording
 * and the fields that apply. The check functions return an ordered list of which the tests read
 * the first refusal, so the order of the checks is tested along with their texts. Regions,
 * employees and ledger lines are inserted first because the functions look them up in the
 * database.
 */
#include "masters/accounts/PartyDetails.h"

#include "masters/accounts/ChartAccounts.h"
#include "support/DbFixture.h"

#include <functional>

namespace {

using PartyDetails::AccountInput;

// The insert helpers return the id of the new row, so tests can link rows without assuming any
// numbers.
class PartyDetailsTest : public DbFixture
{
protected:
    QVariant addRegion(const QString& name) { return db.insert("Regions1", {"Region1Name"}, {name}); }
    QVariant addSubRegion(const QString& name, const QVariant& region)
    {
        return db.insert("Regions2", {"Region2Name", "Region1ID"}, {name, region});
    }
    QVariant addEmployee(const QString& name)
    {
        return db.insert("Employees", {"EmpName", "Status"}, {name, 0});
    }

    // Text of the first refusal, empty when every check passes.
    static QString refusal(const QList<ChartCheck>& checks)
    {
        // firstRefusal() gives an index into the list, or a negative number when all checks pass.
        // The text is a callable, so the wording is produced only for the check that is reported.
        const int i = ChartChecks::firstRefusal(checks);
        return i < 0 ? QString() : checks[i].text();
    }
    static QString refusalTitle(const QList<ChartCheck>& checks)
    {
        const int i = ChartChecks::firstRefusal(checks);
        return i < 0 ? QString() : checks[i].title;
    }
};

// Starts with an input in which everything is wrong and mends one field per round, so the messages
// appear in the order of the checks. The fixes follow the order for customers, the editor with the
// most checks.
TEST_F(PartyDetailsTest, AccountSaveChecksComeInTheirOrderForEachEditor)
{
    const QVariant north = addRegion("North");
    const QVariant lahore = addSubRegion("Lahore", north);
    const QVariant amir = addEmployee("Amir");

    // Start from an input that fails everything, fix one thing at a time, and record each
    // refusal as it comes up.
    const QList<std::function<void(AccountInput&)>> fixes = {
        [](AccountInput& in) { in.adding = true; },          [](AccountInput& in) { in.code = "12001005"; },
        [](AccountInput& in) { in.name = "Ali"; },           [](AccountInput& in) { in.isDefault = false; },
        [&](AccountInput& in) { in.region1Id = north; },     [&](AccountInput& in) { in.region2Id = lahore; },
        [](AccountInput& in) { in.sectorId = 1; },           [&](AccountInput& in) { in.empId = amir; },
        [](AccountInput& in) { in.creditLimit = "1500.5"; }, [](AccountInput& in) { in.creditDays = "30"; },
    };
    struct Case
    {
        const PartySettings* s;
        QStringList messages;
    };
    // Only customers are checked for region, sub region, sector and account manager. Suppliers
    // skip these four but still need numeric credit days, which banks do not.
    const QList<Case> cases = {
        {&PartySettings::customers(),
         {"Click on Add Button before adding customer.",
          "You have added maximum number of customers in the selected sub account type.",
          "Enter customer name to save.", "This is a default account. You cannot edit it.",
          "Select correct region name.", "Select correct sub region name.", "Select correct sector name.",
          "Select correct account manager name.", "Enter numeric credit limit.",
          "Enter numeric credit days."}},
        {&PartySettings::vendors(),
         {"Click on Add Button before adding supplier.",
          "You have added maximum number of suppliers in the selected sub account type.",
          "Enter supplier name to save.", "This is a default account. You cannot edit it.",
          "Enter numeric credit limit.", "Enter numeric credit days."}},
        // A bank's credit days are hidden: never refused, settled to 0.
        {&PartySettings::banks(),
         {"Click on Add Button before adding bank.",
          "You have added maximum number of banks in the selected sub account type.",
          "Enter bank name to save.", "This is a default account. You cannot edit it.",
          "Enter numeric credit limit."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s->windowName.toStdString());
        AccountInput in;
        // These three start out wrong explicitly; the other fields are wrong just by being left at
        // their defaults.
        in.isDefault = true;
        in.creditLimit = "";
        in.creditDays = "3/0";
        QStringList seen;
        for (const auto& fix : fixes) {
            const QList<ChartCheck> checks = PartyDetails::accountSaveChecks(*c.s, db, in);
            const QString text = refusal(checks);
            // A fix for a field the editor does not check leaves the refusal unchanged. For
            // suppliers the credit limit message stays through the region, sector and employee
            // fixes, and it must be recorded once.
            if (!text.isEmpty() && (seen.isEmpty() || seen.last() != text)) {
                seen << text;
                EXPECT_EQ(refusalTitle(checks), "Cannot Save");
            }
            // Applied after the refusal is recorded, so the first round sees the untouched input.
            // The state after the last fix is checked below the loop.
            fix(in);
        }
        EXPECT_EQ(seen, c.messages);
        EXPECT_EQ(refusal(PartyDetails::accountSaveChecks(*c.s, db, in)), QString())
            << "all fixed, it passes";
    }
}

// It is not enough that both ids exist: the sub region must belong to the chosen region. Lahore
// passes with North and is refused with South.
TEST_F(PartyDetailsTest, TheSubRegionMustBeOneOfTheChosenRegion)
{
    const QVariant north = addRegion("North");
    const QVariant south = addRegion("South");
    const QVariant lahore = addSubRegion("Lahore", north);
    const QVariant karachi = addSubRegion("Karachi", south);
    struct Case
    {
        QVariant region, subRegion;
        QString expected;
    };
    const QString wrongSub = "Select correct sub region name.";
    // Empty braces stand for a null id, meaning nothing chosen, or for an empty message, meaning
    // that all checks pass. With both rules in play the region is reported before the sub region.
    const QList<Case> cases = {
        {north, lahore, {}},
        {south, karachi, {}},
        {north, karachi, wrongSub},
        {south, lahore, wrongSub},
        {north, {}, wrongSub},
        {{}, lahore, "Select correct region name."},
        {1, 1, {}}, // the built-in region and sub region
    };
    for (const Case& c : cases) {
        // Everything apart from the two regions is valid, so a refusal can only come from them.
        AccountInput in;
        in.adding = true;
        in.code = "12001002";
        in.name = "Ali";
        in.region1Id = c.region;
        in.region2Id = c.subRegion;
        in.sectorId = 1;
        in.empId = addEmployee("Amir");
        in.creditLimit = "0";
        in.creditDays = "0";
        EXPECT_EQ(refusal(PartyDetails::accountSaveChecks(PartySettings::customers(), db, in)), c.expected)
            << c.region.toString().toStdString() << "/" << c.subRegion.toString().toStdString();
    }
}

// The lists are sorted by name without regard to case: "north" stands before "South", although a
// plain byte order would put it last.
TEST_F(PartyDetailsTest, PickListsOfferTheirTableByNameAndSubRegionsOfTheRegion)
{
    const QVariant north = addRegion("north");
    const QVariant south = addRegion("South");
    addSubRegion("Multan", north);
    addSubRegion("Lahore", north);
    addSubRegion("Karachi", south);
    auto names = [](const QList<RegionLists::Row>& rows) {
        QStringList out;
        for (const auto& r : rows)
            out << r.name;
        return out;
    };
    EXPECT_EQ(names(PartyDetails::regions(db)), QStringList({"General", "north", "South"}))
        << "the built-in region is offered to customers";
    EXPECT_EQ(names(PartyDetails::subRegions(db, north)), QStringList({"Lahore", "Multan"}));
    // A missing filter and a null filter are different things. std::nullopt asks for the sub
    // regions of all regions, while a null id, as below, matches no region and gives an empty
    // list.
    EXPECT_EQ(names(PartyDetails::subRegions(db, std::nullopt)),
              QStringList({"General", "Karachi", "Lahore", "Multan"}));
    EXPECT_TRUE(PartyDetails::subRegions(db, QVariant()).isEmpty()) << "no region matched: no sub region";

    // Status 1 marks an employee who has left; addEmployee() stores 0.
    db.insert("Employees", {"EmpName", "Status"}, {"Zia", 1});
    addEmployee("Amir");
    EXPECT_EQ(names(PartyDetails::employees(db)), QStringList({"Amir", "Zia"})) << "leavers included";
}

// The same input goes to all three editors. Customers store the chosen ids, while suppliers and
// banks store 0 for the employee and 1 for the sector and both regions, whatever the input holds.
TEST_F(PartyDetailsTest, AccountValuesFollowTheEditor)
{
    AccountInput in;
    in.adding = true;
    // The code starts with 990, which is the number of none of the three main types. It shows that
    // Level1ID comes from the editor's settings and not from the digits of the code.
    in.code = "99001001";
    in.name = "  Ali  ";
    in.region1Id = 4;
    in.region2Id = 7;
    in.sectorId = 3;
    in.empId = 5;
    in.creditLimit = "1500.5";
    in.creditDays = "";
    // Only three texts are given. The remaining text columns must be stored as empty text and not
    // as NULL.
    in.texts = {{"Contact", " Mr. O'Brien "}, {"Website", "HBL"}, {"Branch", ""}};
    const QStringList cols = ChartAccounts::accountColumns();
    struct Case
    {
        const PartySettings* s;
        int level1;
        QVariantList ids; // EmpID, SectorID, Region1ID, Region2ID
    };
    const QList<Case> cases = {
        {&PartySettings::customers(), 120, {5, 3, 4, 7}},
        {&PartySettings::vendors(), 210, {0, 1, 1, 1}},
        {&PartySettings::banks(), 110, {0, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s->windowName.toStdString());
        const QVariantList v = PartyDetails::accountValues(*c.s, in, "99001");
        // Must stop the test on a mismatch, since the lookups below index into this list.
        ASSERT_EQ(v.size(), 24);
        // Finds a value by its column name, which works because the values come in the same order
        // as accountColumns().
        auto at = [&](const char* column) { return v[cols.indexOf(QString::fromLatin1(column))]; };
        EXPECT_EQ(at("AccCode").toLongLong(), 99001001);
        EXPECT_EQ(at("AccName").toString(), "  Ali  ") << "texts as typed";
        EXPECT_EQ(at("Level1ID").toInt(), c.level1);
        EXPECT_EQ(at("Level2ID").toInt(), 99001);
        EXPECT_EQ(at("Contact").toString(), " Mr. O'Brien ");
        EXPECT_EQ(at("Website").toString(), "HBL");
        EXPECT_FALSE(at("Remarks").isNull()) << "an absent text is the empty text";
        EXPECT_EQ(at("Remarks").toString(), "");
        EXPECT_DOUBLE_EQ(at("CreditLimit").toDouble(), 1500.5);
        // The credit days were left blank and are stored as 0.
        EXPECT_EQ(at("CreditTerms").toInt(), 0);
        EXPECT_EQ(at("Default").toInt(), 0);
        EXPECT_EQ(QVariantList({at("EmpID").toInt(), at("SectorID").toInt(), at("Region1ID").toInt(),
                                at("Region2ID").toInt()}),
                  c.ids);
    }
}

// The guards run in order: no row to delete, a default account, then ledger lines. An account that
// is only named as the party of an order can still be deleted.
TEST_F(PartyDetailsTest, DeleteGuardsAndQuestionOfEachEditor)
{
    db.insert("AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID", "Default"},
              {12001005, "Ali", 120, 12001, 0});
    // A ledger line in an earlier year, on a cancelled document, still guards the account.
    const qint64 tran =
        db.insert("Transactions", {"DocNo", "TranType", "FYID", "Cancel"}, {1, 32, ctx.FYID - 1, 1});
    db.insert("SubTransactions", {"TranNo", "AccCode", "Debit"}, {tran, 12001005, 10.0});
    db.insert("AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID", "Default"},
              {12001006, "Bilal", 120, 12001, 0});
    // Named on an order only (no ledger line): deletable.
    db.insert("Transactions", {"DocNo", "TranType", "FYID", "partycode"}, {1, 93, ctx.FYID, 12001006});

    struct Case
    {
        bool hasRows;
        QString code, name;
        bool isDefault;
        QString title, text;
    };
    // The first case has no row at all and carries its own title. The last has an empty title and
    // text, which means that no guard refuses.
    const QList<Case> cases = {
        {false, "", "", false, "No Customer Found", "There is no customer to be deleted."},
        {true, "12001001", "Walk-in", true, "Cannot Delete",
         "This is a default account. You cannot delete it."},
        {true, "12001005", "Ali", false, "Cannot Delete",
         "There have been ledger entries recorded for the selected account, Ali."},
        {true, "12001006", "Bilal", false, "", ""},
    };
    for (const Case& c : cases) {
        const auto guards = PartyDetails::accountDeleteGuards(PartySettings::customers(), db, c.hasRows,
                                                              c.code, c.name, c.isDefault);
        EXPECT_EQ(refusalTitle(guards), c.title) << c.code.toStdString();
        EXPECT_EQ(refusal(guards), c.text) << c.code.toStdString();
    }
    // Here only the settings differ, to show that title and text take the party word from them.
    EXPECT_EQ(
        refusalTitle(PartyDetails::accountDeleteGuards(PartySettings::vendors(), db, false, "", "", false)),
        "No Supplier Found");
    EXPECT_EQ(refusal(PartyDetails::accountDeleteGuards(PartySettings::banks(), db, false, "", "", false)),
              "There is no bank to be deleted.");
    EXPECT_EQ(PartyDetails::accountDeleteQuestion(PartySettings::banks(), "HBL (Acc No. 1)"),
              "Are you sure, you want to delete this selected bank, HBL (Acc No. 1)?");
    EXPECT_EQ(PartyDetails::accountDeleteQuestion(PartySettings::vendors(), "Zed"),
              "Are you sure, you want to delete this selected supplier, Zed?");
}

// The rules for sub types are the same in the three editors; only the word for the parties
// changes.
TEST_F(PartyDetailsTest, TypeChecksNameTheEditorsParties)
{
    struct Case
    {
        const PartySettings* s;
        QString full, holds;
    };
    const QList<Case> cases = {
        {&PartySettings::customers(), "You have added maximum number of sub account types in customers.",
         "There have been customers present in this sub account type. Delete them before deleting it."},
        {&PartySettings::vendors(), "You have added maximum number of sub account types in suppliers.",
         "There have been suppliers present in this sub account type. Delete them before deleting it."},
        {&PartySettings::banks(), "You have added maximum number of sub account types in banks.",
         "There have been banks present in this sub account type. Delete them before deleting it."},
    };
    // Banks start without sub types, so one with an account is created here to give the delete
    // guard something to find.
    db.insert("AccLevel2", {"Level2ID", "L2AccName", "TypeID"}, {11001, "Current", 110});
    db.insert("AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID"}, {11001001, "HBL", 110, 11001});
    // For each main type, the sub type that has at least one account and must therefore be
    // refused.
    const QMap<int, QString> heldType = {{120, "12001"}, {210, "21001"}, {110, "11001"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s->windowName.toStdString());
        EXPECT_EQ(refusal(PartyDetails::typeSaveChecks(*c.s, {false, false, "", ""})),
                  "Click on Add Button before adding sub account types.");
        // An empty code means the range is full. This is refused even though a name is present.
        EXPECT_EQ(refusal(PartyDetails::typeSaveChecks(*c.s, {true, true, "", "X"})), c.full);
        EXPECT_EQ(refusal(PartyDetails::typeSaveChecks(*c.s, {true, true, "12002", ""})),
                  "Enter sub account type to save.");
        // A single blank counts as a name: the check refuses empty text only and does not trim.
        EXPECT_EQ(refusal(PartyDetails::typeSaveChecks(*c.s, {true, false, "12002", " "})), QString());

        EXPECT_EQ(refusalTitle(PartyDetails::typeDeleteGuards(*c.s, db, false, "")), "No Sub Account Type");
        EXPECT_EQ(refusal(PartyDetails::typeDeleteGuards(*c.s, db, true, heldType[c.s->typeId])), c.holds);
        // No account belongs to 12077, so the guard lets it pass for each editor.
        EXPECT_EQ(refusal(PartyDetails::typeDeleteGuards(*c.s, db, true, "12077")), QString());
    }
}

// Covers the text forms: the bank name joined with its account number, the test for a number, and
// a number shown as text.
TEST_F(PartyDetailsTest, BankAccountNameNumbersAndTheirText)
{
    // The number is added in brackets only when there is one. Nothing is trimmed, so an empty bank
    // name leaves a leading space and blanks inside the parts are kept.
    const QList<std::tuple<QString, QString, QString>> names = {
        {"HBL", "0123-45", "HBL (Acc No. 0123-45)"},
        {"HBL", "", "HBL"},
        {"", "77", " (Acc No. 77)"},
        {" Meezan ", " 9 ", " Meezan  (Acc No.  9 )"},
    };
    for (const auto& [bank, no, expected] : names)
        EXPECT_EQ(PartyDetails::bankAccountName(bank, no), expected);

    // A number needs at least one digit and at most one point. The point may come first or last,
    // so "12." and ".5" pass while "." alone does not.
    const QList<std::pair<QString, bool>> numeric = {{"0", true},      {"1500.50", true}, {"12.", true},
                                                     {".5", true},     {"", false},       {".", false},
                                                     {"1.2.3", false}, {"3/0", false},    {"abc", false}};
    for (const auto& [text, expected] : numeric)
        EXPECT_EQ(PartyDetails::isNumeric(text), expected) << text.toStdString();

    // Whole numbers show no decimals, and large ones must be written out in full. Qt's default
    // format for a double keeps six digits and would turn 10000000 into 1e+07. A null value gives
    // empty text, not 0.
    const QList<std::pair<QVariant, QString>> shown = {{0.0, "0"},
                                                       {30.0, "30"},
                                                       {1500.5, "1500.5"},
                                                       {10000000.0, "10000000"},
                                                       {99999999999999.0, "99999999999999"},
                                                       {QVariant(), ""},
                                                       {QStringLiteral(""), ""}};
    for (const auto& [value, expected] : shown)
        EXPECT_EQ(PartyDetails::numberText(value), expected) << value.toString().toStdString();
}

} // namespace
