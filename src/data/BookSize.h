#pragma once

#include <QtGlobal>

class Database;

// The bytes the open book takes: its data file, or its database on the server. What decides
// whether a start may afford to recount the kept balances.
qint64 bookSize(const Database& db);
