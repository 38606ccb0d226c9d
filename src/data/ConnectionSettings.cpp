/*
 * Carries the installation's settings between the INI file and a ConnectionSettings value through
 * QSettings. Loading lays what the file holds over the defaults of a fresh value; saving writes
 * the connection keys back and keeps the file to its owner. The invoice closing line is only read
 * here: saving leaves that key as it stands in the file.
 */
#include "data/ConnectionSettings.h"

#include <QDir>
#include <QFile>
#include <QSettings>

QString ServerBook::name() const
{
    return QStringLiteral("%1@%2:%3/%4").arg(user, host).arg(port).arg(database);
}

ConnectionSettings ConnectionSettings::load(const QString& programDir)
{
    ConnectionSettings s;
    QSettings ini(QDir(programDir).filePath(fileName()), QSettings::IniFormat);
    s.dataFile = ini.value(QStringLiteral("Connection/DataFile"), s.dataFile).toString();
    s.workgroupFile = ini.value(QStringLiteral("Connection/WorkgroupFile"), s.workgroupFile).toString();
    s.databasePassword = ini.value(QStringLiteral("Connection/DatabasePassword"), QString()).toString();
    s.invoiceClosingLine = ini.value(QStringLiteral("Print/InvoiceClosingLine"), QString()).toString();
    // Trimmed because onServer() tests for an empty host: one of blanks alone then still means the
    // data file.
    s.server.host = ini.value(QStringLiteral("Connection/Host"), QString()).toString().trimmed();
    bool ok = false;
    const int port = ini.value(QStringLiteral("Connection/Port")).toInt(&ok);
    // A missing or non-numeric port leaves ok false, and 0 or 65536 is out of range: in each case
    // the default 5432 stays.
    if (ok && port > 0 && port < 65536)
        s.server.port = port;
    s.server.database = ini.value(QStringLiteral("Connection/Database"), QString()).toString();
    s.server.user = ini.value(QStringLiteral("Connection/User"), QString()).toString();
    return s;
}

void ConnectionSettings::save(const QString& programDir) const
{
    const QString path = QDir(programDir).filePath(fileName());
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // Made owner-only before anything is written to it: the rewrite keeps the file's permissions.
    if (!QFile::exists(path)) {
        QFile made(path);
        made.open(QIODevice::WriteOnly, ownerOnly);
    }
    // For a file that was already there, perhaps readable by others: narrowed before the password
    // goes in.
    QFile::setPermissions(path, ownerOnly);
    {
        QSettings ini(path, QSettings::IniFormat);
        ini.setValue(QStringLiteral("Connection/DataFile"), dataFile);
        ini.setValue(QStringLiteral("Connection/WorkgroupFile"), workgroupFile);
        ini.setValue(QStringLiteral("Connection/DatabasePassword"), databasePassword);
        // The file form stays as it always was: the server's keys only for a server book.
        for (const char* key :
             {"Connection/Host", "Connection/Port", "Connection/Database", "Connection/User"})
            ini.remove(QLatin1String(key));
        // Comes after the removal above, so a book moved back to a data file leaves no host behind
        // that would make load() choose the server.
        if (onServer()) {
            ini.setValue(QStringLiteral("Connection/Host"), server.host);
            ini.setValue(QStringLiteral("Connection/Port"), server.port);
            ini.setValue(QStringLiteral("Connection/Database"), server.database);
            ini.setValue(QStringLiteral("Connection/User"), server.user);
        }
        ini.sync();
    }
    QFile::setPermissions(path, ownerOnly);
}

QString ConnectionSettings::absoluteDataFile(const QString& programDir) const
{
    return QDir::cleanPath(QDir(programDir).absoluteFilePath(dataFile));
}
