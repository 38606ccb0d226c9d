/*
 * Runs the trial balance on the small book, renders the result as a print document and reads the
 * page items back by name. The expected texts come mostly from the same run's result, so what is
 * tested here is the layout choice, captions, formats and group sums, not the bookkeeping behind
 * them. The fixture adds a second sub type under main type 120 before each test, and the group
 * checks depend on it.
 */
#include "reports/statements/TrialBalancePrint.h"

#include "devtools/SmallBook.h"
#include "print/Format.h"
#include "support/PageTexts.h"

#include <QMap>

#include <cmath>

namespace {

using Columns = TrialBalancePrint::Columns;
using S = TrialBalance::Scope;

class TrialBalancePrintTest : public SmallBook
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first: the inserts below use its database and the start and
        // id of its financial year.
        SmallBook::SetUp();
        // A second sub type of the customers, so that one sub type's sums differ from its main type's.
        db.insert("AccLevel2", {"Level2ID", "L2AccName", "TypeID"}, {12002, "Staff Debtors", 120});
        db.insert("AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID"},
                  {12002001, "Staff A", 120, 12002});
        // Day 5 lies before the from-date of the variants test, so there the voucher is part of
        // the opening balance, while in the whole-year footer test it is a movement. Equal debit
        // and credit lines keep the book in balance.
        const qint64 jv = db.insert("Transactions", {"DocNo", "TranDate", "TranType", "FYID", "Cancel"},
                                    {9001, ctx.FYStart.addDays(5).toString(Qt::ISODate), 41, ctx.FYID, 0});
        db.insert("SubTransactions", {"TranNo", "AccCode", "Debit"}, {jv, 12002001, 500.25});
        db.insert("SubTransactions", {"TranNo", "AccCode", "Credit"}, {jv, 40001001, 500.25});
        ctx.BizName = "Brevora Traders";
        ctx.UName = "clerk";
        ctx.CurrencySymbol = "Rs";
    }

    static QStringList all(const Print::Document& doc, const QString& name) { return pageTexts(doc, name); }
    static QString last(const Print::Document& doc, const QString& name)
    {
        // A missing item gives a text that no expectation matches, so the test fails with a
        // readable difference instead of taking the last element of an empty list.
        const QStringList found = all(doc, name);
        return found.isEmpty() ? QString("<none>") : found.last();
    }
};

