// Makes a new Brevora book: brevora-newdb <data file>
// or, in an empty database on a server: brevora-newdb --server <program folder>, with the server,
// database, user and password taken from that folder's connection.ini (never from the command
// line, where others could read the password).
#include "data/ConnectionSettings.h"
#include "data/DataFileMaker.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool server = args.size() == 3 && args[1] == QLatin1String("--server");
    if (args.size() != 2 && !server) {
        std::fprintf(stderr, "usage: brevora-newdb <data file>\n"
                             "       brevora-newdb --server <program folder holding connection.ini>\n");
        return 2;
    }
    QString error;
    if (server) {
        const QString folder = QFileInfo(args[2]).absoluteFilePath();
        if (!QFileInfo::exists(QDir(folder).filePath(ConnectionSettings::fileName()))) {
            std::fprintf(stderr, "There is no %s in %s.\n", qPrintable(ConnectionSettings::fileName()),
                         qPrintable(folder));
            return 1;
        }
        const ConnectionSettings settings = ConnectionSettings::load(folder);
        if (!settings.onServer() || settings.server.database.isEmpty() || settings.server.user.isEmpty()) {
            std::fprintf(stderr, "The %s in %s names no server book (Host, Database and User).\n",
                         qPrintable(ConnectionSettings::fileName()), qPrintable(folder));
            return 1;
        }
        if (!DataFileMaker::create(settings.server, settings.databasePassword, QDate::currentDate(),
                                   &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        std::printf("Made the book %s\n", qPrintable(settings.server.name()));
        return 0;
    }
    const QString path = QFileInfo(args[1]).absoluteFilePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!DataFileMaker::create(path, QDate::currentDate(), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    std::printf("Made %s\n", qPrintable(path));
    return 0;
}
