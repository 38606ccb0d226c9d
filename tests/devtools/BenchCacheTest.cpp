/*
 * Exercises the disk-read counts and the cache emptying that surround a timed row, with small
 * files in a temporary directory in place of the system's own. Read counts are parsed from text
 * laid out like Linux's per-process io file, taken before and after some work, and subtracted. The
 * cache tests hand Bench::time a path to write to, then look at both the file and the returned
 * row. The last test compares the header's three wordings with fixed text.
 */
#include "devtools/BenchCache.h"

#include "devtools/Bench.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// Truncation matters, since a file is written again with shorter text. The file closes as f goes
// out of scope, so a caller can read it back at once. A failed assertion leaves only this helper,
// and the calling test goes on.
void writeFile(const QString& path, const QByteArray& text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(text), text.size());
}

// Only read_bytes varies. The neighbouring counts are fixed at other values, so a number taken
// from rchar or cancelled_write_bytes would show as a wrong result.
QByteArray procIo(qint64 readBytes)
{
    return QStringLiteral("rchar: 91234\nwchar: 12\nsyscr: 40\nsyscw: 1\nread_bytes: %1\nwrite_bytes: 0\n"
                          "cancelled_write_bytes: 4096\n")
        .arg(readBytes)
        .toLatin1();
}

// A count of 0 and no count are different answers: the first comes from a line that says 0, the
// second from text without the line. The name has to match from the start of its line, or
// cancelled_read_bytes: 77 would be taken as 77.
TEST(BenchCacheTest, ReadBytesAreTakenFromTheirOwnLine)
{
    const struct
    {
        const char* name;
        QByteArray text;
        std::optional<qint64> bytes;
    } cases[] = {
        {"a process's counts", procIo(1234567), 1234567},
        {"first line", "read_bytes: 8192\nwrite_bytes: 5\n", 8192},
        {"none read", procIo(0), 0},
        {"no such line", "rchar: 10\nwchar: 0\n", std::nullopt},
        {"only a longer name ending so", "cancelled_read_bytes: 77\n", std::nullopt},
        {"nothing", "", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BenchCache::readBytesIn(c.text), c.bytes) << c.name;
}

TEST(BenchCacheTest, WhatAPieceOfWorkReadIsTheDifferenceOfTwoReadings)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString io = dir.filePath(QStringLiteral("io"));
    writeFile(io, procIo(40960));
    const std::optional<qint64> before = BenchCache::readSoFar(io);
    ASSERT_TRUE(before.has_value());
    writeFile(io, procIo(40960 + 3 * 4096));
    EXPECT_EQ(BenchCache::readBetween(before, BenchCache::readSoFar(io)), 3 * 4096);

    // Where the system does not tell, neither does the difference.
    const QString missing = dir.filePath(QStringLiteral("no/io"));
    EXPECT_EQ(BenchCache::readSoFar(missing), std::nullopt);
    EXPECT_EQ(BenchCache::readBetween(before, BenchCache::readSoFar(missing)), std::nullopt);
    EXPECT_EQ(BenchCache::readBetween(BenchCache::readSoFar(missing), before), std::nullopt);
    writeFile(io, "rchar: 1\n");
    EXPECT_EQ(BenchCache::readSoFar(io), std::nullopt);
}

