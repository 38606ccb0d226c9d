/*
 * Reads, saves and deletes documents: a Transactions row with its lines, ledger legs and
 * open-invoice rows, tied together by TranNo and limited to one FYID and TranType. load() returns
 * header and lines with a fingerprint; save() and remove() take it back and, inside their write
 * transaction, refuse if the stored rows no longer match. save() checks the document, settles its
 * number, runs the caller's conditions and linked writes, then lets write() insert a new document
 * or update a stored one. writeNew() shares the checks and row building but inserts through a
 * function of the caller. Refusals are exceptions thrown before the commit.
 */
#include "documents/common/DocumentStore.h"

#include "data/Database.h"
#include "money/Amount.h"
#include "print/Format.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QIODevice>
#include <QSet>

#include <cmath>

namespace {

// Every table a document may write besides its header.
const QStringList WritableTables = {QStringLiteral("StockFlow"), QStringLiteral("SubTransactions"),
                                    QStringLiteral("AgingDr"), QStringLiteral("AgingCr")};
// Every table whose rows hang on a document's TranNo.
const QStringList ChildTables = WritableTables;

// Names come from code; this only keeps a slip from ever reaching the SQL text.
void checkName(const QString& name)
{
    // Letters, digits and '_', not starting with a digit; checked by hand, as every column of
    // every row passes here.
    bool plain = !name.isEmpty() && !name.front().isDigit();
    // The limit of 128 is needed because isLetterOrNumber also accepts letters of other scripts.
    // "TranNo" passes; "2nd" and "Acc Code" do not. The loop can only clear the flag, so an empty
    // name stays refused.
    for (const QChar c : name)
        plain = plain && c.unicode() < 128 && (c.isLetterOrNumber() || c == QLatin1Char('_'));
    if (!plain)
        throw DocumentError(QStringLiteral("Invalid column or table name \"%1\".").arg(name));
}

// Transactions is not in the list, so neither lines nor open-invoice rows can be directed at the
// header table.
void checkTable(const QString& table)
{
    if (!WritableTables.contains(table, Qt::CaseInsensitive))
        throw DocumentError(QStringLiteral("Documents cannot write the table \"%1\".").arg(table));
}

// Names and values are appended in step, so the nth placeholder of the statement belongs to the
// nth column. The lists are not cleared first; callers pass empty ones.
void split(const ColumnValues& values, QStringList& columns, QVariantList& params)
{
    for (const ColumnValue& cv : values) {
        checkName(cv.column);
        columns << cv.column;
        params << cv.value;
    }
}

// A side that is not set is stored as NULL and not as zero: a leg with a debit of 100 gets 100 and
// NULL.
QVariant side(const std::optional<double>& amount)
{
    return amount ? QVariant(Amount::round2(*amount)) : QVariant();
}

// A missing DocNo column and a null one both mean the document has no number. If the column occurs
// twice, the first one counts.
std::optional<qint64> docNoOf(const ColumnValues& header)
{
    for (const ColumnValue& cv : header)
        if (cv.column.compare(QStringLiteral("DocNo"), Qt::CaseInsensitive) == 0)
            return cv.value.isNull() ? std::nullopt : std::optional<qint64>(cv.value.toLongLong());
    return std::nullopt;
}

// Past the limit, cents no longer fit and the balance test would pass a one-sided leg.
bool badAmount(const QVariant& v)
{
    // Only floating-point values are tested. Keys, texts, dates and nulls pass, since a header or
    // line mixes them with its amounts.
    const int type = v.typeId();
    return (type == QMetaType::Double || type == QMetaType::Float) && !Amount::inRange(v.toDouble());
}

bool badAmount(const std::optional<double>& v)
{
    return v && !Amount::inRange(*v);
}

bool anyBadAmount(const ColumnValues& values)
{
    for (const ColumnValue& cv : values)
        if (badAmount(cv.value))
            return true;
    return false;
}

QString changedText(qint64 docNo)
{
    return QStringLiteral("Serial No. %1 was changed by another user after you opened it. Open it again to "
                          "see the changes.")
        .arg(docNo);
}

const QString GoneText = QStringLiteral("This document no longer exists. It may have been deleted.");

} // namespace

