#pragma once

#include <QString>

// A book on a database server, shared by several workstations; its user's password is the
// settings' DatabasePassword.
struct ServerBook
{
    QString host;
    int port = 5432;
    QString database;
    QString user;

    // "user@host:port/database": how the login tells which book it opened (never the password).
    QString name() const;
    bool operator==(const ServerBook&) const = default;
};

// The installation's settings, kept in connection.ini beside the program: the connection, and the
// few print settings that belong to the installation rather than to the books.
// No password is built in: an installation that wants one writes it into the file, which is kept
// readable by its owner only.
struct ConnectionSettings
{
    QString dataFile = QStringLiteral("Uninstall/Uninstall.sqlite");
    QString workgroupFile = QStringLiteral("MySystem.mdw"); // kept for older installations; SQLite has none
    QString databasePassword;
    // The last line of the point-of-sale invoice ([Print] InvoiceClosingLine); empty by default.
    QString invoiceClosingLine;
    // Set ([Connection] Host, Port, Database, User) when the book is on a server instead of in the
    // data file.
    ServerBook server;

    bool onServer() const { return !server.host.isEmpty(); }

    static QString fileName() { return QStringLiteral("connection.ini"); }

    // Reads connection.ini from the program folder; missing keys keep their defaults.
    static ConnectionSettings load(const QString& programDir);
    // Writes it readable and writable by its owner only: it may hold the password.
    void save(const QString& programDir) const;

    // The data file as an absolute path; relative names resolve against the program folder.
    QString absoluteDataFile(const QString& programDir) const;
};
