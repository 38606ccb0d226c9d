/*
 * Totals the documents of each party over a period, with separate figures for the movement as it
 * stands and for the movement net of returns. run() reads grouped sums per document type, either
 * from the kept totals or from the documents. add() merges them by party key and sorts them, and
 * rows() and printRows() turn the result into the screen's and the print's columns. totals() adds
 * up the screen's rows.
 */
#include "reports/summaries/PartySummary.h"

#include "data/Database.h"
#include "reports/common/KeptPeriods.h"

#include <QHash>

#include <algorithm>

namespace {

// Positions in a row of Run::byType, matching both select lists in run(). Code to Text5 form the
// key and are copied as a block by add().
enum Raw { Code, Name, Address, Text4, Text5, Type, Documents, Amount, Carriage, Discount };

// Name first, then the rest of the key, so that equal names still come in one order.
bool before(const QVariantList& a, const QVariantList& b)
{
    for (const int i : {Name, Code, Address, Text4, Text5}) {
        const QString x = a.value(i).toString(), y = b.value(i).toString();
        if (i == Code) {
            // Codes compare as numbers, so 9 comes before 10, which text order would reverse. A
            // null code counts as 0.
            if (a.value(i).toLongLong() != b.value(i).toLongLong())
                return a.value(i).toLongLong() < b.value(i).toLongLong();
            continue;
        }
        if (x != y)
            return x < y;
    }
    return false;
}

// Joins the key fields into one text for hashing. A null gets a marker of its own, so it does not
// merge with an empty text, and the separator keeps "ab", "c" apart from "a", "bc".
QString keyOf(const QVariantList& r, bool withText5)
{
    QStringList parts;
    for (const int i : {Code, Name, Address, Text4})
        parts << (r.value(i).isNull() ? QStringLiteral("\x01") : r.value(i).toString());
    if (withText5)
        parts << (r.value(Text5).isNull() ? QStringLiteral("\x01") : r.value(Text5).toString());
    return parts.join(QChar(0));
}

// The sums of one key, kept both ways: unsigned adds returns on, signed takes them off. An invoice
// of 1000 and a return of 200 give 1200 unsigned and 800 signed, with documents at 2.
struct Sums
{
    QVariantList key;
    qint64 documents = 0;
    double amount = 0, carriage = 0, discount = 0;    // unsigned
    double sAmount = 0, sCarriage = 0, sDiscount = 0; // signed
};

} // namespace

PartySummary::PartySummary(const Database& db, int fyid, TradeSide side)
    : m_db(db), m_fyid(fyid), m_side(side)
{
}

namespace {

// The kept rows of one type that cover the filter's period, as few as can: the year's row; or
// the months wholly inside the period and the days of the months it cuts.
QString keptRows(int fyid, int type, const TradeFilter& filter, QVariantList& params)
{
    // The columns are renamed to those of the documents, so that the same joins and conditions
    // work on either source under the alias t. A party code of 0 becomes null.
    const QString columns = QStringLiteral(
        "SELECT NULLIF(PartyCode, 0) AS partycode2, EmpID, Text1 AS text1, Text2 AS text2,"
        " Text4 AS text4, Text5 AS text5, Documents, Amount, Carriage, Discount FROM PartyTotals"
        " WHERE Grain = ? AND FYID = ? AND TranType = ? AND \"Period\" BETWEEN ? AND ?"
        " AND Documents <> 0");
    QStringList parts;
    for (const KeptPeriods::Piece& p : KeptPeriods::of(filter, true)) {
        parts << columns;
        params << p.grain << fyid << type << p.from << p.to;
    }
    // A period without pieces still needs a valid subquery, so this one has the same columns and
    // no rows.
    if (parts.isEmpty())
        return QStringLiteral(
            "SELECT CAST(NULL AS INTEGER) AS partycode2, CAST(NULL AS INTEGER) AS EmpID, NULL AS text1, NULL "
            "AS text2, NULL AS text4,"
            " NULL AS text5, 0 AS Documents, 0 AS Amount, 0 AS Carriage, 0 AS Discount WHERE 1 = 0");
    return parts.join(QStringLiteral(" UNION ALL "));
}

} // namespace

