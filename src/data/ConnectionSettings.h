#pragma once

#include <QString>

// The installation's connection settings, kept in connection.ini beside the program.
// No password is built in: an installation that wants one writes it into the file.
struct ConnectionSettings
{
    QString dataFile = QStringLiteral("Uninstall/Uninstall.sqlite");
    QString workgroupFile = QStringLiteral("MySystem.mdw"); // kept for older installations; SQLite has none
    QString databasePassword;

    static QString fileName() { return QStringLiteral("connection.ini"); }

    // Reads connection.ini from the program folder; missing keys keep their defaults.
    static ConnectionSettings load(const QString& programDir);
    void save(const QString& programDir) const;

    // The data file as an absolute path; relative names resolve against the program folder.
    QString absoluteDataFile(const QString& programDir) const;
};
