#include "data/DataFileMaker.h"

#include "data/Database.h"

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
    Q_UNUSED(today);
    initSqlResources();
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
        db.exec(QStringLiteral("PRAGMA application_id = %1").arg(Database::ApplicationId));
        t.commit();
    } catch (const DbError& e) {
        db.close();
        QFile::remove(path);
        if (error)
            *error = e.text();
        return false;
    }
    return true;
}

} // namespace DataFileMaker
