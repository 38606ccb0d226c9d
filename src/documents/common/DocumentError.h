#pragma once

#include <QString>

#include <stdexcept>

// A number another document of the same type and year already carries.
inline constexpr char DuplicateDocNoText[] =
    "This Serial No. already exists. Saving this would create duplicate values.";

// A document the store refuses to write (or cannot find), with a message for the user.
class DocumentError : public std::runtime_error
{
public:
    explicit DocumentError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString text() const { return QString::fromStdString(what()); }
};
