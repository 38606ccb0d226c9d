#pragma once

#include "documents/common/DocumentStore.h"
#include "documents/common/PostedDocument.h"

#include <QHash>
#include <QSqlQuery>
#include <QString>

class Database;

// Writes many new documents the way DocumentStore::save writes one (the same checks, the same
// rows), but with one prepared statement per table and column list kept for the writer's life.
// The caller holds the transaction and commits whole documents only: add() throws when there
// is none, and a throw inside a document leaves the caller to roll back.
class BulkDocumentWriter
{
public:
    explicit BulkDocumentWriter(const Database& db);
    BulkDocumentWriter(const BulkDocumentWriter&) = delete;
    BulkDocumentWriter& operator=(const BulkDocumentWriter&) = delete;

    SaveResult add(const PostedDocument& doc);

private:
    qint64 insert(const QString& table, const QStringList& columns, const QVariantList& values);

    const Database& m_db;
    QHash<QString, QSqlQuery> m_statements;
};
