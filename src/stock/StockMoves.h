#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// The stock-moving document types, chosen by businessinfo.StockMovement: 22 when stock leaves
// on sale invoices, 23 when it leaves on delivery challans.
namespace StockMoves {

// The type codes in their fixed order; empty for any other setting.
QList<int> types(int stockMovement);
// The condition windows append to their queries over Transactions:
// " AND (Transactions.TranType=11 or ... )", or empty. Made only from the integers above.
QString condition(int stockMovement);

// The type numbers of a condition made by condition(); empty for an empty condition. Any other
// text throws DbError: the context's condition never becomes query wording.
QList<int> typesOf(const QString& condition);
// " AND <column> IN (?,...)" for the types of the condition, appending them to params as bound
// values; empty (no type test) for an empty condition. `column` comes from the caller's code.
QString bound(const QString& condition, const QString& column, QVariantList& params);

} // namespace StockMoves
