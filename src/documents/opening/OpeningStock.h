#pragma once

#include "documents/opening/OpeningStore.h"

#include <QList>
#include <QString>

#include <optional>

class Database;

// The opening stock of one location on the year-opening transaction: StockFlow lines numbered 1
// to n per location. The kept stock balances follow the lines by the table's triggers.
namespace OpeningStock {

struct Line
{
    qint64 flowId = 0; // 0 for a line not yet stored
    QString itemCode;
    QString itemName;
    QString unit;
    std::optional<double> quantity; // Crtn
    std::optional<double> bonus;
    std::optional<double> rate;
    std::optional<double> discRate;
    std::optional<double> discAmt;
    std::optional<double> schemeQty;
    // Worked out by calc().
    double stockIn = 0;
    double grossAmt = 0;
    double itemValue = 0;
};

// The line's arithmetic: quantity in stock with the bonus, amount before and after the discount
// (a rate gives the discount, else the typed discount stays).
void calc(Line& line);

QList<Line> load(const Database& db, qint64 tranNo, int locationId);

// The checks of a save, in order: quantities, bonus, rate and discount of 0 or more, a discount
// not above the amount.
std::optional<OpeningStore::Refusal> check(const QList<Line>& lines);

// Writes the location's lines in one transaction: lines without an item are dropped, stored lines
// not among them deleted, and the rest numbered 1 to n in their order. Other locations' lines
// stay. Throws DbError, also when check() refuses.
void save(const Database& db, qint64 tranNo, int locationId, QList<Line> lines);

} // namespace OpeningStock
