#pragma once

#include "data/Recordset.h"

#include <QString>
#include <QVariantList>

class Database;

// Searches for typed text inside a column. The text is always a bound value and is found as
// itself: "%", "_" and the escape character carry no wildcard meaning.
namespace Like {

// The clause that follows every LIKE built from contains().
inline const QString Escape = QStringLiteral(" ESCAPE '\\'");

// "%text%" with the wildcards and the escape character of the text escaped.
QString contains(const QString& text);

// The rows of `select` (a query without ORDER BY, its values in `params`) whose `column`
// contains `typed`, letter case ignored (also beyond ASCII), ordered by `orderBy`. Empty
// `typed` gives every row. `column` and `orderBy` are names from the caller's code.
Recordset rowsContaining(const Database& db, const QString& select, QVariantList params,
                         const QString& column, const QString& typed, const QString& orderBy);

} // namespace Like
