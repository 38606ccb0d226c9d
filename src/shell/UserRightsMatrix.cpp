/*
 * Holds the userrights table in memory, one row per right and one value per operator, with unsaved
 * flips kept apart in m_pending. denied() reads a pending flip before the stored value, toggle()
 * adds or removes flips, and save() writes them and loads again. Pending keys hold row positions,
 * so they are good only for the rows of the last load().
 */
#include "shell/UserRightsMatrix.h"

#include "data/Database.h"

#include <QStringList>

QList<UserRightsMatrix::Operator> UserRightsMatrix::operators(const Database& db)
{
    const Recordset rows =
        db.query(QStringLiteral(
                     "SELECT UserID, UserName FROM users WHERE UserID > 1 AND UserID <= ? ORDER BY UserName"),
                 {Operators + 1});
    QList<Operator> out;
    for (int r = 0; r < rows.recordCount(); ++r)
        out.append({rows.value(r, 0).toInt(), rows.value(r, 1).toString()});
    return out;
}

int UserRightsMatrix::operatorOf(int userId)
{
    // User 2 is operator 1 and user 4 is operator 3; 0 stands for the administrator and any id out
    // of range.
    return userId >= 2 && userId <= Operators + 1 ? userId - 1 : 0;
}

QString UserRightsMatrix::column(int op)
{
    static const QStringList columns = {
        QStringLiteral("Operator1"), QStringLiteral("Operator2"), QStringLiteral("Operator3"),
        QStringLiteral("Operator4"), QStringLiteral("Operator5"), QStringLiteral("Operator6"),
        QStringLiteral("Operator7"), QStringLiteral("Operator8"), QStringLiteral("Operator9"),
    };
    // Column names cannot be bound as SQL parameters, so they come from this fixed list.
    return op >= 1 && op <= Operators ? columns[op - 1] : QString();
}

void UserRightsMatrix::load(const Database& db)
{
    QStringList cols{QStringLiteral("RightID"), QStringLiteral("RightType")};
    for (int op = 1; op <= Operators; ++op)
        cols << column(op);
    const Recordset rows = db.query(
        QStringLiteral("SELECT %1 FROM userrights ORDER BY RightID").arg(cols.join(QStringLiteral(", "))));
    QList<Row> loaded;
    loaded.reserve(rows.recordCount());
    for (int r = 0; r < rows.recordCount(); ++r) {
        Row row;
        row.rightId = rows.value(r, 0).toInt();
        row.rightType = rows.value(r, 1).toString();
        for (int op = 1; op <= Operators; ++op) {
            const QVariant v = rows.value(r, op + 1);
            if (!v.isNull())
                row.stored[op - 1] = v.toInt() != 0;
        }
        loaded.append(row);
    }
    // Replaced only after the whole read, so a query that throws leaves rows and flips as they
    // were.
    m_rows = std::move(loaded);
    m_pending.clear();
}

std::optional<bool> UserRightsMatrix::denied(int row, int op) const
{
    if (row < 0 || row >= m_rows.size() || op < 1 || op > Operators)
        return std::nullopt;
    const auto pending = m_pending.constFind(key(row, op));
    if (pending != m_pending.constEnd())
        return *pending;
    return m_rows[row].stored[op - 1];
}

bool UserRightsMatrix::toggle(int row, int op)
{
    const std::optional<bool> now = denied(row, op);
    if (!now)
        return false;
    const bool flipped = !*now;
    // With false stored, the first toggle records true; the second gives false again and removes
    // the entry, so save() writes real changes only.
    if (flipped == m_rows[row].stored[op - 1])
        m_pending.remove(key(row, op)); // back to what is stored
    else
        m_pending.insert(key(row, op), flipped);
    return true;
}

void UserRightsMatrix::save(const Database& db)
{
    if (m_pending.isEmpty())
        return;
    Transaction tx(db);
    for (auto it = m_pending.constBegin(); it != m_pending.constEnd(); ++it) {
        // Splits the packed key: 35 is row 2 and operator 3, which works while operator numbers
        // stay below 16.
        const int row = int(it.key() / 16);
        const int op = int(it.key() % 16);
        db.exec(QStringLiteral("UPDATE userrights SET %1 = ? WHERE RightID = ?").arg(column(op)),
                {it.value() ? 1 : 0, m_rows[row].rightId});
    }
    tx.commit();
    // Runs after the commit, as load() clears the flips that are now stored.
    load(db);
}
