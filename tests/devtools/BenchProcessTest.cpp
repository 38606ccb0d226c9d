#include "devtools/BenchProcess.h"

#include "devtools/Bench.h"
#include "devtools/BenchWholeProcess.h"
#include "devtools/SmallBook.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

// The benchmark's rows that start the benchmark itself, on the small book.
class BenchProcessTest : public SmallBook
{
protected:
    // What a trial-balance run writes, besides the figures the fingerprint sums.
    std::string statementState() const
    {
        return fingerprint() + joinedRows("SELECT * FROM TempBS") +
               joinedRows(
                   "SELECT ItemCode, ValuationCost2, valuationCost1 FROM StockLevel3 ORDER BY ItemCode") +
               joinedRows("SELECT t.TranDate, s.Debit, s.Credit FROM Transactions t JOIN SubTransactions s"
                          " ON s.TranNo = t.TranNo WHERE t.TranType = 51");
    }

    Bench::Options options() const
    {
        Bench::Options o;
        o.book = dataFile();
        o.repeat = 2;
        o.program = QStringLiteral(BREVORA_BENCH);
        return o;
    }

    double cost(const char* item) const
    {
        return db.scalar("SELECT ValuationCost2 FROM StockLevel3 WHERE ItemCode = ?", {item}).toDouble();
    }
};

TEST_F(BenchProcessTest, OnceRunsTheRowInAProcessAndLeavesWhatItWrote)
{
    // The stale cost of 0 is what the trial balance's cost rule replaces; --once puts nothing back.
    ASSERT_EQ(cost("I001"), 0);
    const BenchProcess::Ended ended =
        BenchProcess::run(QStringLiteral(BREVORA_BENCH), {dataFile(), "--once", "trial balance 6 columns"});
    ASSERT_TRUE(ended.ok()) << ended.why().toStdString();
    EXPECT_TRUE(ended.out.isEmpty()) << ended.out.toStdString();
    EXPECT_GT(cost("I001"), 0);

    const BenchProcess::Ended unknown =
        BenchProcess::run(QStringLiteral(BREVORA_BENCH), {dataFile(), "--once", "no such row"});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_TRUE(unknown.err.contains("  trial balance 6 columns\n")) << unknown.err.toStdString();
}

// The whole-process row's program makes the year's run (its cost rule writes the stale cost) and
// loads no window system: a library of one linked in would be most of a command-line run's time.
TEST_F(BenchProcessTest, TheWholeProcessProgramMakesTheYearsRunWithoutTheWindowSystem)
{
    const QString program = BenchWholeProcess::program(QStringLiteral(BREVORA_BENCH));
    ASSERT_EQ(cost("I001"), 0);
    const BenchProcess::Ended ended = BenchProcess::run(program, {dataFile()});
    ASSERT_TRUE(ended.ok()) << ended.why().toStdString();
    EXPECT_GT(cost("I001"), 0);

    const BenchProcess::Ended missing = BenchProcess::run(program, {dataFile() + ".none"});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_TRUE(missing.err.startsWith("Cannot open the book: ")) << missing.err.toStdString();

    QProcess readelf;
    readelf.start(QStringLiteral("readelf"), {QStringLiteral("-d"), program});
    ASSERT_TRUE(readelf.waitForFinished(30000));
    const QByteArray linked = readelf.readAllStandardOutput();
    ASSERT_TRUE(linked.contains("libQt6Core")) << linked.toStdString();
    for (const char* library : {"libQt6Gui", "libQt6Widgets", "libQt6PrintSupport"})
        EXPECT_FALSE(linked.contains(library)) << library;
}

// A row that needs its own set-up (a document store, a document to post) gets it, and the document
// it posted is removed again.
TEST_F(BenchProcessTest, OnceMakesTheSetUpARowNeedsAndClearsItUp)
{
    const std::string before = fingerprint();
    const BenchProcess::Ended ended =
        BenchProcess::run(QStringLiteral(BREVORA_BENCH), {dataFile(), "--once", "post 20-line invoice"});
    ASSERT_TRUE(ended.ok()) << ended.why().toStdString();
    EXPECT_EQ(fingerprint(), before);
}

