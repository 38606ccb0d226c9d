#include "shell/Rights.h"

#include "data/Database.h"
#include "shell/AppContext.h"
#include "ui/Msg.h"

#include <QStringList>

namespace Rights {

namespace {

const QString NotAllowed = QStringLiteral("Not Allowed");

// Operator k (user id k + 1) reads column Operatork; the column name comes only from this list.
QString operatorColumn(int appUser)
{
    static const QStringList columns = {
        QStringLiteral("Operator1"), QStringLiteral("Operator2"), QStringLiteral("Operator3"),
        QStringLiteral("Operator4"), QStringLiteral("Operator5"), QStringLiteral("Operator6"),
        QStringLiteral("Operator7"), QStringLiteral("Operator8"), QStringLiteral("Operator9"),
    };
    const int k = appUser - 1;
    return k >= 1 && k <= columns.size() ? columns[k - 1] : QString();
}

struct Answer
{
    bool allowed = false;
    QString message; // shown on denial
};

// Reads the right's row afresh, so that a change saved in the rights matrix counts at once.
Answer decide(const AppContext& ctx, int rightId)
{
    if (ctx.isAdministrator())
        return {true, {}};
    // Anything the rights table cannot answer for is refused rather than let through.
    const QString fallback = QStringLiteral("You do not have access to this option.");
    const QString column = operatorColumn(ctx.AppUser);
    if (column.isEmpty() || !ctx.AppConn)
        return {false, fallback};
    const Recordset row = ctx.AppConn->query(
        QStringLiteral("SELECT RightType, %1 FROM userrights WHERE RightID=?").arg(column), {rightId});
    if (row.isEmpty())
        return {false, fallback};
    const QVariant cell = row.value(0, 1);
    const bool denied = !cell.isNull() && cell.toInt() != 0;
    if (!denied)
        return {true, {}};
    return {false, QStringLiteral("You do not have access to ") + row.value(0, 0).toString()};
}

} // namespace

bool check(const AppContext& ctx, int rightId, QWidget* parent)
{
    Answer a;
    try {
        a = decide(ctx, rightId);
    } catch (const DbError& e) {
        Msg::info(parent, NotAllowed, QStringLiteral("Your access rights could not be read: ") + e.text());
        return false;
    }
    if (!a.allowed)
        Msg::info(parent, NotAllowed, a.message);
    return a.allowed;
}

bool allowed(const AppContext& ctx, int rightId)
{
    try {
        return decide(ctx, rightId).allowed;
    } catch (const DbError&) {
        return false;
    }
}

bool adminOnly(const AppContext& ctx, const QString& operatorMessage, QWidget* parent)
{
    if (ctx.isAdministrator())
        return true;
    Msg::info(parent, NotAllowed, operatorMessage);
    return false;
}

} // namespace Rights
