#include "documents/opening/OpeningStock.h"

#include "data/Database.h"
#include "documents/invoicing/SaleInvoiceMath.h"
#include "money/Amount.h"

#include <QSet>

namespace OpeningStock {

namespace {

using L = SaleInvoiceLine;

QStringList fields()
{
    QStringList out;
    for (int c = 0; c < L::ColumnCount; ++c)
        out << L::field(L::Column(c), Moved);
    return out;
}

bool negative(const QVariant& v)
{
    const std::optional<double> n = Amount::read(v);
    return n && *n < 0;
}

} // namespace

QList<Line> load(const Database& db, qint64 tranNo, int locationId)
{
    const Recordset rs = db.query(QStringLiteral("SELECT FlowId, ") + fields().join(QStringLiteral(", ")) +
                                      QStringLiteral(" FROM StockFlow WHERE TranNo = ? AND LocationID = ? "
                                                     "ORDER BY Serial, FlowId"),
                                  {tranNo, locationId});
    QList<Line> lines;
    for (int r = 0; r < rs.recordCount(); ++r) {
        Line l;
        l.flowId = rs.value(r, 0).toLongLong();
        for (int c = 0; c < L::ColumnCount; ++c)
            l.cells[c] = rs.value(r, c + 1);
        lines << l;
    }
    return lines;
}

std::optional<OpeningStore::Refusal> check(const QList<Line>& lines)
{
    const QString title = QStringLiteral("Cannot Save");
    for (Line l : lines) {
        if (l.isBlank())
            continue;
        const QString item = l[L::ItemCode].toString();
        if (negative(l[L::Crtn]) || negative(l[L::Bonus]))
            return OpeningStore::Refusal{title, QStringLiteral("The quantity of item ") + item +
                                                    QStringLiteral(" is negative. Give 0 or more.")};
        if (negative(l[L::Rate]) || negative(l[L::DiscRate]) || negative(l[L::DiscAmt]))
            return OpeningStore::Refusal{title, QStringLiteral("The rate or discount of item ") + item +
                                                    QStringLiteral(" is negative. Give 0 or more.")};
        SaleInvoiceMath::calcLine(l);
        if (Amount::value(l[L::ItemValue]) < 0)
            return OpeningStore::Refusal{title, QStringLiteral("The discount of item ") + item +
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
        if (l.flowId > 0 && !l.isBlank())
            kept.insert(l.flowId);
    const Recordset stored =
        db.query(QStringLiteral("SELECT FlowId FROM StockFlow WHERE TranNo = ? AND LocationID = ?"),
                 {tranNo, locationId});
    for (int r = 0; r < stored.recordCount(); ++r)
        if (!kept.contains(stored.value(r, 0).toLongLong()))
            db.removeByKey(QStringLiteral("StockFlow"), QStringLiteral("FlowId"), stored.value(r, 0));
    const QStringList columns = QStringList{"TranNo", "Serial", "LocationID"} + fields();
    int n = 0;
    for (Line& l : lines) {
        if (l.isBlank())
            continue;
        SaleInvoiceMath::calcLine(l);
        QVariantList values{tranNo, ++n, locationId};
        for (const QVariant& cell : l.cells)
            values << (cell.toString().isEmpty() ? QVariant() : cell);
        if (l.flowId > 0)
            db.updateByKey(QStringLiteral("StockFlow"), QStringLiteral("FlowId"), l.flowId, columns, values);
        else
            db.insert(QStringLiteral("StockFlow"), columns, values);
    }
    tx.commit();
}

} // namespace OpeningStock
