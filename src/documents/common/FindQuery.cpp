/*
 * Turns a Find request into one SELECT with bound values. refusal() is the gate: it checks the
 * typed text against the field's rule, and build() relies on that, since it ignores a failed
 * number read and would search for 0. build() appends columns, joins, filter and order in turn,
 * and each placeholder it writes is matched by a value pushed to params in the same step, so the
 * two must change together.
 */
#include "documents/common/FindQuery.h"

#include "data/Database.h"
#include "data/SqlLike.h"
#include "documents/common/DocumentDates.h"
#include "money/Amount.h"

#include <QRegularExpression>
#include <QStringList>

#include <stdexcept>

namespace FindQuery {

namespace {

// A config's "alias.column" as SQL, the column quoted (some are keywords, "Desc", "Cancel").
// Find tables are fixed in the code; anything else is a programming error.
QString qualified(const QString& field)
{
    // Only aliases listed here may appear in a config: t.Desc passes and comes back with Desc
    // quoted, while ua.UserName would throw.
    static const QRegularExpression shape(QStringLiteral("^(t|e|l|l2)\\.([A-Za-z][A-Za-z0-9_]*)$"));
    const QRegularExpressionMatch m = shape.match(field);
    if (!m.hasMatch())
        throw std::logic_error("bad Find field: " + field.toStdString());
    return m.captured(1) + QLatin1Char('.') + Database::quoted(m.captured(2));
}

// Both sides of a LIKE in capitals: SQLite's LIKE ignores the case of A to Z, a server's does not.
QString noCase(const QString& column)
{
    return QStringLiteral("UPPER(") + column + QLatin1Char(')');
}

bool readsAsNumber(const QString& value, double* number)
{
    // Unreadable text leaves 0.0 in *number, so only the return value tells it from a typed zero.
    const std::optional<double> read = Amount::read(value);
    *number = read.value_or(0.0);
    return read.has_value();
}

} // namespace

QString refusal(const FindField& field, const QString& value)
{
    double number = 0;
    switch (field.rule) {
    case FindRule::Number:
    case FindRule::Amount:
        return readsAsNumber(value, &number) ? QString() : field.message;
    case FindRule::Date:
        // The Date rule searches by Search::date, so the typed text does not matter.
        return {};
    case FindRule::Pattern:
    case FindRule::DateText:
    case FindRule::Contains:
        return value.isEmpty() ? field.message : QString();
    }
    return field.message;
}

Statement build(const FindConfig& config, int fyid, const std::optional<Search>& search, Order order)
{
    QStringList select;
    for (const FindColumn& c : config.columns)
        select << qualified(c.field);
    // These five must follow the grid columns in the order of the Extra enum, because
    // FindListModel::extra() finds them by position alone.
    select << QStringLiteral("t.TranNo") << QStringLiteral("ua.UserName") << QStringLiteral("t.TimeAdded")
           << QStringLiteral("ue.UserName") << QStringLiteral("t.TimeEdited");

    // Creator, editor and locations are inner joins: a document missing one is not listed.
    QString sql = QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")) +
                  QStringLiteral(" FROM Transactions t"
                                 " INNER JOIN users ua ON ua.UserID = t.UserAdded"
                                 " INNER JOIN users ue ON ue.UserID = t.UserEdited"
                                 " LEFT JOIN Employees e ON e.EmpID = t.EmpID");
    // joins is a set of flags. A config that shows or searches a column of l or l2 must set the
    // matching flag, or the SQL names a table that was not joined.
    if (config.joins & FindConfig::Location)
        sql += QStringLiteral(" INNER JOIN StockLocation l ON l.LocationID = t.LocationFrom");
    if (config.joins & FindConfig::TargetLocation)
        sql += QStringLiteral(" INNER JOIN StockLocation l2 ON l2.LocationID = t.LocationTo");
    sql += QStringLiteral(" WHERE t.FYID = ? AND t.TranType = ?");
    Statement st;
    st.params << fyid << config.tranType;

    if (search) {
        const FindField& f = config.fields.at(search->field);
        const QString column = qualified(f.field);
        double number = 0;
        switch (f.rule) {
        case FindRule::Number:
            readsAsNumber(search->value, &number);
            sql += QStringLiteral(" AND ") + column + QStringLiteral(" = ?");
            st.params << number;
            break;
        case FindRule::Amount:
            // Stored amounts carry two decimals; a value with more matches none.
            readsAsNumber(search->value, &number);
            // Rounding the stored side absorbs floating-point residue: a sum held as
            // 0.30000000000000004 still equals a typed 0.3.
            sql += QStringLiteral(" AND ROUND(") + column + QStringLiteral(", 2) = ?");
            st.params << number;
            break;
        case FindRule::Date:
            sql += QStringLiteral(" AND ") + column + QStringLiteral(" = ?");
            st.params << search->date.toString(Qt::ISODate);
            break;
        case FindRule::Pattern:
            // The text is used as the pattern itself, with no wildcards added: ab% finds values
            // starting with AB, plain ab finds only AB.
            sql += QStringLiteral(" AND ") + noCase(column) + QStringLiteral(" LIKE UPPER(?)");
            st.params << search->value;
            break;
        case FindRule::DateText:
            // The stored form is yyyy-MM-dd; the window shows and takes dd/MM/yyyy.
            if (const std::optional<QDate> d = DocumentDates::read(search->value)) {
                // 05/03/2024 is tried both as a pattern and as 2024-03-05. The parentheses keep
                // the OR from letting in documents of other years and types.
                sql += QStringLiteral(" AND (") + noCase(column) + QStringLiteral(" LIKE UPPER(?) OR ") +
                       column + QStringLiteral(" = ?)");
                st.params << search->value << d->toString(Qt::ISODate);
            } else {
                sql += QStringLiteral(" AND ") + noCase(column) + QStringLiteral(" LIKE UPPER(?)");
                st.params << search->value;
            }
            break;
        case FindRule::Contains:
            sql += QStringLiteral(" AND ") + noCase(column) + QStringLiteral(" LIKE UPPER(?)") +
                   SqlLike::EscapeClause;
            st.params << SqlLike::contains(search->value);
            break;
        }
    }
    // TranNo closes both key lists as the tie-breaker, so documents sharing a date and number
    // still have a fixed order. The ORDER BY is made from this same list, which keeps the SQL and
    // the keys in step.
    st.keys = order == Order::ByDate ? QStringList{QStringLiteral("t.TranDate"), QStringLiteral("t.DocNo"),
                                                   QStringLiteral("t.TranNo")}
                                     : QStringList{QStringLiteral("t.DocNo"), QStringLiteral("t.TranNo")};
    st.sql = sql + QStringLiteral(" ORDER BY ") + st.keys.join(QStringLiteral(", "));
    return st;
}

} // namespace FindQuery
