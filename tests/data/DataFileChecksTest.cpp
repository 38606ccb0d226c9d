// A data file the program must not use is named, refused with the reason, and left as it was.
#include "data/DataFileMaker.h"
#include "data/Database.h"
#include "data/KeptBalances.h"
#include "support/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <unistd.h>

namespace {

// A complete book, opened once by the program and closed again, so it is in the log mode the
// program leaves it in.
QString makeBook(const QTemporaryDir& dir)
{
    const QString file = dir.filePath(QStringLiteral("books/Books.sqlite"));
    QDir().mkpath(QFileInfo(file).absolutePath());
    QString error;
    EXPECT_TRUE(DataFileMaker::create(file, QDate(2024, 3, 15), &error)) << error.toStdString();
    Database db;
    EXPECT_TRUE(db.open(file, &error)) << error.toStdString();
    return file;
}

// Changes a book through a connection that checks nothing.
void alter(const QString& file, const QStringList& statements)
{
    Database db;
    QString error;
    ASSERT_TRUE(db.openForCreate(file, &error)) << error.toStdString();
    for (const QString& sql : statements)
        db.exec(sql);
}

// Where a table's first page starts in the file, and how long it is.
QPair<qint64, qint64> rootPage(const QString& file, const QString& table)
{
    Database db;
    QString error;
    EXPECT_TRUE(db.openForCreate(file, &error)) << error.toStdString();
    const qint64 size = db.scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
    const qint64 page =
        db.scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = ?"), {table}).toLongLong();
    return {(page - 1) * size, size};
}

// Work files as a run that was stopped leaves them: an empty log and a shared-memory index.
void leaveWorkFiles(const QString& file)
{
    QFile wal(file + QStringLiteral("-wal"));
    ASSERT_TRUE(wal.open(QIODevice::WriteOnly));
    QFile shm(file + QStringLiteral("-shm"));
    ASSERT_TRUE(shm.open(QIODevice::WriteOnly));
    shm.write(QByteArray(32768, '\0'));
}

void replaceWith(const QString& file, const QByteArray& bytes)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A large book is spared the table and column check while its schema stands as the last start found
// it; a change to the schema has it checked again.
TEST(DataFileChecks, ALargeBookWhoseSchemaChangedSinceTheLastStartIsCheckedAgain)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = makeBook(dir);
    {
        Database db;
        QString error;
        ASSERT_TRUE(db.open(file, &error)) << error.toStdString();
        db.exec("UPDATE helpindex SET Matter = zeroblob(?) WHERE ID = 1", {Database::PageCheckLimit + 1});
        KeptBalances::bringUpToDate(db, false); // as every start does
    }
    {
        Database db;
        QString error;
        EXPECT_TRUE(db.open(file, &error)) << error.toStdString();
    }
    alter(file, {"ALTER TABLE StockFlow DROP COLUMN Packing"});
    Database db;
    QString error;
    EXPECT_FALSE(db.open(file, &error));
    EXPECT_TRUE(error.contains("the column \"Packing\" of the table \"StockFlow\" is missing")) << error.toStdString();
}

