/*
 * Turns a new document into rows ready to bind, then inserts them. prepare() has
 * DocumentStore::writeNew hand its rows to a callback that keeps them instead of writing, and uses
 * no member of the writer; write() passes them to the inserter in the same order. The header has
 * to come first, because its id is known only after its insert and goes into the rows that follow.
 */
#include "documents/common/BulkDocumentWriter.h"

#include "data/Database.h"

#include <QDate>

namespace {

// A value as the program's SQL driver binds it, so that a row written here is the row save()
// writes: a null text or an invalid date is NULL, whole numbers and yes/no are integers, texts
// and dates are text.
BulkDocumentWriter::Value valueOf(const QVariant& v)
{
    using Value = BulkDocumentWriter::Value;
    Value out;
    if (v.isNull())
        return out;
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        out.kind = Value::Int;
        out.i = v.toLongLong();
        return out;
    case QMetaType::Double:
        out.kind = Value::Double;
        out.d = v.toDouble();
        return out;
    case QMetaType::QString: {
        const QString& s = *static_cast<const QString*>(v.constData());
        // A QVariant holding a null QString is not itself null, so the text is tested as well; an
        // empty text that is not null stays text.
        if (s.isNull())
            return out;
        out.kind = Value::Text;
        out.text = s.toUtf8();
        return out;
    }
    case QMetaType::QDate: {
        const QDate d = v.toDate();
        if (!d.isValid())
            return out;
        out.kind = Value::Text;
        out.text = d.toString(Qt::ISODate).toUtf8();
        return out;
    }
    default:
        // Conversion happens in prepare(), so an unmapped type stops the document before its first
        // row is inserted.
        throw DbError(QStringLiteral("A value of type %1 cannot be written in bulk.")
                          .arg(QString::fromLatin1(v.typeName())));
    }
}

} // namespace

BulkDocumentWriter::BulkDocumentWriter(const Database& db) : m_db(db), m_inserter(db) {}

BulkDocumentWriter::~BulkDocumentWriter() = default;

SaveResult BulkDocumentWriter::add(const PostedDocument& doc)
{
    return write(prepare(doc));
}

BulkDocumentWriter::Prepared BulkDocumentWriter::prepare(const PostedDocument& doc)
{
    Prepared out;
    DocumentStore::writeNew(
        doc, [&out](const QString& table, const QStringList& columns, const QVariantList& values) {
            Prepared::Row row{table + QLatin1Char(':') + columns.join(QLatin1Char(',')), {}, -1};
            row.values.reserve(values.size());
            for (const QVariant& v : values)
                row.values.push_back(valueOf(v));
            // The header, being first, keeps -1; later rows note where their TranNo column stands,
            // or -1 if they have none.
            if (!out.rows.isEmpty())
                row.tranNoAt = int(columns.indexOf(QStringLiteral("TranNo")));
            out.rows << std::move(row);
            // Nothing is inserted yet, so there is no id to give; write() hands the real TranNo to
            // the inserter.
            return qint64(0);
        });
    if (doc.lines)
        out.lines = int(doc.lines->rows.size());
    return out;
}

SaveResult BulkDocumentWriter::write(const Prepared& doc)
{
    if (!m_db.inTransaction())
        throw DbError(QStringLiteral("Documents written in bulk need the caller's transaction."));
    if (m_db.isDamaged())
        throw DbError(QStringLiteral("The data file is damaged; nothing more is written to it."));
    SaveResult result;
    for (int r = 0; r < doc.rows.size(); ++r) {
        const Prepared::Row& row = doc.rows[r];
        const qint64 id = m_inserter.insert(row.key, row.values, row.tranNoAt, result.tranNo);
        // Only the header and the document's lines report their ids: with lines = 2 and four rows,
        // rows 1 and 2 go to lineIds and row 3 is just written.
        if (r == 0)
            result.tranNo = id;
        else if (r <= doc.lines)
            result.lineIds << id;
    }
    return result;
}
