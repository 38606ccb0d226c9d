#pragma once

#include <QString>

// The installation's settings, kept in connection.ini beside the program: the connection, and the
// few print settings that belong to the installation rather than to the books.
// No password is built in: an installation that wants one writes it into the file.
struct ConnectionSettings
{
    QString dataFile = QStringLiteral("Uninstall/Uninstall.sqlite");
    QString workgroupFile = QStringLiteral("MySystem.mdw"); // kept for older installations; SQLite has none
    QString databasePassword;
    // The last line of the point-of-sale invoice ([Print] InvoiceClosingLine); empty by default.
    QString invoiceClosingLine;

    static QString fileName() { return QStringLiteral("connection.ini"); }

    // Reads connection.ini from the program folder; missing keys keep their defaults.
    static ConnectionSettings load(const QString& programDir);
    void save(const QString& programDir) const;

    // The data file as an absolute path; relative names resolve against the program folder.
    QString absoluteDataFile(const QString& programDir) const;
};
