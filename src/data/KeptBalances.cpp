#include "data/KeptBalances.h"

#include "data/Database.h"
#include "data/SqlResource.h"

#include <QStringList>

namespace KeptBalances {

namespace {

const QString Acc = QStringLiteral("AccBalances");
const QString Stock = QStringLiteral("StockBalances");

// The grains of a kept row.
enum Grain { Year = 0, Month = 1, Day = 2 };

// Rows of one grain whose "Period" lies between two texts, both included.
struct Piece
{
    int grain;
    QString from;
    QString to;
};

QString day(const QDate& d)
{
    return d.toString(Qt::ISODate);
}

QString month(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy-MM"));
}

// The fewest rows that cover a span: the year row, or the days of a partial first and last
// month around the whole months between them.
QList<Piece> pieces(const Span& span)
{
    const QDate& from = span.from;
    const QDate& to = span.to;
    if (!from.isValid() && !to.isValid())
        return {{Year, QString(""), QString("")}};
    if (from.isValid() && to.isValid()) {
        if (from > to)
            return {};
        if (from.year() == to.year() && from.month() == to.month()) {
            if (from.day() == 1 && to.day() == to.daysInMonth())
                return {{Month, month(from), month(from)}};
            return {{Day, day(from), day(to)}};
        }
    }
    QList<Piece> out;
    // A span with a date takes dated lines only: undated ones are kept under ''.
    QString firstMonth = QStringLiteral("0000-00");
    if (from.isValid()) {
        if (from.day() == 1) {
            firstMonth = month(from);
        } else {
            out << Piece{Day, day(from), day(QDate(from.year(), from.month(), from.daysInMonth()))};
            firstMonth = month(from.addMonths(1));
        }
    }
    QString lastMonth = QStringLiteral("9999-99");
    if (to.isValid()) {
        if (to.day() == to.daysInMonth()) {
            lastMonth = month(to);
        } else {
            out << Piece{Day, month(to) + QStringLiteral("-01"), day(to)};
            lastMonth = month(to.addMonths(-1));
        }
    }
    if (firstMonth <= lastMonth)
        out << Piece{Month, firstMonth, lastMonth};
    return out;
}

QString marks(qsizetype count)
{
    QStringList m;
    for (qsizetype i = 0; i < count; ++i)
        m << QStringLiteral("?");
    return m.join(',');
}

const QString Grains = QStringLiteral("(SELECT 0 AS Grain UNION ALL SELECT 1 UNION ALL SELECT 2) g");

QString period(const QString& date)
{
    return QStringLiteral("CASE g.Grain WHEN 0 THEN '' WHEN 1 THEN substr(COALESCE(%1, ''), 1, 7)"
                          " ELSE COALESCE(%1, '') END")
        .arg(date);
}

// What the kept rows should hold, worked out from the lines; grouped in the tables' key order,
// so that a rebuild writes its rows one after another.
QString accountsFromLines()
{
    return QStringLiteral("SELECT COALESCE(t.FYID, 0) AS FYID, COALESCE(s.AccCode, 0) AS AccCode,"
                          " COALESCE(t.TranType, 0) AS TranType, g.Grain AS Grain, ") +
           period(QStringLiteral("t.TranDate")) +
           QStringLiteral(" AS \"Period\", SUM(COALESCE(s.Debit, 0)) AS Debit, SUM(COALESCE(s.Credit, 0)) AS"
                          " Credit, COUNT(*) AS Lines"
                          " FROM SubTransactions s INNER JOIN Transactions t ON t.TranNo = s.TranNo, ") +
           Grains +
           QStringLiteral(" WHERE COALESCE(t.\"Cancel\", 0) = 0"
                          " GROUP BY 4, 1, 2, 5, 3");
}

QString stockFromLines()
{
    return QStringLiteral("SELECT COALESCE(t.FYID, 0) AS FYID, COALESCE(f.ItemCode, '') COLLATE NOCASE AS"
                          " ItemCode, COALESCE(f.LocationID, 0) AS LocationID, COALESCE(t.TranType, 0) AS"
                          " TranType, g.Grain AS Grain, ") +
           period(QStringLiteral("t.TranDate")) +
           QStringLiteral(
               " AS \"Period\", SUM(COALESCE(f.StockIn, 0)) AS QtyIn, SUM(COALESCE(f.StockOut, 0)) AS QtyOut,"
               " SUM(CASE WHEN f.StockIn IS NULL THEN 0 ELSE COALESCE(f.ItemValue, 0) END) AS ValueIn,"
               " SUM(CASE WHEN f.StockOut IS NULL THEN 0 ELSE COALESCE(f.ItemValue, 0) END) AS ValueOut,"
               " COUNT(*) AS Lines, SUM(CASE WHEN f.StockIn IS NULL THEN 0 ELSE 1 END) AS InLines"
               " FROM StockFlow f INNER JOIN Transactions t ON t.TranNo = f.TranNo, ") +
           Grains +
           QStringLiteral(" WHERE COALESCE(t.\"Cancel\", 0) = 0"
                          " GROUP BY 5, 1, 2, 6, 3, 4");
}

const QString AccKey = QStringLiteral("FYID, AccCode, TranType, Grain, \"Period\"");
const QString StockKey = QStringLiteral("FYID, ItemCode, LocationID, TranType, Grain, \"Period\"");
const QStringList AccSums = {QStringLiteral("Debit"), QStringLiteral("Credit"), QStringLiteral("Lines")};
const QStringList StockSums = {QStringLiteral("QtyIn"),   QStringLiteral("QtyOut"),
                               QStringLiteral("ValueIn"), QStringLiteral("ValueOut"),
                               QStringLiteral("Lines"),   QStringLiteral("InLines")};

bool isCount(const QString& column)
{
    return column.endsWith(QLatin1String("Lines"));
}

// Kept rows and recomputed rows side by side, keeping the keys where they differ.
QList<Difference> compare(const Database& db, const QString& table, const QString& key,
                          const QStringList& sums, const QString& fromLines)
{
    QStringList outer, differs, keptSide, actualSide;
    for (const QString& c : sums) {
        outer << QStringLiteral("SUM(k%1) AS k%1, SUM(a%1) AS a%1").arg(c);
        differs << (isCount(c) ? QStringLiteral("SUM(k%1) <> SUM(a%1)").arg(c)
                               : QStringLiteral("ROUND(SUM(k%1) - SUM(a%1), 2) <> 0").arg(c));
        // The first part of a compound names the columns.
        keptSide << QStringLiteral("%1 AS k%1, 0 AS a%1").arg(c);
        actualSide << QStringLiteral("0, ") + c;
    }
    const QString sql = QStringLiteral("SELECT ") + key + ", " + outer.join(", ") +
                        QStringLiteral(" FROM (SELECT ") + key + ", " + keptSide.join(", ") +
                        QStringLiteral(" FROM ") + table + QStringLiteral(" UNION ALL SELECT ") + key + ", " +
                        actualSide.join(", ") + QStringLiteral(" FROM (") + fromLines +
                        QStringLiteral(")) GROUP BY ") + key + QStringLiteral(" HAVING ") +
                        differs.join(QStringLiteral(" OR ")) + QStringLiteral(" LIMIT 1000");
    const Recordset r = db.query(sql);
    const QStringList keyColumns = key.split(QStringLiteral(", "));
    QList<Difference> out;
    for (int i = 0; i < r.recordCount(); ++i) {
        Difference d;
        d.table = table;
        QStringList k;
        for (const QString& c : keyColumns)
            k << r.value(i, QString(c).remove('"')).toString();
        d.key = k.join(QStringLiteral(" / "));
        QStringList keptText, actualText;
        bool anyKept = false, anyActual = false;
        for (const QString& c : sums) {
            const double kv = r.value(i, QStringLiteral("k") + c).toDouble();
            const double av = r.value(i, QStringLiteral("a") + c).toDouble();
            keptText << c + '=' + QString::number(kv, 'f', isCount(c) ? 0 : 2);
            actualText << c + '=' + QString::number(av, 'f', isCount(c) ? 0 : 2);
            anyKept = anyKept || kv != 0;
            anyActual = anyActual || av != 0;
        }
        d.kept = anyKept ? keptText.join(' ') : QStringLiteral("none");
        d.actual = anyActual ? actualText.join(' ') : QStringLiteral("none");
        out << d;
    }
    return out;
}

using SqlResource::SchemaObject;

// The kept tables, their indexes and the triggers that keep them, in the order they are made.
QList<SchemaObject> keptObjects()
{
    QList<SchemaObject> out;
    for (const SchemaObject& o : SqlResource::schemaObjects())
        if (isKeptTable(o.table) || o.type == QLatin1String("trigger"))
            out << o;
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

const QString AccSelect = QStringLiteral("SUM(Debit) AS Debit, SUM(Credit) AS Credit, SUM(Lines) AS Lines");
const QString StockSelect =
    QStringLiteral("SUM(QtyIn) AS QtyIn, SUM(QtyOut) AS QtyOut, SUM(ValueIn) AS ValueIn, SUM(ValueOut) AS"
                   " ValueOut, SUM(Lines) AS Lines, SUM(InLines) AS InLines");

} // namespace

QString foldedCode(const QString& code)
{
    QString out = code;
    for (QChar& c : out)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return out;
}

bool isKeptTable(const QString& name)
{
    return name.compare(Acc, Qt::CaseInsensitive) == 0 || name.compare(Stock, Qt::CaseInsensitive) == 0;
}

QString source(const QString& table, int fyid, const Span& span, const QList<int>& types,
               const QString& where, const QVariantList& whereParams, QVariantList& params)
{
    if (!isKeptTable(table))
        throw DbError(QStringLiteral("Not a table of kept balances: ") + table);
    const QList<Piece> parts = pieces(span);
    if (parts.isEmpty())
        return QStringLiteral("(SELECT * FROM ") + table + QStringLiteral(" WHERE 0)");
    QStringList selects;
    for (const Piece& p : parts) {
        QString sql = QStringLiteral("SELECT * FROM ") + table +
                      QStringLiteral(" WHERE FYID = ? AND Grain = ? AND \"Period\" BETWEEN ? AND ?");
        params << fyid << p.grain << p.from << p.to;
        if (!types.isEmpty()) {
            sql += QStringLiteral(" AND TranType IN (") + marks(types.size()) + ')';
            for (const int t : types)
                params << t;
        }
        if (!where.isEmpty()) {
            sql += QStringLiteral(" AND (") + where + ')';
            params += whereParams;
        }
        selects << sql;
    }
    return '(' + selects.join(QStringLiteral(" UNION ALL ")) + ')';
}

AccountTotals account(const Database& db, int fyid, qint64 accCode, const Span& span, const QList<int>& types)
{
    QVariantList params;
    const QString from = source(Acc, fyid, span, types, QStringLiteral("AccCode = ?"), {accCode}, params);
    return accountTotals(
        db.query(QStringLiteral("SELECT ") + AccSelect + QStringLiteral(" FROM ") + from, params));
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
        source(Acc, fyid, span, types,
               QStringLiteral("AccCode IN (SELECT AccCode FROM AccLevel3 WHERE Level1ID IN (") +
                   marks(ids.size()) + "))",
               ids, params);
    return accountTotals(
        db.query(QStringLiteral("SELECT ") + AccSelect + QStringLiteral(" FROM ") + from, params));
}

QHash<qint64, AccountTotals> accounts(const Database& db, int fyid, const Span& span, const QList<int>& types)
{
    QVariantList params;
    const QString from = source(Acc, fyid, span, types, {}, {}, params);
    const Recordset r = db.query(QStringLiteral("SELECT AccCode, ") + AccSelect + QStringLiteral(" FROM ") +
                                     from + QStringLiteral(" GROUP BY AccCode HAVING SUM(Lines) > 0"),
                                 params);
    QHash<qint64, AccountTotals> out;
    out.reserve(r.recordCount());
    for (int i = 0; i < r.recordCount(); ++i)
        out.insert(r.value(i, 0).toLongLong(), accountTotals(r, i));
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
    const QString from = source(Stock, fyid, span, types, where, whereParams, params);
    return stockTotals(
        db.query(QStringLiteral("SELECT ") + StockSelect + QStringLiteral(" FROM ") + from, params));
}

QHash<QString, StockTotals> items(const Database& db, int fyid, const Span& span, const QList<int>& types)
{
    QVariantList params;
    const QString from = source(Stock, fyid, span, types, {}, {}, params);
    const Recordset r =
        db.query(QStringLiteral("SELECT ItemCode, ") + StockSelect + QStringLiteral(" FROM ") + from +
                     QStringLiteral(" GROUP BY ItemCode HAVING SUM(Lines) > 0"),
                 params);
    QHash<QString, StockTotals> out;
    out.reserve(r.recordCount());
    for (int i = 0; i < r.recordCount(); ++i)
        out.insert(foldedCode(r.value(i, 0).toString()), stockTotals(r, i));
    return out;
}

QList<Difference> check(const Database& db)
{
    return compare(db, Acc, AccKey, AccSums, accountsFromLines()) +
           compare(db, Stock, StockKey, StockSums, stockFromLines());
}

void rebuild(const Database& db)
{
    Transaction tx(db);
    db.exec(QStringLiteral("DELETE FROM AccBalances"));
    db.exec(QStringLiteral("DELETE FROM StockBalances"));
    db.exec(QStringLiteral("INSERT INTO AccBalances (") + AccKey +
            QStringLiteral(", Debit, Credit, Lines) ") + accountsFromLines());
    db.exec(QStringLiteral("INSERT INTO StockBalances (") + StockKey +
            QStringLiteral(", QtyIn, QtyOut, ValueIn, ValueOut, Lines, InLines) ") + stockFromLines());
    tx.commit();
}

void suspend(const Database& db)
{
    for (const SchemaObject& o : keptObjects())
        if (o.type == QLatin1String("trigger"))
            db.exec(QStringLiteral("DROP TRIGGER IF EXISTS ") + Database::quoted(o.name));
}

void bulk(const Database& db, const std::function<void()>& work)
{
    Transaction tx(db);
    suspend(db);
    work();
    bringUpToDate(db, false);
    tx.commit();
}

bool present(const Database& db)
{
    for (const SchemaObject& o : keptObjects()) {
        const QVariant sql = db.scalar(
            QStringLiteral("SELECT sql FROM sqlite_master WHERE type = ? AND name = ?"), {o.type, o.name});
        if (sql.toString() != o.sql)
            return false;
    }
    return true;
}

bool bringUpToDate(const Database& db, bool verify)
{
    Transaction tx(db);
    bool changed = false;
    if (!present(db)) {
        for (const SchemaObject& o : keptObjects())
            if (o.type == QLatin1String("trigger"))
                db.exec(QStringLiteral("DROP TRIGGER IF EXISTS ") + Database::quoted(o.name));
        db.exec(QStringLiteral("DROP TABLE IF EXISTS AccBalances"));
        db.exec(QStringLiteral("DROP TABLE IF EXISTS StockBalances"));
        for (const SchemaObject& o : keptObjects())
            db.exec(o.sql);
        rebuild(db);
        changed = true;
    } else if (verify && !check(db).isEmpty()) {
        rebuild(db);
        changed = true;
    }
    tx.commit();
    return changed;
}

} // namespace KeptBalances
