#pragma once

#include <QList>
#include <QString>

#include <optional>

// The benchmark's result: one row per operation with the time of each run, printed as a table.
namespace BenchTable {

struct Row
{
    QString operation;
    QList<double> ms;                // each run, in the order they ran
    QString note;                    // what the runs found or worked on ("412 items", "day 2027-06-30")
    std::optional<qint64> readBytes; // read from storage by the first run; unknown where not told
    // Whether the OS cache was to be emptied before the first run, and whether it was.
    enum class Cache { Left, Emptied, NotEmptied };
    Cache cache = Cache::Left;
    QString cacheReason; // why it was not, when it could not be
};

// The middle run; the mean of the two middle ones for an even count; 0 for none.
double median(QList<double> values);

// "operation  runs  first  min  median  max  read KB  notes": the first run apart, as it pays for
// what nothing before it had read, then the other runs' min, median and max; times in
// milliseconds at one decimal, "-" where there is no run to show; the kilobytes the first run read
// from storage, "?" where the system does not tell. The operation column is as wide as its
// longest name; the notes column is there when a row has a note or could not have its OS cache
// emptied (which it then says first). Then the peak memory line, with what it is the peak of
// when `peakOf` is given.
QString format(const QList<Row>& rows, double peakMb, const QString& peakOf = {});

} // namespace BenchTable
