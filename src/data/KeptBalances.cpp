#include "data/KeptBalances.h"

#include "data/Database.h"
#include "data/KeptKind.h"
#include "data/KeptOpenItems.h"
#include "data/KeptRows.h"
#include "data/SmallCache.h"
#include "data/SchemaStamp.h"
#include "data/SqlResource.h"

#include <QStringList>
#include <QVarLengthArray>

#include <algorithm>
#include <optional>
#include <tuple>

namespace KeptBalances {

namespace {

const QString Acc = QStringLiteral("AccBalances");
const QString Stock = QStringLiteral("StockBalances");
const QString Types = QStringLiteral("AccTypeBalances");
const QString Items = QStringLiteral("ItemStock");
const QString Totals = QStringLiteral("AccPeriodTotals");
const QString DayLines = QStringLiteral("DayLineTotals");
const QString Locations = QStringLiteral("LocationStock");

// The grains of a kept row. The item and location stock keep a month's thirds as well (days 1 to
// 10, 11 to 20 and the rest, "Period" 'YYYY-MM-1' to 'YYYY-MM-3'): a period that cuts months reads
// a few rows for its odd days rather than a row per day.
enum Grain { Year = 0, Month = 1, Day = 2, Third = 3 };

// Rows of one grain whose "Period" lies between two texts, both included, added or (sign -1)
// taken away.
struct Piece
{
    int grain;
    QString from;
    QString to;
    int sign = 1;
};
using Pieces = QList<Piece>;

QString day(const QDate& d)
{
    return d.toString(Qt::ISODate);
}

QString month(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy-MM"));
}

QDate monthEnd(const QDate& d)
{
    return QDate(d.year(), d.month(), d.daysInMonth());
}

// The third of its month a day falls in: 1, 2 or 3.
int thirdOf(const QDate& d)
{
    return d.day() <= 10 ? 1 : d.day() <= 20 ? 2 : 3;
}

QString third(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy-MM-")) + QString::number(thirdOf(d));
}

QDate thirdStart(const QDate& d)
{
    return QDate(d.year(), d.month(), (thirdOf(d) - 1) * 10 + 1);
}

QDate thirdEnd(const QDate& d)
{
    return thirdOf(d) < 3 ? QDate(d.year(), d.month(), thirdOf(d) * 10) : monthEnd(d);
}

// The "Period" of a third from an ISO date text that is never null ('' for undated lines).
QString thirdOfText(const QString& date)
{
    return QStringLiteral(
               "CASE WHEN %1 = '' THEN '' ELSE substr(%1, 1, 8) || CASE WHEN substr(%1, 9, 2) <= '10'"
               " THEN '1' WHEN substr(%1, 9, 2) <= '20' THEN '2' ELSE '3' END END")
        .arg(date);
}

Pieces negated(Pieces pieces)
{
    for (Piece& p : pieces)
        p.sign = -p.sign;
    return pieces;
}

// The year the question is asked in: how many month rows a range of months reads.
struct YearBounds
{
    QDate start;
    QDate end;
};

// Kept rows a set of pieces reads for one code and type, roughly.
int cost(const Pieces& pieces, const YearBounds& year)
{
    auto index = [](const QString& m) { return m.left(4).toInt() * 12 + m.mid(5, 2).toInt(); };
    auto thirds = [&index](const QString& t) { return index(t) * 3 + t.mid(8, 1).toInt(); };
    int rows = 0;
    for (const Piece& p : pieces) {
        if (p.grain == Year)
            rows += 1;
        else if (p.grain == Third)
            rows += thirds(p.to) - thirds(p.from) + 1;
        else if (p.grain == Day)
            rows +=
                int(QDate::fromString(p.from, Qt::ISODate).daysTo(QDate::fromString(p.to, Qt::ISODate))) + 1;
        else if (p.from.isEmpty())
            rows += 1; // undated lines
        else           // the year's months, and the one before it that holds its opening
            rows += std::max(0, std::min(index(p.to), index(month(year.end))) -
                                    std::max(index(p.from), index(month(year.start.addMonths(-1)))) + 1);
    }
    return rows;
}

// Rows a piece of days or thirds within one month reads per code.
int rowsWithinMonth(const Pieces& pieces)
{
    int rows = 0;
    for (const Piece& p : pieces)
        rows +=
            p.grain == Day
                ? int(QDate::fromString(p.from, Qt::ISODate).daysTo(QDate::fromString(p.to, Qt::ISODate))) + 1
                : 1;
    return rows;
}

// Days within one block (a month, or with `thirds` a third): the day rows, or the block less the
// days outside, whichever is fewer.
Pieces daysOf(const Piece& block, const QDate& first, const QDate& last, const QDate& from, const QDate& to)
{
    if (from == first && to == last)
        return {block};
    const int inside = int(from.daysTo(to)) + 1;
    if (inside <= 1 + from.day() - first.day() + last.day() - to.day())
        return {{Day, day(from), day(to)}};
    Pieces out{block};
    if (from > first)
        out << Piece{Day, day(first), day(from.addDays(-1)), -1};
    if (to < last)
        out << Piece{Day, day(to.addDays(1)), day(last), -1};
    return out;
}

// Days within one month, third by third; whole thirds next to each other are one piece.
Pieces byThirds(const QDate& from, const QDate& to)
{
    Pieces out;
    for (QDate d = from; d <= to; d = thirdEnd(d).addDays(1)) {
        const QDate end = std::min(to, thirdEnd(d));
        for (const Piece& p : daysOf({Third, third(d), third(d)}, thirdStart(d), thirdEnd(d), d, end)) {
            if (p.grain == Third && p.sign > 0 && !out.isEmpty() && out.last().grain == Third &&
                out.last().sign > 0)
                out.last().to = p.to;
            else
                out << p;
        }
    }
    return out;
}

// Days within one month: the day rows (or thirds and days), or the month less the days outside,
// whichever is fewer.
Pieces daysOfMonth(const QDate& from, const QDate& to, bool thirds)
{
    const QDate first(from.year(), from.month(), 1);
    const QDate last = monthEnd(from);
    const Piece whole{Month, month(from), month(from)};
    if (!thirds)
        return daysOf(whole, first, last, from, to);
    if (from == first && to == last)
        return {whole};
    const Pieces straight = byThirds(from, to);
    Pieces other{whole};
    if (from > first)
        other += negated(byThirds(first, from.addDays(-1)));
    if (to < last)
        other += negated(byThirds(to.addDays(1), last));
    return rowsWithinMonth(straight) <= rowsWithinMonth(other) ? straight : other;
}

// Dated lines from a day (or, when null, from the first) to a day (or, when null, the last).
// A span with a date takes dated lines only: undated ones are kept under ''.
Pieces direct(const QDate& from, const QDate& to, bool thirds)
{
    if (from.isValid() && to.isValid() && from.year() == to.year() && from.month() == to.month())
        return daysOfMonth(from, to, thirds);
    Pieces out;
    QString firstMonth = QStringLiteral("0000-00");
    if (from.isValid()) {
        if (from.day() == 1) {
            firstMonth = month(from);
        } else {
            out << daysOfMonth(from, monthEnd(from), thirds);
            firstMonth = month(from.addMonths(1));
        }
    }
    QString lastMonth = QStringLiteral("9999-99");
    if (to.isValid()) {
        if (to == monthEnd(to)) {
            lastMonth = month(to);
        } else {
            out << daysOfMonth(QDate(to.year(), to.month(), 1), to, thirds);
            lastMonth = month(to.addMonths(-1));
        }
    }
    if (firstMonth <= lastMonth)
        out << Piece{Month, firstMonth, lastMonth};
    return out;
}

// The fewest rows that cover a span: the year row; days and months; or the year less the undated
// lines and what lies outside the span (the shorter side of a span open at one end, or both sides
// of one that holds most of the year). `thirds`: the table keeps thirds of months too.
Pieces pieces(const Span& span, const std::optional<YearBounds>& year, bool thirds)
{
    const QDate& from = span.from;
    const QDate& to = span.to;
    if (!from.isValid() && !to.isValid())
        return {{Year, QString(""), QString("")}};
    if (from.isValid() && to.isValid() && from > to)
        return {};
    const Pieces straight = direct(from, to, thirds);
    if (!year)
        return straight;
    Pieces other{{Year, QString(""), QString("")}, {Month, QString(""), QString(""), -1}};
    if (from.isValid())
        other += negated(direct({}, from.addDays(-1), thirds));
    if (to.isValid())
        other += negated(direct(to.addDays(1), {}, thirds));
    return cost(other, *year) < cost(straight, *year) ? other : straight;
}

std::optional<YearBounds> yearBounds(const Database& db, int fyid)
{
    const Recordset r = db.query(
        QStringLiteral("SELECT FinancialYearStart, FinancialYearEnd FROM FinancialYear WHERE FYID = ?"),
        {fyid});
    if (r.isEmpty())
        return std::nullopt;
    const YearBounds b{QDate::fromString(r.value(0, 0).toString(), Qt::ISODate),
                       QDate::fromString(r.value(0, 1).toString(), Qt::ISODate)};
    if (!b.start.isValid() || !b.end.isValid() || b.start > b.end)
        return std::nullopt;
    return b;
}

// What a kind of kept row sums and from which lines. Expressions take the line's alias as %1.
struct Kind
{
    QString table;
    QString lines;
    QStringList codeColumns; // besides the year and type
    QStringList codes;       // their values from a line
    QStringList sums;
    QStringList sumOfLine; // each sum's part from one line
    QStringList watched;   // the line's columns whose change moves it
    QString conflict;      // the key, as the table declares it
    QString join = {};     // joined to the line (alias %1) for the codes, narrowing the lines too
    bool byType = true;    // keyed by the document's type as well
    QList<int> grains = {Year, Month, Day};
    QString key() const
    {
        QStringList columns = QStringList{QStringLiteral("FYID")} + codeColumns;
        if (byType)
            columns << QStringLiteral("TranType");
        return (columns << QStringLiteral("Grain") << QStringLiteral("\"Period\""))
            .join(QStringLiteral(", "));
    }
};

const Kind& accountKind()
{
    static const Kind kind{Acc,
                           QStringLiteral("SubTransactions"),
                           {QStringLiteral("AccCode")},
                           {QStringLiteral("COALESCE(%1.AccCode, 0)")},
                           {QStringLiteral("Debit"), QStringLiteral("Credit"), QStringLiteral("Lines")},
                           {QStringLiteral("COALESCE(%1.Debit, 0)"), QStringLiteral("COALESCE(%1.Credit, 0)"),
                            QStringLiteral("1")},
                           {QStringLiteral("TranNo"), QStringLiteral("AccCode"), QStringLiteral("Debit"),
                            QStringLiteral("Credit")},
                           QStringLiteral("Grain, FYID, AccCode, \"Period\", TranType")};
    return kind;
}

const Kind& stockKind()
{
    static const Kind kind{
        Stock,
        QStringLiteral("StockFlow"),
        {QStringLiteral("ItemCode"), QStringLiteral("LocationID")},
        // Item codes match without regard to case, as the line table has them.
        {QStringLiteral("COALESCE(%1.ItemCode, '') COLLATE NOCASE"),
         QStringLiteral("COALESCE(%1.LocationID, 0)")},
        {QStringLiteral("QtyIn"), QStringLiteral("QtyOut"), QStringLiteral("ValueIn"),
         QStringLiteral("ValueOut"), QStringLiteral("Lines"), QStringLiteral("InLines")},
        {QStringLiteral("COALESCE(%1.StockIn, 0)"), QStringLiteral("COALESCE(%1.StockOut, 0)"),
         QStringLiteral("CASE WHEN %1.StockIn IS NULL THEN 0 ELSE COALESCE(%1.ItemValue, 0) END"),
         QStringLiteral("CASE WHEN %1.StockOut IS NULL THEN 0 ELSE COALESCE(%1.ItemValue, 0) END"),
         QStringLiteral("1"), QStringLiteral("CASE WHEN %1.StockIn IS NULL THEN 0 ELSE 1 END")},
        {QStringLiteral("TranNo"), QStringLiteral("ItemCode"), QStringLiteral("LocationID"),
         QStringLiteral("StockIn"), QStringLiteral("StockOut"), QStringLiteral("ItemValue")},
        QStringLiteral("Grain, FYID, ItemCode, \"Period\", LocationID, TranType")};
    return kind;
}

// The ledger lines of each main type together, the type as the chart has it now: the accounts
// of a few main types are read from a handful of rows however many accounts they hold. Lines of
// an account the chart lacks, or that has no main type, count nowhere.
const Kind& typeKind()
{
    static const Kind kind = [] {
        Kind k = accountKind();
        k.table = Types;
        k.codeColumns = {QStringLiteral("Level1ID")};
        k.codes = {QStringLiteral("a.Level1ID")};
        k.conflict = QStringLiteral("Grain, FYID, Level1ID, \"Period\", TranType");
        k.join =
            QStringLiteral(" INNER JOIN AccLevel3 a ON a.AccCode = %1.AccCode AND a.Level1ID IS NOT NULL");
        return k;
    }();
    return kind;
}

// Each account's lines, every document type together, one row per account and period, the rows
// of a period together: many accounts over a span read a dense run of rows per period.
const Kind& totalKind()
{
    static const Kind kind = [] {
        Kind k = accountKind();
        k.table = Totals;
        k.byType = false;
        k.conflict = QStringLiteral("Grain, FYID, \"Period\", AccCode");
        // A date inside the year reads its month's thirds before its days: a busy day has a row for
        // most accounts, and a span to the 20th would read twenty of them.
        k.grains << Third;
        return k;
    }();
    return kind;
}

// The stock lines of each day and document type together, in the sums a register's totals need,
// at the day grain alone: a posting adds to one row, and a month's totals read a row per day.
const Kind& dayLineKind()
{
    static const Kind kind = [] {
        Kind k{DayLines,
               QStringLiteral("StockFlow"),
               {},
               {},
               {QStringLiteral("GrossAmt"), QStringLiteral("DiscAmt"), QStringLiteral("ItemValue"),
                QStringLiteral("Lines")},
               {QStringLiteral("COALESCE(%1.GrossAmt, 0)"), QStringLiteral("COALESCE(%1.DiscAmt, 0)"),
                QStringLiteral("COALESCE(%1.ItemValue, 0)"), QStringLiteral("1")},
               {QStringLiteral("TranNo"), QStringLiteral("GrossAmt"), QStringLiteral("DiscAmt"),
                QStringLiteral("ItemValue")},
               QStringLiteral("Grain, FYID, TranType, \"Period\"")};
        k.grains = {Day};
        return k;
    }();
    return kind;
}

// What an item stock row sums, from a stock line or from a stock balance row.
struct ItemParts
{
    QString type;    // the document type
    QString net;     // quantity in less out
    QString inQty;   // stock-in quantity
    QString inValue; // its value
    QString inLine;  // 1 for a line that brings stock in (a balance row: its lines that do)
    QString line;    // 1 for a line (a balance row: its lines)
};

// The item stock's columns and what each sums. A type test is a CASE on the type, compared in
// place: an IN list would be looked up in a table of its own at every run of a trigger.
QList<std::pair<QString, QString>> itemFigures(const ItemParts& p)
{
    auto of = [&p](const auto& types, const QString& value) {
        QString out = QStringLiteral("CASE ") + p.type;
        for (const int t : types)
            out += QStringLiteral(" WHEN %1 THEN %2").arg(t).arg(value);
        return out + QStringLiteral(" ELSE 0 END");
    };
    const QList<int> named = QList<int>(std::begin(ItemStockTypes::moving), std::end(ItemStockTypes::moving))
                             << ItemStockTypes::sold << ItemStockTypes::delivered;
    auto others = [&p, &named](const QString& value) {
        QString out = QStringLiteral("CASE ") + p.type;
        for (const int t : named)
            out += QStringLiteral(" WHEN %1 THEN 0").arg(t);
        return out + QStringLiteral(" ELSE ") + value + QStringLiteral(" END");
    };
    const int sold[] = {ItemStockTypes::sold};
    const int delivered[] = {ItemStockTypes::delivered};
    QList<std::pair<QString, QString>> out;
    out << std::pair{QStringLiteral("QtyMoving"), of(ItemStockTypes::moving, p.net)}
        << std::pair{QStringLiteral("QtySold"), of(sold, p.net)}
        << std::pair{QStringLiteral("QtyDelivered"), of(delivered, p.net)}
        << std::pair{QStringLiteral("QtyOther"), others(p.net)}
        << std::pair{QStringLiteral("MovingInQty"), of(ItemStockTypes::moving, p.inQty)};
    auto in = [&](const QString& name, const std::function<QString(const QString&)>& test) {
        out << std::pair{name + QStringLiteral("Qty"), test(p.inQty)}
            << std::pair{name + QStringLiteral("Value"), test(p.inValue)}
            << std::pair{name + QStringLiteral("Lines"), test(p.inLine)};
    };
    in(QStringLiteral("Bought"), [&](const QString& v) { return of(ItemStockTypes::bought, v); });
    in(QStringLiteral("Added"), [&](const QString& v) { return of(ItemStockTypes::added, v); });
    in(QStringLiteral("SoldIn"), [&](const QString& v) { return of(sold, v); });
    in(QStringLiteral("DeliveredIn"), [&](const QString& v) { return of(delivered, v); });
    in(QStringLiteral("OtherIn"), others);
    out << std::pair{QStringLiteral("MovingLines"), of(ItemStockTypes::moving, p.line)}
        << std::pair{QStringLiteral("SoldLines"), of(sold, p.line)}
        << std::pair{QStringLiteral("DeliveredLines"), of(delivered, p.line)}
        << std::pair{QStringLiteral("Lines"), p.line};
    return out;
}

// What an item stock row sums of one stock line (%1) of its document (%2).
const ItemParts& itemLineParts()
{
    static const ItemParts parts{
        QStringLiteral("COALESCE(%2.TranType, 0)"),
        QStringLiteral("COALESCE(%1.StockIn, 0) - COALESCE(%1.StockOut, 0)"),
        QStringLiteral("COALESCE(%1.StockIn, 0)"),
        QStringLiteral("CASE WHEN %1.StockIn IS NULL THEN 0 ELSE COALESCE(%1.ItemValue, 0) END"),
        QStringLiteral("CASE WHEN %1.StockIn IS NULL THEN 0 ELSE 1 END"),
        QStringLiteral("1")};
    return parts;
}

// Each item's stock lines together, every location, in the few figures the stock rules need of
// them: the quantity on hand under either stock-movement setting (or every type), and the
// stock-in the cost rules average. One row per item and period, the rows of a period together,
// so that stock on a date reads a row per item for each month or day it covers.
const Kind& itemKind()
{
    static const Kind kind = [] {
        Kind k = stockKind();
        k.table = Items;
        k.codeColumns = {QStringLiteral("ItemCode")};
        k.codes = {QStringLiteral("COALESCE(%1.ItemCode, '') COLLATE NOCASE")};
        k.byType = false;
        k.sums.clear();
        k.sumOfLine.clear();
        for (const auto& [column, sum] : itemFigures(itemLineParts())) {
            k.sums << column;
            k.sumOfLine << sum;
        }
        k.conflict = QStringLiteral("Grain, FYID, \"Period\", ItemCode");
        k.grains << Third;
        return k;
    }();
    return kind;
}

// Each item's stock lines at each location, in the item stock's quantity figures alone: one
// location's stock on a date reads a row per item of that location for each month, third or day.
const Kind& locationKind()
{
    static const Kind kind = [] {
        Kind k = itemKind();
        k.table = Locations;
        k.codeColumns = {QStringLiteral("LocationID"), QStringLiteral("ItemCode")};
        k.codes = {QStringLiteral("COALESCE(%1.LocationID, 0)"),
                   QStringLiteral("COALESCE(%1.ItemCode, '') COLLATE NOCASE")};
        const QStringList kept{
            QStringLiteral("QtyMoving"),      QStringLiteral("QtySold"),     QStringLiteral("QtyDelivered"),
            QStringLiteral("QtyOther"),       QStringLiteral("MovingInQty"), QStringLiteral("SoldInQty"),
            QStringLiteral("DeliveredInQty"), QStringLiteral("OtherInQty"),  QStringLiteral("Lines")};
        k.sums.clear();
        k.sumOfLine.clear();
        for (const auto& [column, sum] : itemFigures(itemLineParts()))
            if (kept.contains(column)) {
                k.sums << column;
                k.sumOfLine << sum;
            }
        k.conflict = QStringLiteral("Grain, FYID, LocationID, \"Period\", ItemCode");
        return k;
    }();
    return kind;
}

bool isCount(const QString& column)
{
    return column.endsWith(QLatin1String("Lines"));
}

// An expression of a line (%1) and, where it says so, its document (%2), under the given aliases.
QString ofLine(const QString& expression, const QString& line, const QString& header = {})
{
    QString out = expression;
    return out.replace(QLatin1String("%2"), header).replace(QLatin1String("%1"), line);
}

QString live(const QString& header)
{
    return QStringLiteral("COALESCE(%1.\"Cancel\", 0) = 0").arg(header);
}

// The INSERT's tail that adds the selected values to the row already there.
QString addedOnConflict(const Kind& k)
{
    QStringList set;
    for (const QString& c : k.sums)
        set << (isCount(c) ? QStringLiteral("%1 = %1 + excluded.%1").arg(c)
                           // A row whose lines have all gone holds exact zeros, not a residue.
                           : QStringLiteral("%1 = CASE WHEN Lines + excluded.Lines = 0 THEN 0"
                                            " ELSE %1 + excluded.%1 END")
                                 .arg(c));
    return QStringLiteral("    ON CONFLICT (%1) DO UPDATE SET %2;\n")
        .arg(k.conflict, set.join(QStringLiteral(", ")));
}

// Adds to (or takes from) one grain's kept rows (every grain's, for a grain < 0) what the lines
// chosen by `from` and `where` hold; `header` is their document's row, `line` the line's.
QString upsert(const Kind& k, int grain, bool subtract, const QString& header, const QString& line,
               const QString& from, const QString& where)
{
    const QString sign = subtract ? QStringLiteral("-") : QString();
    QStringList values{QStringLiteral("COALESCE(%1.FYID, 0)").arg(header)};
    for (const QString& code : k.codes)
        values << ofLine(code, line);
    if (k.byType)
        values << QStringLiteral("COALESCE(%1.TranType, 0)").arg(header);
    const bool every = grain < 0 && k.grains.size() > 1;
    if (every)
        values << QStringLiteral("g.Grain")
               << grainPeriod(QStringLiteral("COALESCE(%1.TranDate, '')").arg(header), k.grains);
    else
        values << QString::number(grain < 0 ? k.grains.first() : grain)
               << periodAt(grain < 0 ? k.grains.first() : grain, header + QStringLiteral(".TranDate"));
    for (const QString& part : k.sumOfLine)
        values << sign + ofLine(part, line, header);
    return QStringLiteral("    INSERT INTO %1 (%2, %3)\n    SELECT %4\n    FROM %5\n    WHERE %6\n")
               .arg(k.table, k.key(), k.sums.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")),
                    every ? from + QStringLiteral(", ") + grainTable(k.grains) : from, where) +
           addedOnConflict(k);
}

// The item or location stock's rows of the lines chosen by `from` and `where` at every grain in one
// statement: each line's parts are named once and its figures read them. Spelt out per grain,
// as the other kinds are, its triggers were half the file's schema, which SQLite reads at every
// open.
QString itemGrains(const Kind& k, bool subtract, const QString& header, const QString& line,
                   const QString& from, const QString& where)
{
    const ItemParts& parts = itemLineParts();
    const ItemParts named{QStringLiteral("x.k"), QStringLiteral("x.n"), QStringLiteral("x.i"),
                          QStringLiteral("x.v"), QStringLiteral("x.f"), QStringLiteral("1")};
    const QString sign = subtract ? QStringLiteral("-") : QString();
    // The location, when the kind keeps one, then the item.
    const bool located = k.codes.size() > 1;
    QStringList figures;
    for (const auto& figure : itemFigures(named))
        if (k.sums.contains(figure.first))
            figures << sign + figure.second;
    const bool valued = figures.join(QString()).contains(QLatin1String("x.v"));
    QStringList inner{QStringLiteral("COALESCE(%1.FYID, 0) AS y").arg(header)};
    if (located)
        inner << ofLine(k.codes.first(), line) + QStringLiteral(" AS o");
    inner << ofLine(k.codes.last(), line) + QStringLiteral(" AS c")
          << QStringLiteral("COALESCE(%1.TranDate, '') AS d").arg(header)
          << ofLine(parts.type, line, header) + QStringLiteral(" AS k")
          << ofLine(parts.net, line, header) + QStringLiteral(" AS n")
          << ofLine(parts.inQty, line, header) + QStringLiteral(" AS i");
    if (valued)
        inner << ofLine(parts.inValue, line, header) + QStringLiteral(" AS v")
              << ofLine(parts.inLine, line, header) + QStringLiteral(" AS f");
    QStringList values{QStringLiteral("x.y")};
    if (located)
        values << QStringLiteral("x.o");
    values << QStringLiteral("x.c") << QStringLiteral("g.Grain") << grainPeriod(QStringLiteral("x.d"), k.grains);
    values += figures;
    // "WHERE true": the upsert's ON would otherwise read as the join's.
    return QStringLiteral(
               "    INSERT INTO %1 (%2, %3)\n    SELECT %4\n    FROM (SELECT %5 FROM %6 WHERE %7) x,"
               " %8\n    WHERE true\n")
               .arg(k.table, k.key(), k.sums.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")),
                    inner.join(QStringLiteral(", ")), from, where, grainTable(k.grains)) +
           addedOnConflict(k);
}

QString allGrains(const Kind& k, bool subtract, const QString& header, const QString& line,
                  const QString& from, const QString& where)
{
    if (&k == &itemKind() || &k == &locationKind())
        return itemGrains(k, subtract, header, line, from, where);
    return upsert(k, -1, subtract, header, line, from, where);
}

// The triggers on a kind's line table (<stem>Insert, <stem>Delete, <stem>Update) that move the
// rows with each line of a document that counts.
QList<Trigger> lineTriggers(const Kind& k, const QString& stem)
{
    const QString& n = k.lines;
    auto header = [&k](const QString& row) { return QStringLiteral("Transactions t") + ofLine(k.join, row); };
    auto mine = [](const QString& row) {
        return QStringLiteral("t.TranNo = %1.TranNo AND ").arg(row) + live(QStringLiteral("t"));
    };
    auto both = [&](bool subtract, const QString& row) {
        return allGrains(k, subtract, QStringLiteral("t"), row, header(row), mine(row));
    };
    QStringList changed;
    for (const QString& c : k.watched)
        changed << QStringLiteral("OLD.%1 IS NOT NEW.%1").arg(c);
    return {
        {stem + QStringLiteral("Insert"),
         QStringLiteral("CREATE TRIGGER %1Insert AFTER INSERT ON %2\nBEGIN\n").arg(stem, n) +
             both(false, QStringLiteral("NEW")) + QStringLiteral("END")},
        {stem + QStringLiteral("Delete"),
         QStringLiteral("CREATE TRIGGER %1Delete AFTER DELETE ON %2\nBEGIN\n").arg(stem, n) +
             both(true, QStringLiteral("OLD")) + QStringLiteral("END")},
        {stem + QStringLiteral("Update"),
         QStringLiteral("CREATE TRIGGER %1Update AFTER UPDATE OF %2 ON %3\nWHEN %4\nBEGIN\n")
                 .arg(stem, k.watched.join(QStringLiteral(", ")), n, changed.join(QStringLiteral(" OR "))) +
             both(true, QStringLiteral("OLD")) + both(false, QStringLiteral("NEW")) + QStringLiteral("END")}};
}

// The rows of every line of the document `row` of the given kinds, for documentTriggers().
DocumentRows documentRows(const QList<const Kind*>& kinds)
{
    return [kinds](bool subtract, const QString& row, const QString& extra) {
        QString body;
        for (const Kind* k : kinds)
            body += allGrains(*k, subtract, row, QStringLiteral("l"),
                              k->lines + QStringLiteral(" l") + ofLine(k->join, QStringLiteral("l")),
                              QStringLiteral("l.TranNo = %1.TranNo").arg(row) + extra);
        return body;
    };
}

const QStringList& documentWatched()
{
    static const QStringList watched = {QStringLiteral("TranNo"), QStringLiteral("FYID"),
                                        QStringLiteral("TranType"), QStringLiteral("TranDate"),
                                        QStringLiteral("\"Cancel\"")};
    return watched;
}

// The triggers that keep the rows: on each line table for its own lines, and on the header for
// all the lines of a document whose year, type, date, number or cancel mark changes. The
// header's delete runs before the row goes: a cascading delete removes the lines before an
// after-trigger would see them.
const QList<Trigger>& triggers()
{
    static const QList<Trigger> list = [] {
        QList<Trigger> out;
        for (const Kind* k : {&accountKind(), &stockKind()})
            out += lineTriggers(*k, QStringLiteral("tr") + k->lines);
        out += documentTriggers(QStringLiteral("trTransactions"), documentWatched(),
                                documentRows({&accountKind(), &stockKind()}));
        return out;
    }();
    return list;
}

// An account's kept rows, every year, grain and type, added to (or taken from) the sums of the
// main type that the chart's row `row` ("NEW" or "OLD") gives it.
QString accountMoved(const QString& row, bool subtract)
{
    const Kind& k = typeKind();
    const QString sign = subtract ? QStringLiteral("-") : QString();
    QStringList values{QStringLiteral("FYID"), row + QStringLiteral(".Level1ID"), QStringLiteral("TranType"),
                       QStringLiteral("Grain"), QStringLiteral("\"Period\"")};
    for (const QString& c : k.sums)
        values << sign + c;
    // Read through the key, year by year: a new account without lines reads nothing.
    return QStringLiteral(
               "    INSERT INTO %1 (%2, %3)\n    SELECT %4\n    FROM %5\n"
               "    WHERE Grain IN (%7, %8, %9) AND FYID IN (SELECT DISTINCT FYID FROM %5 WHERE Grain = %7)"
               " AND AccCode = %6.AccCode AND %6.Level1ID IS NOT NULL"
               " AND EXISTS (SELECT 1 FROM SubTransactions WHERE AccCode = %6.AccCode)\n")
               .arg(k.table, k.key(), k.sums.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")),
                    Acc, row)
               .arg(int(Year))
               .arg(int(Month))
               .arg(int(Day)) +
           addedOnConflict(k);
}

// The sums per main type follow the lines as the account balances do, and an account's whole
// balance moves when the chart gives it another main type (or another code), or gains or loses it.
const QList<Trigger>& typeTriggers()
{
    static const QList<Trigger> list = [] {
        const QString stem = QStringLiteral("trAccTypeBalances");
        QList<Trigger> out = lineTriggers(typeKind(), stem + QStringLiteral("Line"));
        out += documentTriggers(stem + QStringLiteral("Document"), documentWatched(),
                                documentRows({&typeKind()}));
        const QString account = stem + QStringLiteral("Account");
        out << Trigger{
            account + QStringLiteral("Insert"),
            QStringLiteral("CREATE TRIGGER %1Insert AFTER INSERT ON AccLevel3\nBEGIN\n").arg(account) +
                accountMoved(QStringLiteral("NEW"), false) + QStringLiteral("END")};
        out << Trigger{
            account + QStringLiteral("Delete"),
            QStringLiteral("CREATE TRIGGER %1Delete AFTER DELETE ON AccLevel3\nBEGIN\n").arg(account) +
                accountMoved(QStringLiteral("OLD"), true) + QStringLiteral("END")};
        out << Trigger{
            account + QStringLiteral("Update"),
            QStringLiteral("CREATE TRIGGER %1Update AFTER UPDATE OF AccCode, Level1ID ON AccLevel3\n"
                           "WHEN OLD.AccCode IS NOT NEW.AccCode OR OLD.Level1ID IS NOT NEW.Level1ID\n"
                           "BEGIN\n")
                    .arg(account) +
                accountMoved(QStringLiteral("OLD"), true) + accountMoved(QStringLiteral("NEW"), false) +
                QStringLiteral("END")};
        return out;
    }();
    return list;
}

// What the kept rows should hold, worked out from the lines; grouped in the table's key order
// (grain, year, first code, period, other codes, type), so that a rebuild writes its rows one
// after another.
QString fromLines(const Kind& k)
{
    QStringList select{QStringLiteral("COALESCE(t.FYID, 0) AS FYID")};
    for (int i = 0; i < k.codes.size(); ++i)
        select << ofLine(k.codes[i], QStringLiteral("l")) + QStringLiteral(" AS ") + k.codeColumns[i];
    if (k.byType)
        select << QStringLiteral("COALESCE(t.TranType, 0) AS TranType");
    QString period =
        QStringLiteral("CASE g.Grain WHEN 0 THEN %1 WHEN 1 THEN %2")
            .arg(periodAt(Year, QStringLiteral("t.TranDate")), periodAt(Month, QStringLiteral("t.TranDate")));
    if (k.grains.contains(Third))
        period +=
            QStringLiteral(" WHEN %1 THEN ").arg(int(Third)) + periodAt(Third, QStringLiteral("t.TranDate"));
    select << QStringLiteral("g.Grain AS Grain")
           << period + QStringLiteral(" ELSE %1 END AS \"Period\"")
                           .arg(periodAt(Day, QStringLiteral("t.TranDate")));
    for (int i = 0; i < k.sums.size(); ++i)
        select << QStringLiteral("SUM(%1) AS %2")
                      .arg(ofLine(k.sumOfLine[i], QStringLiteral("l"), QStringLiteral("t")), k.sums[i]);
    // Grouped in the order of the table's own key, by the positions of the key's columns.
    const QStringList keyColumns = k.key().split(QStringLiteral(", "));
    QStringList order;
    for (const QString& c : k.conflict.split(QStringLiteral(", ")))
        order << QString::number(keyColumns.indexOf(c) + 1);
    QStringList grains;
    for (const int g : k.grains)
        grains << QStringLiteral("SELECT %1 AS Grain").arg(g);
    return QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
           k.lines + QStringLiteral(" l") + ofLine(k.join, QStringLiteral("l")) +
           QStringLiteral(" INNER JOIN Transactions t ON t.TranNo = l.TranNo, (") +
           grains.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(") g WHERE ") +
           live(QStringLiteral("t")) + QStringLiteral(" GROUP BY ") + order.join(QStringLiteral(", "));
}

QList<Difference> compare(const Database& db, const Kind& kind)
{
    QStringList counts;
    for (const QString& c : kind.sums)
        if (isCount(c))
            counts << c;
    return differences(db, kind.table, kind.key().split(QStringLiteral(", ")), kind.sums, counts,
                       fromLines(kind));
}

using SqlResource::SchemaObject;

// The kept tables and their indexes as the schema makes them, then the triggers that keep them.
QList<SchemaObject> keptObjects()
{
    QList<SchemaObject> out;
    for (const SchemaObject& o : SqlResource::schemaObjects())
        if (o.table.compare(Acc, Qt::CaseInsensitive) == 0 ||
            o.table.compare(Stock, Qt::CaseInsensitive) == 0)
            out << o;
    for (const Trigger& t : triggers())
        out << SchemaObject{QStringLiteral("trigger"), t.name, {}, t.sql};
    return out;
}

AccountTotals accountTotals(const Recordset& r, int row = 0)
{
    AccountTotals t;
    if (r.isEmpty())
        return t;
    t.debit = r.value(row, QStringLiteral("Debit")).toDouble();
    t.credit = r.value(row, QStringLiteral("Credit")).toDouble();
    t.lines = r.value(row, QStringLiteral("Lines")).toLongLong();
    return t;
}

StockTotals stockTotals(const Recordset& r, int row = 0)
{
    StockTotals t;
    if (r.isEmpty())
        return t;
    t.qtyIn = r.value(row, QStringLiteral("QtyIn")).toDouble();
    t.qtyOut = r.value(row, QStringLiteral("QtyOut")).toDouble();
    t.valueIn = r.value(row, QStringLiteral("ValueIn")).toDouble();
    t.valueOut = r.value(row, QStringLiteral("ValueOut")).toDouble();
    t.lines = r.value(row, QStringLiteral("Lines")).toLongLong();
    t.inLines = r.value(row, QStringLiteral("InLines")).toLongLong();
    return t;
}

// "SUM(x) AS x" for every sum a kind keeps.
QString sumsOf(const Kind& k)
{
    QStringList out;
    for (const QString& c : k.sums)
        out << QStringLiteral("SUM(%1) AS %1").arg(c);
    return out.join(QStringLiteral(", "));
}

QList<Difference> balanceDifferences(const Database& db)
{
    return compare(db, accountKind()) + compare(db, stockKind());
}

void recomputeBalances(const Database& db)
{
    Transaction tx(db);
    for (const Kind* k : {&accountKind(), &stockKind()}) {
        db.exec(QStringLiteral("DELETE FROM ") + k->table);
        db.exec(QStringLiteral("INSERT INTO %1 (%2, %3) ")
                    .arg(k->table, k->key(), k->sums.join(QStringLiteral(", "))) +
                fromLines(*k));
    }
    tx.commit();
}

// The indexes on the balances that the schema no longer makes.
QStringList strayIndexes(const Database& db)
{
    QStringList names;
    for (const SchemaObject& o : keptObjects())
        names << o.name;
    // Those the tables' keys make are not the schema's to name.
    const Recordset indexes =
        db.dialect().isServer()
            ? db.query(QStringLiteral("SELECT i.relname FROM pg_index x JOIN pg_class i ON i.oid = x.indexrelid"
                                      " JOIN pg_class t ON t.oid = x.indrelid JOIN pg_namespace n ON"
                                      " n.oid = t.relnamespace WHERE n.nspname = current_schema() AND"
                                      " t.relname IN (?, ?) AND NOT EXISTS (SELECT 1 FROM pg_constraint c"
                                      " WHERE c.conindid = x.indexrelid)"),
                       {Acc.toLower(), Stock.toLower()})
            : db.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL"
                                      " AND tbl_name COLLATE NOCASE IN (?, ?)"),
                       {Acc, Stock});
    QStringList out;
    for (int i = 0; i < indexes.recordCount(); ++i)
        if (!names.contains(indexes.value(i, 0).toString(), Qt::CaseInsensitive))
            out << indexes.value(i, 0).toString();
    return out;
}

