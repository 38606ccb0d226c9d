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
// Every object a script resource makes on its own, in order (read off its text at every call).
QList<SchemaObject> objectsOf(const QString& resource);

// What a script resource makes when SQLite runs it in a database of its own: the objects in
// order and the tables' columns by table name. The reading above is held to it.
struct Shape
{
    QList<SchemaObject> objects;
    QList<TableColumns> columns;
};
Shape made(const QString& resource);

// The whole-number key column a table's rows are numbered by (INTEGER PRIMARY KEY), or empty.
QString integerKey(const QString& table);

// Whether the file holds each object exactly as given (one read of the file's schema).
bool present(const Database& db, const QList<SchemaObject>& objects);

} // namespace SqlResource
