/*
 * Stores a financial year as one FinancialYear row plus two Transactions headers, and keeps the
 * headers' dates in step with the year. Adding and updating both check the dates first, then do
 * all their writing inside one database transaction that ends with commit(). Both build their
 * headers from the same positional value list, which is inserted whole for a new year and turned
 * into an UPDATE for a stored one. The closing header also gets two SubTransactions lines, tied to
 * it by the TranNo its insert returns.
 */
#include "data/FinancialYearStore.h"

#include "data/Database.h"

#include <QStringList>
#include <QVariantList>

namespace FinancialYearStore {

namespace {

QString isoDate(const QDate& d)
{
    return d.toString(Qt::ISODate);
}

// Whole seconds with a space between date and time, where Qt::ISODate would put a T.
QString isoDateTime(const QDateTime& t)
{
    return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// The header columns in the order every document writer passes them.
const QStringList& headerColumns()
{
    // Names and values are paired by position alone, so a column added, dropped or moved here
    // needs the same change in yearHeaderValues().
    static const QStringList columns = {
        "DocNo",         "TranDate",   "DueDate",  "Nature",    "EmpID",     "Desc",
        "TranType",      "D1",         "D1Date",   "D2",        "D2Date",    "partycode",
        "partycode2",    "text1",      "text2",    "text3",     "text4",     "text5",
        "text6",         "text7",      "text8",    "text9",     "text10",    "text11",
        "text12",        "Numeric1",   "Numeric2", "Discount",  "Tax1",      "Tax2",
        "AdditionalTax", "carriage",   "tramount", "Received",  "Balance",   "WordsAmt",
        "LocationFrom",  "LocationTo", "FYID",     "UserAdded", "TimeAdded", "UserEdited",
        "TimeEdited",    "Cancel"};
    return columns;
}

// The values of a year transaction, column by column as headerColumns() lists them: number 1,
// no party, no amounts, nothing but its dates and description.
QVariantList yearHeaderValues(int fyid, int type, const QDate& tranDate, const QDate& dueDate,
                              const QString& desc, int userId, const QDateTime& now)
{
    // Not QString(): a null string is bound as NULL, and unused texts must be empty texts.
    const QString empty = QStringLiteral("");
    // One stamp fills both TimeAdded and TimeEdited, so a new header shows the same creation and
    // edit time.
    const QString stamp = isoDateTime(now);
    QVariantList v;
    v << 1 << isoDate(tranDate) << isoDate(dueDate) << empty << 0 << desc << type;
    v << empty << empty << empty << empty; // D1, D1Date, D2, D2Date
    v << 0 << 0;                           // partycode, partycode2
    for (int i = 0; i < 12; ++i)
        v << empty; // text1..text12
    for (int i = 0; i < 10; ++i)
        v << 0.0; // Numeric1 .. Balance
    v << empty;   // WordsAmt
    v << 0 << 0;  // LocationFrom, LocationTo
    v << fyid << userId << stamp << userId << stamp << 0;
    // The groups above add up to 7 + 4 + 2 + 12 + 10 + 1 + 2 + 6 = 44 values for 44 columns. The
    // check compares lengths only, in builds with assertions on; two values swapped would pass it.
    Q_ASSERT(v.size() == headerColumns().size());
    return v;
}

qint64 insertYearHeader(const Database& db, int fyid, int type, const QDate& tranDate, const QDate& dueDate,
                        const QString& desc, int userId, const QDateTime& now)
{
    return db.insert(QStringLiteral("Transactions"), headerColumns(),
                     yearHeaderValues(fyid, type, tranDate, dueDate, desc, userId, now));
}

// Rewrites the year's header(s) of the type with every column but the creator and creation time.
void rewriteYearHeader(const Database& db, int fyid, int type, const QDate& tranDate, const QDate& dueDate,
                       const QString& desc, int userId, const QDateTime& now)
{
    const QStringList& all = headerColumns();
    const QVariantList values = yearHeaderValues(fyid, type, tranDate, dueDate, desc, userId, now);
    QStringList assignments;
    QVariantList params;
    for (int i = 0; i < all.size(); ++i) {
        // text11 and text12 of the year-opening row remember the rows a year import wrote.
        if (all[i] == QLatin1String("UserAdded") || all[i] == QLatin1String("TimeAdded") ||
            all[i] == QLatin1String("text11") || all[i] == QLatin1String("text12"))
            continue;
        assignments << Database::quoted(all[i]) + QStringLiteral(" = ?");
        params << values[i];
    }
    // The WHERE values go last because the markers are filled from left to right, after those of
    // the assignments.
    params << fyid << type;
    db.exec(QStringLiteral("UPDATE Transactions SET ") + assignments.join(QStringLiteral(", ")) +
                QStringLiteral(" WHERE FYID = ? AND TranType = ?"),
            params);
}

void checkDates(const QDate& start, const QDate& end)
{
    // Validity is tested first because a null start sorts before every real date and would pass
    // the comparison. Equal dates are refused too, so a year spans at least two days.
    if (!start.isValid() || !end.isValid() || end <= start)
        throw DbError(QString::fromLatin1(EndNotAfterStartMessage));
}

} // namespace

QString abbreviation(const QDate& start, const QDate& end)
{
    // The remainder is padded to two digits: a year from 1999 to 2000 gives "1999-00", not
    // "1999-0".
    return QStringLiteral("%1-%2")
        .arg(start.year(), 4, 10, QChar('0'))
        .arg(end.year() % 100, 2, 10, QChar('0'));
}

int nextYearId(const Database& db)
{
    // Gaps are not filled: with ids 1, 2 and 5 stored the result is 6.
    return db.scalar(QStringLiteral("SELECT COALESCE(MAX(FYID), 0) + 1 FROM FinancialYear")).toInt();
}

QDate julyYearStart(const QDate& day)
{
    // 30 June 2009 has month 6 and gives 1 July 2008; 1 July 2009 gives itself.
    return QDate(day.month() >= 7 ? day.year() : day.year() - 1, 7, 1);
}

QDate julyYearEnd(const QDate& day)
{
    // Stepping back a day from the next 1 July always lands on 30 June.
    return julyYearStart(day).addYears(1).addDays(-1);
}

qint64 insertOpeningTransaction(const Database& db, int fyid, const QDate& start, int userId,
                                const QDateTime& now)
{
    // For a year starting 1 July 2008 this is 30 June 2008, outside the year's own dates; the FYID
    // is what ties the header to the year.
    const QDate dayBefore = start.addDays(-1);
    return insertYearHeader(db, fyid, OpeningType, dayBefore, dayBefore, QStringLiteral("Opening Balance"),
                            userId, now);
}

qint64 insertClosingTransaction(const Database& db, int fyid, const QDate& start, const QDate& end,
                                int userId, const QDateTime& now)
{
    // Dated at the year's end, but due the day before its start, like the opening transaction.
    const qint64 tranNo = insertYearHeader(db, fyid, ClosingType, end, start.addDays(-1),
                                           QStringLiteral("Closing Balance"), userId, now);
    // Debit line first, then credit.
    insertClosingLine(db, tranNo, ClosingStockAccount, 0.0);
    insertClosingLine(db, tranNo, ClosingStockContraAccount, 0.0);
    return tranNo;
}

void insertClosingLine(const Database& db, qint64 tranNo, qint64 account, double amount)
{
    // The side that does not apply stays NULL.
    const bool debit = account == ClosingStockAccount;
    // The row names a single amount column: 13001001 selects Debit and any other account selects
    // Credit.
    db.insert(
        QStringLiteral("SubTransactions"),
        {"TranNo", "AccCode", "AccName", "Desc", debit ? "Debit" : "Credit"},
        {tranNo, account, QStringLiteral("Closing Inventory"), QStringLiteral("Closing Balance"), amount});
}

int addYear(const Database& db, const QDate& start, const QDate& end, int userId, const QDateTime& now)
{
    checkDates(start, end);

    // The id is read inside the transaction that uses it, and a throw before commit() leaves no
    // part of the year behind.
    Transaction t(db);
    const int fyid = nextYearId(db);
    // Id 255 is still accepted and 256 is refused, before any row is written. Since ids follow the
    // highest one, a stored 255 blocks new years even when lower ids are free.
    if (fyid > MaxYearId)
        throw DbError(QStringLiteral("No more financial years can be added: the year number would exceed %1.")
                          .arg(MaxYearId));
    db.insert(QStringLiteral("FinancialYear"),
              {"FYID", "FinancialYearStart", "FinancialYearEnd", "Abbreviation"},
              {fyid, isoDate(start), isoDate(end), abbreviation(start, end)});
    insertOpeningTransaction(db, fyid, start, userId, now);
    insertClosingTransaction(db, fyid, start, end, userId, now);
    t.commit();
    return fyid;
}

void updateYear(const Database& db, int fyid, const QDate& start, const QDate& end, int userId,
                const QDateTime& now)
{
    checkDates(start, end);

    Transaction t(db);
    // Any count but one stops the update here, before either header is touched.
    if (db.updateByKey(QStringLiteral("FinancialYear"), QStringLiteral("FYID"), fyid,
                       {"FinancialYearStart", "FinancialYearEnd", "Abbreviation"},
                       {isoDate(start), isoDate(end), abbreviation(start, end)}) != 1)
        throw DbError(QStringLiteral("The financial year is no longer stored."));
    // These dates and descriptions repeat those of insertOpeningTransaction() and
    // insertClosingTransaction(); change them together, or an edited year will differ from a new
    // one.
    const QDate dayBefore = start.addDays(-1);
    rewriteYearHeader(db, fyid, OpeningType, dayBefore, dayBefore, QStringLiteral("Opening Balance"), userId,
                      now);
    rewriteYearHeader(db, fyid, ClosingType, end, dayBefore, QStringLiteral("Closing Balance"), userId, now);
    t.commit();
}

} // namespace FinancialYearStore
