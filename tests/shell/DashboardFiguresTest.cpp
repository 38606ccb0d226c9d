/*
 * Checks the figures on the dashboard (the day's sales, the movement of cash, customers and
 * vendors, and the items due for reorder) against small sets of books written straight into the
 * tables. Some tests compare the finished label texts with amounts worked out by hand. Others
 * change documents one step at a time and compare the numbers after each step, for the account
 * groups with a recount from the lines. The steps in such a list build on each other, so their
 * order is part of the test.
 */
#include "shell/DashboardFigures.h"

#include "masters/accounts/ChartAccounts.h"
#include "shell/YearClear.h"
#include "stock/StockMoves.h"
#include "support/DbFixture.h"
#include "support/KeptRecount.h"

#include <cmath>
#include <functional>

namespace {

class DashboardFiguresTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        start = ctx.FYStart;
        day = start.addDays(10);
        // These give the cash group an account of main type 110 besides 100, and the customers a
        // second account, so a figure read from one account alone would come out wrong.
        db.exec("INSERT INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID) VALUES "
                "(11001001, 'City Bank', 110, 11001), (12001002, 'Second Customer', 120, 12001)");
    }

    // A fyid of 0 stands for the year in use. Only the header is written: the sales figure needs
    // no more than its tramount, while the account figures need lines added with line().
    qint64 doc(int type, const QDate& date, double amount = 0, bool cancelled = false, int fyid = 0)
    {
        return db.insert(
            "Transactions", {"DocNo", "TranDate", "TranType", "tramount", "FYID", "Cancel"},
            {++number, date.toString(Qt::ISODate), type, amount, fyid ? fyid : ctx.FYID, cancelled ? 1 : 0});
    }
    qint64 number = 1; // a document's own; the year's opening is No. 1

    qint64 line(qint64 tranNo, int account, double debit, double credit)
    {
        // A zero amount is stored as NULL, so a line fills one side only and its readers have to
        // take the empty side as 0.
        return db.insert(
            "SubTransactions", {"TranNo", "AccCode", "Debit", "Credit"},
            {tranNo, account, debit ? QVariant(debit) : QVariant(), credit ? QVariant(credit) : QVariant()});
    }

    // The two amounts feed different figures: amount goes on the debit and the credit line,
    // trAmount on the header, where sales are read. Entries that are no sale or return leave
    // trAmount at 0.
    void entry(int type, const QDate& date, int debitAcc, int creditAcc, double amount, double trAmount = 0,
               bool cancelled = false, int fyid = 0)
    {
        const qint64 t = doc(type, date, trAmount, cancelled, fyid);
        line(t, debitAcc, amount, 0);
        line(t, creditAcc, 0, amount);
    }

    // A small year: opening balances, sales and a return, receipts and payments, one purchase,
    // and documents that must never count.
    void books()
    {
        // Debits of 5,000, 2,000 and 3,000 meet credits of 4,000 and 6,000, so the opening
        // balances at 10,000.
        const qint64 opening = doc(11, start.addDays(-1));
        line(opening, 10001001, 5000, 0); // cash
        line(opening, 11001001, 2000, 0); // bank
        line(opening, 12001001, 3000, 0); // customer
        line(opening, 21001001, 0, 4000); // vendor
        line(opening, 32001001, 0, 6000);

        entry(32, day.addDays(-3), 12001001, 40001001, 1000, 1000); // earlier sale
        entry(32, day, 12001002, 40001001, 2500, 2500);             // the day's sale
        entry(35, day, 40001002, 12001001, 400, 400);               // the day's return
        entry(31, day, 12001001, 40001001, 100, 100);               // sales tax invoice
        entry(38, day, 10001001, 12001001, 700);                    // customer receipt into cash
        entry(22, day, 50001002, 21001001, 1500);                   // purchase
        entry(28, day, 21001001, 11001001, 800);                    // vendor paid from the bank
        entry(39, day.addDays(1), 10001001, 40001001, 50);          // after the day

        entry(32, day, 12001001, 40001001, 9999, 9999, true);                  // cancelled
        // This and the next entry are dated inside the year in use but filed under the next FYID,
        // so the year number, not the date, has to keep them out.
        entry(32, day, 10001001, 40001001, 12345, 12345, false, ctx.FYID + 1); // another year
        entry(38, day.addDays(-1), 10001001, 12001001, 777, 0, false, ctx.FYID + 1);
    }

    QDate start, day;
};

