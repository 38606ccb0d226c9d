/*
 * Shows a ledger window freshly loaded for a given code. open() writes the context's hand-over
 * before the window is brought up, since loading is when it is read; a refusal or an empty code
 * leaves the context untouched.
 */
#include "reports/common/LedgerReopen.h"

#include "shell/AppContext.h"
#include "shell/Rights.h"
#include "shell/WindowHost.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QWidget>

namespace LedgerReopen {

void bringUpAnew(AppContext& ctx, const QString& window)
{
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == window && !w->isHidden()) {
            // Inside an MDI area the surrounding frame is closed, not just the widget in it.
            if (auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
                frame->close();
            else
                w->close();
        }
    ctx.Host->bringUp(window);
}

bool open(AppContext& ctx, int right, QString AppContext::*ref, const QString& code, const QString& window,
          QWidget* parent)
{
    if (!Rights::check(ctx, right, parent))
        return false;
    if (code.isEmpty() || !ctx.Host)
        return false;
    ctx.*ref = code;
    ctx.BOpen = true;
    bringUpAnew(ctx, window);
    return true;
}

} // namespace LedgerReopen
