/*
 * Runs small pieces of work through ReportRun::failureOf and compares the text it returns: empty
 * after success, the exception's own words if it has some, otherwise a general sentence.
 */
#include "reports/common/ReportRun.h"

#include "data/Database.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(ReportRunTest, AnyFailureIsToldInWords)
{
    const struct
    {
        const char* name;
        // The last case throws an int, which has no what() to take words from.
        std::function<void()> work;
        QString told;
    } cases[] = {
        {"ran", [] {}, QString()},
        {"database", [] { throw DbError("disk I/O error"); }, "disk I/O error"},
        {"other exception", [] { throw std::runtime_error("Not enough memory for the layout."); },
         "Not enough memory for the layout."},
        {"exception without a text", [] { throw std::runtime_error(""); }, "The report could not be made."},
        {"anything else", [] { throw 42; }, "The report could not be made."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReportRun::failureOf(c.work), c.told) << c.name;
}

} // namespace
