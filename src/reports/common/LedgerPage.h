#pragma once

#include "reports/common/LedgerPeriod.h"
#include "reports/common/PagedRowsModel.h"

class Database;

// A page of one code's ledger lines, read in the order of a kept lines table's (date, key)
// index: the part of the query the account and item ledgers share.
namespace LedgerPage {

struct Keys
{
    QString date; // the index's columns, as the query names them ("a.TranDate")
    QString key;
    int dateField; // where a row holds them
    int keyField;
};

// Adds to `sql` (its WHERE begun, its values in `params`) one lower bound, the later of the
// period's start and the row `after`, the period's end, the order and the limit, and reads at most
// `limit` rows. Throws DbError.
QList<PagedRowsModel::Row> read(const Database& db, QString sql, QVariantList params, const Keys& keys,
                                const LedgerPeriod& period, const PagedRowsModel::Row* after, int limit);

// A ledger as a grid source: its pages with the running balance `step` carries from `opening` on.
// `ledger` is copied into the source (the database is the context's, so it outlives no window).
template <class Ledger>
PagedRowsModel::Source source(const Ledger& ledger, std::function<void(PagedRowsModel::Row&, QVariant&)> step,
                              double opening)
{
    PagedRowsModel::Source s;
    s.fields = Ledger::fields();
    s.fetch = [ledger](const PagedRowsModel::Row* after, int limit) { return ledger.page(after, limit); };
    s.step = std::move(step);
    s.carry = opening;
    return s;
}

} // namespace LedgerPage
