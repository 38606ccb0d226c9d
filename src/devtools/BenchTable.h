#pragma once

#include <QList>
#include <QString>

// The benchmark's result: one row per operation with the time of each run, printed as a table.
namespace BenchTable {

struct Row
{
    QString operation;
    QList<double> ms; // each run, in the order they ran
    QString note;     // what the runs found or worked on ("412 items", "day 2027-06-30")
};

// The middle run; the mean of the two middle ones for an even count; 0 for none.
double median(QList<double> values);

// "operation  runs  first  min  median  max  notes": the first run apart, as it pays for what
// nothing before it had read, then the other runs' min, median and max; times in milliseconds at
// one decimal, "-" where there is no run to show. The operation column is as wide as its
// longest name; the notes column is there when a row has a note. Then the peak memory line.
QString format(const QList<Row>& rows, double peakMb);

} // namespace BenchTable
