/*
 * Reads and changes the users table for the login window. nextId() and add() share freeId(), so
 * the id previewed and the id stored follow the same rule; add() repeats the search inside its
 * transaction. Passwords go through PasswordStore.
 */
#include "shell/UserLoginsStore.h"

#include "data/Database.h"
#include "shell/PasswordStore.h"

#include <QSet>

namespace UserLoginsStore {

namespace {

// Gives the lowest free id from 2 up, or 0: with 1, 2 and 4 taken it gives 3.
int freeId(const Database& db)
{
    const Recordset rows = db.query(QStringLiteral("SELECT UserID FROM users"));
    if (rows.recordCount() >= MaxLogins)
        return 0;
    QSet<int> taken;
    for (int r = 0; r < rows.recordCount(); ++r)
        taken.insert(rows.value(r, 0).toInt());
    // Id 1 belongs to the administrator even if older data lack the row.
    for (int id = 2; id <= MaxLogins; ++id)
        if (!taken.contains(id))
            return id;
    // Reached when ids 2 to 10 are all held but the row for id 1 is absent: nine rows pass the
    // count check.
    return 0;
}

} // namespace

QList<Login> load(const Database& db)
{
    const Recordset rows = db.query(QStringLiteral("SELECT UserID, UserName FROM users ORDER BY UserID"));
    QList<Login> out;
    out.reserve(rows.recordCount());
    for (int r = 0; r < rows.recordCount(); ++r)
        out.append({rows.value(r, 0).toInt(), rows.value(r, 1).toString()});
    return out;
}

int nextId(const Database& db)
{
    return freeId(db);
}

int add(const Database& db, const QString& name)
{
    // Hashed before the transaction: it takes a moment and touches no row.
    const QString emptyPassword = PasswordStore::hash(QString());
    // The search and the insert share one transaction, so the id is chosen from the rows the
    // insert joins.
    Transaction tx(db);
    const int id = freeId(db);
    if (id == 0)
        throw DbError(QStringLiteral("You have already created maximum number of user logins allowed."));
    db.insert(QStringLiteral("users"),
              {QStringLiteral("UserID"), QStringLiteral("UserName"), QStringLiteral("Password"),
               QStringLiteral("Notes")},
              {id, name, emptyPassword, QStringLiteral("")});
    tx.commit();
    return id;
}

void rename(const Database& db, int id, const QString& name)
{
    db.exec(QStringLiteral("UPDATE users SET UserName = ? WHERE UserID = ?"), {name, id});
}

void resetPassword(const Database& db, int id)
{
    PasswordStore::StorePassword(db, id, QString());
}

QString typeOf(int id)
{
    return id == 1 ? QStringLiteral("Administrator") : QStringLiteral("Operator");
}

} // namespace UserLoginsStore
