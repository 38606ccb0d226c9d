#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>

class Database;

// Digests of a statement's rows summed per key as the rows are read, none of them kept: for
// telling whether a key's rows still hold what they held without keeping the rows. A sum, so the
// order the rows come in does not count. Equal values give equal digests on one engine; a whole
// number, a real, a text and an absent value never share one.
namespace RowDigests {

struct Key
{
    enum Kind { Null, Integer, Real, Text } kind = Null;
    qint64 integer = 0;
    double real = 0;
    QByteArray text;
    bool operator==(const Key& other) const
    {
        return kind == other.kind && integer == other.integer && real == other.real && text == other.text;
    }
};
size_t qHash(const Key& key, size_t seed = 0);

using Sums = QHash<Key, quint64>;

// Runs `select` with %1 standing for what is read of each row: the key `key`, then the values
// `values` it digests. Throws DbError.
Sums read(const Database& db, const QString& select, const QString& key, const QStringList& values,
          const QVariantList& params);

} // namespace RowDigests