DocumentStore::DocumentStore(const Database& db, int tranType, int fyid, Lines lines)
    : m_db(db), m_tranType(tranType), m_fyid(fyid), m_lines(std::move(lines))
{
    // These names become part of the SQL text, where no parameter can stand, so they are checked
    // once here before any query uses them.
    checkTable(m_lines.table);
    checkName(m_lines.keyColumn);
    checkName(m_lines.orderColumn);
}

// One above the highest number in use; gaps are not filled, so 1, 2 and 5 give 6, and an empty set
// gives 1. Nothing reserves the number: it holds only when asked for inside the save's own
// transaction.
qint64 DocumentStore::nextDocNo() const
{
    const QVariant top = m_db.scalar(
        QStringLiteral("SELECT DocNo FROM Transactions WHERE FYID = ? AND TranType = ? AND DocNo IS NOT NULL "
                       "ORDER BY DocNo DESC LIMIT 1"),
        {m_fyid, m_tranType});
    return top.isNull() ? 1 : top.toLongLong() + 1;
}

// For a new document (ownTranNo 0) the number in m_proposed is passed without a query. If another
// user takes it meanwhile, save() can move the document to the next number, so there is no need to
// stop the user here.
bool DocumentStore::isDuplicate(qint64 docNo, qint64 ownTranNo) const
{
    if (ownTranNo == 0 && m_proposed == docNo)
        return false;
    return taken(docNo, ownTranNo);
}

// The document's own row is left out, so an edit that keeps its number does not collide with
// itself. New documents pass 0.
bool DocumentStore::taken(qint64 docNo, qint64 ownTranNo) const
{
    return !m_db.scalar(
                    QStringLiteral("SELECT 1 FROM Transactions WHERE FYID = ? AND TranType = ? AND DocNo = ? "
                                   "AND TranNo <> ? LIMIT 1"),
                    {m_fyid, m_tranType, docNo, ownTranNo})
                .isNull();
}

bool DocumentStore::isEmpty() const
{
    return m_db
        .scalar(QStringLiteral("SELECT 1 FROM Transactions WHERE FYID = ? AND TranType = ? LIMIT 1"),
                {m_fyid, m_tranType})
        .isNull();
}

// A TranNo that belongs to another FYID or TranType counts as missing here.
bool DocumentStore::exists(qint64 tranNo) const
{
    return !m_db.scalar(QStringLiteral(
                            "SELECT 1 FROM Transactions WHERE TranNo = ? AND FYID = ? AND TranType = ?"),
                        {tranNo, m_fyid, m_tranType})
                .isNull();
}

// The order is DocNo, then TranNo, the same one neighbour() walks, so stepping back from here
// follows on without a jump.
std::optional<qint64> DocumentStore::last() const
{
    const QVariant v =
        m_db.scalar(QStringLiteral("SELECT TranNo FROM Transactions WHERE FYID = ? AND TranType = ? "
                                   "ORDER BY DocNo DESC, TranNo DESC LIMIT 1"),
                    {m_fyid, m_tranType});
    return v.isNull() ? std::nullopt : std::optional<qint64>(v.toLongLong());
}

std::optional<qint64> DocumentStore::previous(qint64 tranNo) const
{
    return neighbour(tranNo, false);
}

std::optional<qint64> DocumentStore::next(qint64 tranNo) const
{
    return neighbour(tranNo, true);
}

