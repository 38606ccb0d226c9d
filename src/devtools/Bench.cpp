#include "devtools/Bench.h"

#include "data/Database.h"
#include "data/KeptBalances.h"
#include "devtools/BenchBook.h"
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
    QStringList* problems = nullptr;
    QString operation;
    bool installed = false;
    explicit MessageCatcher(QStringList* p) : problems(p)
    {
        if (Msg::hasResponder())
            return;
        installed = true;
        Msg::setResponder([this](const Msg::Call& call) {
            problems->append(QStringLiteral("%1: message \"%2\": %3").arg(operation, call.title, call.text));
            return call.buttons == Msg::Buttons::Ok ? Msg::Answer::Ok : Msg::Answer::No;
        });
    }
    ~MessageCatcher()
    {
        if (installed)
            Msg::setResponder({});
    }
};

void step(const std::function<void()>& f)
{
    if (f)
        f();
}

} // namespace

QString usage()
{
    return QStringLiteral("usage: brevora-bench <data file> [--repeat N] [--only NAME] [--skip NAME]... [--check]\n"
                          "  --repeat N   runs of each operation (default 5)\n"
                          "  --only NAME  times only the operation of that name\n"
                          "  --skip NAME  leaves out the operation of that name (may be given again)\n"
                          "  --check      afterwards compares the kept balances with the lines\n");
}

std::optional<Options> parse(const QStringList& arguments, QString* error)
{
    Options o;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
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
        } else if (a.startsWith(u'-') || !o.book.isEmpty()) {
            *error = QStringLiteral("Unknown argument: ") + a;
            return std::nullopt;
        } else {
            o.book = a;
        }
    }
    if (o.book.isEmpty()) {
        *error = QStringLiteral("No data file given.");
        return std::nullopt;
    }
    return o;
}

Outcome time(const QList<BenchOperation>& operations, int repeat, const QString& only,
             const QStringList& skip)
{
    Outcome out;
    MessageCatcher messages(&out.problems);
    for (const BenchOperation& op : operations) {
        if (!only.isEmpty() && op.name.compare(only, Qt::CaseInsensitive) != 0)
            continue;
        if (skip.contains(op.name, Qt::CaseInsensitive))
            continue;
        messages.operation = op.name;
        BenchTable::Row row{op.name, {}};
        try {
            step(op.prepare);
            for (int i = 0; i < repeat; ++i) {
                step(op.before);
                row.ms << BenchTimer::ms(op.run);
                step(op.after);
            }
            step(op.finish);
            if (op.note && !row.ms.isEmpty())
                row.note = op.note();
        } catch (const std::exception& e) {
            // DbError and DocumentError alike; the finish still puts back what it must.
            out.problems << QStringLiteral("%1: %2").arg(op.name, QString::fromStdString(e.what()));
            try {
                step(op.finish);
            } catch (const std::exception&) {
            }
        }
        out.rows << row;
    }
    return out;
}

bool reportCheck(const Database& db, QTextStream& out, QTextStream& err)
{
    bool agree = false;
    try {
        const QList<KeptBalances::Difference> differences = KeptBalances::check(db);
        agree = differences.isEmpty();
        if (agree) {
            out << QStringLiteral("kept balances: agree\n");
        } else {
            out << QStringLiteral("kept balances: %1 differences\n").arg(differences.size());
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

int run(const Options& options, QTextStream& out, QTextStream& err)
{
    BenchBook book;
    QString error;
    QStringList openProblems;
    double openMs = 0;
    {
        MessageCatcher messages(&openProblems);
        messages.operation = QStringLiteral("opening");
        openMs = BenchTimer::ms([&] {
            if (!book.open(options.book, &error))
                openProblems << error;
        });
    }
    if (!openProblems.isEmpty()) {
        err << QStringLiteral("Cannot open the book: ") << openProblems.join(u'\n') << Qt::endl;
        return 2;
    }

    BenchOperations operations(book);
    const QList<BenchOperation> list = operations.list();
    if (!options.only.isEmpty() && std::none_of(list.cbegin(), list.cend(), [&](const BenchOperation& op) {
            return op.name.compare(options.only, Qt::CaseInsensitive) == 0;
        })) {
        err << QStringLiteral("No operation \"%1\". The operations:\n").arg(options.only);
        for (const BenchOperation& op : list)
            err << QStringLiteral("  ") << op.name << u'\n';
        err.flush();
        return 2;
    }

    // Timed before the book is described: counting its documents and choosing the busy customer
    // read the book, and would warm the first run of whatever comes next.
    out << QStringLiteral("book: %1\n").arg(options.book);
    out.flush();
    const Outcome outcome = time(list, options.repeat, options.only, options.skip);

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
        out << QStringLiteral("busy customer %1, busy item %2, day %3; opened in %4 ms\n\n")
                   .arg(operations.busyCustomer(), operations.busyItem(),
                        operations.lastDay().toString(Qt::ISODate), QString::number(openMs, 'f', 1));
    } catch (const DbError& e) {
        err << QStringLiteral("Cannot read the book: ") << e.text() << Qt::endl;
        return 2;
    }
    out << BenchTable::format(outcome.rows, BenchTimer::peakMemoryMb());
    out.flush();
    int code = 0;
    for (const QString& p : outcome.problems) {
        err << p << u'\n';
        code = 1;
    }
    err.flush();

    if (options.check && !reportCheck(book.db(), out, err))
        code = 1;

    // A window that asked something on closing would otherwise wait for an answer nobody gives.
    QStringList closing;
    {
        MessageCatcher messages(&closing);
        messages.operation = QStringLiteral("closing");
        book.close();
    }
    for (const QString& p : closing) {
        err << p << u'\n';
        code = 1;
    }
    err.flush();
    return code;
}

} // namespace Bench
