#pragma once

#include "documents/common/PostedDocument.h"

#include <QString>
#include <QVariant>

class Database;

// What a document names from the masters (an account of the chart, a stock location) was
// picked from a list read earlier; another window or user may have deleted it since. These
// checks run inside the save's transaction, so a document never posts to one that is gone.
namespace MasterGuard {

// Whether the chart holds the account: a whole code as stored; any other value names none.
bool hasAccount(const Database& db, const QVariant& accCode);

// "Account … on line … is not in the chart of accounts." for a ledger line (counted from 0).
QString unknownAccountMessage(const QVariant& accCode, int line);

// `message` refuses the save when the chart does not hold the account.
StillHolds account(const QVariant& accCode, const QString& message);
// `message` refuses the save when no stock location has this id (a null id names none).
StillHolds location(const QVariant& locationId, const QString& message);

} // namespace MasterGuard