// Steps through documents ordered by DocNo, then TranNo, as numbers may repeat. With (5, 10), (5,
// 12) and (6, 11) as DocNo and TranNo, next goes from 10 to 12, then to 11, and stays at 11. At
// either end the document itself is returned; nullopt means that it was not found.
std::optional<qint64> DocumentStore::neighbour(qint64 tranNo, bool forward) const
{
    const QVariant docNo = m_db.scalar(
        QStringLiteral("SELECT DocNo FROM Transactions WHERE TranNo = ? AND FYID = ? AND TranType = ?"),
        {tranNo, m_fyid, m_tranType});
    if (!docNo.isValid())
        return std::nullopt;
    // Two plain range queries rather than one with OR, so that each walks the index.
    const QString sameNumber =
        forward
            ? QStringLiteral("SELECT TranNo FROM Transactions WHERE FYID = ? AND TranType = ? AND DocNo = ? "
                             "AND TranNo > ? ORDER BY TranNo LIMIT 1")
            : QStringLiteral("SELECT TranNo FROM Transactions WHERE FYID = ? AND TranType = ? AND DocNo = ? "
                             "AND TranNo < ? ORDER BY TranNo DESC LIMIT 1");
    QVariant v = m_db.scalar(sameNumber, {m_fyid, m_tranType, docNo, tranNo});
    // Another number is tried only when no further document shares this one. Going back, the
    // highest TranNo of the lower number comes first, which mirrors the way forward.
    if (v.isNull()) {
        const QString otherNumber =
            forward ? QStringLiteral(
                          "SELECT TranNo FROM Transactions WHERE FYID = ? AND TranType = ? AND DocNo > ? "
                          "ORDER BY DocNo, TranNo LIMIT 1")
                    : QStringLiteral(
                          "SELECT TranNo FROM Transactions WHERE FYID = ? AND TranType = ? AND DocNo < ? "
                          "ORDER BY DocNo DESC, TranNo DESC LIMIT 1");
        v = m_db.scalar(otherNumber, {m_fyid, m_tranType, docNo});
    }
    return v.isNull() ? tranNo : v.toLongLong();
}

// Both load() and checkUnchanged() read through here, so their fingerprints cover the same rows in
// the same order. Without a header the lines are not queried and an empty set is returned.
std::pair<Recordset, Recordset> DocumentStore::readRows(qint64 tranNo) const
{
    Recordset header = m_db.query(
        QStringLiteral("SELECT * FROM Transactions WHERE TranNo = ? AND FYID = ? AND TranType = ?"),
        {tranNo, m_fyid, m_tranType});
    if (header.isEmpty())
        return {header, Recordset()};
    // A fixed condition from code keeps rows the document writes beside its lines (a transfer's
    // stock-in copies) out of them.
    const QString shown =
        m_lines.shownWhere.isEmpty() ? QString() : QStringLiteral(" AND (%1)").arg(m_lines.shownWhere);
    // The key breaks ties in the order column; otherwise equal rows could come back in a different
    // order and look like a change. All four texts go in with one arg call, so a percent sign in
    // the condition is not taken for a place marker.
    Recordset lines =
        m_db.query(QStringLiteral("SELECT * FROM %1 WHERE TranNo = ?%2 ORDER BY %3, %4")
                       .arg(Database::quoted(m_lines.table), shown, Database::quoted(m_lines.orderColumn),
                            Database::quoted(m_lines.keyColumn)),
                   {tranNo});
    return {header, lines};
}

// Hashes the serialized values of the header and the lines as read. The result serves only for an
// equality test: it tells that something differs, not what.
QByteArray DocumentStore::fingerprint(const Recordset& header, const Recordset& lines)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    for (const Recordset* rs : {&header, &lines}) {
        // Column names and the row count go ahead of the values, so the end of the header set and
        // the start of the lines cannot be confused.
        out << rs->columns() << qint32(rs->recordCount());
        for (int r = 0; r < rs->recordCount(); ++r)
            for (const QVariant& v : rs->row(r))
                out << v;
    }
    hash.addData(bytes);
    return hash.result();
}

std::optional<LoadedDocument> DocumentStore::load(qint64 tranNo) const
{
    // Both reads in one transaction, so header and lines are of the same moment; a read waits
    // for no one's save.
    Transaction t(m_db, Transaction::Kind::Read);
    LoadedDocument doc;
    doc.tranNo = tranNo;
    std::tie(doc.header, doc.lines) = readRows(tranNo);
    if (doc.header.isEmpty())
        return std::nullopt;
    doc.fingerprint = fingerprint(doc.header, doc.lines);
    // Both sets are handed over standing on their first record; lines can be empty, hence the test
    // before moving there.
    doc.header.moveFirst();
    if (!doc.lines.isEmpty())
        doc.lines.moveFirst();
    t.commit();
    return doc;
}

// Must run inside the transaction that writes afterwards, or another save could come between the
// comparison and the write. A missing header is tested first, so a deleted document is reported as
// gone and not as changed.
void DocumentStore::checkUnchanged(qint64 tranNo, const OpenedDocument& opened) const
{
    const auto [header, lines] = readRows(tranNo);
    if (header.isEmpty())
        throw DocumentError(GoneText);
    if (fingerprint(header, lines) != opened.fingerprint)
        throw DocumentError(changedText(opened.docNo));
}

