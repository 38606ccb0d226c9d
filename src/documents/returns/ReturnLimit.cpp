#include "documents/returns/ReturnLimit.h"

#include "data/Database.h"
#include "documents/invoicing/ReturnedItems.h"
#include "documents/returns/ReturnPosting.h"
#include "money/Amount.h"
#include "print/Format.h"

#include <QHash>

#include <optional>

namespace ReturnLimit {

namespace {

// Open-invoice rows carried from the opening balances.
constexpr int OpeningType = 11;

using ReturnedItems::itemKey;
using ReturnedItems::quantityText;

// The invoice (bill) a return names, as its open-invoice rows are keyed.
std::optional<ReturnedItems::Key> named(const ReturnSide& side, const SaleInvoice& doc, int fyid)
{
    const std::optional<qint64> number = ReturnPosting::reference(side, doc);
    const std::optional<QDate> date = ReturnPosting::referenceDate(side, doc);
    if (!number || !date)
        return std::nullopt;
    return ReturnedItems::Key{fyid, *number, date->toString(Qt::ISODate), ReturnPosting::partyCode(doc),
                              side.sale ? QString() : doc.d1.trimmed()};
}

QString money(double v)
{
    return Format::number(v, Format::Money);
}

} // namespace

Returnable of(const Database& db, const ReturnSide& side, const SaleInvoice& doc, int fyid, qint64 ownTranNo)
{
    Returnable out;
    const std::optional<ReturnedItems::Key> n = named(side, doc, fyid);
    if (!n)
        return out;
    // The quantity a sale invoice moved out is what its returns take back in, and the other way
    // round for a bill.
    const QString sold = side.sale ? QStringLiteral("StockOut") : QStringLiteral("StockIn");

    QVariantList params{fyid,    side.returnedTypes.value(0), side.returnedTypes.value(1), n->docNo, n->date,
                        n->party};
    if (!side.sale)
        params << n->vendorNo;
    // Through the number's index: '+' and the cast (a server takes no '+' on text) keep the party's
    // and the date's, which hold far more rows, out of the plan. A vendor's number stored with blanks around
    // it is the same number.
    const Recordset lines = db.query(
        QStringLiteral(
            "SELECT f.ItemCode, f.ItemName, f.%1 FROM Transactions t "
            "LEFT JOIN StockFlow f ON f.TranNo = t.TranNo "
            "WHERE t.FYID = ? AND t.TranType IN (?, ?) AND t.DocNo = ? AND CAST(t.TranDate AS TEXT) = ? "
            "AND +t.partycode2 = ? AND COALESCE(t.\"Cancel\", 0) = 0%2 ORDER BY t.TranNo, f.Serial")
            .arg(sold, side.sale ? QString() : QStringLiteral(" AND TRIM(COALESCE(t.D1, '')) = ?")),
        params);
    QHash<QString, int> at;
    for (int r = 0; r < lines.recordCount(); ++r) {
        out.invoiced = true;
        if (lines.value(r, 0).isNull())
            continue; // an invoice without lines
        const QString k = itemKey(lines.value(r, 0));
        if (!at.contains(k)) {
            at.insert(k, int(out.items.size()));
            out.items << Item{lines.value(r, 0).toString().trimmed(), lines.value(r, 1).toString()};
        }
        out.items[at.value(k)].sold += Amount::value(lines.value(r, 2));
    }

    if (out.invoiced) {
        // What the other returns naming it took back.
        for (const ReturnedItems::Item& back : ReturnedItems::taken(db, side, *n, ownTranNo)) {
            const auto it = at.constFind(itemKey(back.code));
            if (it != at.constEnd())
                out.items[*it].returned += back.quantity;
        }
        return out;
    }
    // Carried from the opening balances: its own rows are the year-opening document's, and its
    // returns' rows (a cancelled return has none) count by amount. Identifiers come from the side.
    auto rowsOf = [&n, &side](const QString& select, int tranType, qint64 besides, QVariantList& p) {
        p = ReturnedItems::values(side, *n);
        p << tranType << besides;
        return QStringLiteral(
                   "SELECT %1 FROM %2 a JOIN Transactions t ON t.TranNo = a.TranNo "
                   "WHERE %3 AND a.TranType = ? AND COALESCE(t.\"Cancel\", 0) = 0 AND a.TranNo <> ?")
            .arg(select, side.agingTable, ReturnedItems::match(side, QStringLiteral("a")));
    };
    QVariantList p;
    const Recordset opening =
        db.query(rowsOf(QStringLiteral("COUNT(*), SUM(a.TrAmount)"), OpeningType, 0, p), p);
    out.opening = opening.value(0, 0).toInt() > 0;
    if (!out.opening)
        return out;
    out.openingAmount = Amount::value(opening.value(0, 1));
    out.openingReturned =
        Amount::value(db.scalar(rowsOf(QStringLiteral("SUM(a.\"Return\")"), side.tranType, ownTranNo, p), p));
    return out;
}

StillHolds check(const ReturnSide& side, const SaleInvoice& doc, const SaleInvoiceTotals& totals, int fyid,
                 qint64 ownTranNo)
{
    // What this return takes back of each item, its lines of one item together.
    struct Taken
    {
        QString code, name;
        double quantity = 0;
    };
    QList<Taken> taken;
    QHash<QString, int> at;
    for (const SaleInvoiceLine& line : doc.lines) {
        if (line.isBlank())
            continue;
        const QString k = itemKey(line[SaleInvoiceLine::ItemCode]);
        if (!at.contains(k)) {
            at.insert(k, int(taken.size()));
            taken << Taken{line[SaleInvoiceLine::ItemCode].toString().trimmed(),
                           line[SaleInvoiceLine::ItemName].toString()};
        }
        taken[at.value(k)].quantity += Amount::read(line[SaleInvoiceLine::StockOut]).value_or(0);
    }
    const double net = totals.netTotal;
    return [side, doc, fyid, ownTranNo, taken, net](const Database& db) -> std::optional<QString> {
        const Returnable r = of(db, side, doc, fyid, ownTranNo);
        const QString what =
            (side.sale ? QStringLiteral("sale invoice No. ") : QStringLiteral("purchase No. ")) +
            QString::number(ReturnPosting::reference(side, doc).value_or(0));
        const QString back = side.sale ? QStringLiteral("take back") : QStringLiteral("send back");
        if (r.invoiced) {
            QHash<QString, const Item*> items;
            for (const Item& item : r.items)
                items.insert(itemKey(item.code), &item);
            for (const Taken& t : taken) {
                const QString named = QStringLiteral("Item ") + t.code + QLatin1Char(' ') + t.name;
                const Item* item = items.value(itemKey(t.code));
                if (!item)
                    return named + QStringLiteral(" is not on ") + what + QLatin1Char('.');
                const qint64 left = Amount::cents(item->sold) - Amount::cents(item->returned);
                if (Amount::cents(t.quantity) <= left)
                    continue;
                return named +
                       QStringLiteral(": %1 %2 on %3, %4 already returned. ")
                           .arg(quantityText(item->sold),
                                side.sale ? QStringLiteral("invoiced") : QStringLiteral("billed"), what,
                                quantityText(item->returned)) +
                       (left > 0 ? QStringLiteral("This return can %1 at most %2.")
                                       .arg(back, quantityText(Amount::fromCents(left)))
                                 : QStringLiteral("Nothing more of it can be returned."));
            }
            return std::nullopt;
        }
        if (r.opening) {
            const qint64 left = Amount::cents(r.openingAmount) - Amount::cents(r.openingReturned);
            if (Amount::cents(net) <= left)
                return std::nullopt;
            QString message =
                what + QStringLiteral(" was carried from the opening balances at %1 and holds no "
                                      "items; its returns already %2 %3. ")
                           .arg(money(r.openingAmount), back, money(r.openingReturned));
            message[0] = message[0].toUpper();
            return message + (left > 0 ? QStringLiteral("This return can %1 at most %2.")
                                             .arg(back, money(Amount::fromCents(left)))
                                       : QStringLiteral("Nothing more can be returned against it."));
        }
        // No such invoice: the check that it stands says so.
        return std::nullopt;
    };
}

} // namespace ReturnLimit
