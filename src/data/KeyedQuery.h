#pragma once

#include "data/Recordset.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

class Database;

// A list query read a page at a time, each page a new statement that continues after the last
// row read by the order's key: a server sends a whole result at once, so the first screen of a
// year's documents would wait for all of them. Keyed rather than counted, so that rows another
// workstation saves between pages neither shift nor repeat the rows already read.
//
// The statement is "SELECT … [WHERE …] ORDER BY <keys>", its conditions joined by AND at the top,
// and the keys together tell its rows apart: the last is the table's own key. A key may be NULL
// (a document without a date or number): such rows come where the engine's order puts them.
class KeyedQuery
{
public:
    KeyedQuery() = default;
    // Reads nothing yet. A statement not of that shape is a programming error (std::logic_error).
    KeyedQuery(const Database& db, const QString& sql, QVariantList params, QStringList keys);

    // The next rows in the order, at most `limit`, after those read so far; fewer only at the end.
    // Throws DbError and stays where it was.
    QList<Recordset::Row> next(int limit);
    bool atEnd() const { return m_atEnd; }
    // The statement's columns, as the first page named them.
    const QStringList& columns() const { return m_columns; }

private:
    QString page(const QString& condition, int limit) const;
    QString after(qsizetype from, QVariantList& params) const;
    Recordset read(const QString& condition, QVariantList params, int limit) const;

    const Database* m_db = nullptr;
    QString m_select; // the statement's SELECT … WHERE …, the keys selected first
    bool m_hasWhere = false;
    QVariantList m_params;
    QStringList m_keys;
    Recordset::Row m_last; // the key of the last row read; empty before the first page
    QStringList m_columns;
    bool m_atEnd = true;
};
