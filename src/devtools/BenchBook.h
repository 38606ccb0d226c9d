#pragma once

#include <QString>
#include <QTemporaryDir>

#include <memory>

class Database;
class Parent;
struct AppContext;

// A book opened for the benchmark as the login opens it: the data file's checks at open, the
// start-up repairs, the context filled for the administrator (every right) and the file's
// current year, and the main window loaded with its welcome window and cached lists. No
// password is asked. A program folder of its own names the file in connection.ini.
class BenchBook
{
public:
    BenchBook();
    ~BenchBook();
    BenchBook(const BenchBook&) = delete;
    BenchBook& operator=(const BenchBook&) = delete;

    // Without the main window: the connection and the context only, as a run that shows one
    // report's figures and ends needs them (no welcome window, cached lists or day's figures).
    enum class With { MainWindow, ContextOnly };

    // False, with the reason, when the file cannot be opened or has no financial year. A folder
    // is a program folder: its connection.ini names the book, a data file or a server book.
    bool open(const QString& dataFile, QString* error, With with = With::MainWindow);

    bool hasMainWindow() const { return m_main != nullptr; }
    Parent& main() const { return *m_main; }
    // The data file or program folder open() was given, as an absolute path, for another
    // process to open.
    const QString& dataFile() const { return m_dataFile; }
    AppContext& ctx() const;
    const Database& db() const;

    // Closes the main window and its windows, and the connection.
    void close();

    // Stops the deferred jobs other windows arm (cached lists, cost job, dashboard refresh), so
    // that none runs inside a timed operation or writes to the book.
    void quiet() const;

    // Takes the stored running balances (`assignments`, e.g. "Balance = NULL") off every line of
    // `lines` in the context's year, in one transaction, as on a book that never had them. A
    // balance is no amount: no kept sum's trigger runs. Both come from the caller's code.
    void clearRunningBalances(const QString& lines, const QString& assignments) const;

private:
    QTemporaryDir m_programDir;
    QString m_dataFile;
    std::unique_ptr<Parent> m_main;
    // ContextOnly: what the main window would own.
    std::unique_ptr<AppContext> m_ctx;
    std::unique_ptr<Database> m_db;
};
