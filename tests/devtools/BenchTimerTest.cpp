#include "devtools/BenchTimer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// Touches `mb` megabytes so that they are resident, then lets them go.
void touch(int mb)
{
    const std::size_t size = std::size_t(mb) * 1024 * 1024;
    const std::unique_ptr<char[]> block(new char[size]);
    std::memset(block.get(), 1, size);
    volatile char sink = block[size - 1];
    (void)sink;
}

TEST(BenchTimerTest, AnOperationsPeakIsItsOwnAndTheProcessKeepsItsPeak)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer keeps freed memory resident, so peaks say nothing here";
#endif
    if (!BenchTimer::resetPeak())
        GTEST_SKIP() << "this system cannot set the resident high-water mark back";
    const double start = BenchTimer::peakSinceResetMb();
    touch(96);
    const double grown = BenchTimer::peakSinceResetMb();
    EXPECT_GT(grown, start + 80);
    const double processPeak = BenchTimer::peakMemoryMb();
    EXPECT_GE(processPeak, grown);

    // A later operation that needs little shows little, while the process's peak stays.
    ASSERT_TRUE(BenchTimer::resetPeak());
    touch(8);
    EXPECT_LT(BenchTimer::peakSinceResetMb(), grown - 60);
    EXPECT_GE(BenchTimer::peakMemoryMb(), processPeak);
}

} // namespace
