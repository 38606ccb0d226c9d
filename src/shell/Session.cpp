/*
 * Collects what the application needs to know about the chosen user, financial year and business,
 * and puts it into the shared context. loadChoices() supplies the users and years to pick from
 * with the default pair, setDefaults() stores such a pair, and fillContext() turns the picked ids
 * into context values. The remaining functions build the fixed text lines from those values.
 */
#include "shell/Session.h"

#include "data/Database.h"
#include "shell/AppContext.h"
#include "stock/StockMoves.h"

#include <QLocale>

namespace Session {

namespace {

// Keeps the date part only, so 2024-07-01 00:00:00 becomes 2024-07-01. NULL or text in another
// form gives an invalid QDate.
QDate dateOf(const QVariant& v)
{
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

} // namespace

// The three queries run before the first assignment, so if one of them throws, the context keeps
// its previous values. AppConn is not set here, as the connection comes in separately.
void fillContext(AppContext& ctx, const Database& db, int userId, int fyid)
{
    const Recordset user = db.query(QStringLiteral("SELECT UserName FROM users WHERE UserID = ?"), {userId});
    const Recordset year = db.query(
        QStringLiteral("SELECT FinancialYearStart, FinancialYearEnd FROM FinancialYear WHERE FYID = ?"),
        {fyid});
    const Recordset biz = db.query(QStringLiteral("SELECT * FROM businessinfo"));
    auto text = [&biz](const char* column) { return biz.value(QLatin1String(column)).toString(); };
    // toInt() turns NULL or non-numeric text into 0, so a context number of 0 can also mean that
    // nothing usable is stored.
    auto number = [&biz](const char* column) { return biz.value(QLatin1String(column)).toInt(); };

    ctx.UName = user.value(QStringLiteral("UserName")).toString();
    ctx.AppUser = userId;
    ctx.FYID = fyid;
    ctx.FYStart = dateOf(year.value(QStringLiteral("FinancialYearStart")));
    ctx.FYEnd = dateOf(year.value(QStringLiteral("FinancialYearEnd")));
    ctx.BizName = text("name");
    ctx.BizAdd = text("address");
    ctx.BizTel = telLine(text("telephones"), text("fax"));
    ctx.BizEMail = emailLine(text("email"));
    // These six fields are the ones PrintSettingsStore::save() refreshes later, so both places
    // must agree on column and field.
    ctx.POType = number("pof");
    ctx.POTM = number("potm");
    ctx.DCType = number("dcf");
    ctx.DCTM = number("dctm");
    ctx.InvoiceType = number("sif");
    ctx.InvoiceTM = number("sitm");
    ctx.CurrencyName = text("currencyname");
    ctx.CurrencySymbol = text("ccode");
    ctx.SLocation = number("stocklocationid");
    ctx.InvMove = StockMoves::condition(number("StockMovement"));
}

// The fax part is left out when empty, while the Tel: label stays even without a number.
QString telLine(const QString& telephones, const QString& fax)
{
    QString line = QStringLiteral("Tel: ") + telephones;
    if (!fax.isEmpty())
        line += QStringLiteral("   Fax: ") + fax;
    return line;
}

QString emailLine(const QString& email)
{
    return QStringLiteral("E-Mail: ") + email;
}

// The defaults come from the columns setDefaults() writes. A NULL default reads as 0, so a caller
// must allow for an id that is in neither list.
Choices loadChoices(const Database& db)
{
    Choices c;
    c.users = db.query(QStringLiteral("SELECT UserID, UserName FROM users ORDER BY UserID"));
    c.years = db.query(QStringLiteral("SELECT FYID, Abbreviation, FinancialYearStart, FinancialYearEnd "
                                      "FROM FinancialYear ORDER BY Abbreviation"));
    const Recordset biz = db.query(QStringLiteral("SELECT userid, FYID FROM businessinfo"));
    c.defaultUser = biz.value(QStringLiteral("userid")).toInt();
    c.defaultYear = biz.value(QStringLiteral("FYID")).toInt();
    return c;
}

void setDefaults(const Database& db, int userId, int fyid)
{
    // The table holds the one business row.
    db.exec(QStringLiteral("UPDATE businessinfo SET userid = ?, FYID = ?"), {userId, fyid});
}

// The C locale keeps month names in English whatever the system language, as in Jul 1, 2024.
QString yearPanelText(const QDate& start, const QDate& end)
{
    const QLocale english = QLocale::c();
    const QString format = QStringLiteral("MMM d, yyyy");
    return QStringLiteral("Financial Year Starting From  ") + english.toString(start, format) +
           QStringLiteral("  To  ") + english.toString(end, format);
}

} // namespace Session
