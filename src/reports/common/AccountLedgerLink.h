#pragma once

#include <QString>

class QWidget;
struct AppContext;

// The open-account-ledger protocol of the balance reports: with right 240, hands the account to
// the ledger window (AccCodeRef, BOpen) and opens it anew, so a ledger already loaded shows this
// account rather than its own.
namespace AccountLedgerLink {

inline constexpr int LedgerRight = 240;

// False when the right is refused (the user was told) or no account is given.
bool open(AppContext& ctx, const QString& accCode, QWidget* parent);

} // namespace AccountLedgerLink
