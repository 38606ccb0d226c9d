#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The few pieces of SQL that differ between the embedded engine (SQLite, one data file) and the
// server (PostgreSQL, a book shared by several workstations). Everything else is written once and
// runs on both; the windows, documents and reports never ask which engine they run on.
class Dialect
{
public:
    enum class Engine { Sqlite, Postgres };

    explicit Dialect(Engine engine = Engine::Sqlite) : m_engine(engine) {}
    Engine engine() const { return m_engine; }
    bool isServer() const { return m_engine == Engine::Postgres; }
    // Where an ascending order puts NULL: SQLite before every value, the server after.
    bool nullsFirst() const { return !isServer(); }

    // A statement as this engine takes it. The server folds unquoted names to lower case and keeps
    // quoted ones as written; SQLite matches both without regard to case. So on the server the
    // quoted names fold too, and "Desc", "desc" and Desc are one column on both.
    QString statement(const QString& sql) const;

    // `column` holds the bound pattern `?`, without regard to case (SQLite's LIKE already ignores
    // the case of ASCII letters), with '\' escaping the wildcards as SqlLike writes them.
    QString like(const QString& column) const;
    // Whole days from the date text `earlier` to the date text `later`.
    QString daysBetween(const QString& later, const QString& earlier) const;

    // The schema script for this engine, made from the embedded one: the same tables, columns,
    // keys and indexes; on the server auto-numbers become identities, amounts double precision,
    // texts compare byte by byte (as SQLite's do), the date-shape checks regular expressions, and
    // the functions the queries share with SQLite (round of an amount, total) are made first.
    // Tables `leaveOut` names are left out with their indexes.
    QString schema(const QString& sqliteSchema,
                   const std::function<bool(const QString& table)>& leaveOut = {}) const;

    // The server's form of a trigger as SQLite takes it: a PL/pgSQL function of the same statements
    // and a row trigger on the same event and condition that runs it. statement() makes it of a
    // CREATE TRIGGER, and drops it (function and trigger) for a DROP TRIGGER.
    static QString serverTrigger(const QString& sqliteTrigger);
    // That function's source, as the server keeps it; empty for a text that is not a trigger.
    static QString triggerSource(const QString& sqliteTrigger);
    static QString serverDropTrigger(const QString& name);
    // Each subquery in FROM or JOIN given a name where it has none: the server wants one.
    static QString namedSubqueries(QString sql);
    // A test selected as a value, "(x IS NOT NULL) AS n", as SQLite's 1 or 0.
    static QString testsAsNumbers(QString sql);
    // SQLite's IS and IS NOT between two values, as IS [NOT] DISTINCT FROM.
    static QString distinctness(QString sql);
    // UPPER as SQLite has it, of ASCII letters only and giving a text compared byte by byte: the
    // server's of a case-blind column maps every letter and compares through the collation,
    // several times slower on a list of items.
    static QString asciiUpper(QString sql);
    // " INDEXED BY index" after a table: SQLite's planner takes the hint, the server's chooses
    // for itself and has no such word.
    QString indexedBy(const QString& index) const;
    // A one-column list (`value`) of the whole numbers in the JSON array text `json`, for IN (…).
    QString integersOf(const QString& json) const;
    // The book's index names (one column, `name`); the server keeps them in lower case.
    QString indexNames() const;
    // How many tables the server book's schema holds (one value), or with `named` how many are
    // named by the one bound value (in lower case). Read from the server's own catalog: its
    // standard views take longer than the rest of a start to answer.
    static QString serverTableCount(bool named = false);
    // Every column of the server book's tables (`relname`, `attname`, `type`), in each table's order.
    static QString serverColumns();
    // The whole part of a real number, toward zero: a cast to a whole number truncates in SQLite
    // and rounds on the server.
    QString wholePart(const QString& real) const;
    // What refreshes the planner's figures of the tables after a mass of rows changed at once; empty
    // where there is none to refresh. The server plans by them, and until its own background pass
    // reaches a table just filled it plans as if the table were small. SQLite takes the queries'
    // index hints and is not told.
    // On the server the refresh first tells the planner, of every table with a grain and a period,
    // that the period decides the grain: it would multiply the odds of "Grain = 0" and
    // "Period = ''", guess a handful of rows for a year's thousands and join them row by row. It
    // keeps figures of the documents' and items' "COALESCE(…, 0)" flags too.
    QString statisticsRefresh() const;
    // What refreshes the planner's figures of one small table whose rows come and go in masses
    // (a list of marks), when they are far from its count now of the rows `rowsRead` (a condition
    // made by the caller's code, none for every row); empty on SQLite. The server would plan by the
    // count of its last pass.
    QString figuresOf(const QString& table, const QString& rowsRead = {}) const;
    // What lays the kept tables' rows out in the order of their keys once they have been made
    // again as a whole; empty on SQLite, whose kept tables are their keys. The server stores rows
    // where they were written: a recount writes them in the order its grouping hands them, and a
    // period's rows would lie on as many pages as rows. It takes each table from the other
    // workstations until the recount commits.
    QString keptRowsInKeyOrder() const;
    // What gives a server book made by an earlier build this build's planning: its trigger
    // functions planned as TriggerPlanning says, and the grain tables' statistics made and
    // filled where missing. Nothing on SQLite.
    QStringList planningSettled() const;

    // A trigger's statements look rows up by the values of the row that fired it. The server
    // would plan them again for each of a connection's first five calls, at a cost many times
    // that of running them: a workstation's first saves of the day paid it for every trigger.
    static constexpr const char* TriggerPlanning = "plan_cache_mode = force_generic_plan";

private:
    Engine m_engine;
};
