#include "data/KeptRows.h"

#include "data/Database.h"
#include "data/KeptKind.h"
#include "data/SqlResource.h"

#include <QMap>
#include <QStringList>

#include <functional>

namespace KeptRows {

namespace {

using SqlResource::SchemaObject;

// Kept by an earlier version: its rows are the item lines' now.
const QString OldHistory = QStringLiteral("ItemHistory");
const QString Days = QStringLiteral("DayTotals");
const QString Lines = QStringLiteral("AccountLines");
const QString ItemLineTable = QStringLiteral("ItemLines");

// The "Period" of a document's date at a grain; for a grain < 0, at each row's grain of the year,
// month and day joined from KeptBalances::grainTable().
QString periodOf(int grain, const QString& date)
{
    return grain < 0 ? KeptBalances::grainPeriod(QStringLiteral("COALESCE(%1, '')").arg(date), {0, 1, 2})
                     : KeptBalances::periodAt(grain, date);
}

QString live(const QString& header)
{
    return QStringLiteral("COALESCE(%1.\"Cancel\", 0) = 0").arg(header);
}

const QString AccountLineColumns = QStringLiteral("Serial, AccCode, FYID, TranDate");

// The rows of the ledger lines `line` of the documents `header`, as a select list.
QString accountLineOf(const QString& line, const QString& header)
{
    return QStringLiteral("SELECT %1.Serial, COALESCE(%1.AccCode, 0), COALESCE(%2.FYID, 0), "
                          "COALESCE(%2.TranDate, '')")
        .arg(line, header);
}

// The day sums beyond the amount (the trade summaries' totals): column, document column.
const QList<std::pair<QString, QString>>& daySums()
{
    static const QList<std::pair<QString, QString>> list{
        {QStringLiteral("Crtn"), QStringLiteral("Tax2")},
        {QStringLiteral("Bonus"), QStringLiteral("AdditionalTax")},
        {QStringLiteral("Carriage"), QStringLiteral("carriage")},
        {QStringLiteral("Discount"), QStringLiteral("Discount")}};
    return list;
}

// A document's totals added to (or taken from) its day's row; nothing unless it counts.
QString dayUpsert(const QString& row, bool subtract)
{
    const QString sign = subtract ? QStringLiteral("-") : QString();
    QString columns, values, sets;
    for (const auto& [kept, doc] : daySums()) {
        columns += QStringLiteral(", ") + kept;
        values += QStringLiteral(", %1COALESCE(%2.%3, 0)").arg(sign, row, doc);
        sets += QStringLiteral(", %1 = CASE WHEN Documents + excluded.Documents = 0 THEN 0"
                               " ELSE %1 + excluded.%1 END")
                    .arg(kept);
    }
    return QStringLiteral(
               "    INSERT INTO DayTotals (FYID, TranDate, TranType, Amount, Documents%4)\n"
               "    SELECT COALESCE(%1.FYID, 0), COALESCE(%1.TranDate, ''), COALESCE(%1.TranType, 0), "
               "%2COALESCE(%1.tramount, 0), %2 1%5\n    WHERE %3\n"
               "    ON CONFLICT (FYID, TranDate, TranType) DO UPDATE SET"
               // A day whose documents have all gone holds an exact zero, not a residue.
               " Amount = CASE WHEN Documents + excluded.Documents = 0 THEN 0"
               " ELSE Amount + excluded.Amount END%6, Documents = Documents + excluded.Documents;\n")
        .arg(row, sign, live(row), columns, values, sets);
}

QString whenChanged(const QStringList& columns)
{
    QStringList changed;
    for (const QString& c : columns)
        changed << QStringLiteral("OLD.%1 IS NOT NEW.%1").arg(c);
    return changed.join(QStringLiteral(" OR "));
}

SchemaObject trigger(const QString& name, const QString& head, const QString& body)
{
    return {QStringLiteral("trigger"),
            name,
            {},
            QStringLiteral("CREATE TRIGGER ") + name + ' ' + head + QStringLiteral("\nBEGIN\n") + body +
                QStringLiteral("END")};
}

// Rows kept one per line of a document that counts (the item lines, the ledger lines), keyed
// by the line's own key.
struct LineRows
{
    QString table;   // the kept rows
    QString columns; // theirs, in the order `of` selects them
    QString lines;   // the document lines they follow, by `alias`
    QString alias;
    QString key; // the lines' key, the rows' too
    QString (*of)(const QString& line, const QString& header);
    QStringList lineWatched; // the line's columns the row depends on
    QStringList headerWatched;
    // Which documents' lines have rows besides their counting, as a test of the document `header`
    // (none: every document's).
    QString (*kept)(const QString& header) = nullptr;
};

// A line's row follows the line and its document: made when both are there and the document
// counts, dropped when either goes. The document's delete is seen before the row goes, while
// its lines can still be found (the cascade removes them first otherwise).
QList<SchemaObject> lineRowTriggers(const LineRows& k)
{
    const QString keptT = k.kept ? QStringLiteral(" AND ") + k.kept(QStringLiteral("t")) : QString();
    const QString keptNew = k.kept ? QStringLiteral(" AND ") + k.kept(QStringLiteral("NEW")) : QString();
    const QString lineOf = QStringLiteral(" FROM Transactions t WHERE t.TranNo = NEW.TranNo AND ") +
                           live(QStringLiteral("t")) + keptT;
    const QString linesOf =
        QStringLiteral(" FROM %1 %2 WHERE %2.TranNo = NEW.TranNo").arg(k.lines, k.alias) + keptNew;
    const QString dropLine = QStringLiteral("    DELETE FROM %1 WHERE %2 = OLD.%2;\n").arg(k.table, k.key);
    const QString dropLines =
        QStringLiteral("    DELETE FROM %1 WHERE %2 IN (SELECT %2 FROM %3 WHERE TranNo = "
                       "OLD.TranNo);\n")
            .arg(k.table, k.key, k.lines);
    auto insert = [&k](const QString& select) {
        return QStringLiteral("    INSERT OR REPLACE INTO ") + k.table + QStringLiteral(" (") + k.columns +
               QStringLiteral(")\n    ") + select + QStringLiteral(";\n");
    };
    const QString name = QStringLiteral("tr") + k.table;
    QList<SchemaObject> out;
    out << trigger(name + QStringLiteral("LineInsert"), QStringLiteral("AFTER INSERT ON ") + k.lines,
                   insert(k.of(QStringLiteral("NEW"), QStringLiteral("t")) + lineOf));
    out << trigger(name + QStringLiteral("LineDelete"), QStringLiteral("AFTER DELETE ON ") + k.lines,
                   dropLine);
    out << trigger(name + QStringLiteral("LineUpdate"),
                   QStringLiteral("AFTER UPDATE OF %1 ON %2\nWHEN %3")
                       .arg(k.lineWatched.join(QStringLiteral(", ")), k.lines, whenChanged(k.lineWatched)),
                   dropLine + insert(k.of(QStringLiteral("NEW"), QStringLiteral("t")) + lineOf));
    out << trigger(name + QStringLiteral("DocumentInsert"),
                   QStringLiteral("AFTER INSERT ON Transactions\nWHEN ") + live(QStringLiteral("NEW")),
                   insert(k.of(k.alias, QStringLiteral("NEW")) + linesOf));
    out << trigger(name + QStringLiteral("DocumentDelete"), QStringLiteral("BEFORE DELETE ON Transactions"),
                   dropLines);
    out << trigger(name + QStringLiteral("DocumentUpdate"),
                   QStringLiteral("AFTER UPDATE OF %1 ON Transactions\nWHEN %2")
                       .arg(k.headerWatched.join(QStringLiteral(", ")), whenChanged(k.headerWatched)),
                   dropLines + insert(k.of(k.alias, QStringLiteral("NEW")) + linesOf +
                                      QStringLiteral(" AND ") + live(QStringLiteral("NEW"))));
    return out;
}

const QList<SchemaObject>& triggers()
{
    static const QList<SchemaObject> list = [] {
        const QStringList dayKeyed = {QStringLiteral("FYID"), QStringLiteral("TranType"),
                                      QStringLiteral("TranDate"), QStringLiteral("tramount"),
                                      QStringLiteral("\"Cancel\"")};
        QStringList dayWatched = dayKeyed;
        for (const auto& sum : daySums())
            dayWatched << sum.second;
        QList<SchemaObject> out;
        out << trigger(QStringLiteral("trDayTotalsInsert"), QStringLiteral("AFTER INSERT ON Transactions"),
                       dayUpsert(QStringLiteral("NEW"), false));
        out << trigger(QStringLiteral("trDayTotalsDelete"), QStringLiteral("AFTER DELETE ON Transactions"),
                       dayUpsert(QStringLiteral("OLD"), true));
        out << trigger(QStringLiteral("trDayTotalsUpdate"),
                       QStringLiteral("AFTER UPDATE OF %1 ON Transactions\nWHEN %2")
                           .arg(dayWatched.join(QStringLiteral(", ")), whenChanged(dayWatched)),
                       dayUpsert(QStringLiteral("OLD"), true) + dayUpsert(QStringLiteral("NEW"), false));
        return out;
    }();
    return list;
}

// The ledger lines: each under the account, year and date it is listed by.
const QList<SchemaObject>& accountLineTriggers()
{
    static const QList<SchemaObject> list =
        lineRowTriggers({Lines,
                         AccountLineColumns,
                         QStringLiteral("SubTransactions"),
                         QStringLiteral("s"),
                         QStringLiteral("Serial"),
                         accountLineOf,
                         {QStringLiteral("TranNo"), QStringLiteral("AccCode"), QStringLiteral("Serial")},
                         {QStringLiteral("TranNo"), QStringLiteral("FYID"), QStringLiteral("TranDate"),
                          QStringLiteral("\"Cancel\"")}});
    return list;
}

QList<SchemaObject> schemaOf(const QString& table, const QString& type)
{
    QList<SchemaObject> out;
    for (const SchemaObject& o : SqlResource::schemaObjects())
        if (o.type == type && o.table.compare(table, Qt::CaseInsensitive) == 0)
            out << o;
    return out;
}

// A table as the schema makes it, with its indexes, and its triggers.
QList<SchemaObject> tableObjects(const QString& table, const QList<SchemaObject>& triggers)
{
    QList<SchemaObject> out;
    for (const SchemaObject& o : SqlResource::schemaObjects())
        if (o.table.compare(table, Qt::CaseInsensitive) == 0)
            out << o;
    return out + triggers;
}

// A kind made of one table and its triggers, made, checked and filled by the given steps.
KeptKind tableKind(const Database& db, const QString& table, QList<SchemaObject> (*objects)(),
                   const QList<SchemaObject>& (*triggers)(),
                   QList<KeptBalances::Difference> (*compare)(const Database&),
                   void (*rebuild)(const Database&))
{
    KeptKind kind;
    kind.present = [&db, objects] { return SqlResource::present(db, objects()); };
    kind.make = [&db, table, objects, triggers, rebuild] {
        for (const SchemaObject& t : triggers())
            db.exec(QStringLiteral("DROP TRIGGER IF EXISTS ") + Database::quoted(t.name));
        db.exec(QStringLiteral("DROP TABLE IF EXISTS ") + table);
        for (const SchemaObject& o : objects())
            db.exec(o.sql);
        rebuild(db);
    };
    kind.agrees = [&db, compare] { return compare(db).isEmpty(); };
    kind.rebuild = [&db, rebuild] { rebuild(db); };
    return kind;
}

// The day totals and the ledger lines, each made on its own.
QList<SchemaObject> dayObjects()
{
    return tableObjects(Days, triggers());
}

QList<SchemaObject> accountLineObjects()
{
    return tableObjects(Lines, accountLineTriggers());
}

QString accountLinesFromLines()
{
    return accountLineOf(QStringLiteral("s"), QStringLiteral("t")) +
           QStringLiteral(" FROM SubTransactions s INNER JOIN Transactions t ON t.TranNo = s.TranNo WHERE ") +
           live(QStringLiteral("t"));
}

// ", SUM(COALESCE(Tax2, 0)) AS Crtn, ...": the day sums of the documents.
QString daySumsSelect()
{
    QString sql;
    for (const auto& [kept, doc] : daySums())
        sql += QStringLiteral(", SUM(COALESCE(%1, 0)) AS %2").arg(doc, kept);
    return sql;
}

QString daySumsColumns()
{
    QString sql;
    for (const auto& sum : daySums())
        sql += QStringLiteral(", ") + sum.first;
    return sql;
}

QString daysFromDocuments()
{
    return QStringLiteral("SELECT COALESCE(FYID, 0) AS FYID, COALESCE(TranDate, '') AS TranDate, "
                          "COALESCE(TranType, 0) AS TranType, SUM(COALESCE(tramount, 0)) AS Amount, "
                          "COUNT(*) AS Documents") +
           daySumsSelect() + QStringLiteral(" FROM Transactions t WHERE ") + live(QStringLiteral("t")) +
           QStringLiteral(" GROUP BY 1, 2, 3");
}

QString rowText(const Recordset& r, int row, int from)
{
    QStringList parts;
    for (int c = from; c < r.columns().size(); ++c)
        parts << r.columns().at(c) + '=' +
                     (r.value(row, c).isNull() ? QStringLiteral("NULL") : r.value(row, c).toString());
    return parts.join(' ');
}

// Rows of `kept` and of `actual` (the same columns, the line's key first) found on one side
// only, paired by the line: a row that differs shows on both.
QList<KeptBalances::Difference> oneSided(const Database& db, const QString& table, const QString& keyName,
                                         const QString& kept, const QString& actual)
{
    const Recordset r =
        db.query(QStringLiteral("SELECT 'kept' AS Side, * FROM (") + kept + QStringLiteral(" EXCEPT ") +
                 actual + QStringLiteral(") UNION ALL SELECT 'lines', * FROM (") + actual +
                 QStringLiteral(" EXCEPT ") + kept + QStringLiteral(") LIMIT 1000"));
    QMap<qint64, KeptBalances::Difference> byLine;
    for (int i = 0; i < r.recordCount(); ++i) {
        const qint64 line = r.value(i, 1).toLongLong();
        KeptBalances::Difference& d = byLine[line];
        d.table = table;
        d.key = keyName + ' ' + QString::number(line);
        (r.value(i, 0).toString() == QLatin1String("kept") ? d.kept : d.actual) = rowText(r, i, 2);
    }
    QList<KeptBalances::Difference> out;
    for (KeptBalances::Difference& d : byLine) {
        if (d.kept.isEmpty())
            d.kept = QStringLiteral("none");
        if (d.actual.isEmpty())
            d.actual = QStringLiteral("none");
        out << d;
    }
    return out;
}

// A ledger line filed under another account, year or date shows on both sides.
QList<KeptBalances::Difference> compareAccountLines(const Database& db)
{
    return oneSided(db, Lines, QStringLiteral("Serial"),
                    QStringLiteral("SELECT ") + AccountLineColumns + QStringLiteral(" FROM AccountLines"),
                    accountLinesFromLines());
}

QList<KeptBalances::Difference> compareDays(const Database& db)
{
    // Amount and the day sums, compared at the cent; Documents exactly.
    QStringList sums{QStringLiteral("Amount")};
    for (const auto& sum : daySums())
        sums << sum.first;
    QString select = QStringLiteral("SELECT FYID, TranDate, TranType, SUM(kDocuments), SUM(aDocuments)");
    QString kept =
        QStringLiteral("SELECT FYID, TranDate, TranType, Documents AS kDocuments, 0 AS aDocuments");
    QString actual = QStringLiteral("SELECT FYID, TranDate, TranType, 0, Documents");
    QStringList differ{QStringLiteral("SUM(kDocuments) <> SUM(aDocuments)")};
    for (const QString& c : sums) {
        select += QStringLiteral(", SUM(k%1), SUM(a%1)").arg(c);
        kept += QStringLiteral(", %1 AS k%1, 0 AS a%1").arg(c);
        actual += QStringLiteral(", 0, %1").arg(c);
        differ << QStringLiteral("ROUND(SUM(k%1) - SUM(a%1), 2) <> 0").arg(c);
    }
    const Recordset r = db.query(
        select + QStringLiteral(" FROM (") + kept + QStringLiteral(" FROM DayTotals UNION ALL ") + actual +
        QStringLiteral(" FROM (") + daysFromDocuments() + QStringLiteral(")) GROUP BY 1, 2, 3 HAVING ") +
        differ.join(QStringLiteral(" OR ")) + QStringLiteral(" LIMIT 1000"));
    QList<KeptBalances::Difference> out;
    for (int i = 0; i < r.recordCount(); ++i) {
        auto text = [&](int side) {
            bool none = r.value(i, 3 + side).toLongLong() == 0;
            QStringList parts;
            for (int c = 0; c < sums.size(); ++c) {
                const double v = r.value(i, 5 + 2 * c + side).toDouble();
                none = none && v == 0;
                parts << sums.at(c) + '=' + QString::number(v, 'f', 2);
            }
            if (none)
                return QStringLiteral("none");
            return parts.first() + QStringLiteral(" Documents=") + r.value(i, 3 + side).toString() +
                   (parts.size() > 1 ? ' ' + parts.mid(1).join(' ') : QString());
        };
        out << KeptBalances::Difference{
            Days,
            QStringList{r.value(i, 0).toString(), r.value(i, 1).toString(), r.value(i, 2).toString()}.join(
                QStringLiteral(" / ")),
            text(0), text(1)};
    }
    return out;
}

// The item lines: each stock line of a document of a type that can move stock, under its item,
// year and date, with its location and its document's type, party and number, so that an item's
// ledger and its latest sales and purchases page straight from the table's key. Both settings'
// types are kept (invoices and challans alike): the setting can change without remaking them,
// and the ledger tests the type it reads.
namespace ItemLineRows {

const QString Columns =
    QStringLiteral("FlowId, ItemCode, FYID, LocationID, TranDate, TranType, PartyCode, DocNo, Serial");

QString keptTypes(const QString& header)
{
    QStringList types;
    for (const int t : KeptBalances::ItemStockTypes::moving)
        types << QString::number(t);
    types << QString::number(KeptBalances::ItemStockTypes::sold)
          << QString::number(KeptBalances::ItemStockTypes::delivered);
    // Sales tax invoices and purchases move no stock, but the item analyses list their lines.
    types << QStringLiteral("31") << QStringLiteral("21");
    return QStringLiteral("%1.TranType IN (%2)").arg(header, types.join(QStringLiteral(", ")));
}

QString of(const QString& line, const QString& header)
{
    return QStringLiteral(
               "SELECT %1.FlowId, COALESCE(%1.ItemCode, ''), COALESCE(%2.FYID, 0), "
               "COALESCE(%1.LocationID, 0), COALESCE(%2.TranDate, ''), %2.TranType, %2.partycode2, "
               "%2.DocNo, %1.Serial")
        .arg(line, header);
}

const QList<SchemaObject>& triggers()
{
    static const QList<SchemaObject> list = [] {
        LineRows k{ItemLineTable,
                   Columns,
                   QStringLiteral("StockFlow"),
                   QStringLiteral("l"),
                   QStringLiteral("FlowId"),
                   of,
                   {QStringLiteral("TranNo"), QStringLiteral("ItemCode"), QStringLiteral("LocationID"),
                    QStringLiteral("Serial")},
                   {QStringLiteral("TranNo"), QStringLiteral("FYID"), QStringLiteral("TranType"),
                    QStringLiteral("partycode2"), QStringLiteral("TranDate"), QStringLiteral("DocNo"),
                    QStringLiteral("\"Cancel\"")}};
        k.kept = keptTypes;
        return lineRowTriggers(k);
    }();
    return list;
}

QList<SchemaObject> objects()
{
    return tableObjects(ItemLineTable, triggers());
}

QString fromLines()
{
    return of(QStringLiteral("l"), QStringLiteral("t")) +
           QStringLiteral(" FROM StockFlow l INNER JOIN Transactions t ON t.TranNo = l.TranNo WHERE ") +
           live(QStringLiteral("t")) + QStringLiteral(" AND ") + keptTypes(QStringLiteral("t"));
}

QList<KeptBalances::Difference> compare(const Database& db)
{
    return oneSided(db, ItemLineTable, QStringLiteral("FlowId"),
                    QStringLiteral("SELECT ") + Columns + QStringLiteral(" FROM ItemLines"), fromLines());
}

void rebuild(const Database& db);

KeptKind kind(const Database& db)
{
    return tableKind(db, ItemLineTable, objects, triggers, compare, rebuild);
}

} // namespace ItemLineRows

// The party sums of the trade documents: per year, type, grain and period, party, employee and the
// names written on the documents, so that a year's (or a month's) summary per party reads a row per
// party rather than its documents.
namespace PartyTotalRows {

const QString Table = QStringLiteral("PartyTotals");
const QString Key =
    QStringLiteral("Grain, FYID, TranType, \"Period\", PartyCode, EmpID, Text1, Text2, Text4, Text5");
const QStringList Sums{QStringLiteral("Documents"), QStringLiteral("Amount"), QStringLiteral("Carriage"),
                       QStringLiteral("Discount")};

// The sales tax invoices too: the item analyses ask whether each sale's customer is in the chart.
QString keptTypes(const QString& header)
{
    return QStringLiteral("%1.TranType IN (22, 25, 31, 32, 35)").arg(header);
}

// The key and sums of the document `doc` at a grain, as a select list.
QString of(const QString& doc, int grain, const QString& sign)
{
    const QString period = periodOf(grain, doc + QStringLiteral(".TranDate"));
    return QStringLiteral(
               "%2 AS Grain, COALESCE(%1.FYID, 0) AS FYID, %1.TranType AS TranType, %3 AS Period, "
               "COALESCE(%1.partycode2, 0) AS PartyCode, COALESCE(%1.EmpID, 0) AS EmpID, "
               "COALESCE(%1.text1, '') AS Text1, COALESCE(%1.text2, '') AS Text2, "
               "COALESCE(%1.text4, '') AS Text4, COALESCE(%1.text5, '') AS Text5, %4 1 AS Documents, "
               "%4 COALESCE(%1.tramount, 0) AS Amount, %4 COALESCE(%1.carriage, 0) AS Carriage, "
               "%4 COALESCE(%1.Discount, 0) AS Discount")
        .arg(doc)
        .arg(grain < 0 ? QStringLiteral("g.Grain") : QString::number(grain))
        .arg(period, sign);
}

// The document's rows at every grain, in one statement.
QString rows(bool subtract, const QString& doc, const QString& extra)
{
    return QStringLiteral(
                   "    INSERT INTO PartyTotals (%1, %2)\n    SELECT %3\n    FROM %6\n    WHERE %4%5\n"
                   // A row whose documents have all gone holds exact zeros, not a residue.
                   "    ON CONFLICT (%1) DO UPDATE SET Amount = CASE WHEN Documents + "
                   "excluded.Documents = 0 THEN 0 ELSE Amount + excluded.Amount END, Carriage = CASE "
                   "WHEN Documents + excluded.Documents = 0 THEN 0 ELSE Carriage + excluded.Carriage "
                   "END, Discount = CASE WHEN Documents + excluded.Documents = 0 THEN 0 ELSE Discount + "
                   "excluded.Discount END, Documents = Documents + excluded.Documents;\n")
        .arg(Key, Sums.join(QStringLiteral(", ")), of(doc, -1, subtract ? QStringLiteral("-") : QString()),
             keptTypes(doc), extra, KeptBalances::grainTable({0, 1, 2}));
}

const QList<SchemaObject>& triggers()
{
    static const QList<SchemaObject> list = [] {
        QList<SchemaObject> out;
        for (const KeptBalances::Trigger& t : KeptBalances::documentTriggers(
                 QStringLiteral("trPartyTotals"),
                 {QStringLiteral("FYID"), QStringLiteral("TranType"), QStringLiteral("TranDate"),
                  QStringLiteral("partycode2"), QStringLiteral("EmpID"), QStringLiteral("text1"),
                  QStringLiteral("text2"), QStringLiteral("text4"), QStringLiteral("text5"),
                  QStringLiteral("tramount"), QStringLiteral("carriage"), QStringLiteral("Discount"),
                  QStringLiteral("\"Cancel\"")},
                 rows))
            out << SchemaObject{QStringLiteral("trigger"), t.name, QStringLiteral("Transactions"), t.sql};
        return out;
    }();
    return list;
}

QList<SchemaObject> objects()
{
    return tableObjects(Table, triggers());
}

// The rows of the grains from the documents.
QString fromDocuments(const QList<int>& grains = {0, 1, 2})
{
    QStringList parts;
    for (const int grain : grains)
        parts << QStringLiteral("SELECT ") + of(QStringLiteral("t"), grain, {}) +
                     QStringLiteral(" FROM Transactions t WHERE ") + live(QStringLiteral("t")) +
                     QStringLiteral(" AND ") + keptTypes(QStringLiteral("t"));
    return QStringLiteral(
               "SELECT Grain, FYID, TranType, Period, PartyCode, EmpID, Text1, Text2, Text4, Text5,"
               " SUM(Documents) AS Documents, SUM(Amount) AS Amount, SUM(Carriage) AS Carriage,"
               " SUM(Discount) AS Discount FROM (SELECT * FROM (") +
           parts.join(QStringLiteral(") UNION ALL SELECT * FROM (")) +
           QStringLiteral(")) GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10");
}

QList<KeptBalances::Difference> compare(const Database& db)
{
    // Rows whose documents have all gone count as none.
    QString keys = Key;
    return KeptBalances::differences(db, Table, keys.split(QStringLiteral(", ")), Sums,
                                     {QStringLiteral("Documents")}, fromDocuments());
}

// The days from the documents, then each coarser grain from the one below: one pass over the year.
void rebuild(const Database& db)
{
    const QString into = QStringLiteral("INSERT INTO PartyTotals (") + Key + QStringLiteral(", ") +
                         Sums.join(QStringLiteral(", ")) + ") ";
    db.exec(QStringLiteral("DELETE FROM PartyTotals"));
    db.exec(into + fromDocuments({2}));
    for (const auto& [grain, period] : {std::pair{1, "substr(\"Period\", 1, 7)"}, std::pair{0, "''"}})
        db.exec(into + QStringLiteral(
                           "SELECT %1, FYID, TranType, %2, PartyCode, EmpID, Text1, Text2, Text4, Text5,"
                           " SUM(Documents), SUM(Amount), SUM(Carriage), SUM(Discount) FROM PartyTotals"
                           // By position: the server groups by no constant period.
                           " WHERE Grain = %3 GROUP BY 2, 3, 4, 5, 6, 7, 8, 9, 10")
                           .arg(grain)
                           .arg(QString::fromLatin1(period))
                           .arg(grain + 1));
}

KeptKind kind(const Database& db)
{
    return tableKind(db, Table, objects, triggers, compare, rebuild);
}

} // namespace PartyTotalRows

// The item sums of the trade documents' lines: per year, type, the year, a month or a day and
// item, so that a summary per item reads a row per item and an item's analysis a few rows. The
// lowest and highest rate cannot be taken back as a sum can: when a line goes, its row's are
// worked out again from the item's lines of that month or day (a few, read from the kept item
// lines by item, year and date), and the year's from its months.
namespace ItemTradeRows {

const QString Table = QStringLiteral("ItemTrade");
const QString Key = QStringLiteral("Grain, FYID, TranType, \"Period\", ItemCode");
const QStringList Amounts{QStringLiteral("Crtn"),      QStringLiteral("Bonus"),    QStringLiteral("QtyIn"),
                          QStringLiteral("QtyOut"),    QStringLiteral("GrossAmt"), QStringLiteral("DiscAmt"),
                          QStringLiteral("ItemValue"), QStringLiteral("RateSum")};
const QString Columns = QStringLiteral(
    "Lines, Crtn, Bonus, QtyIn, QtyOut, GrossAmt, DiscAmt, ItemValue, RateSum, Rates, MinRate, MaxRate");

// The sales tax documents move no stock, but the item analyses add up their lines.
QString keptTypes(const QString& header)
{
    return QStringLiteral("%1.TranType IN (21, 22, 25, 31, 32, 35)").arg(header);
}

// The key and sums of the line `l` of the document `t` at a grain, as a select list; taken away
// with `subtract`, which leaves the rates' extremes to the repair.
QString of(const QString& l, const QString& t, int grain, bool subtract)
{
    const QString s = subtract ? QStringLiteral("-") : QString();
    return QStringLiteral(
               "%3 AS Grain, COALESCE(%2.FYID, 0) AS FYID, %2.TranType AS TranType, %4 AS Period, "
               "COALESCE(%1.ItemCode, '') AS ItemCode, %5 1 AS Lines, %5 COALESCE(%1.Crtn, 0) AS Crtn, "
               "%5 COALESCE(%1.Bonus, 0) AS Bonus, %5 COALESCE(%1.StockIn, 0) AS QtyIn, "
               "%5 COALESCE(%1.StockOut, 0) AS QtyOut, %5 COALESCE(%1.GrossAmt, 0) AS GrossAmt, "
               "%5 COALESCE(%1.DiscAmt, 0) AS DiscAmt, %5 COALESCE(%1.ItemValue, 0) AS ItemValue, "
               "%5 COALESCE(%1.Rate, 0) AS RateSum, %5 (%1.Rate IS NOT NULL) AS Rates, "
               "%6 AS MinRate, %6 AS MaxRate")
        .arg(l, t)
        .arg(grain < 0 ? QStringLiteral("g.Grain") : QString::number(grain))
        .arg(periodOf(grain, t + QStringLiteral(".TranDate")), s, subtract ? QStringLiteral("NULL") : l + QStringLiteral(".Rate"));
}

QString upsert(const QString& select)
{
    QStringList sets;
    for (const QString& c : Amounts)
        // A row whose lines have all gone holds exact zeros, not a residue.
        sets << QStringLiteral("%1 = CASE WHEN Lines + excluded.Lines = 0 THEN 0 ELSE %1 + excluded.%1 END")
                    .arg(c);
    sets << QStringLiteral("Rates = Rates + excluded.Rates")
         << QStringLiteral(
                "MinRate = CASE WHEN excluded.MinRate IS NULL THEN MinRate WHEN MinRate IS NULL THEN "
                "excluded.MinRate ELSE MIN(MinRate, excluded.MinRate) END")
         << QStringLiteral(
                "MaxRate = CASE WHEN excluded.MaxRate IS NULL THEN MaxRate WHEN MaxRate IS NULL THEN "
                "excluded.MaxRate ELSE MAX(MaxRate, excluded.MaxRate) END")
         << QStringLiteral("Lines = Lines + excluded.Lines");
    return QStringLiteral("    INSERT INTO ItemTrade (") + Key + QStringLiteral(", ") + Columns +
           QStringLiteral(")\n    ") + select + QStringLiteral("\n    ON CONFLICT (") + Key +
           QStringLiteral(") DO UPDATE SET ") + sets.join(QStringLiteral(", ")) + QStringLiteral(";\n");
}

// The lines `l` (of `from`, under `where`) of the document `t` added to (or taken from) each grain,
// in one statement.
QString rows(const QString& l, const QString& t, const QString& from, const QString& where, bool subtract)
{
    return upsert(QStringLiteral("SELECT ") + of(l, t, -1, subtract) + from + QStringLiteral(", ") +
                  KeptBalances::grainTable({0, 1, 2}) + QStringLiteral(" WHERE ") + where);
}

// The month rows of a year row, from the year's just worked out. A month's rows are keyed before
// the item too: the item's months are sought one by one, from the first to the last month of its
// kept lines in the year (a seek each), and the undated ones. Each LIMIT keeps its select a row of
// its own, worked out once: the first and last dates read once each, and the span from them once,
// not again for each number it is compared with.
QString yearMonths()
{
    QStringList steps;
    for (int m = 0; m < 240; ++m)
        steps << QString::number(m);
    const QString line =
        QStringLiteral("SELECT %1(k.TranDate) FROM ItemLines k WHERE k.ItemCode = ItemTrade.ItemCode AND "
                       "k.FYID = ItemTrade.FYID AND k.TranDate > ''");
    // The months between the first and the last as a number, so that only the item's are dated.
    const QString months =
        QStringLiteral("(CAST(substr(%1, 1, 4) AS INTEGER) * 12 + CAST(substr(%1, 6, 2) AS INTEGER))");
    return QStringLiteral(
               " FROM ItemTrade m WHERE m.Grain = 1 AND m.FYID = ItemTrade.FYID AND m.TranType = "
               "ItemTrade.TranType AND m.\"Period\" IN (SELECT '' UNION ALL SELECT substr(date(b.First, '+' "
               "|| j.value || ' months'), 1, 7) FROM (SELECT substr(Lo, 1, 7) || '-01' AS First, %4 - %5 "
               "AS Span FROM (SELECT (%1) AS Lo, (%2) AS Hi LIMIT 1) LIMIT 1) b, json_each('[%3]') j WHERE "
               "j.value <= b.Span) AND m.ItemCode = ItemTrade.ItemCode")
        .arg(line.arg(QStringLiteral("MIN")), line.arg(QStringLiteral("MAX")), steps.join(u','),
             months.arg(QStringLiteral("Hi")), months.arg(QStringLiteral("Lo")));
}

// The rates' extremes of the rows that `keys` picks at a grain (a condition on their key) worked
// out again from the lines that count, leaving out the document `gone` (one being deleted).
QString repair(const std::function<QString(int grain)>& keys, const QString& gone)
{
    // The days first, from their lines; then each month from its days' rows, which are a few where
    // its lines are hundreds.
    const QString lines =
        QStringLiteral(
            " FROM ItemLines k INNER JOIN StockFlow f ON f.FlowId = k.FlowId INNER JOIN "
            "Transactions x ON x.TranNo = f.TranNo WHERE k.ItemCode = ItemTrade.ItemCode AND k.FYID = "
            "ItemTrade.FYID AND k.TranDate = ItemTrade.\"Period\" AND k.TranType = ItemTrade.TranType AND "
            "f.ItemCode = ItemTrade.ItemCode AND COALESCE(x.FYID, 0) = ItemTrade.FYID AND x.TranType = "
            "ItemTrade.TranType AND COALESCE(x.TranDate, '') = ItemTrade.\"Period\" AND "
            "COALESCE(x.\"Cancel\", 0) = 0%1")
            .arg(gone.isEmpty() ? QString() : QStringLiteral(" AND x.TranNo <> ") + gone);
    // A day's rows are keyed before the item: the month's days are sought one by one.
    QStringList dates;
    for (int d = 1; d <= 31; ++d)
        dates << QStringLiteral("ItemTrade.\"Period\" || '-%1'").arg(d, 2, 10, QLatin1Char('0'));
    const QString days = QStringLiteral(" FROM ItemTrade d WHERE d.Grain = 2 AND d.FYID = ItemTrade.FYID AND "
                                        "d.TranType = ItemTrade.TranType AND d.\"Period\" IN (%1) AND "
                                        "d.ItemCode = ItemTrade.ItemCode")
                             .arg(dates.join(QStringLiteral(", ")));
    // Both extremes from one reading of the rows.
    return QStringLiteral("    UPDATE ItemTrade SET (MinRate, MaxRate) = (SELECT MIN(f.Rate), MAX(f.Rate)%1)\n"
                          "    WHERE Grain = 2 AND %2;\n")
               .arg(lines, keys(2)) +
           QStringLiteral("    UPDATE ItemTrade SET (MinRate, MaxRate) = (SELECT MIN(d.MinRate), "
                          "MAX(d.MaxRate)%1)\n    WHERE Grain = 1 AND %2;\n")
               .arg(days, keys(1)) +
           QStringLiteral("    UPDATE ItemTrade SET (MinRate, MaxRate) = (SELECT MIN(m.MinRate), "
                          "MAX(m.MaxRate)%1)\n    WHERE Grain = 0 AND %2;\n")
               .arg(yearMonths(), keys(0));
}

const QList<SchemaObject>& triggers()
{
    static const QList<SchemaObject> list = [] {
        const QString header = QStringLiteral(" FROM Transactions t");
        const QString ofLine = QStringLiteral("t.TranNo = %1.TranNo AND ") + live(QStringLiteral("t")) +
                               QStringLiteral(" AND ") + keptTypes(QStringLiteral("t"));
        // The row of one line at a grain, its key compared column by column, each to one value or
        // list: SQLite seeks a row-value IN on the first columns of the key only, and reads every
        // row of the year and type.
        auto lineKey = [](const QString& l) {
            return [l](int grain) {
                const QString of = QStringLiteral(" FROM Transactions t WHERE t.TranNo = %1.TranNo)").arg(l);
                // A day (or month) worked out again whose extremes still reach the line's rate
                // kept them: an extreme moves only when its last line goes, and then it moves past
                // that rate. So its month (or year) keeps its own too, and is not worked out again.
                auto keptByFiner = [&l, &of](int finer) {
                    return QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM ItemTrade c WHERE c.Grain = %1 AND "
                                          "c.FYID = ItemTrade.FYID AND c.TranType = ItemTrade.TranType AND "
                                          "c.\"Period\" = (SELECT ")
                               .arg(finer) +
                           periodOf(finer, QStringLiteral("t.TranDate")) + of +
                           QStringLiteral(" AND c.ItemCode = ItemTrade.ItemCode AND c.MinRate <= %1.Rate AND "
                                          "c.MaxRate >= %1.Rate)")
                               .arg(l);
                };
                return QStringLiteral("FYID = (SELECT COALESCE(t.FYID, 0)") + of +
                       QStringLiteral(" AND TranType = (SELECT t.TranType") + of +
                       QStringLiteral(" AND \"Period\" = (SELECT ") +
                       periodOf(grain, QStringLiteral("t.TranDate")) + of +
                       QStringLiteral(" AND ItemCode = COALESCE(%1.ItemCode, '')").arg(l) +
                       // A line whose rate lies inside the row's extremes leaves them as they are.
                       QStringLiteral(" AND %1.Rate IS NOT NULL AND (MinRate IS NULL OR MaxRate IS NULL OR "
                                      "%1.Rate <= MinRate OR %1.Rate >= MaxRate)")
                           .arg(l) +
                       (grain == 2 ? QString() : keptByFiner(grain + 1));
            };
        };
        // The rows of a document's lines at a grain.
        auto docKeys = [](const QString& d) {
            return [d](int grain) {
                return QStringLiteral(
                           "FYID = COALESCE(%1.FYID, 0) AND TranType = %1.TranType AND \"Period\" = ")
                           .arg(d) +
                       periodOf(grain, d + QStringLiteral(".TranDate")) +
                       QStringLiteral(
                           " AND ItemCode IN (SELECT COALESCE(f.ItemCode, '') FROM StockFlow f WHERE "
                           "f.TranNo = %1.TranNo)")
                           .arg(d);
            };
        };
        const QString lineWatched = QStringLiteral(
            "TranNo, ItemCode, Crtn, Bonus, StockIn, StockOut, Rate, GrossAmt, DiscAmt, ItemValue");
        const QStringList lineCols = lineWatched.split(QStringLiteral(", "));
        const QStringList headerCols{QStringLiteral("TranNo"), QStringLiteral("FYID"),
                                     QStringLiteral("TranType"), QStringLiteral("TranDate"),
                                     QStringLiteral("\"Cancel\"")};
        const QString linesOf = QStringLiteral(" FROM StockFlow f");
        auto docLive = [](const QString& d) {
            return QStringLiteral("f.TranNo = %1.TranNo AND ").arg(d) + live(d) + QStringLiteral(" AND ") +
                   keptTypes(d);
        };
        QList<SchemaObject> out;
        out << trigger(QStringLiteral("trItemTradeLineInsert"), QStringLiteral("AFTER INSERT ON StockFlow"),
                       rows(QStringLiteral("NEW"), QStringLiteral("t"), header,
                            ofLine.arg(QStringLiteral("NEW")), false));
        out << trigger(QStringLiteral("trItemTradeLineDelete"), QStringLiteral("AFTER DELETE ON StockFlow"),
                       rows(QStringLiteral("OLD"), QStringLiteral("t"), header,
                            ofLine.arg(QStringLiteral("OLD")), true) +
                           repair(lineKey(QStringLiteral("OLD")), {}));
        out << trigger(QStringLiteral("trItemTradeLineUpdate"),
                       QStringLiteral("AFTER UPDATE OF %1 ON StockFlow\nWHEN %2")
                           .arg(lineWatched, whenChanged(lineCols)),
                       rows(QStringLiteral("OLD"), QStringLiteral("t"), header,
                            ofLine.arg(QStringLiteral("OLD")), true) +
                           repair(lineKey(QStringLiteral("OLD")), {}) +
                           rows(QStringLiteral("NEW"), QStringLiteral("t"), header,
                                ofLine.arg(QStringLiteral("NEW")), false));
        out << trigger(
            QStringLiteral("trItemTradeDocumentInsert"), QStringLiteral("AFTER INSERT ON Transactions"),
            rows(QStringLiteral("f"), QStringLiteral("NEW"), linesOf, docLive(QStringLiteral("NEW")), false));
        out << trigger(
            QStringLiteral("trItemTradeDocumentDelete"), QStringLiteral("BEFORE DELETE ON Transactions"),
            rows(QStringLiteral("f"), QStringLiteral("OLD"), linesOf, docLive(QStringLiteral("OLD")), true) +
                repair(docKeys(QStringLiteral("OLD")), QStringLiteral("OLD.TranNo")));
        out << trigger(
            QStringLiteral("trItemTradeDocumentUpdate"),
            QStringLiteral("AFTER UPDATE OF %1 ON Transactions\nWHEN %2")
                .arg(headerCols.join(QStringLiteral(", ")), whenChanged(headerCols)),
            rows(QStringLiteral("f"), QStringLiteral("OLD"), linesOf, docLive(QStringLiteral("OLD")), true) +
                repair(docKeys(QStringLiteral("OLD")), {}) +
                rows(QStringLiteral("f"), QStringLiteral("NEW"), linesOf, docLive(QStringLiteral("NEW")),
                     false));
        return out;
    }();
    return list;
}

QList<SchemaObject> objects()
{
    return tableObjects(Table, triggers());
}

// The rows of the grains from the lines.
QString fromLines(const QList<int>& grains = {0, 1, 2})
{
    QStringList parts;
    for (const int grain : grains)
        parts << QStringLiteral("SELECT ") + of(QStringLiteral("l"), QStringLiteral("t"), grain, false) +
                     QStringLiteral(
                         " FROM StockFlow l INNER JOIN Transactions t ON t.TranNo = l.TranNo WHERE ") +
                     live(QStringLiteral("t")) + QStringLiteral(" AND ") + keptTypes(QStringLiteral("t"));
    return QStringLiteral(
               "SELECT Grain, FYID, TranType, Period, ItemCode COLLATE NOCASE AS ItemCode, SUM(Lines) AS Lines,"
               " SUM(Crtn) AS Crtn,"
               " SUM(Bonus) AS Bonus, SUM(QtyIn) AS QtyIn, SUM(QtyOut) AS QtyOut, SUM(GrossAmt) AS"
               " GrossAmt, SUM(DiscAmt) AS DiscAmt, SUM(ItemValue) AS ItemValue, SUM(RateSum) AS"
               " RateSum, SUM(Rates) AS Rates, MIN(MinRate) AS MinRate,"
               " MAX(MaxRate) AS MaxRate FROM (SELECT * FROM (") +
           parts.join(QStringLiteral(") UNION ALL SELECT * FROM (")) +
           QStringLiteral(")) GROUP BY Grain, FYID, TranType, Period, ItemCode COLLATE NOCASE");
}

QList<KeptBalances::Difference> compare(const Database& db)
{
    QString keys = Key;
    return KeptBalances::differences(db, Table, keys.split(QStringLiteral(", ")),
                                     Amounts + QStringList{QStringLiteral("Lines"), QStringLiteral("Rates"),
                                                           QStringLiteral("MinRate"),
                                                           QStringLiteral("MaxRate")},
                                     {QStringLiteral("Lines"), QStringLiteral("Rates")}, fromLines());
}

// The days from the lines, then the months from the days and the year from the months: one pass
// over the lines.
void rebuild(const Database& db)
{
    const QString into = QStringLiteral("INSERT INTO ItemTrade (") + Key + QStringLiteral(", ") + Columns +
                         QStringLiteral(") ");
    db.exec(QStringLiteral("DELETE FROM ItemTrade"));
    db.exec(into + fromLines({2}));
    for (const auto& [grain, period] : {std::pair{1, "substr(\"Period\", 1, 7)"}, std::pair{0, "''"}})
        db.exec(into +
                QStringLiteral("SELECT %1, FYID, TranType, %2, ItemCode, SUM(Lines), SUM(Crtn), SUM(Bonus),"
                               " SUM(QtyIn), SUM(QtyOut), SUM(GrossAmt), SUM(DiscAmt), SUM(ItemValue),"
                               " SUM(RateSum), SUM(Rates), MIN(MinRate), MAX(MaxRate) FROM ItemTrade"
                               " WHERE Grain = %3 GROUP BY 2, 3, 4, 5")
                    .arg(grain)
                    .arg(QString::fromLatin1(period))
                    .arg(grain + 1));
}

KeptKind kind(const Database& db)
{
    return tableKind(db, Table, objects, triggers, compare, rebuild);
}

} // namespace ItemTradeRows

// The codes whose stored running balances may no longer hold, per year: items for the stock
// balances, accounts for the ledger's. Marked by the lines and documents that move a balance (a
// line's code, amounts, document or place in the order; a document's year, date, type or cancel
// mark; a balance written by anyone but the rewrite), so that the rewrite recomputes only those.
// A rebuild forgets what was written: the next rewrite of every year recomputes all its balances.
namespace RunRows {

// One kind of marks: its tables, the lines and code it marks, and what of them it watches.
struct Marks
{
    QString table;   // the marks: FYID and the code
    QString written; // the years written, with Writing set inside the rewrite's own transaction
    QString setting; // its column of the setting the balances were written under; empty: none
    QString lines;
    QString code;
    QString none; // a missing code
    QString prefix;
    QStringList lineWatched;
    QStringList balances;
    // The document `header` counts for these balances.
    QString (*counts)(const QString& header);

