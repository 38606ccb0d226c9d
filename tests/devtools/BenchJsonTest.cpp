/*
 * Checks that the results of a timing survive the trip between processes as JSON. One sample
 * report, with rows in different states of completeness, is written, read back and compared field
 * by field, then as a printed table. Damaged texts must be refused with a message. The last test
 * goes one step up, to BenchProcess::rowOf, which turns an ended process into a report and must
 * still give a row when the process failed.
 */
#include "devtools/BenchJson.h"

#include "devtools/BenchProcess.h"

#include <gtest/gtest.h>

namespace {

using Cache = BenchTable::Row::Cache;

// The rows cover what can be absent: the first has everything but a cache reason, the second no
// read count, which must not come back as 0, and the third no times. The note's quotes and double
// space have to survive the writing too.
BenchJson::Report report()
{
    BenchJson::Report r;
    BenchTable::Row cold{QStringLiteral("trial balance a month"), {1015.25, 456.5, 470.125}};
    cold.note = QStringLiteral("212 accounts, closing \"0.00\"  Debit");
    cold.readBytes = 73'400'320;
    cold.cache = Cache::Emptied;
    BenchTable::Row unknown{QStringLiteral("party balance"), {3.5}};
    unknown.cache = Cache::NotEmptied;
    unknown.cacheReason = QStringLiteral("cannot write /proc/sys/vm/drop_caches: Permission denied");
    BenchTable::Row failed{QStringLiteral("cost job"), {}};
    r.rows = {cold, unknown, failed};
    r.problems = {QStringLiteral("cost job: the book is busy")};
    r.peakMb = 187.4;
    return r;
}

TEST(BenchJsonTest, AReportReadsBackAsItWasWritten)
{
    const BenchJson::Report written = report();
    QString error;
    const std::optional<BenchJson::Report> read = BenchJson::read(BenchJson::write(written), &error);
    ASSERT_TRUE(read.has_value()) << error.toStdString();
    ASSERT_EQ(read->rows.size(), written.rows.size());
    for (qsizetype i = 0; i < written.rows.size(); ++i) {
        const BenchTable::Row& a = written.rows[i];
        const BenchTable::Row& b = read->rows[i];
        const std::string name = a.operation.toStdString();
        EXPECT_EQ(b.operation, a.operation) << name;
        // The times can be compared exactly, as 1015.25, 456.5, 470.125 and 3.5 have exact binary
        // forms; 187.4 has none, so the peak below is compared with a tolerance.
        EXPECT_EQ(b.ms, a.ms) << name;
        EXPECT_EQ(b.note, a.note) << name;
        EXPECT_EQ(b.readBytes, a.readBytes) << name;
        EXPECT_EQ(b.cache, a.cache) << name;
        EXPECT_EQ(b.cacheReason, a.cacheReason) << name;
    }
    EXPECT_EQ(read->problems, written.problems);
    EXPECT_DOUBLE_EQ(read->peakMb, written.peakMb);
    // The same table as the process that timed the rows would have printed.
    EXPECT_EQ(BenchTable::format(read->rows, read->peakMb), BenchTable::format(written.rows, written.peakMb));
}

TEST(BenchJsonTest, TextThatIsNotAReportIsRefused)
{
    // In turn: nothing, no JSON, no peakMb, rows that are no list, a row without a name, a time
    // that is text, an unknown cache word, and no cache word.
    const char* cases[] = {
        "",
        "book: b.sqlite\n",
        "{\"rows\": [], \"problems\": []}",
        "{\"rows\": {}, \"peakMb\": 1}",
        "{\"rows\": [{\"ms\": [1], \"cache\": \"left\"}], \"peakMb\": 1}",
        "{\"rows\": [{\"operation\": \"a\", \"ms\": [\"fast\"], \"cache\": \"left\"}], \"peakMb\": 1}",
        "{\"rows\": [{\"operation\": \"a\", \"ms\": [1], \"cache\": \"warm\"}], \"peakMb\": 1}",
        "{\"rows\": [{\"operation\": \"a\", \"ms\": [1]}], \"peakMb\": 1}",
    };
    for (const char* text : cases) {
        QString error;
        EXPECT_FALSE(BenchJson::read(text, &error).has_value()) << text;
        EXPECT_FALSE(error.isEmpty()) << text;
    }
}

TEST(BenchJsonTest, ARowsProcessGivesItsReportOrSaysWhyNot)
{
    BenchProcess::Ended ok;
    ok.started = true;
    ok.exitCode = 1; // its own problems are in the report
    ok.out = BenchJson::write(report());
    const BenchJson::Report fine = BenchProcess::rowOf(QStringLiteral("trial balance a month"), ok);
    EXPECT_EQ(fine.rows.size(), 3);
    EXPECT_EQ(fine.problems, report().problems);

    // The values of Ended are whether it started, whether it crashed, the exit code, its output
    // and its error text. A crash outweighs a complete report in the output, so that report is
    // dropped. The exit code is told for the first case alone.
    const struct
    {
        const char* name;
        BenchProcess::Ended ended;
        QString problem;
    } cases[] = {
        {"no book",
         {true, false, 2, "", "Cannot open the book: no such file\n"},
         "cost job: its process gave no result (exit code 2: Cannot open the book: no such file); its "
         "output: "
         "not JSON: illegal value"},
        {"crashed after its report",
         {true, true, 0, BenchJson::write(report()), ""},
         "cost job: its process gave no result (crashed)"},
        {"never started",
         {false, false, -1, "", "No such file or directory"},
         "cost job: its process gave no result (did not start: No such file or directory)"},
    };
    for (const auto& c : cases) {
        const BenchJson::Report r = BenchProcess::rowOf(QStringLiteral("cost job"), c.ended);
        ASSERT_EQ(r.rows.size(), 1) << c.name;
        EXPECT_EQ(r.rows[0].operation, "cost job") << c.name;
        EXPECT_TRUE(r.rows[0].ms.isEmpty()) << c.name;
        EXPECT_EQ(r.problems, QStringList{c.problem}) << c.name;
    }
}

} // namespace
