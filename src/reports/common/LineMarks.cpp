#include "reports/common/LineMarks.h"

#include "data/Database.h"

#include <sqlite3.h>

#include <cstring>
#include <mutex>
#include <tuple>

namespace LineMarks {

namespace {

quint64 mix(quint64 x)
{
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

quint64 digestOf(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return mix(quint64(sqlite3_value_int64(v)) ^ 1);
    case SQLITE_FLOAT: {
        double d = sqlite3_value_double(v);
        if (d == 0)
            d = 0; // -0 and 0 are one value
        quint64 bits = 0;
        std::memcpy(&bits, &d, sizeof bits);
        return mix(bits ^ 2);
    }
    case SQLITE_NULL:
        return mix(3);
    default: {
        const auto* bytes = static_cast<const unsigned char*>(sqlite3_value_blob(v));
        const int n = sqlite3_value_bytes(v);
        quint64 h = 0xCBF29CE484222325ULL;
        for (int i = 0; i < n; ++i)
            h = (h ^ bytes[i]) * 0x100000001B3ULL;
        return mix(h ^ 4);
    }
    }
}

struct Reading
{
    Marks marks;
    Codes codes;
};

Code codeOf(sqlite3_value* v, Codes codes)
{
    if (codes == Codes::Numbers)
        return sqlite3_value_type(v) == SQLITE_INTEGER ? Code(QString::number(sqlite3_value_int64(v)))
                                                       : std::nullopt;
    if (sqlite3_value_type(v) == SQLITE_NULL)
        return std::nullopt;
    QByteArray text(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return QString::fromUtf8(text);
}

// The aggregate that marks the codes of the lines it is given: the code first, then the values of
// the line.
void markStep(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    auto* reading = static_cast<Reading*>(sqlite3_user_data(context));
    if (argc < 1)
        return;
    quint64 line = 0;
    for (int i = 1; i < argc; ++i)
        line = mix(line ^ digestOf(argv[i]) ^ quint64(i));
    reading->marks[codeOf(argv[0], reading->codes)] +=
        line; // a sum: the order lines are read in does not count
}

void markFinal(sqlite3_context* context)
{
    sqlite3_result_null(context);
}

const char* const MarkFunction = "line_marks";

// The marks function on the connection while it is alive.
class MarkFunctionGuard
{
public:
    MarkFunctionGuard(const Database& db, Reading& reading) : m_handle(db.sqliteHandle())
    {
        if (!m_handle || sqlite3_create_function_v2(m_handle, MarkFunction, -1, SQLITE_UTF8, &reading,
                                                    nullptr, markStep, markFinal, nullptr) != SQLITE_OK)
            throw DbError(QStringLiteral("The lines could not be read."));
    }
    ~MarkFunctionGuard()
    {
        sqlite3_create_function_v2(m_handle, MarkFunction, -1, SQLITE_UTF8, nullptr, nullptr, nullptr,
                                   nullptr, nullptr);
    }
    MarkFunctionGuard(const MarkFunctionGuard&) = delete;
    MarkFunctionGuard& operator=(const MarkFunctionGuard&) = delete;

private:
    sqlite3* m_handle;
};

// A mark stands for the lines' values themselves, so a code whose lines were changed by anyone, in
// this program or not, no longer matches it.
std::mutex keptLock;
std::map<std::tuple<QString, int, QString>, Marks>& keptMarks()
{
    static std::map<std::tuple<QString, int, QString>, Marks> marks;
    return marks;
}

} // namespace

Marks read(const Database& db, const QString& select, const QVariantList& params, Codes codes)
{
    Reading reading{{}, codes};
    const MarkFunctionGuard guard(db, reading);
    db.query(select.arg(QLatin1String(MarkFunction)), params);
    return reading.marks;
}

Changed changed(const Marks& last, const Marks& now)
{
    Changed out;
    auto add = [&out](const Code& code) {
        if (code)
            out.codes << *code;
        else
            out.none = true;
    };
    for (const auto& [code, mark] : now) {
        const auto it = last.find(code);
        if (it == last.end() || it->second != mark)
            add(code);
    }
    for (const auto& [code, mark] : last)
        if (!now.count(code))
            add(code);
    return out;
}

Marks kept(const Database& db, int fyid, const QString& kind)
{
    const std::lock_guard<std::mutex> lock(keptLock);
    const auto it = keptMarks().find(std::make_tuple(db.path(), fyid, kind));
    return it == keptMarks().end() ? Marks{} : it->second;
}

void keep(const Database& db, int fyid, const QString& kind, const Marks& marks)
{
    const std::lock_guard<std::mutex> lock(keptLock);
    keptMarks()[std::make_tuple(db.path(), fyid, kind)] = marks;
}

} // namespace LineMarks