// The order matters: number, then version, then the caller's conditions, and only after these the
// first write. For a new document the returned TranNo and line keys are the ones just created.
SaveResult DocumentStore::save(const PostedDocument& given, const Renumber& renumber) const
{
    // Done ahead of the transaction, so a document that cannot be posted is refused without making
    // other users wait.
    checkPostable(given);
    // The number and the version are decided inside the write, which waits for any other.
    Transaction t(m_db, Transaction::Kind::Save);
    SaveResult result;
    // Declared out here because doc may point to it until write() is done.
    PostedDocument again;
    const PostedDocument* doc = &given;
    const std::optional<qint64> number = docNoOf(given.header);
    if (number && taken(*number, given.tranNo)) {
        // Only a new document that still carries the proposed number may be moved, and only if the
        // caller can rebuild it. A number chosen by the user, or that of a stored document, is
        // refused and not silently replaced. Example: 41 was proposed and is taken, 42 is free;
        // the document is rebuilt with 42 and takenDocNo reports 41.
        if (given.tranNo != 0 || !renumber || m_proposed != number)
            throw DuplicateDocNo();
        const qint64 next = nextDocNo();
        again = renumber(next);
        // The rebuilt document must still be new and carry exactly the number just drawn; a
        // different one has not been tested for being free.
        if (again.tranNo != 0 || docNoOf(again.header) != next)
            throw DuplicateDocNo();
        // The rebuilt document is a different object with its own legs and lines, so the check of
        // the first one does not cover it.
        checkPostable(again);
        doc = &again;
        result.takenDocNo = number;
    }
    result.docNo = docNoOf(doc->header).value_or(0);
    if (doc->tranNo != 0 && doc->opened)
        checkUnchanged(doc->tranNo, *doc->opened);
    // Asked inside the transaction, so the answer still holds when the rows are written. A
    // condition returns the text of its refusal, or nothing if it is met.
    for (const StillHolds& holds : doc->stillHolds)
        if (const std::optional<QString> refusal = holds(m_db))
            throw DocumentError(*refusal);
    // These run before the document's own rows are touched, so they still find its previous state
    // in the database.
    for (const LinkedWrite& linked : doc->linkedWrites)
        linked(m_db);
    write(*doc, result);
    t.commit();
    return result;
}