    QString codeOf(const QString& line) const
    {
        return QStringLiteral("COALESCE(%1.%2, %3)").arg(line, code, none);
    }

    // The code of the line `line` marked under its document's year, when the document counts.
    QString markLine(const QString& line) const
    {
        return QStringLiteral("    INSERT OR IGNORE INTO %1 (FYID, %2)\n"
                              "    SELECT COALESCE(t.FYID, 0), %3 FROM Transactions t"
                              " WHERE t.TranNo = %4.TranNo AND %5;\n")
            .arg(table, code, codeOf(line), line, counts(QStringLiteral("t")));
    }

    // The codes of the lines of the document `tranNo` marked under the year of `doc` (the document
    // as it was or is), when `doc` counts.
    QString markLines(const QString& doc, const QString& tranNo) const
    {
        return QStringLiteral("    INSERT OR IGNORE INTO %1 (FYID, %2)\n"
                              "    SELECT DISTINCT COALESCE(%3.FYID, 0), %4 FROM %5 f"
                              " WHERE f.TranNo = %6 AND %7;\n")
            .arg(table, code, doc, codeOf(QStringLiteral("f")), lines, tranNo, counts(doc));
    }

    QList<SchemaObject> triggers() const
    {
        const QStringList headerWatched{QStringLiteral("FYID"), QStringLiteral("TranDate"),
                                        QStringLiteral("TranType"), QStringLiteral("\"Cancel\"")};
        const QString balanceChanged =
            balances.size() > 1 ? u'(' + whenChanged(balances) + u')' : whenChanged(balances);
        QList<SchemaObject> out;
        out << trigger(prefix + QStringLiteral("LineInsert"), QStringLiteral("AFTER INSERT ON ") + lines,
                       markLine(QStringLiteral("NEW")));
        // A line that goes with its document is marked by the document's delete: by then the
        // document is no longer there to find the year by.
        out << trigger(prefix + QStringLiteral("LineDelete"), QStringLiteral("AFTER DELETE ON ") + lines,
                       markLine(QStringLiteral("OLD")));
        out << trigger(prefix + QStringLiteral("LineUpdate"),
                       QStringLiteral("AFTER UPDATE OF %1 ON %2\nWHEN %3")
                           .arg(lineWatched.join(QStringLiteral(", ")), lines, whenChanged(lineWatched)),
                       markLine(QStringLiteral("OLD")) + markLine(QStringLiteral("NEW")));
        out << trigger(prefix + QStringLiteral("Balance"),
                       QStringLiteral("AFTER UPDATE OF %1 ON %2\nWHEN %3 AND NOT EXISTS (SELECT 1 FROM %4 "
                                      "WHERE Writing = 1)")
                           .arg(balances.join(QStringLiteral(", ")), lines, balanceChanged, written),
                       markLine(QStringLiteral("NEW")));
        out << trigger(prefix + QStringLiteral("DocumentDelete"),
                       QStringLiteral("BEFORE DELETE ON Transactions\nWHEN ") + counts(QStringLiteral("OLD")),
                       markLines(QStringLiteral("OLD"), QStringLiteral("OLD.TranNo")));
        out << trigger(prefix + QStringLiteral("DocumentUpdate"),
                       QStringLiteral("AFTER UPDATE OF %1 ON Transactions\nWHEN (%2) AND (%3 OR %4)")
                           .arg(headerWatched.join(QStringLiteral(", ")), whenChanged(headerWatched),
                                counts(QStringLiteral("OLD")), counts(QStringLiteral("NEW"))),
                       markLines(QStringLiteral("OLD"), QStringLiteral("NEW.TranNo")) +
                           markLines(QStringLiteral("NEW"), QStringLiteral("NEW.TranNo")));
        return out;
    }

