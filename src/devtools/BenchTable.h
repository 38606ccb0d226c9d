#pragma once

#include <QList>
#include <QString>

// The benchmark's result: one row per operation with the time of each run, printed as a table.
namespace BenchTable {

struct Row
{
    QString operation;
    QList<double> ms; // each run, in the order they ran
};

// The middle run; the mean of the two middle ones for an even count; 0 for none.
double median(QList<double> values);

// "operation  runs  min  median  max" with the times in milliseconds at one decimal, the
// operation column as wide as its longest name, then the peak memory line.
QString format(const QList<Row>& rows, double peakMb);

} // namespace BenchTable
