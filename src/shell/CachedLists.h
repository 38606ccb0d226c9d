#pragma once

#include <QString>

class Database;
class Recordset;
class QWidget;
struct AppContext;

// The two lists every picker reads: the whole chart of accounts and the active items.
// A reload replaces the context's list in place, so every window holding it sees the new rows.
namespace CachedLists {

// Every column of AccLevel3, by AccCode.
QString accListSql();
// Active items that have a sub-category, a category and a brand, by ItemCode.
QString invListSql();
// The same rows without an order, for queries that narrow them (the item pick lists).
QString invListSelect();

// Close the list, then read it again. On a database error the list stays closed, the user is
// told and false is returned.
bool reloadAccList(AppContext& ctx, QWidget* parent = nullptr);
bool reloadInvList(AppContext& ctx, QWidget* parent = nullptr);

} // namespace CachedLists
