#include "documents/common/BulkDocumentWriter.h"

#include "data/Database.h"

#include <QSqlError>

BulkDocumentWriter::BulkDocumentWriter(const Database& db) : m_db(db) {}

SaveResult BulkDocumentWriter::add(const PostedDocument& doc)
{
    if (!m_db.inTransaction())
        throw DbError(QStringLiteral("Documents written in bulk need the caller's transaction."));
    if (m_db.isDamaged())
        throw DbError(QStringLiteral("The data file is damaged; nothing more is written to it."));
    return DocumentStore::writeNew(doc,
                                   [this](const QString& table, const QStringList& columns,
                                          const QVariantList& values) { return insert(table, columns, values); });
}

qint64 BulkDocumentWriter::insert(const QString& table, const QStringList& columns, const QVariantList& values)
{
    // Names were checked by the store before any row is written.
    const QString key = table + QLatin1Char(':') + columns.join(QLatin1Char(','));
    auto it = m_statements.find(key);
    if (it == m_statements.end()) {
        QStringList quotedCols, marks;
        for (const QString& c : columns) {
            quotedCols << Database::quoted(c);
            marks << QStringLiteral("?");
        }
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(Database::quoted(table), quotedCols.join(','), marks.join(','));
        QSqlQuery q(m_db.handle());
        q.setForwardOnly(true);
        if (!q.prepare(sql))
            throw DbError(q.lastError().text() + QStringLiteral("\n") + sql);
        it = m_statements.insert(key, q);
    }
    QSqlQuery& q = it.value();
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values[i]);
    if (!q.exec())
        throw DbError(q.lastError().text() + QStringLiteral("\n") + q.lastQuery());
    return q.lastInsertId().toLongLong();
}