// The first run of each row is timed after the cache was emptied, or the row says it was not;
// a stand-in for /proc/sys/vm/drop_caches takes the "1".
TEST(BenchCacheTest, AFirstRunSaysWhetherItsCacheWasEmptied)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString writable = dir.filePath(QStringLiteral("drop_caches"));
    writeFile(writable, "");
    // The directory named no is not created, so opening fails even for a user whom file
    // permissions do not stop.
    const QString unwritable = dir.filePath(QStringLiteral("no/drop_caches"));

    // The count runs on through both timings below: 3 runs, then 2 more, which is why the second
    // table's note ends in 5 runs.
    int runs = 0;
    BenchOperation op;
    op.name = QStringLiteral("count");
    op.run = [&runs] { ++runs; };
    op.note = [&runs] { return QStringLiteral("%1 runs").arg(runs); };

    Bench::Outcome outcome = Bench::time({op}, 3, {}, {}, writable);
    ASSERT_EQ(outcome.rows.size(), 1);
    EXPECT_EQ(outcome.rows[0].cache, BenchTable::Row::Cache::Emptied);
    EXPECT_EQ(outcome.rows[0].ms.size(), 3);
    QFile written(writable);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), "1");
    EXPECT_EQ(outcome.rows[0].readBytes.has_value(), QFile::exists(BenchCache::ProcessIo));
    EXPECT_FALSE(BenchTable::format(outcome.rows, 1).contains(QStringLiteral("not emptied")));

    outcome = Bench::time({op}, 2, {}, {}, unwritable);
    ASSERT_EQ(outcome.rows.size(), 1);
    // This refers into outcome, so it holds only until outcome is assigned again for the last
    // timing.
    const BenchTable::Row& row = outcome.rows[0];
    EXPECT_EQ(row.cache, BenchTable::Row::Cache::NotEmptied);
    EXPECT_TRUE(row.cacheReason.startsWith(QStringLiteral("cannot write ") + unwritable))
        << row.cacheReason.toStdString();
    EXPECT_EQ(row.ms.size(), 2) << "the runs go on without it";
    EXPECT_TRUE(BenchTable::format(outcome.rows, 1)
                    .contains(QStringLiteral(
                        "  OS cache not emptied: cold = first call in a fresh process; 5 runs\n")))
        << BenchTable::format(outcome.rows, 1).toStdString();

    // Without a file to write nothing is emptied and nothing said.
    outcome = Bench::time({op}, 1);
    EXPECT_EQ(outcome.rows[0].cache, BenchTable::Row::Cache::Left);
}

// What a user read while typing what a run saves comes after the cache is emptied and before each
// run, and is not timed.
TEST(BenchCacheTest, WhatWasTypedIsReadAfterTheCacheIsEmptiedAndOutsideTheTime)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString dropCaches = dir.filePath(QStringLiteral("drop_caches"));
    writeFile(dropCaches, "");
    QStringList steps;
    BenchOperation op;
    op.name = QStringLiteral("typed");
    op.before = [&] { steps << QStringLiteral("before"); };
    op.typed = [&] {
        QFile f(dropCaches);
        // The file keeps its 1 after the first run, so the second step of this name shows only
        // that the file still held it, not a second emptying.
        steps << (f.open(QIODevice::ReadOnly) && f.readAll() == "1" ? QStringLiteral("typed after emptying")
                                                                    : QStringLiteral("typed"));
        // Long enough to stand out: a time that included this pause would be 300 ms or more and
        // fail the check at the end.
        QThread::msleep(300);
    };
    op.run = [&] { steps << QStringLiteral("run"); };
    const Bench::Outcome outcome = Bench::time({op}, 2, {}, {}, dropCaches);
    ASSERT_EQ(outcome.rows.size(), 1);
    EXPECT_EQ(steps, QStringList(
                         {"before", "typed after emptying", "run", "before", "typed after emptying", "run"}));
    ASSERT_EQ(outcome.rows[0].ms.size(), 2);
    for (const double ms : outcome.rows[0].ms)
        EXPECT_LT(ms, 300) << "the typing was timed";
}

TEST(BenchCacheTest, TheHeaderSaysHowTheCacheStood)
{
    const QString file = QStringLiteral("/proc/sys/vm/drop_caches");
    const QString reason = QStringLiteral("cannot write /proc/sys/vm/drop_caches: Permission denied");
    // The two numbers are the rows in all and the rows whose cache was not emptied: 0 of 4 gives
    // the first wording, 4 of 4 the second, and 1 of 4 leaves the 3 of 4 in the third.
    EXPECT_EQ(BenchCache::header(file, 4, 0, {}),
              "OS cache: emptied before each row's first call (sync, then 1 written to "
              "/proc/sys/vm/drop_caches); each row in a fresh process that opened the book first");
    EXPECT_EQ(BenchCache::header(file, 4, 4, reason),
              "OS cache not emptied (cannot write /proc/sys/vm/drop_caches: Permission denied): cold = first "
              "call in a fresh process");
    EXPECT_EQ(BenchCache::header(file, 4, 1, reason),
              "OS cache: emptied before the first call of 3 of 4 rows (sync, then 1 written to "
              "/proc/sys/vm/drop_caches); not for the others (cannot write /proc/sys/vm/drop_caches: "
              "Permission denied), whose notes say so");
}

} // namespace
