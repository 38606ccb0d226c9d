#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

class Database;

// The rights matrix as the rights window edits it: every userrights row with its nine
// operator cells, and the changes made since the last load, held until save() writes them.
// Operator k (1..9) is the user with id k + 1; a Yes cell denies that operator the right.
class UserRightsMatrix
{
public:
    static constexpr int Operators = 9;

    struct Operator
    {
        int userId = 0;
        QString name;
    };

    // The logins with an operator column, by name (the administrator has none).
    static QList<Operator> operators(const Database& db);
    // The operator column of a user id, 0 for the administrator or any id without one.
    static int operatorOf(int userId);
    // "Operator1".."Operator9"; the only column names this class puts into SQL.
    static QString column(int op);

    // Reads every row again, dropping the pending changes.
    void load(const Database& db);

    int rowCount() const { return int(m_rows.size()); }
    int rightId(int row) const { return m_rows[row].rightId; }
    QString rightType(int row) const { return m_rows[row].rightType; }
    // The cell as the window shows it: denied (Yes), allowed (No), or empty.
    std::optional<bool> denied(int row, int op) const;

    // Yes becomes No and No becomes Yes; an empty cell stays empty. Returns whether it flipped.
    bool toggle(int row, int op);
    bool hasChanges() const { return !m_pending.isEmpty(); }

    // Writes every changed cell in one transaction, then reads the rows again. On failure
    // nothing is written and the changes stay pending (DbError is thrown).
    void save(const Database& db);

private:
    struct Row
    {
        int rightId = 0;
        QString rightType;
        std::optional<bool> stored[Operators];
    };
    static qint64 key(int row, int op) { return qint64(row) * 16 + op; }

    QList<Row> m_rows;
    QHash<qint64, bool> m_pending; // (row, operator) -> denied, only where it differs from stored
};
