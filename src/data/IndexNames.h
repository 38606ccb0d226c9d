#pragma once

#include <QSet>
#include <QString>

class Database;

// The names of the book's indexes in lower case, the form a server keeps them in: compare the
// lower case of a schema name with them. One read of the catalogue. Throws DbError.
QSet<QString> indexNamesOf(const Database& db);
