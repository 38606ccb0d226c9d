#pragma once

#include <QList>
#include <QString>

class Database;

// Moves a whole book from one engine to the other (a data file into a server book, or back).
namespace BookCopy {

struct TableCount
{
    QString table;
    qint64 source = 0;
    qint64 target = 0;
};

struct Result
{
    bool ok = false;
    QString message; // what went wrong, or what was copied and checked
    QList<TableCount> counts;
    qint64 trialBalanceRows = 0;    // years and accounts compared
    qint64 debitCents = 0;          // the trial balance's total, on both sides
    bool sourceKeptChecked = false; // the kept balances were checked against the lines there
    bool targetKeptChecked = false;
};

// Copies every table of `source`, as one moment of it, into `target`: a book as the book maker made
// it, holding no document or opening balance yet, whose rows are replaced. In one transaction on the target:
// the rows with their keys, the numbering moved past the copied keys (and past keys the source had already
// handed out), the kept balances made from the lines; then both sides must hold the same rows per
// table, the same trial balance to the cent, and kept balances that agree with their lines, or
// nothing stays. The source is only read.
Result copy(const Database& source, const Database& target);

} // namespace BookCopy
