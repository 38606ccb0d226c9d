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
    QString dueTable;   // the open items with one own row, per due date
    QString partyTable; // the open items summed per party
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
                           QStringLiteral("OpenItemsDueDr"),
                           QStringLiteral("OpenItemsPartyDr"),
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

// Two bills may carry the same vendor number, and a bill may have none: '' stands for it. A number
// stored with blanks around it is the same number.
const Kind& payables()
{
    static const Kind kind{
        QStringLiteral("OpenItemsCr"),
        QStringLiteral("OpenItemsDueCr"),
        QStringLiteral("OpenItemsPartyCr"),
        QStringLiteral("AgingCr"),
        {QStringLiteral("FYID"), QStringLiteral("PartyCode"), QStringLiteral("DocNo"),
         QStringLiteral("VendorInvNo"), QStringLiteral("TranDate")},
        {QStringLiteral("%1.FYID"), QStringLiteral("%1.PartyCode"), QStringLiteral("%1.DocNo"),
         QStringLiteral("TRIM(COALESCE(%1.VendorInvNo, ''))"), QStringLiteral("%1.TranDate")},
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
        if (!e.contains(QLatin1String("COALESCE")))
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

// The due date of the document `tranNo` names.
QString dueOf(const QString& tranNo)
{
    return QStringLiteral("(SELECT td.DueDate FROM Transactions td WHERE td.TranNo = %1)").arg(tranNo);
}

// Adds to (or takes from) the kept rows what the rows chosen by `from` and `where` hold. An added
// own row may become the first; what a taken one leaves is found by firstAgain().
QString upsert(const Kind& k, bool subtract, const QString& row, const QString& from, const QString& where)
{
    QStringList values = keyOf(k, row);
    for (const QString& part : sumsOfRow(k, row))
        values << (subtract ? QStringLiteral("-") : QString()) + part;
    values << (subtract ? QStringLiteral("NULL") : ownTranNo(k, row));
    // A new kept row comes with its document's due date, so that it is counted under that date
    // at once and not first under none: a long statement of new rows then moves one count.
    values << (subtract ? QStringLiteral("CAST(NULL AS TEXT)") : dueOf(ownTranNo(k, row)));
    QStringList set;
    for (const QString& c : Sums)
        set << (isCount(c) ? QStringLiteral("%1 = %1 + excluded.%1").arg(c)
                           // A group whose rows have all gone holds exact zeros, not a residue.
                           : QStringLiteral("%1 = CASE WHEN Entries + excluded.Entries = 0 THEN 0"
                                            " ELSE %1 + excluded.%1 END")
                                 .arg(c));
    set << QStringLiteral("TranNo = CASE WHEN excluded.TranNo IS NULL THEN TranNo WHEN TranNo IS NULL OR "
                          "excluded.TranNo < TranNo THEN excluded.TranNo ELSE TranNo END");
    set << QStringLiteral("DueDate = CASE WHEN excluded.TranNo IS NULL THEN DueDate WHEN TranNo IS NULL OR "
                          "excluded.TranNo < TranNo THEN excluded.DueDate ELSE DueDate END");
    const QString keys = k.keys.join(QStringLiteral(", "));
    return QStringLiteral("    INSERT INTO %1 (%2, %3, TranNo, DueDate)\n    SELECT %4\n    FROM %5\n    "
                          "WHERE %6 AND %7\n"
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
    // The due date goes along in the same update: a statement that moves many rows' first
    // document then moves their due dates' counts once.
    const QString first =
        QStringLiteral("(SELECT MIN(a.TranNo) FROM %1 a JOIN Transactions t ON "
                       "t.TranNo = a.TranNo WHERE %2 AND a.TranType IN (%3) AND %4%5)")
            .arg(k.rows, match.join(QStringLiteral(" AND ")), k.ownTypes, live(QStringLiteral("t")), besides);
    return QStringLiteral("    UPDATE %1 SET TranNo = %2, DueDate = %3\n    WHERE TranNo = %4 AND %5;\n")
        .arg(k.table, first, dueOf(first), tranNo, which);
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

// The bills' rows per vendor and document employee: a row's part of each sum, as its own
// document (alias `doc`) keeps it.
const QString EmpTable = QStringLiteral("OpenItemsEmpCr");
const QStringList EmpSums = {QStringLiteral("TrAmounts"),   QStringLiteral("Returns"),
                             QStringLiteral("Payments"),    QStringLiteral("WHTaxs"),
                             QStringLiteral("AdvAdjs"),     QStringLiteral("Discounts"),
                             QStringLiteral("TotPayments"), QStringLiteral("Entries")};

QString employeeOf(const QString& doc)
{
    return QStringLiteral("COALESCE(%1.EmpID, -1)").arg(doc);
}

QString empUpsert(bool subtract, const QString& row, const QString& doc, const QString& from,
                  const QString& where)
{
    const QString sign = subtract ? QStringLiteral("-") : QString();
    QStringList values, set;
    for (const QString& c : AmountColumns)
        values << sign + QStringLiteral("COALESCE(%1.%2, 0)").arg(row, c);
    values << sign + QStringLiteral("1");
    for (const QString& c : EmpSums)
        set << QStringLiteral("%1 = %1 + excluded.%1").arg(c);
    return QStringLiteral(
               "    INSERT INTO %1 (FYID, PartyCode, EmpID, %2)\n    SELECT %3.FYID, %3.PartyCode, %4, %5\n"
               "    FROM %6\n    WHERE %7 AND %3.FYID IS NOT NULL AND %3.PartyCode IS NOT NULL\n"
               "    ON CONFLICT (FYID, PartyCode, EmpID) DO UPDATE SET %8;\n")
        .arg(EmpTable, EmpSums.join(QStringLiteral(", ")), row, employeeOf(doc),
             values.join(QStringLiteral(", ")), from, where, set.join(QStringLiteral(", ")));
}

// The sums per vendor and employee counted from the rows.
QString empRecount()
{
    QStringList select{QStringLiteral("r.FYID AS FYID"), QStringLiteral("r.PartyCode AS PartyCode"),
                       employeeOf(QStringLiteral("t")) + QStringLiteral(" AS EmpID")};
    for (int i = 0; i < AmountColumns.size(); ++i)
        select << QStringLiteral("SUM(COALESCE(r.%1, 0)) AS %2").arg(AmountColumns[i], EmpSums[i]);
    select << QStringLiteral("COUNT(*) AS Entries");
    return QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")) +
           QStringLiteral(" FROM AgingCr r INNER JOIN Transactions t ON t.TranNo = r.TranNo WHERE ") +
           live(QStringLiteral("t")) +
           QStringLiteral(" AND r.FYID IS NOT NULL AND r.PartyCode IS NOT NULL GROUP BY 1, 2, 3");
}

const QList<Trigger>& employeeTriggers()
{
    static const QList<Trigger> list = [] {
        QList<Trigger> out;
        const QString header = QStringLiteral("Transactions t");
        auto mine = [](const QString& row) {
            return QStringLiteral("t.TranNo = %1.TranNo AND ").arg(row) + live(QStringLiteral("t"));
        };
        const QStringList watched =
            QStringList{QStringLiteral("TranNo"), QStringLiteral("FYID"), QStringLiteral("PartyCode")} +
            AmountColumns;
        out << Trigger{QStringLiteral("trAgingCrEmpInsert"),
                       QStringLiteral("CREATE TRIGGER trAgingCrEmpInsert AFTER INSERT ON AgingCr\nBEGIN\n") +
                           empUpsert(false, QStringLiteral("NEW"), QStringLiteral("t"), header,
                                     mine(QStringLiteral("NEW"))) +
                           QStringLiteral("END")};
        out << Trigger{QStringLiteral("trAgingCrEmpDelete"),
                       QStringLiteral("CREATE TRIGGER trAgingCrEmpDelete AFTER DELETE ON AgingCr\nBEGIN\n") +
                           empUpsert(true, QStringLiteral("OLD"), QStringLiteral("t"), header,
                                     mine(QStringLiteral("OLD"))) +
                           QStringLiteral("END")};
        out << Trigger{
            QStringLiteral("trAgingCrEmpUpdate"),
            QStringLiteral(
                "CREATE TRIGGER trAgingCrEmpUpdate AFTER UPDATE OF %1 ON AgingCr\nWHEN %2\nBEGIN\n")
                    .arg(watched.join(QStringLiteral(", ")), changedAny(watched)) +
                empUpsert(true, QStringLiteral("OLD"), QStringLiteral("t"), header,
                          mine(QStringLiteral("OLD"))) +
                empUpsert(false, QStringLiteral("NEW"), QStringLiteral("t"), header,
                          mine(QStringLiteral("NEW"))) +
                QStringLiteral("END")};
        // A document's rows move with its employee as well as with its number and cancel mark.
        out += KeptBalances::documentTriggers(
            QStringLiteral("trTransactionsEmp"),
            {QStringLiteral("TranNo"), QStringLiteral("\"Cancel\""), QStringLiteral("EmpID")},
            [](bool subtract, const QString& doc, const QString& extra) {
                return empUpsert(subtract, QStringLiteral("l"), doc, QStringLiteral("AgingCr l"),
                                 QStringLiteral("l.TranNo = %1.TranNo").arg(doc) + extra);
            });
        return out;
    }();
    return list;
}

// The rows per party and month or day of their date (the bills' per document employee too), so
// that a period's sums are read from the months it covers and the days at its ends.
struct PeriodKind
{
    QString table;
    QString rows;
    bool byEmployee;
};

const QList<PeriodKind>& periodKinds()
{
    static const QList<PeriodKind> list{
        {QStringLiteral("OpenItemsPeriodDr"), QStringLiteral("AgingDr"), false},
        {QStringLiteral("OpenItemsPeriodCr"), QStringLiteral("AgingCr"), true}};
    return list;
}

QStringList periodKeys(const PeriodKind& k)
{
    QStringList out{QStringLiteral("FYID"), QStringLiteral("Grain"), QStringLiteral("\"Period\""),
                    QStringLiteral("PartyCode")};
    if (k.byEmployee)
        out << QStringLiteral("EmpID");
    return out;
}

// Each row counts once at each grain: under its month and under its day.
const QString Grains = QStringLiteral("(SELECT 1 AS Grain UNION ALL SELECT 2) g");

QStringList periodKeyOf(const PeriodKind& k, const QString& row, const QString& doc)
{
    QStringList out{
        QStringLiteral("%1.FYID").arg(row), QStringLiteral("g.Grain"),
        QStringLiteral("CASE g.Grain WHEN 1 THEN substr(%1.TranDate2, 1, 7) ELSE %1.TranDate2 END").arg(row),
        QStringLiteral("%1.PartyCode").arg(row)};
    if (k.byEmployee)
        out << employeeOf(doc);
    return out;
}

// A row without a year, party or date is in no period of a party.
QString periodKeyed(const QString& row)
{
    return QStringLiteral("%1.FYID IS NOT NULL AND %1.PartyCode IS NOT NULL AND %1.TranDate2 IS NOT NULL")
        .arg(row);
}

QString periodUpsert(const PeriodKind& k, bool subtract, const QString& row, const QString& doc,
                     const QString& from, const QString& where)
{
    const QString sign = subtract ? QStringLiteral("-") : QString();
    QStringList values = periodKeyOf(k, row, doc), set;
    for (const QString& c : AmountColumns)
        values << sign + QStringLiteral("COALESCE(%1.%2, 0)").arg(row, c);
    values << sign + QStringLiteral("1");
    for (const QString& c : EmpSums)
        set << (c == QLatin1String("Entries")
                    ? QStringLiteral("%1 = %1 + excluded.%1").arg(c)
                    // A period whose rows have all gone holds exact zeros, not a residue.
                    : QStringLiteral("%1 = CASE WHEN Entries + excluded.Entries = 0 THEN 0"
                                     " ELSE %1 + excluded.%1 END")
                          .arg(c));
    const QString keys = periodKeys(k).join(QStringLiteral(", "));
    return QStringLiteral("    INSERT INTO %1 (%2, %3)\n    SELECT %4\n    FROM %5, %6\n    WHERE %7 AND %8\n"
                          "    ON CONFLICT (%2) DO UPDATE SET %9;\n")
        .arg(k.table, keys, EmpSums.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")), from,
             Grains, where, periodKeyed(row), set.join(QStringLiteral(", ")));
}

// The sums per party and period counted from the rows.
QString periodRecount(const PeriodKind& k)
{
    QStringList select;
    const QStringList keys = periodKeys(k), values = periodKeyOf(k, QStringLiteral("r"), QStringLiteral("t"));
    for (int i = 0; i < keys.size(); ++i)
        select << values[i] + QStringLiteral(" AS ") + keys[i];
    for (int i = 0; i < AmountColumns.size(); ++i)
        select << QStringLiteral("SUM(COALESCE(r.%1, 0)) AS %2").arg(AmountColumns[i], EmpSums[i]);
    select << QStringLiteral("COUNT(*) AS Entries");
    QStringList group;
    for (int i = 1; i <= keys.size(); ++i)
        group << QString::number(i);
    return QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + k.rows +
           QStringLiteral(" r INNER JOIN Transactions t ON t.TranNo = r.TranNo, ") + Grains +
           QStringLiteral(" WHERE ") + live(QStringLiteral("t")) + QStringLiteral(" AND ") +
           periodKeyed(QStringLiteral("r")) + QStringLiteral(" GROUP BY ") + group.join(QStringLiteral(", "));
}

const QList<Trigger>& periodTriggers()
{
    static const QList<Trigger> list = [] {
        QList<Trigger> out;
        const QString header = QStringLiteral("Transactions t");
        auto mine = [](const QString& row) {
            return QStringLiteral("t.TranNo = %1.TranNo AND ").arg(row) + live(QStringLiteral("t"));
        };
        const QStringList watched = QStringList{QStringLiteral("TranNo"), QStringLiteral("FYID"),
                                                QStringLiteral("PartyCode"), QStringLiteral("TranDate2")} +
                                    AmountColumns;
        for (const PeriodKind& k : periodKinds()) {
            const QString n = k.rows;
            const QString newRow = periodUpsert(k, false, QStringLiteral("NEW"), QStringLiteral("t"), header,
                                                mine(QStringLiteral("NEW")));
            const QString oldRow = periodUpsert(k, true, QStringLiteral("OLD"), QStringLiteral("t"), header,
                                                mine(QStringLiteral("OLD")));
            out << Trigger{
                QStringLiteral("tr%1PeriodInsert").arg(n),
                QStringLiteral("CREATE TRIGGER tr%1PeriodInsert AFTER INSERT ON %1\nBEGIN\n").arg(n) +
                    newRow + QStringLiteral("END")};
            out << Trigger{
                QStringLiteral("tr%1PeriodDelete").arg(n),
                QStringLiteral("CREATE TRIGGER tr%1PeriodDelete AFTER DELETE ON %1\nBEGIN\n").arg(n) +
                    oldRow + QStringLiteral("END")};
            out << Trigger{
                QStringLiteral("tr%1PeriodUpdate").arg(n),
                QStringLiteral("CREATE TRIGGER tr%1PeriodUpdate AFTER UPDATE OF %2 ON %1\nWHEN %3\nBEGIN\n")
                        .arg(n, watched.join(QStringLiteral(", ")), changedAny(watched)) +
                    oldRow + newRow + QStringLiteral("END")};
            // A document's rows move with its number and cancel mark, a bill's with its employee too.
            QStringList docWatched{QStringLiteral("TranNo"), QStringLiteral("\"Cancel\"")};
            if (k.byEmployee)
                docWatched << QStringLiteral("EmpID");
            out += KeptBalances::documentTriggers(
                QStringLiteral("trTransactionsPeriod") + n.right(2), docWatched,
                [k](bool subtract, const QString& doc, const QString& extra) {
                    return periodUpsert(k, subtract, QStringLiteral("l"), doc, k.rows + QStringLiteral(" l"),
                                        QStringLiteral("l.TranNo = %1.TranNo").arg(doc) + extra);
                });
        }
        return out;
    }();
    return list;
}

void rebuildPeriods(const Database& db)
{
    for (const PeriodKind& k : periodKinds()) {
        db.exec(QStringLiteral("DELETE FROM ") + k.table);
        db.exec(
            QStringLiteral("INSERT INTO %1 (%2, %3) ")
                .arg(k.table, periodKeys(k).join(QStringLiteral(", ")), EmpSums.join(QStringLiteral(", "))) +
            periodRecount(k));
    }
}

bool isPeriodTable(const QString& name)
{
    for (const PeriodKind& k : periodKinds())
        if (name.compare(k.table, Qt::CaseInsensitive) == 0)
            return true;
    return false;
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
        // A document saved again with another due date takes the open items it ages along.
        QString due;
        for (const Kind* k : kinds())
            due +=
                QStringLiteral("    UPDATE %1 SET DueDate = NEW.DueDate WHERE TranNo = NEW.TranNo AND %2;\n")
                    .arg(k->table, keysOfDocument(*k, QStringLiteral("NEW")));
        out << Trigger{QStringLiteral("trTransactionsOpenDue"),
                       QStringLiteral("CREATE TRIGGER trTransactionsOpenDue AFTER UPDATE OF DueDate ON "
                                      "Transactions\nWHEN OLD.DueDate IS NOT NEW.DueDate\nBEGIN\n") +
                           due + QStringLiteral("END")};
        return out;
    }();
    return list;
}

// What an aging counts of a kept row (`row`): an open item with one own row, and its balance in
// cents rounded as the aging rounds each item's, so that sums of these are its totals exactly.
QString counted(const QString& row)
{
    return QStringLiteral("%1.Invoices = 1 AND ROUND(%1.TrAmounts - %1.TotPayments, 2) > 0").arg(row);
}

QString cents(const QString& row)
{
    return QStringLiteral("CAST(ROUND(ROUND(%1.TrAmounts - %1.TotPayments, 2) * 100) AS INTEGER)").arg(row);
}

// Adds a kept row to (or takes it from) its due date's count when the aging counts it.
QString dueUpsert(const Kind& k, bool subtract, const QString& row)
{
    const QString sign = subtract ? QStringLiteral("-") : QString();
    return QStringLiteral("    INSERT INTO %1 (FYID, DueDate, Items, Cents)\n"
                          "    SELECT %2.FYID, COALESCE(%2.DueDate, ''), %3 1, %3%4\n    WHERE %5\n"
                          "    ON CONFLICT (FYID, DueDate) DO UPDATE SET Items = Items + excluded.Items, "
                          "Cents = Cents + excluded.Cents;\n")
        .arg(k.dueTable, row, sign, cents(row), counted(row));
}

// The kept row `row` takes the due date of the document its TranNo now names.
QString dueFollows(const Kind& k, const QString& row)
{
    QStringList match;
    for (const QString& c : k.keys)
        match << QStringLiteral("%1 = %2.%1").arg(c, row);
    const QString due = dueOf(row + QStringLiteral(".TranNo"));
    return QStringLiteral("    UPDATE %1 SET DueDate = %2\n    WHERE %3 AND DueDate IS NOT %2;\n")
        .arg(k.table, due, match.join(QStringLiteral(" AND ")));
}

// A party's sums: of every kept row, and (L...) of those listed as invoices.
const QStringList PartySums = {QStringLiteral("TrAmounts"),  QStringLiteral("Returns"),
                               QStringLiteral("Payments"),   QStringLiteral("WHTaxs"),
                               QStringLiteral("AdvAdjs"),    QStringLiteral("Discounts"),
                               QStringLiteral("TotPayments")};

QStringList partyColumns()
{
    QStringList out = PartySums;
    out << QStringLiteral("Entries");
    for (const QString& c : PartySums)
        out << QStringLiteral("L") + c;
    out << QStringLiteral("Listed");
    return out;
}

// Each party column's part from a kept row `row`.
QStringList partyParts(const QString& row)
{
    QStringList out;
    for (const QString& c : PartySums)
        out << QStringLiteral("%1.%2").arg(row, c);
    out << QStringLiteral("%1.Entries").arg(row);
    for (const QString& c : PartySums)
        out << QStringLiteral("CASE WHEN %1.Invoices > 0 THEN %1.%2 ELSE 0 END").arg(row, c);
    out << QStringLiteral("CASE WHEN %1.Invoices > 0 THEN 1 ELSE 0 END").arg(row);
    return out;
}

// Adds a kept row to (or takes it from) its party's sums.
QString partyUpsert(const Kind& k, bool subtract, const QString& row)
{
    const QString sign = subtract ? QStringLiteral("-") : QString();
    QStringList values, set;
    for (const QString& part : partyParts(row))
        values << sign + '(' + part + ')';
    for (const QString& c : partyColumns())
        set << QStringLiteral("%1 = %1 + excluded.%1").arg(c);
    return QStringLiteral("    INSERT INTO %1 (FYID, PartyCode, %2)\n    SELECT %3.FYID, %3.PartyCode, %4\n"
                          "    ON CONFLICT (FYID, PartyCode) DO UPDATE SET %5;\n")
        .arg(k.partyTable, partyColumns().join(QStringLiteral(", ")), row, values.join(QStringLiteral(", ")),
             set.join(QStringLiteral(", ")));
}

// The parties' sums from the kept rows `from` (a recount, or the table once rebuilt).
QString partyCount(const QString& from)
{
    QStringList select{QStringLiteral("r.FYID AS FYID"), QStringLiteral("r.PartyCode AS PartyCode")};
    const QStringList parts = partyParts(QStringLiteral("r"));
    const QStringList names = partyColumns();
    for (int i = 0; i < parts.size(); ++i)
        select << QStringLiteral("SUM(%1) AS %2").arg(parts[i], names[i]);
    return QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + from +
           QStringLiteral(" r GROUP BY 1, 2");
}

// On the kept rows themselves: each change moves its due date's count by what the row was and
// what it is, whichever trigger wrote it. Apart from the others, as a rebuild goes without them.
const QList<Trigger>& keptRowTriggers()
{
    static const QList<Trigger> list = [] {
        QList<Trigger> out;
        for (const Kind* k : kinds()) {
            const QString n = k->table;
            // The count apart from the due date's fill, which reads the row's own document: the
            // server then adds a statement's new rows up once.
            out << Trigger{QStringLiteral("tr%1DueInsert").arg(n),
                           QStringLiteral("CREATE TRIGGER tr%1DueInsert AFTER INSERT ON %1\nBEGIN\n").arg(n) +
                               dueUpsert(*k, false, QStringLiteral("NEW")) + QStringLiteral("END")};
            out << Trigger{
                QStringLiteral("tr%1DueFill").arg(n),
                QStringLiteral(
                    "CREATE TRIGGER tr%1DueFill AFTER INSERT ON %1\nWHEN NEW.DueDate IS NOT %2\nBEGIN\n")
                        .arg(n, dueOf(QStringLiteral("NEW.TranNo"))) +
                    dueFollows(*k, QStringLiteral("NEW")) + QStringLiteral("END")};
            out << Trigger{QStringLiteral("tr%1DueDelete").arg(n),
                           QStringLiteral("CREATE TRIGGER tr%1DueDelete AFTER DELETE ON %1\nBEGIN\n").arg(n) +
                               dueUpsert(*k, true, QStringLiteral("OLD")) + QStringLiteral("END")};
            const QStringList moving{QStringLiteral("FYID"), QStringLiteral("DueDate"),
                                     QStringLiteral("Invoices"), QStringLiteral("TrAmounts"),
                                     QStringLiteral("TotPayments")};
            out << Trigger{
                QStringLiteral("tr%1DueUpdate").arg(n),
                QStringLiteral("CREATE TRIGGER tr%1DueUpdate AFTER UPDATE OF %2 ON %1\nWHEN %3\nBEGIN\n")
                        .arg(n, moving.join(QStringLiteral(", ")), changedAny(moving)) +
                    dueUpsert(*k, true, QStringLiteral("OLD")) + dueUpsert(*k, false, QStringLiteral("NEW")) +
                    QStringLiteral("END")};
            out << Trigger{
                QStringLiteral("tr%1PartyInsert").arg(n),
                QStringLiteral("CREATE TRIGGER tr%1PartyInsert AFTER INSERT ON %1\nBEGIN\n").arg(n) +
                    partyUpsert(*k, false, QStringLiteral("NEW")) + QStringLiteral("END")};
            out << Trigger{
                QStringLiteral("tr%1PartyDelete").arg(n),
                QStringLiteral("CREATE TRIGGER tr%1PartyDelete AFTER DELETE ON %1\nBEGIN\n").arg(n) +
                    partyUpsert(*k, true, QStringLiteral("OLD")) + QStringLiteral("END")};
            const QStringList summed = QStringList{QStringLiteral("FYID"), QStringLiteral("PartyCode"),
                                                   QStringLiteral("Entries"), QStringLiteral("Invoices")} +
                                       PartySums;
            out << Trigger{
                QStringLiteral("tr%1PartyUpdate").arg(n),
                QStringLiteral("CREATE TRIGGER tr%1PartyUpdate AFTER UPDATE OF %2 ON %1\nWHEN %3\nBEGIN\n")
                        .arg(n, summed.join(QStringLiteral(", ")), changedAny(summed)) +
                    partyUpsert(*k, true, QStringLiteral("OLD")) +
                    partyUpsert(*k, false, QStringLiteral("NEW")) + QStringLiteral("END")};
            out << Trigger{
                QStringLiteral("tr%1DueFollow").arg(n),
                // Unless the update that moved the row's first document set its due date too, as
                // the kept rows' own triggers do.
                QStringLiteral("CREATE TRIGGER tr%1DueFollow AFTER UPDATE OF TranNo ON %1\nWHEN %2 AND "
                               "OLD.DueDate IS NEW.DueDate\nBEGIN\n")
                        .arg(n, changedAny({QStringLiteral("TranNo")})) +
                    dueFollows(*k, QStringLiteral("NEW")) + QStringLiteral("END")};
        }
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
    const QString grouped =
        QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + k.rows +
        QStringLiteral(" a INNER JOIN Transactions t ON t.TranNo = a.TranNo WHERE ") +
        live(QStringLiteral("t")) + QStringLiteral(" AND ") + keyed(k, QStringLiteral("a")) +
        QStringLiteral(" GROUP BY ") + order.join(QStringLiteral(", "));
    return QStringLiteral("SELECT r.*, (SELECT d.DueDate FROM Transactions d WHERE d.TranNo = r.TranNo) AS "
                          "DueDate FROM (") +
           grouped + QStringLiteral(") r");
}

// The due dates' counts from the kept rows `from` (a recount, or the table once rebuilt).
QString dueCount(const QString& from)
{
    return QStringLiteral("SELECT r.FYID AS FYID, COALESCE(r.DueDate, '') AS DueDate, COUNT(*) AS Items, "
                          "SUM(%1) AS Cents FROM %2 r WHERE %3 GROUP BY 1, 2")
        .arg(cents(QStringLiteral("r")), from, counted(QStringLiteral("r")));
}

QList<KeptBalances::Difference> compare(const Database& db, const Kind& k)
{
    QStringList exact;
    for (const QString& c : Sums)
        if (isCount(c))
            exact << c;
    QList<KeptBalances::Difference> out =
        KeptBalances::differences(db, k.table, k.keys, Sums + QStringList{QStringLiteral("TranNo")},
                                  exact << QStringLiteral("TranNo"), recount(k));
    // A due date is text: compared with its document's on its own.
    QStringList keys;
    for (const QString& c : k.keys)
        keys << QStringLiteral("k.") + c;
    const Recordset wrong = db.query(
        QStringLiteral(
            "SELECT %1, k.DueDate, t.DueDate FROM %2 k LEFT JOIN Transactions t ON t.TranNo = k.TranNo "
            "WHERE k.DueDate IS NOT t.DueDate LIMIT 1000")
            .arg(keys.join(QStringLiteral(", ")), k.table));
    for (int i = 0; i < wrong.recordCount(); ++i) {
        QStringList key;
        for (int c = 0; c < k.keys.size(); ++c)
            key << wrong.value(i, c).toString();
        auto shown = [](const QVariant& v) {
            return QStringLiteral("DueDate=") + (v.isNull() ? QStringLiteral("none") : v.toString());
        };
        out << KeptBalances::Difference{k.table, key.join(QStringLiteral(" / ")),
                                        shown(wrong.value(i, k.keys.size())),
                                        shown(wrong.value(i, k.keys.size() + 1))};
    }
    const QStringList counts{QStringLiteral("Items"), QStringLiteral("Cents")};
    out += KeptBalances::differences(db, k.dueTable, {QStringLiteral("FYID"), QStringLiteral("DueDate")},
                                     counts, counts, dueCount('(' + recount(k) + ')'));
    return out +
           KeptBalances::differences(db, k.partyTable, {QStringLiteral("FYID"), QStringLiteral("PartyCode")},
                                     partyColumns(), {QStringLiteral("Entries"), QStringLiteral("Listed")},
                                     partyCount('(' + recount(k) + ')'));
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
    out += KeptBalances::differences(
        db, EmpTable, {QStringLiteral("FYID"), QStringLiteral("PartyCode"), QStringLiteral("EmpID")}, EmpSums,
        {QStringLiteral("Entries")}, empRecount());
    for (const PeriodKind& k : periodKinds())
        out += KeptBalances::differences(db, k.table, periodKeys(k), EmpSums, {QStringLiteral("Entries")},
                                         periodRecount(k));
    return out;
}

void rebuild(const Database& db)
{
    Transaction tx(db);
    // Without the triggers on the kept rows, which would count them again one at a time.
    for (const Trigger& t : keptRowTriggers())
        db.exec(QStringLiteral("DROP TRIGGER IF EXISTS ") + Database::quoted(t.name));
    for (const Kind* k : kinds()) {
        db.exec(QStringLiteral("DELETE FROM ") + k->table);
        db.exec(QStringLiteral("INSERT INTO %1 (%2, %3, TranNo, DueDate) ")
                    .arg(k->table, k->keys.join(QStringLiteral(", ")), Sums.join(QStringLiteral(", "))) +
                recount(*k));
        db.exec(QStringLiteral("DELETE FROM ") + k->dueTable);
        db.exec(QStringLiteral("INSERT INTO %1 (FYID, DueDate, Items, Cents) ").arg(k->dueTable) +
                dueCount(k->table));
        db.exec(QStringLiteral("DELETE FROM ") + k->partyTable);
        db.exec(QStringLiteral("INSERT INTO %1 (FYID, PartyCode, %2) ")
                    .arg(k->partyTable, partyColumns().join(QStringLiteral(", "))) +
                partyCount(k->table));
    }
    db.exec(QStringLiteral("DELETE FROM ") + EmpTable);
    db.exec(QStringLiteral("INSERT INTO %1 (FYID, PartyCode, EmpID, %2) ")
                .arg(EmpTable, EmpSums.join(QStringLiteral(", "))) +
            empRecount());
    rebuildPeriods(db);
    for (const Trigger& t : keptRowTriggers())
        db.exec(t.sql);
    tx.commit();
}

void suspend(const Database& db)
{
    for (const Trigger& t : triggers() + keptRowTriggers() + employeeTriggers() + periodTriggers())
        db.exec(QStringLiteral("DROP TRIGGER IF EXISTS ") + Database::quoted(t.name));
}

bool present(const Database& db)
{
    QList<SchemaObject> wanted = tableObjects();
    for (const Trigger& t : triggers() + keptRowTriggers() + employeeTriggers() + periodTriggers())
        wanted << SchemaObject{QStringLiteral("trigger"), t.name, {}, t.sql};
    return SqlResource::present(db, wanted);
}

bool bringUpToDate(const Database& db, bool verify)
{
    KeptKind kind;
    kind.present = [&db] { return present(db); };
    kind.make = [&db] {
        // Only an index added or changed since the file was made: made alone, the rows stay.
        QList<SchemaObject> standing, periods;
        for (const SchemaObject& o : tableObjects())
            if (o.type != QLatin1String("index"))
                (isPeriodTable(o.name) ? periods : standing) << o;
        for (const Trigger& t : triggers() + keptRowTriggers() + employeeTriggers())
            standing << SchemaObject{QStringLiteral("trigger"), t.name, {}, t.sql};
        for (const Trigger& t : periodTriggers())
            periods << SchemaObject{QStringLiteral("trigger"), t.name, {}, t.sql};
        if (SqlResource::present(db, standing)) {
            // A file made before the sums per period were kept: those alone are made and counted.
            if (!SqlResource::present(db, periods)) {
                for (const Trigger& t : periodTriggers())
                    db.exec(QStringLiteral("DROP TRIGGER IF EXISTS ") + Database::quoted(t.name));
                for (const PeriodKind& k : periodKinds())
                    db.exec(QStringLiteral("DROP TABLE IF EXISTS ") + k.table);
                for (const SchemaObject& o : tableObjects())
                    if (isPeriodTable(o.name))
                        db.exec(o.sql);
                rebuildPeriods(db);
                for (const Trigger& t : periodTriggers())
                    db.exec(t.sql);
            }
            for (const SchemaObject& o : tableObjects())
                if (o.type == QLatin1String("index") && !SqlResource::present(db, {o})) {
                    db.exec(QStringLiteral("DROP INDEX IF EXISTS ") + Database::quoted(o.name));
                    db.exec(o.sql);
                }
            return;
        }
        suspend(db);
        for (const Kind* k : kinds())
            for (const QString& table : {k->table, k->dueTable, k->partyTable})
                db.exec(QStringLiteral("DROP TABLE IF EXISTS ") + table);
        db.exec(QStringLiteral("DROP TABLE IF EXISTS ") + EmpTable);
        for (const PeriodKind& k : periodKinds())
            db.exec(QStringLiteral("DROP TABLE IF EXISTS ") + k.table);
        // Filled before its index is made: one sorted pass each rather than a row at a time.
        make(db, QStringLiteral("table"));
        rebuild(db);
        make(db, QStringLiteral("index"));
        for (const Trigger& t : triggers() + employeeTriggers() + periodTriggers())
            db.exec(t.sql);
    };
    kind.agrees = [&db] { return check(db).isEmpty(); };
    kind.rebuild = [&db] { rebuild(db); };
    return kind.bringUpToDate(db, verify);
}

} // namespace KeptOpenItems