// An index on the balances that the schema no longer makes (a copy that slows every posting)
// counts as a difference too.
bool balancesPresent(const Database& db)
{
    return SqlResource::present(db, keptObjects()) && strayIndexes(db).isEmpty();
}

// A kept table worked out from the balances: the table and its indexes as the schema makes them,
// then the triggers that keep it.
QList<SchemaObject> objectsOf(const Kind& k, const QList<Trigger>& triggers)
{
    QList<SchemaObject> out;
    for (const SchemaObject& o : SqlResource::schemaObjects())
        if (o.table.compare(k.table, Qt::CaseInsensitive) == 0)
            out << o;
    for (const Trigger& t : triggers)
        out << SchemaObject{QStringLiteral("trigger"), t.name, {}, t.sql};
    return out;
}

// Such a table as one kind of kept rows: made, checked against the lines and recomputed (from the
// balances, made before it) on its own.
KeptKind derivedKind(const Database& db, const Kind& k, const QList<Trigger>& triggers,
                     void (*recompute)(const Database&))
{
    // The kind and its triggers are the program's own, made once: held by address.
    const Kind* kp = &k;
    const QList<Trigger>* tp = &triggers;
    KeptKind kind;
    kind.present = [&db, kp, tp] { return SqlResource::present(db, objectsOf(*kp, *tp)); };
    kind.make = [&db, kp, tp, recompute] {
        for (const Trigger& t : *tp)
            db.exec(QStringLiteral("DROP TRIGGER IF EXISTS ") + Database::quoted(t.name));
        db.exec(QStringLiteral("DROP TABLE IF EXISTS ") + kp->table);
        for (const SchemaObject& o : objectsOf(*kp, *tp))
            db.exec(o.sql);
        recompute(db);
    };
    kind.agrees = [&db, kp] { return compare(db, *kp).isEmpty(); };
    kind.rebuild = [&db, recompute] { recompute(db); };
    return kind;
}

