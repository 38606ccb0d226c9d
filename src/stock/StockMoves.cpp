/*
 * Turns the stock movement setting into a fixed list of type codes, and that list into SQL text.
 * The text also serves as a key back to the codes: typesOf compares it with what condition builds
 * for each known setting, and bound writes a new test with placeholders from the codes found.
 */
#include "stock/StockMoves.h"

#include "data/Database.h"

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
    if (codes.isEmpty())
        return {};
    QStringList tests;
    for (const int code : codes)
        tests << QStringLiteral("Transactions.TranType=%1").arg(code);
    return QStringLiteral(" AND (") + tests.join(QStringLiteral(" or ")) + ')';
}

QList<int> typesOf(const QString& condition)
{
    if (condition.trimmed().isEmpty())
        return {};
    // The comparison is exact, so the same codes in another order or spacing end in the throw
    // below.
    for (const int setting : {22, 23})
        if (condition == StockMoves::condition(setting))
            return types(setting);
    throw DbError(QStringLiteral("The stock movement condition is not recognised."));
}

QString bound(const QString& condition, const QString& column, QVariantList& params)
{
    const QList<int> codes = typesOf(condition);
    if (codes.isEmpty())
        return {};
    // Values go in at the end of params, so the caller must place this test after the placeholders
    // already filled.
    for (const int code : codes)
        params << code;
    return QStringLiteral(" AND ") + column + QStringLiteral(" IN (") + Database::marks(codes.size()) + ')';
}

} // namespace StockMoves
