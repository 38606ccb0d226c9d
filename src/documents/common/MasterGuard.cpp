#include "documents/common/MasterGuard.h"

#include "data/Database.h"
#include "documents/common/PostingValues.h"

namespace MasterGuard {

QString unknownAccountMessage(const QVariant& accCode, int line)
{
    return QStringLiteral("Account %1 on line %2 is not in the chart of accounts. Select a correct account.")
        .arg(accCode.toString())
        .arg(line + 1);
}

bool hasAccount(const Database& db, const QVariant& accCode)
{
    const QVariant code = PostingValues::code(accCode.toString());
    return !code.isNull() &&
           db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM AccLevel3 WHERE AccCode = ?)"), {code})
               .toBool();
}

StillHolds account(const QVariant& accCode, const QString& message)
{
    return [accCode, message](const Database& db) -> std::optional<QString> {
        if (!hasAccount(db, accCode))
            return message;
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
