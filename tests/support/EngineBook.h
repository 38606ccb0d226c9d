#pragma once

#include "data/Database.h"
#include "support/ServerBooks.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <string>

// The book on each engine with the rows of a query as text, for the kept-row tests.
class EngineBook : public BookOnEachEngineTest
{
protected:
    // The rows a query gives, columns joined by ':' and rows by '|'.
    std::string joinedRows(const QString& sql) const { return joinedRows(db.query(sql)); }
    static std::string joinedRows(const Recordset& rs)
    {
        QStringList rows;
        for (int r = 0; r < rs.recordCount(); ++r) {
            QStringList values;
            for (int c = 0; c < rs.columns().size(); ++c)
                values << rs.value(r, c).toString();
            rows << values.join(u':');
        }
        return rows.join(u'|').toStdString();
    }
};

// An amount as whole cents, the same text on both engines.
inline QString cents(const QString& amount)
{
    return QStringLiteral("CAST(ROUND((%1) * 100) AS INTEGER)").arg(amount);
}
