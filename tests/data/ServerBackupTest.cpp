/*
 * Backs up a PostgreSQL book through Backup::run and checks both outcomes. The fixture makes a
 * fresh book on the test server for each test and gives it a temporary folder to back up into. One
 * test writes rows, backs the book up, restores the dump with pg_restore into a second database
 * and reads the rows back. The other makes the back-up fail and checks the message and the folder.
 */
#include "data/Backup.h"
#include "data/Database.h"
#include "support/ServerBooks.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A fixed moment makes the file name predictable: 14:30:05 on this day ends the name in
// "2025-01-31 14-30-05.dump".
const QDateTime At(QDate(2025, 1, 31), QTime(14, 30, 5));

class ServerBackupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        REQUIRE_TEST_SERVER();
        ASSERT_TRUE(folder.isValid());
        const QString error =
            ServerBooks::makeBook(Dialect::Engine::Postgres, QDate(2026, 9, 15), scratch, server, db);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    }
    // GoogleTest runs this even when an assertion in SetUp has failed, so db may not be open here.
    void TearDown() override { db.close(); }

    // Hidden files are listed too, so a leftover with a dot name would show. A folder that does
    // not exist gives an empty list.
    QStringList filesIn(const QString& dir) const
    {
        return QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    // Members are destroyed in reverse order, so db goes before the server database and the
    // folders it was made with.
    QTemporaryDir folder;
    QTemporaryDir scratch;
    std::unique_ptr<ServerBooks::FreshDatabase> server;
    Database db;
};

TEST_F(ServerBackupTest, DumpRestoresIntoAnEmptyDatabaseAsTheSameBook)
{
    // The apostrophe and ampersand show that text needing care in quoting comes back unchanged.
    db.insert("Brands", {"BrandName"}, {QStringLiteral("O'Brien & Sons")});
    const qint64 tranNo = db.insert("Transactions", {"DocNo", "TranDate", "TranType", "FYID", "Desc"},
                                    {7, "2026-09-15", 1, 1, QStringLiteral("")});
    db.insert("SubTransactions", {"TranNo", "AccCode", "Debit"}, {tranNo, 11001001, 125.5});
    db.insert("SubTransactions", {"TranNo", "AccCode", "Credit"}, {tranNo, 41001001, 125.5});

    const QString into = folder.filePath("Backups");
    const Backup::Result result = Backup::run(server->book, server->password, into, At);

    ASSERT_TRUE(result.ok) << result.message.toStdString();
    const QString name = server->book.database + " 2025-01-31 14-30-05.dump";
    EXPECT_EQ(result.copy, QDir(into).absoluteFilePath(name));
    EXPECT_EQ(filesIn(into), QStringList{name}) << "the dump alone, nothing half-made beside it";
    EXPECT_FALSE(result.message.contains(server->password));

    // Restored as the README says, into an empty database of its own.
    ServerBooks::FreshDatabase restored;
    ASSERT_TRUE(restored.made()) << restored.error().toStdString();
    QProcess restore;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // pg_restore takes the password from the environment, which keeps it off the command line and
    // avoids a prompt.
    env.insert("PGPASSWORD", restored.password);
    restore.setProcessEnvironment(env);
    // Without --exit-on-error pg_restore would carry on past a failed statement; --no-owner leaves
    // the restored objects to the connecting user.
    restore.start("pg_restore", {"--no-owner", "--exit-on-error", "-h", restored.book.host, "-p",
                                 QString::number(restored.book.port), "-U", restored.book.user, "-d",
                                 restored.book.database, result.copy});
    // -1 waits without a time limit; false here also covers a pg_restore that could not be
    // started.
    ASSERT_TRUE(restore.waitForFinished(-1));
    ASSERT_EQ(restore.exitCode(), 0) << restore.readAllStandardError().toStdString();

    Database copy;
    QString error;
    ASSERT_TRUE(copy.open(restored.book, restored.password, &error)) << error.toStdString();
    EXPECT_EQ(copy.scalar("SELECT COUNT(*) FROM Brands WHERE BrandName = ?", {"O'Brien & Sons"}).toInt(), 1);
    EXPECT_EQ(copy.scalar("SELECT SUM(Debit) FROM SubTransactions WHERE TranNo = ?", {tranNo}).toDouble(),
              125.5);
    // Its numbering goes on after the restored keys.
    const qint64 next = copy.insert("Transactions", {"DocNo", "TranDate", "TranType", "FYID", "Desc"},
                                    {8, "2026-09-15", 1, 1, QStringLiteral("")});
    EXPECT_GT(next, tranNo);
    copy.close();
}

TEST_F(ServerBackupTest, AFailureIsToldAndLeavesNoFile)
{
    struct Case
    {
        const char* what;
        QString database;
        QString password;
        const char* told;
    };
    const QList<Case> cases = {
        {"a wrong password", server->book.database, "not-the-password-7f3a",
         "password authentication failed"},
        {"a missing database", "brevora_no_such_book", server->password, "does not exist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ServerBook book = server->book;
        book.database = c.database;
        // Each case has a folder of its own, so a file left by one cannot be taken for the
        // other's.
        const QString into = folder.filePath(c.what);
        const Backup::Result result = Backup::run(book, c.password, into, At);
        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(result.copy.isEmpty());
        EXPECT_TRUE(result.message.contains("could not be backed up")) << result.message.toStdString();
        EXPECT_TRUE(result.message.contains(c.told)) << result.message.toStdString();
        EXPECT_TRUE(result.message.endsWith("No back-up was kept.")) << result.message.toStdString();
        // In the missing database case this is the server's real password.
        EXPECT_FALSE(result.message.contains(c.password));
        EXPECT_EQ(filesIn(into), QStringList{}) << "no dump, whole or partial";
    }
}

} // namespace
