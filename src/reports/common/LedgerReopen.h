#pragma once

#include <QString>

class QWidget;
struct AppContext;

// A ledger window reads its open-this-code hand-over only as it loads: the links close a loaded
// one and bring it up again, so it shows the code handed over rather than its own.
namespace LedgerReopen {

void bringUpAnew(AppContext& ctx, const QString& window);

// A link's open: with the right `right`, hands `code` to the ledger window through the context's
// `ref` (and BOpen) and brings the window up anew. False when the right is refused (the user was
// told), no code is given or there is no host.
bool open(AppContext& ctx, int right, QString AppContext::*ref, const QString& code, const QString& window,
          QWidget* parent);

} // namespace LedgerReopen
