/*
 * Runs the BREVORA_NEWDB program as a child process against a fresh server database and judges it
 * by its exit code, its printed text and the settings file in a temporary folder. SetUp first
 * writes one unrelated setting there, so a successful run can be seen to keep it and a failed run
 * can be compared with the file's earlier bytes.
 */
#include "data/ConnectionSettings.h"
#include "data/Database.h"
#include "support/ServerBooks.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct NewDbRun
{
    int exitCode = -1;
    // Standard output followed by standard error, so a search for the password covers both
    // streams.
    QString said;
};

// brevora-newdb with the server's names as arguments and the password on standard input only.
NewDbRun newServerBook(const QString& folder, const ServerBook& book, const QString& password)
{
    QProcess p;
    p.start(QStringLiteral(BREVORA_NEWDB),
            {"--server", folder, "--host", book.host, "--port", QString::number(book.port), "--database",
             book.database, "--user", book.user, "--password-stdin"});
    p.write((password + '\n').toUtf8());
    // Closing the channel gives the child an end of input; one that reads to the end would
    // otherwise wait forever, as the wait below has no time limit.
    p.closeWriteChannel();
    p.waitForFinished(-1);
    return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError())};
}

class NewServerBookTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        REQUIRE_TEST_SERVER();
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(server.made()) << server.error().toStdString();
        // The installation's own settings, which the server form must leave alone.
        QSettings ini(iniPath(), QSettings::IniFormat);
        // QSettings writes to disk when it is destroyed at the end of SetUp, so the file exists
        // before a test starts the child.
        ini.setValue("Print/InvoiceClosingLine", "Thank you");
    }
    QString iniPath() const { return QDir(folder.path()).filePath(ConnectionSettings::fileName()); }

    QTemporaryDir folder;
    ServerBooks::FreshDatabase server;
};

TEST_F(NewServerBookTest, MakesTheBookThenWritesTheServerFormForItsOwnerOnly)
{
    const NewDbRun run = newServerBook(folder.path(), server.book, server.password);
    ASSERT_EQ(run.exitCode, 0) << run.said.toStdString();
    EXPECT_FALSE(run.said.contains(server.password));

    const ConnectionSettings s = ConnectionSettings::load(folder.path());
    EXPECT_EQ(s.server, server.book);
    EXPECT_EQ(s.databasePassword, server.password);
    EXPECT_EQ(s.invoiceClosingLine, "Thank you");
    const QFileDevice::Permissions p = QFile::permissions(iniPath());
    EXPECT_TRUE(p.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    EXPECT_FALSE(p & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                      QFileDevice::WriteOther))
        << "no one but its owner reads the password";

    Database db;
    QString error;
    // Opens with what was loaded from the file, not with the fixture's values, so the saved
    // settings alone must be enough to connect.
    ASSERT_TRUE(db.open(s.server, s.databasePassword, &error)) << error.toStdString();
    EXPECT_GT(db.scalar("SELECT COUNT(*) FROM FinancialYear").toInt(), 0);
}

TEST_F(NewServerBookTest, AFailedBookLeavesTheSettingsAsTheyWere)
{
    QFile f(iniPath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    // Closed so that the later open starts again at the first byte.
    f.close();

    const NewDbRun run = newServerBook(folder.path(), server.book, "not-the-password-51c");
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.said.contains("password")) << run.said.toStdString();
    // The wrong password itself contains the word "password", so the check above proves a real
    // message only together with this one.
    EXPECT_FALSE(run.said.contains("not-the-password-51c"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

} // namespace
