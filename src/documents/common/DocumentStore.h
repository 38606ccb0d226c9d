#pragma once

#include "data/Recordset.h"
#include "documents/common/DocumentError.h"
#include "documents/common/PostedDocument.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <optional>
#include <utility>

class Database;

// A saved document read back whole: its header row and its lines in order.
struct LoadedDocument
{
    qint64 tranNo = 0;
    Recordset header; // one row of Transactions, positioned on it
    Recordset lines;  // the line table's rows of the TranNo, by Serial
    // Of header and lines as read; a save refuses when the stored rows no longer give it.
    QByteArray fingerprint;
};

struct SaveResult
{
    qint64 tranNo = 0;
    QList<qint64> lineIds; // the written lines' keys, in order
    // A new document whose proposed number another user took meanwhile: that number; the
    // document was saved under the next free one (header DocNo).
    std::optional<qint64> takenDocNo;
    qint64 docNo = 0; // the number saved under; 0 when the document has none
};

// The document's number is another document's of the same type and year.
class DuplicateDocNo : public DocumentError
{
public:
    DuplicateDocNo() : DocumentError(QString::fromLatin1(DuplicateDocNoText)) {}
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
        // Ledger lines (journal and petty vouchers), keyed and ordered by Serial.
        static Lines ledger()
        {
            return {QStringLiteral("SubTransactions"), QStringLiteral("Serial"), QStringLiteral("Serial")};
        }
    };

    DocumentStore(const Database& db, int tranType, int fyid, Lines lines = Lines::stockFlow());

    int tranType() const { return m_tranType; }
    int fyid() const { return m_fyid; }

    // The highest number of the year plus 1; 1 when there is none. Gaps are not reused.
    qint64 nextDocNo() const;
    // Whether another document of this type and year carries the number (ownTranNo: the
    // document being edited, 0 while adding). The number proposed to a new document is not one:
    // save() gives the next free number instead when another user took it meanwhile.
    bool isDuplicate(qint64 docNo, qint64 ownTranNo) const;
    // The number offered to the new document being added (nextDocNo when it was cleared).
    void setProposedDocNo(std::optional<qint64> docNo) { m_proposed = docNo; }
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

    // The document built again under another number (the window shows the number and posts).
    using Renumber = std::function<PostedDocument(qint64 docNo)>;

    // Writes the whole document in one transaction (header, lines, legs, open-invoice rows).
    // Inside it, before anything is written: the number (DuplicateDocNo; a new document with
    // the proposed number is renumbered through `renumber` instead), the version of an edited
    // document that was opened, and the document's stillHolds. Throws DocumentError when the
    // legs do not balance at the cent, an amount is not finite or reaches Amount::Limit, or an
    // edited document is gone or changed, DbError on a database failure; either way nothing is
    // written.
    SaveResult save(const PostedDocument& doc, const Renumber& renumber = {}) const;

    // Inserts one row and returns the key the database gave it.
    using RowInsert =
        std::function<qint64(const QString& table, const QStringList& columns, const QVariantList& values)>;
    // Inserts rows of the same columns and returns their keys in the rows' order.
    using RowsInsert = std::function<QList<qint64>(const QString& table, const QStringList& columns,
                                                   const QList<QVariantList>& rows)>;
    // Writes a new document's rows through `insert`, in the caller's transaction: exactly the
    // rows save() writes for it, after the same checks (DocumentError, nothing written).
    static SaveResult writeNew(const PostedDocument& doc, const RowInsert& insert);

    // Removes the document with every row that carries its TranNo, in one transaction.
    // False when it is not a document of this type and year. Given how it was opened, refuses
    // (DocumentError) when another user changed it since; so does a linked check that fails.
    bool remove(qint64 tranNo, const std::optional<OpenedDocument>& opened = std::nullopt,
                const Linked& linked = {}) const;

    // A serial number as typed: digits only (surrounding blanks allowed); nullopt otherwise.
    static std::optional<qint64> parseDocNo(const QString& text);

private:
    static void checkPostable(const PostedDocument& doc);
    static void checkAmounts(const PostedDocument& doc);
    bool taken(qint64 docNo, qint64 ownTranNo) const;
    // Header and lines as load() reads them; the header empty when the document is gone.
    std::pair<Recordset, Recordset> readRows(qint64 tranNo) const;
    static QByteArray fingerprint(const Recordset& header, const Recordset& lines);
    // Refuses when the stored document differs from how it was opened (call inside the
    // transaction).
    void checkUnchanged(qint64 tranNo, const OpenedDocument& opened) const;
    void write(const PostedDocument& doc, SaveResult& result) const;
    static SaveResult writeRows(const PostedDocument& doc, const RowsInsert& insert);
    static ColumnValues lineValues(const LineTable& lines, const DocumentLine& line, int serial,
                                   qint64 tranNo);
    // Rows of one table, those of the same columns next to each other inserted together.
    static QList<qint64> insertAll(const RowsInsert& insert, const QString& table,
                                   const QList<ColumnValues>& rows);
    static void writeLegs(const PostedDocument& doc, qint64 tranNo, const RowsInsert& insert);
    static void writeAging(const PostedDocument& doc, qint64 tranNo, const RowsInsert& insert);
    static void writeCopies(const PostedDocument& doc, qint64 tranNo, const RowsInsert& insert);
    std::optional<qint64> neighbour(qint64 tranNo, bool forward) const;

    const Database& m_db;
    int m_tranType;
    int m_fyid;
    Lines m_lines;
    std::optional<qint64> m_proposed;
};
