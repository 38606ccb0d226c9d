#include "data/SqlResource.h"

#include "data/Database.h"

#include <QFile>

// The SQL lives in a resource of a static library: it must be registered by hand.
static void initSqlResources()
{
    Q_INIT_RESOURCE(data);
}

namespace SqlResource {

QString text(const QString& name)
{
    initSqlResources();
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("Missing resource ") + name);
    return QString::fromUtf8(f.readAll());
}

const QList<SchemaObject>& schemaObjects()
{
    static const QList<SchemaObject> objects = [] {
        Database scratch;
        QString error;
        if (!scratch.openForCreate(QStringLiteral(":memory:"), &error))
            throw DbError(error);
        scratch.execScript(text(QStringLiteral(":/sql/schema.sql")));
        const Recordset r = scratch.query(QStringLiteral(
            "SELECT type, name, tbl_name, sql FROM sqlite_master WHERE sql IS NOT NULL ORDER BY rowid"));
        QList<SchemaObject> out;
        for (int i = 0; i < r.recordCount(); ++i)
            out << SchemaObject{r.value(i, 0).toString(), r.value(i, 1).toString(), r.value(i, 2).toString(),
                                r.value(i, 3).toString()};
        return out;
    }();
    return objects;
}

bool standsAsMade(const Database& db, const QList<SchemaObject>& objects)
{
    for (const SchemaObject& o : objects) {
        const QVariant sql = db.scalar(
            QStringLiteral("SELECT sql FROM sqlite_master WHERE type = ? AND name = ?"), {o.type, o.name});
        if (sql.toString() != o.sql)
            return false;
    }
    return true;
}

} // namespace SqlResource
