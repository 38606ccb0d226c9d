#pragma once

#include <functional>

class Database;

// The running balance stored on every ledger line of a year (SubTransactions.Balance, the
// absolute balance of the account after the line, and Status, its side), which the
// multi-ledger print shows. Only lines with an amount in documents that are not cancelled
// carry one; other lines keep what they hold.
namespace RunningBalances {

// Called every `pulseSteps` steps of the database engine while the rewrite runs, so that a
// window can keep its wait notice alive; on a server book, which runs the statement on its own
// side, once as the rewrite starts.
using Pulse = std::function<void()>;
constexpr int PulseSteps = 100000;

// Recomputes the stored balances of the year in one statement and one transaction: per
// account, by date and then posting order (Serial), rounded at the cent, "Credit" below zero
// and "Debit" otherwise. Writes only the lines whose stored values differ; the amounts are
// untouched, so the kept balances' triggers do not run. Only the accounts the book has marked
// since the year's last rewrite (AccRunsStale: their lines' dates, serials, amounts or stored
// values moved), whichever process wrote or rewrote meanwhile, are recomputed; all of them when
// the year was never rewritten. Returns the lines written. Throws DbError, leaving every line and
// mark as it was.
int rewrite(const Database& db, int fyid, const Pulse& pulse = {}, int pulseSteps = PulseSteps);

} // namespace RunningBalances