    QList<SchemaObject> made; // triggers(), made once

    QList<SchemaObject> objects() const { return tableObjects(table, made) + tableObjects(written, {}); }

    void rebuild(const Database& db) const
    {
        db.exec(QStringLiteral("DELETE FROM ") + table);
        db.exec(QStringLiteral("DELETE FROM ") + written);
    }

    // Nothing to compare with the documents: the marks say what the last rewrite left, not what
    // the documents hold. Made afresh, they are empty.
    KeptKind kind(const Database& db) const
    {
        KeptKind k;
        k.present = [&db, this] { return SqlResource::present(db, objects()); };
        k.make = [&db, this] {
            for (const SchemaObject& t : made)
                db.exec(QStringLiteral("DROP TRIGGER IF EXISTS ") + Database::quoted(t.name));
            db.exec(QStringLiteral("DROP TABLE IF EXISTS ") + table);
            db.exec(QStringLiteral("DROP TABLE IF EXISTS ") + written);
            for (const SchemaObject& o : objects())
                db.exec(o.sql);
        };
        k.agrees = [] { return true; };
        k.rebuild = [&db, this] { rebuild(db); };
        return k;
    }
};

Marks withTriggers(Marks m)
{
    m.made = m.triggers();
    return m;
}

// The document `header` counts and is of a type that moves stock under either setting: lines of
// any such type mark, since the setting the balances were written under is kept beside them.
QString movesStock(const QString& header)
{
    QStringList types;
    for (const int t : KeptBalances::ItemStockTypes::moving)
        types << QString::number(t);
    types << QString::number(KeptBalances::ItemStockTypes::sold)
          << QString::number(KeptBalances::ItemStockTypes::delivered);
    return QStringLiteral("%1 AND %2.TranType IN (%3)")
        .arg(live(header), header, types.join(QStringLiteral(", ")));
}

const Marks& stock()
{
    static const Marks marks =
        withTriggers({QStringLiteral("StockRunsStale"),
                      QStringLiteral("StockRunsWritten"),
                      QStringLiteral("InvMove"),
                      QStringLiteral("StockFlow"),
                      QStringLiteral("ItemCode"),
                      QStringLiteral("''"),
                      QStringLiteral("trStockRuns"),
                      {QStringLiteral("FlowId"), QStringLiteral("TranNo"), QStringLiteral("ItemCode"),
                       QStringLiteral("StockIn"), QStringLiteral("StockOut")},
                      {QStringLiteral("Balance")},
                      movesStock});
    return marks;
}

const Marks& ledger()
{
    static const Marks marks =
        withTriggers({QStringLiteral("AccRunsStale"),
                      QStringLiteral("AccRunsWritten"),
                      {},
                      QStringLiteral("SubTransactions"),
                      QStringLiteral("AccCode"),
                      QStringLiteral("0"),
                      QStringLiteral("trAccRuns"),
                      {QStringLiteral("Serial"), QStringLiteral("TranNo"), QStringLiteral("AccCode"),
                       QStringLiteral("Debit"), QStringLiteral("Credit")},
                      {QStringLiteral("Balance"), QStringLiteral("\"Status\"")},
                      live});
    return marks;
}

} // namespace RunRows

// The item history an earlier version kept beside the item lines, and the triggers that wrote it.
const char* const OldHistoryTriggers[] = {"LineInsert",     "LineDelete",     "LineUpdate",
                                          "DocumentInsert", "DocumentDelete", "DocumentUpdate"};

bool oldHistoryStands(const Database& db)
{
    // A server book was never made by a version that kept it.
    if (db.dialect().isServer())
        return false;
    return db
        .scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM sqlite_master WHERE tbl_name = ? COLLATE NOCASE"
                               " OR (type = 'trigger' AND name LIKE ? ESCAPE '!'))"),
                {OldHistory, QStringLiteral("tr") + OldHistory + QStringLiteral("%")})
        .toBool();
}

