#pragma once

#include <cstddef>

// The memory SQLite works in. Reading a book's schema makes tens of thousands of small blocks (its
// kept-row triggers, parsed at every open) and frees them all at close; the C library's general
// allocator spends more on them than the parse does on some of them.
namespace SqliteMemory {

// Hands SQLite's small blocks out of pools of blocks of one size each, larger ones to the C
// library. Only before SQLite starts; false when it had started, or in a build whose sanitizer
// must see every block.
bool install();

// Whether install() took: SQLite's blocks then come from the pools.
bool installed();

// The largest block a pool holds; larger ones come from the C library.
constexpr std::size_t Largest = 1024;

} // namespace SqliteMemory
