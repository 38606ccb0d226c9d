#include "data/BookCopy.h"

#include "data/Database.h"
#include "data/FinancialYearStore.h"
#include "data/KeptBalances.h"
#include "data/SqlResource.h"

#include <QHash>
#include <QStringList>

#include <algorithm>

namespace {

// Rows read at a time from a table with a whole-number key, and bound values per insert.
constexpr int PageRows = 5000;
constexpr int BoundPerInsert = 8000;

// The tables a book holds its facts in, in the schema's order (headers before their lines). The
// kept rows are made again from the lines on the target.
QList<SqlResource::TableColumns> copiedTables()
{
    QHash<QString, QStringList> columns;
    for (const SqlResource::TableColumns& t : SqlResource::schemaColumns())
        columns.insert(t.table.toLower(), t.columns);
    QList<SqlResource::TableColumns> out;
    for (const SqlResource::SchemaObject& o : SqlResource::schemaObjects())
        if (o.type == QLatin1String("table") && !KeptBalances::isKeptTable(o.name) &&
            !o.name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive)) // SQLite's own
            out << SqlResource::TableColumns{o.name, columns.value(o.name.toLower())};
    return out;
}

QString columnList(const QStringList& columns)
{
    QStringList quoted;
    for (const QString& c : columns)
        quoted << Database::quoted(c);
    return quoted.join(u',');
}

// Whether the book keeps balances beside its lines: a data file always does; a server book once its
// maker made the kept tables there.
bool keepsBalances(const Database& db)
{
    if (!db.dialect().isServer())
        return true;
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = "
                                    "current_schema() AND table_name = 'accbalances'"))
               .toInt() > 0;
}

// Writes rows to `table`, many to a statement.
class RowWriter
{
public:
    RowWriter(const Database& db, const QString& table, const QStringList& columns)
        : m_db(db), m_table(table), m_columns(columns),
          m_perInsert(std::max<int>(1, BoundPerInsert / int(columns.size())))
    {
    }
    void add(const Recordset::Row& row)
    {
        m_values.append(row);
        if (++m_rows == m_perInsert)
            flush();
    }
    void flush()
    {
        if (m_rows == 0)
            return;
        const QString one = u'(' + Database::marks(m_columns.size()) + u')';
        QStringList rows(m_rows, one);
        m_db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                      .arg(Database::quoted(m_table), columnList(m_columns), rows.join(u',')),
                  m_values);
        m_values.clear();
        m_rows = 0;
    }

private:
    const Database& m_db;
    QString m_table;
    QStringList m_columns;
    int m_perInsert;
    QVariantList m_values;
    int m_rows = 0;
};

void copyTable(const Database& source, const Database& target, const SqlResource::TableColumns& t)
{
    RowWriter writer(target, t.table, t.columns);
    const QString select =
        QStringLiteral("SELECT %1 FROM %2").arg(columnList(t.columns), Database::quoted(t.table));
    const QString key = SqlResource::integerKey(t.table);
    if (key.isEmpty()) {
        // Tables without such a key are the small ones (settings, masters keyed by code).
        const Recordset rows = source.query(select);
        for (int r = 0; r < rows.recordCount(); ++r)
            writer.add(rows.row(r));
        writer.flush();
        return;
    }
    // A page at a time by key, so that a large table never sits in memory whole.
    const QString order = QStringLiteral(" ORDER BY %1 LIMIT %2").arg(Database::quoted(key)).arg(PageRows);
    const QString next = select + QStringLiteral(" WHERE %1 > ?").arg(Database::quoted(key)) + order;
    int keyColumn = 0;
    while (t.columns[keyColumn].compare(key, Qt::CaseInsensitive) != 0)
        ++keyColumn;
    QVariant after;
    for (;;) {
        const Recordset rows = after.isValid() ? source.query(next, {after}) : source.query(select + order);
        for (int r = 0; r < rows.recordCount(); ++r)
            writer.add(rows.row(r));
        if (rows.recordCount() < PageRows)
            break;
        after = rows.value(rows.recordCount() - 1, keyColumn);
    }
    writer.flush();
}

