#include "shell/Rights.h"

#include "shell/AppContext.h"

namespace Rights {

bool check(const AppContext& ctx, int rightId, QWidget* parent)
{
    Q_UNUSED(rightId);
    Q_UNUSED(parent);
    return ctx.isAdministrator(); // the rights work fills this in
}

bool allowed(const AppContext& ctx, int rightId)
{
    Q_UNUSED(rightId);
    return ctx.isAdministrator();
}

bool adminOnly(const AppContext& ctx, const QString& operatorMessage, QWidget* parent)
{
    Q_UNUSED(operatorMessage);
    Q_UNUSED(parent);
    return ctx.isAdministrator();
}

} // namespace Rights
