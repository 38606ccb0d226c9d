#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantList>

// The " AND ..." conditions of a report's ticked filters, in the order they are added, each value
// bound to its mark in `params`.
class SqlConditions
{
public:
    explicit SqlConditions(QVariantList& params) : m_params(params) {}

    void add(const QString& clause, const QVariant& value)
    {
        m_sql += QStringLiteral(" AND ") + clause;
        m_params << value;
    }
    // `column` between the two whole days, both included.
    void period(const QString& column, const QDate& from, const QDate& to)
    {
        add(column + QStringLiteral(" >= ?"), from.toString(Qt::ISODate));
        add(column + QStringLiteral(" <= ?"), to.toString(Qt::ISODate));
    }
    const QString& sql() const { return m_sql; }

private:
    QVariantList& m_params;
    QString m_sql;
};
