#include "shell/CostJob.h"

#include "data/Database.h"
#include "shell/AppContext.h"
#include "ui/Msg.h"

#include <QRegularExpression>
#include <QStringList>

namespace CostJob {

namespace {

// The stock-moving condition is only ever made from type numbers; take the numbers back out
// and bind them, so that nothing from the context becomes query wording.
QList<int> typesOf(const QString& invMove)
{
    if (invMove.trimmed().isEmpty())
        return {};
    static const QRegularExpression whole(
        QStringLiteral(R"(^\s*AND\s*\(\s*Transactions\.TranType\s*=\s*\d+)"
                       R"((\s+or\s+Transactions\.TranType\s*=\s*\d+)*\s*\)\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    if (!whole.match(invMove).hasMatch())
        throw DbError(QStringLiteral("The stock movement condition is not recognised."));
    static const QRegularExpression number(QStringLiteral(R"(=\s*(\d+))"));
    QList<int> types;
    for (auto it = number.globalMatch(invMove); it.hasNext();)
        types << it.next().captured(1).toInt();
    return types;
}

} // namespace

int recompute(const Database& db, int fyid, const QDate& fyEnd, const QString& invMove)
{
    const QList<int> types = typesOf(invMove);
    QVariantList params{fyid, fyEnd.toString(Qt::ISODate)};
    QString typeCondition;
    if (!types.isEmpty()) {
        QStringList marks;
        for (const int t : types) {
            marks << QStringLiteral("?");
            params << t;
        }
        typeCondition = QStringLiteral(" AND t.TranType IN (") + marks.join(',') + ')';
    }
    // A line whose ItemValue is empty counts in the quantity and adds nothing to the value; an
    // item whose lines all lack a value therefore averages to 0 rather than being left alone.
    const Recordset rows = db.query(
        QStringLiteral(
            "SELECT s3.ItemCode, SUM(f.StockIn) AS Quantity, COALESCE(SUM(f.ItemValue), 0) AS ItemValues"
            " FROM StockFlow f"
            " INNER JOIN StockLevel3 s3 ON s3.ItemCode = f.ItemCode"
            " INNER JOIN Transactions t ON t.TranNo = f.TranNo"
            " WHERE f.StockIn IS NOT NULL"
            " AND UPPER(COALESCE(s3.CatID, '')) <> 'SERVICE'"
            " AND t.FYID = ? AND COALESCE(t.\"Cancel\", 0) = 0 AND t.TranDate <= ?") +
            typeCondition + QStringLiteral(" GROUP BY s3.ItemCode"),
        params);

    int written = 0;
    Transaction tx(db);
    for (int r = 0; r < rows.recordCount(); ++r) {
        const double quantity = rows.value(r, QStringLiteral("Quantity")).toDouble();
        const double values = rows.value(r, QStringLiteral("ItemValues")).toDouble();
        const double cost = quantity > 0 ? values / quantity : 0.0;
        written += db.exec(
            QStringLiteral("UPDATE StockLevel3 SET ValuationCost2=? WHERE ItemCode=? AND ValuationType<>0"),
            {cost, rows.value(r, QStringLiteral("ItemCode"))});
    }
    tx.commit();
    return written;
}

bool run(const AppContext& ctx, QWidget* parent)
{
    try {
        if (!ctx.AppConn)
            throw DbError(QStringLiteral("The database is not open."));
        recompute(*ctx.AppConn, ctx.FYID, ctx.FYEnd, ctx.InvMove);
        return true;
    } catch (const DbError& e) {
        Msg::info(parent, QStringLiteral("Database Error"),
                  QStringLiteral("The weighted-average costs of the items could not be worked out: ") +
                      e.text());
        return false;
    }
}

} // namespace CostJob
