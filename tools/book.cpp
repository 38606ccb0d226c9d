// Makes a large book for trying the program out: brevora-book --documents N [--seed S] <data file>
#include "data/DataFileMaker.h"
#include "data/Database.h"
#include "data/KeptBalances.h"
#include "devtools/BookGenerator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <algorithm>

#include <cstdio>

// From this many documents on, balances are worked out once at the end.
constexpr qint64 BulkFrom = 50000;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Adds N generated documents to the data file's current year (a new file is made when "
                       "none exists)."));
    parser.addHelpOption();
    const QCommandLineOption documents(QStringLiteral("documents"), QStringLiteral("Documents to add."),
                                       QStringLiteral("N"));
    const QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("Seed of the book (default 1)."),
                                  QStringLiteral("S"), QStringLiteral("1"));
    const QCommandLineOption append(QStringLiteral("append"),
                                    QStringLiteral("Add to a file that already holds documents."));
    const QCommandLineOption batch(QStringLiteral("batch"),
                                   QStringLiteral("Documents per transaction (default 20000)."),
                                   QStringLiteral("B"), QStringLiteral("20000"));
    const QCommandLineOption cache(QStringLiteral("cache-mb"),
                                   QStringLiteral("SQLite page cache in MB (default 32)."),
                                   QStringLiteral("MB"), QStringLiteral("32"));
    const QCommandLineOption check(
        QStringLiteral("check"),
        QStringLiteral("Then check the kept balances against the lines and count the items ending the year "
                       "below zero."));
    parser.addOptions({documents, seed, append, batch, cache, check});
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("The data file."));
    parser.process(app);

    bool countOk = false, seedOk = false, batchOk = false;
    const qint64 count = parser.value(documents).toLongLong(&countOk);
    const quint64 seedValue = parser.value(seed).toULongLong(&seedOk);
    const int batchValue = parser.value(batch).toInt(&batchOk);
    bool cacheOk = false;
    const int cacheMb = parser.value(cache).toInt(&cacheOk);
    if (parser.positionalArguments().size() != 1 || !countOk || count < 0 || !seedOk || !batchOk ||
        batchValue < 1 || !cacheOk || cacheMb < 1) {
        std::fprintf(stderr, "%s", qPrintable(parser.helpText()));
        return 2;
    }
    const QString path = QFileInfo(parser.positionalArguments().first()).absoluteFilePath();

    QString error;
    if (!QFileInfo::exists(path)) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (!DataFileMaker::create(path, QDate::currentDate(), &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
    }
    Database db;
    if (!db.open(path, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    try {
        if (BookGenerator::hasDocuments(db) && !parser.isSet(append)) {
            std::fprintf(stderr, "%s already holds documents; use --append to add more.\n", qPrintable(path));
            return 1;
        }
        // A lost batch is acceptable while generating: each commit still holds whole documents and
        // the write-ahead log survives a killed process, only not a power cut.
        const int synchronous = db.scalar(QStringLiteral("PRAGMA synchronous")).toInt();
        db.exec(QStringLiteral("PRAGMA synchronous = OFF"));
        // Row by row, the kept rows' and indexes' insertion points must stay in the cache, or
        // every commit writes them again; in bulk, rows are added at the ends.
        db.exec(QStringLiteral("PRAGMA cache_size = %1").arg(-1024 * cacheMb));

        QElapsedTimer clock;
        clock.start();
        const bool bulk = count >= BulkFrom;
        // New pages need no journal: a rollback journal keeps only what a batch overwrites, where
        // the log would take every page twice. The log is back at the end, or at the next open.
        if (bulk)
            db.query(QStringLiteral("PRAGMA journal_mode = TRUNCATE"));
        BookGenerator::Options options;
        options.documents = count;
        options.seed = seedValue;
        options.batch = batchValue;
        options.progress = [&clock](qint64 done, qint64 total) {
            const double seconds = std::max(0.001, clock.elapsed() / 1000.0);
            const int width = 40;
            const int filled = total > 0 ? int(done * width / total) : width;
            std::fprintf(stderr, "\r[%s%s] %lld/%lld  %.0f docs/s ", QByteArray(filled, '#').constData(),
                         QByteArray(width - filled, '.').constData(), static_cast<long long>(done),
                         static_cast<long long>(total), done / seconds);
            std::fflush(stderr);
        };
        // A large book is written in bulk, several times faster; a small one document by
        // document, its kept rows following each.
        const BookGenerator::Result result =
            bulk ? BookGenerator::generateInBulk(db, options,
                                                 [](const char* step, double seconds) {
                                                     std::fprintf(stderr, "\n%s: %.1f s", step, seconds);
                                                 })
                 : BookGenerator::generate(db, options);
        std::fprintf(stderr, "\n");

        db.exec(QStringLiteral("PRAGMA synchronous = %1").arg(synchronous));
        // Everything into the file itself, the log emptied.
        db.query(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        if (bulk)
            db.query(QStringLiteral("PRAGMA journal_mode = WAL"));
        std::printf("%lld documents in %.1f s:", static_cast<long long>(result.documents),
                    clock.elapsed() / 1000.0);
        for (auto it = result.perType.cbegin(); it != result.perType.cend(); ++it)
            std::printf(" %d:%lld", it.key(), static_cast<long long>(it.value()));
        std::printf("\n");
        if (parser.isSet(check)) {
            QElapsedTimer checkClock;
            checkClock.start();
            // The recounts are sorts: on several threads.
            BookGenerator::sortOnThreads(db);
            const QList<KeptBalances::Difference> differences = KeptBalances::check(db);
            for (const KeptBalances::Difference& d : differences.mid(0, 20))
                std::printf("%s %s: kept %s, lines %s\n", qPrintable(d.table), qPrintable(d.key),
                            qPrintable(d.kept), qPrintable(d.actual));
            std::printf("Kept balances: %lld differences in %.1f s\n",
                        static_cast<long long>(differences.size()), clock.elapsed() / 1000.0);
            const BookGenerator::StockEnd end = BookGenerator::stockAtYearEnd(db);
            std::printf("items ending negative: %lld of %lld (item and location: %lld of %lld)\n",
                        static_cast<long long>(end.itemsNegative), static_cast<long long>(end.items),
                        static_cast<long long>(end.pairsNegative), static_cast<long long>(end.pairs));
            if (!differences.isEmpty())
                return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "\n%s\n", e.what());
        return 1;
    }
    db.close();
    return 0;
}