// The last key the table's numbering handed out on `db` (0 when none).
qint64 numberedTo(const Database& db, const QString& table, const QString& key)
{
    if (db.dialect().isServer())
        return db
            .scalar(QStringLiteral("SELECT COALESCE(pg_sequence_last_value(CAST(pg_get_serial_sequence(?, ?) "
                                   "AS regclass)), 0)"),
                    {table.toLower(), key.toLower()})
            .toLongLong();
    return db
        .scalar(
            QStringLiteral("SELECT COALESCE(MAX(seq), 0) FROM sqlite_sequence WHERE lower(name) = lower(?)"),
            {table})
        .toLongLong();
}

bool autoIncrement(const QString& table)
{
    for (const SqlResource::SchemaObject& o : SqlResource::schemaObjects())
        if (o.type == QLatin1String("table") && o.name.compare(table, Qt::CaseInsensitive) == 0)
            return o.sql.contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive);
    return false;
}

// The target numbers new rows after every key the source holds or has handed out, so that a key is
// never given twice, as on the source.
void moveNumbering(const Database& source, const Database& target, const QString& table, const QString& key)
{
    const qint64 largest = source
                               .scalar(QStringLiteral("SELECT COALESCE(MAX(%1), 0) FROM %2")
                                           .arg(Database::quoted(key), Database::quoted(table)))
                               .toLongLong();
    const qint64 last = std::max(largest, numberedTo(source, table, key));
    if (last <= 0)
        return;
    if (target.dialect().isServer()) {
        target.scalar(QStringLiteral("SELECT setval(CAST(pg_get_serial_sequence(?, ?) AS regclass), ?)"),
                      {table.toLower(), key.toLower(), last});
        return;
    }
    if (!autoIncrement(table))
        return; // SQLite numbers such a table after its largest key
    if (target.exec(QStringLiteral("UPDATE sqlite_sequence SET seq = ? WHERE lower(name) = lower(?)"),
                    {last, table}) == 0)
        target.exec(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)"), {table, last});
}

// Each year's and account's debits and credits of the documents not cancelled, in cents: every
// stored amount carries two decimals, so the sums of whole cents are exact on both engines.
QHash<QString, std::pair<qint64, qint64>> trialBalance(const Database& db)
{
    const Recordset r = db.query(QStringLiteral(
        "SELECT t.FYID, s.AccCode, SUM(ROUND(COALESCE(s.Debit, 0) * 100, 0)), "
        "SUM(ROUND(COALESCE(s.Credit, 0) * 100, 0)) FROM SubTransactions s JOIN Transactions t ON t.TranNo = "
        "s.TranNo WHERE COALESCE(t.\"Cancel\", 0) = 0 GROUP BY t.FYID, s.AccCode"));
    QHash<QString, std::pair<qint64, qint64>> out;
    for (int i = 0; i < r.recordCount(); ++i)
        out.insert(r.value(i, 0).toString() + u':' + r.value(i, 1).toString(),
                   {qRound64(r.value(i, 2).toDouble()), qRound64(r.value(i, 3).toDouble())});
    return out;
}

QString keptDisagreement(const Database& db, const QString& side)
{
    const QList<KeptBalances::Difference> diff = KeptBalances::check(db);
    if (diff.isEmpty())
        return {};
    const KeptBalances::Difference& d = diff.first();
    return QStringLiteral("the kept balances of the %1 disagree with its lines (%2 %3: kept %4, lines %5; %6 "
                          "differences)")
        .arg(side, d.table, d.key, d.kept, d.actual)
        .arg(diff.size());
}

QString cents(qint64 c)
{
    return QStringLiteral("%1%2.%3")
        .arg(c < 0 ? QStringLiteral("-") : QString())
        .arg(std::abs(c) / 100)
        .arg(std::abs(c) % 100, 2, 10, QLatin1Char('0'));
}

// Whether the book holds anything of its own: a document, or opening balances on a year's opening
// transaction. A new book holds only its years' opening and closing transactions.
bool holdsEntries(const Database& db)
{
    QString lines;
    for (const char* table : {"SubTransactions", "StockFlow", "AgingDr", "AgingCr"})
        lines +=
            QStringLiteral(" OR EXISTS (SELECT 1 FROM %1 l WHERE l.TranNo = t.TranNo AND t.TranType = ?)")
                .arg(QLatin1String(table));
    const int opening = FinancialYearStore::OpeningType;
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM Transactions t WHERE t.TranType NOT IN (?, ?)") +
                         lines,
                     {opening, FinancialYearStore::ClosingType, opening, opening, opening, opening})
               .toLongLong() > 0;
}

} // namespace

