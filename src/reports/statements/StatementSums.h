#pragma once

#include "data/KeptBalances.h"

#include <QList>
#include <QString>

class Database;

// The ledger of a year summed by main type, classified for the statements: main type, its
// nature and the nature's statement (1 and 2 the balance sheet's sides, 3 and 4 the income
// statement). Read from the kept balances.
namespace StatementSums {

struct MainType
{
    int typeId = 0;
    QString type;
    int natureId = 0;
    int fsid = 0;
    double debit = 0, credit = 0; // over the type's accounts within the span; 0 without lines
};

// Every main type whose nature has a row in FSNature, types without lines included, in TypeID
// order.
QList<MainType> byMainType(const Database& db, int fyid, const KeptBalances::Span& span);

} // namespace StatementSums