// From the account balances, made first, rather than from every line again: the same sums for a
// fraction of the reading.
void recomputeTypes(const Database& db)
{
    const Kind& k = typeKind();
    Transaction tx(db);
    db.exec(QStringLiteral("DELETE FROM ") + Types);
    db.exec(
        QStringLiteral("INSERT INTO %1 (%2, %3) SELECT b.FYID, a.Level1ID, b.TranType, b.Grain, b.\"Period\","
                       " SUM(b.Debit), SUM(b.Credit), SUM(b.Lines) FROM %4 b")
            .arg(Types, k.key(), k.sums.join(QStringLiteral(", ")), Acc) +
        ofLine(k.join, QStringLiteral("b")) +
        QStringLiteral(" GROUP BY b.Grain, b.FYID, a.Level1ID, b.\"Period\", b.TranType"
                       " HAVING SUM(b.Lines) <> 0"));
    tx.commit();
}

KeptKind typesKind(const Database& db)
{
    return derivedKind(db, typeKind(), typeTriggers(), recomputeTypes);
}

// The triggers of a kind worked out beside the balances: on its lines (<stem>Line...) and on their
// documents (<stem>Document...), as the balances' own.
QList<Trigger> followingTheLines(const Kind& k, const QString& stem)
{
    return lineTriggers(k, stem + QStringLiteral("Line")) +
           documentTriggers(stem + QStringLiteral("Document"), documentWatched(), documentRows({&k}));
}

