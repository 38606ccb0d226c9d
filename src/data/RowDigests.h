#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

class Database;

// A digest of each row of a statement, handed over with the row's key as the rows are read and
// none of them kept: for telling whether a key's rows still hold what they held, without keeping
// the rows. Equal values give equal digests on one engine; a whole number, a real, a text and an
// absent value never share one.
namespace RowDigests {

struct Key
{
    enum Kind { Null, Integer, Real, Text } kind = Null;
    qint64 integer = 0;
    double real = 0;
    QByteArrayView text; // valid during the call only
};
using Each = std::function<void(const Key& key, quint64 digest)>;

// Runs `select` with %1 standing for what is read of each row: the key `key`, then the values
// `values` it digests. Throws DbError.
void read(const Database& db, const QString& select, const QString& key, const QStringList& values,
          const QVariantList& params, const Each& each);

} // namespace RowDigests
