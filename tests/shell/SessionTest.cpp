/*
 * Checks how a login fills AppContext from the user, the financial year and the businessinfo row,
 * and how the stock movement setting becomes an SQL condition. Each test changes the tables first,
 * then passes a new context to Session::fillContext with user 6 and year 200, both prepared by the
 * fixture. The condition is compared as text and also run in a real query. The last test needs no
 * database and looks only at the wording of the year panel.
 */
#include "shell/Session.h"
#include "stock/StockMoves.h"
#include "support/DbFixture.h"

#include <QLocale>

namespace {

class SessionTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        db.insert(
            QStringLiteral("FinancialYear"),
            {"FYID", "FinancialYearStart", "FinancialYearEnd", "Abbreviation"},
            {200, QStringLiteral("2008-07-01"), QStringLiteral("2009-06-30"), QStringLiteral("2008-09")});
        // Makes room for the insert below in case the base data already has a user 6.
        db.exec(QStringLiteral("DELETE FROM users WHERE UserID = 6"));
        db.insert(QStringLiteral("users"), {"UserID", "UserName", "Password"},
                  {6, QStringLiteral("O'Neil"), QString()});
    }
    void setBusiness(const QString& column, const QVariant& value)
    {
        // Column names from this test's own fixed list only.
        db.exec(QStringLiteral("UPDATE businessinfo SET %1 = ?").arg(Database::quoted(column)), {value});
    }
};

TEST_F(SessionTest, FillsUserYearBusinessAndSettings)
{
    // Nearly every value is different, so a setting read from the wrong column shows up as a wrong
    // field.
    const QList<QPair<QString, QVariant>> business = {
        {"name", "Acme & Sons"},
        {"address", "12 Mall Road"},
        {"telephones", "111-222"},
        {"fax", "333"},
        {"email", "a@b.c"},
        {"pof", 2},
        {"potm", 1500},
        {"dcf", 1},
        {"dctm", 300},
        {"sif", 13},
        {"sitm", 4000},
        {"currencyname", "Dinar"},
        {"ccode", "KD"},
        {"stocklocationid", 3},
        {"StockMovement", 23},
    };
    for (const auto& [column, value] : business)
        setBusiness(column, value);

    // A context of its own, not the fixture's ctx, so that whatever it holds afterwards came from
    // fillContext.
    AppContext c;
    Session::fillContext(c, db, 6, 200);
    EXPECT_EQ(c.UName, QStringLiteral("O'Neil"));
    EXPECT_EQ(c.AppUser, 6);
    EXPECT_EQ(c.FYID, 200);
    EXPECT_EQ(c.FYStart, QDate(2008, 7, 1));
    EXPECT_EQ(c.FYEnd, QDate(2009, 6, 30));
    EXPECT_EQ(c.BizName, QStringLiteral("Acme & Sons"));
    EXPECT_EQ(c.BizAdd, QStringLiteral("12 Mall Road"));
    EXPECT_EQ(c.BizTel, QStringLiteral("Tel: 111-222   Fax: 333"));
    EXPECT_EQ(c.BizEMail, QStringLiteral("E-Mail: a@b.c"));
    EXPECT_EQ(c.POType, 2);
    EXPECT_EQ(c.POTM, 1500);
    EXPECT_EQ(c.DCType, 1);
    EXPECT_EQ(c.DCTM, 300);
    EXPECT_EQ(c.InvoiceType, 13);
    EXPECT_EQ(c.InvoiceTM, 4000);
    EXPECT_EQ(c.CurrencyName, QStringLiteral("Dinar"));
    EXPECT_EQ(c.CurrencySymbol, QStringLiteral("KD"));
    EXPECT_EQ(c.SLocation, 3);
    EXPECT_EQ(c.InvMove, StockMoves::condition(23));
    EXPECT_EQ(c.AppConn, nullptr) << "the login's own connection is not handed over";
}

