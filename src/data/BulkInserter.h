#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <vector>

class Database;
struct sqlite3;
struct sqlite3_stmt;

// Inserts many rows through one prepared statement per table and column list, kept for the
// inserter's life. On SQLite the values are bound through the engine itself rather than a query
// object per row; on a server each statement is the connection's own kept prepared insert. The
// caller holds the transaction. Destroy the inserter before closing the database.
class BulkInserter
{
public:
    // A value ready to bind: texts and dates already in UTF-8.
    struct Value
    {
        enum Kind : quint8 { Null, Int, Double, Text } kind = Null;
        qint64 i = 0;
        double d = 0;
        QByteArray text;
    };

    explicit BulkInserter(const Database& db);
    ~BulkInserter();
    BulkInserter(const BulkInserter&) = delete;
    BulkInserter& operator=(const BulkInserter&) = delete;

    // Inserts a row by the statement `key`, "table:column,column,…" (names from code, none holding
    // ':' or ','); the value at `replaceAt` (if any) is written as `replacement`. Returns the key
    // the database assigned the row, 0 for a table without a whole-number key on a server.
    // Throws DbError.
    qint64 insert(const QString& key, const std::vector<Value>& values, int replaceAt = -1,
                  qint64 replacement = 0);

private:
    qint64 insertOnServer(const QString& key, const std::vector<Value>& values, int replaceAt,
                          qint64 replacement);

    const Database& m_db;
    sqlite3* m_handle = nullptr;
    QHash<QString, sqlite3_stmt*> m_statements;
};
