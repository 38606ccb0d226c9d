#pragma once

#include "documents/common/DocumentStore.h"
#include "documents/common/PostedDocument.h"

#include <QHash>
#include <QString>

class Database;
struct sqlite3;
struct sqlite3_stmt;

// Writes many new documents the way DocumentStore::save writes one (the same checks, the same
// rows and values), with one prepared statement per table and column list kept for the
// writer's life, bound through SQLite itself rather than a query object per row.
// The caller holds the transaction and commits whole documents only: add() throws when there
// is none, and a throw inside a document leaves the caller to roll back. Destroy the writer
// before closing the database.
class BulkDocumentWriter
{
public:
    explicit BulkDocumentWriter(const Database& db);
    ~BulkDocumentWriter();
    BulkDocumentWriter(const BulkDocumentWriter&) = delete;
    BulkDocumentWriter& operator=(const BulkDocumentWriter&) = delete;

    SaveResult add(const PostedDocument& doc);

private:
    qint64 insert(const QString& table, const QStringList& columns, const QVariantList& values);

    const Database& m_db;
    sqlite3* m_handle = nullptr;
    QHash<QString, sqlite3_stmt*> m_statements;
};
