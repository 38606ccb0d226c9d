/*
 * Turns the rows of run times into a plain text table. Every cell is made as a string first, then
 * each column is measured, and only then are the lines padded, so a late long value still widens
 * its whole column. The same note text decides whether the notes column exists and fills it, so
 * heads and rows keep equal lengths.
 */
#include "devtools/BenchTable.h"

#include "devtools/BenchCache.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>

namespace BenchTable {

namespace {

QString ms(double value)
{
    // The C locale keeps the decimal point the same whatever the user's language.
    return QLocale::c().toString(value, 'f', 1);
}

QString noteOf(const Row& r)
{
    if (r.cache != Row::Cache::NotEmptied)
        return r.note;
    return r.note.isEmpty() ? BenchCache::NotEmptied : BenchCache::NotEmptied + QStringLiteral("; ") + r.note;
}

} // namespace

double median(QList<double> values)
{
    if (values.isEmpty())
        return 0;
    // The list is a copy, so sorting it leaves the caller's run order alone, which the first-run
    // column depends on.
    std::sort(values.begin(), values.end());
    // With 4 values mid is 2 and indexes 1 and 2 are averaged; with 5 it is 2 and that value
    // stands alone.
    const qsizetype mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

QString format(const QList<Row>& rows, double peakMb, const QString& peakOf)
{
    QStringList heads = {QStringLiteral("operation"), QStringLiteral("runs"),      QStringLiteral("first ms"),
                         QStringLiteral("min ms"),    QStringLiteral("median ms"), QStringLiteral("max ms"),
                         QStringLiteral("read KB")};
    const bool notes =
        std::any_of(rows.cbegin(), rows.cend(), [](const Row& r) { return !noteOf(r).isEmpty(); });
    if (notes)
        heads << QStringLiteral("notes");
    const QString none = QStringLiteral("-");
    QList<QStringList> cells;
    for (const Row& r : rows) {
        QStringList row = {r.operation, QString::number(r.ms.size()),
                           r.ms.isEmpty() ? none : ms(r.ms.first())};
        // Empty for no run and for a single one, which both give three dashes. Runs of 90, 12, 10
        // and 14 show 90.0 first, then 10.0, 12.0 and 14.0.
        const QList<double> warm = r.ms.mid(1);
        if (warm.isEmpty()) {
            row << none << none << none;
        } else {
            const auto [lo, hi] = std::minmax_element(warm.cbegin(), warm.cend());
            row << ms(*lo) << ms(median(warm)) << ms(*hi);
        }
        // Whole kilobytes, rounded down: 1536 bytes show as 1.
        if (r.ms.isEmpty())
            row << none;
        else
            row << (r.readBytes ? QString::number(*r.readBytes / 1024) : QStringLiteral("?"));
        // Each row needs a cell for every head, as the widths and lines below index it by column.
        if (notes)
            row << noteOf(r);
        cells.append(row);
    }
    const qsizetype columns = heads.size();
    QList<int> widths(columns);
    for (qsizetype c = 0; c < columns; ++c) {
        widths[c] = int(heads[c].size());
        for (const QStringList& row : cells)
            widths[c] = std::max(widths[c], int(row[c].size()));
    }
    // The names read from the left, the figures line up on the right, the notes follow them.
    auto line = [&](const QStringList& row) {
        QString out = row[0].leftJustified(widths[0]);
        for (qsizetype c = 1; c < columns; ++c)
            out += QStringLiteral("  ") +
                   (notes && c == columns - 1 ? row[c] : row[c].rightJustified(widths[c]));
        while (out.endsWith(u' ')) // a row without a note
            out.chop(1);
        return out + u'\n';
    };
    QString out = line(heads);
    int total = widths[0];
    // The 2 is the gap that `line` puts before each column; the two must change together.
    for (qsizetype c = 1; c < columns; ++c)
        total += 2 + widths[c];
    out += QString(total, u'-') + u'\n';
    for (const QStringList& row : cells)
        out += line(row);
    out += QStringLiteral("peak memory: %1 MB").arg(QLocale::c().toString(peakMb, 'f', 1));
    if (!peakOf.isEmpty())
        out += QStringLiteral(" (%1)").arg(peakOf);
    out += u'\n';
    return out;
}

} // namespace BenchTable
