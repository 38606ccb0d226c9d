#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>

#include <functional>
#include <utility>

class Database;

// Reads, while a document is being typed, the kept rows that a stock line of it will write when it
// is saved: each line's item has its own pages in a dozen kept tables, and the first save of the
// day would otherwise wait on the disk for every one of them. On the data file only: a server
// keeps its own pages, and a read there is a round trip.
namespace SaveReadAhead {

struct StockLine
{
    int fyid = 0;
    int tranType = 0;
    QDate date;
    QString itemCode;
    int locationId = 0;
};

// The statement that reads the rows and its values; each row it gives names the table of a row it
// found (the tests set them beside what a save writes).
std::pair<QString, QVariantList> statement(const StockLine& line);

// Reads them; nothing is written, and a failure is left unsaid: the save reads them anyway.
void stockLine(const Database& db, const StockLine& line);

// Told of every line read ahead, on either engine (the windows' tests); an empty one stops it.
void watch(std::function<void(const StockLine&)> watcher);

} // namespace SaveReadAhead
