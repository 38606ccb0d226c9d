/*
 * Checks how changed lines are traced to their codes, on both SQLite and PostgreSQL. Each case
 * fills table L with the same five lines, takes marks, runs one SQL change, takes marks again and
 * compares the two sets with LineMarks::changed.
 */
#include "reports/common/LineMarks.h"

#include "data/Database.h"
#include "support/ServerBooks.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

class LineMarksOnEachEngine : public EmptyDatabaseOnEachEngineTest
{
protected:
    void SetUp() override
    {
        EmptyDatabaseOnEachEngineTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it must be
        // tested here before db is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        db.execScript(db.dialect().schema("CREATE TABLE L (\n"
                                          "    ID INTEGER PRIMARY KEY AUTOINCREMENT,\n"
                                          "    Code TEXT,\n"
                                          "    N INTEGER,\n"
                                          "    R REAL,\n"
                                          "    T TEXT\n"
                                          ");\n"));
    }

    void fill() const
    {
        // Emptying the table and inserting fixed IDs gives every case the same start, whatever the
        // case before it changed.
        db.exec("DELETE FROM L");
        const QList<QVariantList> rows = {
            {1, "a", 1, 1.5, "x"},        {2, "A", 2, QVariant(), ""}, {3, "b", 3, 2.0, QVariant()},
            {4, QVariant(), 4, 0.0, "z"}, {5, "c", 5, 1.0, "q"},
        };
        for (const QVariantList& r : rows)
            db.insert("L", {"ID", "Code", "N", "R", "T"}, r);
    }
    LineMarks::Marks marks() const
    {
        return LineMarks::read(db, "SELECT %1 FROM L", "Code", {"N", "R", "T"}, {}, LineMarks::Codes::Text);
    }

};

INSTANTIATE_TEST_SUITE_P(Engines, LineMarksOnEachEngine,
                         ::testing::Values(Dialect::Engine::Sqlite, Dialect::Engine::Postgres),
                         ServerBooks::engineName);

TEST_P(LineMarksOnEachEngine, OnlyTheCodesWhoseLinesChangedAreTold)
{
    fill();
    const LineMarks::Marks first = marks();
    // Codes that differ only in case are one code; lines without one are told apart.
    EXPECT_EQ(first.size(), 4u);
    EXPECT_EQ(first.count(QString("A")), 1u);
    EXPECT_EQ(first.count(std::nullopt), 1u);

    const struct
    {
        const char* change;
        const char* sql;
        QStringList codes;
        bool none;
    } cases[] = {
        {"an empty text made absent", "UPDATE L SET T = NULL WHERE ID = 2", {"A"}, false},
        {"a text one space longer", "UPDATE L SET T = 'x ' WHERE ID = 1", {"A"}, false},
        {"two values trade columns", "UPDATE L SET N = 1, R = 5 WHERE ID = 5", {"C"}, false},
        {"a line moves to another code", "UPDATE L SET Code = 'B' WHERE ID = 1", {"A", "B"}, false},
        {"a line without a code changes", "UPDATE L SET N = 40 WHERE ID = 4", {}, true},
        {"a line of a new code", "INSERT INTO L (ID, Code, N) VALUES (6, 'd', 1)", {"D"}, false},
        {"a code's lines all go", "DELETE FROM L WHERE ID = 3", {"B"}, false},
        // The mark is of the lines, not of their order or their keys.
        {"two lines of a code trade all their values",
         "UPDATE L SET N = 3 - N, R = CASE WHEN ID = 1 THEN NULL ELSE 1.5 END, T = CASE WHEN ID = 1 THEN '' "
         "ELSE 'x' END WHERE ID IN (1, 2)",
         {},
         false},
        {"zero made negative zero", "UPDATE L SET R = -R WHERE ID = 4", {}, false},
        {"a value written again as it was", "UPDATE L SET R = 2 WHERE ID = 3", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        fill();
        // Guards the case itself: refilled lines must give the first marks again, or a difference
        // found later would prove nothing about the change.
        ASSERT_EQ(marks(), first);
        db.exec(c.sql);
        const LineMarks::Changed changed = LineMarks::changed(first, marks());
        QStringList codes = changed.codes;
        codes.sort();
        EXPECT_EQ(codes, c.codes);
        EXPECT_EQ(changed.none, c.none);
        EXPECT_EQ(changed.any(), c.none || !c.codes.isEmpty());
    }
}

} // namespace