PartySummary::Run PartySummary::run(const TradeFilter& filter, bool kept) const
{
    const TradeSql::Sides types = TradeSql::types(m_side);
    Run out;
    // Each type read from its own stretch of the kept sums (or of the year's type-and-date index).
    for (const int type : {types.main, types.returned}) {
        QVariantList params;
        QString sql;
        QString groups = QStringLiteral(" GROUP BY t.partycode2, t.text1, t.text2, t.text4, t.text5");
        if (kept) {
            // The period picks the kept rows; every other filter acts as on the documents.
            TradeFilter rest = filter;
            // The subquery offers no date column, so a date condition left in the filter would
            // have nothing to act on.
            rest.from.reset();
            rest.to.reset();
            sql = QStringLiteral("SELECT t.partycode2, t.text1, t.text2, t.text4, t.text5, ? AS TranType,"
                                 " SUM(t.Documents), SUM(t.Amount), SUM(t.Carriage), SUM(t.Discount) FROM (");
            params << type;
            // One after the other: the values must follow the marks in order.
            sql += keptRows(m_fyid, type, filter, params) + QStringLiteral(") t") + TradeSql::joins(m_side) +
                   QStringLiteral(" WHERE 1 = 1");
            sql += TradeSql::conditions(m_side, rest, params);
        } else {
            // The year and type are bound before conditions() appends its own values, in the order
            // of their marks.
            params << m_fyid << type;
            sql = QStringLiteral(
                      "SELECT t.partycode2, t.text1, t.text2, t.text4, t.text5, t.TranType, COUNT(*),"
                      " SUM(COALESCE(t.tramount, 0)), SUM(COALESCE(t.carriage, 0)),"
                      " SUM(COALESCE(t.Discount, 0)) FROM Transactions t") +
                  TradeSql::joins(m_side) +
                  QStringLiteral(" WHERE t.FYID = ? AND t.TranType = ? AND COALESCE(t.\"Cancel\", 0) = 0") +
                  TradeSql::conditions(m_side, filter, params);
            // One type only, but a server lists no column that is not grouped.
            groups += QStringLiteral(", t.TranType");
        }
        sql += groups;
        const Recordset r = m_db.query(sql, params);
        for (int i = 0; i < r.recordCount(); ++i)
            out.byType << r.row(i);
    }
    return out;
}

QStringList PartySummary::fields()
{
    return {"PartyCode2",   "Text1",       "Text2",        "Text4",       "Text5",       "TotInvoices",
            "TotIncAmount", "TtlCarriage", "TotExcAmount", "TtlDiscount", "TotTrAmount", "TotCarriage",
            "TotExTax",     "TotDiscount", "TotGross",     "RowNo"};
}

QStringList PartySummary::printFields()
{
    return {"PartyCode2",   "Text1",       "Text2",       "Text4",        "TotInvoices",
            "TotIncAmount", "TtlCarriage", "TtlDiscount", "TotExcAmount", "TotTrAmount",
            "TotCarriage",  "TotDiscount", "TotExTax",    "TranType"};
}

