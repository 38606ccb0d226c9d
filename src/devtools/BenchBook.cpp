#include "devtools/BenchBook.h"

#include "data/ConnectionSettings.h"
#include "data/Database.h"
#include "devtools/BenchLogin.h"
#include "shell/AppContext.h"
#include "shell/Parent.h"
#include "shell/Session.h"
#include "ui/OneShotTimer.h"

#include <QFileInfo>

BenchBook::BenchBook() = default;

BenchBook::~BenchBook()
{
    close();
}

void BenchBook::close()
{
    m_ctx.reset();
    m_db.reset();
    if (!m_main)
        return;
    quiet();
    m_main.reset();
}

bool BenchBook::open(const QString& dataFile, QString* error, With with)
{
    if (!m_programDir.isValid()) {
        *error = QStringLiteral("No temporary folder for the program settings.");
        return false;
    }
    m_dataFile = QFileInfo(dataFile).absoluteFilePath();
    const ConnectionSettings settings = BenchLogin::settingsFor(m_dataFile);
    // The program reads its settings file as it stands; writing one, synced to the disk, is the
    // benchmark's own set-up. A start without the window (a whole-process row, timed from outside)
    // reads the settings given here instead: what it would read from that file.
    if (with != With::ContextOnly)
        settings.save(m_programDir.path());

    AppContext ctx;
    ctx.ProgramDir = m_programDir.path();
    // The login's own connection: checks at open, the lists it offers, the repairs; then the
    // main window's, as the login hands it over.
    Database login;
    if (!BenchLogin::open(settings, login, ctx, error))
        return false;
    if (with == With::ContextOnly) {
        m_db = std::make_unique<Database>(std::move(login));
        m_ctx = std::make_unique<AppContext>(std::move(ctx));
        m_ctx->AppConn = m_db.get();
        return true;
    }

    const QString panel = Session::yearPanelText(ctx.FYStart, ctx.FYEnd);
    m_main = std::make_unique<Parent>(std::move(ctx));
    // An offscreen screen is narrow; its warning would wait for an answer.
    m_main->setScreenWidthTwips([] { return Parent::MinScreenWidthTwips; });
    try {
        m_main->load(std::move(login));
    } catch (const DbError& e) {
        *error = e.text();
        m_main.reset();
        return false;
    }
    m_main->setYearPanel(panel);
    m_main->showMaximized();
    // What the program does in its first seconds: the cached lists, then the day's figures.
    AppContext& c = m_main->context();
    for (OneShotTimer* t : {c.AccTimer, c.InvTimer, c.TodayTimer})
        if (t)
            t->fire();
    quiet();
    return true;
}

AppContext& BenchBook::ctx() const
{
    return m_ctx ? *m_ctx : m_main->context();
}

const Database& BenchBook::db() const
{
    return *ctx().AppConn;
}

void BenchBook::quiet() const
{
    if (!m_main)
        return;
    AppContext& c = m_main->context();
    for (OneShotTimer* t : {c.AccTimer, c.InvTimer, c.CostTimer, c.TodayTimer})
        if (t)
            t->disarm();
}

void BenchBook::clearRunningBalances(const QString& lines, const QString& assignments) const
{
    Transaction tx(db());
    db().exec(
        QStringLiteral("UPDATE %1 SET %2 WHERE TranNo IN (SELECT TranNo FROM Transactions WHERE FYID = ?)")
            .arg(lines, assignments),
        {ctx().FYID});
    tx.commit();
}
