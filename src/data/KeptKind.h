#pragma once

#include <functional>

class Database;

// How one kind of kept rows is made and checked, for the one routine that brings it up to date.
struct KeptKind
{
    std::function<bool()> present; // the file holds its tables, indexes and triggers as made
    std::function<void()> make;    // drops what stands and makes and fills them afresh
    std::function<bool()> agrees;  // its rows agree with the documents
    std::function<void()> rebuild; // its rows computed again from the documents

    // In one transaction: made when not present, rebuilt when `verify` finds it disagreeing.
    // True when it changed anything.
    bool bringUpToDate(const Database& db, bool verify) const;
};