TEST_F(BenchProcessTest, TheWholeProcessRowPutsBackWhatItsProcessesWrote)
{
    const std::string before = statementState();
    Bench::Options o = options();
    o.only = QStringLiteral("trial balance of the year, whole process");
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    EXPECT_EQ(Bench::run(o, outStream, errStream), 0) << err.toStdString();
    EXPECT_TRUE(out.contains(
        QRegularExpression("\\ntrial balance of the year, whole process +2 +[0-9.]+ +[0-9.]+ +[0-9.]+ "
                           "+[0-9.]+ +[0-9?]+ +a process "
                           "that opened the book, ran \"trial balance 6 columns\" and ended\\n")))
        << out.toStdString();
    EXPECT_EQ(statementState(), before);

    // Not there without the program to start.
    o.program.clear();
    err.clear();
    EXPECT_EQ(Bench::run(o, outStream, errStream), 2);
    EXPECT_TRUE(err.contains("No operation")) << err.toStdString();
}

// The first rewrite of a process after another brought the book up to date: nothing to write
// when nothing changed; the invoice's items when one was posted, taken away after each run.
TEST_F(BenchProcessTest, TheFirstStockRewriteOfAProcessWritesOnlyWhatChangedSinceAnother)
{
    const std::string before = fingerprint();
    Bench::Options o = options();
    const struct
    {
        const char* row;
        const char* written;
    } rows[] = {{"stock running-balance rewrite, first in a process, nothing changed", "0"},
                {"stock running-balance rewrite, first in a process, after an invoice", "[1-9][0-9]*"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        o.only = QString::fromLatin1(r.row);
        QString out, err;
        QTextStream outStream(&out), errStream(&err);
        EXPECT_EQ(Bench::run(o, outStream, errStream), 0) << err.toStdString();
        EXPECT_TRUE(
            out.contains(QRegularExpression(QStringLiteral("\\n%1 +2 +[0-9.]+ +[0-9.]+ +[0-9.]+ +[0-9.]+ "
                                                           "+[0-9?]+ +%2 lines written\\n")
                                                .arg(QRegularExpression::escape(o.only), r.written))))
            << out.toStdString();
        EXPECT_EQ(fingerprint(), before);
    }
}

TEST_F(BenchProcessTest, AColdRunTimesEachRowInItsOwnProcessAndSaysHowItsCacheStood)
{
    const std::string before = statementState();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Stand-ins for /proc/sys/vm/drop_caches: one that takes the "1", one that cannot be written.
    const QString writable = dir.filePath("drop_caches");
    {
        QFile f(writable);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString unwritable = dir.filePath("no/drop_caches");
    const bool io = QFile::exists("/proc/self/io");

    Bench::Options o = options();
    o.cold = true;
    o.only = QStringLiteral("trial balance a month");
    o.dropCaches = writable;
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    EXPECT_EQ(Bench::run(o, outStream, errStream), 0) << err.toStdString();
    EXPECT_TRUE(
        out.contains(QStringLiteral("\nOS cache: emptied before each row's first call (sync, then 1 written "
                                    "to %1); each row in a fresh process that opened the book first\n")
                         .arg(writable)))
        << out.toStdString();
    EXPECT_TRUE(out.contains(QRegularExpression(
        QStringLiteral(
            "\\ntrial balance a month +2 +[0-9.]+ +[0-9.]+ +[0-9.]+ +[0-9.]+ +%1 +[0-9]+ accounts, closing ")
            .arg(io ? "[0-9]+" : "\\?"))))
        << out.toStdString();
    EXPECT_TRUE(
        out.contains(QRegularExpression("\\npeak memory: [0-9]+\\.[0-9] MB \\(the largest of the rows' "
                                        "processes\\)\\n$")))
        << out.toStdString();
    QFile written(writable);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), "1");

    // Where it cannot be emptied the header and the row say so, and the runs are still made.
    o.dropCaches = unwritable;
    out.clear();
    EXPECT_EQ(Bench::run(o, outStream, errStream), 0) << err.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("\nOS cache not emptied (cannot write %1: ").arg(unwritable)))
        << out.toStdString();
    EXPECT_TRUE(out.contains("): cold = first call in a fresh process\n")) << out.toStdString();
    EXPECT_FALSE(out.contains("OS cache: emptied")) << out.toStdString();
    EXPECT_TRUE(out.contains(QRegularExpression("\\ntrial balance a month +2 .* OS cache not emptied: cold = "
                                                "first call in a fresh process; [0-9]+ accounts")))
        << out.toStdString();
    EXPECT_EQ(statementState(), before);
}

} // namespace