void dropOldHistory(const Database& db)
{
    for (const char* t : OldHistoryTriggers)
        db.exec(QStringLiteral("DROP TRIGGER IF EXISTS ") +
                Database::quoted(QStringLiteral("tr") + OldHistory + QLatin1String(t)));
    db.exec(QStringLiteral("DROP TABLE IF EXISTS ") + OldHistory);
}

} // namespace

double dayTotal(const Database& db, int fyid, const QDate& day, const QList<int>& types, int negatedType)
{
    if (types.isEmpty())
        return 0;
    QVariantList params{negatedType, fyid, day.toString(Qt::ISODate)};
    for (const int t : types)
        params << t;
    const QVariant sum = db.scalar(
        QStringLiteral(
            "SELECT ROUND(SUM(CASE WHEN TranType = ? THEN -Amount ELSE Amount END), 2) FROM DayTotals"
            " WHERE FYID = ? AND TranDate = ? AND TranType IN (") +
            Database::marks(types.size()) + ')',
        params);
    return sum.toDouble();
}

bool isKeptTable(const QString& name)
{
    return name.compare(Days, Qt::CaseInsensitive) == 0 || name.compare(Lines, Qt::CaseInsensitive) == 0 ||
           name.compare(ItemLineTable, Qt::CaseInsensitive) == 0 ||
           name.compare(PartyTotalRows::Table, Qt::CaseInsensitive) == 0 ||
           name.compare(ItemTradeRows::Table, Qt::CaseInsensitive) == 0 ||
           name.compare(RunRows::stock().table, Qt::CaseInsensitive) == 0 ||
           name.compare(RunRows::stock().written, Qt::CaseInsensitive) == 0 ||
           name.compare(RunRows::ledger().table, Qt::CaseInsensitive) == 0 ||
           name.compare(RunRows::ledger().written, Qt::CaseInsensitive) == 0;
}