TEST_F(SessionTest, TelephoneLineCarriesFaxOnlyWhenThereIsOne)
{
    struct Case
    {
        QVariant telephones, fax, email;
        QString tel, mail;
    };
    // A null fax counts like an empty one and drops its whole part. The labels for telephone and
    // e-mail stay even with nothing behind them: a null telephone leaves the space after the colon
    // followed by the three before Fax, hence four in a row.
    const Case cases[] = {
        {"042-1", "042-2", "x@y", "Tel: 042-1   Fax: 042-2", "E-Mail: x@y"},
        {"042-1", "", "x@y", "Tel: 042-1", "E-Mail: x@y"},
        {"042-1", QVariant(), QVariant(), "Tel: 042-1", "E-Mail: "},
        {QVariant(), "042-2", "", "Tel:    Fax: 042-2", "E-Mail: "},
    };
    for (const Case& k : cases) {
        setBusiness("telephones", k.telephones);
        setBusiness("fax", k.fax);
        setBusiness("email", k.email);
        AppContext c;
        Session::fillContext(c, db, 6, 200);
        EXPECT_EQ(c.BizTel, k.tel) << k.fax.toString().toStdString();
        EXPECT_EQ(c.BizEMail, k.mail);
    }
}

// Only settings 22 and 23 give a condition. They differ in one type: 22 counts type 32 and 23
// counts type 94 instead. The 32 among the cases is a listed type but not a setting, so it gives
// nothing.
TEST_F(SessionTest, StockMovementChoosesTheStockMovingTypes)
{
    const QString onInvoices = " AND (Transactions.TranType=11 or Transactions.TranType=22 or "
                               "Transactions.TranType=25 or Transactions.TranType=32 or "
                               "Transactions.TranType=35 or Transactions.TranType=43 or "
                               "Transactions.TranType=45 or Transactions.TranType=47)";
    QString onChallans = onInvoices;
    onChallans.replace("TranType=32", "TranType=94");
    const QList<QPair<QVariant, QString>> cases = {
        {22, onInvoices}, {23, onChallans}, {0, ""}, {24, ""}, {32, ""}, {QVariant(), ""},
    };
    for (const auto& [setting, expected] : cases) {
        setBusiness("StockMovement", setting);
        AppContext c;
        // The empty result must also overwrite what the context held before.
        c.InvMove = "left over";
        Session::fillContext(c, db, 6, 200);
        EXPECT_EQ(c.InvMove, expected) << setting.toString().toStdString();
    }
}

TEST_F(SessionTest, StockMovingConditionWorksAsAQueryCondition)
{
    // The condition is appended after a condition of the caller's own.
    for (const int type : {11, 22, 25, 28, 32, 35, 38, 41, 43, 45, 47, 94}) {
        db.insert(QStringLiteral("Transactions"), {"TranType", "FYID"}, {type, 200});
    }
    auto typesMoving = [&](int setting) {
        QList<int> out;
        // The condition brings its own leading AND and its parentheses. Without the parentheses
        // the OR terms would slip past the year filter.
        const Recordset r = db.query("SELECT TranType FROM Transactions WHERE FYID = ?" +
                                         StockMoves::condition(setting) + " ORDER BY TranType",
                                     {200});
        for (int i = 0; i < r.recordCount(); ++i)
            out << r.value(i, "TranType").toInt();
        return out;
    };
    EXPECT_EQ(typesMoving(22), (QList<int>{11, 22, 25, 32, 35, 43, 45, 47}));
    EXPECT_EQ(typesMoving(23), (QList<int>{11, 22, 25, 35, 43, 45, 47, 94}));
    EXPECT_EQ(typesMoving(5).size(), 12) << "no setting, no condition";
}

// French month names would show if the text followed the default locale. The second pair of dates
// adds a one-digit day, which is written without a leading zero.
TEST(SessionText, YearPanelIsEnglishWhateverTheLocale)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    const QString panel = Session::yearPanelText(QDate(2008, 7, 1), QDate(2009, 6, 30));
    const QString dec = Session::yearPanelText(QDate(2019, 12, 9), QDate(2020, 11, 30));
    // The default locale is shared by the whole process, so it is put back before anything is
    // compared.
    QLocale::setDefault(before);
    EXPECT_EQ(panel, QStringLiteral("Financial Year Starting From  Jul 1, 2008  To  Jun 30, 2009"));
    EXPECT_EQ(dec, QStringLiteral("Financial Year Starting From  Dec 9, 2019  To  Nov 30, 2020"));
}

} // namespace
