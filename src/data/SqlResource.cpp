#include "data/SqlResource.h"

#include "data/Database.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>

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

namespace {

void makeScratch(Database& scratch, const QString& resource)
{
    QString error;
    if (!scratch.openForCreate(QStringLiteral(":memory:"), &error))
        throw DbError(error);
    scratch.execScript(text(resource));
}

QList<SchemaObject> objectsIn(const Database& db)
{
    const Recordset r = db.query(QStringLiteral(
        "SELECT type, name, tbl_name, sql FROM sqlite_master WHERE sql IS NOT NULL ORDER BY rowid"));
    QList<SchemaObject> out;
    for (int i = 0; i < r.recordCount(); ++i)
        out << SchemaObject{r.value(i, 0).toString(), r.value(i, 1).toString(), r.value(i, 2).toString(),
                            r.value(i, 3).toString()};
    return out;
}

// The schema is made once in memory for both questions: making it is most of the opening's checks.
struct Shape
{
    QList<SchemaObject> objects;
    QList<TableColumns> columns;
};

const Shape& schemaShape()
{
    static const Shape shape = [] {
        Database scratch;
        makeScratch(scratch, QStringLiteral(":/sql/schema.sql"));
        Shape s;
        s.objects = objectsIn(scratch);
        const Recordset r = scratch.query(
            QStringLiteral("SELECT m.name, p.name FROM sqlite_master AS m, pragma_table_info(m.name) AS p "
                           "WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite!_%' ESCAPE '!' "
                           "ORDER BY m.name, p.cid"));
        for (int i = 0; i < r.recordCount(); ++i) {
            const QString table = r.value(i, 0).toString();
            if (s.columns.isEmpty() || s.columns.last().table != table)
                s.columns << TableColumns{table, {}};
            s.columns.last().columns << r.value(i, 1).toString();
        }
        return s;
    }();
    return shape;
}

} // namespace

QList<SchemaObject> objectsOf(const QString& resource)
{
    Database scratch;
    makeScratch(scratch, resource);
    return objectsIn(scratch);
}

const QList<SchemaObject>& schemaObjects()
{
    return schemaShape().objects;
}

const QList<TableColumns>& schemaColumns()
{
    return schemaShape().columns;
}

bool present(const Database& db, const QList<SchemaObject>& objects)
{
    if (objects.isEmpty())
        return true;
    // sqlite_master has no index: one pass over it for all the names, not one per object.
    QJsonArray names;
    for (const SchemaObject& o : objects)
        names.append(o.name);
    const Recordset r = db.query(QStringLiteral("SELECT type, name, sql FROM sqlite_master"
                                                " WHERE name IN (SELECT value FROM json_each(?))"),
                                 {QString::fromUtf8(QJsonDocument(names).toJson(QJsonDocument::Compact))});
    QHash<QString, QString> have;
    have.reserve(r.recordCount());
    for (int i = 0; i < r.recordCount(); ++i)
        have.insert(r.value(i, 0).toString() + u'\n' + r.value(i, 1).toString(), r.value(i, 2).toString());
    for (const SchemaObject& o : objects) {
        const auto found = have.constFind(o.type + u'\n' + o.name);
        if (found == have.cend() || *found != o.sql)
            return false;
    }
    return true;
}

} // namespace SqlResource
