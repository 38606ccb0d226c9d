#include "devtools/BenchTable.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>

namespace BenchTable {

namespace {

QString ms(double value)
{
    return QLocale::c().toString(value, 'f', 1);
}

} // namespace

double median(QList<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const qsizetype mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

QString format(const QList<Row>& rows, double peakMb)
{
    const QString heads[] = {QStringLiteral("operation"), QStringLiteral("runs"), QStringLiteral("min ms"),
                             QStringLiteral("median ms"), QStringLiteral("max ms")};
    QList<QStringList> cells;
    for (const Row& r : rows) {
        if (r.ms.isEmpty()) {
            cells.append({r.operation, QStringLiteral("0"), QStringLiteral("-"), QStringLiteral("-"),
                          QStringLiteral("-")});
            continue;
        }
        const auto [lo, hi] = std::minmax_element(r.ms.cbegin(), r.ms.cend());
        cells.append({r.operation, QString::number(r.ms.size()), ms(*lo), ms(median(r.ms)), ms(*hi)});
    }
    int widths[5];
    for (int c = 0; c < 5; ++c) {
        widths[c] = int(heads[c].size());
        for (const QStringList& row : cells)
            widths[c] = std::max(widths[c], int(row[c].size()));
    }
    // The names read from the left, the figures line up on the right.
    auto line = [&widths](const QStringList& row) {
        QString out = row[0].leftJustified(widths[0]);
        for (int c = 1; c < 5; ++c)
            out += QStringLiteral("  ") + row[c].rightJustified(widths[c]);
        return out + u'\n';
    };
    QString out = line({heads[0], heads[1], heads[2], heads[3], heads[4]});
    int total = widths[0];
    for (int c = 1; c < 5; ++c)
        total += 2 + widths[c];
    out += QString(total, u'-') + u'\n';
    for (const QStringList& row : cells)
        out += line(row);
    out += QStringLiteral("peak memory: %1 MB\n").arg(QLocale::c().toString(peakMb, 'f', 1));
    return out;
}

} // namespace BenchTable
