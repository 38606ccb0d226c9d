/*
 * Writes a Report as a single line of compact JSON and reads such a line back, so that one process
 * can hand its rows to another. Both directions share the key names and the words of cacheName, so
 * a change to one side has to be made to the other. Reading refuses a document without rows or a
 * peak, and a row without its operation, times or cache word; a missing note, byte count or cache
 * reason comes back empty.
 */
#include "devtools/BenchJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace BenchJson {

namespace {

using Cache = BenchTable::Row::Cache;

const char* cacheName(Cache cache)
{
    switch (cache) {
    case Cache::Emptied:
        return "emptied";
    case Cache::NotEmptied:
        return "not emptied";
    case Cache::Left:
        break;
    }
    return "left";
}

// Compares with the words cacheName gives, so the two cannot drift apart; a new Cache value has to
// join this list as well, or read refuses the rows that carry it.
std::optional<Cache> cacheOf(const QString& name)
{
    for (const Cache c : {Cache::Left, Cache::Emptied, Cache::NotEmptied})
        if (name == QLatin1String(cacheName(c)))
            return c;
    return std::nullopt;
}

} // namespace

QByteArray write(const Report& report)
{
    QJsonArray rows;
    for (const BenchTable::Row& r : report.rows) {
        QJsonArray ms;
        for (const double m : r.ms)
            ms.append(m);
        QJsonObject row{{QStringLiteral("operation"), r.operation},
                        {QStringLiteral("ms"), ms},
                        {QStringLiteral("note"), r.note},
                        {QStringLiteral("cache"), QLatin1String(cacheName(r.cache))}};
        // Null where the system did not tell.
        row.insert(QStringLiteral("readBytes"),
                   r.readBytes ? QJsonValue(double(*r.readBytes)) : QJsonValue());
        if (!r.cacheReason.isEmpty())
            row.insert(QStringLiteral("cacheReason"), r.cacheReason);
        rows.append(row);
    }
    const QJsonObject top{{QStringLiteral("rows"), rows},
                          {QStringLiteral("problems"), QJsonArray::fromStringList(report.problems)},
                          {QStringLiteral("peakMb"), report.peakMb}};
    // The compact form holds no line break of its own, as those inside strings are escaped, so the
    // added one ends the document.
    return QJsonDocument(top).toJson(QJsonDocument::Compact) + '\n';
}

std::optional<Report> read(const QByteArray& json, QString* error)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (doc.isNull()) {
        *error = QStringLiteral("not JSON: %1").arg(parseError.errorString());
        return std::nullopt;
    }
    // A top-level array gives an empty object here and is then refused for its missing rows.
    const QJsonObject top = doc.object();
    if (!top.value(QStringLiteral("rows")).isArray() || !top.value(QStringLiteral("peakMb")).isDouble()) {
        *error = QStringLiteral("no rows or peak memory");
        return std::nullopt;
    }
    Report report;
    report.peakMb = top.value(QStringLiteral("peakMb")).toDouble();
    for (const QJsonValue p : top.value(QStringLiteral("problems")).toArray())
        report.problems << p.toString();
    for (const QJsonValue v : top.value(QStringLiteral("rows")).toArray()) {
        const QJsonObject o = v.toObject();
        BenchTable::Row row;
        row.operation = o.value(QStringLiteral("operation")).toString();
        const std::optional<Cache> cache = cacheOf(o.value(QStringLiteral("cache")).toString());
        // A missing, wrongly typed or empty operation reaches this test as an empty string.
        if (row.operation.isEmpty() || !o.value(QStringLiteral("ms")).isArray() || !cache) {
            *error = QStringLiteral("a row without its operation, times or cache state");
            return std::nullopt;
        }
        for (const QJsonValue m : o.value(QStringLiteral("ms")).toArray()) {
            if (!m.isDouble()) {
                *error = QStringLiteral("a time that is not a number in %1").arg(row.operation);
                return std::nullopt;
            }
            row.ms << m.toDouble();
        }
        row.note = o.value(QStringLiteral("note")).toString();
        const QJsonValue read = o.value(QStringLiteral("readBytes"));
        // Null or missing leaves readBytes unset, which keeps an unknown count apart from a count
        // of 0.
        if (read.isDouble())
            row.readBytes = qint64(read.toDouble());
        row.cache = *cache;
        row.cacheReason = o.value(QStringLiteral("cacheReason")).toString();
        report.rows << row;
    }
    return report;
}

} // namespace BenchJson