void DocumentStore::write(const PostedDocument& doc, SaveResult& result) const
{
    // Wraps the database's batch insert in the form the row writers expect, which lets new and
    // edited documents share them.
    const RowsInsert insertRows = [this](const QString& table, const QStringList& columns,
                                         const QList<QVariantList>& rows) {
        return m_db.insertRows(table, columns, rows);
    };
    if (doc.tranNo == 0) {
        const SaveResult written = writeRows(doc, insertRows);
        // Only these two fields are taken over; docNo and takenDocNo were already set by save()
        // and would be lost if the whole result were assigned.
        result.tranNo = written.tranNo;
        result.lineIds = written.lineIds;
        return;
    }

    // Header.
    {
        ColumnValues written;
        // Columns in keptOnEdit are left out of the UPDATE and so keep their stored value.
        for (const ColumnValue& cv : doc.header)
            if (!doc.keptOnEdit.contains(cv.column))
                written << cv;
        QStringList columns;
        QVariantList values;
        split(written, columns, values);
        QStringList sets;
        for (const QString& c : columns)
            sets << Database::quoted(c) + QStringLiteral(" = ?");
        // The three keys follow the column values because their placeholders stand in the WHERE
        // part, after the SET list.
        values << doc.tranNo << m_fyid << m_tranType;
        const int changed =
            m_db.exec(QStringLiteral("UPDATE Transactions SET %1 WHERE TranNo = ? AND FYID = ? "
                                     "AND TranType = ?")
                          .arg(sets.join(QStringLiteral(", "))),
                      values);
        // No matching row means the document is gone or is not of this FYID and TranType. This
        // also covers edits saved without an opened version, which skip checkUnchanged().
        if (changed != 1)
            throw DocumentError(GoneText);
        result.tranNo = doc.tranNo;
    }
    const qint64 tranNo = result.tranNo;

    // Lines: loaded ones keep their key, dropped ones go, new ones are added; numbered 1..n.
    if (doc.lines) {
        const LineTable& lt = *doc.lines;
        const QString table = Database::quoted(lt.table);
        const QString key = Database::quoted(lt.keyColumn);
        // Id 0 marks a new line. If 7, 8 and 9 are stored and the edited lines are 7, 0 and 9,
        // then 8 is deleted, 7 and 9 are updated, and the new line gets serial 2 between them.
        QSet<qint64> kept;
        for (const DocumentLine& line : lt.rows)
            if (line.id != 0)
                kept.insert(line.id);
        // The shownWhere condition is not applied here. Copies stored in the same table are
        // therefore found too, are not among the kept keys, and are deleted; writeCopies() adds
        // them again below.
        const Recordset stored =
            m_db.query(QStringLiteral("SELECT %1 FROM %2 WHERE TranNo = ?").arg(key, table), {tranNo});
        for (int r = 0; r < stored.recordCount(); ++r) {
            const qint64 id = stored.value(r, 0).toLongLong();
            if (!kept.contains(id))
                m_db.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table, key), {id});
        }
        int serial = 0;
        for (const DocumentLine& line : lt.rows) {
            QStringList columns;
            QVariantList params;
            split(lineValues(lt, line, ++serial, tranNo), columns, params);
            qint64 id = line.id;
            bool updated = false;
            if (id != 0) {
                QStringList sets;
                for (const QString& c : columns)
                    sets << Database::quoted(c) + QStringLiteral(" = ?");
                QVariantList p = params;
                // TranNo in the condition keeps a key that now belongs to another document from
                // being overwritten; the update then matches nothing and the line is inserted.
                p << id << tranNo;
                updated = m_db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ? AND TranNo = ?")
                                        .arg(table, sets.join(QStringLiteral(", ")), key),
                                    p) == 1;
            }
            // A line whose key is no longer this document's is written as a new one.
            if (!updated)
                id = m_db.insert(lt.table, columns, params);
            // Keys are collected in the order of the given lines, updated or new, so the caller
            // can match them by position.
            result.lineIds << id;
        }
    }

    // Copies of the lines, ledger legs and open-invoice rows: all of them again.
    writeCopies(doc, tranNo, insertRows);
    // The old legs must go first or they would be doubled. With postsLegs set and no legs given,
    // the stored ones are just removed; without it they stay, which matters when the lines
    // themselves are SubTransactions rows.
    if (doc.postsLegs)
        m_db.exec(QStringLiteral("DELETE FROM SubTransactions WHERE TranNo = ?"), {tranNo});
    writeLegs(doc, tranNo, insertRows);
    if (!doc.agingTable.isEmpty())
        m_db.exec(QStringLiteral("DELETE FROM %1 WHERE TranNo = ?").arg(Database::quoted(doc.agingTable)),
                  {tranNo});
    writeAging(doc, tranNo, insertRows);
}

void DocumentStore::checkAmounts(const PostedDocument& doc)
{
    bool bad = anyBadAmount(doc.header);
    for (const Leg& leg : doc.legs)
        bad = bad || badAmount(leg.debit) || badAmount(leg.credit);
    if (doc.lines)
        for (const DocumentLine& line : doc.lines->rows)
            bad = bad || anyBadAmount(line.values);
    for (const ColumnValues& row : doc.agingRows)
        bad = bad || anyBadAmount(row);
    if (bad)
        throw DocumentError(QStringLiteral("An amount of this document is not a number or is too large "
                                           "(10,000,000,000,000 or more). Nothing has been saved."));
}

