#pragma once

#include "data/BulkInserter.h"
#include "documents/common/DocumentStore.h"
#include "documents/common/PostedDocument.h"

#include <QString>

#include <vector>

class Database;

// Writes many new documents the way DocumentStore::save writes one (the same checks, the same
// rows and values), with one prepared statement per table and column list kept for the
// writer's life, on either engine.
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

    using Value = BulkInserter::Value;
    // A document's rows as add() writes them, checked and worked out on any thread, so that the
    // writing thread only binds and steps; each row after the header gets the header's TranNo.
    struct Prepared
    {
        struct Row
        {
            // "table:column,column,…": which statement writes it. Rows hold no copies of the
            // shared name texts, whose counts every thread would otherwise touch.
            QString key;
            std::vector<Value> values;
            int tranNoAt = -1;
        };
        QList<Row> rows; // the header first, then the document's lines
        int lines = 0;
    };
    // Throws DocumentError as add() does.
    static Prepared prepare(const PostedDocument& doc);
    SaveResult write(const Prepared& doc);

private:
    const Database& m_db;
    BulkInserter m_inserter;
};
