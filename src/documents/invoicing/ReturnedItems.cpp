/*
 * Finds how much of each item has been returned against an invoice or bill, and stops an edit from
 * keeping less than that. A return is tied to its document by party, number, date and year, plus
 * the vendor's number on purchases, not by the document's internal number. keeps() sums the edited
 * lines at once and returns a check that reads the stored key and the returns when it is run.
 */
#include "documents/invoicing/ReturnedItems.h"

#include "data/Database.h"
#include "money/Amount.h"

#include <QHash>
#include <QLocale>

namespace ReturnedItems {

// The placeholders stand in the order in which values() lists them; change both together.
QString match(const ReturnSide& side, const QString& alias)
{
    QString out = QStringLiteral("%1.PartyCode = ? AND %1.DocNo = ? AND %1.TranDate = ? AND %1.FYID = ?");
    if (!side.sale)
        out += QStringLiteral(" AND TRIM(COALESCE(%1.VendorInvNo, '')) = ?");
    return out.arg(alias);
}

QVariantList values(const ReturnSide& side, const Key& key)
{
    QVariantList out{key.party, key.docNo, key.date, key.fyid};
    if (!side.sale)
        out << key.vendorNo;
    return out;
}

std::optional<Key> stored(const Database& db, qint64 tranNo)
{
    const Recordset rs = db.query(
        QStringLiteral("SELECT DocNo, TranDate, partycode2, FYID, D1 FROM Transactions WHERE TranNo = ?"),
        {tranNo});
    if (rs.isEmpty())
        return std::nullopt;
    // The key's fields are in another order than the selected columns. The vendor's number is
    // trimmed because match() compares it with a trimmed column.
    return Key{rs.value(0, 3).toInt(), rs.value(0, 0).toLongLong(), rs.value(0, 1).toString(),
               rs.value(0, 2).toLongLong(), rs.value(0, 4).toString().trimmed()};
}

// Codes that differ only in case or outer spaces count as one item.
QString itemKey(const QVariant& code)
{
    return code.toString().trimmed().toUpper();
}

QString quantityText(double q)
{
    // Two decimals are always printed, so the loop stops at the point at the latest: 12.50 becomes
    // 12.5, and 100.00 becomes 100, not 1. The C locale ensures that the separator is a point.
    QString s = QLocale::c().toString(Amount::round2(q), 'f', 2);
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return s;
}

QList<Item> taken(const Database& db, const ReturnSide& side, const Key& key, qint64 besides)
{
    // By the open-invoice rows of the returns (a cancelled return keeps none); the party's index
    // on the number finds them. Identifiers come from the side only.
    QVariantList params = values(side, key);
    // These follow the key's values, as their placeholders do in the query; the return numbered
    // besides is left out of the sums.
    params << side.tranType << besides;
    const Recordset rs = db.query(
        QStringLiteral("SELECT f.ItemCode, f.ItemName, f.%1 FROM %2 a "
                       "JOIN Transactions t ON t.TranNo = a.TranNo JOIN StockFlow f ON f.TranNo = a.TranNo "
                       "WHERE %3 AND a.TranType = ? AND COALESCE(t.\"Cancel\", 0) = 0 AND a.TranNo <> ? "
                       "ORDER BY a.TranNo, f.Serial")
            .arg(side.moved, side.agingTable, match(side, QStringLiteral("a"))),
        params);
    QList<Item> out;
    QHash<QString, int> at;
    for (int r = 0; r < rs.recordCount(); ++r) {
        const QString k = itemKey(rs.value(r, 0));
        // Lines of one item are added up under the code and name of the first one met, and the
        // list keeps that order.
        if (!at.contains(k)) {
            at.insert(k, int(out.size()));
            out << Item{rs.value(r, 0).toString().trimmed(), rs.value(r, 1).toString()};
        }
        out[at.value(k)].quantity += Amount::value(rs.value(r, 2));
    }
    return out;
}

StillHolds keeps(const ReturnSide& side, qint64 tranNo, const QVector<SaleInvoiceLine>& lines)
{
    // What the edit holds of each item, its lines of one item together.
    struct Held
    {
        QString name;
        double quantity = 0;
    };
    QHash<QString, Held> held;
    for (const SaleInvoiceLine& line : lines) {
        if (line.isBlank())
            continue;
        Held& h = held[itemKey(line[SaleInvoiceLine::ItemCode])];
        if (h.name.isEmpty())
            h.name = line[SaleInvoiceLine::ItemName].toString();
        // Both sides use this slot for the line's quantity. Text that is not a number counts as 0.
        h.quantity += Amount::read(line[SaleInvoiceLine::StockOut]).value_or(0);
    }
    const QString noun = side.sale ? QStringLiteral("invoice") : QStringLiteral("bill");
    // Everything is captured by value, since the check runs after the lines and the side passed in
    // may be gone.
    return [side, tranNo, held, noun](const Database& db) -> std::optional<QString> {
        const std::optional<Key> key = stored(db, tranNo);
        if (!key)
            return std::nullopt; // deleted meanwhile: the store's own check says so
        for (const Item& item : taken(db, side, *key)) {
            const auto h = held.constFind(itemKey(item.code));
            const double now = h == held.constEnd() ? 0 : h->quantity;
            // With 5 returned, an edit to 5 passes and one to 4 is refused. An item removed from
            // the document counts as 0, so it is refused once any of it was returned.
            if (Amount::cents(item.quantity) <= Amount::cents(now))
                continue;
            const QString name = h == held.constEnd() || h->name.isEmpty() ? item.name : h->name;
            // Filling in the texts in a single call keeps a percent sign inside an item name from
            // being taken for a placeholder.
            return QStringLiteral("Item %1 %2: %3 on this %4 now, %5 already returned against it. Keep at "
                                  "least %5 of it on the %4.")
                .arg(item.code, name, quantityText(now), noun, quantityText(item.quantity));
        }
        return std::nullopt;
    };
}

} // namespace ReturnedItems
