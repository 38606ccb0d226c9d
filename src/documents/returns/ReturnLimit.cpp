#include "documents/returns/ReturnLimit.h"

#include "data/Database.h"
#include "documents/returns/ReturnPosting.h"
#include "money/Amount.h"
#include "print/Format.h"

#include <QHash>
#include <QLocale>

#include <optional>

namespace ReturnLimit {

namespace {

// Open-invoice rows carried from the opening balances.
constexpr int OpeningType = 11;

// Item codes compare without regard to case, as the column does.
QString key(const QVariant& code)
{
    return code.toString().trimmed().toUpper();
}

// The invoice (bill) a return names, as its open-invoice rows are keyed.
struct Named
{
    qint64 docNo = 0;
    QString date;
    qint64 party = 0;
    QString vendorNo; // bills: the vendor's number, trimmed
};

std::optional<Named> named(const ReturnSide& side, const SaleInvoice& doc)
{
    const std::optional<qint64> number = ReturnPosting::reference(side, doc);
    const std::optional<QDate> date = ReturnPosting::referenceDate(side, doc);
    if (!number || !date)
        return std::nullopt;
    return Named{*number, date->toString(Qt::ISODate), ReturnPosting::partyCode(doc),
                 side.sale ? QString() : doc.d1.trimmed()};
}

// A vendor's number stored with blanks around it is the same number.
QString vendorMatch(const ReturnSide& side, const QString& column)
{
    return side.sale ? QString() : QStringLiteral(" AND TRIM(COALESCE(%1, '')) = ?").arg(column);
}

QString quantity(double q)
{
    QString s = QLocale::c().toString(Amount::round2(q), 'f', 2);
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return s;
}

QString money(double v)
{
    return Format::number(v, Format::Money);
}

} // namespace

Returnable of(const Database& db, const ReturnSide& side, const SaleInvoice& doc, int fyid, qint64 ownTranNo)
{
    Returnable out;
    const std::optional<Named> n = named(side, doc);
    if (!n)
        return out;
    // The quantity a sale invoice moved out is what its returns take back in, and the other way
    // round for a bill.
    const QString sold = side.sale ? QStringLiteral("StockOut") : QStringLiteral("StockIn");

    QVariantList params{fyid,    side.returnedTypes.value(0), side.returnedTypes.value(1), n->docNo, n->date,
                        n->party};
    if (!side.sale)
        params << n->vendorNo;
    // Through the number's index: '+' keeps the party's and the date's, which hold far more rows,
    // out of the plan.
    const Recordset lines =
        db.query(QStringLiteral(
                     "SELECT f.ItemCode, f.ItemName, f.%1 FROM Transactions t "
                     "LEFT JOIN StockFlow f ON f.TranNo = t.TranNo "
                     "WHERE t.FYID = ? AND t.TranType IN (?, ?) AND t.DocNo = ? AND +t.TranDate = ? "
                     "AND +t.partycode2 = ? AND COALESCE(t.\"Cancel\", 0) = 0%2 ORDER BY t.TranNo, f.Serial")
                     .arg(sold, vendorMatch(side, QStringLiteral("t.D1"))),
                 params);
    QHash<QString, int> at;
    for (int r = 0; r < lines.recordCount(); ++r) {
        out.invoiced = true;
        if (lines.value(r, 0).isNull())
            continue; // an invoice without lines
        const QString k = key(lines.value(r, 0));
        if (!at.contains(k)) {
            at.insert(k, int(out.items.size()));
            out.items << Item{lines.value(r, 0).toString().trimmed(), lines.value(r, 1).toString()};
        }
        out.items[at.value(k)].sold += Amount::value(lines.value(r, 2));
    }

    // What the other returns naming it took back, by their open-invoice rows (a cancelled return
    // has none). Identifiers come from the side only.
    auto rowsOf = [&n, &side, fyid](const QString& select, const QString& join, int tranType, qint64 besides,
                                    QVariantList& p) {
        p = {n->party, n->docNo, n->date, fyid, tranType};
        if (!side.sale)
            p << n->vendorNo;
        p << besides;
        return QStringLiteral("SELECT %1 FROM %2 a JOIN Transactions t ON t.TranNo = a.TranNo%3 "
                              "WHERE a.PartyCode = ? AND a.DocNo = ? AND a.TranDate = ? AND a.FYID = ? "
                              "AND a.TranType = ? AND COALESCE(t.\"Cancel\", 0) = 0%4 AND a.TranNo <> ?")
            .arg(select, side.agingTable, join, vendorMatch(side, QStringLiteral("a.VendorInvNo")));
    };
    QVariantList p;
    if (out.invoiced) {
        const Recordset back = db.query(rowsOf(QStringLiteral("f.ItemCode, f.") + side.moved,
                                               QStringLiteral(" JOIN StockFlow f ON f.TranNo = a.TranNo"),
                                               side.tranType, ownTranNo, p),
                                        p);
        for (int r = 0; r < back.recordCount(); ++r) {
            const auto it = at.constFind(key(back.value(r, 0)));
            if (it != at.constEnd())
                out.items[*it].returned += Amount::value(back.value(r, 1));
        }
        return out;
    }
    // Carried from the opening balances: its own rows are the year-opening document's.
    const Recordset opening =
        db.query(rowsOf(QStringLiteral("COUNT(*), SUM(a.TrAmount)"), QString(), OpeningType, 0, p), p);
    out.opening = opening.value(0, 0).toInt() > 0;
    if (!out.opening)
        return out;
    out.openingAmount = Amount::value(opening.value(0, 1));
    out.openingReturned = Amount::value(
        db.scalar(rowsOf(QStringLiteral("SUM(a.\"Return\")"), QString(), side.tranType, ownTranNo, p), p));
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
        const QString k = key(line[SaleInvoiceLine::ItemCode]);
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
                items.insert(key(item.code), &item);
            for (const Taken& t : taken) {
                const QString named = QStringLiteral("Item ") + t.code + QLatin1Char(' ') + t.name;
                const Item* item = items.value(key(t.code));
                if (!item)
                    return named + QStringLiteral(" is not on ") + what + QLatin1Char('.');
                const qint64 left = Amount::cents(item->sold) - Amount::cents(item->returned);
                if (Amount::cents(t.quantity) <= left)
                    continue;
                return named +
                       QStringLiteral(": %1 %2 on %3, %4 already returned. ")
                           .arg(quantity(item->sold),
                                side.sale ? QStringLiteral("invoiced") : QStringLiteral("billed"), what,
                                quantity(item->returned)) +
                       (left > 0 ? QStringLiteral("This return can %1 at most %2.")
                                       .arg(back, quantity(Amount::fromCents(left)))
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
