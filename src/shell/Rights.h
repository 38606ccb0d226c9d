#pragma once

#include <QString>

class QWidget;
struct AppContext;

// The one access test of the system. The administrator always passes; an operator's
// userrights cell (Operator1..9, user id less one) holding Yes means denied.
namespace Rights {
// Tells the user "You do not have access to <RightType>" (title "Not Allowed") when denied.
bool check(const AppContext& ctx, int rightId, QWidget* parent = nullptr);
// The same answer without any message.
bool allowed(const AppContext& ctx, int rightId);
// Administrator-only entries: an operator gets the entry's own message.
bool adminOnly(const AppContext& ctx, const QString& operatorMessage, QWidget* parent = nullptr);
} // namespace Rights
