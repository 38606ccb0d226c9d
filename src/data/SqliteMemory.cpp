#include "data/SqliteMemory.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace SqliteMemory {

namespace {

std::atomic<bool> taken{false};

} // namespace

#if defined(__SANITIZE_ADDRESS__)

// The sanitizer watches the C library's blocks one by one: SQLite keeps to them.
bool install()
{
    return false;
}

#else

namespace {

// SQLite asks for 8-byte alignment; each block carries its size in the 8 bytes before it.
constexpr std::size_t Step = 8;
constexpr std::size_t Header = 8;
constexpr std::size_t Classes = Largest / Step + 1;
// Blocks are cut from chunks that stay for the life of the process: a freed block waits in its
// pool for the next of its size.
constexpr std::size_t ChunkBytes = 64 * 1024;

struct Block
{
    Block* next;
};

std::mutex poolLock;
Block* pools[Classes] = {};
char* chunk = nullptr;
std::size_t chunkLeft = 0;

std::size_t rounded(std::size_t n)
{
    return (n + Step - 1) & ~(Step - 1);
}

std::uint64_t& sizeOf(void* p)
{
    return *reinterpret_cast<std::uint64_t*>(static_cast<char*>(p) - Header);
}

// The block that starts after the header at `raw`, marked with its size; null with `raw`.
void* marked(char* raw, std::size_t size)
{
    if (!raw)
        return nullptr;
    void* p = raw + Header;
    sizeOf(p) = size;
    return p;
}

void* take(int n)
{
    if (n <= 0)
        return nullptr;
    const std::size_t size = rounded(std::size_t(n));
    if (size > Largest)
        return marked(static_cast<char*>(std::malloc(size + Header)), size);
    std::lock_guard guard(poolLock);
    Block*& pool = pools[size / Step];
    if (pool) {
        // Its header still holds its size: a freed block's link lies after it.
        void* p = pool;
        pool = pool->next;
        return p;
    }
    if (chunkLeft < size + Header) {
        // What is left of the old chunk is too small for this size: it goes to waste, at most a
        // block's worth per chunk.
        chunk = static_cast<char*>(std::malloc(ChunkBytes));
        if (!chunk) {
            chunkLeft = 0;
            return nullptr;
        }
        chunkLeft = ChunkBytes;
    }
    char* raw = chunk;
    chunk += size + Header;
    chunkLeft -= size + Header;
    return marked(raw, size);
}

void give(void* p)
{
    if (!p)
        return;
    const std::size_t size = sizeOf(p);
    if (size > Largest) {
        std::free(static_cast<char*>(p) - Header);
        return;
    }
    std::lock_guard guard(poolLock);
    Block*& pool = pools[size / Step];
    Block* b = static_cast<Block*>(p);
    b->next = pool;
    pool = b;
}

int sizeOfBlock(void* p)
{
    return p ? int(sizeOf(p)) : 0;
}

void* resize(void* p, int n)
{
    const std::size_t size = rounded(std::size_t(n));
    const std::size_t had = sizeOf(p);
    if (size == had)
        return p;
    if (size > Largest && had > Largest) {
        return marked(static_cast<char*>(std::realloc(static_cast<char*>(p) - Header, size + Header)), size);
    }
    void* q = take(n);
    if (!q)
        return nullptr;
    std::memcpy(q, p, std::min(size, had));
    give(p);
    return q;
}

int roundUp(int n)
{
    return int(rounded(std::size_t(n)));
}

int start(void*)
{
    return SQLITE_OK;
}

void stop(void*) {}

} // namespace

bool install()
{
    static const sqlite3_mem_methods methods{take, give, resize, sizeOfBlock, roundUp, start, stop, nullptr};
    const bool ok = sqlite3_config(SQLITE_CONFIG_MALLOC, &methods) == SQLITE_OK;
    if (ok)
        taken = true;
    return ok;
}

#endif

bool installed()
{
    return taken;
}

} // namespace SqliteMemory
