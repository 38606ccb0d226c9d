// Moves a book from a data file into a server book and back:
//   brevora-copy --to-server <program folder> <data file>
//   brevora-copy --from-server <program folder> <data file>
// The server book is the one the folder's connection.ini names (its password never on the command
// line). Into a server: the database is empty (the book is made there first) or holds a book with no
// document. Out of a server: the data file must not exist; it takes its name only once the copy
// is complete and checked.
#include "data/BookCopy.h"
#include "data/ConnectionSettings.h"
#include "data/DataFileMaker.h"
#include "data/DataFiles.h"
#include "data/Database.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QUuid>

#include <cstdio>

namespace {

int fail(const QString& why)
{
    std::fprintf(stderr, "%s\n", qPrintable(why));
    return 1;
}

void tell(const BookCopy::Result& r)
{
    for (const BookCopy::TableCount& c : r.counts)
        std::printf("  %-20s %10lld rows\n", qPrintable(c.table), static_cast<long long>(c.target));
    std::printf("%s\n", qPrintable(r.message));
    std::printf("Kept balances checked against the lines: source %s, copy %s.\n",
                r.sourceKeptChecked ? "yes" : "no (not kept on this book)",
                r.targetKeptChecked ? "yes" : "no (not kept on this book)");
}

bool emptyDatabase(const ServerBook& book, const QString& password, QString* error)
{
    Database db;
    if (!db.openForCreate(book, password, error))
        return false;
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = "
                                    "current_schema()"))
               .toInt() == 0;
}

int toServer(const ConnectionSettings& s, const QString& file)
{
    Database source;
    QString error;
    if (!source.open(file, &error))
        return fail(error);
    bool empty = false;
    try {
        empty = emptyDatabase(s.server, s.databasePassword, &error);
    } catch (const DbError& e) {
        return fail(e.text());
    }
    if (!error.isEmpty())
        return fail(error);
    if (empty) {
        if (!DataFileMaker::create(s.server, s.databasePassword, QDate::currentDate(), &error))
            return fail(error);
        // A copy that fails leaves this new book as it was made.
        std::printf("Made the book %s in the empty database\n", qPrintable(s.server.name()));
    }
    Database target;
    if (!target.open(s.server, s.databasePassword, &error))
        return fail(error);
    const BookCopy::Result r = BookCopy::copy(source, target);
    tell(r);
    return r.ok ? 0 : 1;
}

int fromServer(const ConnectionSettings& s, const QString& file)
{
    if (QFileInfo::exists(file) || QFileInfo(file).isSymLink())
        return fail(QStringLiteral("The data file \"%1\" already exists.").arg(file));
    Database source;
    QString error;
    if (!source.open(s.server, s.databasePassword, &error))
        return fail(error);
    QDir().mkpath(QFileInfo(file).absolutePath());
    const QString part = file + QLatin1Char('.') + QUuid::createUuid().toString(QUuid::Id128).left(8) +
                         QStringLiteral(".part");
    if (!DataFileMaker::create(part, QDate::currentDate(), &error))
        return fail(error);
    BookCopy::Result r;
    {
        Database target;
        if (!target.open(part, &error)) {
            DataFiles::removeWithWorkFiles(part);
            return fail(error);
        }
        r = BookCopy::copy(source, target);
    }
    tell(r);
    if (!r.ok) {
        DataFiles::removeWithWorkFiles(part);
        return 1;
    }
    if (!DataFiles::moveToFreeName(part, file)) {
        DataFiles::removeWithWorkFiles(part);
        return fail(QStringLiteral("The data file \"%1\" could not be given its name.").arg(file));
    }
    std::printf("Made %s\n", qPrintable(file));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool to = args.size() == 4 && args[1] == QLatin1String("--to-server");
    const bool from = args.size() == 4 && args[1] == QLatin1String("--from-server");
    if (!to && !from) {
        std::fprintf(stderr, "usage: brevora-copy --to-server <program folder> <data file>\n"
                             "       brevora-copy --from-server <program folder> <data file>\n");
        return 2;
    }
    const QString folder = QFileInfo(args[2]).absoluteFilePath();
    if (!QFileInfo::exists(QDir(folder).filePath(ConnectionSettings::fileName())))
        return fail(QStringLiteral("There is no %1 in %2.").arg(ConnectionSettings::fileName(), folder));
    const ConnectionSettings settings = ConnectionSettings::load(folder);
    if (!settings.onServer() || settings.server.database.isEmpty() || settings.server.user.isEmpty())
        return fail(QStringLiteral("The %1 in %2 names no server book (Host, Database and User).")
                        .arg(ConnectionSettings::fileName(), folder));
    const QString file = QFileInfo(args[3]).absoluteFilePath();
    return to ? toServer(settings, file) : fromServer(settings, file);
}
