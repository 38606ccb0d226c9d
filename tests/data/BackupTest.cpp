/*
 * Runs Backup::run on a real SQLite book and judges the result by opening the copy as a book, by
 * listing folders and by reading the messages. Each run is given the same fixed moment, so the
 * names of the copies can be foretold and two copies can be made to clash. The cases cover a book
 * in use by two connections, the naming of copies, and books that are missing or damaged.
 */
#include "data/Backup.h"
#include "data/Database.h"
#include "support/DbFixture.h"
#include "support/Files.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The single-digit second shows the padding: this moment is written 2025-01-31 14-30-05 in a
// copy's name.
const QDateTime At(QDate(2025, 1, 31), QTime(14, 30, 5));

class BackupTest : public DbFixture
{
protected:
    QStringList filesIn(const QString& folder) const
    {
        // Hidden files are listed too, so a work file with a dot name would be noticed. A folder
        // that does not exist gives an empty list.
        return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    int brands(const Database& book, const QString& name) const
    {
        return book.scalar("SELECT COUNT(*) FROM Brands WHERE BrandName = ?", {name}).toInt();
    }
};

TEST_F(BackupTest, CopiesAnOpenBookAsItStoodAtTheLastCommit)
{
    // Another connection has just saved; the program's own is half-way through a document.
    Database other;
    QString error;
    ASSERT_TRUE(other.open(dataFile(), &error)) << error.toStdString();
    // Saved at once, being outside a transaction. It must come before the insert below, as SQLite
    // lets only one connection write at a time and that insert holds the write lock until the
    // commit.
    other.insert("Brands", {"BrandName"}, {"Saved last"});
    Transaction unsaved(db);
    db.insert("Brands", {"BrandName"}, {"Not saved yet"});

    const Backup::Result result = Backup::run(dataFile(), Backup::defaultFolder(programDir()), At);

    ASSERT_TRUE(result.ok) << result.message.toStdString();
    const QString expected =
        QDir(programDir()).absoluteFilePath("Backups/Uninstall 2025-01-31 14-30-05.sqlite");
    EXPECT_EQ(result.copy, expected);
    EXPECT_TRUE(result.message.contains(expected)) << result.message.toStdString();
    EXPECT_EQ(filesIn(programDir() + "/Backups"), QStringList{QFileInfo(expected).fileName()})
        << "one self-contained file, nothing half-made beside it";

    Database copy;
    ASSERT_TRUE(copy.open(result.copy, &error)) << "the program takes the copy: " << error.toStdString();
    EXPECT_EQ(copy.query("PRAGMA integrity_check").value(0, 0).toString(), QStringLiteral("ok"));
    EXPECT_EQ(brands(copy, "Saved last"), 1);
    EXPECT_EQ(brands(copy, "Not saved yet"), 0);
    copy.close();

    // The back-up took nothing from the program: its document still saves.
    unsaved.commit();
    // Counted through the other connection, which sees the row only once it is really committed.
    EXPECT_EQ(brands(other, "Not saved yet"), 1);
}

TEST_F(BackupTest, NamesCopiesByDateAndTimeAndNeverReplacesOne)
{
    struct Case
    {
        const char* dataFile;
        const char* name;
    };
    // Only the last suffix is split off, so Shop.2024.db keeps "Shop.2024" before the date and
    // "db" after it. A name without a suffix gets .sqlite.
    const Case names[] = {
        {"/books/Uninstall.sqlite", "Uninstall 2025-01-31 14-30-05.sqlite"},
        {"/books/Shop.2024.db", "Shop.2024 2025-01-31 14-30-05.db"},
        {"/books/Ledger", "Ledger 2025-01-31 14-30-05.sqlite"},
    };
    for (const Case& c : names)
        EXPECT_EQ(Backup::copyName(c.dataFile, At), QString::fromUtf8(c.name)) << c.dataFile;

    // A folder the user picked, not there yet; two copies within one second.
    const QString picked = programDir() + "/picked/by the user";
    const Backup::Result first = Backup::run(dataFile(), picked, At);
    ASSERT_TRUE(first.ok) << first.message.toStdString();
    const QStringList firstBytes = folderListing(picked);
    // The book changes between the two copies, so the second one written over the first would not
    // go unnoticed.
    db.insert("Brands", {"BrandName"}, {"Second"});
    // With the same moment the plain name is already taken, so the copy gets " (2)" before its
    // suffix.
    const Backup::Result second = Backup::run(dataFile(), picked, At);
    ASSERT_TRUE(second.ok) << second.message.toStdString();
    EXPECT_EQ(QFileInfo(second.copy).fileName(), QStringLiteral("Uninstall 2025-01-31 14-30-05 (2).sqlite"));
    EXPECT_EQ(filesIn(picked).size(), 2);
    EXPECT_TRUE(folderListing(picked).contains(firstBytes.first())) << "the first copy is untouched";
}

TEST_F(BackupTest, KeepsNoCopyOfAMissingOrDamagedBook)
{
    const QString folder = Backup::defaultFolder(programDir());
    const QString missing = programDir() + "/Uninstall/Gone.sqlite";
    Backup::Result result = Backup::run(missing, folder, At);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.message.contains(missing)) << result.message.toStdString();
    EXPECT_TRUE(filesIn(folder).isEmpty());

    const qint64 pageSize = db.scalar("PRAGMA page_size").toLongLong();
    // SQLite numbers pages from 1, so page n starts at (n - 1) * pageSize: with pages of 4096
    // bytes, root page 5 starts at byte 16384.
    const qint64 root =
        db.scalar("SELECT rootpage FROM sqlite_master WHERE name = 'SubTransactions'").toLongLong();
    db.close();
    spoil(dataFile(), (root - 1) * pageSize, pageSize);
    // Listed after the damage is done, so any difference found at the end comes from the back-up.
    const QStringList damaged = folderListing(QFileInfo(dataFile()).absolutePath());

    result = Backup::run(dataFile(), folder, At);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.message.contains("fails the integrity check")) << result.message.toStdString();
    EXPECT_TRUE(result.message.contains(dataFile())) << result.message.toStdString();
    EXPECT_TRUE(filesIn(folder).isEmpty()) << "a copy that failed its check is not kept";
    EXPECT_EQ(folderListing(QFileInfo(dataFile()).absolutePath()), damaged) << "the book is only read";
}

} // namespace
