#include "data/KeptOpenItems.h"

#include "data/Database.h"
#include "data/KeptKind.h"
#include "data/SqlResource.h"

#include <QStringList>

namespace KeptOpenItems {

namespace {

// One side of the open items: the kept table, the rows it sums and the key they match on.
// Expressions take a row's alias as %1.
struct Kind
{
    QString table;
    QString rows;
    QStringList keys;     // in the table's key order
    QStringList keyOfRow; // each key column from a row
    QString ownTypes;     // the invoice's own rows, the ones the pending lists show
    QStringList watched;  // the row's columns whose change moves it
};

const QStringList Sums = {
    QStringLiteral("TrAmounts"),   QStringLiteral("Returns"), QStringLiteral("Payments"),
    QStringLiteral("WHTaxs"),      QStringLiteral("AdvAdjs"), QStringLiteral("Discounts"),
    QStringLiteral("TotPayments"), QStringLiteral("Entries"), QStringLiteral("Invoices")};

const QStringList AmountColumns = {QStringLiteral("TrAmount"),  QStringLiteral("\"Return\""),
                                   QStringLiteral("Payment"),   QStringLiteral("WHTax"),
                                   QStringLiteral("AdvAdj"),    QStringLiteral("Discount"),
                                   QStringLiteral("TotPayment")};

QStringList watchedOf(const QStringList& keyColumns)
{
    return QStringList{QStringLiteral("TranNo"), QStringLiteral("TranType")} + keyColumns + AmountColumns;
}

const Kind& receivables()
{
    static const Kind kind{QStringLiteral("OpenItemsDr"),
                           QStringLiteral("AgingDr"),
                           {QStringLiteral("FYID"), QStringLiteral("PartyCode"), QStringLiteral("DocNo"),
                            QStringLiteral("TranDate")},
                           {QStringLiteral("%1.FYID"), QStringLiteral("%1.PartyCode"),
                            QStringLiteral("%1.DocNo"), QStringLiteral("%1.TranDate")},
                           QStringLiteral("11, 31, 32"),
                           watchedOf({QStringLiteral("FYID"), QStringLiteral("PartyCode"),
                                      QStringLiteral("DocNo"), QStringLiteral("TranDate")})};
    return kind;
}

// Two bills may carry the same vendor number, and a bill may have none: '' stands for it.
const Kind& payables()
{
    static const Kind kind{
        QStringLiteral("OpenItemsCr"),
        QStringLiteral("AgingCr"),
        {QStringLiteral("FYID"), QStringLiteral("PartyCode"), QStringLiteral("DocNo"),
         QStringLiteral("VendorInvNo"), QStringLiteral("TranDate")},
        {QStringLiteral("%1.FYID"), QStringLiteral("%1.PartyCode"), QStringLiteral("%1.DocNo"),
         QStringLiteral("COALESCE(%1.VendorInvNo, '')"), QStringLiteral("%1.TranDate")},
        QStringLiteral("11, 21, 22"),
        watchedOf({QStringLiteral("FYID"), QStringLiteral("PartyCode"), QStringLiteral("DocNo"),
                   QStringLiteral("VendorInvNo"), QStringLiteral("TranDate")})};
    return kind;
}

const QList<const Kind*>& kinds()
{
    static const QList<const Kind*> list{&receivables(), &payables()};
    return list;
}

bool isCount(const QString& column)
{
    return column == QLatin1String("Entries") || column == QLatin1String("Invoices");
}

// Each sum's part from one row.
QStringList sumsOfRow(const Kind& k, const QString& row)
{
    QStringList out;
    for (const QString& c : AmountColumns)
        out << QStringLiteral("COALESCE(%1.%2, 0)").arg(row, c);
    out << QStringLiteral("1")
        << QStringLiteral("CASE WHEN %1.TranType IN (%2) THEN 1 ELSE 0 END").arg(row, k.ownTypes);
    return out;
}

QStringList keyOf(const Kind& k, const QString& row)
{
    QStringList out;
    for (const QString& e : k.keyOfRow)
        out << e.arg(row);
    return out;
}

// A row whose key has a gap matches no invoice.
QString keyed(const Kind& k, const QString& row)
{
    QStringList out;
    for (const QString& e : k.keyOfRow)
        if (!e.startsWith(QLatin1String("COALESCE")))
            out << e.arg(row) + QStringLiteral(" IS NOT NULL");
    return out.join(QStringLiteral(" AND "));
}

QString live(const QString& header)
{
    return QStringLiteral("COALESCE(%1.\"Cancel\", 0) = 0").arg(header);
}

// The row's document when it is one of the invoice's own rows.
QString ownTranNo(const Kind& k, const QString& row)
{
    return QStringLiteral("CASE WHEN %1.TranType IN (%2) THEN %1.TranNo END").arg(row, k.ownTypes);
}

// Adds to (or takes from) the kept rows what the rows chosen by `from` and `where` hold. An added
// own row may become the first; what a taken one leaves is found by firstAgain().
QString upsert(const Kind& k, bool subtract, const QString& row, const QString& from, const QString& where)
{
    QStringList values = keyOf(k, row);
    for (const QString& part : sumsOfRow(k, row))
        values << (subtract ? QStringLiteral("-") : QString()) + part;
    values << (subtract ? QStringLiteral("NULL") : ownTranNo(k, row));
    QStringList set;
    for (const QString& c : Sums)
        set << (isCount(c) ? QStringLiteral("%1 = %1 + excluded.%1").arg(c)
                           // A group whose rows have all gone holds exact zeros, not a residue.
                           : QStringLiteral("%1 = CASE WHEN Entries + excluded.Entries = 0 THEN 0"
                                            " ELSE %1 + excluded.%1 END")
                                 .arg(c));
    set << QStringLiteral("TranNo = CASE WHEN excluded.TranNo IS NULL THEN TranNo WHEN TranNo IS NULL OR "
                          "excluded.TranNo < TranNo THEN excluded.TranNo ELSE TranNo END");
    const QString keys = k.keys.join(QStringLiteral(", "));
    return QStringLiteral(
               "    INSERT INTO %1 (%2, %3, TranNo)\n    SELECT %4\n    FROM %5\n    WHERE %6 AND %7\n"
               "    ON CONFLICT (%2) DO UPDATE SET %8;\n")
        .arg(k.table, keys, Sums.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")), from, where,
             keyed(k, row), set.join(QStringLiteral(", ")));
}

// The first own row's document of the invoices whose first was `tranNo` (the row or document
// just taken away), found again among the rows that remain; `which` chooses the kept rows by
// their key, `besides` leaves out a document that is still there but going.
QString firstAgain(const Kind& k, const QString& tranNo, const QString& which, const QString& besides)
{
    QStringList match;
    const QStringList mine = keyOf(k, QStringLiteral("a"));
    for (int i = 0; i < k.keys.size(); ++i)
        match << QStringLiteral("%1 = %2.%3").arg(mine[i], k.table, k.keys[i]);
    return QStringLiteral("    UPDATE %1 SET TranNo = (SELECT MIN(a.TranNo) FROM %2 a JOIN Transactions t ON "
                          "t.TranNo = a.TranNo WHERE %3 AND a.TranType IN (%4) AND %5%6)\n"
                          "    WHERE TranNo = %7 AND %8;\n")
        .arg(k.table, k.rows, match.join(QStringLiteral(" AND ")), k.ownTypes, live(QStringLiteral("t")),
             besides, tranNo, which);
}

// The kept row of one row's key.
QString keyIs(const Kind& k, const QString& row)
{
    QStringList out;
    const QStringList values = keyOf(k, row);
    for (int i = 0; i < k.keys.size(); ++i)
        out << QStringLiteral("%1 = %2").arg(k.keys[i], values[i]);
    return out.join(QStringLiteral(" AND "));
}

// The kept rows of every row of a document.
QString keysOfDocument(const Kind& k, const QString& doc)
{
    return QStringLiteral("(%1) IN (SELECT %2 FROM %3 l WHERE l.TranNo = %4.TranNo)")
        .arg(k.keys.join(QStringLiteral(", ")), keyOf(k, QStringLiteral("l")).join(QStringLiteral(", ")),
             k.rows, doc);
}

using KeptBalances::Trigger;

QString changedAny(const QStringList& columns)
{
    QStringList out;
    for (const QString& c : columns)
        out << QStringLiteral("OLD.%1 IS NOT NEW.%1").arg(c);
    return out.join(QStringLiteral(" OR "));
}

// On each row table for its own rows, and on the header for the rows of a document whose number
// or cancel mark changes. The header's delete runs before the row goes: the cascade removes its
// rows after it, when their own trigger no longer finds a header to count them by.
const QList<Trigger>& triggers()
{
    static const QList<Trigger> list = [] {
        QList<Trigger> out;
        const QString header = QStringLiteral("Transactions t");
        for (const Kind* k : kinds()) {
            const QString n = k->rows;
            auto mine = [](const QString& row) {
                return QStringLiteral("t.TranNo = %1.TranNo AND ").arg(row) + live(QStringLiteral("t"));
            };
            out << Trigger{
                QStringLiteral("tr%1OpenInsert").arg(n),
                QStringLiteral("CREATE TRIGGER tr%1OpenInsert AFTER INSERT ON %1\nBEGIN\n").arg(n) +
                    upsert(*k, false, QStringLiteral("NEW"), header, mine(QStringLiteral("NEW"))) +
                    QStringLiteral("END")};
            out << Trigger{
                QStringLiteral("tr%1OpenDelete").arg(n),
                QStringLiteral("CREATE TRIGGER tr%1OpenDelete AFTER DELETE ON %1\nBEGIN\n").arg(n) +
                    upsert(*k, true, QStringLiteral("OLD"), header, mine(QStringLiteral("OLD"))) +
                    firstAgain(*k, QStringLiteral("OLD.TranNo"), keyIs(*k, QStringLiteral("OLD")), {}) +
                    QStringLiteral("END")};
            out << Trigger{
                QStringLiteral("tr%1OpenUpdate").arg(n),
                QStringLiteral("CREATE TRIGGER tr%1OpenUpdate AFTER UPDATE OF %2 ON %1\nWHEN %3\nBEGIN\n")
                        .arg(n, k->watched.join(QStringLiteral(", ")), changedAny(k->watched)) +
                    upsert(*k, true, QStringLiteral("OLD"), header, mine(QStringLiteral("OLD"))) +
                    firstAgain(*k, QStringLiteral("OLD.TranNo"), keyIs(*k, QStringLiteral("OLD")), {}) +
                    upsert(*k, false, QStringLiteral("NEW"), header, mine(QStringLiteral("NEW"))) +
                    QStringLiteral("END")};
        }
        // Taking a document away, the invoices it was the first own row of look for another
        // among the other documents: a document being deleted is still there.
        auto each = [](bool subtract, const QString& doc, const QString& extra) {
            QString body;
            for (const Kind* k : kinds()) {
                body += upsert(*k, subtract, QStringLiteral("l"), k->rows + QStringLiteral(" l"),
                               QStringLiteral("l.TranNo = %1.TranNo").arg(doc) + extra);
                if (subtract)
                    body += firstAgain(*k, doc + QStringLiteral(".TranNo"), keysOfDocument(*k, doc),
                                       QStringLiteral(" AND a.TranNo <> %1.TranNo").arg(doc));
            }
            return body;
        };
        out += KeptBalances::documentTriggers(QStringLiteral("trTransactionsOpen"),
                                              {QStringLiteral("TranNo"), QStringLiteral("\"Cancel\"")}, each);
        return out;
    }();
    return list;
}

// What the kept rows should hold, counted from the rows, in the table's key order.
QString recount(const Kind& k)
{
    QStringList select;
    const QStringList keys = keyOf(k, QStringLiteral("a"));
    for (int i = 0; i < keys.size(); ++i)
        select << keys[i] + QStringLiteral(" AS ") + k.keys[i];
    const QStringList parts = sumsOfRow(k, QStringLiteral("a"));
    for (int i = 0; i < parts.size(); ++i)
        select << QStringLiteral("SUM(%1) AS %2").arg(parts[i], Sums[i]);
    select << QStringLiteral("MIN(%1) AS TranNo").arg(ownTranNo(k, QStringLiteral("a")));
    QStringList order;
    for (int i = 1; i <= keys.size(); ++i)
        order << QString::number(i);
    return QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + k.rows +
           QStringLiteral(" a INNER JOIN Transactions t ON t.TranNo = a.TranNo WHERE ") +
           live(QStringLiteral("t")) + QStringLiteral(" AND ") + keyed(k, QStringLiteral("a")) +
           QStringLiteral(" GROUP BY ") + order.join(QStringLiteral(", "));
}

QList<KeptBalances::Difference> compare(const Database& db, const Kind& k)
{
    QStringList exact;
    for (const QString& c : Sums)
        if (isCount(c))
            exact << c;
    return KeptBalances::differences(db, k.table, k.keys, Sums + QStringList{QStringLiteral("TranNo")},
                                     exact << QStringLiteral("TranNo"), recount(k));
}

using SqlResource::SchemaObject;

// The tables and indexes as the resource makes them (worked out once).
const QList<SchemaObject>& tableObjects()
{
    static const QList<SchemaObject> objects = SqlResource::objectsOf(QStringLiteral(":/sql/openitems.sql"));
    return objects;
}

void make(const Database& db, const QString& type)
{
    for (const SchemaObject& o : tableObjects())
        if (o.type == type)
            db.exec(o.sql);
}

} // namespace

QList<KeptBalances::Difference> check(const Database& db)
{
    QList<KeptBalances::Difference> out;
    for (const Kind* k : kinds())
        out += compare(db, *k);
    return out;
}

void rebuild(const Database& db)
{
    Transaction tx(db);
    for (const Kind* k : kinds()) {
        db.exec(QStringLiteral("DELETE FROM ") + k->table);
        db.exec(QStringLiteral("INSERT INTO %1 (%2, %3, TranNo) ")
                    .arg(k->table, k->keys.join(QStringLiteral(", ")), Sums.join(QStringLiteral(", "))) +
                recount(*k));
    }
    tx.commit();
}

void suspend(const Database& db)
{
    for (const Trigger& t : triggers())
        db.exec(QStringLiteral("DROP TRIGGER IF EXISTS ") + Database::quoted(t.name));
}

bool present(const Database& db)
{
    QList<SchemaObject> wanted = tableObjects();
    for (const Trigger& t : triggers())
        wanted << SchemaObject{QStringLiteral("trigger"), t.name, {}, t.sql};
    return SqlResource::present(db, wanted);
}

bool bringUpToDate(const Database& db, bool verify)
{
    KeptKind kind;
    kind.present = [&db] { return present(db); };
    kind.make = [&db] {
        suspend(db);
        for (const Kind* k : kinds())
            db.exec(QStringLiteral("DROP TABLE IF EXISTS ") + k->table);
        // Filled before its index is made: one sorted pass each rather than a row at a time.
        make(db, QStringLiteral("table"));
        rebuild(db);
        make(db, QStringLiteral("index"));
        for (const Trigger& t : triggers())
            db.exec(t.sql);
    };
    kind.agrees = [&db] { return check(db).isEmpty(); };
    kind.rebuild = [&db] { rebuild(db); };
    return kind.bringUpToDate(db, verify);
}

} // namespace KeptOpenItems
