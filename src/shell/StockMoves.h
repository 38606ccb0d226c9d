#pragma once

#include <QList>
#include <QString>

// The stock-moving document types, chosen by businessinfo.StockMovement: 22 when stock leaves
// on sale invoices, 23 when it leaves on delivery challans.
namespace StockMoves {

// The type codes in their fixed order; empty for any other setting.
QList<int> types(int stockMovement);
// The condition windows append to their queries over Transactions:
// " AND (Transactions.TranType=11 or ... )", or empty. Made only from the integers above.
QString condition(int stockMovement);

} // namespace StockMoves
