#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>

#include <functional>
#include <utility>

class Database;

// Reads, while a document is being typed, the kept rows that a line of it will write when it is
// saved: each line's item or account has its own pages in a dozen kept tables and indexes, and the
// first save of the day would otherwise wait on the disk for every one of them. On the data file
// only: a server keeps its own pages, and a read there is a round trip.
namespace SaveReadAhead {

struct StockLine
{
    int fyid = 0;
    int tranType = 0;
    QDate date;
    QString itemCode;
    int locationId = 0;
};

// A ledger line of the document's account.
struct AccountLine
{
    int fyid = 0;
    int tranType = 0;
    QDate date;
    qint64 accCode = 0;
};

// The statement that reads the rows and its values; each row it gives names the table of a row it
// found (the tests set them beside what a save writes).
std::pair<QString, QVariantList> statement(const StockLine& line);
std::pair<QString, QVariantList> statement(const AccountLine& line);

// Reads them; nothing is written, and a failure is left unsaid: the save reads them anyway.
void stockLine(const Database& db, const StockLine& line);
void accountLine(const Database& db, const AccountLine& line);

// Told of every line read ahead, on either engine (the windows' tests); an empty one stops it.
void watchStock(std::function<void(const StockLine&)> watcher);
void watchAccounts(std::function<void(const AccountLine&)> watcher);

} // namespace SaveReadAhead