// The item stock follows the stock lines as the balances do.
const QList<Trigger>& itemTriggers()
{
    static const QList<Trigger> list = followingTheLines(itemKind(), QStringLiteral("trItemStock"));
    return list;
}

// A table of item figures (the item or location stock) from the stock balances, made first: each
// row's type decides which of the figures it adds to, so the same sums come from a fraction of the
// reading; a month's thirds from the day rows. `codes`: the balance row's codes the table keeps;
// `order`: the table's key after its grain, the period as %1.
void fromBalances(const Database& db, const Kind& k, const QString& codes, const QString& order)
{
    // Each figure of a balance row: its sums stand for its lines, its type for theirs.
    const ItemParts balance{QStringLiteral("b.TranType"), QStringLiteral("b.QtyIn - b.QtyOut"),
                            QStringLiteral("b.QtyIn"),    QStringLiteral("b.ValueIn"),
                            QStringLiteral("b.InLines"),  QStringLiteral("b.Lines")};
    QStringList sums;
    for (const auto& figure : itemFigures(balance))
        if (k.sums.contains(figure.first))
            sums << QStringLiteral("SUM(") + figure.second + ')';
    const QString insert = QStringLiteral("INSERT INTO %1 (%2, %3) SELECT b.FYID, %4, ")
                               .arg(k.table, k.key(), k.sums.join(QStringLiteral(", ")), codes);
    const QString having = QStringLiteral(" HAVING SUM(b.Lines) <> 0");
    Transaction tx(db);
    db.exec(QStringLiteral("DELETE FROM ") + k.table);
    db.exec(insert + QStringLiteral("b.Grain, b.\"Period\", ") + sums.join(QStringLiteral(", ")) +
            QStringLiteral(" FROM %1 b GROUP BY b.Grain, ").arg(Stock) +
            order.arg(QStringLiteral("b.\"Period\"")) + having);
    const QString third = thirdOfText(QStringLiteral("b.\"Period\""));
    db.exec(insert + QStringLiteral("%1, ").arg(int(Third)) + third + QStringLiteral(", ") +
            sums.join(QStringLiteral(", ")) +
            QStringLiteral(" FROM %1 b WHERE b.Grain = %2 GROUP BY ").arg(Stock).arg(int(Day)) +
            order.arg(third) + having);
    tx.commit();
}

