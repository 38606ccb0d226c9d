#pragma once

#include <QList>
#include <QString>
#include <QStringList>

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
// Every table the schema makes with its columns in order (worked out once, with the above).
struct TableColumns
{
    QString table;
    QStringList columns;
};
const QList<TableColumns>& schemaColumns();
// Every object a script resource makes on its own, in order (worked out at every call).
QList<SchemaObject> objectsOf(const QString& resource);

// Whether the file holds each object exactly as given (one read of the file's schema).
bool present(const Database& db, const QList<SchemaObject>& objects);

} // namespace SqlResource
