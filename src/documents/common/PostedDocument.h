#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class Database;

// What a document writes: its header, its lines, its ledger legs and its open-invoice rows.
// Documents build it from their values; DocumentStore writes it in one transaction.
// Table and column names come from the documents' code, never from what a user typed.
struct ColumnValue
{
    QString column;
    QVariant value;
};
using ColumnValues = QList<ColumnValue>;

struct DocumentLine
{
    qint64 id = 0; // key of a loaded line, 0 for a new one
    ColumnValues values;
};

struct LineTable
{
    QString table;        // e.g. StockFlow
    QString keyColumn;    // e.g. FlowId
    QString serialColumn; // numbered 1..n in order; empty when the table has none to fill
    QList<DocumentLine> rows;
};

struct Leg
{
    qint64 accCode = 0;
    QString accName;
    QString desc;
    std::optional<double> debit; // the side a leg does not use stays NULL
    std::optional<double> credit;
};

// An edited document as the window read it (DocumentStore::load): its number then and the
// fingerprint of its stored rows. A save or delete is refused when the rows differ now.
struct OpenedDocument
{
    qint64 docNo = 0;
    QByteArray fingerprint;
};

// Something a document was built over that another window or user may change meanwhile (the
// invoices a receipt settles). Run inside the save's transaction: a message refuses the save.
using StillHolds = std::function<std::optional<QString>(const Database&)>;

// A row of another document that follows this one (a conversion's stamp on the document it was
// made from). Written inside the store's transaction, after the checks, before this document's rows.
using LinkedWrite = std::function<void(const Database&)>;

// What deleting a document decides and writes besides its own rows, inside the delete's
// transaction.
struct Linked
{
    QList<StillHolds> stillHolds;
    QList<LinkedWrite> writes;
};

struct PostedDocument
{
    qint64 tranNo = 0; // 0 for a new document
    // Set on an edited document to refuse its save when another user changed it since.
    std::optional<OpenedDocument> opened;
    // Every header column of a new document, in order; TranNo is the database's.
    ColumnValues header;
    // Header columns an edit leaves as stored (e.g. UserAdded, TimeAdded).
    QSet<QString> keptOnEdit;

    std::optional<LineTable> lines;
    // Rows of the lines' table made again from the lines on every save, one per line in the same
    // order and numbered as it is (a transfer's stock-in copies); the old ones go with the lines
    // the save no longer holds.
    QList<ColumnValues> lineCopies;

    // A posting document replaces all its legs on every save and must balance at the cent.
    // A document whose lines are SubTransactions rows (the journal) posts them as its legs: they
    // must balance instead, and postsLegs is false.
    bool postsLegs = true;
    QList<Leg> legs;

    // AgingDr or AgingCr; empty when the document keeps no open-invoice rows. All rows of the
    // TranNo in that table are replaced by these (none for a cancelled document).
    QString agingTable;
    QList<ColumnValues> agingRows;

    QList<StillHolds> stillHolds;
    QList<LinkedWrite> linkedWrites;
};
