#include "data/SqliteMemory.h"
#include "data/Database.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdint>
#include <thread>
#include <vector>

namespace {

// A block's bytes as a function of where it came from, so a block handed out twice or overrun by
// its neighbour shows as a byte that changed.
unsigned char patternOf(std::uintptr_t owner, int i)
{
    return static_cast<unsigned char>((owner * 31 + unsigned(i) * 7) & 0xff);
}

void fill(void* p, int n, std::uintptr_t owner)
{
    auto* b = static_cast<unsigned char*>(p);
    for (int i = 0; i < n; ++i)
        b[i] = patternOf(owner, i);
}

int firstWrong(const void* p, int n, std::uintptr_t owner)
{
    const auto* b = static_cast<const unsigned char*>(p);
    for (int i = 0; i < n; ++i)
        if (b[i] != patternOf(owner, i))
            return i;
    return -1;
}

// Blocks of every size around the pools' edge, each grown and shrunk across it, from several
// threads at once, as SQLite's connections on several threads ask for them.
TEST(SqliteMemory, BlocksKeepTheirBytesAcrossSizesResizesAndThreads)
{
    Database::settleEngine();
    const int largest = int(SqliteMemory::Largest);
    const std::vector<std::pair<int, int>> resizes{{1, 9},
                                                   {7, 8},
                                                   {8, 7},
                                                   {13, 200},
                                                   {200, 13},
                                                   {largest - 1, largest},
                                                   {largest, largest + 1},
                                                   {largest + 1, largest},
                                                   {600, 5000},
                                                   {5000, 600},
                                                   {4000, 9000},
                                                   {9000, 4000}};
    std::vector<std::string> failures(8);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (int round = 0; round < 200; ++round) {
                std::vector<std::pair<void*, int>> held;
                for (const auto& [from, to] : resizes) {
                    void* p = sqlite3_malloc(from);
                    if (!p || sqlite3_msize(p) < sqlite3_uint64(from)) {
                        failures[t] = "a block of " + std::to_string(from) + " bytes was short";
                        return;
                    }
                    fill(p, from, std::uintptr_t(p) ^ std::uintptr_t(from));
                    const std::uintptr_t owner = std::uintptr_t(p) ^ std::uintptr_t(from);
                    void* q = sqlite3_realloc(p, to);
                    if (!q || sqlite3_msize(q) < sqlite3_uint64(to) ||
                        firstWrong(q, std::min(from, to), owner) >= 0) {
                        failures[t] = std::to_string(from) + " bytes resized to " + std::to_string(to) +
                                      " lost their bytes";
                        return;
                    }
                    fill(q, to, std::uintptr_t(q) ^ std::uintptr_t(to));
                    held.emplace_back(q, to);
                }
                for (const auto& [p, n] : held)
                    if (const int at = firstWrong(p, n, std::uintptr_t(p) ^ std::uintptr_t(n)); at >= 0) {
                        failures[t] = "a block of " + std::to_string(n) + " bytes changed at byte " +
                                      std::to_string(at) + " while others were in use";
                        return;
                    }
                for (const auto& [p, n] : held)
                    sqlite3_free(p);
            }
        });
    for (std::thread& t : threads)
        t.join();
    for (int t = 0; t < 8; ++t)
        EXPECT_EQ(failures[t], "") << "thread " << t;
}

// The pools are what SQLite uses once the engine is settled (a sanitized build leaves SQLite on
// the C library, whose blocks the sanitizer watches).
TEST(SqliteMemory, SqliteTakesItsSmallBlocksFromThePools)
{
    Database::settleEngine();
    if (!SqliteMemory::installed())
        GTEST_SKIP() << "SQLite works on the C library's allocator in this build";
    void* small = sqlite3_malloc(13);
    void* large = sqlite3_malloc(int(SqliteMemory::Largest) + 3);
    ASSERT_NE(small, nullptr);
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(sqlite3_msize(small), 16u);
    EXPECT_EQ(sqlite3_msize(large), SqliteMemory::Largest + 8);
    // A freed block is the next one of its size.
    sqlite3_free(small);
    void* again = sqlite3_malloc(16);
    EXPECT_EQ(again, small);
    sqlite3_free(again);
    sqlite3_free(large);
}

} // namespace
