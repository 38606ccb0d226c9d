/*
 * Opens a book the way the login does, without a window: settingsFor turns a path into connection
 * settings, and open connects, picks the year, runs the repairs and fills the context. Failures on
 * the way come back as false with a reason, including database errors thrown by the later steps.
 */
#include "devtools/BenchLogin.h"

#include "data/Database.h"
#include "shell/AppContext.h"
#include "shell/Session.h"
#include "shell/StartupRepairs.h"

#include <QDate>
#include <QFileInfo>

namespace BenchLogin {

namespace {
constexpr int Administrator = 1;
}

// A path that is no folder is taken as the data file itself. For a folder the data file is made
// absolute against that folder, so it no longer depends on the working directory.
ConnectionSettings settingsFor(const QString& absolutePath)
{
    ConnectionSettings settings;
    settings.dataFile = absolutePath;
    if (QFileInfo(absolutePath).isDir()) {
        settings = ConnectionSettings::load(absolutePath);
        if (!settings.onServer())
            settings.dataFile = settings.absoluteDataFile(absolutePath);
    }
    return settings;
}

int currentYear(const Database& db)
{
    const Session::Choices choices = Session::loadChoices(db);
    const Recordset& years = choices.years;
    int latest = 0;
    QString latestStart;
    int holdingToday = 0;
    // ISO dates sort as text in date order, so the comparisons below need no parsing.
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    for (int r = 0; r < years.recordCount(); ++r) {
        const int fyid = years.value(r, QStringLiteral("FYID")).toInt();
        if (fyid == choices.defaultYear)
            return fyid;
        const QString start = years.value(r, QStringLiteral("FinancialYearStart")).toString().left(10);
        const QString end = years.value(r, QStringLiteral("FinancialYearEnd")).toString().left(10);
        // Where two years overlap today, the later row wins; the loop goes on because the stored
        // default may still follow.
        if (start <= today && today <= end)
            holdingToday = fyid;
        if (latest == 0 || start > latestStart) {
            latest = fyid;
            latestStart = start;
        }
    }
    return holdingToday ? holdingToday : latest;
}

bool open(const ConnectionSettings& settings, Database& login, AppContext& ctx, QString* error)
{
    if (settings.onServer() ? !login.open(settings.server, settings.databasePassword, error)
                            : !login.open(settings.absoluteDataFile(ctx.ProgramDir), error))
        return false;
    try {
        const int fyid = currentYear(login);
        if (fyid == 0) {
            *error = QStringLiteral("The data file has no financial year.");
            return false;
        }
        // The year is settled first, so a file without one is refused before the repairs run.
        StartupRepairs::run(login);
        Session::fillContext(ctx, login, Administrator, fyid);
    } catch (const DbError& e) {
        *error = e.text();
        return false;
    }
    // Read from the program folder, as settings made from a plain data file path carry no closing
    // line of that folder.
    ctx.InvoiceClosing = ConnectionSettings::load(ctx.ProgramDir).invoiceClosingLine;
    return true;
}

} // namespace BenchLogin
