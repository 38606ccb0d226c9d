#include "reports/common/AccountLedgerLink.h"

#include "shell/AppContext.h"
#include "shell/Rights.h"
#include "shell/WindowHost.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QWidget>

namespace AccountLedgerLink {

bool open(AppContext& ctx, const QString& accCode, QWidget* parent)
{
    if (!Rights::check(ctx, LedgerRight, parent))
        return false;
    if (accCode.isEmpty() || !ctx.Host)
        return false;
    ctx.AccCodeRef = accCode;
    ctx.BOpen = true;
    // A loaded ledger reads the hand-over only as it loads: close it so that it loads again.
    const QString name = QStringLiteral("AccLedgers");
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == name && !w->isHidden()) {
            if (auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
                frame->close();
            else
                w->close();
        }
    ctx.Host->bringUp(name);
    return true;
}

} // namespace AccountLedgerLink
