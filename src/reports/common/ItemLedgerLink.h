#pragma once

#include <QString>

class QWidget;
struct AppContext;

// The open-item-ledger protocol of the item windows: with right 232, hands the item to the item
// ledger window (BalCodeRef, BOpen) and opens it anew, so a ledger already loaded shows this item
// rather than its own.
namespace ItemLedgerLink {

inline constexpr int LedgerRight = 232;

// False when the right is refused (the user was told) or no item is given.
bool open(AppContext& ctx, const QString& itemCode, QWidget* parent);
// With right 232, brings the item ledger window up as it stands, handing no item over. False
// when the right is refused.
bool bringUp(AppContext& ctx, QWidget* parent);

} // namespace ItemLedgerLink
