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

// The document itself, as a new one is begun: its own rows go at the newest end of every table and
// index keyed by document, line or number, and into the year's sums of its day.
struct DocumentHead
{
    int fyid = 0;
    int tranType = 0;
    QDate date;
};

// The document's party, as it is chosen: its open items, their sums and the party's totals, on
// either side (receivable and payable), beyond the party's ledger line.
struct PartyLine
{
    int fyid = 0;
    int tranType = 0;
    QDate date;
    qint64 partyCode = 0;
};

// The statement that reads the rows and its values; each row it gives names the table or index of a
// row it found and, at a newest end, the key found there (the tests set them beside what a save
// writes).
std::pair<QString, QVariantList> statement(const StockLine& line);
std::pair<QString, QVariantList> statement(const AccountLine& line);
std::pair<QString, QVariantList> statement(const DocumentHead& head);
std::pair<QString, QVariantList> statement(const PartyLine& party);

// Reads them; nothing is written, and a failure is left unsaid: the save reads them anyway.
void stockLine(const Database& db, const StockLine& line);
void accountLine(const Database& db, const AccountLine& line);
void document(const Database& db, const DocumentHead& head);
void party(const Database& db, const PartyLine& party);

// Told of every line read ahead, on either engine (the windows' tests); an empty one stops it.
void watchStock(std::function<void(const StockLine&)> watcher);
void watchAccounts(std::function<void(const AccountLine&)> watcher);
void watchDocuments(std::function<void(const DocumentHead&)> watcher);
void watchParties(std::function<void(const PartyLine&)> watcher);

} // namespace SaveReadAhead
