#pragma once

#include "data/Database.h"
#include "support/JoinedRows.h"
#include "shell/AppContext.h"
#include "support/MsgRecorder.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>

// A fresh data file from the schema and built-in rows in a temporary folder, opened, with the
// context set as the administrator's login to the first year would set it.
class DbFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Logs in again as another user (the context as a login would fill it).
    void loginAs(int userId);

    // The rows a query gives, columns joined by ':' and rows by '|', for readable checks.
    std::string joinedRows(const QString& sql) const { return joinedRows(db.query(sql)); }
    static std::string joinedRows(const Recordset& rs) { return ::joinedRows(rs); }

    QString programDir() const { return dir.path(); }
    QString dataFile() const;

    QTemporaryDir dir;
    Database db;
    AppContext ctx;
    MsgRecorder msgs;
};