namespace {
const RunRows::Marks& runsOf(Runs runs)
{
    return runs == Runs::Stock ? RunRows::stock() : RunRows::ledger();
}
} // namespace

std::optional<QString> writtenUnder(const Database& db, Runs runs, int fyid)
{
    const RunRows::Marks& r = runsOf(runs);
    const QVariant setting =
        db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE FYID = ?")
                      .arg(r.setting.isEmpty() ? QStringLiteral("''") : r.setting, r.written),
                  {fyid});
    if (setting.isNull())
        return std::nullopt;
    return setting.toString();
}

void writing(const Database& db, Runs runs, int fyid, const QString& setting)
{
    const RunRows::Marks& r = runsOf(runs);
    if (r.setting.isEmpty()) {
        db.exec(QStringLiteral("INSERT INTO %1 (FYID, Writing) VALUES (?, 1) "
                               "ON CONFLICT (FYID) DO UPDATE SET Writing = 1")
                    .arg(r.written),
                {fyid});
        return;
    }
    // No setting is kept as an empty text, not as none.
    db.exec(QStringLiteral("INSERT INTO %1 (FYID, %2, Writing) VALUES (?, ?, 1) "
                           "ON CONFLICT (FYID) DO UPDATE SET %2 = excluded.%2, Writing = 1")
                .arg(r.written, r.setting),
            {fyid, setting.isNull() ? QStringLiteral("") : setting});
}