TEST(DataFileChecks, RefusesADamagedReadOnlyOrHalfMadeFileAndLeavesItAsItWas)
{
    using Writable = std::function<bool(const QString& file, const QString& path)>;
    struct Case
    {
        const char* name;
        std::function<void(const QString& file)> prepare;
        Writable writable; // which paths this user may write; null: every one
        QStringList said;
        bool workFilesStay = false; // refused before SQLite ever saw them
    };
    const Case cases[] = {
        {"missing table",
         [](const QString& f) {
             alter(f, {"PRAGMA foreign_keys = OFF", "DROP TABLE Transactions"});
         },
         nullptr,
         {"is damaged", "the table \"Transactions\" is missing"}},
        {"missing column, in a file the program never opened",
         [](const QString& f) {
             alter(f, {"ALTER TABLE StockFlow DROP COLUMN Packing", "PRAGMA journal_mode = DELETE"});
         },
         nullptr,
         {"is damaged", "the column \"Packing\" of the table \"StockFlow\" is missing"}},
        {"damaged table pages",
         [](const QString& f) {
             const auto [offset, size] = rootPage(f, "SubTransactions");
             spoil(f, offset, size);
         },
         nullptr,
         {"is damaged"}},
        {"damaged list of tables", [](const QString& f) { spoil(f, 100, 400); }, nullptr, {"is damaged"}},
        {"empty file, as a killed run of the maker left it",
         [](const QString& f) { replaceWith(f, {}); },
         nullptr,
         {"is empty", "never completed"}},
        {"file with no tables, as a killed run of the maker left it",
         [](const QString& f) {
             ASSERT_TRUE(QFile::remove(f));
             alter(f, {"PRAGMA user_version = 0"});
             leaveWorkFiles(f);
         },
         nullptr,
         {"is empty", "never completed"}},
        {"read-only file",
         nullptr,
         [](const QString& f, const QString& p) { return p != f; },
         {"is read-only", "make it writable"}},
        {"read-only folder",
         nullptr,
         [](const QString& f, const QString& p) { return p != QFileInfo(f).absolutePath(); },
         {"The folder", "is read-only", "make the folder writable"}},
        {"read-only work file left by another run",
         leaveWorkFiles,
         [](const QString& f, const QString& p) { return p != f + "-shm"; },
         {"-shm\" beside the data file", "is read-only"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString file = makeBook(dir);
        if (c.prepare)
            c.prepare(file);
        const QStringList before = folderListing(dir.path(), c.workFilesStay);

        Database db;
        if (c.writable)
            db.setWriteCheck([&](const QString& path) { return c.writable(file, path); });
        QString error;
        EXPECT_FALSE(db.open(file, &error));
        EXPECT_FALSE(db.isOpen());

        EXPECT_TRUE(error.startsWith(QStringLiteral("The ")) && error.contains('"' + file + '"'))
            << error.toStdString();
        for (const QString& part : c.said)
            EXPECT_TRUE(error.contains(part)) << error.toStdString() << "\nlacks: " << part.toStdString();
        EXPECT_FALSE(error.contains("not a Brevora database")) << error.toStdString();
        // Byte for byte as before, with no work files left behind.
        EXPECT_EQ(folderListing(dir.path()), before);
    }
}

TEST(DataFileChecks, ACompleteBookOpensWhateverTheLetterCaseOfItsNames)
{
    QTemporaryDir dir;
    const QString file = makeBook(dir);
    alter(file, {"ALTER TABLE StockFlow RENAME COLUMN Packing TO PACKING", "ALTER TABLE Brands RENAME TO B",
                 "ALTER TABLE B RENAME TO BRANDS"});
    Database db;
    QString error;
    ASSERT_TRUE(db.open(file, &error)) << error.toStdString();
    db.insert("Brands", {"BrandName"}, {"Zeta"});
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM brands WHERE BrandName = 'Zeta'").toInt(), 1);
}

TEST(DataFileChecks, DamageMetWhileWorkingStopsEveryWrite)
{
    QTemporaryDir dir;
    const QString file = makeBook(dir);
    const auto [offset, size] = rootPage(file, "Transactions");
    Database db;
    QString error;
    ASSERT_TRUE(db.open(file, &error)) << error.toStdString();
    const QString company = db.scalar("SELECT name FROM businessinfo").toString();

    spoil(file, offset, size);
    db.query("PRAGMA shrink_memory"); // the next read goes to the disk
    const QStringList damaged = folderListing(dir.path(), false);

    // The write that meets the damage takes the rest of its document with it.
    QString told;
    try {
        Transaction t(db);
        db.insert("Brands", {"BrandName"}, {"Written before the damage was met"});
        db.insert("Transactions", {"DocNo", "TranType", "FYID"}, {1, 11, 1});
        t.commit();
        ADD_FAILURE() << "the damaged table took a row";
    } catch (const DbError& e) {
        told = e.text();
    }
    EXPECT_TRUE(told.contains('"' + file + "\" is damaged")) << told.toStdString();
    EXPECT_TRUE(db.isDamaged());

    // Every later write is refused with the same words, wherever it goes.
    const std::function<void()> writes[] = {
        [&] { db.exec("UPDATE businessinfo SET name = 'Changed'"); },
        [&] { db.insert("Brands", {"BrandName"}, {"After"}); },
        [&] { db.updateByKey("businessinfo", "FYID", 1, {"name"}, {"Changed"}); },
        [&] { Transaction t(db); },
    };
    for (const auto& write : writes) {
        try {
            write();
            ADD_FAILURE() << "a write went through";
        } catch (const DbError& e) {
            EXPECT_EQ(e.text(), told);
        }
    }
    // What can still be read is still shown.
    EXPECT_EQ(db.scalar("SELECT name FROM businessinfo").toString(), company);

    db.close();
    EXPECT_EQ(folderListing(dir.path()), damaged) << "nothing was written, no work files left";
}

// With real permissions, as any user but root meets them (root may write anything, so there the
// check is simulated above).
TEST(DataFileChecks, RealPermissionsOfAFileAndItsFolder)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root may write anything";
    QTemporaryDir dir;
    const QString file = makeBook(dir);
    const QString folder = QFileInfo(file).absolutePath();
    const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    const QFile::Permissions folderReadOnly = readOnly | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    struct Case
    {
        const char* name;
        QString path;
        QFile::Permissions permissions;
        const char* said;
    };
    const Case cases[] = {
        {"file", file, readOnly, "is read-only"},
        {"folder", folder, folderReadOnly, "make the folder writable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QFile::Permissions was = QFile::permissions(c.path);
        ASSERT_TRUE(QFile::setPermissions(c.path, c.permissions));
        const QStringList before = folderListing(dir.path());
        Database db;
        QString error;
        EXPECT_FALSE(db.open(file, &error));
        EXPECT_TRUE(error.contains(c.said)) << error.toStdString();
        EXPECT_EQ(folderListing(dir.path()), before);
        ASSERT_TRUE(QFile::setPermissions(c.path, was));
        EXPECT_TRUE(db.open(file, &error)) << "writable again: " << error.toStdString();
    }
}

} // namespace
