#pragma once

#include <QString>

// Typed text as a LIKE value. The condition must be written "LIKE ? ESCAPE '\'" (EscapeClause)
// for a literal pattern, so that "%", "_" and the escape character match themselves.
namespace SqlLike {

inline const QString EscapeClause = QStringLiteral(" ESCAPE '\\'");

// The text with its wildcards and the escape character escaped.
QString literal(const QString& text);
// Matches a value holding the text anywhere: "%" + literal + "%".
QString contains(const QString& text);

} // namespace SqlLike