StaleRuns staleRuns(const Database& db, Runs runs, int fyid)
{
    const RunRows::Marks& r = runsOf(runs);
    StaleRuns out;
    out.codes =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE FYID = ?").arg(r.table), {fyid}).toLongLong();
    if (out.codes > 0)
        out.withoutCode =
            db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE FYID = ? AND %2 = %3)")
                          .arg(r.table, r.code, r.none),
                      {fyid})
                .toBool();
    return out;
}

void settleStaleFigures(const Database& db, Runs runs, int fyid)
{
    if (const QString figures =
            db.dialect().figuresOf(runsOf(runs).table, QStringLiteral("FYID = %1").arg(fyid));
        !figures.isEmpty())
        db.exec(figures);
}

void rewritten(const Database& db, Runs runs, int fyid)
{
    const RunRows::Marks& r = runsOf(runs);
    db.exec(QStringLiteral("DELETE FROM %1 WHERE FYID = ?").arg(r.table), {fyid});
    db.exec(QStringLiteral("UPDATE %1 SET Writing = 0 WHERE FYID = ?").arg(r.written), {fyid});
}

QList<KeptBalances::Difference> check(const Database& db)
{
    return compareDays(db) + compareAccountLines(db) + ItemLineRows::compare(db) +
           PartyTotalRows::compare(db) + ItemTradeRows::compare(db);
}

