/*
 * Compares a stored table with a fresh count of its source rows and gives the differences as text,
 * so that a failed expectation prints what differs. Both query results are turned into maps by key
 * and compared key by key. The step builders return writes that have not run yet; the expect
 * functions run them in order on the same database and compare after each, so a later step works
 * on what the earlier ones left.
 */
#include "support/KeptRecount.h"

#include <QMap>
#include <QStringList>

#include <gtest/gtest.h>

namespace KeptRecount {

namespace {

struct Keyed
{
    QMap<QString, QStringList> rows; // by the key's values joined with ':'
    QStringList twice;               // keys that stand on more than one row
};

// With two key columns, a row of 1, 2026-08 and 100.50 is filed under "1:2026-08" with the single
// value 100.50.
Keyed keyed(const Recordset& rs, int keyColumns)
{
    Keyed out;
    for (int r = 0; r < rs.recordCount(); ++r) {
        QStringList key, values;
        for (int c = 0; c < rs.columns().size(); ++c)
            (c < keyColumns ? key : values) << rs.value(r, c).toString();
        const QString k = key.join(u':');
        // A repeated key is noted here because the insert below replaces the earlier row, so only
        // the last one is compared.
        if (out.rows.contains(k))
            out.twice << k;
        out.rows.insert(k, values);
    }
    return out;
}

} // namespace

std::string mismatches(const Database& db, const Table& table)
{
    const Recordset keptRows = db.query(table.kept);
    const Recordset recountRows = db.query(table.recount);
    // The column loop below indexes both rows by the kept row's size, so unequal widths must stop
    // here.
    if (keptRows.columns().size() != recountRows.columns().size())
        return QString("the kept rows have %1 columns, the recount %2")
            .arg(keptRows.columns().size())
            .arg(recountRows.columns().size())
            .toStdString();
    const Keyed kept = keyed(keptRows, table.keyColumns);
    const Keyed recount = keyed(recountRows, table.keyColumns);
    QStringList out;
    for (const QString& k : kept.twice)
        out << "key " + k + ": twice in the kept rows";
    for (const QString& k : recount.twice)
        out << "key " + k + ": twice in the recount";
    // Keys of both sides are gathered so that a row missing on either one is reported; a key on
    // both sides must be gone through once.
    QStringList keys = kept.rows.keys() + recount.rows.keys();
    keys.removeDuplicates();
    keys.sort();
    for (const QString& k : std::as_const(keys)) {
        const auto a = kept.rows.constFind(k);
        const auto b = recount.rows.constFind(k);
        if (b == recount.rows.cend()) {
            out << "key " + k + ": kept only (" + a->join(u':') + ')';
        } else if (a == kept.rows.cend()) {
            out << "key " + k + ": recount only (" + b->join(u':') + ')';
        } else {
            QStringList columns;
            // Values start after the key: with two key columns, value 0 takes its name from query
            // column 2.
            for (int c = 0; c < a->size(); ++c)
                if (a->at(c) != b->at(c))
                    columns << keptRows.columns().at(table.keyColumns + c) + " kept " + a->at(c) +
                                   ", recount " + b->at(c);
            if (!columns.isEmpty())
                out << "key " + k + ": " + columns.join("; ");
        }
    }
    return out.join(u'\n').toStdString();
}

std::string described(const Differences& found)
{
    QStringList out;
    for (const KeptBalances::Difference& d : found)
        out << d.table + ' ' + d.key + ": kept " + d.kept + ", recount " + d.actual;
    return out.join(u'\n').toStdString();
}

Step statement(const Database& db, std::string what, const QString& sql, const QVariantList& params)
{
    // The database is held by reference and must outlive the step; the statement and its
    // parameters are copied.
    return {std::move(what), [&db, sql, params] { db.exec(sql, params); }};
}

Step changed(const Database& db, std::string what, const QString& set, qint64 tranNo)
{
    // `set` goes into the statement as SQL text, so it can set several columns; only the document
    // number is bound.
    return statement(db, std::move(what), "UPDATE Transactions SET " + set + " WHERE TranNo = ?", {tranNo});
}

Step cancelled(const Database& db, qint64 tranNo)
{
    return changed(db, "cancelled", "\"Cancel\" = 1", tranNo);
}

Step restored(const Database& db, qint64 tranNo)
{
    return changed(db, "restored", "\"Cancel\" = 0", tranNo);
}

Step deleted(const Database& db, qint64 tranNo)
{
    return statement(db, "deleted", "DELETE FROM Transactions WHERE TranNo = ?", {tranNo});
}

namespace {

void run(const QList<Step>& steps, const std::function<void()>& expectAgreement)
{
    {
        SCOPED_TRACE("as written");
        expectAgreement();
    }
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.write();
        expectAgreement();
    }
}

} // namespace

void expectCheckedThrough(const QList<Step>& steps, const std::function<Differences()>& check)
{
    run(steps, [&] { EXPECT_EQ(described(check()), ""); });
}

void expectKeptThrough(const Database& db, const Table& table, const QList<Step>& steps,
                       const std::function<Differences()>& check)
{
    run(steps, [&] {
        EXPECT_GT(db.query(table.kept).recordCount(), 0) << "no kept rows to compare";
        EXPECT_EQ(mismatches(db, table), "");
        EXPECT_EQ(described(check()), "");
    });
}

Differences expectDriftFoundAndMended(const Database& db, const Table& rows, const QString& table,
                                      const QString& drift, const std::function<Differences()>& check,
                                      const std::function<void()>& mend)
{
    SCOPED_TRACE(drift.toStdString());
    // Shows that what is found below comes from the drift and not from an earlier difference.
    EXPECT_EQ(described(check()), "") << "a drift before the drift";
    db.exec(drift);
    const Differences found = check();
    // A wrong count does not stop the run: the mend is still made and checked, and the caller
    // still gets the findings.
    EXPECT_EQ(found.size(), 1) << described(found);
    for (const KeptBalances::Difference& d : found)
        EXPECT_EQ(d.table, table);
    mend();
    EXPECT_EQ(described(check()), "");
    EXPECT_EQ(mismatches(db, rows), "");
    return found;
}

} // namespace KeptRecount
