/*
 * Pins the benchmark table's arithmetic and its exact text. The median is checked on small lists,
 * and the formatter is compared with whole expected tables, so a change to a width, a rounding or
 * a heading fails here and the expected text must change with it.
 */
#include "devtools/BenchTable.h"

#include <gtest/gtest.h>

TEST(BenchTableTest, MedianOfOddEvenAndNoRuns)
{
    struct Case
    {
        const char* name;
        QList<double> values;
        double median;
    };
    // The even case sorts to 2, 4, 8, 10 and gives (4 + 8) / 2 = 6. An empty list gives 0 rather
    // than an error.
    const Case cases[] = {
        {"one", {7.5}, 7.5},
        {"odd, unsorted", {9, 1, 4}, 4},
        {"even: mean of the middle two", {10, 2, 4, 8}, 6},
        {"even with equal middles", {3, 5, 5, 100}, 5},
        {"none", {}, 0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(BenchTable::median(c.values), c.median) << c.name;
}

TEST(BenchTableTest, FormatLinesUpNamesAndFigures)
{
    // The first run stands apart; min, median and max are of the runs after it.
    const QList<BenchTable::Row> rows = {
        {QStringLiteral("party balance"), {30.0, 2.25, 1.0, 4.0}},
        {QStringLiteral("open SaleInvoicesSimple"), {1234.56}},
        {QStringLiteral("post 20-line invoice"), {}},
    };
    // The first row counts 4 runs but takes its median from 2.25, 1.0 and 4.0, which is 2.25 and
    // prints as 2.3. A single run leaves nothing for min, median and max, so they show a dash.
    const std::string table = BenchTable::format(rows, 41.24).toStdString();
    const std::string expected =
        "operation                runs  first ms  min ms  median ms  max ms  read KB\n"
        "---------------------------------------------------------------------------\n"
        "party balance               4      30.0     1.0        2.3     4.0        ?\n"
        "open SaleInvoicesSimple     1    1234.6       -          -       -        ?\n"
        "post 20-line invoice        0         -       -          -       -        -\n"
        "peak memory: 41.2 MB\n";
    EXPECT_EQ(table, expected);
}

TEST(BenchTableTest, NotesFollowTheFigures)
{
    const QList<BenchTable::Row> rows = {
        {QStringLiteral("item search Family"), {9.0, 5.0}, QStringLiteral("828 items")},
        {QStringLiteral("cost job"), {3.0, 2.0}},
    };
    // With two runs only the second feeds min, median and max, so the three agree. One row with a
    // note is enough to add the notes column, and the rule grows to the longest line.
    const std::string table = BenchTable::format(rows, 1).toStdString();
    const std::string expected =
        "operation           runs  first ms  min ms  median ms  max ms  read KB  notes\n"
        "---------------------------------------------------------------------------------\n"
        "item search Family     2       9.0     5.0        5.0     5.0        ?  828 items\n"
        "cost job               2       3.0     2.0        2.0     2.0        ?\n"
        "peak memory: 1.0 MB\n";
    EXPECT_EQ(table, expected);
}

TEST(BenchTableTest, WhatAFirstRunReadAndHowItsCacheStood)
{
    // Kilobytes read by the first run, whole; a row whose cache could not be emptied says so
    // before its note, one emptied or left says nothing of it.
    QList<BenchTable::Row> rows = {
        {QStringLiteral("trial balance a month"), {1015.0, 456.0}, QStringLiteral("212 accounts")},
        {QStringLiteral("party balance"), {2.0}},
        {QStringLiteral("cost job"), {5.0}},
    };
    // 73828 bytes are 72 whole kilobytes; the odd 100 bytes check that the rest is dropped.
    rows[0].readBytes = 18 * 4096 + 100;
    rows[0].cache = BenchTable::Row::Cache::Emptied;
    // A measured zero prints as 0, while the last row, whose bytes are never set, prints a
    // question mark.
    rows[1].readBytes = 0;
    rows[1].cache = BenchTable::Row::Cache::NotEmptied;
    rows[2].cache = BenchTable::Row::Cache::NotEmptied;
    rows[2].note = QStringLiteral("3 items");
    // The third argument appears in brackets after the peak memory; the calls without it print no
    // brackets.
    const std::string table =
        BenchTable::format(rows, 2, QStringLiteral("the largest of the rows' processes")).toStdString();
    const std::string expected =
        "operation              runs  first ms  min ms  median ms  max ms  read KB  notes\n"
        "----------------------------------------------------------------------------------------------------"
        "------"
        "------------------------------------\n"
        "trial balance a month     2    1015.0   456.0      456.0   456.0       72  212 accounts\n"
        "party balance             1       2.0       -          -       -        0  OS cache not emptied: "
        "cold = "
        "first call in a fresh process\n"
        "cost job                  1       5.0       -          -       -        ?  OS cache not emptied: "
        "cold = "
        "first call in a fresh process; 3 items\n"
        "peak memory: 2.0 MB (the largest of the rows' processes)\n";
    EXPECT_EQ(table, expected);
}