namespace {

// Rows written in the order of the table's key (`order`, the select's columns) and indexed
// afterwards: on a large book many times faster than keeping the indexes up row by row.
void refill(const Database& db, const QString& table, const QString& columns, const QString& select,
            const QString& order = QStringLiteral("1"))
{
    const QList<SchemaObject> indexes = schemaOf(table, QStringLiteral("index"));
    for (const SchemaObject& o : indexes)
        db.exec(QStringLiteral("DROP INDEX IF EXISTS ") + Database::quoted(o.name));
    db.exec(QStringLiteral("DELETE FROM ") + table);
    db.exec(QStringLiteral("INSERT INTO %1 (%2) %3 ORDER BY %4").arg(table, columns, select, order));
    for (const SchemaObject& o : indexes)
        db.exec(o.sql);
}

void rebuildDays(const Database& db)
{
    db.exec(QStringLiteral("DELETE FROM DayTotals"));
    db.exec(QStringLiteral("INSERT INTO DayTotals (FYID, TranDate, TranType, Amount, Documents") +
            daySumsColumns() + QStringLiteral(") ") + daysFromDocuments());
}

void rebuildAccountLines(const Database& db)
{
    refill(db, Lines, AccountLineColumns, accountLinesFromLines());
}

void ItemLineRows::rebuild(const Database& db)
{
    // Item, year, date, line: the key's columns in the select.
    refill(db, ItemLineTable, Columns, fromLines(), QStringLiteral("2, 3, 5, 1"));
}

} // namespace

