#include "shell/Session.h"

#include "data/Database.h"
#include "shell/AppContext.h"

namespace Session {

void fillContext(AppContext& ctx, const Database& db, int userId, int fyid)
{
    // Filled in by the login work; see LoginForm.
    Q_UNUSED(db);
    ctx.AppUser = userId;
    ctx.FYID = fyid;
}

} // namespace Session
