#include "data/DataFileMaker.h"

#include "data/DataFiles.h"
#include "data/Database.h"
#include "data/FinancialYearStore.h"
#include "data/KeptBalances.h"
#include "data/SqlResource.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

namespace {

// The schema and built-in rows and the first year, written as the financial-years window writes
// any year, by the administrator; it becomes the year the login offers.
void fillBook(const Database& db, const QDate& today)
{
    const Dialect& dialect = db.dialect();
    db.execScript(
        dialect.schema(SqlResource::text(QStringLiteral(":/sql/schema.sql")), KeptBalances::isKeptTable));
    db.execScript(SqlResource::text(QStringLiteral(":/sql/seed.sql")));
    const int fyid =
        FinancialYearStore::addYear(db, FinancialYearStore::julyYearStart(today),
                                    FinancialYearStore::julyYearEnd(today), 1, QDateTime::currentDateTime());
    db.exec(QStringLiteral("UPDATE businessinfo SET FYID = ?"), {fyid});
}

// Fills a new, empty file with the schema, the built-in rows and the first year, and leaves it
// as one self-contained file.
bool fill(const QString& path, const QDate& today, QString* error)
{
    Database db;
    if (!db.openForCreate(path, error))
        return false;
    try {
        Transaction t(db);
        fillBook(db, today);
        db.exec(QStringLiteral("PRAGMA application_id = %1").arg(Database::ApplicationId));
        // The triggers that keep the balances, and the balances of whatever the rows hold.
        KeptBalances::bringUpToDate(db, false);
        t.commit();
        // Everything out of the write-ahead log, and no log kept: the file alone is the book.
        db.query(QStringLiteral("PRAGMA journal_mode = DELETE"));
    } catch (const DbError& e) {
        if (error)
            *error = e.text();
        return false;
    }
    return true;
}

bool validDay(const QDate& today, QString* error)
{
    if (today.isValid())
        return true;
    if (error)
        *error = QStringLiteral("No valid date was given for the first financial year.");
    return false;
}

} // namespace

namespace DataFileMaker {

bool create(const ServerBook& book, const QString& password, const QDate& today, QString* error)
{
    if (!validDay(today, error))
        return false;
    Database db;
    if (!db.openForCreate(book, password, error))
        return false;
    try {
        Transaction t(db);
        const int tables = db.scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.tables "
                                                    "WHERE table_schema = current_schema()"))
                               .toInt();
        if (tables > 0) {
            if (error)
                *error = QStringLiteral("The database \"%1\" on the server %2:%3 already holds tables: a "
                                        "book is made only in an empty database.")
                             .arg(book.database, book.host)
                             .arg(book.port);
            return false;
        }
        fillBook(db, today);
        // What marks the database as a book of ours, as the application id marks a data file.
        db.execScript(QStringLiteral("CREATE TABLE brevora_book (application_id INTEGER NOT NULL);\n"));
        db.exec(QStringLiteral("INSERT INTO brevora_book (application_id) VALUES (?)"),
                {Database::ApplicationId});
        // The triggers that keep the balances, and the balances of whatever the rows hold.
        KeptBalances::bringUpToDate(db, false);
        t.commit();
    } catch (const DbError& e) {
        if (error)
            *error = e.text();
        return false;
    }
    return true;
}

bool create(const QString& path, const QDate& today, QString* error)
{
    if (!validDay(today, error))
        return false;
    const QString exists = QStringLiteral("The data file \"%1\" already exists.").arg(path);
    if (QFileInfo::exists(path)) {
        if (error)
            *error = exists;
        return false;
    }
    // Made under a name of its own in the same folder, the file takes its real name only when it
    // is complete: a run stopped half-way leaves nothing at the name the program opens.
    const QString part = path + QLatin1Char('.') + QUuid::createUuid().toString(QUuid::Id128).left(8) +
                         QStringLiteral(".part");
    if (!fill(part, today, error)) {
        DataFiles::removeWithWorkFiles(part);
        return false;
    }
    if (!DataFiles::moveToFreeName(part, path)) {
        const bool taken = QFileInfo(path).exists() || QFileInfo(path).isSymLink();
        DataFiles::removeWithWorkFiles(part);
        if (error)
            *error = taken ? exists
                           : QStringLiteral("The data file \"%1\" could not be given its name.").arg(path);
        return false;
    }
    return true;
}

} // namespace DataFileMaker