void rebuild(const Database& db)
{
    Transaction tx(db);
    rebuildDays(db);
    rebuildAccountLines(db);
    ItemLineRows::rebuild(db);
    PartyTotalRows::rebuild(db);
    ItemTradeRows::rebuild(db);
    RunRows::stock().rebuild(db);
    RunRows::ledger().rebuild(db);
    tx.commit();
}

void suspend(const Database& db)
{
    dropOldHistory(db);
    for (const SchemaObject& t : triggers() + accountLineTriggers() + ItemLineRows::triggers() +
                                     PartyTotalRows::triggers() + ItemTradeRows::triggers() +
                                     RunRows::stock().made + RunRows::ledger().made)
        db.exec(QStringLiteral("DROP TRIGGER IF EXISTS ") + Database::quoted(t.name));
}

bool present(const Database& db)
{
    return SqlResource::present(db, dayObjects()) && SqlResource::present(db, accountLineObjects()) &&
           SqlResource::present(db, ItemLineRows::objects()) &&
           SqlResource::present(db, PartyTotalRows::objects()) &&
           SqlResource::present(db, ItemTradeRows::objects()) &&
           SqlResource::present(db, RunRows::stock().objects()) &&
           SqlResource::present(db, RunRows::ledger().objects()) && !oldHistoryStands(db);
}

bool bringUpToDate(const Database& db, bool verify)
{
    const bool oldHistory = oldHistoryStands(db);
    if (oldHistory)
        dropOldHistory(db);
    // Each kind is made on its own: a file that has one does not remake it to gain another.
    const bool days =
        tableKind(db, Days, dayObjects, triggers, compareDays, rebuildDays).bringUpToDate(db, verify);
    const bool accountLines = tableKind(db, Lines, accountLineObjects, accountLineTriggers,
                                        compareAccountLines, rebuildAccountLines)
                                  .bringUpToDate(db, verify);
    const bool itemLines = ItemLineRows::kind(db).bringUpToDate(db, verify);
    const bool parties = PartyTotalRows::kind(db).bringUpToDate(db, verify);
    const bool items = ItemTradeRows::kind(db).bringUpToDate(db, verify);
    bool stockRuns = RunRows::stock().kind(db).bringUpToDate(db, verify);
    bool ledgerRuns = RunRows::ledger().kind(db).bringUpToDate(db, verify);
    // The rewrites read the stale codes' lines from the item and ledger lines: balances written
    // from kept lines that were wrong are recomputed, every one.
    if (itemLines && !stockRuns) {
        RunRows::stock().rebuild(db);
        stockRuns = true;
    }
    if (accountLines && !ledgerRuns) {
        RunRows::ledger().rebuild(db);
        ledgerRuns = true;
    }
    return days || accountLines || itemLines || parties || items || stockRuns || ledgerRuns || oldHistory;
}

} // namespace KeptRows
