#pragma once

#include "documents/common/PostedDocument.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <utility>

class Database;

// What a document names from the masters (an account of the chart, a stock location) was
// picked from a list read earlier; another window or user may have deleted it since. These
// checks run inside the save's transaction, so a document never posts to one that is gone.
namespace MasterGuard {

// "Account … on line … is not in the chart of accounts." for a ledger line (counted from 0).
QString unknownAccountMessage(const QVariant& accCode, int line);

// Where the first of the accounts stands that the chart does not hold (a whole code as stored;
// any other value names none), all looked up in one statement.
std::optional<qsizetype> firstUnknownAccount(const Database& db, const QVariantList& accCodes);
// Where the first of the item codes stands that the chart of inventory does not hold, each as
// the chart compares codes (letter case aside), all looked up in one statement.
std::optional<qsizetype> firstUnknownItem(const Database& db, const QStringList& itemCodes);
// Each account with its message, looked up together: the first the chart does not hold (a whole
// code as stored; any other value names none), in the order given, refuses the save. A voucher's
// lines cost one statement, not one each.
StillHolds accounts(const QList<std::pair<QVariant, QString>>& named);
// `message` refuses the save when no stock location has this id (a null id names none).
StillHolds location(const QVariant& locationId, const QString& message);

} // namespace MasterGuard
