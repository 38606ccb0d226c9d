#include "data/ServerReader.h"

#include "data/LibPq.h"

#include <QDate>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlError>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace ServerReader {

namespace {

// Only reached once ready() has found the library: every result comes through it.
const LibPq::Api& pq()
{
    return *LibPq::api();
}

// The server's numbers of the kinds read apart (pg_type).
enum : Oid {
    Bool = 16,
    Bytes = 17,
    Name = 19,
    Int8 = 20,
    Int2 = 21,
    Int4 = 23,
    Text = 25,
    ObjectId = 26,
    Float4 = 700,
    Float8 = 701,
    Unknown = 705,
    FixedChars = 1042,
    VarChars = 1043,
    Numeric = 1700,
};

// Kinds whose values can come as the server holds them rather than as text: the server then
// makes no text of each number, nor the reader a number of each text, most of the cost of a
// large result. Texts come as their bytes either way.
bool readsAsStored(Oid type)
{
    switch (type) {
    case Bool:
    case Bytes:
    case Name:
    case Int8:
    case Int2:
    case Int4:
    case Text:
    case ObjectId:
    case Float4:
    case Float8:
    case Unknown:
    case FixedChars:
    case VarChars:
    case Numeric:
        return true;
    default:
        return false;
    }
}

// Kept after the name of a statement made whose rows come as stored; never part of a name.
constexpr char StoredMark = '/';

template <class T> T bigEndian(const char* p)
{
    T v = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
        v = T((v << 8) | T(static_cast<unsigned char>(p[i])));
    return v;
}

qint64 storedInteger(const char* p, Oid type)
{
    switch (type) {
    case Int8:
        return qint64(bigEndian<quint64>(p));
    case Int2:
        return qint16(bigEndian<quint16>(p));
    default: // Int4, ObjectId
        return type == ObjectId ? qint64(bigEndian<quint32>(p)) : qint64(qint32(bigEndian<quint32>(p)));
    }
}

double storedReal(const char* p, Oid type)
{
    if (type == Float4) {
        const quint32 bits = bigEndian<quint32>(p);
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }
    const quint64 bits = bigEndian<quint64>(p);
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

// A stored decimal (digits of base 10,000 and the place of the first) as the server writes it.
QByteArray numericText(const char* p, int length)
{
    if (length < 8)
        return {};
    const int digits = qint16(bigEndian<quint16>(p));
    const int weight = qint16(bigEndian<quint16>(p + 2));
    const quint16 sign = bigEndian<quint16>(p + 4);
    const int scale = qint16(bigEndian<quint16>(p + 6));
    if (sign == 0xC000)
        return QByteArrayLiteral("NaN");
    if (sign == 0xD000)
        return QByteArrayLiteral("Infinity");
    if (sign == 0xF000)
        return QByteArrayLiteral("-Infinity");
    auto digit = [&](int i) {
        return i >= 0 && i < digits && 8 + 2 * i + 1 < length ? int(bigEndian<quint16>(p + 8 + 2 * i)) : 0;
    };
    QByteArray out;
    if (sign == 0x4000)
        out += '-';
    if (weight < 0) {
        out += '0';
    } else {
        out += QByteArray::number(digit(0));
        for (int i = 1; i <= weight; ++i)
            out += QByteArray::number(digit(i)).rightJustified(4, '0');
    }
    if (scale > 0) {
        QByteArray fraction;
        for (int place = -1; fraction.size() < scale; --place)
            fraction += QByteArray::number(digit(weight - place)).rightJustified(4, '0');
        out += '.' + fraction.left(scale);
    }
    return out;
}

struct Clear
{
    void operator()(PGresult* r) const { pq().clear(r); }
};
using Result = std::unique_ptr<PGresult, Clear>;

struct Bound
{
    std::vector<QByteArray> texts;
    std::vector<const char*> values;
    std::vector<Oid> types;
};

// As the driver writes a value into its statement; false for a kind left to it.
bool bind(const QVariant& v, Bound& b)
{
    // The driver writes a missing value as a bare NULL, whose kind the server takes from wherever
    // it stands; a bound one of no kind it refuses where nothing around it gives one.
    if (v.isNull() || (v.metaType().id() == QMetaType::QString && v.toString().isNull()))
        return false;
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long: {
        const qlonglong n = v.toLongLong();
        b.texts.push_back(QByteArray::number(n));
        b.types.push_back(n >= INT32_MIN && n <= INT32_MAX ? Int4 : Int8);
        return true;
    }
    case QMetaType::Double:
        b.texts.push_back(QByteArray::number(v.toDouble(), 'g', 17));
        b.types.push_back(Float8);
        return true;
    case QMetaType::QString:
        b.texts.push_back(v.toString().toUtf8());
        b.types.push_back(0);
        return true;
    case QMetaType::QDate:
        b.texts.push_back(v.toDate().toString(Qt::ISODate).toUtf8());
        b.types.push_back(0);
        return true;
    default:
        return false;
    }
}

QVariant storedValue(const PGresult* r, int row, int column, Oid type)
{
    const char* p = pq().getvalue(r, row, column);
    const int length = pq().getlength(r, row, column);
    switch (type) {
    case Bool:
        return QVariant(qlonglong(length > 0 && p[0] != 0 ? 1 : 0));
    case Int8:
    case Int2:
    case Int4:
    case ObjectId:
        return QVariant(qlonglong(storedInteger(p, type)));
    case Float4:
    case Float8:
        return QVariant(storedReal(p, type));
    case Numeric:
        return QVariant(std::strtod(numericText(p, length).constData(), nullptr));
    case Bytes:
        return QVariant(QByteArray(p, length));
    default:
        return QVariant(QString::fromUtf8(p, length));
    }
}

QVariant valueOf(const PGresult* r, int row, int column, Oid type)
{
    if (pq().getisnull(r, row, column))
        return QVariant(QMetaType::fromType<QString>());
    if (pq().fformat(r, column) == 1)
        return storedValue(r, row, column, type);
    const char* text = pq().getvalue(r, row, column);
    switch (type) {
    case Bool:
        return QVariant(qlonglong(text[0] == 't' ? 1 : 0));
    case Int8:
    case Int2:
    case Int4:
    case ObjectId:
        return QVariant(qlonglong(std::strtoll(text, nullptr, 10)));
    case Float4:
    case Float8:
    case Numeric:
        return QVariant(std::strtod(text, nullptr));
    case Bytes: {
        size_t length = 0;
        unsigned char* bytes = pq().unescapeBytea(reinterpret_cast<const unsigned char*>(text), &length);
        QByteArray out(reinterpret_cast<const char*>(bytes), qsizetype(length));
        pq().freemem(bytes);
        return QVariant(out);
    }
    default:
        return QVariant(QString::fromUtf8(text, pq().getlength(r, row, column)));
    }
}

// The driver's ? marks as the server's $1, $2…, outside texts and quoted names.
QByteArray numbered(const QString& sql)
{
    QString out;
    out.reserve(sql.size() + 16);
    int n = 0;
    QChar quote;
    for (const QChar c : sql) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            out += c;
        } else if (c == u'\'' || c == u'"') {
            quote = c;
            out += c;
        } else if (c == u'?') {
            out += u'$' + QString::number(++n);
        } else {
            out += c;
        }
    }
    return out.toUtf8();
}

