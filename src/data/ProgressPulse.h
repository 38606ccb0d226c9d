#pragma once

#include <functional>

class Database;

// Calls `pulse` every `steps` steps of the engine while this lives, so that a window can keep its
// wait notice alive through a long statement. SQLite runs the statement in this process and calls
// back from inside it; a server runs it on its own side while the connection waits for the
// answer, so there the pulse comes only between statements (it is called once as the guard is
// made). Nothing is installed for an empty pulse.
class ProgressPulse
{
public:
    using Pulse = std::function<void()>;
    ProgressPulse(const Database& db, const Pulse& pulse, int steps);
    ~ProgressPulse();
    ProgressPulse(const ProgressPulse&) = delete;
    ProgressPulse& operator=(const ProgressPulse&) = delete;

private:
    struct sqlite3* m_handle = nullptr;
};
