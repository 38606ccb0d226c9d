#pragma once

#include "data/Recordset.h"

#include <QString>

class Database;

// The rows of the account finder: one per account whose sub type and main type both exist,
// in code order, with AccCode, AccL3 (code, two blanks, name), TypeID, AccL1, Level2ID, AccL2.
namespace ChartFinder {

// CAType 110, 120 or 210 lists that main type only; any other value every account.
Recordset rows(const Database& db, int caType);

// Narrows the rows read to those whose AccL3, AccL2 or AccL1 contains the text, letter case
// ignored. The text is compared as it stands: quote marks, % and _ are characters like any
// other. An empty text shows every row read.
void narrow(Recordset& rows, const QString& text);

} // namespace ChartFinder
