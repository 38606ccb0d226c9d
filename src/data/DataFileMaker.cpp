#include "data/DataFileMaker.h"

#include "data/Database.h"
#include "shell/FinancialYearStore.h"

#include <QDateTime>

#include <QFile>

// The SQL lives in a resource of a static library: it must be registered by hand.
static void initSqlResources()
{
    Q_INIT_RESOURCE(data);
}

namespace {
QString resourceText(const QString& name)
{
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("Missing resource ") + name);
    return QString::fromUtf8(f.readAll());
}
} // namespace

namespace DataFileMaker {

bool create(const QString& path, const QDate& today, QString* error)
{
    initSqlResources();
    if (!today.isValid()) {
        if (error)
            *error = QStringLiteral("No valid date was given for the first financial year.");
        return false;
    }
    if (QFile::exists(path)) {
        if (error)
            *error = QStringLiteral("The data file \"%1\" already exists.").arg(path);
        return false;
    }
    Database db;
    if (!db.openForCreate(path, error))
        return false;
    try {
        Transaction t(db);
        db.execScript(resourceText(QStringLiteral(":/sql/schema.sql")));
        db.execScript(resourceText(QStringLiteral(":/sql/seed.sql")));
        // The first year is written as the financial-years window writes any year, by the
        // administrator, and becomes the year the login offers.
        const int fyid = FinancialYearStore::addYear(db, FinancialYearStore::julyYearStart(today),
                                                     FinancialYearStore::julyYearEnd(today), 1,
                                                     QDateTime::currentDateTime());
        db.exec(QStringLiteral("UPDATE businessinfo SET FYID = ?"), {fyid});
        db.exec(QStringLiteral("PRAGMA application_id = %1").arg(Database::ApplicationId));
        t.commit();
    } catch (const DbError& e) {
        db.close();
        // Leave no half-made file behind, nor the journal files beside it.
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            QFile::remove(path + QLatin1String(suffix));
        if (error)
            *error = e.text();
        return false;
    }
    return true;
}

} // namespace DataFileMaker
