/*
 * Reads the command line, opens a book, times named operations on it and reports the results. A
 * run takes one of three ways: a single untimed pass through one operation, a JSON report meant
 * for a parent process, or the full table, whose rows are timed here or, when cold, each in a
 * child process of the same program. Message boxes raised meanwhile are answered at once and join
 * the exceptions in a list of problems. That list, with the optional check of balances, decides
 * the exit code; the times never do. The book has to be open before the operations are built from
 * it.
 */
#include "devtools/Bench.h"

#include "data/Database.h"
#include "data/KeptBalances.h"
#include "devtools/BenchBook.h"
#include "devtools/BenchJson.h"
#include "devtools/BenchProcess.h"
#include "devtools/BenchStatements.h"
#include "devtools/BenchTimer.h"
#include "shell/AppContext.h"
#include "ui/Msg.h"

#include <QTextStream>

#include <thread>

namespace Bench {

namespace {

constexpr int MaxDifferences = 20;

// The message boxes raised while an operation runs: each is a problem, answered so nothing
// waits. Where a responder is already set (a test's), that one answers and keeps the record.
struct MessageCatcher
{
    // Not owned: the list has to outlive the catcher, so it is declared before it wherever one is
    // made.
    QStringList* problems = nullptr;
    // Read when a message arrives, so it must be set before the code it names runs; time() keeps
    // one catcher and changes this for each operation.
    QString operation;
    // Tells the destructor whether the responder is this object's own; without it, a test's
    // responder would be cleared too.
    bool installed = false;
    explicit MessageCatcher(QStringList* p) : problems(p)
    {
        if (Msg::hasResponder())
            return;
        installed = true;
        // The responder holds this object's address, so the catcher must stay in place until its
        // destructor takes the responder away.
        Msg::setResponder([this](const Msg::Call& call) {
            problems->append(QStringLiteral("%1: message \"%2\": %3").arg(operation, call.title, call.text));
            // A box with only an OK button gets OK; one that offers a choice gets No, so the
            // question is declined rather than agreed to.
            return call.buttons == Msg::Buttons::Ok ? Msg::Answer::Ok : Msg::Answer::No;
        });
    }
    ~MessageCatcher()
    {
        if (installed)
            Msg::setResponder({});
    }
};

// An operation fills in only the steps it needs, and calling an empty std::function would throw.
void step(const std::function<void()>& f)
{
    if (f)
        f();
}

} // namespace

QString usage()
{
    return QStringLiteral(
        "usage: brevora-bench <data file> [--repeat N] [--only NAME] [--skip NAME]... [--check] [--cold]\n"
        "  --repeat N   runs of each operation (default 5)\n"
        "  --only NAME  times only the operation of that name\n"
        "  --skip NAME  leaves out the operation of that name (may be given again)\n"
        "  --check      afterwards compares the kept balances with the lines\n"
        "  --cold       each operation in a fresh process, the OS cache emptied before its first run\n"
        "  --drop-caches FILE  written to empty the OS cache (default /proc/sys/vm/drop_caches)\n"
        "between the processes of --cold and the whole-process rows:\n"
        "  --json       the results as JSON instead of the table\n"
        "  --empty-cache  empties the OS cache before the first run (with --only)\n"
        "  --once NAME  runs that operation once, its set-up and clearing up included but not the saving\n"
        "               and putting back of what it writes; prints nothing\n"
        "  --without-window  with --once: the book opened without the main window (statements' rows)\n");
}

std::optional<Options> parse(const QStringList& arguments, QString* error)
{
    Options o;
    for (int i = 0; i < arguments.size(); ++i) {
        // The reference stays on the option's own text when value() moves the index on, so the
        // error message still names the option.
        const QString& a = arguments[i];
        // Takes the next argument and moves the loop's index past it, so that it is not read again
        // as an option or the book. With "--repeat 3 book" the index goes from 0 to 1 here, and
        // the loop goes on at 2.
        auto value = [&]() -> std::optional<QString> {
            if (i + 1 >= arguments.size()) {
                *error = a + QStringLiteral(" needs a value.");
                return std::nullopt;
            }
            return arguments[++i];
        };
        if (a == QStringLiteral("--repeat")) {
            const auto v = value();
            if (!v)
                return std::nullopt;
            bool ok = false;
            o.repeat = v->toInt(&ok);
            // Zero is refused along with text that is no number: a row without a run would have no
            // times to show.
            if (!ok || o.repeat < 1) {
                *error = QStringLiteral("--repeat takes a whole number from 1.");
                return std::nullopt;
            }
        } else if (a == QStringLiteral("--only")) {
            const auto v = value();
            if (!v)
                return std::nullopt;
            o.only = *v;
        } else if (a == QStringLiteral("--skip")) {
            const auto v = value();
            if (!v)
                return std::nullopt;
            o.skip << *v;
        } else if (a == QStringLiteral("--check")) {
            o.check = true;
        } else if (a == QStringLiteral("--cold")) {
            o.cold = true;
        } else if (a == QStringLiteral("--json")) {
            o.json = true;
        } else if (a == QStringLiteral("--without-window")) {
            o.withoutWindow = true;
        } else if (a == QStringLiteral("--empty-cache")) {
            o.emptyCache = true;
        } else if (a == QStringLiteral("--drop-caches")) {
            const auto v = value();
            if (!v)
                return std::nullopt;
            o.dropCaches = *v;
        } else if (a == QStringLiteral("--once")) {
            const auto v = value();
            if (!v)
                return std::nullopt;
            o.once = *v;
        } else if (a.startsWith(u'-') || !o.book.isEmpty()) {
            *error = QStringLiteral("Unknown argument: ") + a;
            return std::nullopt;
        } else {
            // The first argument without a leading dash is the book; a second one falls into the
            // branch above as unknown.
            o.book = a;
        }
    }
    // The checks on combinations wait until all arguments are read, so the order in which options
    // are given does not matter.
    if (o.book.isEmpty()) {
        *error = QStringLiteral("No data file given.");
        return std::nullopt;
    }
    if (o.cold && (o.json || o.emptyCache || !o.once.isEmpty())) {
        *error = QStringLiteral("--cold starts the processes that take --json, --empty-cache and --once.");
        return std::nullopt;
    }
    // One row to a process: what ran before its first run is the opening of the book alone.
    if (o.emptyCache && o.only.isEmpty()) {
        *error = QStringLiteral("--empty-cache times one operation: give it with --only.");
        return std::nullopt;
    }
    if (!o.once.isEmpty() && (o.json || o.emptyCache || o.check || !o.only.isEmpty() || !o.skip.isEmpty())) {
        *error = QStringLiteral("--once runs one operation and prints nothing: it takes no other option.");
        return std::nullopt;
    }
    if (o.withoutWindow && o.once.isEmpty()) {
        *error = QStringLiteral("--without-window goes with --once.");
        return std::nullopt;
    }
    return o;
}

// For each chosen operation the order is prepare once, then before, typed, run and after for each
// repeat, then finish once. Only run is inside the timer.
Outcome time(const QList<BenchOperation>& operations, int repeat, const QString& only,
             const QStringList& skip, const QString& dropCaches)
{
    Outcome out;
    MessageCatcher messages(&out.problems);
    for (const BenchOperation& op : operations) {
        if (!only.isEmpty() && op.name.compare(only, Qt::CaseInsensitive) != 0)
            continue;
        // Tested after `only`, so an operation named in both is left out.
        if (skip.contains(op.name, Qt::CaseInsensitive))
            continue;
        messages.operation = op.name;
        BenchTable::Row row{op.name, {}};
        try {
            step(op.prepare);
            for (int i = 0; i < repeat; ++i) {
                step(op.before);
                std::optional<qint64> readBefore;
                if (i == 0) {
                    // The cache is emptied after prepare and before, so that what they read does
                    // not warm the first run. Later runs find it filled by the first one.
                    if (!dropCaches.isEmpty()) {
                        const BenchCache::Emptied emptied = BenchCache::empty(dropCaches);
                        // A cache that could not be emptied does not stop the row; it is timed all
                        // the same and marked, with the reason, for the line above the table.
                        row.cache = emptied.done ? BenchTable::Row::Cache::Emptied
                                                 : BenchTable::Row::Cache::NotEmptied;
                        row.cacheReason = emptied.reason;
                    }
                }
                // Runs after the emptying but ahead of both the byte count and the timer, so its
                // own reading is in neither.
                step(op.typed);
                if (i == 0)
                    readBefore = BenchCache::readSoFar();
                row.ms << BenchTimer::ms(op.run);
                if (i == 0)
                    row.readBytes = BenchCache::readBetween(readBefore, BenchCache::readSoFar());
                step(op.after);
            }
            step(op.finish);
            if (op.note && !row.ms.isEmpty())
                row.note = op.note();
        } catch (const std::exception& e) {
            // DbError and DocumentError alike; the finish still puts back what it must.
            out.problems << QStringLiteral("%1: %2").arg(op.name, QString::fromStdString(e.what()));
            // The finish can meet a prepare that broke off halfway, and is called a second time
            // when it was the one that threw, so it has to bear both. A failure here is dropped
            // because the first one is already reported.
            try {
                step(op.finish);
            } catch (const std::exception&) {
            }
        }
        // Reached after a failure too: an operation that throws in its third run keeps the times
        // of the first two.
        out.rows << row;
    }
    return out;
}

bool reportCheck(const Database& db, QTextStream& out, QTextStream& err)
{
    // Stays false unless an empty list of differences comes back, so a check that could not be
    // made counts as not agreeing.
    bool agree = false;
    try {
        const QList<KeptBalances::Difference> differences = KeptBalances::check(db);
        agree = differences.isEmpty();
        if (agree) {
            out << QStringLiteral("kept balances: agree\n");
        } else {
            out << QStringLiteral("kept balances: %1 differences\n").arg(differences.size());
            // Only the listing is cut: with 57 differences the heading says 57 and 20 lines
            // follow.
            for (const KeptBalances::Difference& d : differences.mid(0, MaxDifferences))
                out << QStringLiteral("  %1 %2: kept %3, lines %4\n").arg(d.table, d.key, d.kept, d.actual);
        }
    } catch (const DbError& e) {
        err << QStringLiteral("The kept balances could not be checked: ") << e.text() << u'\n';
    }
    out.flush();
    err.flush();
    return agree;
}

namespace {

// Opens the book as the login does; a message box it raises is a reason it did not open.
bool openBook(BenchBook& book, const QString& file, QTextStream& err, double* ms = nullptr,
              BenchBook::With with = BenchBook::With::MainWindow)
{
    QString error;
    QStringList problems;
    {
        MessageCatcher messages(&problems);
        messages.operation = QStringLiteral("opening");
        // The timer covers the opening alone, and a failed opening adds its reason to the same
        // list as the message boxes.
        const double took = BenchTimer::ms([&] {
            if (!book.open(file, &error, with))
                problems << error;
        });
        if (ms)
            *ms = took;
    }
    if (problems.isEmpty())
        return true;
    err << QStringLiteral("Cannot open the book: ") << problems.join(u'\n') << Qt::endl;
    return false;
}

// A window that asked something on closing would otherwise wait for an answer nobody gives.
QStringList close(BenchBook& book)
{
    QStringList closing;
    MessageCatcher messages(&closing);
    messages.operation = QStringLiteral("closing");
    // The catcher has to be in place before this call; what it gathers is returned so that the
    // caller can turn it into an exit code.
    book.close();
    return closing;
}

// The result points into the list passed in, so the caller must keep that list alive while using
// it.
const BenchOperation* named(const QList<BenchOperation>& list, const QString& name)
{
    for (const BenchOperation& op : list)
        if (op.name.compare(name, Qt::CaseInsensitive) == 0)
            return &op;
    return nullptr;
}

void listOperations(const QString& name, const QList<BenchOperation>& list, QTextStream& err)
{
    err << QStringLiteral("No operation \"%1\". The operations:\n").arg(name);
    for (const BenchOperation& op : list)
        err << QStringLiteral("  ") << op.name << u'\n';
    err.flush();
}

// One operation's run without its set-up or clearing up, in a process of its own that the caller
// times from its start to its end; the caller puts back what the run wrote.
int runOnce(const Options& options, QTextStream& err)
{
    BenchBook book;
    if (!openBook(book, options.book, err, nullptr,
                  options.withoutWindow ? BenchBook::With::ContextOnly : BenchBook::With::MainWindow))
        return 2;
    QStringList problems;
    {
        // This inner block ends the operations and their catcher before the book is closed. With
        // the catcher still set, close() would find a responder in place and not install its own,
        // and closing messages would be filed under the operation's name.
        BenchOperations operations(book);
        // Without the window only the statements' operations can be named; any other name is
        // answered with their list and code 2.
        const QList<BenchOperation> list =
            options.withoutWindow ? BenchStatements::operations(book) : operations.list();
        const BenchOperation* op = named(list, options.once);
        if (!op) {
            listOperations(options.once, list, err);
            return 2;
        }
        MessageCatcher messages(&problems);
        messages.operation = op->name;
        try {
            // Any other set-up the run needs is made, and undone after it.
            if (!op->guardOnly)
                step(op->prepare);
            // These steps belong to the run itself and come in the same order as in time(), here
            // with no timer around any of them.
            step(op->before);
            step(op->typed);
            step(op->run);
            step(op->after);
            // Goes with the prepare above: where that was left out, this would put back something
            // that was never saved.
            if (!op->guardOnly)
                step(op->finish);
        } catch (const std::exception& e) {
            problems << QStringLiteral("%1: %2").arg(op->name, QString::fromStdString(e.what()));
        }
    }
    problems << close(book);
    for (const QString& p : problems)
        err << p << u'\n';
    err.flush();
    return problems.isEmpty() ? 0 : 1;
}

// Each operation in a fresh process of this program, which opens the book, empties the OS cache
// and times the one row; the peak memory is the largest of theirs.
Outcome timeApart(const Options& options, const QList<BenchOperation>& list, double* peakMb, QTextStream& err)
{
    Outcome outcome;
    *peakMb = 0;
    for (const BenchOperation& op : list) {
        // The same choice as in time(), made here so that no process is started for a row that is
        // left out.
        if (!options.only.isEmpty() && op.name.compare(options.only, Qt::CaseInsensitive) != 0)
            continue;
        if (options.skip.contains(op.name, Qt::CaseInsensitive))
            continue;
        const BenchProcess::Ended ended = BenchProcess::run(
            options.program,
            BenchProcess::rowArguments(options.book, op.name, options.repeat, options.dropCaches));
        // Passed on before the report is read, so the child's own words appear even if it left no
        // usable report.
        err << QString::fromLocal8Bit(ended.err);
        err.flush();
        // The children run one after another, so their memory is compared, not added: peaks of 300
        // and 450 MB give 450.
        const BenchJson::Report report = BenchProcess::rowOf(op.name, ended);
        outcome.rows << report.rows;
        outcome.problems << report.problems;
        *peakMb = std::max(*peakMb, report.peakMb);
    }
    return outcome;
}

// The line above the table that says how each row's OS cache stood before its first run; empty
// where none was to be emptied.
QString cacheLine(const Options& options, const QList<BenchTable::Row>& rows)
{
    int asked = 0, failed = 0;
    QString reason;
    for (const BenchTable::Row& r : rows) {
        if (r.cache == BenchTable::Row::Cache::Left)
            continue;
        ++asked;
        // The counter moves only for rows that were not emptied, and the reason kept is the first
        // one's. Eight rows with two failures give 8 asked, 2 failed and the reason of the earlier
        // of the two.
        if (r.cache == BenchTable::Row::Cache::NotEmptied && failed++ == 0)
            reason = r.cacheReason;
    }
    if (asked == 0)
        return {};
    return BenchCache::header(options.dropCaches, asked, failed, reason) + u'\n';
}

} // namespace

int run(const Options& options, QTextStream& out, QTextStream& err)
{
    // Comes first because runOnce() opens the book itself, with or without the window.
    if (!options.once.isEmpty())
        return runOnce(options, err);
    // Tested before the book is opened, so that a run that cannot start its processes ends at
    // once.
    if (options.cold && options.program.isEmpty()) {
        err << QStringLiteral("A cold run starts this program again, and its path was not given.")
            << Qt::endl;
        return 2;
    }
    // A cold run opens the book here as well: the list of operations and the lines describing the
    // book come from it, and it stays open while the children work.
    BenchBook book;
    double openMs = 0;
    if (!openBook(book, options.book, err, &openMs))
        return 2;

    BenchOperations operations(book, options.program);
    const QList<BenchOperation> list = operations.list();
    // A mistyped name would otherwise give an empty table and code 0. Names given with --skip are
    // not checked: one that matches nothing leaves nothing out.
    if (!options.only.isEmpty() && !named(list, options.only)) {
        listOperations(options.only, list, err);
        return 2;
    }
    // The option holds a default path even when nothing was asked for, so the path alone cannot be
    // the signal; an empty one tells time() to leave the cache as it is. A cold run gets the empty
    // one here and gives its children the real path.
    const QString dropCaches = options.emptyCache ? options.dropCaches : QString();

    if (options.json) {
        Outcome outcome = time(list, options.repeat, options.only, options.skip, dropCaches);
        // Read before closing, so that memory used in closing the book is not counted.
        const double peakMb = BenchTimer::peakMemoryMb();
        // Closed before the report is written, so that problems in closing are part of it. In this
        // mode problems go into the JSON and not to the error stream.
        outcome.problems << close(book);
        out << BenchJson::write({outcome.rows, outcome.problems, peakMb});
        out.flush();
        return outcome.problems.isEmpty() ? 0 : 1;
    }

    // Timed before the book is described: counting its documents and choosing the busy customer
    // read the book, and would warm the first run of whatever comes next.
    out << QStringLiteral("book: %1\n").arg(options.book);
    out.flush();
    double peakMb = 0;
    const Outcome outcome = options.cold ? timeApart(options, list, &peakMb, err)
                                         : time(list, options.repeat, options.only, options.skip, dropCaches);
    // A cold run keeps the largest figure of its children; this process did none of the timed
    // work.
    if (!options.cold)
        peakMb = BenchTimer::peakMemoryMb();

    const AppContext& ctx = book.ctx();
    try {
        const qint64 documents =
            book.db()
                .scalar(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE FYID = ?"), {ctx.FYID})
                .toLongLong();
        out << QStringLiteral("year: %1 to %2, %3 documents; %4 cores\n")
                   .arg(ctx.FYStart.toString(Qt::ISODate), ctx.FYEnd.toString(Qt::ISODate))
                   .arg(documents)
                   .arg(std::thread::hardware_concurrency());
        out << QStringLiteral("busy customer %1, busy item %2, day %3; opened in %4 ms\n")
                   .arg(operations.busyCustomer(), operations.busyItem(),
                        operations.lastDay().toString(Qt::ISODate), QString::number(openMs, 'f', 1));
    } catch (const DbError& e) {
        err << QStringLiteral("Cannot read the book: ") << e.text() << Qt::endl;
        return 2;
    }
    out << cacheLine(options, outcome.rows);
    if (options.cold)
        out << QStringLiteral("first ms: the row's first call in its own process; min, median and max: "
                              "the runs after it there\n");
    out << u'\n';
    out << BenchTable::format(outcome.rows, peakMb,
                              options.cold ? QStringLiteral("the largest of the rows' processes")
                                           : QString());
    out.flush();
    // Problems, a failed check and messages on closing can each raise this to 1, and nothing sets
    // it back.
    int code = 0;
    for (const QString& p : outcome.problems) {
        err << p << u'\n';
        code = 1;
    }
    err.flush();

    // Checked after all operations have finished, so it also shows whether their writing and
    // putting back left the balances in step with the lines.
    if (options.check && !reportCheck(book.db(), out, err))
        code = 1;

    for (const QString& p : close(book)) {
        err << p << u'\n';
        code = 1;
    }
    err.flush();
    return code;
}

} // namespace Bench
