// A second clerk for the tests: adds journal vouchers to a book as the journal window builds,
// checks and saves them, while another process does the same.
//   brevora_writer <data file | program folder> <vouchers> <seconds> <tag>
// A program folder's connection.ini names the book, on a server or in a data file.
// Prints "<TranNo> <DocNo> <proposed DocNo>" for each saved voucher; exits 0 when every save
// went through, 1 with the reason on stderr otherwise.
#include "data/ConnectionSettings.h"
#include "data/Database.h"
#include "documents/common/DocumentStore.h"
#include "documents/journal/JournalVoucher.h"
#include "shell/AppContext.h"
#include "shell/Session.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5) {
        std::fprintf(stderr, "usage: brevora_writer <data file | program folder> <vouchers> <seconds> <tag>\n");
        return 2;
    }
    const qint64 count = args[2].toLongLong();
    const qint64 limitMs = args[3].toLongLong() * 1000;
    const QString tag = args[4];

    Database db;
    QString error;
    bool opened = false;
    if (QFileInfo(args[1]).isDir()) {
        const ConnectionSettings settings = ConnectionSettings::load(args[1]);
        opened = settings.onServer() ? db.open(settings.server, settings.databasePassword, &error)
                                     : db.open(settings.absoluteDataFile(args[1]), &error);
    } else {
        opened = db.open(args[1], &error);
    }
    if (!opened) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    try {
        AppContext ctx;
        ctx.AppConn = &db;
        Session::fillContext(ctx, db, 1,
                             db.scalar(QStringLiteral("SELECT MIN(FYID) FROM FinancialYear")).toInt());
        DocumentStore store(db, JournalVoucher::TranType, ctx.FYID, JournalVoucher::storeLines());
        QElapsedTimer clock;
        clock.start();
        for (qint64 i = 0; i < count && clock.elapsed() < limitMs; ++i) {
            // As the window does: a blank voucher with the next number, typed, checked, saved.
            const qint64 proposed = store.nextDocNo();
            store.setProposedDocNo(proposed);
            JournalVoucher v;
            v.docNo = QString::number(proposed);
            v.date = ctx.FYStart;
            v.desc = QStringLiteral("%1 %2").arg(tag).arg(i);
            const double amount = 10.0 + double(i);
            v.lines << JournalVoucher::Line{0,          10001001, QStringLiteral("Cash in Hand"),
                                            QVariant(), amount,   QVariant()}
                    << JournalVoucher::Line{0,          40001001,   QStringLiteral("Sales"),
                                            QVariant(), QVariant(), amount};
            if (const std::optional<Refusal> stop = v.checks(ctx, store, 0).firstStop()) {
                std::fprintf(stderr, "refused: %s\n", qPrintable(stop->message));
                return 1;
            }
            const QDateTime now = QDateTime::currentDateTime();
            const SaveResult saved = store.save(v.post(ctx, now), [&v, &ctx, &now](qint64 docNo) {
                v.docNo = QString::number(docNo);
                return v.post(ctx, now);
            });
            std::printf("%lld %lld %lld\n", saved.tranNo, saved.docNo, proposed);
            std::fflush(stdout);
        }
    } catch (const DbError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        return 1;
    } catch (const DocumentError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        return 1;
    }
    return 0;
}