void recomputeItems(const Database& db)
{
    fromBalances(db, itemKind(), QStringLiteral("b.ItemCode"), QStringLiteral("b.FYID, %1, b.ItemCode"));
}

KeptKind itemsKind(const Database& db)
{
    return derivedKind(db, itemKind(), itemTriggers(), recomputeItems);
}

// The location stock follows the stock lines as the balances do.
const QList<Trigger>& locationTriggers()
{
    static const QList<Trigger> list = followingTheLines(locationKind(), QStringLiteral("trLocationStock"));
    return list;
}

// From the stock balances, as the item stock is: their rows of a location, item and period, every
// type together.
void recomputeLocations(const Database& db)
{
    fromBalances(db, locationKind(), QStringLiteral("b.LocationID, b.ItemCode"),
                 QStringLiteral("b.FYID, b.LocationID, %1, b.ItemCode"));
}

KeptKind locationsKind(const Database& db)
{
    return derivedKind(db, locationKind(), locationTriggers(), recomputeLocations);
}

// The account totals follow the ledger lines as the balances do.
const QList<Trigger>& totalsTriggers()
{
    static const QList<Trigger> list = followingTheLines(totalKind(), QStringLiteral("trAccPeriodTotals"));
    return list;
}

// From the account balances, made first: their rows of an account and period, every type together.
void recomputeTotals(const Database& db)
{
    const Kind& k = totalKind();
    Transaction tx(db);
    db.exec(QStringLiteral("DELETE FROM ") + Totals);
    db.exec(QStringLiteral("INSERT INTO %1 (%2, %3) SELECT FYID, AccCode, Grain, \"Period\", SUM(Debit),"
                           " SUM(Credit), SUM(Lines) FROM %4 GROUP BY Grain, FYID, \"Period\", AccCode"
                           " HAVING SUM(Lines) <> 0")
                .arg(Totals, k.key(), k.sums.join(QStringLiteral(", ")), Acc));
    const QString third = thirdOfText(QStringLiteral("\"Period\""));
    db.exec(QStringLiteral(
                "INSERT INTO %1 (%2, %3) SELECT FYID, AccCode, %4, %5, SUM(Debit), SUM(Credit),"
                " SUM(Lines) FROM %6 WHERE Grain = %7 GROUP BY FYID, %5, AccCode HAVING SUM(Lines) <> 0")
                .arg(Totals, k.key(), k.sums.join(QStringLiteral(", ")))
                .arg(int(Third))
                .arg(third, Acc)
                .arg(int(Day)));
    tx.commit();
}

KeptKind totalsKind(const Database& db)
{
    return derivedKind(db, totalKind(), totalsTriggers(), recomputeTotals);
}

// The day sums of the lines follow them as the balances do.
const QList<Trigger>& dayLineTriggers()
{
    static const QList<Trigger> list = followingTheLines(dayLineKind(), QStringLiteral("trDayLineTotals"));
    return list;
}

// From the lines: no other kept table holds their amounts.
void recomputeDayLines(const Database& db)
{
    const Kind& k = dayLineKind();
    Transaction tx(db);
    db.exec(QStringLiteral("DELETE FROM ") + DayLines);
    db.exec(
        QStringLiteral("INSERT INTO %1 (%2, %3) ").arg(DayLines, k.key(), k.sums.join(QStringLiteral(", "))) +
        fromLines(k));
    tx.commit();
}

KeptKind dayLinesKind(const Database& db)
{
    return derivedKind(db, dayLineKind(), dayLineTriggers(), recomputeDayLines);
}

// With the tables and triggers as they should be, an index that is missing or made otherwise
// (a book from before its columns changed) is made again on its own, and one the schema no
// longer has is dropped: the rows need no rebuild. A new index is made before the old one goes,
// so that it takes new pages, in order, rather than the old index's scattered ones. False when
// anything but indexes differs.
bool mendIndexes(const Database& db)
{
    QList<SchemaObject> indexes, others;
    for (const SchemaObject& o : keptObjects())
        (o.type == QLatin1String("index") ? indexes : others) << o;
    if (!SqlResource::present(db, others))
        return false;
    for (const SchemaObject& o : indexes)
        if (!SqlResource::present(db, {o})) {
            db.exec(QStringLiteral("DROP INDEX IF EXISTS ") + Database::quoted(o.name));
            db.exec(o.sql);
        }
    for (const QString& name : strayIndexes(db))
        db.exec(QStringLiteral("DROP INDEX ") + Database::quoted(name));
    return true;
}

} // namespace

QList<Difference> differences(const Database& db, const QString& table, const QStringList& keys,
                              const QStringList& columns, const QStringList& exact, const QString& recount)
{
    const QString key = keys.join(QStringLiteral(", "));
    QStringList outer, differs, keptSide, actualSide;
    for (const QString& c : columns) {
        outer << QStringLiteral("SUM(k%1) AS k%1, SUM(a%1) AS a%1").arg(c);
        differs << (exact.contains(c) ? QStringLiteral("SUM(k%1) <> SUM(a%1)").arg(c)
                                      : QStringLiteral("ROUND(SUM(k%1) - SUM(a%1), 2) <> 0").arg(c));
        // The first part of a compound names the columns.
        keptSide << QStringLiteral("COALESCE(%1, 0) AS k%1, 0 AS a%1").arg(c);
        actualSide << QStringLiteral("0, COALESCE(%1, 0)").arg(c);
    }
    const QString sql = QStringLiteral("SELECT ") + key + ", " + outer.join(", ") +
                        QStringLiteral(" FROM (SELECT ") + key + ", " + keptSide.join(", ") +
                        QStringLiteral(" FROM ") + table + QStringLiteral(" UNION ALL SELECT ") + key + ", " +
                        actualSide.join(", ") + QStringLiteral(" FROM (") + recount +
                        QStringLiteral(") AS recount) AS sides GROUP BY ") + key + QStringLiteral(" HAVING ") +
                        differs.join(QStringLiteral(" OR ")) + QStringLiteral(" LIMIT 1000");
    const Recordset r = db.query(sql);
    QList<Difference> out;
    for (int i = 0; i < r.recordCount(); ++i) {
        Difference d;
        d.table = table;
        QStringList k;
        for (const QString& c : keys)
            k << r.value(i, QString(c).remove('"')).toString();
        d.key = k.join(QStringLiteral(" / "));
        QStringList keptText, actualText;
        bool anyKept = false, anyActual = false;
        for (const QString& c : columns) {
            const double kv = r.value(i, QStringLiteral("k") + c).toDouble();
            const double av = r.value(i, QStringLiteral("a") + c).toDouble();
            const int places = exact.contains(c) ? 0 : 2;
            keptText << c + '=' + QString::number(kv, 'f', places);
            actualText << c + '=' + QString::number(av, 'f', places);
            anyKept = anyKept || kv != 0;
            anyActual = anyActual || av != 0;
        }
        d.kept = anyKept ? keptText.join(' ') : QStringLiteral("none");
        d.actual = anyActual ? actualText.join(' ') : QStringLiteral("none");
        out << d;
    }
    return out;
}

