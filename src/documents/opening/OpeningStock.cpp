#include "documents/opening/OpeningStock.h"

#include "data/Database.h"
#include "money/Amount.h"

#include <QSet>

namespace OpeningStock {

namespace {

std::optional<double> optionalOf(const QVariant& v)
{
    return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
}

QVariant valueOf(const std::optional<double>& v)
{
    return v ? QVariant(*v) : QVariant();
}

bool negative(const std::optional<double>& v)
{
    return v && *v < 0;
}

} // namespace

void calc(Line& line)
{
    const double q = line.quantity.value_or(0.0);
    line.stockIn = Amount::round2(q + line.bonus.value_or(0.0));
    line.grossAmt = Amount::round2(q * line.rate.value_or(0.0));
    if (line.discRate)
        line.discAmt = Amount::round2(line.grossAmt * *line.discRate / 100);
    line.itemValue = Amount::round2(line.grossAmt - line.discAmt.value_or(0.0));
}

QList<Line> load(const Database& db, qint64 tranNo, int locationId)
{
    const Recordset rs = db.query(
        QStringLiteral(
            "SELECT FlowId, ItemCode, ItemName, Unit, Crtn, Bonus, Rate, DiscRate, DiscAmt, SchemeQty "
            "FROM StockFlow WHERE TranNo = ? AND LocationID = ? ORDER BY Serial, FlowId"),
        {tranNo, locationId});
    QList<Line> lines;
    for (int r = 0; r < rs.recordCount(); ++r) {
        Line l;
        l.flowId = rs.value(r, 0).toLongLong();
        l.itemCode = rs.value(r, 1).toString();
        l.itemName = rs.value(r, 2).toString();
        l.unit = rs.value(r, 3).toString();
        l.quantity = optionalOf(rs.value(r, 4));
        l.bonus = optionalOf(rs.value(r, 5));
        l.rate = optionalOf(rs.value(r, 6));
        l.discRate = optionalOf(rs.value(r, 7));
        l.discAmt = optionalOf(rs.value(r, 8));
        l.schemeQty = optionalOf(rs.value(r, 9));
        calc(l);
        lines << l;
    }
    return lines;
}

std::optional<OpeningStore::Refusal> check(const QList<Line>& lines)
{
    const QString title = QStringLiteral("Cannot Save");
    for (Line l : lines) {
        if (l.itemCode.trimmed().isEmpty())
            continue;
        if (negative(l.quantity) || negative(l.bonus))
            return OpeningStore::Refusal{title, QStringLiteral("The quantity of item ") + l.itemCode +
                                                    QStringLiteral(" is negative. Give 0 or more.")};
        if (negative(l.rate) || negative(l.discRate) || negative(l.discAmt))
            return OpeningStore::Refusal{title, QStringLiteral("The rate or discount of item ") + l.itemCode +
                                                    QStringLiteral(" is negative. Give 0 or more.")};
        calc(l);
        if (l.itemValue < 0)
            return OpeningStore::Refusal{title, QStringLiteral("The discount of item ") + l.itemCode +
                                                    QStringLiteral(" is more than its amount.")};
    }
    return std::nullopt;
}

void save(const Database& db, qint64 tranNo, int locationId, QList<Line> lines)
{
    if (const auto refused = check(lines))
        throw DbError(refused->text);
    Transaction tx(db);
    QSet<qint64> kept;
    for (const Line& l : lines)
        if (l.flowId > 0 && !l.itemCode.trimmed().isEmpty())
            kept.insert(l.flowId);
    const Recordset stored =
        db.query(QStringLiteral("SELECT FlowId FROM StockFlow WHERE TranNo = ? AND LocationID = ?"),
                 {tranNo, locationId});
    for (int r = 0; r < stored.recordCount(); ++r)
        if (!kept.contains(stored.value(r, 0).toLongLong()))
            db.removeByKey(QStringLiteral("StockFlow"), QStringLiteral("FlowId"), stored.value(r, 0));
    const QStringList columns{"TranNo",    "Serial",    "ItemCode", "ItemName",  "Unit",     "Crtn",
                              "Bonus",     "StockIn",   "Rate",     "GrossAmt",  "DiscRate", "DiscAmt",
                              "ItemValue", "SchemeQty", "FOC",      "LocationID"};
    int n = 0;
    for (Line& l : lines) {
        if (l.itemCode.trimmed().isEmpty())
            continue;
        calc(l);
        const QVariantList values{tranNo,
                                  ++n,
                                  l.itemCode,
                                  l.itemName,
                                  l.unit,
                                  valueOf(l.quantity),
                                  valueOf(l.bonus),
                                  l.stockIn,
                                  valueOf(l.rate),
                                  l.grossAmt,
                                  valueOf(l.discRate),
                                  valueOf(l.discAmt),
                                  l.itemValue,
                                  valueOf(l.schemeQty),
                                  0.0,
                                  locationId};
        if (l.flowId > 0)
            db.updateByKey(QStringLiteral("StockFlow"), QStringLiteral("FlowId"), l.flowId, columns, values);
        else
            db.insert(QStringLiteral("StockFlow"), columns, values);
    }
    tx.commit();
}

} // namespace OpeningStock
