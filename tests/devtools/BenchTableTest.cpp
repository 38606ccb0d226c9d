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
    const QList<BenchTable::Row> rows = {
        {QStringLiteral("party balance"), {2.25, 1.0, 30.0, 4.0}},
        {QStringLiteral("open SaleInvoicesSimple"), {1234.56}},
        {QStringLiteral("post 20-line invoice"), {}},
    };
    const std::string table = BenchTable::format(rows, 41.24).toStdString();
    const std::string expected = "operation                runs  min ms  median ms  max ms\n"
                                 "--------------------------------------------------------\n"
                                 "party balance               4     1.0        3.1    30.0\n"
                                 "open SaleInvoicesSimple     1  1234.6     1234.6  1234.6\n"
                                 "post 20-line invoice        0       -          -       -\n"
                                 "peak memory: 41.2 MB\n";
    EXPECT_EQ(table, expected);
}