namespace {

// The rows of `raw` added up by key (with or without Text5), in the name's order.
QList<Sums> add(const QList<QVariantList>& raw, int returned, bool withText5, int onlyType = -1)
{
    // Maps a key to its place in the list. A place stays valid while the list grows, which a
    // pointer to an element might not; sorting would make it stale, so that waits until all rows
    // are added.
    QHash<QString, qsizetype> at;
    QList<Sums> out;
    for (const QVariantList& r : raw) {
        const int type = r.value(Type).toInt();
        // The default of -1 lets both types through.
        if (onlyType >= 0 && type != onlyType)
            continue;
        const QString key = keyOf(r, withText5);
        auto found = at.constFind(key);
        if (found == at.constEnd()) {
            found = at.insert(key, out.size());
            Sums s;
            s.key = r.mid(0, 5);
            // Rows that differ only in Text5 are merged here, so the value of whichever came first
            // must not stand for them all.
            if (!withText5)
                s.key[Text5] = QVariant();
            out << s;
        }
        Sums& s = out[*found];
        const double sign = type == returned ? -1.0 : 1.0;
        const double amount = r.value(Amount).toDouble(), carriage = r.value(Carriage).toDouble(),
                     discount = r.value(Discount).toDouble();
        s.documents += r.value(Documents).toLongLong();
        s.amount += amount;
        s.carriage += carriage;
        s.discount += discount;
        s.sAmount += sign * amount;
        s.sCarriage += sign * carriage;
        s.sDiscount += sign * discount;
    }
    // The hash keeps no order, and the list so far is in order of first appearance.
    std::sort(out.begin(), out.end(), [](const Sums& a, const Sums& b) { return before(a.key, b.key); });
    return out;
}

} // namespace

// Gives one row per party key in the order of fields(), sales or purchases and their returns
// together. With an invoice of 1000, carriage 50 and discount 20, and a return of 200 with
// neither, TotIncAmount is 1200 and TotExcAmount 1150, while TotTrAmount is 800, TotExTax 750 and
// TotGross 770.
QList<PartySummary::Row> PartySummary::rows(const Run& run) const
{
    using TradeSql::cents;
    QList<Row> out;
    for (const Sums& s : add(run.byType, TradeSql::types(m_side).returned, true)) {
        Row r = s.key;
        r << s.documents << cents(s.amount) << cents(s.carriage) << cents(s.amount - s.carriage)
          << cents(s.discount) << cents(s.sAmount) << cents(s.sCarriage) << cents(s.sAmount - s.sCarriage)
          << cents(s.sDiscount) << cents(s.sAmount - s.sCarriage + s.sDiscount) << qint64(out.size());
        out << r;
    }
    return out;
}

// Gives the rows of one document type in the order of printFields(), without Text5. TotExcAmount
// and TotExTax include the discount here, whereas rows() leaves it out of both. For the return
// type the signed columns come out negative: a return of 200 shows 200 in TotIncAmount and -200 in
// TotTrAmount.
QList<PartySummary::Row> PartySummary::printRows(const Run& run, int tranType) const
{
    using TradeSql::cents;
    QList<Row> out;
    for (const Sums& s : add(run.byType, TradeSql::types(m_side).returned, false, tranType)) {
        Row r = s.key.mid(0, 4);
        r << s.documents << cents(s.amount) << cents(s.carriage) << cents(s.discount)
          << cents(s.amount - s.carriage + s.discount) << cents(s.sAmount) << cents(s.sCarriage)
          << cents(s.sDiscount) << cents(s.sAmount - s.sCarriage + s.sDiscount) << tranType;
        out << r;
    }
    return out;
}

// Takes rows made by rows(), since the columns are found through fields() and those of printRows()
// stand elsewhere. The money sums are all of signed columns, while the invoice count includes
// returns.
PartySummary::Totals PartySummary::totals(const QList<Row>& rows)
{
    const QStringList f = fields();
    const int inv = f.indexOf("TotInvoices"), gross = f.indexOf("TotGross"), disc = f.indexOf("TotDiscount"),
              ex = f.indexOf("TotExTax"), carr = f.indexOf("TotCarriage"), net = f.indexOf("TotTrAmount");
    Totals t;
    for (const Row& r : rows) {
        t.invoices += r.value(inv).toDouble();
        t.gross += r.value(gross).toDouble();
        t.discount += r.value(disc).toDouble();
        t.exTax += r.value(ex).toDouble();
        t.carriage += r.value(carr).toDouble();
        t.net += r.value(net).toDouble();
    }
    // Adding many rounded amounts as doubles can still leave a tiny remainder, so the sums are
    // rounded again. The invoice count is a whole number and needs none.
    for (double* v : {&t.gross, &t.discount, &t.exTax, &t.carriage, &t.net})
        *v = TradeSql::cents(*v);
    return t;
}