namespace BookCopy {

Result copy(const Database& source, const Database& target)
{
    Result result;
    const QList<SqlResource::TableColumns> tables = copiedTables();
    try {
        Transaction read(source, Transaction::Kind::Read);
        Transaction write(target);
        if (holdsEntries(target)) {
            result.message =
                QStringLiteral("The book %1 already holds documents or opening balances: a book is "
                               "copied only into a new one. Nothing was changed.")
                    .arg(target.bookName());
            return result;
        }
        result.sourceKeptChecked = keepsBalances(source);
        if (result.sourceKeptChecked) {
            const QString why =
                KeptBalances::present(source)
                    ? keptDisagreement(source, QStringLiteral("source"))
                    : QStringLiteral("its kept balances are not made as this version makes them");
            if (!why.isEmpty()) {
                result.message =
                    QStringLiteral("The book %1 was not copied: %2. Open it in Brevora once (its start "
                                   "makes them again) and copy it again. Nothing was changed.")
                        .arg(source.bookName(), why);
                return result;
            }
        }
        const auto work = [&] {
            // The rows the book maker put there go: the source's own take their place.
            for (auto t = tables.crbegin(); t != tables.crend(); ++t)
                target.exec(QStringLiteral("DELETE FROM %1").arg(Database::quoted(t->table)));
            for (const SqlResource::TableColumns& t : tables) {
                // The server's per-row numbering triggers would move each table's numbering once a
                // row; it is moved once below instead. The checks of the keys between tables stay.
                const QString table = Database::quoted(t.table);
                if (target.dialect().isServer())
                    target.exec(QStringLiteral("ALTER TABLE %1 DISABLE TRIGGER USER").arg(table));
                copyTable(source, target, t);
                if (target.dialect().isServer())
                    target.exec(QStringLiteral("ALTER TABLE %1 ENABLE TRIGGER USER").arg(table));
                if (const QString key = SqlResource::integerKey(t.table); !key.isEmpty())
                    moveNumbering(source, target, t.table, key);
            }
        };
        result.targetKeptChecked = keepsBalances(target);
        if (result.targetKeptChecked)
            KeptBalances::bulk(target, work); // the kept rows made once from the copied lines
        else {
            work();
            if (const QString refresh = target.dialect().statisticsRefresh(); !refresh.isEmpty())
                target.exec(refresh); // as the kept rows' bulk does
        }

        QStringList problems;
        for (const SqlResource::TableColumns& t : tables) {
            const QString count = QStringLiteral("SELECT COUNT(*) FROM %1").arg(Database::quoted(t.table));
            TableCount c{t.table, source.scalar(count).toLongLong(), target.scalar(count).toLongLong()};
            if (c.source != c.target)
                problems << QStringLiteral("%1 holds %2 rows there and %3 here")
                                .arg(t.table)
                                .arg(c.source)
                                .arg(c.target);
            result.counts << c;
        }
        const auto before = trialBalance(source);
        const auto after = trialBalance(target);
        if (before != after)
            problems << QStringLiteral("the trial balances differ");
        result.trialBalanceRows = before.size();
        for (const auto& [debit, credit] : before)
            result.debitCents += debit;
        if (result.targetKeptChecked)
            if (const QString why = keptDisagreement(target, QStringLiteral("copy")); !why.isEmpty())
                problems << why;
        if (!problems.isEmpty()) {
            result.message =
                QStringLiteral("The copy of %1 into %2 failed its check: %3. Nothing was changed.")
                    .arg(source.bookName(), target.bookName(), problems.join(QStringLiteral("; ")));
            return result;
        }
        write.commit();
    } catch (const DbError& e) {
        result.message = QStringLiteral("The book %1 could not be copied into %2: %3. Nothing was changed.")
                             .arg(source.bookName(), target.bookName(), e.text());
        return result;
    }
    result.ok = true;
    qint64 rows = 0;
    for (const TableCount& c : result.counts)
        rows += c.target;
    result.message =
        QStringLiteral("Copied %1 into %2: %3 rows in %4 tables, the same on both sides, and the same "
                       "trial balance (%5 years and accounts, debits %6).")
            .arg(source.bookName(), target.bookName())
            .arg(rows)
            .arg(result.counts.size())
            .arg(result.trialBalanceRows)
            .arg(cents(result.debitCents));
    return result;
}

} // namespace BookCopy
