#pragma once

#include "shell/AppContext.h"
#include "shell/Session.h"
#include "support/ServerBooks.h"

// A book on each engine with the administrator logged in to its year: the context as the login
// fills it, for code that takes the context rather than the book alone.
class LoggedInBookOnEachEngineTest : public BookOnEachEngineTest
{
protected:
    void SetUp() override
    {
        BookOnEachEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ctx.AppConn = &db;
        ctx.ProgramDir = dir.path();
        Session::fillContext(ctx, db, 1, fyid);
    }

    AppContext ctx;
};
