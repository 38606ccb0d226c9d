#pragma once

#include "data/Database.h"
#include "support/ServerBooks.h"

#include <QDate>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>

// A complete book made by the book maker on the data file or on a fresh server database, for the
// data tests that run on both engines.
class EngineBook : public ::testing::TestWithParam<Dialect::Engine>
{
protected:
    void SetUp() override
    {
        if (GetParam() == Dialect::Engine::Postgres)
            REQUIRE_TEST_SERVER();
        const QString error = ServerBooks::makeBook(GetParam(), QDate(2026, 9, 15), dir, server, db);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    }
    void TearDown() override { db.close(); }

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

    QTemporaryDir dir;
    std::unique_ptr<ServerBooks::FreshDatabase> server;
    Database db;
};

// An amount as whole cents, the same text on both engines.
inline QString cents(const QString& amount)
{
    return QStringLiteral("CAST(ROUND((%1) * 100) AS INTEGER)").arg(amount);
}
