/*
 * Builds one 64-bit total per key over the rows of a query. With an SQLite handle, read puts a
 * call to a temporary aggregate into the query, and SQLite hands the rows to digestStep, which
 * adds straight into read's Sums through a pointer. Without one, read scans the rows and adds them
 * itself from QVariants. Both paths use keyOf, digestOf and rowDigest, so the two overloads of the
 * first two must change together.
 */
#include "data/RowDigests.h"

#include "data/Database.h"

#include <sqlite3.h>

#include <cstring>

namespace RowDigests {

namespace {

// Each step can be undone, so different inputs never give the same output.
quint64 mix(quint64 x)
{
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

quint64 ofInteger(qint64 v)
{
    return mix(quint64(v) ^ 1);
}

quint64 ofReal(double d)
{
    if (d == 0)
        d = 0; // -0 and 0 are one value
    quint64 bits = 0;
    std::memcpy(&bits, &d, sizeof bits);
    return mix(bits ^ 2);
}

quint64 ofNull()
{
    return mix(3);
}

// FNV-1a over the n bytes, zero bytes included. With n at 0 the pointer is not read, so it may be
// null.
quint64 ofText(const char* bytes, qsizetype n)
{
    quint64 h = 0xCBF29CE484222325ULL;
    for (qsizetype i = 0; i < n; ++i)
        h = (h ^ quint8(bytes[i])) * 0x100000001B3ULL;
    return mix(h ^ 4);
}

quint64 digestOf(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return ofInteger(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        return ofReal(sqlite3_value_double(v));
    case SQLITE_NULL:
        return ofNull();
    default:
        // The bytes first, then their count, as SQLite asks.
        const auto* bytes = static_cast<const char*>(sqlite3_value_blob(v));
        return ofText(bytes, sqlite3_value_bytes(v));
    }
}

bool isInteger(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

bool isReal(const QVariant& v)
{
    return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}

QByteArray bytesOf(const QVariant& v)
{
    return v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
}

quint64 digestOf(const QVariant& v)
{
    // Asked first: a null variant still carries its type, and would otherwise pass for 0 or an
    // empty text.
    if (v.isNull())
        return ofNull();
    if (isInteger(v))
        return ofInteger(v.toLongLong());
    if (isReal(v))
        return ofReal(v.toDouble());
    const QByteArray text = bytesOf(v);
    return ofText(text.constData(), text.size());
}

// Fields of the other kinds stay at their defaults, since Key's == compares all of them. Integer 1
// and real 1.0 are two keys.
Key keyOf(sqlite3_value* v)
{
    Key k;
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        k.kind = Key::Integer;
        k.integer = sqlite3_value_int64(v);
        break;
    case SQLITE_FLOAT:
        k.kind = Key::Real;
        k.real = sqlite3_value_double(v) + 0.0; // -0 is 0
        break;
    case SQLITE_NULL:
        break;
    default: {
        k.kind = Key::Text;
        const auto* bytes = static_cast<const char*>(sqlite3_value_blob(v));
        // Copied, because SQLite's pointer does not outlast the call.
        k.text = QByteArray(bytes, sqlite3_value_bytes(v));
        break;
    }
    }
    return k;
}

Key keyOf(const QVariant& v)
{
    Key k;
    if (v.isNull())
        return k;
    if (isInteger(v)) {
        k.kind = Key::Integer;
        k.integer = v.toLongLong();
    } else if (isReal(v)) {
        k.kind = Key::Real;
        k.real = v.toDouble() + 0.0; // -0 is 0
    } else {
        k.kind = Key::Text;
        k.text = bytesOf(v);
    }
    return k;
}

// One row's digest: each value's, mixed with its place among them (the key's is 0).
template <typename DigestAt> quint64 rowDigest(int count, const DigestAt& at)
{
    quint64 row = 0;
    // With count 3 this gives mix(mix(at(1) ^ 1) ^ at(2) ^ 2). A row with only a key digests to 0,
    // yet its key still gets an entry.
    for (int i = 1; i < count; ++i)
        row = mix(row ^ at(i) ^ quint64(i));
    return row;
}

void digestStep(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (argc < 1)
        return;
    auto* sums = static_cast<Sums*>(sqlite3_user_data(context));
    (*sums)[keyOf(argv[0])] += rowDigest(argc, [argv](int i) { return digestOf(argv[i]); });
}

void digestFinal(sqlite3_context* context)
{
    // The totals are already in Sums, so the aggregate itself has nothing to return.
    sqlite3_result_null(context);
}

const char* const DigestFunction = "row_digests";

// On SQLite the rows are digested where they lie, by a function of the connection's own while it
// is alive: no value is copied out of the engine.
class DigestFunctionGuard
{
public:
    DigestFunctionGuard(sqlite3* handle, Sums& sums) : m_handle(handle)
    {
        // SQLite keeps the bare address of sums, which must therefore outlive the guard. If this
        // throws, the destructor does not run.
        if (sqlite3_create_function_v2(m_handle, DigestFunction, -1, SQLITE_UTF8, &sums, nullptr, digestStep,
                                       digestFinal, nullptr) != SQLITE_OK)
            throw DbError(QStringLiteral("The rows could not be read."));
    }
    ~DigestFunctionGuard()
    {
        // Null callbacks under the same name, argument count and encoding remove the function, so
        // no later statement can reach sums.
        sqlite3_create_function_v2(m_handle, DigestFunction, -1, SQLITE_UTF8, nullptr, nullptr, nullptr,
                                   nullptr, nullptr);
    }
    DigestFunctionGuard(const DigestFunctionGuard&) = delete;
    DigestFunctionGuard& operator=(const DigestFunctionGuard&) = delete;

private:
    sqlite3* m_handle;
};

} // namespace

// Only the field in use is hashed; equal keys share a kind, so they hash alike. The :: is needed
// because this qHash hides Qt's.
size_t qHash(const Key& key, size_t seed)
{
    switch (key.kind) {
    case Key::Integer:
        return ::qHash(key.integer, seed);
    case Key::Real:
        return ::qHash(key.real, seed);
    case Key::Text:
        return ::qHash(key.text, seed);
    case Key::Null:
        break;
    }
    return seed;
}

Sums read(const Database& db, const QString& select, const QString& key, const QStringList& values,
          const QVariantList& params)
{
    Sums sums;
    const QString read = (QStringList{key} + values).join(QStringLiteral(", "));
    if (sqlite3* handle = db.sqliteHandle()) {
        const DigestFunctionGuard guard(handle, sums);
        // With key K and values A and B, %1 becomes row_digests(K, A, B).
        db.query(select.arg(QLatin1String(DigestFunction) + u'(' + read + u')'), params);
        return sums;
    }
    // The key counts too, to match argc on the SQLite path: two values give 3.
    const int count = int(values.size()) + 1;
    db.scan(select.arg(read), params, [&](const ScanRow& row) {
        sums[keyOf(row.value(0))] += rowDigest(count, [&row](int i) { return digestOf(row.value(i)); });
    });
    return sums;
}

} // namespace RowDigests
