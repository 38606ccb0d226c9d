#pragma once

#include <QList>
#include <QString>

class Database;

// Run at every start before anyone logs in: adds the rows later versions of the data rely on
// and removes chart rows that have lost their parent code, and makes or mends the kept balances.
// One transaction.
namespace StartupRepairs {

// Documents of one type and year that share a number, from before the data file refused them.
struct SharedNumber
{
    QString type; // the type's name
    QString year; // the year's abbreviation
    qint64 docNo = 0;
    int documents = 0;
};

struct Report
{
    // While any are left the data file cannot refuse new ones; none of them saves again until
    // it has a number of its own.
    QList<SharedNumber> sharedNumbers;
    // One message naming them; empty when there are none.
    QString text() const;
};

Report run(const Database& db);

} // namespace StartupRepairs
