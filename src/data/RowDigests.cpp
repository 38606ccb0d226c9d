#include "data/RowDigests.h"

#include "data/Database.h"

#include <sqlite3.h>

#include <cstring>

namespace RowDigests {

namespace {

quint64 mix(quint64 x)
{
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

quint64 digestOf(const Key& v)
{
    switch (v.kind) {
    case Key::Integer:
        return mix(quint64(v.integer) ^ 1);
    case Key::Real: {
        double d = v.real;
        if (d == 0)
            d = 0; // -0 and 0 are one value
        quint64 bits = 0;
        std::memcpy(&bits, &d, sizeof bits);
        return mix(bits ^ 2);
    }
    case Key::Null:
        return mix(3);
    case Key::Text:
        break;
    }
    quint64 h = 0xCBF29CE484222325ULL;
    for (const char c : v.text)
        h = (h ^ quint8(c)) * 0x100000001B3ULL;
    return mix(h ^ 4);
}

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
        k.real = sqlite3_value_double(v);
        break;
    case SQLITE_NULL:
        break;
    default:
        k.kind = Key::Text;
        // The bytes first, then their count, as SQLite asks.
        k.text = QByteArrayView(static_cast<const char*>(sqlite3_value_blob(v)), sqlite3_value_bytes(v));
        break;
    }
    return k;
}

Key keyOf(const QVariant& v, QByteArray& text)
{
    Key k;
    if (v.isNull())
        return k;
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        k.kind = Key::Integer;
        k.integer = v.toLongLong();
        return k;
    case QMetaType::Double:
    case QMetaType::Float:
        k.kind = Key::Real;
        k.real = v.toDouble();
        return k;
    case QMetaType::QByteArray:
        text = v.toByteArray();
        break;
    default:
        text = v.toString().toUtf8();
        break;
    }
    k.kind = Key::Text;
    k.text = text;
    return k;
}

// One row's digest: each value's, mixed with its place among them.
template <typename ValueAt> quint64 rowDigest(int count, const ValueAt& at)
{
    quint64 row = 0;
    for (int i = 1; i < count; ++i)
        row = mix(row ^ digestOf(at(i)) ^ quint64(i));
    return row;
}

void digestStep(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (argc < 1)
        return;
    const auto* each = static_cast<const Each*>(sqlite3_user_data(context));
    (*each)(keyOf(argv[0]), rowDigest(argc, [argv](int i) { return keyOf(argv[i]); }));
}

void digestFinal(sqlite3_context* context)
{
    sqlite3_result_null(context);
}

const char* const DigestFunction = "row_digests";

// On SQLite the rows are digested where they lie, by a function of the connection's own while it
// is alive: nothing is copied out of the engine.
class DigestFunctionGuard
{
public:
    DigestFunctionGuard(sqlite3* handle, const Each& each) : m_handle(handle)
    {
        if (sqlite3_create_function_v2(m_handle, DigestFunction, -1, SQLITE_UTF8, const_cast<Each*>(&each),
                                       nullptr, digestStep, digestFinal, nullptr) != SQLITE_OK)
            throw DbError(QStringLiteral("The rows could not be read."));
    }
    ~DigestFunctionGuard()
    {
        sqlite3_create_function_v2(m_handle, DigestFunction, -1, SQLITE_UTF8, nullptr, nullptr, nullptr,
                                   nullptr, nullptr);
    }
    DigestFunctionGuard(const DigestFunctionGuard&) = delete;
    DigestFunctionGuard& operator=(const DigestFunctionGuard&) = delete;

private:
    sqlite3* m_handle;
};

} // namespace

void read(const Database& db, const QString& select, const QString& key, const QStringList& values,
          const QVariantList& params, const Each& each)
{
    const QString read = (QStringList{key} + values).join(QStringLiteral(", "));
    if (sqlite3* handle = db.sqliteHandle()) {
        const DigestFunctionGuard guard(handle, each);
        db.query(select.arg(QLatin1String(DigestFunction) + u'(' + read + u')'), params);
        return;
    }
    const int count = int(values.size()) + 1;
    std::vector<QByteArray> texts(count);
    db.scan(select.arg(read), params, [&](const ScanRow& row) {
        const auto at = [&](int i) { return keyOf(row.value(i), texts[i]); };
        each(at(0), rowDigest(count, at));
    });
}

} // namespace RowDigests
