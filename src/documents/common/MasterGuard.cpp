/*
 * Checks that the accounts, items and locations a document names still exist in their tables. The
 * list checks prepare their values and share firstMissing(), which returns the zero-based position
 * of the first one not found, or nothing when all are there. accounts() and location() instead
 * return a function that keeps copies of its arguments and queries the database it is given when
 * called, answering with a message or with nothing.
 */
#include "documents/common/MasterGuard.h"

#include "data/Database.h"
#include "money/Amount.h"

#include <algorithm>
#include <cmath>

namespace MasterGuard {

QString unknownAccountMessage(const QVariant& accCode, int line)
{
    // `line` counts from 0 and is shown counting from 1.
    return QStringLiteral("Account %1 on line %2 is not in the chart of accounts. Select a correct account.")
        .arg(accCode.toString())
        .arg(line + 1);
}

namespace {

// Where the first value stands that `table` holds no row of in `column`, compared as the table
// compares them; a null value is missing without being asked. A column of yes or no per value, a
// few hundred to a statement: the server takes at most 1,664 columns.
std::optional<qsizetype> firstMissing(const Database& db, const QString& table, const QString& column,
                                      const QVariantList& values)
{
    constexpr qsizetype PerStatement = 500;
    // The values are bound as parameters, but the table and column names become part of the
    // statement's text, so they must be fixed names and not input.
    const QString test = QStringLiteral("EXISTS (SELECT 1 FROM %1 WHERE %2 = ?)").arg(table, column);
    // 1,200 values take three statements, of 500, 500 and 200, and a missing value in an early
    // batch spares the later ones.
    for (qsizetype from = 0; from < values.size(); from += PerStatement) {
        const qsizetype to = std::min(from + PerStatement, values.size());
        QStringList tests;
        QVariantList params;
        for (qsizetype i = from; i < to; ++i)
            if (!values[i].isNull()) {
                tests << test;
                params << values[i];
            }
        // A batch of nulls alone would leave SELECT with no columns, so no query is made; the loop
        // below returns at its first null without reading the result.
        const Recordset r = tests.isEmpty()
                                ? Recordset()
                                : db.query(QStringLiteral("SELECT ") + tests.join(QStringLiteral(", ")), params);
        int asked = 0;
        // `asked` counts result columns, which exist only for non-null values. For a known code, a
        // null and another code, column 0 is read for the first and position 1 is returned at the
        // null.
        for (qsizetype i = from; i < to; ++i)
            if (values[i].isNull() || !r.value(0, asked++).toBool())
                return i;
    }
    return std::nullopt;
}

} // namespace

std::optional<qsizetype> firstUnknownAccount(const Database& db, const QVariantList& accCodes)
{
    QVariantList codes;
    for (const QVariant& accCode : accCodes) {
        const std::optional<double> v = Amount::read(accCode);
        // A code that is not a whole number in range becomes null and so counts as missing: 1101.5
        // is never looked up. Each input adds exactly one entry, so the returned position also
        // fits the caller's list.
        codes << (v && *v == std::floor(*v) && Amount::inRange(*v) ? QVariant(qint64(*v)) : QVariant());
    }
    return firstMissing(db, QStringLiteral("AccLevel3"), QStringLiteral("AccCode"), codes);
}

std::optional<qsizetype> firstUnknownItem(const Database& db, const QStringList& itemCodes)
{
    QVariantList codes;
    for (const QString& code : itemCodes)
        codes << code;
    return firstMissing(db, QStringLiteral("StockLevel3"), QStringLiteral("ItemCode"), codes);
}

StillHolds accounts(const QList<std::pair<QVariant, QString>>& named)
{
    return [named](const Database& db) -> std::optional<QString> {
        QVariantList codes;
        for (const auto& n : named)
            codes << n.first;
        // `codes` follows the order of `named`, so the position found also picks the message.
        if (const std::optional<qsizetype> i = firstUnknownAccount(db, codes))
            return named.at(*i).second;
        return std::nullopt;
    };
}

StillHolds location(const QVariant& locationId, const QString& message)
{
    return [locationId, message](const Database& db) -> std::optional<QString> {
        bool whole = false;
        const qint64 id = locationId.toLongLong(&whole);
        // A null id, or one that does not convert to an integer, gives the message without a
        // query.
        if (locationId.isNull() || !whole ||
            !db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM StockLocation WHERE LocationID = ?)"),
                       {id})
                 .toBool())
            return message;
        return std::nullopt;
    };
}

} // namespace MasterGuard
