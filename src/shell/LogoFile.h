#pragma once

#include <QString>

// The business logo: the picture "mylogo.jpg" in the program folder, present when a logo is
// set and absent when none is. Document layouts print it when it exists.
namespace LogoFile {

inline constexpr char FileName[] = "mylogo.jpg";

QString path(const QString& programDir);
bool exists(const QString& programDir);

enum class Result {
    Replaced,  // the chosen picture is now the logo
    Unchanged, // the chosen file is the logo itself
    NotAPicture,
    CopyFailed, // unreadable source or the program folder refused the write
};

// Makes a copy of the chosen picture the logo. The copy goes to a temporary name in the
// program folder first and only then takes the logo's name, so that a failure at any point
// leaves the old logo as it was. A JPEG or a GIF is stored under the one name either way.
Result replace(const QString& programDir, const QString& chosenFile, QString* error = nullptr);

// Removes the logo. True when none is left (false only when the file would not go).
bool clear(const QString& programDir);

} // namespace LogoFile
