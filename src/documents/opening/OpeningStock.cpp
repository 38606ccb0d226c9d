/*
 * Loads, checks and saves the opening stock lines of one location on an opening transaction. A
 * line's flowId ties it to its stored row: save() deletes the stored rows that are no longer in
 * the list, updates those that are and inserts lines without an id. The checks return a refusal
 * for the caller to show, while save() runs the full check itself inside its transaction and
 * throws the refusal. Both checks share the same rules for a line's figures and differ in whether
 * a negative quantity may be kept from the stored row.
 */
#include "documents/opening/OpeningStock.h"

#include "data/Database.h"
#include "documents/invoicing/SaleInvoiceMath.h"
#include "money/Amount.h"
#include "print/Format.h"

#include <QHash>
#include <QSet>

#include <functional>

namespace OpeningStock {

namespace {

using L = SaleInvoiceLine;

// The order is that of L::Column, and both load() and save() rely on it: one reads the cells back
// by position, the other lists its values in the same order.
QStringList fields()
{
    QStringList out;
    for (int c = 0; c < L::ColumnCount; ++c)
        out << L::field(L::Column(c), Moved);
    return out;
}

// Text that cannot be read as a number counts as not negative, so figure() has to run first to
// refuse it.
bool negative(const QVariant& v)
{
    const std::optional<double> n = Amount::read(v);
    return n && *n < 0;
}

// Empty, or a number below the limit.
bool figure(const QVariant& v)
{
    // An empty cell is allowed; save() later stores it as null.
    if (v.isNull() || v.toString().trimmed().isEmpty())
        return true;
    const std::optional<double> n = Amount::read(v);
    return n && Amount::inRange(*n);
}

// Expects FlowId as the first column of the query, since it reads column 0.
QHash<qint64, int> rowsByFlowId(const Recordset& stored)
{
    QHash<qint64, int> rows;
    for (int r = 0; r < stored.recordCount(); ++r)
        rows.insert(stored.value(r, 0).toLongLong(), r);
    return rows;
}

const QString CannotSave = QStringLiteral("Cannot Save");

// The line's own figures: numbers below the limit, none negative unless `carried` from the year
// before, a discount not above the amount.
std::optional<OpeningStore::Refusal> lineRefusal(Line l, const std::function<bool(L::Column)>& carried)
{
    // The line is passed by value, so calculating it below leaves the caller's amounts as they
    // were. save() therefore calculates each line again.
    const QString item = l[L::ItemCode].toString();
    for (const L::Column c : {L::Crtn, L::Bonus, L::Rate, L::DiscRate, L::DiscAmt})
        if (!figure(l[c]))
            return OpeningStore::Refusal{
                CannotSave,
                QStringLiteral("A figure of item ") + item +
                    QStringLiteral(" is not a number or is too large (10,000,000,000,000 or more).")};
    // Only the quantities may be carried as negative. The rate and the discounts checked next have
    // no such exception.
    if ((negative(l[L::Crtn]) && !carried(L::Crtn)) || (negative(l[L::Bonus]) && !carried(L::Bonus)))
        return OpeningStore::Refusal{CannotSave, QStringLiteral("The quantity of item ") + item +
                                                     QStringLiteral(" is negative. Give 0 or more.")};
    if (negative(l[L::Rate]) || negative(l[L::DiscRate]) || negative(l[L::DiscAmt]))
        return OpeningStore::Refusal{CannotSave, QStringLiteral("The rate or discount of item ") + item +
                                                     QStringLiteral(" is negative. Give 0 or more.")};
    // Figures that are each within the limit can still give an amount beyond it: 10,000,000 at a
    // rate of 10,000,000 is 100,000,000,000,000. The results are therefore checked again after the
    // calculation.
    SaleInvoiceMath::calcLine(l);
    for (const L::Column c : {L::StockOut, L::GrossAmt, L::ItemValue})
        if (!figure(l[c]))
            return OpeningStore::Refusal{CannotSave,
                                         QStringLiteral("The amount of item ") + item +
                                             QStringLiteral(" is too large (10,000,000,000,000 or more).")};
    // A carried negative quantity has a negative amount and no discount; only a discount counts.
    const qint64 discount = Amount::cents(Amount::value(l[L::DiscAmt]));
    // Compared in whole cents so that rounding noise cannot decide: on an amount of 100.00 a
    // discount of 100.00 passes and 100.01 is refused. Without the test for above 0, a carried
    // line of -500.00 with no discount would be refused, because 0 is more than -500.00.
    if (discount > 0 && discount > Amount::cents(Amount::value(l[L::GrossAmt])))
        return OpeningStore::Refusal{CannotSave, QStringLiteral("The discount of item ") + item +
                                                     QStringLiteral(" is more than its amount.")};
    return std::nullopt;
}

} // namespace

// Serial gives the order in which the lines were saved, and FlowId settles ties so that the order
// stays the same between loads.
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
        // Column 0 is FlowId, so cell c sits at c + 1.
        for (int c = 0; c < L::ColumnCount; ++c)
            l.cells[c] = rs.value(r, c + 1);
        lines << l;
    }
    return lines;
}

// Works without the database and so cannot tell a carried quantity from a typed one: each negative
// quantity is refused. It stops at the first line with a fault.
std::optional<OpeningStore::Refusal> check(const QList<Line>& lines)
{
    for (const Line& l : lines)
        if (!l.isBlank())
            if (auto refused = lineRefusal(l, [](L::Column) { return false; }))
                return refused;
    return std::nullopt;
}

