#pragma once

#include <QList>
#include <QString>

class Database;

// The logins of the users table. Ids run 1 (the administrator) and 2 to 10 (operators 1 to
// 9); an operator's id picks its column of the rights matrix, so ids are never reused or
// moved and logins are never deleted.
namespace UserLoginsStore {

inline constexpr int MaxLogins = 10;
inline constexpr int MaxNameLength = 20;

struct Login
{
    int id = 0;
    QString name;
};

// Every login by id.
QList<Login> load(const Database& db);

// The id the next login gets: one past the last when ids run without gaps, and in any case
// the lowest operator id no login holds. 0 when no more logins are allowed.
int nextId(const Database& db);

// Stores a new login with the empty password and empty notes; returns its id. Throws DbError
// when no more logins are allowed.
int add(const Database& db, const QString& name);
// Changes only the name: id, password, notes and rights stay.
void rename(const Database& db, int id, const QString& name);
// Gives the login the empty password, which its user then replaces.
void resetPassword(const Database& db, int id);

// "Administrator" for id 1, "Operator" for any other.
QString typeOf(int id);

} // namespace UserLoginsStore
