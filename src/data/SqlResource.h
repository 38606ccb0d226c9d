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

// Whether every one of the objects stands in the file word for word as given.
bool standsAsMade(const Database& db, const QList<SchemaObject>& objects);

} // namespace SqlResource