QList<Trigger> documentTriggers(const QString& stem, const QStringList& watched, const DocumentRows& rows)
{
    const QString live = QStringLiteral("COALESCE(%1.\"Cancel\", 0) = 0");
    const QString liveNew = live.arg(QStringLiteral("NEW"));
    const QString liveOld = live.arg(QStringLiteral("OLD"));
    QStringList changed;
    for (const QString& c : watched)
        changed << QStringLiteral("OLD.%1 IS NOT NEW.%1").arg(c);
    return {{stem + QStringLiteral("Insert"),
             QStringLiteral("CREATE TRIGGER %1Insert AFTER INSERT ON Transactions\nWHEN %2\nBEGIN\n")
                     .arg(stem, liveNew) +
                 rows(false, QStringLiteral("NEW"), {}) + QStringLiteral("END")},
            {stem + QStringLiteral("Delete"),
             QStringLiteral("CREATE TRIGGER %1Delete BEFORE DELETE ON Transactions\nWHEN %2\nBEGIN\n")
                     .arg(stem, liveOld) +
                 rows(true, QStringLiteral("OLD"), {}) + QStringLiteral("END")},
            {stem + QStringLiteral("Update"),
             QStringLiteral("CREATE TRIGGER %1Update AFTER UPDATE OF %2 ON Transactions\nWHEN %3\nBEGIN\n")
                     .arg(stem, watched.join(QStringLiteral(", ")), changed.join(QStringLiteral(" OR "))) +
                 rows(true, QStringLiteral("OLD"), QStringLiteral(" AND ") + liveOld) +
                 rows(false, QStringLiteral("NEW"), QStringLiteral(" AND ") + liveNew) +
                 QStringLiteral("END")}};
}

QString periodAt(int grain, const QString& date)
{
    if (grain == Year)
        return QStringLiteral("''");
    if (grain == Month)
        return QStringLiteral("substr(COALESCE(%1, ''), 1, 7)").arg(date);
    if (grain == Third)
        return thirdOfText(QStringLiteral("COALESCE(%1, '')").arg(date));
    return QStringLiteral("COALESCE(%1, '')").arg(date);
}

QString grainTable(const QList<int>& grains)
{
    // A JSON list read as a table: a compound SELECT of the grains would be made again at every
    // run of a trigger, which costs more than the statement per grain it replaces.
    QStringList list;
    for (const int g : grains)
        list << QString::number(g);
    return QStringLiteral("(SELECT value AS Grain FROM json_each('[%1]')) g").arg(list.join(u','));
}

QString grainPeriod(const QString& date, const QList<int>& grains)
{
    QString out = QStringLiteral("CASE g.Grain");
    for (const int g : grains) {
        if (g == Year)
            out += QStringLiteral(" WHEN %1 THEN ''").arg(g);
        else if (g == Month)
            out += QStringLiteral(" WHEN %1 THEN substr(%2, 1, 7)").arg(g).arg(date);
        else if (g == Third)
            out += QStringLiteral(" WHEN %1 THEN ").arg(g) + thirdOfText(date);
    }
    return out + QStringLiteral(" ELSE %1 END").arg(date);
}

QString foldedCode(QByteArrayView code)
{
    // Folded before it becomes a text: one copy of the code, not two.
    QVarLengthArray<char, 64> bytes(code.begin(), code.end());
    for (char& c : bytes)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return QString::fromUtf8(bytes.constData(), bytes.size());
}

QString foldedCode(const QString& code)
{
    // A code with nothing to fold is shared, not copied: most codes are kept in capitals.
    const auto lower = [](QChar c) { return c >= QLatin1Char('a') && c <= QLatin1Char('z'); };
    const qsizetype first = std::find_if(code.cbegin(), code.cend(), lower) - code.cbegin();
    if (first == code.size())
        return code;
    QString out = code;
    for (auto c = out.begin() + first; c != out.end(); ++c)
        if (lower(*c))
            *c = QChar(c->unicode() - 'a' + 'A');
    return out;
}

namespace {

bool isBalanceTable(const QString& name)
{
    return name.compare(Acc, Qt::CaseInsensitive) == 0 || name.compare(Stock, Qt::CaseInsensitive) == 0 ||
           name.compare(Types, Qt::CaseInsensitive) == 0 || name.compare(Items, Qt::CaseInsensitive) == 0 ||
           name.compare(Totals, Qt::CaseInsensitive) == 0 ||
           name.compare(DayLines, Qt::CaseInsensitive) == 0 ||
           name.compare(Locations, Qt::CaseInsensitive) == 0;
}

} // namespace

bool isKeptTable(const QString& name)
{
    return isBalanceTable(name) || KeptRows::isKeptTable(name);
}

namespace {

const Kind& kindOf(const QString& table)
{
    // The day sums of the lines have no code: they are read by their own queries.
    if (!isBalanceTable(table) || table.compare(DayLines, Qt::CaseInsensitive) == 0)
        throw DbError(QStringLiteral("Not a table of kept balances: ") + table);
    if (table.compare(Types, Qt::CaseInsensitive) == 0)
        return typeKind();
    if (table.compare(Items, Qt::CaseInsensitive) == 0)
        return itemKind();
    if (table.compare(Locations, Qt::CaseInsensitive) == 0)
        return locationKind();
    if (table.compare(Totals, Qt::CaseInsensitive) == 0)
        return totalKind();
    return table.compare(Acc, Qt::CaseInsensitive) == 0 ? accountKind() : stockKind();
}

// The pieces of kept rows that cover a span.
Pieces cover(const Database& db, const QString& table, int fyid, const Span& span)
{
    const bool dated = span.from.isValid() || span.to.isValid();
    const bool thirds = kindOf(table).grains.contains(Third);
    Pieces parts = pieces(span, dated ? yearBounds(db, fyid) : std::nullopt, thirds);
    // A span that holds every dated line of the year (up to its last day, or its first day to its
    // last), with no undated lines outside it: that is the year's rows alone, read in key order
    // without a union.
    // The stock balances are keyed item first: asking whether any item has a day outside the span
    // would search every item's days, far more than the pieces it could save.
    // So is the location stock, by location before period.
    if (span.to.isValid() && parts.size() > 1 && table.compare(Stock, Qt::CaseInsensitive) != 0 &&
        table.compare(Locations, Qt::CaseInsensitive) != 0) {
        QVariantList params{int(Day), fyid};
        QString before = QStringLiteral("\"Period\" <= ''");
        if (span.from.isValid()) {
            before = QStringLiteral("\"Period\" < ?");
            params << day(span.from);
        }
        params << int(Day) << fyid << day(span.to);
        // In key order: a server that guesses many rows match would rather scan the table for one,
        // and the day rows lie behind every other grain's.
        if (db.scalar(
                  QStringLiteral("SELECT (SELECT COUNT(*) FROM (SELECT 1 FROM %1 WHERE Grain = ? AND FYID = ?"
                                 " AND %2 AND Lines <> 0 ORDER BY \"Period\" LIMIT 1)) + (SELECT COUNT(*) FROM"
                                 " (SELECT 1 FROM %1 WHERE Grain = ? AND FYID = ? AND \"Period\" > ?"
                                 " AND Lines <> 0 ORDER BY \"Period\" LIMIT 1))")
                      .arg(table, before),
                  params)
                .toInt() == 0)
            parts = {{Year, QString(""), QString("")}};
    }
    return parts;
}

QString typesIn(const Kind& kind, const QList<int>& types, QVariantList& params)
{
    if (!kind.byType && !types.isEmpty())
        throw DbError(QStringLiteral("The kept rows of %1 are not kept by document type.").arg(kind.table));
    for (const int t : types)
        params << t;
    return types.isEmpty() ? QString()
                           : QStringLiteral(" AND TranType IN (") + Database::marks(types.size()) + ')';
}

} // namespace

QString source(const Database& db, const QString& table, int fyid, const Span& span, const QList<int>& types,
               const QString& where, const QVariantList& whereParams, QVariantList& params, Codes codes)
{
    const Kind& kind = kindOf(table);
    const Pieces parts = cover(db, table, fyid, span);
    if (parts.isEmpty())
        return QStringLiteral("(SELECT * FROM ") + table + QStringLiteral(" WHERE 1 = 0)");
    QStringList selects;
    for (const Piece& p : parts) {
        QStringList columns{kind.key()};
        for (const QString& c : kind.sums)
            columns << (p.sign < 0 ? QStringLiteral("-%1 AS %1").arg(c) : c);
        // Many codes over a range of days: the period index reads them in one run, where a seek per
        // code would read the pages of each code's days one by one. Months are few per code: seeks.
        const QString from = codes == Codes::Many && p.grain == Day && kind.table == Acc &&
                                     !db.dialect().isServer()
                                 ? table + QStringLiteral(" INDEXED BY ixAccBalancesByPeriod")
                                 : table;
        QString sql = QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
                      QStringLiteral(" FROM ") + from + QStringLiteral(" WHERE FYID = ? AND Grain = ?");
        params << fyid << p.grain;
        // A year row's period is always '': said, so that a key that begins with the period
        // serves too, in code order.
        if (p.grain == Year) {
            sql += QStringLiteral(" AND \"Period\" = ''");
        } else {
            sql += QStringLiteral(" AND \"Period\" BETWEEN ? AND ?");
            params << p.from << p.to;
        }
        sql += typesIn(kind, types, params);
        if (!where.isEmpty()) {
            sql += QStringLiteral(" AND (") + where + ')';
            params += whereParams;
        }
        selects << sql;
    }
    return '(' + selects.join(QStringLiteral(" UNION ALL ")) + ')';
}

