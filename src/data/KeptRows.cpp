#include "data/KeptRows.h"

#include "data/Database.h"
#include "data/KeptKind.h"
#include "data/SqlResource.h"

#include <QMap>
#include <QStringList>

namespace KeptRows {

namespace {

using SqlResource::SchemaObject;

const QString History = QStringLiteral("ItemHistory");
const QString Days = QStringLiteral("DayTotals");

const QString HistoryColumns =
    QStringLiteral("FlowId, ItemCode, FYID, TranType, PartyCode, TranDate, DocNo, Serial");

QString live(const QString& header)
{
    return QStringLiteral("COALESCE(%1.\"Cancel\", 0) = 0").arg(header);
}

// The history rows of the lines `line` of the documents `header`, as a select list.
QString historyOf(const QString& line, const QString& header)
{
    return QStringLiteral("SELECT %1.FlowId, %1.ItemCode, %2.FYID, %2.TranType, %2.partycode2, %2.TranDate, "
                          "%2.DocNo, %1.Serial")
        .arg(line, header);
}

QString historyInsert(const QString& select)
{
    return QStringLiteral("    INSERT OR REPLACE INTO ItemHistory (") + HistoryColumns +
           QStringLiteral(")\n    ") + select + QStringLiteral(";\n");
}

// A document's totals added to (or taken from) its day's row; nothing unless it counts.
QString dayUpsert(const QString& row, bool subtract)
{
    const QString sign = subtract ? QStringLiteral("-") : QString();
    return QStringLiteral(
               "    INSERT INTO DayTotals (FYID, TranDate, TranType, Amount, Documents)\n"
               "    SELECT COALESCE(%1.FYID, 0), COALESCE(%1.TranDate, ''), COALESCE(%1.TranType, 0), "
               "%2COALESCE(%1.tramount, 0), %2 1\n    WHERE %3\n"
               "    ON CONFLICT (FYID, TranDate, TranType) DO UPDATE SET"
               // A day whose documents have all gone holds an exact zero, not a residue.
               " Amount = CASE WHEN Documents + excluded.Documents = 0 THEN 0"
               " ELSE Amount + excluded.Amount END, Documents = Documents + excluded.Documents;\n")
        .arg(row, sign, live(row));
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

// A line's row follows the line and its document: made when both are there and the document
// counts, dropped when either goes. The document's delete is seen before the row goes, while
// its lines can still be found (the cascade removes them first otherwise).
const QList<SchemaObject>& triggers()
{
    static const QList<SchemaObject> list = [] {
        const QString lineOf = QStringLiteral(" FROM Transactions t WHERE t.TranNo = NEW.TranNo AND ") +
                               live(QStringLiteral("t"));
        const QString linesOf = QStringLiteral(" FROM StockFlow l WHERE l.TranNo = NEW.TranNo");
        const QString dropLine = QStringLiteral("    DELETE FROM ItemHistory WHERE FlowId = OLD.FlowId;\n");
        const QString dropLines = QStringLiteral("    DELETE FROM ItemHistory WHERE FlowId IN (SELECT FlowId "
                                                 "FROM StockFlow WHERE TranNo = OLD.TranNo);\n");
        const QStringList lineWatched = {QStringLiteral("TranNo"), QStringLiteral("ItemCode"),
                                         QStringLiteral("Serial")};
        const QStringList headerWatched = {QStringLiteral("TranNo"),    QStringLiteral("FYID"),
                                           QStringLiteral("TranType"),  QStringLiteral("partycode2"),
                                           QStringLiteral("TranDate"),  QStringLiteral("DocNo"),
                                           QStringLiteral("\"Cancel\"")};
        const QStringList dayWatched = {QStringLiteral("FYID"), QStringLiteral("TranType"),
                                        QStringLiteral("TranDate"), QStringLiteral("tramount"),
                                        QStringLiteral("\"Cancel\"")};
        QList<SchemaObject> out;
        out << trigger(QStringLiteral("trItemHistoryLineInsert"), QStringLiteral("AFTER INSERT ON StockFlow"),
                       historyInsert(historyOf(QStringLiteral("NEW"), QStringLiteral("t")) + lineOf));
        out << trigger(QStringLiteral("trItemHistoryLineDelete"), QStringLiteral("AFTER DELETE ON StockFlow"),
                       dropLine);
        out << trigger(QStringLiteral("trItemHistoryLineUpdate"),
                       QStringLiteral("AFTER UPDATE OF %1 ON StockFlow\nWHEN %2")
                           .arg(lineWatched.join(QStringLiteral(", ")), whenChanged(lineWatched)),
                       dropLine +
                           historyInsert(historyOf(QStringLiteral("NEW"), QStringLiteral("t")) + lineOf));
        out << trigger(QStringLiteral("trItemHistoryDocumentInsert"),
                       QStringLiteral("AFTER INSERT ON Transactions\nWHEN ") + live(QStringLiteral("NEW")),
                       historyInsert(historyOf(QStringLiteral("l"), QStringLiteral("NEW")) + linesOf));
        out << trigger(QStringLiteral("trItemHistoryDocumentDelete"),
                       QStringLiteral("BEFORE DELETE ON Transactions"), dropLines);
        out << trigger(QStringLiteral("trItemHistoryDocumentUpdate"),
                       QStringLiteral("AFTER UPDATE OF %1 ON Transactions\nWHEN %2")
                           .arg(headerWatched.join(QStringLiteral(", ")), whenChanged(headerWatched)),
                       dropLines +
                           historyInsert(historyOf(QStringLiteral("l"), QStringLiteral("NEW")) + linesOf +
                                         QStringLiteral(" AND ") + live(QStringLiteral("NEW"))));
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

QList<SchemaObject> schemaOf(const QString& table, const QString& type)
{
    QList<SchemaObject> out;
    for (const SchemaObject& o : SqlResource::schemaObjects())
        if (o.type == type && o.table.compare(table, Qt::CaseInsensitive) == 0)
            out << o;
    return out;
}

// The tables and their indexes as the schema makes them, then the triggers.
QList<SchemaObject> objects()
{
    QList<SchemaObject> out;
    for (const SchemaObject& o : SqlResource::schemaObjects())
        if (isKeptTable(o.table))
            out << o;
    return out + triggers();
}

QString historyFromLines()
{
    return historyOf(QStringLiteral("l"), QStringLiteral("t")) +
           QStringLiteral(" FROM StockFlow l INNER JOIN Transactions t ON t.TranNo = l.TranNo WHERE ") +
           live(QStringLiteral("t"));
}

QString daysFromDocuments()
{
    return QStringLiteral("SELECT COALESCE(FYID, 0) AS FYID, COALESCE(TranDate, '') AS TranDate, "
                          "COALESCE(TranType, 0) AS TranType, SUM(COALESCE(tramount, 0)) AS Amount, "
                          "COUNT(*) AS Documents FROM Transactions t WHERE ") +
           live(QStringLiteral("t")) + QStringLiteral(" GROUP BY 1, 2, 3");
}

QString rowText(const Recordset& r, int row, int from)
{
    QStringList parts;
    for (int c = from; c < r.columns().size(); ++c)
        parts << r.columns().at(c) + '=' +
                     (r.value(row, c).isNull() ? QStringLiteral("NULL") : r.value(row, c).toString());
    return parts.join(' ');
}

// Rows on one side only, paired by line: a row that differs shows on both.
QList<KeptBalances::Difference> compareHistory(const Database& db)
{
    const QString kept = QStringLiteral("SELECT ") + HistoryColumns + QStringLiteral(" FROM ItemHistory");
    const QString lines = historyFromLines();
    const Recordset r =
        db.query(QStringLiteral("SELECT 'kept' AS Side, * FROM (") + kept + QStringLiteral(" EXCEPT ") +
                 lines + QStringLiteral(") UNION ALL SELECT 'lines', * FROM (") + lines +
                 QStringLiteral(" EXCEPT ") + kept + QStringLiteral(") LIMIT 1000"));
    QMap<qint64, KeptBalances::Difference> byLine;
    for (int i = 0; i < r.recordCount(); ++i) {
        const qint64 flowId = r.value(i, 1).toLongLong();
        KeptBalances::Difference& d = byLine[flowId];
        d.table = History;
        d.key = QStringLiteral("FlowId ") + QString::number(flowId);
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

QList<KeptBalances::Difference> compareDays(const Database& db)
{
    const Recordset r = db.query(
        QStringLiteral(
            "SELECT FYID, TranDate, TranType, SUM(kAmount), SUM(kDocuments), SUM(aAmount), SUM(aDocuments)"
            " FROM (SELECT FYID, TranDate, TranType, Amount AS kAmount, Documents AS kDocuments,"
            " 0 AS aAmount, 0 AS aDocuments FROM DayTotals UNION ALL SELECT FYID, TranDate, TranType,"
            " 0, 0, Amount, Documents FROM (") +
        daysFromDocuments() +
        QStringLiteral(")) GROUP BY 1, 2, 3 HAVING ROUND(SUM(kAmount) - SUM(aAmount), 2) <> 0"
                       " OR SUM(kDocuments) <> SUM(aDocuments) LIMIT 1000"));
    QList<KeptBalances::Difference> out;
    for (int i = 0; i < r.recordCount(); ++i) {
        auto text = [&](int amount, int count) {
            if (r.value(i, count).toLongLong() == 0 && r.value(i, amount).toDouble() == 0)
                return QStringLiteral("none");
            return QStringLiteral("Amount=%1 Documents=%2")
                .arg(QString::number(r.value(i, amount).toDouble(), 'f', 2), r.value(i, count).toString());
        };
        out << KeptBalances::Difference{
            Days,
            QStringList{r.value(i, 0).toString(), r.value(i, 1).toString(), r.value(i, 2).toString()}.join(
                QStringLiteral(" / ")),
            text(3, 4), text(5, 6)};
    }
    return out;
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
    return name.compare(History, Qt::CaseInsensitive) == 0 || name.compare(Days, Qt::CaseInsensitive) == 0;
}

QList<KeptBalances::Difference> check(const Database& db)
{
    return compareHistory(db) + compareDays(db);
}

void rebuild(const Database& db)
{
    Transaction tx(db);
    // Rows written in line order and indexed afterwards: on a large book many times faster than
    // keeping the indexes up row by row.
    const QList<SchemaObject> indexes = schemaOf(History, QStringLiteral("index"));
    for (const SchemaObject& o : indexes)
        db.exec(QStringLiteral("DROP INDEX IF EXISTS ") + Database::quoted(o.name));
    db.exec(QStringLiteral("DELETE FROM ItemHistory"));
    db.exec(QStringLiteral("INSERT INTO ItemHistory (") + HistoryColumns + QStringLiteral(") ") +
            historyFromLines() + QStringLiteral(" ORDER BY l.FlowId"));
    for (const SchemaObject& o : indexes)
        db.exec(o.sql);
    db.exec(QStringLiteral("DELETE FROM DayTotals"));
    db.exec(QStringLiteral("INSERT INTO DayTotals (FYID, TranDate, TranType, Amount, Documents) ") +
            daysFromDocuments());
    tx.commit();
}

void suspend(const Database& db)
{
    for (const SchemaObject& t : triggers())
        db.exec(QStringLiteral("DROP TRIGGER IF EXISTS ") + Database::quoted(t.name));
}

bool present(const Database& db)
{
    return SqlResource::present(db, objects());
}

bool bringUpToDate(const Database& db, bool verify)
{
    KeptKind kind;
    kind.present = [&db] { return present(db); };
    kind.make = [&db] {
        suspend(db);
        for (const QString& table : {History, Days})
            db.exec(QStringLiteral("DROP TABLE IF EXISTS ") + table);
        for (const SchemaObject& o : objects())
            db.exec(o.sql);
        rebuild(db);
    };
    kind.agrees = [&db] { return check(db).isEmpty(); };
    kind.rebuild = [&db] { rebuild(db); };
    return kind.bringUpToDate(db, verify);
}

} // namespace KeptRows
