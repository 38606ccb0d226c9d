#pragma once

class Database;

// Run at every start before anyone logs in: adds the rows later versions of the data rely on
// and removes chart rows that have lost their parent code, and makes or mends the kept balances.
// Silent; one transaction.
namespace StartupRepairs {
void run(const Database& db);
}
