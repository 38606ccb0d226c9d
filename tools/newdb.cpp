// Makes a new Brevora book: brevora-newdb <data file>
// or, in an empty database on a server: brevora-newdb --server <program folder>, with the server,
// database, user and password taken from that folder's connection.ini (never from the command
// line, where others could read the password);
// or brevora-newdb --server <program folder> --host H [--port P] --database D --user U
// --password-stdin, which makes the book with the password read from standard input and then
// writes the server form into the folder's connection.ini, keeping its other settings.
#include "data/ConnectionSettings.h"
#include "data/DataFileMaker.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: brevora-newdb <data file>\n"
                         "       brevora-newdb --server <program folder holding connection.ini>\n"
                         "       brevora-newdb --server <program folder> --host H [--port P] --database D "
                         "--user U --password-stdin\n");
    return 2;
}

int makeServerBook(const QStringList& args)
{
    const QString folder = QFileInfo(args[2]).absoluteFilePath();
    const bool given = args.size() > 3;
    ConnectionSettings settings = ConnectionSettings::load(folder);
    if (given) {
        ServerBook book;
        bool passwordIn = false;
        for (qsizetype i = 3; i < args.size(); ++i) {
            const QString& a = args[i];
            if (a == QLatin1String("--password-stdin")) {
                passwordIn = true;
                continue;
            }
            if (i + 1 >= args.size())
                return usage();
            const QString value = args[++i];
            if (a == QLatin1String("--host"))
                book.host = value;
            else if (a == QLatin1String("--port")) {
                bool ok = false;
                book.port = value.toInt(&ok);
                if (!ok || book.port <= 0 || book.port > 65535)
                    return usage();
            } else if (a == QLatin1String("--database"))
                book.database = value;
            else if (a == QLatin1String("--user"))
                book.user = value;
            else
                return usage();
        }
        if (!passwordIn || book.host.isEmpty() || book.database.isEmpty() || book.user.isEmpty())
            return usage();
        QTextStream in(stdin);
        settings.server = book;
        settings.databasePassword = in.readLine();
    } else if (!QFileInfo::exists(QDir(folder).filePath(ConnectionSettings::fileName()))) {
        std::fprintf(stderr, "There is no %s in %s.\n", qPrintable(ConnectionSettings::fileName()),
                     qPrintable(folder));
        return 1;
    }
    if (!settings.onServer() || settings.server.database.isEmpty() || settings.server.user.isEmpty()) {
        std::fprintf(stderr, "The %s in %s names no server book (Host, Database and User).\n",
                     qPrintable(ConnectionSettings::fileName()), qPrintable(folder));
        return 1;
    }
    QString error;
    if (!DataFileMaker::create(settings.server, settings.databasePassword, QDate::currentDate(), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    std::printf("Made the book %s\n", qPrintable(settings.server.name()));
    if (given) {
        if (!QDir().mkpath(folder)) {
            std::fprintf(stderr, "The folder %s cannot be made.\n", qPrintable(folder));
            return 1;
        }
        settings.save(folder);
        std::printf("%s now names it\n", qPrintable(QDir(folder).filePath(ConnectionSettings::fileName())));
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 3 && args[1] == QLatin1String("--server"))
        return makeServerBook(args);
    if (args.size() != 2 || args[1].startsWith(QLatin1String("--")))
        return usage();
    QString error;
    const QString path = QFileInfo(args[1]).absoluteFilePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!DataFileMaker::create(path, QDate::currentDate(), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    std::printf("Made %s\n", qPrintable(path));
    return 0;
}