TEST_F(TrialBalancePrintTest, EachVariantPrintsItsAccountsCaptionsAndSums)
{
    struct Case
    {
        Columns columns;
        TrialBalance::Selection selection;
        const char* layout;
        const char* title;
        const char* label;
    };
    // A selection is written as scope, main type, sub type, first code, last code, and a scope
    // fills in just the places it uses. The label is "Trial Balance" only when the whole chart is
    // listed, whereas the title changes only for a range.
    const Case cases[] = {
        {Columns::Six, {S::All}, "AccBalRpt", "Trial Balance", "Trial Balance"},
        {Columns::Six, {S::MainType, 120}, "AccBalRpt", "Trial Balance", "Accounts Balances"},
        {Columns::Six, {S::SubType, 0, 12001}, "AccBalRpt", "Trial Balance", "Accounts Balances"},
        {Columns::Two, {S::All}, "AccBalRpt2", "Trial Balance", "Trial Balance"},
        {Columns::Two, {S::MainType, 120}, "AccBalRpt2", "Trial Balance", "Accounts Balances"},
        {Columns::Two, {S::SubType, 0, 12001}, "AccBalRpt2", "Trial Balance", "Accounts Balances"},
        {Columns::Six,
         {S::Range, 0, 0, 12001004, 21001003},
         "AccBalRptRange",
         "Account Balances",
         "Accounts Balances"},
        {Columns::Two,
         {S::Range, 0, 0, 12001004, 21001003},
         "AccBalRptRange2",
         "Account Balances",
         "Accounts Balances"},
    };
    const QDate from = ctx.FYStart.addMonths(1), to = ctx.FYStart.addMonths(7).addDays(-1);
    for (const Case& c : cases) {
        // Three scopes share one layout name, so the scope's number is added to tell the cases
        // apart in a failure message.
        SCOPED_TRACE(c.layout + std::string(" ") + std::to_string(int(c.selection.scope)));
        const TrialBalance::Result r = TrialBalance::run(ctx, c.selection, from, to);
        ASSERT_FALSE(r.six.isEmpty());
        EXPECT_EQ(TrialBalancePrint::layoutName(c.columns, c.selection.scope), c.layout);
        const Print::Document doc = TrialBalancePrint::render(ctx, r, c.columns, QDate(2027, 1, 2));
        EXPECT_EQ(doc.title, c.title);
        const Print::Page& first = doc.pages.first();
        EXPECT_EQ(first.find("CoName")->text, "Brevora Traders");
        EXPECT_EQ(first.find("ReportLabel")->text, c.label);
        EXPECT_EQ(first.find("ReportDate")->text, "From  " + Format::date(from, "mmmm dd, yyyy") + "  To  " +
                                                      Format::date(to, "mmmm dd, yyyy"));
        EXPECT_EQ(last(doc, "TtlLbl"), "Totals  Rs");
        EXPECT_EQ(last(doc, "PrintByLbl"), "Printed By: clerk");

        // Every listed account once, in code order, and the run's own totals at the foot.
        QStringList codes;
        // The six-column rows serve as the expected list for the two-column print as well, because
        // both shapes list the same accounts.
        for (const TrialBalance::Account& a : r.six)
            codes << QString::number(a.code);
        EXPECT_EQ(all(doc, "AccCode"), codes);
        // The six-column foot has no thousands separator and carries the opening and closing
        // texts; the two-column foot groups thousands and must have no opening label.
        if (c.columns == Columns::Six) {
            EXPECT_EQ(last(doc, "SumDebits"), Format::number(r.debitSum, "0.00;(0.00)"));
            EXPECT_EQ(last(doc, "SumCredits"), Format::number(r.creditSum, "0.00;(0.00)"));
            EXPECT_EQ(last(doc, "OBLbl"), r.openText());
            EXPECT_EQ(last(doc, "CBLbl"), r.closeText());
        } else {
            EXPECT_EQ(last(doc, "SumDebits"), Format::number(r.twoDebits, "#,##0.00;(#,##0.00)"));
            EXPECT_EQ(last(doc, "SumCredits"), Format::number(r.twoCredits, "#,##0.00;(#,##0.00)"));
            EXPECT_TRUE(all(doc, "OBLbl").isEmpty());
        }

        if (c.selection.scope == S::Range)
            continue;
        // Group heads carry their own sums: the sub-type form's main-type line holds the chosen
        // sub type's balance, not the whole main type's.
        QMap<int, double> bySub;
        // The map is ordered by sub type id, which makes the first entry of the list built from it
        // predictable.
        for (const TrialBalance::Account& a : r.accounts)
            bySub[a.level2Id] += a.cDiff();
        QStringList subBalances;
        for (auto it = bySub.cbegin(); it != bySub.cend(); ++it) {
            // Dividing by 100 drops the last two digits of a sub type id and leaves its main type:
            // 12002 / 100 is 120, while 21001 / 100 is 210 and is left out.
            const bool shown = c.selection.scope == S::All ||
                               (c.selection.scope == S::MainType && it.key() / 100 == 120) ||
                               it.key() == c.selection.level2Id;
            // Accounts without a sub type gather under key 0 and get no expected head. Balances
            // are expected without a sign, so a sum of -75.5 would be looked for as 75.50.
            if (it.key() > 0 && shown)
                subBalances << Format::number(std::abs(*it), "#,##0.00;(#,##0.00)");
        }
        const QStringList balances = all(doc, "TBalance");
        const QStringList subIds = all(doc, "Level2ID");
        EXPECT_EQ(subIds.size(), subBalances.size());
        if (c.selection.scope == S::SubType) {
            EXPECT_EQ(balances, (QStringList{subBalances.first(), subBalances.first()}));
            EXPECT_EQ(subIds, QStringList{"12001"});
        }
        if (c.selection.scope == S::MainType)
            EXPECT_EQ(subIds, (QStringList{"12001", "12002"}));
    }
}

// Two columns: each sub type's footer sums its accounts' debit and credit balances.
TEST_F(TrialBalancePrintTest, TwoColumnSubTypeFootersSumTheirAccounts)
{
    const TrialBalance::Result r = TrialBalance::run(ctx, {S::MainType, 120}, ctx.FYStart, ctx.FYEnd);
    const Print::Document doc = TrialBalancePrint::render(ctx, r, Columns::Two);
    double debtors = 0, staff = 0;
    // Anything outside 12001 counts as staff, which holds because main type 120 has just the two
    // sub types here. A credit balance adds 0 to the debit column: 500.25 adds 500.25, -30 adds
    // nothing.
    for (const TrialBalance::Account& a : r.two)
        (a.level2Id == 12001 ? debtors : staff) += std::max(0.0, a.cDiff());
    EXPECT_DOUBLE_EQ(staff, 500.25);
    EXPECT_EQ(all(doc, "SubDebits"), (QStringList{Format::number(debtors, "#,##0.00;(#,##0.00)"), "500.25"}));
}

} // namespace
