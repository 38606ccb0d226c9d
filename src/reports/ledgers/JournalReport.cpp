/*
 * Reads a period's journal lines in a fixed order, by date, reference text, larger debit, larger
 * credit and serial, and sums them. page() goes from one date with documents to the next; for
 * each, dayPage() has groupsOf() split the documents into runs that the database can return in
 * order, then merges the runs in memory. The last row of one page is all the next call needs to go
 * on, and rows() chains pages that way. totals() reads no pages: it adds cancelled documents'
 * lines to the kept balances.
 */
#include "reports/ledgers/JournalReport.h"

#include "data/Database.h"
#include "data/KeptBalances.h"

#include <algorithm>
#include <optional>

namespace JournalReport {

namespace {

// Used by totals() for the cancelled lines. totals() replaces the opening "FROM Transactions t "
// to insert an index hint, so that text must stay exactly as it is. The parameters are year,
// from-date and to-date, in that order.
const QString Lines = QStringLiteral("FROM Transactions t JOIN SubTransactions s ON s.TranNo = t.TranNo "
                                     "JOIN TranType tt ON tt.TranType = t.TranType "
                                     "WHERE t.FYID = ? AND t.TranDate >= ? AND t.TranDate <= ? "
                                     "AND (COALESCE(s.Debit, 0) <> 0 OR COALESCE(s.Credit, 0) <> 0)");

// The order within a date; debits and credits negated so that every part ascends, as a row
// value compares.
const QString DayOrder =
    QStringLiteral("(COALESCE(tt.\"Short\", '') || ' ' || COALESCE(CAST(t.DocNo AS TEXT), ''), "
                   "-COALESCE(s.Debit, 0), -COALESCE(s.Credit, 0), s.Serial)");

// Year, month and day in this order make text comparison agree with date order: 2024-01-09 sorts
// before 2024-01-10.
QString iso(const QDate& d)
{
    return d.toString(Qt::ISODate);
}

// Positions in fields() and in the select list of Columns; all three must change together, or
// paging continues from the wrong values.
enum Field { TranDate = 1, TranRefShort = 4, Debit = 8, Credit = 9, Serial = 12 };

} // namespace

const QStringList& fields()
{
    static const QStringList f{"TranNo",  "TranDate", "TranType", "TranRefLong", "TranRefShort",
                               "AccCode", "AccName",  "Desc",     "Debit",       "Credit",
                               "FYID",    "Cancel",   "Serial"};
    return f;
}

namespace {

// Document numbers below this sort as their digits do within one digit count.
constexpr qint64 NumberedBelow = 1000000000000000000LL;

// %1 the hint of the index by year, type and date.
const QString Columns = QStringLiteral(
    "SELECT t.TranNo, t.TranDate, t.TranType, "
    "COALESCE(tt.\"Name\", '') || ' No. ' || COALESCE(CAST(t.DocNo AS TEXT), '') AS TranRefLong, "
    "COALESCE(tt.\"Short\", '') || ' ' || COALESCE(CAST(t.DocNo AS TEXT), '') AS TranRefShort, "
    "s.AccCode, s.AccName, s.\"Desc\", s.Debit, s.Credit, t.FYID, t.\"Cancel\", s.Serial "
    "FROM Transactions t%1 "
    "JOIN SubTransactions s ON s.TranNo = t.TranNo JOIN TranType tt ON tt.TranType = t.TranType "
    "WHERE t.FYID = ? AND t.TranType = ? AND t.TranDate = ? "
    "AND (COALESCE(s.Debit, 0) <> 0 OR COALESCE(s.Credit, 0) <> 0)");

// A day's lines of one type whose references sort as their numbers do: numbers of one digit
// count, [from, below). The type's other numbers (none, text, below one) are one more run that
// SQL sorts as text.
struct Run
{
    int type = 0;
    // `below` is excluded: 10 and 100 cover the numbers 10 to 99. Both stay 0 and unused when
    // `rest` is set.
    qint64 from = 0, below = 0;
    bool rest = false;
};

// The documents of one day grouped by the text every reference of theirs starts with.
struct Group
{
    QByteArray prefix; // the short name and a space
    // Types that share a short name put their runs here together, as their references interleave.
    QList<Run> runs;
};

// Anything under 10 counts as one digit; 345 goes to 34, then 3, giving 3.
int digits(qint64 n)
{
    int d = 1;
    while (n >= 10) {
        n /= 10;
        ++d;
    }
    return d;
}

// Zero or less gives 1; 18 is the largest n whose result fits a qint64.
qint64 tenTo(int n)
{
    qint64 v = 1;
    while (n-- > 0)
        v *= 10;
    return v;
}

// Asks, for each type, the lowest and highest ordinary number of the day and whether other numbers
// exist. In SQLite text compares above every number, so a textual DocNo is caught by the `>=`
// test.
QList<Group> groupsOf(const Database& db, int fyid, const QString& day)
{
    const QString in = QStringLiteral("FROM Transactions") +
                       db.dialect().indexedBy(QStringLiteral("ixTransactionsYearTypeDate")) +
                       QStringLiteral(" WHERE FYID = ? AND TranType = tt.TranType AND TranDate = ? AND ");
    const QString numbered = QStringLiteral("DocNo >= 1 AND DocNo < ?)");
    const QString sql =
        QStringLiteral("SELECT tt.TranType, COALESCE(tt.\"Short\", ''), (SELECT MIN(DocNo) ") + in +
        numbered + QStringLiteral(", (SELECT MAX(DocNo) ") + in + numbered +
        QStringLiteral(", EXISTS (SELECT 1 ") + in + QStringLiteral("DocNo IS NULL)") +
        QStringLiteral(" OR EXISTS (SELECT 1 ") + in + QStringLiteral("DocNo < 1)") +
        QStringLiteral(" OR EXISTS (SELECT 1 ") + in + QStringLiteral("DocNo >= ?) FROM TranType tt");
    // Follows the placeholders of the five subqueries in turn; the two tests without an upper or
    // lower limit parameter take only year and day.
    const QVariantList params{fyid, day,  NumberedBelow, fyid, day, NumberedBelow, fyid,
                              day,  fyid, day,           fyid, day, NumberedBelow};
    const Recordset rs = db.query(sql, params);
    QList<Group> out;
    for (int i = 0; i < rs.recordCount(); ++i) {
        QList<Run> runs;
        const int type = rs.value(i, 0).toInt();
        if (!rs.value(i, 2).isNull()) {
            const int first = digits(static_cast<qint64>(rs.value(i, 2).toDouble()));
            const int last = digits(static_cast<qint64>(rs.value(i, 3).toDouble()));
            // As text "10" sorts before "7", so each digit count gets its own run: numbers 7 to
            // 120 give 1 to 9, 10 to 99 and 100 to 999. A run in between may turn out empty.
            for (int d = first; d <= last; ++d)
                runs << Run{type, tenTo(d - 1), tenTo(d), false};
        }
        if (rs.value(i, 4).toInt() != 0)
            runs << Run{type, 0, 0, true};
        if (runs.isEmpty())
            continue;
        const QByteArray prefix = (rs.value(i, 1).toString() + QLatin1Char(' ')).toUtf8();
        auto g = std::find_if(out.begin(), out.end(), [&](const Group& x) { return x.prefix == prefix; });
        if (g == out.end())
            out << Group{prefix, runs};
        else
            g->runs += runs;
    }
    // Byte order, the same as Key compares references in; dayPage() relies on it to stop early.
    std::sort(out.begin(), out.end(), [](const Group& a, const Group& b) { return a.prefix < b.prefix; });
    return out;
}

// The lowest number of a run whose reference can sort after `after`, a reference that starts
// with the run's prefix; the run's `from` where the rest of `after` is no plain number.
qint64 lowestAfter(const Run& run, const QByteArray& rest)
{
    // No usable number to start from: the whole run is read, and the key comparison in dayPage()
    // drops the lines already shown.
    if (rest.isEmpty() || rest.size() > 18 ||
        !std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return run.from;
    // Example with a two-digit run: after "12" it starts at 12, as that document may have more
    // lines; after "7" at 70, since "69" sorts before "7"; after "123" at 13, since "12" sorts
    // before it.
    const int k = digits(run.from);
    qint64 low = 0;
    if (rest.size() == k)
        low = rest.toLongLong();
    else if (rest.size() < k)
        low = rest.toLongLong() * tenTo(k - static_cast<int>(rest.size()));
    else
        low = rest.left(k).toLongLong() + 1;
    return std::max(low, run.from);
}

// The same order as DayOrder, for merging runs in memory. The two must agree, or lines are
// repeated or lost between pages.
struct Key
{
    QByteArray ref;
    double debit, credit;
    qint64 serial;
    bool operator<(const Key& o) const
    {
        if (ref != o.ref)
            return ref < o.ref;
        if (debit != o.debit)
            return debit > o.debit;
        if (credit != o.credit)
            return credit > o.credit;
        return serial < o.serial;
    }
};

// Null amounts become 0, as COALESCE makes them in the SQL order.
Key keyOf(const Row& r)
{
    return {r.value(TranRefShort).toString().toUtf8(), r.value(Debit).toDouble(), r.value(Credit).toDouble(),
            r.value(Serial).toLongLong()};
}

// The first `limit` lines of a day in the report's order, after `after` when given. Each run
// reads at most `limit` lines through the index in order; groups are read until no later one
// can sort before the lines in hand.
QList<Row> dayPage(const Database& db, int fyid, const QString& day, const Row* after, int limit)
{
    const std::optional<Key> from = after ? std::optional<Key>(keyOf(*after)) : std::nullopt;
    QList<Row> got;
    QList<QByteArray> read;
    for (const Group& g : groupsOf(db, fyid, day)) {
        // A prefix that extends one already read, such as "J V " after "J ", can have references
        // among those in hand, so it is read even when the page is full.
        const bool under = std::any_of(read.begin(), read.end(),
                                       [&](const QByteArray& p) { return g.prefix.startsWith(p); });
        if (got.size() >= limit && !under)
            break;
        const bool within = from && from->ref.startsWith(g.prefix);
        if (from && !within && g.prefix < from->ref)
            continue; // every line of the group sorts before `after`
        read << g.prefix;
        for (const Run& run : g.runs) {
            QString sql = Columns.arg(db.dialect().indexedBy(QStringLiteral("ixTransactionsYearTypeDate")));
            QVariantList params{fyid, run.type, day};
            if (!run.rest) {
                const qint64 low = within ? lowestAfter(run, from->ref.mid(g.prefix.size())) : run.from;
                if (low >= run.below)
                    continue;
                sql += QStringLiteral(" AND t.DocNo >= ? AND t.DocNo < ?");
                params << low << run.below;
            } else {
                sql += QStringLiteral(" AND (t.DocNo IS NULL OR t.DocNo < 1 OR t.DocNo >= ?)");
                params << NumberedBelow;
            }
            // The lower number bound only narrows the read; this comparison makes the exact cut,
            // also between lines of one document. Amounts are negated to match DayOrder.
            if (from) {
                sql += QStringLiteral(" AND ") + DayOrder + QStringLiteral(" > (?, ?, ?, ?)");
                params << QString::fromUtf8(from->ref) << -from->debit << -from->credit << from->serial;
            }
            // Within one prefix and digit count, number order equals reference order, so DocNo can
            // stand for the text. Other runs sort by DayOrder without its outer brackets.
            sql += run.rest ? QStringLiteral(" ORDER BY ") + DayOrder.mid(1, DayOrder.size() - 2)
                            : QStringLiteral(" ORDER BY t.DocNo, -COALESCE(s.Debit, 0), "
                                             "-COALESCE(s.Credit, 0), s.Serial");
            // One run may supply the whole page, so each is allowed the full limit.
            sql += QStringLiteral(" LIMIT ?");
            params << limit;
            const Recordset rs = db.query(sql, params);
            for (int i = 0; i < rs.recordCount(); ++i)
                got << rs.row(i);
        }
    }
    QList<std::pair<Key, int>> order;
    order.reserve(got.size());
    for (int i = 0; i < got.size(); ++i)
        order.append({keyOf(got.at(i)), i});
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<Row> out;
    for (int i = 0; i < order.size() && i < limit; ++i)
        out << got.at(order.at(i).second);
    return out;
}

} // namespace

QList<Row> page(const Database& db, int fyid, const QDate& from, const QDate& to, const Row* after, int limit)
{
    QList<Row> out;
    if (!from.isValid() || !to.isValid() || from > to || limit <= 0)
        return out;
    QString day = after ? after->value(TranDate).toString() : QString();
    bool within = after != nullptr; // the page goes on inside the date of `after`
    if (!after)
        day = db.scalar(
                    QStringLiteral("SELECT MIN(TranDate) FROM Transactions WHERE FYID = ? AND TranDate >= ? "
                                   "AND TranDate <= ?"),
                    {fyid, iso(from), iso(to)})
                  .toString();
    // MIN gives null when no date is left, which ends the loop with a short page; rows() takes a
    // short page as the end.
    while (!day.isEmpty() && out.size() < limit) {
        out += dayPage(db, fyid, day, within ? after : nullptr, limit - static_cast<int>(out.size()));
        if (out.size() >= limit)
            break;
        // Later dates lie wholly after `after`, so they are read from their first line.
        within = false;
        day =
            db.scalar(QStringLiteral("SELECT MIN(TranDate) FROM Transactions WHERE FYID = ? AND TranDate > ? "
                                     "AND TranDate <= ?"),
                      {fyid, day, iso(to)})
                .toString();
    }
    return out;
}

QList<Row> rows(const Database& db, int fyid, const QDate& from, const QDate& to)
{
    QList<Row> out;
    constexpr int Chunk = 2000;
    for (;;) {
        // 4500 lines come as 2000, 2000 and 500; exactly 4000 take a third, empty read to finish.
        const QList<Row> more = page(db, fyid, from, to, out.isEmpty() ? nullptr : &out.last(), Chunk);
        out += more;
        if (more.size() < Chunk)
            return out;
    }
}

Totals totals(const Database& db, int fyid, const QDate& from, const QDate& to)
{
    Totals out;
    if (!from.isValid() || !to.isValid() || from > to)
        return out;
    // Only the types the report names; an empty list would mean every type.
    const Recordset types = db.query(QStringLiteral("SELECT TranType FROM TranType"));
    QList<int> named;
    for (int i = 0; i < types.recordCount(); ++i)
        named << types.value(i, 0).toInt();
    if (named.isEmpty())
        return out;
    // Filled by KeptBalances::source() along with the SQL it returns, so that call has to come
    // before the query.
    QVariantList keptParams;
    const QString kept =
        KeptBalances::source(db, QStringLiteral("AccBalances"), fyid, {from, to}, named, {}, {}, keptParams);
    const Recordset live =
        db.query(QStringLiteral("SELECT COALESCE(SUM(Debit), 0), COALESCE(SUM(Credit), 0) FROM ") + kept +
                     QStringLiteral(" k"),
                 keptParams);
    // The kept balances leave cancelled documents out; the journal lists them.
    const Recordset cancelled =
        db.query(QStringLiteral("SELECT COALESCE(SUM(s.Debit), 0), COALESCE(SUM(s.Credit), 0) ") +
                     QString(Lines).replace(
                         QStringLiteral("FROM Transactions t "),
                         QStringLiteral("FROM Transactions t") +
                             db.dialect().indexedBy(QStringLiteral("ixTransactionsCancelled")) + u' ') +
                     QStringLiteral(" AND t.\"Cancel\" = 1"),
                 {fyid, iso(from), iso(to)});
    // Live debits of 500 and cancelled ones of 50 give 550, matching the lines listed.
    out.debit = live.value(0, 0).toDouble() + cancelled.value(0, 0).toDouble();
    out.credit = live.value(0, 1).toDouble() + cancelled.value(0, 1).toDouble();
    return out;
}

// A null flag converts to 0 and so leaves the mark blank.
QString cancelMark(const QVariant& cancel)
{
    return cancel.toInt() != 0 ? CancelledMark : QString();
}

} // namespace JournalReport
