#pragma once

class Database;

// A statement over a year's lines sorts them all (running sums by account and date, a recount by
// account and period), and SQLite lets each sort take as much memory as the page cache before it
// spills to a temporary file. Such a statement goes through the lines once, in key order, and
// gains nothing from a large cache: while this lives the connection's cache, and with it each
// sort, is kept small. The connection's own size comes back after, failure or not.
class SmallCache
{
public:
    static constexpr int Kb = 8192;

    explicit SmallCache(const Database& db);
    ~SmallCache();
    SmallCache(const SmallCache&) = delete;
    SmallCache& operator=(const SmallCache&) = delete;

private:
    const Database& m_db;
    int m_size;
};