namespace {

// sumsByCode(), or, with `ofRows`, the sums of expressions of one row each, for a table that keeps
// one row per code and period: its rows then need no grouping of their own, a year's none at all.
// SQLite pays for every aggregate on every row.
// Hands each row of the kept rows that cover the span to `each`, with the sign its piece counts by:
// the code in column 0, the sums from column 1 on.
void eachRow(const Database& db, const Kind& kind, int fyid, const Span& span, const QList<int>& types,
             const QStringList& sums, const QVariantList& sumParams, bool ofRows,
             const std::function<void(const ScanRow&, int sign)>& each)
{
    const QString code = kind.codeColumns.first();
    // The server sends each row at several times SQLite's cost: it adds up a piece's periods of a
    // code itself, by the code's bytes (grouping through the case-blind collation costs more than
    // the sending), and the caller folds letter cases together as it does for the rows.
    const bool server = db.dialect().isServer();
    const QString serverCode = code.compare(QLatin1String("ItemCode"), Qt::CaseInsensitive) == 0
                                   ? code + QStringLiteral(" COLLATE \"C\"")
                                   : code;
    for (const Piece& p : cover(db, kind.table, fyid, span)) {
        // A year's rows of a table kept a row per code need no adding up.
        const bool grouped = server && !(ofRows && p.grain == Year);
        QStringList inner;
        for (int i = 0; i < sums.size(); ++i)
            inner << (grouped && ofRows ? QStringLiteral("SUM(%1) AS s%2") : QStringLiteral("%1 AS s%2"))
                         .arg(sums[i])
                         .arg(i);
        QVariantList params = sumParams;
        QString sql = QStringLiteral("SELECT ") + (grouped ? serverCode : code) + QStringLiteral(", ") +
                      inner.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + kind.table +
                      QStringLiteral(" WHERE Grain = ? AND FYID = ?");
        params << p.grain << fyid;
        // A range of periods is read in period and code order (from the period index, or the key
        // that begins with the period), grouped by period and code as it comes; the periods of a
        // code are added up by the caller, not sorted together by SQLite, which costs more than
        // reading.
        if (p.grain == Year) {
            sql += QStringLiteral(" AND \"Period\" = ''");
        } else {
            sql += QStringLiteral(" AND \"Period\" BETWEEN ? AND ?");
            params << p.from << p.to;
        }
        sql += typesIn(kind, types, params);
        if (grouped)
            sql += QStringLiteral(" GROUP BY 1");
        else if (!ofRows && p.grain == Year)
            sql += QStringLiteral(" GROUP BY ") + code;
        else if (!ofRows)
            sql += QStringLiteral(" GROUP BY \"Period\", ") + code;
        // Read where the values lie: a year's row per item or account is read on every
        // statement, and values made of each cell cost more than the reading.
        db.scan(sql, params, [&](const ScanRow& row) { each(row, p.sign); });
    }
}

QHash<QString, QList<double>> sums(const Database& db, const Kind& kind, int fyid, const Span& span,
                                   const QList<int>& types, const QStringList& sums,
                                   const QVariantList& sumParams, bool ofRows)
{
    const bool items = &kind == &stockKind() || &kind == &itemKind();
    QHash<QString, QList<double>> out;
    eachRow(db, kind, fyid, span, types, sums, sumParams, ofRows, [&](const ScanRow& row, int sign) {
        const QByteArrayView key = row.text(0);
        QList<double>& to = out[items ? foldedCode(key) : QString::fromUtf8(key)];
        if (to.isEmpty())
            to.resize(sums.size());
        for (int c = 0; c < sums.size(); ++c)
            to[c] += sign * row.real(c + 1);
    });
    return out;
}

} // namespace

QHash<QString, QList<double>> sumsByCode(const Database& db, const QString& table, int fyid, const Span& span,
                                         const QList<int>& types, const QStringList& sums,
                                         const QVariantList& sumParams)
{
    return KeptBalances::sums(db, kindOf(table), fyid, span, types, sums, sumParams, false);
}

QHash<QString, QList<double>> itemStock(const Database& db, int fyid, const Span& span,
                                        const QStringList& figures)
{
    return sums(db, itemKind(), fyid, span, {}, figures, {}, true);
}

QList<double> SpanCover::weights(int grain, const QString& period) const
{
    QList<double> out(spans, 0.0);
    for (const Piece& p : pieces)
        if (p.grain == grain && p.from <= period && period <= p.to)
            out[p.span] += p.sign;
    return out;
}

SpanCover spanCover(const Database& db, const QString& table, int fyid, const QList<Span>& spans)
{
    SpanCover c;
    c.spans = int(spans.size());
    for (int s = 0; s < spans.size(); ++s)
        for (const Piece& p : cover(db, table, fyid, spans[s]))
            c.pieces << SpanCover::Piece{s, p.grain, p.from, p.to, p.sign};
    // Overlapping pieces of a grain become one run.
    QList<SpanCover::Piece> sorted = c.pieces;
    std::sort(sorted.begin(), sorted.end(), [](const SpanCover::Piece& a, const SpanCover::Piece& b) {
        return std::tie(a.grain, a.from) < std::tie(b.grain, b.from);
    });
    for (const SpanCover::Piece& p : sorted) {
        if (!c.runs.isEmpty() && c.runs.last().grain == p.grain && p.from <= c.runs.last().to)
            c.runs.last().to = std::max(c.runs.last().to, p.to);
        else
            c.runs << SpanCover::Run{p.grain, p.from, p.to};
    }
    return c;
}

void SpanSums::add(const ScanRow& row, int grain)
{
    const QByteArrayView period = row.text(1);
    if (m_weights.isEmpty() || period != m_period || grain != m_grain) {
        m_period = period.toByteArray();
        m_grain = grain;
        m_weights = m_cover.weights(grain, QString::fromUtf8(m_period));
    }
    QByteArray code = row.text(0).toByteArray();
    for (char& c : code)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    QList<double>& to = m_sums[code];
    if (to.isEmpty())
        to.resize(m_cover.spans * m_figures);
    for (int s = 0; s < m_cover.spans; ++s)
        if (m_weights[s] != 0)
            for (int f = 0; f < m_figures; ++f)
                to[s * m_figures + f] += m_weights[s] * row.real(f + 2);
}

QHash<QString, QList<double>> SpanSums::byCode() const
{
    QHash<QString, QList<double>> out;
    out.reserve(m_sums.size());
    for (auto it = m_sums.cbegin(); it != m_sums.cend(); ++it)
        out.insert(QString::fromUtf8(it.key()), it.value());
    return out;
}

namespace {

// The sums per code (`code`, folded) of `figures` over several spans, from the runs of `table`'s
// kept rows that cover them, each row read once; `where` (may be empty) narrows every run.
SpanSums spanSums(const Database& db, const QString& table, const QString& code, int fyid,
                  const QList<Span>& spans, const QStringList& figures, const QString& where = {},
                  const QVariantList& whereParams = {})
{
    SpanSums sums(spanCover(db, table, fyid, spans), int(figures.size()));
    const QString sql = QStringLiteral("SELECT %1, \"Period\", %2 FROM %3 WHERE Grain = ? AND FYID = ?")
                            .arg(code, figures.join(QStringLiteral(", ")), table) +
                        (where.isEmpty() ? QString() : QStringLiteral(" AND ") + where) +
                        QStringLiteral(" AND \"Period\" BETWEEN ? AND ?");
    for (const SpanCover::Run& run : sums.cover().runs)
        db.scan(sql, QVariantList{run.grain, fyid} + whereParams + QVariantList{run.from, run.to},
                [&](const ScanRow& row) { sums.add(row, run.grain); });
    return sums;
}

} // namespace

QHash<QString, QList<double>> itemStock(const Database& db, int fyid, const QList<Span>& spans,
                                        const QStringList& figures)
{
    return spanSums(db, Items, QStringLiteral("ItemCode"), fyid, spans, figures).byCode();
}

QHash<QString, QList<double>> locationStock(const Database& db, int fyid, int locationId,
                                            const QList<Span>& spans, const QStringList& figures)
{
    return spanSums(db, Locations, QStringLiteral("ItemCode"), fyid, spans, figures,
                    QStringLiteral("LocationID = ?"), {locationId})
        .byCode();
}

AccountTotals account(const Database& db, int fyid, qint64 accCode, const Span& span, const QList<int>& types)
{
    QVariantList params;
    const QString from = source(db, Acc, fyid, span, types, QStringLiteral("AccCode = ?"), {accCode}, params);
    return accountTotals(db.query(
        QStringLiteral("SELECT ") + sumsOf(accountKind()) + QStringLiteral(" FROM ") + from, params));
}

AccountTotals accountsOfMainTypes(const Database& db, int fyid, const QList<int>& level1Ids, const Span& span,
                                  const QList<int>& types)
{
    if (level1Ids.isEmpty())
        return {};
    QVariantList ids;
    for (const int id : level1Ids)
        ids << id;
    QVariantList params;
    const QString from =
        source(db, Types, fyid, span, types,
               QStringLiteral("Level1ID IN (") + Database::marks(ids.size()) + ')', ids, params);
    return accountTotals(
        db.query(QStringLiteral("SELECT ") + sumsOf(typeKind()) + QStringLiteral(" FROM ") + from, params));
}

QHash<qint64, AccountTotals> accounts(const Database& db, int fyid, const Span& span, const QList<int>& types)
{
    // Every type together: the account totals hold a row per account and period, nothing to group.
    // Added up by the account's number as it is read: no text is made of a code.
    QHash<qint64, AccountTotals> out;
    auto add = [&out](const ScanRow& row, int sign) {
        AccountTotals& a = out[row.integer(0)];
        a.debit += sign * row.real(1);
        a.credit += sign * row.real(2);
        a.lines += sign * qint64(row.real(3));
    };
    if (types.isEmpty())
        eachRow(db, totalKind(), fyid, span, {},
                {QStringLiteral("Debit"), QStringLiteral("Credit"), QStringLiteral("Lines")}, {}, true, add);
    else
        eachRow(db, kindOf(Acc), fyid, span, types,
                {QStringLiteral("SUM(Debit)"), QStringLiteral("SUM(Credit)"), QStringLiteral("SUM(Lines)")}, {},
                false, add);
    out.removeIf([](const auto& a) { return a.value().lines <= 0; });
    return out;
}

QList<QHash<qint64, AccountTotals>> accounts(const Database& db, int fyid, const QList<Span>& spans)
{
    const QHash<QString, QList<double>> sums =
        spanSums(db, Totals, QStringLiteral("AccCode"), fyid, spans,
                 {QStringLiteral("Debit"), QStringLiteral("Credit"), QStringLiteral("Lines")})
            .byCode();
    QList<QHash<qint64, AccountTotals>> out(spans.size());
    for (auto it = sums.cbegin(); it != sums.cend(); ++it)
        for (int s = 0; s < spans.size(); ++s)
            if (const qint64 lines = qint64(it->at(3 * s + 2)); lines > 0)
                out[s].insert(it.key().toLongLong(), {it->at(3 * s), it->at(3 * s + 1), lines});
    return out;
}

StockTotals item(const Database& db, int fyid, const QString& itemCode, int locationId, const Span& span,
                 const QList<int>& types)
{
    QVariantList params;
    QString where = QStringLiteral("ItemCode = ?");
    QVariantList whereParams{itemCode};
    if (locationId >= 0) {
        where += QStringLiteral(" AND LocationID = ?");
        whereParams << locationId;
    }
    const QString from = source(db, Stock, fyid, span, types, where, whereParams, params);
    return stockTotals(
        db.query(QStringLiteral("SELECT ") + sumsOf(stockKind()) + QStringLiteral(" FROM ") + from, params));
}

QHash<QString, StockTotals> items(const Database& db, int fyid, const Span& span, const QList<int>& types)
{
    QStringList columns;
    for (const QString& c : stockKind().sums)
        columns << QStringLiteral("SUM(%1)").arg(c);
    const QHash<QString, QList<double>> sums = sumsByCode(db, Stock, fyid, span, types, columns);
    QHash<QString, StockTotals> out;
    out.reserve(sums.size());
    for (auto s = sums.cbegin(); s != sums.cend(); ++s) {
        // In the order of stockKind().sums.
        StockTotals t;
        t.qtyIn = s->at(0);
        t.qtyOut = s->at(1);
        t.valueIn = s->at(2);
        t.valueOut = s->at(3);
        t.lines = qint64(s->at(4));
        t.inLines = qint64(s->at(5));
        if (t.lines > 0)
            out.insert(s.key(), t);
    }
    return out;
}

