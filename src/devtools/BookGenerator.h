#pragma once

#include <QMap>
#include <QtGlobal>

#include <functional>

class Database;
struct PostedDocument;

// Makes a book: the masters it lacks, the year's opening (stock, open invoices and bills, cash
// and banks) when the year has no documents yet, and N documents of the file's current year in a
// realistic mix, each built by the documents' own posting code and written whole, many to a
// transaction. The book is a business: goods are bought before they are sold, so stock stays at
// or above zero at every item and location but a few (BookPlanner::MayGoNegative pairs at most,
// picked by the seed); returns take back no more of an item than their invoice (bill) holds;
// receipts, payments and contra journals take no more than the party owes (is owed) at that point.
// The same seed gives the same rows.
namespace BookGenerator {

struct Options
{
    qint64 documents = 0;
    quint64 seed = 1;
    int batch = 2000; // documents per transaction
    int threads = 6;  // building documents; the writing is one thread
    // Called after every batch is committed.
    std::function<void(qint64 done, qint64 total)> progress;
    // When set, each document is handed here instead of the bulk writer, in the same
    // transaction (tests write them through the store's own save() to compare the two).
    std::function<void(const PostedDocument& doc, int tranType)> write;
    // Called after each document is written, inside its batch's open transaction; a throw ends
    // the run there and the open batch is rolled back (a run cut short, as by a kill).
    std::function<void(qint64 done)> afterDocument;
    // A transaction also ends after this many documents (0: only every `batch`).
    qint64 commitAlsoAt = 0;
};

struct Result
{
    qint64 documents = 0;
    QMap<int, qint64> perType; // TranType -> documents written
};

// generate() for a large book: the kept rows' triggers are suspended and the documents' own
// indexes dropped while the documents are written, and both are made before the last 2% of the
// documents (at most 20,000), each in one sorted pass (SQLite's sorter on several threads); the
// last are then written with both in place. Killed before that, the file lacks them and the
// program's start-up makes them. `phase` hears how long each step took.
Result generateInBulk(const Database& db, const Options& options,
                      const std::function<void(const char* step, double seconds)>& phase = {});

// Lets SQLite's sorter use up to eight threads on this connection (the rebuilds and the check of
// a large book are sorts).
void sortOnThreads(const Database& db);

// Whether the file's current year holds any document.
bool hasDocuments(const Database& db);

// How the file's current year ends for stock, from the kept balances of the stock-moving types:
// of the items (and item-and-location pairs) with stock lines, how many end below zero.
struct StockEnd
{
    qint64 items = 0;
    qint64 itemsNegative = 0;
    qint64 pairs = 0;
    qint64 pairsNegative = 0;
};
StockEnd stockAtYearEnd(const Database& db);

// Adds the masters, the opening of a year without documents, then the documents; masters, opening
// and every batch are committed as they go.
Result generate(const Database& db, const Options& options);

} // namespace BookGenerator
