#pragma once

#include <QString>

// The schema and built-in rows, kept as SQL resources of the core library.
namespace SqlResource {

// The text of a resource such as ":/sql/schema.sql"; throws DbError when it is missing.
QString text(const QString& name);

} // namespace SqlResource