TEST_F(DashboardFiguresTest, FiguresOfTheDayFromTheBooks)
{
    books();
    struct Case
    {
        const char* when;
        QDate date;
        QHash<QString, QString> expected;
    };
    // In each group label 1 is the opening, 2 the increase, 3 the decrease and 4 the result. For
    // the day, sales are 2,500 + 100 - 400 = 2,200, cash is 7,000 + 700 - 800 = 6,900, and
    // customers are 3,000 + 1,000 = 4,000, then + 2,600 - 1,100 = 5,500. Vendors are read from the
    // credit side, so 4,000 + 1,500 - 800 = 4,700 shows as a positive amount.
    const Case cases[] = {
        {"the day",
         day,
         {{"SLbl", "Rs. 2,200"},
          {"C1Lbl", "Rs. 7,000"},
          {"C2Lbl", "Rs. 700"},
          {"C3Lbl", "Rs. (800)"},
          {"C4Lbl", "Rs. 6,900"},
          {"D1Lbl", "Rs. 4,000"},
          {"D2Lbl", "Rs. 2,600"},
          {"D3Lbl", "Rs. (1,100)"},
          {"D4Lbl", "Rs. 5,500"},
          {"V1Lbl", "Rs. 4,000"},
          {"V2Lbl", "Rs. 1,500"},
          {"V3Lbl", "Rs. (800)"},
          {"V4Lbl", "Rs. 4,700"}}},
        // The opening transaction's day: its lines are that day's movements.
        {"year opening",
         start.addDays(-1),
         {{"SLbl", "NIL"},
          {"C1Lbl", "NIL"},
          {"C2Lbl", "Rs. 7,000"},
          {"C3Lbl", "NIL"},
          {"C4Lbl", "Rs. 7,000"},
          {"D1Lbl", "NIL"},
          {"D2Lbl", "Rs. 3,000"},
          {"D3Lbl", "NIL"},
          {"D4Lbl", "Rs. 3,000"},
          {"V1Lbl", "NIL"},
          {"V2Lbl", "Rs. 4,000"},
          {"V3Lbl", "NIL"},
          {"V4Lbl", "Rs. 4,000"}}},
        // A day with only the earlier sale; the day after holds only a cash receipt.
        {"earlier sale",
         day.addDays(-3),
         {{"SLbl", "Rs. 1,000"}, {"D1Lbl", "Rs. 3,000"}, {"D2Lbl", "Rs. 1,000"}, {"D4Lbl", "Rs. 4,000"}}},
        {"day after",
         day.addDays(1),
         {{"SLbl", "NIL"}, {"C1Lbl", "Rs. 6,900"}, {"C2Lbl", "Rs. 50"}, {"C4Lbl", "Rs. 6,950"}}},
        // After the last document opening and current agree and nothing moves.
        {"year end",
         ctx.FYEnd,
         {{"SLbl", "NIL"},
          {"C1Lbl", "Rs. 6,950"},
          {"C2Lbl", "NIL"},
          {"C3Lbl", "NIL"},
          {"C4Lbl", "Rs. 6,950"},
          {"D1Lbl", "Rs. 5,500"},
          {"D4Lbl", "Rs. 5,500"},
          {"V1Lbl", "Rs. 4,700"},
          {"V4Lbl", "Rs. 4,700"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        const QHash<QString, QString> texts = DashboardFigures::texts(ctx, c.date);
        // Only the labels named in a case are compared. A label missing from the texts gives an
        // empty string, which matches no expected value.
        for (auto it = c.expected.cbegin(); it != c.expected.cend(); ++it)
            EXPECT_EQ(texts.value(it.key()), it.value()) << it.key().toStdString();
    }
    EXPECT_TRUE(msgs.calls().isEmpty());
}

TEST_F(DashboardFiguresTest, ADayWithOnlyASaleReturnReadsNegative)
{
    // With no sale to offset it, the return alone makes the sum -300: brackets in the text, a
    // minus sign in the number.
    entry(35, day, 40001002, 12001001, 300, 300);
    EXPECT_EQ(DashboardFigures::texts(ctx, day).value("SLbl"), QStringLiteral("Rs. (300)"));
    EXPECT_DOUBLE_EQ(DashboardFigures::sales(db, ctx.FYID, day), -300);
}

TEST_F(DashboardFiguresTest, TheDaysSalesFollowEveryChangeToItsDocuments)
{
    // These documents get no lines, so the sales figure has to come from the headers.
    const qint64 sale = doc(32, day, 2500);
    const qint64 ret = doc(35, day, 400);
    const qint64 tax = doc(31, day, 100);
    const qint64 earlier = doc(32, day.addDays(-3), 1000);
    const qint64 cancelled = doc(32, day, 9999, true);
    doc(22, day, 1500); // a purchase never counts
    struct Step
    {
        const char* change;
        const char* sql;
        QVariantList params;
        // The sales expected after the step, on the day and three days before it, where the sale
        // of 1,000 stands until a step moves it.
        double onTheDay;
        double threeDaysBefore;
    };
    // Each total follows from the one before. Turning the moved sale of 1,000 into a return swings
    // the sum by 2,000, from 13,749.35 to 11,749.35. Deleting the sale of 2,650.35 takes 1,750.35
    // to -900, and an empty amount counts as 0, so the 100 of the tax invoice drops out and leaves
    // -1,000.
    const Step steps[] = {
        {"as written", "SELECT 1", {}, 2200, 1000},
        {"an amount edited",
         "UPDATE Transactions SET tramount = 2650.35 WHERE TranNo = ?",
         {sale},
         2350.35,
         1000},
        {"moved onto the day",
         "UPDATE Transactions SET TranDate = ? WHERE TranNo = ?",
         {day.toString(Qt::ISODate), earlier},
         3350.35,
         0},
        {"the return cancelled",
         "UPDATE Transactions SET \"Cancel\" = 1 WHERE TranNo = ?",
         {ret},
         3750.35,
         0},
        {"a cancelled sale restored",
         "UPDATE Transactions SET \"Cancel\" = 0 WHERE TranNo = ?",
         {cancelled},
         13749.35,
         0},
        {"a sale turned into a return",
         "UPDATE Transactions SET TranType = 35 WHERE TranNo = ?",
         {earlier},
         11749.35,
         0},
        {"moved to another year",
         "UPDATE Transactions SET FYID = FYID + 1 WHERE TranNo = ?",
         {cancelled},
         1750.35,
         0},
        {"deleted", "DELETE FROM Transactions WHERE TranNo = ?", {sale}, -900, 0},
        {"an amount left empty", "UPDATE Transactions SET tramount = NULL WHERE TranNo = ?", {tax}, -1000, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.change);
        db.exec(s.sql, s.params);
        EXPECT_DOUBLE_EQ(DashboardFigures::sales(db, ctx.FYID, day), s.onTheDay);
        EXPECT_DOUBLE_EQ(DashboardFigures::sales(db, ctx.FYID, day.addDays(-3)), s.threeDaysBefore);
    }
}

// The movement of the accounts of some main types over a day, counted from the lines.
DashboardFigures::Movement recount(const Database& db, int fyid, const QList<int>& mainTypes,
                                   const QDate& day)
{
    // The values follow the order of the question marks: a date for each of the three sums, the
    // year, the last date, then the main types. A new mark in the SQL needs its value at the same
    // place here.
    QVariantList params{day.toString(Qt::ISODate), day.toString(Qt::ISODate), day.toString(Qt::ISODate), fyid,
                        day.toString(Qt::ISODate)};
    QStringList marks;
    for (const int t : mainTypes) {
        marks << "?";
        params << t;
    }
    // The join on AccLevel3 leaves out lines whose account is not in the chart. Dates are ISO
    // text, so comparing them as text gives date order, and an empty Cancel counts as not
    // cancelled.
    const Recordset r = db.query(
        "SELECT SUM(CASE WHEN t.TranDate < ? THEN COALESCE(s.Debit, 0) - COALESCE(s.Credit, 0) ELSE 0 END),"
        " SUM(CASE WHEN t.TranDate = ? THEN COALESCE(s.Debit, 0) ELSE 0 END),"
        " SUM(CASE WHEN t.TranDate = ? THEN COALESCE(s.Credit, 0) ELSE 0 END)"
        " FROM SubTransactions s JOIN Transactions t ON t.TranNo = s.TranNo"
        " JOIN AccLevel3 a ON a.AccCode = s.AccCode"
        " WHERE COALESCE(t.\"Cancel\", 0) = 0 AND t.FYID = ? AND t.TranDate <= ? AND a.Level1ID IN (" +
            marks.join(',') + ')',
        params);
    DashboardFigures::Movement m;
    m.opening = r.value(0, 0).toDouble();
    m.debits = r.value(0, 1).toDouble();
    m.credits = r.value(0, 2).toDouble();
    // The balance is debit minus credit for every group, so money owed to vendors is negative
    // here, unlike in the label texts.
    m.current = m.opening + m.debits - m.credits;
    return m;
}

// Rounding to whole cents removes the tiny differences left by adding doubles in another order:
// 655.35 becomes 65535. Joined in one string, the four numbers need one comparison, and a failure
// prints them all.
std::string cents(const DashboardFigures::Movement& m)
{
    auto c = [](double v) { return std::to_string(std::llround(v * 100)); };
    return c(m.opening) + ' ' + c(m.debits) + ' ' + c(m.credits) + ' ' + c(m.current);
}

TEST_F(DashboardFiguresTest, CashCustomersAndVendorsFollowEveryChangeToTheirLines)
{
    books();
    db.exec("INSERT INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID) VALUES (21001002, 'Supplier', 210, "
            "21001)");
    const qint64 receipt = doc(38, day);
    const qint64 cashLeg = line(receipt, 10001001, 640, 0);
    const qint64 customerLeg = line(receipt, 12001002, 0, 640);
    const qint64 payment = doc(28, day.addDays(-2));
    line(payment, 21001002, 310.45, 0);
    line(payment, 11001001, 0, 310.45);
    // Posted before its account was in the chart: it counts from the day the chart has it.
    const qint64 early = doc(38, day);
    line(early, 10001001, 90, 0);
    line(early, 12001077, 0, 90);

    using namespace KeptRecount;
    // The steps depend on what earlier ones left behind. Once its customer leg is re-saved to
    // 21001002, the receipt credits that vendor with 640. The payment is already deleted when the
    // account is removed, so this 640 is what the removal takes out of the vendor figures.
    const Step steps[] = {
        {"as posted", [] {}},
        statement(db, "an amount re-saved", "UPDATE SubTransactions SET Debit = 655.35 WHERE Serial = ?",
                  {cashLeg}),
        statement(db, "a line re-saved to a vendor",
                  "UPDATE SubTransactions SET AccCode = 21001002 WHERE Serial = ?", {customerLeg}),
        {"a line added on re-save", [&] { line(receipt, 11001001, 0, 15.35); }},
        statement(db, "a line dropped on re-save", "DELETE FROM SubTransactions WHERE Serial = ?", {cashLeg}),
        statement(db, "moved to the day before", "UPDATE Transactions SET TranDate = ? WHERE TranNo = ?",
                  {day.addDays(-1).toString(Qt::ISODate), receipt}),
        cancelled(db, payment),
        restored(db, payment),
        deleted(db, payment),
        {"a vendor account removed", [&] { ChartAccounts::removeAccount(db, 21001002); }},
        changed(db, "moved to another year", "FYID = FYID + 1", receipt),
        {"a bank made a customer account",
         [&] {
             // Account 11001001 goes from main type 110 to 120. Its balance, by now 2,000 - 800 =
             // 1,200 at the end of the day, has to leave the cash group and join the customers,
             // although the lines themselves are unchanged.
             ChartAccounts::saveAccount(db, false,
                                        ChartAccounts::accountValues(11001001, "City Bank", 120, 12001, {}));
         }},
        statement(db, "an account added to the chart",
                  "INSERT INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID) VALUES (12001077, 'Late', "
                  "120, 12001)"),
        {"the year cleared", [&] { YearClear::clear(db, ctx.FYID, ctx.FYStart, 1); }},
    };
    const struct
    {
        const char* name;
        QList<int> types;
    } groups[] = {{"cash", {100, 110}}, {"customers", {120}}, {"vendors", {210}}};
    // One posting is seen from several sides: a line dated on the day is absent the day before, a
    // movement on the day itself, and part of the opening on the two later dates.
    const QDate days[] = {day.addDays(-1), day, day.addDays(1), ctx.FYEnd};
    std::string before;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.write();
        std::string now;
        for (const auto& g : groups)
            for (const QDate& d : days) {
                SCOPED_TRACE(std::string(g.name) + ' ' + d.toString(Qt::ISODate).toStdString());
                // The reference is recounted after each step instead of being written down, so a
                // new step needs no expected numbers, only a change that shows in some group.
                const std::string lines = cents(recount(db, ctx.FYID, g.types, d));
                EXPECT_EQ(cents(DashboardFigures::accounts(db, ctx.FYID, g.types, d)), lines);
                now += lines + '|';
            }
        // Every step moves some figure, so none passes for want of a change.
        EXPECT_NE(now, before);
        before = now;
    }
    // Zero figures print as 0, so a character other than 0, a space or a bar means an amount or a
    // minus sign was left.
    EXPECT_EQ(before.find_first_not_of("0 |"), std::string::npos) << "a cleared year holds nothing";
}

TEST_F(DashboardFiguresTest, MoneyDisplayRule)
{
    struct Case
    {
        double value;
        bool allowed;
        const char* expected;
    };
    // NIL depends on the value before rounding: 0.3 reads "Rs. 0", while the residue of about
    // 5.6e-17 reads NIL. Brackets depend on the rounded value, so -0.3 has none. A figure that is
    // not allowed reads N.A. whatever its value, zero included.
    const Case cases[] = {
        {0, true, "NIL"},
        {0.1 + 0.2 - 0.3, true, "NIL"}, // a residue of adding amounts is no amount
        {0.3, true, "Rs. 0"},
        {-0.3, true, "Rs. 0"},
        {0.5, true, "Rs. 1"},
        {1234567.5, true, "Rs. 1,234,568"},
        {-1250, true, "Rs. (1,250)"},
        {-1250, false, "N.A."},
        {0, false, "N.A."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DashboardFigures::money(c.value, c.allowed, "Rs."), QString::fromUtf8(c.expected))
            << c.value;
}

TEST_F(DashboardFiguresTest, DeniedGroupsReadNotAvailableForAnOperatorOnly)
{
    books();
    db.exec("INSERT INTO users (UserID, UserName, Password, Notes) VALUES (2, 'Clerk', '', '')");
    const QStringList all = DashboardFigures::labelNames();
    struct Case
    {
        int right;
        QStringList hidden;
    };
    const Case cases[] = {
        {212, {"SLbl"}},
        {242, {"C1Lbl", "C2Lbl", "C3Lbl", "C4Lbl"}},
        {244, {"D1Lbl", "D2Lbl", "D3Lbl", "D4Lbl"}},
        {246, {"V1Lbl", "V2Lbl", "V3Lbl", "V4Lbl"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.right);
        // In this column 1 withholds a right. Resetting all of them first leaves a single group
        // denied in each case.
        db.exec("UPDATE userrights SET Operator1 = 0");
        db.exec("UPDATE userrights SET Operator1 = 1 WHERE RightID = ?", {c.right});

        // User 1 sees every figure under the same rights table, so these texts serve as the
        // expected values for what the operator may still see.
        loginAs(1);
        const QHash<QString, QString> admin = DashboardFigures::texts(ctx, day);
        loginAs(2);
        const QHash<QString, QString> operatorTexts = DashboardFigures::texts(ctx, day);
        for (const QString& name : all) {
            EXPECT_NE(admin.value(name), QStringLiteral("N.A.")) << name.toStdString();
            if (c.hidden.contains(name))
                EXPECT_EQ(operatorTexts.value(name), QStringLiteral("N.A.")) << name.toStdString();
            else
                EXPECT_EQ(operatorTexts.value(name), admin.value(name)) << name.toStdString();
        }
    }
    EXPECT_TRUE(msgs.calls().isEmpty()) << "figures are hidden without a message";
}

// Builds on the parent's year and its doc() helper, and adds stock items with their movements.
class ReorderCountTest : public DashboardFiguresTest
{
protected:
    // Status 0 is an item in use. The subcategory is made from the category, so GEN gives GEN01.
    void item(const QString& code, double reorder, const QString& cat = "GEN", int status = 0)
    {
        db.insert("StockLevel3",
                  {"ItemCode", "ItemName", "BrandID", "ReorderLevel", "Status", "CatID", "SubCatID"},
                  {code, code + " item", 1, reorder, status, cat, cat + "01"});
    }

    // Each call writes a document of its own, dated on the test day, with one stock line. An
    // item's balance is therefore the sum over the calls for its code.
    void stock(const QString& code, int type, double in, double out, bool cancelled = false, int fyid = 0)
    {
        const qint64 t = doc(type, day, 0, cancelled, fyid);
        db.insert("StockFlow", {"TranNo", "Serial", "ItemCode", "StockIn", "StockOut"},
                  {t, 1, code, in ? QVariant(in) : QVariant(), out ? QVariant(out) : QVariant()});
    }
};

TEST_F(ReorderCountTest, ItemsAtOrBelowTheirLevel)
{
    item("AT", 10);
    stock("AT", 22, 15, 0);
    stock("at", 47, 0, 5); // codes match without regard to case: 10, at the level
    item("ABOVE", 10);
    stock("ABOVE", 22, 11, 0);
    item("NOLINE", 5); // nothing moved: a balance of 0, below its level
    item("INACTIVE", 10, "GEN", 1);
    stock("INACTIVE", 22, 1, 0);
    item("SVC", 10, "sErViCe");
    stock("SVC", 22, 1, 0);
    stock("Service", 32, 0, 4); // the built-in service item
    // Each holds 10 above its level of 5; the out-line that would take it below never counts.
    item("CANCELLED", 5);
    stock("CANCELLED", 22, 10, 0);
    stock("CANCELLED", 47, 0, 10, true);
    item("OTHERYEAR", 5);
    stock("OTHERYEAR", 22, 10, 0);
    stock("OTHERYEAR", 47, 0, 10, false, ctx.FYID + 1);
    item("ORDERED", 5);
    stock("ORDERED", 22, 10, 0);
    stock("ORDERED", 93, 0, 10); // orders never move stock
    item("CHALLAN", 5);
    stock("CHALLAN", 22, 10, 0);
    stock("CHALLAN", 94, 0, 20); // moves stock only when stock leaves on delivery challans

    struct Case
    {
        int setting;
        int expected;
    };
    // Setting 22 counts AT (15 - 5 = 10, at its level of 10) and NOLINE (0 against 5). Setting 23
    // lets the challan line take CHALLAN to 10 - 20 = -10, below its level of 5, which makes
    // three. INACTIVE and SVC hold 1 against 10 and still stay out, for their status and their
    // category.
    for (const Case c : {Case{22, 2}, Case{23, 3}}) {
        ctx.InvMove = StockMoves::condition(c.setting);
        EXPECT_EQ(DashboardFigures::itemsBelowReorder(db, ctx.FYID, ctx.InvMove), c.expected) << c.setting;
    }
    // The loop ended on setting 23, so the condition is set back before texts() is called with
    // ctx.
    ctx.InvMove = StockMoves::condition(22);
    EXPECT_EQ(DashboardFigures::texts(ctx, day).value("BelowLbl"), QStringLiteral("2 Items"));

    // Only the conditions the program makes are taken; anything else is refused, not run.
    EXPECT_THROW(DashboardFigures::itemsBelowReorder(db, ctx.FYID, " AND (1=1)"), DbError);
}

} // namespace