// Amounts come first, because the sums below are made in whole cents and rely on values within
// range. Everything here works on the document alone, without a database, so writeNew() can use it
// too.
void DocumentStore::checkPostable(const PostedDocument& doc)
{
    checkAmounts(doc);
    const bool linesAreLegs =
        doc.lines && doc.lines->table.compare(QStringLiteral("SubTransactions"), Qt::CaseInsensitive) == 0;
    // The legs would replace the lines.
    if (linesAreLegs && doc.postsLegs)
        throw DocumentError(QStringLiteral("A document whose lines are ledger lines posts no other legs."));
    if (doc.postsLegs || linesAreLegs) {
        // Whole cents make the comparison exact. A debit of 0.30 against credits of 0.10 and 0.20
        // is 30 against 10 + 20, while the same sum in doubles would not come out equal.
        qint64 debit = 0, credit = 0;
        auto add = [&debit, &credit](const QVariant& d, const QVariant& c) {
            debit += Amount::cents(Amount::value(d));
            credit += Amount::cents(Amount::value(c));
        };
        for (const Leg& leg : doc.legs)
            add(leg.debit ? QVariant(*leg.debit) : QVariant(),
                leg.credit ? QVariant(*leg.credit) : QVariant());
        if (linesAreLegs)
            for (const DocumentLine& line : doc.lines->rows) {
                QVariant d, c;
                // Lines are free lists of columns, so the two sides are picked out by name,
                // ignoring case; a line without one of them leaves that side null.
                for (const ColumnValue& cv : line.values) {
                    if (cv.column.compare(QStringLiteral("Debit"), Qt::CaseInsensitive) == 0)
                        d = cv.value;
                    else if (cv.column.compare(QStringLiteral("Credit"), Qt::CaseInsensitive) == 0)
                        c = cv.value;
                }
                add(d, c);
            }
        if (debit != credit)
            throw DocumentError(
                QStringLiteral("The ledger entries of this document do not balance (debit %1, credit %2). "
                               "Nothing has been saved.")
                    .arg(Format::number(Amount::fromCents(debit), Format::Money),
                         Format::number(Amount::fromCents(credit), Format::Money)));
    }
    // Copies go into the table of the lines and take the serial of the line at the same position.
    // writeCopies() relies on this test when it uses doc.lines.
    if (!doc.lineCopies.isEmpty() && (!doc.lines || doc.lineCopies.size() != doc.lines->rows.size()))
        throw DocumentError(QStringLiteral("A document has one copy of each of its lines."));
    if (doc.lines) {
        checkTable(doc.lines->table);
        checkName(doc.lines->keyColumn);
        if (!doc.lines->serialColumn.isEmpty())
            checkName(doc.lines->serialColumn);
    }
    if (!doc.agingTable.isEmpty())
        checkTable(doc.agingTable);
}

// Opens no transaction and does not look whether the number is taken; both are left to the caller,
// whose function does the inserting. That function must return the key of the row it wrote, since
// the header's key becomes the TranNo of the rest.
SaveResult DocumentStore::writeNew(const PostedDocument& doc, const RowInsert& insert)
{
    if (doc.tranNo != 0)
        throw DocumentError(QStringLiteral("Only a new document can be written this way."));
    checkPostable(doc);
    // Turns the caller's function for single rows into the batch form, with the keys in row order.
    return writeRows(doc, [&insert](const QString& table, const QStringList& columns,
                                    const QList<QVariantList>& rows) {
        QList<qint64> keys;
        for (const QVariantList& row : rows)
            keys << insert(table, columns, row);
        return keys;
    });
}

SaveResult DocumentStore::writeRows(const PostedDocument& doc, const RowsInsert& insert)
{
    SaveResult result;
    // The header has to be written first, as its new key is the TranNo that the other rows carry.
    result.tranNo = insertAll(insert, QStringLiteral("Transactions"), {doc.header}).value(0);
    if (doc.lines) {
        QList<ColumnValues> lines;
        int serial = 0;
        for (const DocumentLine& line : doc.lines->rows)
            lines << lineValues(*doc.lines, line, ++serial, result.tranNo);
        result.lineIds = insertAll(insert, doc.lines->table, lines);
    }
    writeCopies(doc, result.tranNo, insert);
    writeLegs(doc, result.tranNo, insert);
    writeAging(doc, result.tranNo, insert);
    return result;
}

// Joins neighbouring rows with the same column list into one insert. Two rows with columns A and B
// followed by one with only A make two calls. Rows are never reordered, so the keys come back in
// their order.
QList<qint64> DocumentStore::insertAll(const RowsInsert& insert, const QString& table,
                                       const QList<ColumnValues>& rows)
{
    QList<qint64> keys;
    QStringList columns;
    QList<QVariantList> batch;
    const auto flush = [&] {
        if (!batch.isEmpty())
            keys += insert(table, columns, batch);
        batch.clear();
    };
    for (const ColumnValues& row : rows) {
        QStringList c;
        QVariantList values;
        split(row, c, values);
        // Must come before the new column list is stored, because the waiting rows belong to the
        // old one. On the first row the batch is still empty and nothing is inserted.
        if (c != columns)
            flush();
        columns = c;
        batch << values;
    }
    // The last group has no differing row after it to trigger its insert.
    flush();
    return keys;
}

