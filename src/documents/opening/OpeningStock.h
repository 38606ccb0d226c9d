#pragma once

#include "documents/invoicing/SaleInvoice.h"
#include "documents/opening/OpeningStore.h"

#include <QList>

#include <optional>

class Database;

// The opening stock of one location on the year-opening transaction: StockFlow lines in the
// item grid's shape (column 4 holding StockIn), numbered 1 to n per location. The kept stock
// balances follow the lines by the table's triggers.
namespace OpeningStock {

using Line = SaleInvoiceLine;
inline const QString Moved = QStringLiteral("StockIn");

// The location's stored lines in their order.
QList<Line> load(const Database& db, qint64 tranNo, int locationId);

// The checks of the lines alone, every negative quantity taken as typed: figures below
// Amount::Limit, quantity, bonus, rate and discounts of 0 or more, a discount not above the
// amount.
std::optional<OpeningStore::Refusal> check(const QList<Line>& lines);

// The checks of a save, in order, against the lines as stored: each item in the chart of
// inventory, the location in the list of locations, every figure a number below
// Amount::Limit, quantity, bonus, rate and discounts of 0 or more, a discount not above the
// amount. A negative quantity or bonus that a stored line of the location already holds is
// kept: it was carried from the year before, not typed. Call inside the save's transaction.
std::optional<OpeningStore::Refusal> check(const Database& db, qint64 tranNo, int locationId,
                                           const QList<Line>& lines);

// Writes the location's lines in one transaction: blank lines are dropped, stored lines not among
// them deleted, and the rest recomputed and numbered 1 to n in their order. Other locations'
// lines stay. Throws OpeningStore::Refused when check() refuses or a stored line is gone,
// DbError when the database fails; nothing is written either way.
void save(const Database& db, qint64 tranNo, int locationId, QList<Line> lines);

// The year's opening lines whose quantity is below 0, every location: "item name at location:
// quantity", in item and location order.
QStringList negativeLines(const Database& db, qint64 tranNo);

} // namespace OpeningStock
