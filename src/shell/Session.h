#pragma once

class Database;
struct AppContext;

// What a successful login puts into the context, in the order the login does it.
namespace Session {
// Fills user, year, business details, print settings, currency, location and InvMove
// from the user row, the year row and the business row.
void fillContext(AppContext& ctx, const Database& db, int userId, int fyid);
}