// Works on a copy, so the caller's line stays as it was. The given values should not contain the
// serial column or TranNo, or the statement would name that column twice.
ColumnValues DocumentStore::lineValues(const LineTable& lines, const DocumentLine& line, int serial,
                                       qint64 tranNo)
{
    ColumnValues values = line.values;
    if (!lines.serialColumn.isEmpty())
        values << ColumnValue{lines.serialColumn, serial};
    values << ColumnValue{QStringLiteral("TranNo"), tranNo};
    return values;
}

void DocumentStore::writeCopies(const PostedDocument& doc, qint64 tranNo, const RowsInsert& insert)
{
    QList<ColumnValues> copies;
    int serial = 0;
    // Counting from 1 again gives a copy the same serial as its line. The id 0 is just a filler,
    // since lineValues() does not read it.
    for (const ColumnValues& copy : doc.lineCopies)
        copies << lineValues(*doc.lines, DocumentLine{0, copy}, ++serial, tranNo);
    if (!copies.isEmpty())
        insertAll(insert, doc.lines->table, copies);
}

void DocumentStore::writeLegs(const PostedDocument& doc, qint64 tranNo, const RowsInsert& insert)
{
    if (doc.postsLegs && !doc.legs.isEmpty()) {
        const QStringList columns = {QStringLiteral("TranNo"),  QStringLiteral("AccCode"),
                                     QStringLiteral("AccName"), QStringLiteral("Desc"),
                                     QStringLiteral("Debit"),   QStringLiteral("Credit")};
        QList<QVariantList> rows;
        // The values must stay in the order of the column list above. As these names are fixed,
        // the rows skip split() and go in as one batch.
        for (const Leg& leg : doc.legs)
            rows << QVariantList{tranNo, leg.accCode, leg.accName, leg.desc, side(leg.debit), side(leg.credit)};
        insert(QStringLiteral("SubTransactions"), columns, rows);
    }
}

void DocumentStore::writeAging(const PostedDocument& doc, qint64 tranNo, const RowsInsert& insert)
{
    if (!doc.agingTable.isEmpty()) {
        QList<ColumnValues> rows;
        for (const ColumnValues& row : doc.agingRows) {
            rows << row;
            // Open-invoice rows come without the document's key, as it is not known before the
            // header is written; it is added to the copy here.
            rows.last() << ColumnValue{QStringLiteral("TranNo"), tranNo};
        }
        insertAll(insert, doc.agingTable, rows);
    }
}

// Returns false if there is no such document, before any condition or linked write runs. Otherwise
// the order is that of save(): version, conditions, linked writes, then the document's own rows,
// children before the header.
bool DocumentStore::remove(qint64 tranNo, const std::optional<OpenedDocument>& opened,
                           const Linked& linked) const
{
    Transaction t(m_db, Transaction::Kind::Save);
    if (!exists(tranNo))
        return false;
    if (opened)
        checkUnchanged(tranNo, *opened);
    for (const StillHolds& holds : linked.stillHolds)
        if (const std::optional<QString> refusal = holds(m_db))
            throw DocumentError(*refusal);
    for (const LinkedWrite& write : linked.writes)
        write(m_db);
    // The cascade would do it; deleting the children by name does not depend on it being on.
    for (const QString& table : ChildTables)
        m_db.exec(QStringLiteral("DELETE FROM %1 WHERE TranNo = ?").arg(Database::quoted(table)), {tranNo});
    // TranNo alone is enough here, as exists() has already tied it to this FYID and TranType
    // within the same transaction.
    m_db.exec(QStringLiteral("DELETE FROM Transactions WHERE TranNo = ?"), {tranNo});
    t.commit();
    return true;
}

// Accepts digits only: " 0042 " gives 42, while "-5", "1.5" and an empty text give nothing.
// Fifteen digits at most fit a 64-bit number, so the conversion at the end cannot overflow.
std::optional<qint64> DocumentStore::parseDocNo(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 15)
        return std::nullopt;
    // Compared with '0' and '9' directly because QChar::isDigit would also accept the digits of
    // other scripts.
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    return t.toLongLong();
}
