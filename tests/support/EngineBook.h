#pragma once

#include "data/Database.h"
#include "support/JoinedRows.h"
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
    static std::string joinedRows(const Recordset& rs) { return ::joinedRows(rs); }
};

// An amount as whole cents, the same text on both engines.
inline QString cents(const QString& amount)
{
    return QStringLiteral("CAST(ROUND((%1) * 100) AS INTEGER)").arg(amount);
}

// The accounts the kept-row tests' lines post to, of three main types, where the book lacks them.
inline void addLineAccounts(const Database& db)
{
    for (const auto& [code, level1] :
         {std::pair{10001001, 100}, {12001001, 120}, {12001002, 120}, {21001001, 210}, {40001001, 400}})
        if (db.scalar("SELECT COUNT(*) FROM AccLevel3 WHERE AccCode = ?", {code}).toInt() == 0)
            db.exec("INSERT INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID) VALUES (?, ?, ?, ?)",
                    {code, QString::number(code), level1, level1 * 100 + 1});
}