std::optional<ItemStockFigures> itemStockFigures(const QList<int>& types)
{
    const QList<int> moving(std::begin(ItemStockTypes::moving), std::end(ItemStockTypes::moving));
    auto same = [&types](QList<int> wanted) {
        QList<int> given = types;
        std::sort(given.begin(), given.end());
        std::sort(wanted.begin(), wanted.end());
        return given == wanted;
    };
    QStringList parts{QStringLiteral("Moving")}, averaged{QStringLiteral("Bought"), QStringLiteral("Added")};
    const bool every = types.isEmpty();
    const bool sold = every || same(moving + QList<int>{ItemStockTypes::sold});
    const bool delivered = every || same(moving + QList<int>{ItemStockTypes::delivered});
    if (!sold && !delivered)
        return std::nullopt;
    if (sold) {
        parts << QStringLiteral("Sold");
        averaged << QStringLiteral("SoldIn");
    }
    if (delivered) {
        parts << QStringLiteral("Delivered");
        averaged << QStringLiteral("DeliveredIn");
    }
    if (every)
        averaged << QStringLiteral("OtherIn");
    auto joined = [](const QStringList& names, const QString& prefix, const QString& suffix) {
        QStringList terms;
        for (const QString& n : names)
            terms << prefix + n + suffix;
        return terms.join(QStringLiteral(" + "));
    };
    ItemStockFigures f;
    f.qty = joined(parts, QStringLiteral("Qty"), {}) + (every ? QStringLiteral(" + QtyOther") : QString());
    f.lines = every ? QStringLiteral("Lines") : joined(parts, {}, QStringLiteral("Lines"));
    f.inQty =
        joined(parts, {}, QStringLiteral("InQty")) + (every ? QStringLiteral(" + OtherInQty") : QString());
    f.averagedQty = joined(averaged, {}, QStringLiteral("Qty"));
    f.averagedValue = joined(averaged, {}, QStringLiteral("Value"));
    f.averagedLines = joined(averaged, {}, QStringLiteral("Lines"));
    return f;
}

QString itemBalances(const Database& db, int fyid, const QList<int>& types, QVariantList& params)
{
    // A stock-movement setting's types: a row per item.
    if (const std::optional<ItemStockFigures> f = itemStockFigures(types)) {
        params << fyid;
        return QStringLiteral("(SELECT ItemCode, %1 AS Balance FROM ItemStock WHERE Grain = 0 AND FYID = ?"
                              " AND \"Period\" = '' AND %2 > 0)")
            .arg(f->qty, f->lines);
    }
    return QStringLiteral("(SELECT ItemCode, SUM(QtyIn) - SUM(QtyOut) AS Balance FROM ") +
           source(db, Stock, fyid, {}, types, {}, {}, params) +
           QStringLiteral(" GROUP BY ItemCode HAVING SUM(Lines) > 0)");
}

QList<Difference> check(const Database& db)
{
    // Each recount sorts the year's lines by its key.
    const SmallCache cache(db);
    return balanceDifferences(db) + compare(db, typeKind()) + compare(db, itemKind()) +
           compare(db, locationKind()) + compare(db, totalKind()) + compare(db, dayLineKind()) +
           KeptOpenItems::check(db) + KeptRows::check(db);
}

namespace {

void refreshStatistics(const Database& db)
{
    if (const QString refresh = db.dialect().statisticsRefresh(); !refresh.isEmpty())
        db.exec(refresh);
}

// The kept rows made again as a whole: laid out in key order where that is not how they are
// stored anyway, and the planner's figures refreshed.
void keptRowsMade(const Database& db)
{
    if (const QString order = db.dialect().keptRowsInKeyOrder(); !order.isEmpty())
        db.exec(order);
    refreshStatistics(db);
}

} // namespace

void rebuild(const Database& db)
{
    Transaction tx(db);
    recomputeBalances(db);
    recomputeTypes(db);
    recomputeItems(db);
    recomputeLocations(db);
    recomputeTotals(db);
    recomputeDayLines(db);
    KeptOpenItems::rebuild(db);
    KeptRows::rebuild(db);
    keptRowsMade(db);
    tx.commit();
}

void suspend(const Database& db)
{
    for (const Trigger& t : triggers() + typeTriggers() + itemTriggers() + locationTriggers() +
                                totalsTriggers() + dayLineTriggers())
        db.exec(QStringLiteral("DROP TRIGGER IF EXISTS ") + Database::quoted(t.name));
    KeptOpenItems::suspend(db);
    KeptRows::suspend(db);
}

void bulk(const Database& db, const std::function<void()>& work)
{
    Transaction tx(db);
    suspend(db);
    work();
    // For the lines the work wrote, which the recount reads; the recount refreshes them again for
    // the kept rows it makes.
    refreshStatistics(db);
    bringUpToDate(db, false);
    tx.commit();
}

bool present(const Database& db)
{
    return balancesPresent(db) && typesKind(db).present() && itemsKind(db).present() &&
           locationsKind(db).present() && totalsKind(db).present() && dayLinesKind(db).present() &&
           KeptOpenItems::present(db) && KeptRows::present(db);
}

// Each kind of kept rows is made, checked and rebuilt on its own: a book that has its balances
// does not recompute them to gain rows of another kind.
namespace {

const QString StampTable = QStringLiteral("KeptStamp");

// SQLite moves it on with every change to a table, index or trigger. The server has no such
// number: there it is a digest of the book's tables and columns, indexes and triggers with the
// sources of their functions, which any such change alters. It is read from the catalog's rows
// as stored: written back as text, each index and trigger would be looked up on its own, twice
// as long at every start.
qint64 schemaVersion(const Database& db)
{
    if (db.dialect().isServer())
        return db
            .scalar(QStringLiteral("SELECT COALESCE(('x' || substr(md5(string_agg(d, '|' ORDER BY d)), 1, 7))"
                                   "::bit(28)::integer, 0)"
                                   " FROM (SELECT concat_ws(' ', 'c', relname, attname, type) AS d FROM (") +
                    Dialect::serverColumns() +
                    QStringLiteral(
                        ") AS columns"
                        " UNION ALL SELECT concat_ws(' ', 'i', x.relname, c.relname, i.indisunique, i.indkey,"
                        " i.indclass, i.indcollation, i.indoption, i.indexprs, i.indpred) FROM pg_index i"
                        " JOIN pg_class x ON x.oid = i.indexrelid JOIN pg_class c ON c.oid = i.indrelid"
                        " JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = current_schema()"
                        " UNION ALL SELECT concat_ws(' ', 't', t.tgname, c.relname, t.tgtype, t.tgattr,"
                        " encode(t.tgargs, 'hex'), t.tgqual, t.tgoldtable, t.tgnewtable, p.proname, p.prosrc,"
                        " array_to_string(p.proconfig, ' ')) FROM pg_trigger t"
                        " JOIN pg_proc p ON p.oid = t.tgfoid JOIN pg_class c ON c.oid = t.tgrelid"
                        " JOIN pg_namespace n ON n.oid = c.relnamespace"
                        " WHERE NOT t.tgisinternal AND n.nspname = current_schema()) AS objects"))
            .toLongLong();
    return db.scalar(QStringLiteral("PRAGMA schema_version")).toLongLong();
}

} // namespace

bool stamped(const Database& db)
{
    const bool table =
        db.dialect().isServer()
            ? db.scalar(Dialect::serverTableCount(true), {StampTable.toLower()}).toInt() > 0
            : db.scalar(
                    QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = ?"),
                    {StampTable})
                      .toInt() > 0;
    if (!table)
        return false;
    const Recordset r = db.query(QStringLiteral("SELECT Sources, SchemaVersion FROM KeptStamp"));
    return r.recordCount() == 1 && r.value(0, 0).toString() == QLatin1String(SchemaStamp::sources()) &&
           r.value(0, 1).toLongLong() == schemaVersion(db);
}

namespace {

void stamp(const Database& db)
{
    db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS KeptStamp (Sources TEXT NOT NULL,"
                           " SchemaVersion INTEGER NOT NULL)"));
    if (stamped(db))
        return;
    db.exec(QStringLiteral("DELETE FROM KeptStamp"));
    db.insert(StampTable, {QStringLiteral("Sources"), QStringLiteral("SchemaVersion")},
              {QString::fromLatin1(SchemaStamp::sources()), schemaVersion(db)});
}

} // namespace

bool bringUpToDate(const Database& db, bool verify)
{
    // Comparing every kept object with what this build makes takes longer than the rest of a
    // start on a large book, whose rows are not recounted: an unchanged schema needs no look.
    if (!verify && stamped(db))
        return false;
    Transaction tx(db);
    bool changed = false;
    if (!balancesPresent(db) && mendIndexes(db))
        changed = true;
    if (!balancesPresent(db)) {
        for (const Trigger& t : triggers())
            db.exec(QStringLiteral("DROP TRIGGER IF EXISTS ") + Database::quoted(t.name));
        db.exec(QStringLiteral("DROP TABLE IF EXISTS AccBalances"));
        db.exec(QStringLiteral("DROP TABLE IF EXISTS StockBalances"));
        for (const SchemaObject& o : keptObjects())
            db.exec(o.sql);
        recomputeBalances(db);
        changed = true;
    } else if (verify && !balanceDifferences(db).isEmpty()) {
        recomputeBalances(db);
        changed = true;
    }
    // After the balances, which they are made from.
    changed = typesKind(db).bringUpToDate(db, verify) || changed;
    changed = itemsKind(db).bringUpToDate(db, verify) || changed;
    changed = locationsKind(db).bringUpToDate(db, verify) || changed;
    changed = totalsKind(db).bringUpToDate(db, verify) || changed;
    changed = dayLinesKind(db).bringUpToDate(db, verify) || changed;
    changed = KeptOpenItems::bringUpToDate(db, verify) || changed;
    changed = KeptRows::bringUpToDate(db, verify) || changed;
    for (const QString& settle : db.dialect().planningSettled())
        db.exec(settle);
    stamp(db);
    if (changed)
        keptRowsMade(db);
    tx.commit();
    return changed;
}

} // namespace KeptBalances
