#include "data/DataFileMaker.h"
#include "data/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QStringList entries(const QTemporaryDir& dir)
{
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
}

TEST(DataFileMaker, LeavesOneSelfContainedFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("Books.sqlite");
    QString error;
    ASSERT_TRUE(DataFileMaker::create(file, QDate(2024, 3, 15), &error)) << error.toStdString();
    EXPECT_EQ(entries(dir), QStringList{"Books.sqlite"}) << "nothing half-made or left over beside it";
    // The file alone is the book: copied somewhere without anything beside it, it opens whole.
    const QString moved = dir.filePath("elsewhere.sqlite");
    ASSERT_TRUE(QFile::copy(file, moved));
    Database db;
    ASSERT_TRUE(db.open(moved, &error)) << error.toStdString();
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM FinancialYear").toInt(), 1);
}

// The name is taken only at the end, and never from anything already there: here a link to a book
// that was moved away, which a write through the link would put back as a new, empty book.
TEST(DataFileMaker, NeverTakesANameThatIsInUse)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("Books.sqlite");
    const QString away = dir.filePath("archive/Books.sqlite");
    ASSERT_TRUE(QDir().mkpath(dir.filePath("archive")));
    ASSERT_TRUE(QFile::link(away, file));
    QString error;
    EXPECT_FALSE(DataFileMaker::create(file, QDate(2024, 3, 15), &error));
    EXPECT_TRUE(error.contains("already exists")) << error.toStdString();
    EXPECT_EQ(entries(dir), (QStringList{"archive", "Books.sqlite"})) << "nothing half-made left over";
    EXPECT_EQ(QFileInfo(file).symLinkTarget(), away);
    EXPECT_FALSE(QFileInfo::exists(away)) << "nothing written through the link";
}

} // namespace
