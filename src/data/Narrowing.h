#pragma once

#include "data/Recordset.h"

#include <QString>
#include <QVariantList>

class Database;

// Narrows a pick list's rows to those holding typed text. The text is always a bound value and
// is found as itself: "%", "_" and the escape character carry no wildcard meaning.
namespace Narrowing {

// The rows of `select` (a query without ORDER BY, its values in `params`) whose `column`
// contains `typed`, letter case ignored (also beyond ASCII), ordered by `orderBy`. Empty
// `typed` gives every row. `column` and `orderBy` are names from the caller's code.
Recordset rowsContaining(const Database& db, const QString& select, QVariantList params,
                         const QString& column, const QString& typed, const QString& orderBy);

} // namespace Narrowing
