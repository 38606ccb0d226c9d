/*
 * Saves connection settings to an ini file in a temporary folder and reads them back, both for a
 * book in a file and for one on a server. One test follows the same folder from file to server and
 * back to file, so keys left over from an earlier save would show. The other looks at the file's
 * permissions.
 */
#include "data/ConnectionSettings.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QStringList keysOf(const QString& dir)
{
    return QSettings(QDir(dir).filePath(ConnectionSettings::fileName()), QSettings::IniFormat).allKeys();
}

TEST(ConnectionSettings, TheFileFormStaysAsItWasAndTheServerFormComesBack)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ConnectionSettings file;
    file.dataFile = "books/a.sqlite";
    file.databasePassword = "pw";
    file.save(dir.path());
    // WorkgroupFile is written although nothing set it here: the file form has these three keys
    // whatever their values.
    EXPECT_EQ(keysOf(dir.path()), QStringList({"Connection/DataFile", "Connection/DatabasePassword",
                                               "Connection/WorkgroupFile"}));
    EXPECT_FALSE(ConnectionSettings::load(dir.path()).onServer());

    ConnectionSettings server = file;
    server.server = ServerBook{"db.example", 6543, "books", "clerk"};
    server.save(dir.path());
    const ConnectionSettings back = ConnectionSettings::load(dir.path());
    EXPECT_TRUE(back.onServer());
    EXPECT_EQ(back.server, server.server);
    EXPECT_EQ(back.databasePassword, "pw");
    // The fields are given as host, port, database and user, while the name puts the user first.
    EXPECT_EQ(back.server.name(), "clerk@db.example:6543/books");

    // Back to the file: the server's keys go, and a port left out or out of range is the usual one.
    file.save(dir.path());
    EXPECT_EQ(keysOf(dir.path()).size(), 3);
    QSettings ini(QDir(dir.path()).filePath(ConnectionSettings::fileName()), QSettings::IniFormat);
    ini.setValue("Connection/Host", "h");
    ini.setValue("Connection/Port", "99999");
    ini.sync();
    // 99999 is above 65535, the highest port there is, so PostgreSQL's usual 5432 takes its place.
    EXPECT_EQ(ConnectionSettings::load(dir.path()).server.port, 5432);
}

TEST(ConnectionSettings, TheFileIsReadableByItsOwnerOnly)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = QDir(dir.path()).filePath(ConnectionSettings::fileName());
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    ConnectionSettings s;
    s.databasePassword = "secret";
    s.save(dir.path());
    // The mask keeps the owner, group and other bits and drops Qt's separate bits for the current
    // user (0x0700), so an owner-only file gives 0x6000.
    EXPECT_EQ(QFile::permissions(path) & 0x7077, ownerOnly);
    // A file others could read is closed to them at the next save.
    QFile::setPermissions(path, ownerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    // The file stands at 0x6044 now, and saving over it has to bring it back to 0x6000.
    s.save(dir.path());
    EXPECT_EQ(QFile::permissions(path) & 0x7077, ownerOnly);
}

} // namespace
