#pragma once

#include "data/Database.h"
#include "data/KeptBalances.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <functional>
#include <string>

// A kept table set against a recount of the rows it is kept from, after each of a list of writes,
// with failures that name the key and the column that differ.
namespace KeptRecount {

using Differences = QList<KeptBalances::Difference>;

// A kept table and the same rows counted again from the lines. Both queries give the key in
// their first `keyColumns` columns, then the same sums in the same order, as text where a sum
// is compared at the cent; the kept query names the columns for the failures.
struct Table
{
    QString kept;
    QString recount;
    int keyColumns = 1;
};

// One key a line: "key 1:2026-08:32: Amount kept 100.50, recount 80.00", or a key on one side
// only. Empty when the two agree.
std::string mismatches(const Database& db, const Table& table);

// A check's findings one a line; empty when it found nothing.
std::string described(const Differences& found);

// One way of writing, named for the failure.
struct Step
{
    std::string what;
    std::function<void()> write;
};
// A statement run as the write.
Step statement(const Database& db, std::string what, const QString& sql, const QVariantList& params = {});
// A document's header changed where it stands; `set` is what the update sets.
Step changed(const Database& db, std::string what, const QString& set, qint64 tranNo);
Step cancelled(const Database& db, qint64 tranNo);
Step restored(const Database& db, qint64 tranNo);
Step deleted(const Database& db, qint64 tranNo);

// As written and after each step: `check` finds nothing.
void expectCheckedThrough(const QList<Step>& steps, const std::function<Differences()>& check);
// The same, and the table holds rows (an agreement of nothing with nothing proves nothing) that
// equal the recount.
void expectKeptThrough(const Database& db, const Table& table, const QList<Step>& steps,
                       const std::function<Differences()>& check);

// A drift written into the kept rows is found by `check` once, in `table`; `mend` puts it right,
// after which the check finds nothing and the rows equal the recount again. Gives what the check
// found on the drift.
Differences expectDriftFoundAndMended(const Database& db, const Table& rows, const QString& table,
                                      const QString& drift, const std::function<Differences()>& check,
                                      const std::function<void()>& mend);

} // namespace KeptRecount
