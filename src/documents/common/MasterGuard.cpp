#include "documents/common/MasterGuard.h"

#include "data/Database.h"
#include "money/Amount.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace MasterGuard {

QString unknownAccountMessage(const QVariant& accCode, int line)
{
    return QStringLiteral("Account %1 on line %2 is not in the chart of accounts. Select a correct account.")
        .arg(accCode.toString())
        .arg(line + 1);
}

std::optional<qsizetype> firstUnknownAccount(const Database& db, const QVariantList& accCodes)
{
    QList<QVariant> coded;
    QVariantList codes;
    QSet<qint64> listed;
    for (const QVariant& accCode : accCodes) {
        const std::optional<double> v = Amount::read(accCode);
        const QVariant code =
            v && *v == std::floor(*v) && Amount::inRange(*v) ? QVariant(qint64(*v)) : QVariant();
        coded << code;
        if (!code.isNull() && !listed.contains(code.toLongLong())) {
            listed.insert(code.toLongLong());
            codes << code;
        }
    }
    QSet<qint64> held;
    if (!codes.isEmpty()) {
        const Recordset r = db.query(
            QStringLiteral("SELECT AccCode FROM AccLevel3 WHERE AccCode IN (") + Database::marks(codes.size()) + u')',
            codes);
        for (int i = 0; i < r.recordCount(); ++i)
            held.insert(r.value(i, 0).toLongLong());
    }
    for (qsizetype i = 0; i < coded.size(); ++i)
        if (coded[i].isNull() || !held.contains(coded[i].toLongLong()))
            return i;
    return std::nullopt;
}

std::optional<qsizetype> firstUnknownItem(const Database& db, const QStringList& itemCodes)
{
    // A column of yes or no per code, a few hundred to a statement: the server takes at most
    // 1,664 columns.
    constexpr qsizetype PerStatement = 500;
    for (qsizetype from = 0; from < itemCodes.size(); from += PerStatement) {
        const qsizetype n = std::min(PerStatement, itemCodes.size() - from);
        QStringList tests;
        QVariantList params;
        for (qsizetype i = from; i < from + n; ++i) {
            tests << QStringLiteral("EXISTS (SELECT 1 FROM StockLevel3 WHERE ItemCode = ?)");
            params << itemCodes[i];
        }
        const Recordset r = db.query(QStringLiteral("SELECT ") + tests.join(QStringLiteral(", ")), params);
        for (qsizetype i = 0; i < n; ++i)
            if (!r.value(0, int(i)).toBool())
                return from + i;
    }
    return std::nullopt;
}

StillHolds accounts(const QList<std::pair<QVariant, QString>>& named)
{
    return [named](const Database& db) -> std::optional<QString> {
        QVariantList codes;
        for (const auto& n : named)
            codes << n.first;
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
        if (locationId.isNull() || !whole ||
            !db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM StockLocation WHERE LocationID = ?)"),
                       {id})
                 .toBool())
            return message;
        return std::nullopt;
    };
}

} // namespace MasterGuard
