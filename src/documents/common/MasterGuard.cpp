#include "documents/common/MasterGuard.h"

#include "data/Database.h"
#include "documents/common/PostingValues.h"

namespace MasterGuard {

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
