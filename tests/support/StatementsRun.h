/*
 * Records the SQL of statements an SQLite connection starts, then asks SQLite how it would run
 * those that mention a table. Recording uses the connection's single trace callback, from
 * construction until plansReading or the destructor clears it; without an SQLite handle nothing is
 * recorded.
 */
#pragma once

#include "data/Database.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <sqlite3.h>

// The statements a connection runs while it lives, as prepared.
class StatementsRun
{
public:
    explicit StatementsRun(const Database& db)
    {
        m_db = db.sqliteHandle();
        if (m_db)
            sqlite3_trace_v2(m_db, SQLITE_TRACE_STMT, &StatementsRun::traced, this);
    }
    ~StatementsRun()
    {
        if (m_db)
            sqlite3_trace_v2(m_db, 0, nullptr, nullptr);
    }
    bool installed() const { return m_db != nullptr; }

    // The plan's steps of each statement run that reads the table.
    QList<QStringList> plansReading(const QString& table)
    {
        // Tracing ends here for good: otherwise the EXPLAIN statements below would be added to the
        // list being looped over.
        sqlite3_trace_v2(m_db, 0, nullptr, nullptr);
        QList<QStringList> out;
        for (const QString& sql : std::as_const(m_sql)) {
            // This matches on the text, so a longer name that contains `table` counts too.
            if (!sql.contains(table, Qt::CaseInsensitive))
                continue;
            sqlite3_stmt* stmt = nullptr;
            const QByteArray explain = "EXPLAIN QUERY PLAN " + sql.toUtf8();
            if (sqlite3_prepare_v2(m_db, explain.constData(), -1, &stmt, nullptr) != SQLITE_OK)
                continue;
            QStringList steps;
            // Column 3 of a query plan row holds its readable detail.
            while (sqlite3_step(stmt) == SQLITE_ROW)
                steps << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3)));
            sqlite3_finalize(stmt);
            out << steps;
        }
        return out;
    }

private:
    static int traced(unsigned, void* self, void* stmt, void*)
    {
        static_cast<StatementsRun*>(self)->m_sql
            << QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(stmt)));
        return 0;
    }
    sqlite3* m_db = nullptr;
    QStringList m_sql;
};