// Needs the stored rows to recognise carried quantities. A list that is empty or holds only blank
// lines passes once the location exists.
std::optional<OpeningStore::Refusal> check(const Database& db, qint64 tranNo, int locationId,
                                           const QList<Line>& lines)
{
    if (db.scalar(QStringLiteral("SELECT 1 FROM StockLocation WHERE LocationID = ?"), {locationId}).isNull())
        return OpeningStore::Refusal{CannotSave, QStringLiteral("Select a correct location of inventory.")};
    const Recordset stored = db.query(
        QStringLiteral("SELECT FlowId, Crtn, Bonus FROM StockFlow WHERE TranNo = ? AND LocationID = ?"),
        {tranNo, locationId});
    const QHash<qint64, int> storedRows = rowsByFlowId(stored);
    for (const Line& l : lines) {
        if (l.isBlank())
            continue;
        const QString item = l[L::ItemCode].toString();
        if (db.scalar(QStringLiteral("SELECT 1 FROM StockLevel3 WHERE ItemCode = ?"), {item}).isNull())
            return OpeningStore::Refusal{CannotSave,
                                         QStringLiteral("Item ") + item +
                                             QStringLiteral(" is not in the chart of inventory.")};
        // The same figure as the stored line's was carried, not typed.
        const int row = storedRows.value(l.flowId, -1);
        // With -5 stored, a line that still says -5 passes, and one changed to -6 is refused. A
        // new line finds no stored row, gets row -1 and may not be negative at all.
        const auto carried = [&](L::Column c) {
            return row >= 0 && Amount::cents(Amount::value(l[c])) ==
                                   Amount::cents(Amount::value(stored.value(row, L::field(c, Moved))));
        };
        if (auto refused = lineRefusal(l, carried))
            return refused;
    }
    return std::nullopt;
}

// Works on its own copy of the list, so the caller sees neither the calculated amounts nor the ids
// of inserted rows and must load again to get them. A throw at any step leaves before commit().
void save(const Database& db, qint64 tranNo, int locationId, QList<Line> lines)
{
    Transaction tx(db);
    if (const auto refused = check(db, tranNo, locationId, lines))
        throw OpeningStore::Refused(*refused);
    // A stored line that was blanked is left out on purpose, which makes the loop below delete it.
    // With rows 11, 12 and 13 stored and 12 blanked, only 12 is removed.
    QSet<qint64> kept;
    for (const Line& l : lines)
        if (l.flowId > 0 && !l.isBlank())
            kept.insert(l.flowId);
    const Recordset stored =
        db.query(QStringLiteral("SELECT FlowId FROM StockFlow WHERE TranNo = ? AND LocationID = ?"),
                 {tranNo, locationId});
    const QHash<qint64, int> storedRows = rowsByFlowId(stored);
    for (int r = 0; r < stored.recordCount(); ++r)
        if (!kept.contains(stored.value(r, 0).toLongLong()))
            db.removeByKey(QStringLiteral("StockFlow"), QStringLiteral("FlowId"), stored.value(r, 0));
    const QStringList columns = QStringList{"TranNo", "Serial", "LocationID"} + fields();
    // Serials are given anew from 1 over the lines that are not blank, so deleted lines leave no
    // gaps.
    int n = 0;
    for (Line& l : lines) {
        if (l.isBlank())
            continue;
        SaleInvoiceMath::calcLine(l);
        QVariantList values{tranNo, ++n, locationId};
        for (const QVariant& cell : l.cells)
            values << (cell.toString().isEmpty() ? QVariant() : cell);
        if (l.flowId > 0) {
            // An id with no stored row means the row has gone since the lines were loaded.
            // Stopping here keeps the line from being lost in an update that finds nothing to
            // change.
            if (!storedRows.contains(l.flowId))
                throw OpeningStore::Refused(
                    {CannotSave,
                     QStringLiteral(
                         "The opening stock of this location was changed by another user after you "
                         "opened it. Cancel to see the changes, then enter yours again.")});
            db.updateByKey(QStringLiteral("StockFlow"), QStringLiteral("FlowId"), l.flowId, columns, values);
        } else {
            db.insert(QStringLiteral("StockFlow"), columns, values);
        }
    }
    tx.commit();
}

// Covers all locations of the transaction and goes by the stored StockIn. The left join keeps a
// line whose location no longer exists, with an empty name.
QStringList negativeLines(const Database& db, qint64 tranNo)
{
    const Recordset rs = db.query(
        QStringLiteral("SELECT f.ItemCode, f.ItemName, l.LocationName, f.StockIn FROM StockFlow f LEFT JOIN "
                       "StockLocation l ON l.LocationID = f.LocationID WHERE f.TranNo = ? AND f.StockIn < 0 "
                       "ORDER BY f.ItemCode, f.LocationID"),
        {tranNo});
    QStringList out;
    // The texts go into one arg() call, which fills the places in a single pass, so a %1 inside an
    // item name is not taken for a placeholder.
    for (int r = 0; r < rs.recordCount(); ++r)
        out << QStringLiteral("%1 %2 at %3: %4")
                   .arg(rs.value(r, 0).toString(), rs.value(r, 1).toString(), rs.value(r, 2).toString(),
                        Format::number(rs.value(r, 3).toDouble(), Format::TwoPlaces));
    return out;
}

} // namespace OpeningStock
