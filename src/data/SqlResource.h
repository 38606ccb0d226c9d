#pragma once

#include <QList>
#include <QString>

class Database;

// The schema and built-in rows, kept as SQL resources of the core library.
namespace SqlResource {

// The text of a resource such as ":/sql/schema.sql"; throws DbError when it is missing.
QString text(const QString& name);

// A table, index or trigger as the schema resource makes it.
struct SchemaObject
{
    QString type; // "table", "index" or "trigger"
    QString name;
    QString table;
    QString sql;
};
// Every object the schema makes, in the order it makes them (worked out once).
const QList<SchemaObject>& schemaObjects();
// Every object a script resource makes on its own, in order (worked out at every call).
QList<SchemaObject> objectsOf(const QString& resource);

// Whether the file holds each object exactly as given.
bool present(const Database& db, const QList<SchemaObject>& objects);

} // namespace SqlResource
