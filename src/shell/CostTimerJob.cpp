/*
 * Runs the weighted-average cost computation for the context's year and turns a DbError, including
 * the one thrown here when no connection is open, into a message box and a false result.
 */
#include "shell/CostTimerJob.h"

#include "data/Database.h"
#include "shell/AppContext.h"
#include "stock/CostJob.h"
#include "ui/Msg.h"

namespace CostTimerJob {

bool run(const AppContext& ctx, QWidget* parent)
{
    try {
        if (!ctx.AppConn)
            throw DbError(QStringLiteral("The database is not open."));
        CostJob::recompute(*ctx.AppConn, ctx.FYID, ctx.FYEnd, ctx.InvMove);
        return true;
    } catch (const DbError& e) {
        Msg::info(parent, QStringLiteral("Database Error"),
                  QStringLiteral("The weighted-average costs of the items could not be worked out: ") +
                      e.text());
        return false;
    }
}

} // namespace CostTimerJob
