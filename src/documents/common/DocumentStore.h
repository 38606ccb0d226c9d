#pragma once

#include "data/Recordset.h"
#include "documents/common/DocumentError.h"
#include "documents/common/PostedDocument.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <optional>

class Database;

// A saved document read back whole: its header row and its lines in order.
struct LoadedDocument
{
    qint64 tranNo = 0;
    Recordset header; // one row of Transactions, positioned on it
    Recordset lines;  // the line table's rows of the TranNo, by Serial
};

struct SaveResult
{
    qint64 tranNo = 0;
    QList<qint64> lineIds; // the written lines' keys, in order
};

// The documents of one type in one financial year. Every query is an indexed one, so a year of
// many documents is never read into memory; every write is one transaction.
class DocumentStore
{
public:
    // Where a document type keeps its lines.
    struct Lines
    {
        QString table;
        QString keyColumn;
        QString orderColumn;
        // The rows of the table that are the document's lines, when others of its TranNo are not
        // (a transfer's stock-in copies); a fixed condition from code.
        QString shownWhere;
        static Lines stockFlow()
        {
            return {QStringLiteral("StockFlow"), QStringLiteral("FlowId"), QStringLiteral("Serial")};
        }
    };

    DocumentStore(const Database& db, int tranType, int fyid, Lines lines = Lines::stockFlow());

    int tranType() const { return m_tranType; }
    int fyid() const { return m_fyid; }

    // The highest number of the year plus 1; 1 when there is none. Gaps are not reused.
    qint64 nextDocNo() const;
    // Whether another document of this type and year carries the number (ownTranNo: the
    // document being edited, 0 while adding).
    bool isDuplicate(qint64 docNo, qint64 ownTranNo) const;
    bool isEmpty() const;
    bool exists(qint64 tranNo) const;
    // The document with the highest number (the last by number, then TranNo).
    std::optional<qint64> last() const;
    // Neighbours by (DocNo, TranNo); on the first or last document they stay on it.
    // nullopt when the document is not one of this type and year.
    std::optional<qint64> previous(qint64 tranNo) const;
    std::optional<qint64> next(qint64 tranNo) const;

    // Reads header and lines whole; nullopt when the TranNo is not a document of this type
    // and year. Database failures throw DbError.
    std::optional<LoadedDocument> load(qint64 tranNo) const;

    // Writes the whole document in one transaction (header, lines, legs, open-invoice rows).
    // Throws DocumentError when the legs do not balance at the cent or an edited document is
    // gone, DbError on a database failure; either way nothing is written.
    SaveResult save(const PostedDocument& doc) const;

    // Inserts one row and returns the key the database gave it.
    using RowInsert =
        std::function<qint64(const QString& table, const QStringList& columns, const QVariantList& values)>;
    // Writes a new document's rows through `insert`, in the caller's transaction: exactly the
    // rows save() writes for it, after the same checks (DocumentError, nothing written).
    static SaveResult writeNew(const PostedDocument& doc, const RowInsert& insert);

    // Removes the document with every row that carries its TranNo, in one transaction.
    // False when it is not a document of this type and year.
    bool remove(qint64 tranNo) const;

    // A serial number as typed: digits only (surrounding blanks allowed); nullopt otherwise.
    static std::optional<qint64> parseDocNo(const QString& text);

private:
    static void checkPostable(const PostedDocument& doc);
    static SaveResult writeRows(const PostedDocument& doc, const RowInsert& insert);
    static ColumnValues lineValues(const LineTable& lines, const DocumentLine& line, int serial,
                                   qint64 tranNo);
    static void writeLegs(const PostedDocument& doc, qint64 tranNo, const RowInsert& insert);
    static void writeAging(const PostedDocument& doc, qint64 tranNo, const RowInsert& insert);
    static void writeCopies(const PostedDocument& doc, qint64 tranNo, const RowInsert& insert);
    std::optional<qint64> neighbour(qint64 tranNo, bool forward) const;

    const Database& m_db;
    int m_tranType;
    int m_fyid;
    Lines m_lines;
};