// The server's failure as the driver would have told it.
DbError errorOf(pg_conn* handle, const PGresult* result, const std::function<DbError(const QSqlError&)>& fail)
{
    const char* state = result ? pq().resultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    const QString message =
        QString::fromUtf8(result ? pq().resultErrorMessage(result) : pq().errorMessage(handle)).trimmed();
    return fail(QSqlError(QStringLiteral("QPSQL: Unable to create query"), message, QSqlError::StatementError,
                          state ? QString::fromLatin1(state) : QString()));
}

Result failed(pg_conn* handle, PGresult* r, ExecStatusType wanted,
              const std::function<DbError(const QSqlError&)>& fail)
{
    Result result(r);
    if (result && pq().resultStatus(result.get()) == wanted)
        return result;
    throw errorOf(handle, result.get(), fail);
}

// The statement ready to run: its text in the server's numbering, its values, and the name it
// was made under (empty when it is sent whole); nullopt where it is not ours to read.
struct Ready
{
    QByteArray text;
    Bound bound;
    QByteArray name;
    bool stored = false; // its rows come as stored
};

std::optional<Ready> ready(pg_conn* handle, const QString& sql, const QVariantList& params,
                           const std::function<DbError(const QSqlError&)>& fail,
                           QHash<QByteArray, QByteArray>& made)
{
    static const QRegularExpression query(QStringLiteral("^\\s*(SELECT|WITH|VALUES)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    if (!handle || !LibPq::api() || !query.match(sql).hasMatch())
        return std::nullopt;
    Ready out;
    Bound& b = out.bound;
    for (const QVariant& v : params)
        if (!bind(v, b))
            return std::nullopt;
    for (const QByteArray& t : b.texts)
        b.values.push_back(t.constData());
    out.text = numbered(sql);
    const QByteArray& text = out.text;
    const int n = int(b.values.size());
    QByteArray key = text;
    for (const Oid t : b.types)
        key += ' ' + QByteArray::number(t);
    QByteArray name = made.value(key);
    constexpr qsizetype MostMade = 256;
    if (name.isEmpty() && made.size() < MostMade) {
        // Never a name given before: one forgotten here may still be made on the connection.
        static std::atomic<quint64> given{0};
        const QByteArray fresh = "brevora_read_" + QByteArray::number(++given);
        failed(handle, pq().prepare(handle, fresh.constData(), text.constData(), n, b.types.data()),
               PGRES_COMMAND_OK, fail);
        const Result described =
            failed(handle, pq().describePrepared(handle, fresh.constData()), PGRES_COMMAND_OK, fail);
        bool stored = true;
        for (int i = 0; i < pq().nfields(described.get()); ++i)
            stored = stored && readsAsStored(pq().ftype(described.get(), i));
        name = stored ? fresh + StoredMark : fresh;
        made.insert(key, name);
    }
    out.stored = name.endsWith(StoredMark);
    out.name = out.stored ? name.chopped(1) : name;
    return out;
}

Result run(pg_conn* handle, const Ready& s, const std::function<DbError(const QSqlError&)>& fail)
{
    const Bound& b = s.bound;
    const int n = int(b.values.size());
    return failed(handle,
                  s.name.isEmpty() ? pq().execParams(handle, s.text.constData(), n, b.types.data(),
                                                     b.values.data(), nullptr, nullptr, 0)
                                   : pq().execPrepared(handle, s.name.constData(), n, b.values.data(),
                                                       nullptr, nullptr, s.stored ? 1 : 0),
                  PGRES_TUPLES_OK, fail);
}

} // namespace

namespace {

// The rows of one run, as far as `keep` takes them; `whole` is false when the run was cut at
// `limit` rows before `keep` stopped, so the rows may go on.
std::optional<Recordset> readRun(pg_conn* handle, const QString& sql, const QVariantList& params,
                                 const Database::KeepRow& keep,
                                 const std::function<DbError(const QSqlError&)>& fail,
                                 QHash<QByteArray, QByteArray>& made, int limit, bool& whole)
{
    const std::optional<Ready> s =
        ready(handle, limit > 0 ? sql + QStringLiteral(" LIMIT %1").arg(limit) : sql, params, fail, made);
    if (!s)
        return std::nullopt;
    const Result r = run(handle, *s, fail);
    const int count = pq().nfields(r.get());
    QStringList columns;
    columns.reserve(count);
    std::vector<Oid> types(count);
    for (int i = 0; i < count; ++i) {
        columns << QString::fromUtf8(pq().fname(r.get(), i));
        types[i] = pq().ftype(r.get(), i);
    }
    const int rowCount = pq().ntuples(r.get());
    QList<Recordset::Row> rows;
    rows.reserve(keep ? 0 : rowCount);
    for (int row = 0; row < rowCount; ++row) {
        Recordset::Row values;
        values.reserve(count);
        for (int i = 0; i < count; ++i)
            values << valueOf(r.get(), row, i, types[i]);
        if (keep && !keep(rows, values)) {
            whole = true;
            return Recordset(columns, rows);
        }
        rows << values;
    }
    whole = limit <= 0 || rowCount < limit;
    return Recordset(columns, rows);
}

} // namespace

std::optional<Recordset> read(pg_conn* handle, const QString& sql, const QVariantList& params,
                              const Database::KeepRow& keep,
                              const std::function<DbError(const QSqlError&)>& fail,
                              QHash<QByteArray, QByteArray>& made)
{
    // The server sends every row of a result before the first is looked at: rows wanted only
    // until `keep` stops are asked for a few at first, then more, then all, each run from its
    // first row (one result, one moment of the book).
    static const QRegularExpression limited(QStringLiteral("\\bLIMIT\\s+(\\?|\\d+)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    bool whole = false;
    if (keep && !limited.match(sql).hasMatch())
        for (const int limit : {16, 256})
            if (std::optional<Recordset> rows = readRun(handle, sql, params, keep, fail, made, limit, whole);
                !rows || whole)
                return rows;
    return readRun(handle, sql, params, keep, fail, made, 0, whole);
}

bool scan(pg_conn* handle, const QString& sql, const QVariantList& params,
          const std::function<void(const ScanRow&)>& each,
          const std::function<DbError(const QSqlError&)>& fail, QHash<QByteArray, QByteArray>& made)
{
    const std::optional<Ready> s = ready(handle, sql, params, fail, made);
    if (!s)
        return false;
    const Result r = run(handle, *s, fail);
    const int rows = pq().ntuples(r.get());
    for (int row = 0; row < rows; ++row)
        each(ScanRow(r.get(), row));
    return true;
}

QString forgetting(const QHash<QByteArray, QByteArray>& made)
{
    QString out;
    for (const QByteArray& name : made)
        out += QStringLiteral("DEALLOCATE %1;")
                   .arg(QString::fromLatin1(name.endsWith(StoredMark) ? name.chopped(1) : name));
    return out;
}

QVariant value(const pg_result* result, int row, int column)
{
    return valueOf(result, row, column, pq().ftype(result, column));
}

double real(const pg_result* result, int row, int column)
{
    if (pq().fformat(result, column) == 1 && !pq().getisnull(result, row, column)) {
        const Oid type = pq().ftype(result, column);
        if (type == Float8 || type == Float4)
            return storedReal(pq().getvalue(result, row, column), type);
        if (type == Int8 || type == Int4 || type == Int2)
            return double(storedInteger(pq().getvalue(result, row, column), type));
    }
    return value(result, row, column).toDouble();
}

qint64 integer(const pg_result* result, int row, int column)
{
    if (pq().fformat(result, column) == 1 && !pq().getisnull(result, row, column)) {
        const Oid type = pq().ftype(result, column);
        if (type == Int8 || type == Int4 || type == Int2)
            return storedInteger(pq().getvalue(result, row, column), type);
    }
    return value(result, row, column).toLongLong();
}

QByteArrayView text(const pg_result* result, int row, int column)
{
    const char* p = pq().getvalue(result, row, column);
    const int length = pq().getlength(result, row, column);
    const Oid type = pq().ftype(result, column);
    if (pq().fformat(result, column) == 0 || pq().getisnull(result, row, column) || type == Bytes ||
        !(type == Bool || type == Int8 || type == Int2 || type == Int4 || type == ObjectId ||
          type == Float4 || type == Float8 || type == Numeric))
        return QByteArrayView(p, length);
    // A number sent as stored, written as the server would have sent it: kept per column until
    // that column's text is asked for again.
    thread_local std::vector<QByteArray> written;
    if (written.size() <= size_t(column))
        written.resize(size_t(column) + 1);
    QByteArray& out = written[size_t(column)];
    if (type == Bool)
        out = length > 0 && p[0] != 0 ? QByteArrayLiteral("t") : QByteArrayLiteral("f");
    else if (type == Numeric)
        out = numericText(p, length);
    else if (type == Float4 || type == Float8)
        out = QByteArray::number(storedReal(p, type), 'g', QLocale::FloatingPointShortest);
    else
        out = QByteArray::number(storedInteger(p, type));
    return QByteArrayView(out);
}

} // namespace ServerReader
