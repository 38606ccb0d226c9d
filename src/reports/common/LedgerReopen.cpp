#include "reports/common/LedgerReopen.h"

#include "shell/AppContext.h"
#include "shell/WindowHost.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QWidget>

namespace LedgerReopen {

void bringUpAnew(AppContext& ctx, const QString& window)
{
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == window && !w->isHidden()) {
            if (auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
                frame->close();
            else
                w->close();
        }
    ctx.Host->bringUp(window);
}

} // namespace LedgerReopen
