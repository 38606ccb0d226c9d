#pragma once

#include "devtools/BenchTable.h"

#include <QByteArray>
#include <QStringList>

#include <optional>

// What a benchmark process found, as the one JSON document it prints with --json, for the
// process that started it (the cold runs start one per row).
namespace BenchJson {

struct Report
{
    QList<BenchTable::Row> rows;
    QStringList problems; // an operation that failed, or a message box it raised
    double peakMb = 0;    // the process's
};

QByteArray write(const Report& report);

// nullopt, with the reason, for text that is not such a document.
std::optional<Report> read(const QByteArray& json, QString* error);

} // namespace BenchJson
