/*
 * Turns the stock movement setting into document type codes, and those codes into SQL text.
 */
#include "shell/StockMoves.h"

#include <QStringList>

namespace StockMoves {

QList<int> types(int stockMovement)
{
    int leaving = 0;
    if (stockMovement == 22)
        leaving = 32; // sale invoices
    else if (stockMovement == 23)
        leaving = 94; // delivery challans
    else
        return {};
    return {11, 22, 25, leaving, 35, 43, 45, 47};
}

QString condition(int stockMovement)
{
    const QList<int> codes = types(stockMovement);
    // Without this an unknown setting would give " AND ()", which is not valid SQL.
    if (codes.isEmpty())
        return {};
    QStringList tests;
    for (const int code : codes)
        tests << QStringLiteral("Transactions.TranType=%1").arg(code);
    return QStringLiteral(" AND (") + tests.join(QStringLiteral(" or ")) + ')';
}

} // namespace StockMoves
