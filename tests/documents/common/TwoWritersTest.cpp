#include "data/ConnectionSettings.h"
#include "data/KeptBalances.h"
#include "documents/common/DocumentStore.h"
#include "documents/journal/JournalVoucher.h"
#include "support/LoggedInBook.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Two clerks on one book: two processes adding journal vouchers at once, each through the
// journal's own checks, posting and store; on a data file, and on a server book over two TCP
// connections for twenty seconds.
class TwoWritersTest : public LoggedInBookOnEachEngineTest
{
protected:
    void SetUp() override
    {
        LoggedInBookOnEachEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The writers find the book as the program does, through the folder's connection.ini.
        ConnectionSettings settings;
        if (server) {
            settings.server = server->book;
            settings.databasePassword = server->password;
        } else {
            settings.dataFile = dir.filePath(QStringLiteral("book.sqlite"));
        }
        settings.save(dir.path());
    }
};

INSTANTIATE_TEST_SUITE_P(Engines, TwoWritersTest,
                         ::testing::Values(Dialect::Engine::Sqlite, Dialect::Engine::Postgres),
                         ServerBooks::engineName);

struct Written
{
    qint64 tranNo = 0, docNo = 0, proposed = 0;
};

TEST_P(TwoWritersTest, NeverShareANumberAndEveryVoucherSavesAgain)
{
    // A data file: so many each, the time only a backstop (a loaded or sanitized build saves far
    // slower). A server: as many as twenty seconds take.
    const bool onServer = GetParam() == Dialect::Engine::Postgres;
    const int PerWriter = onServer ? 1000000 : 120;
    const int seconds = onServer ? 20 : 60;
    QList<QProcess*> writers;
    QElapsedTimer clock;
    clock.start();
    for (const char* tag : {"A", "B"}) {
        auto* p = new QProcess;
        p->start(QStringLiteral(BREVORA_WRITER),
                 {dir.path(), QString::number(PerWriter), QString::number(seconds), QString::fromLatin1(tag)});
        writers << p;
    }
    QList<Written> written;
    int renumbered = 0;
    for (QProcess* p : writers) {
        ASSERT_TRUE(p->waitForFinished((seconds + 30) * 1000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        for (const QByteArray& line : p->readAllStandardOutput().split('\n')) {
            const QList<QByteArray> f = line.trimmed().split(' ');
            if (f.size() != 3)
                continue;
            written << Written{f[0].toLongLong(), f[1].toLongLong(), f[2].toLongLong()};
            renumbered += written.last().docNo != written.last().proposed;
        }
        delete p;
    }
    std::printf("two writers: %lld vouchers in %lld ms, %d saved under a later number than proposed\n",
                qint64(written.size()), clock.elapsed(), renumbered);
    if (onServer)
        ASSERT_GE(written.size(), 2 * 20) << "a save a second at least";
    else
        ASSERT_EQ(written.size(), 2 * PerWriter);

    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM (SELECT 1 FROM Transactions WHERE DocNo IS NOT NULL "
                        "GROUP BY FYID, TranType, DocNo HAVING COUNT(*) > 1) AS twice")
                  .toInt(),
              0);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Transactions WHERE TranType = 41").toInt(), written.size());

    // Each is in the book under the number its writer reported, with its two lines.
    QHash<qint64, qint64> numbers;
    const Recordset saved = db.query(QStringLiteral(
        "SELECT t.TranNo, t.DocNo FROM Transactions t WHERE t.TranType = 41 "
        "AND (SELECT COUNT(*) FROM SubTransactions s WHERE s.TranNo = t.TranNo) = 2"));
    for (int r = 0; r < saved.recordCount(); ++r)
        numbers.insert(saved.value(r, 0).toLongLong(), saved.value(r, 1).toLongLong());
    for (const Written& w : written)
        EXPECT_EQ(numbers.value(w.tranNo, -1), w.docNo) << w.tranNo;

    // And can be saved again as the journal window would save it after opening it: all of a few
    // seconds' work, a spread of a long run's.
    DocumentStore store(db, JournalVoucher::TranType, ctx.FYID, JournalVoucher::storeLines());
    const qsizetype every = std::max<qsizetype>(1, written.size() / 240);
    for (qsizetype k = 0; k < written.size(); k += every) {
        const Written& w = written[k];
        SCOPED_TRACE(w.tranNo);
        const std::optional<LoadedDocument> loaded = store.load(w.tranNo);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->header.value("DocNo").toLongLong(), w.docNo);
        JournalVoucher v = JournalVoucher::fromLoaded(*loaded);
        for (int r = 0; r < loaded->lines.recordCount(); ++r) {
            auto at = [&loaded, r](const char* c) { return loaded->lines.value(r, QString::fromLatin1(c)); };
            v.lines << JournalVoucher::Line{at("Serial").toLongLong(),
                                            at("AccCode"),
                                            at("AccName"),
                                            at("Desc"),
                                            at("Debit"),
                                            at("Credit")};
        }
        const std::optional<Refusal> stop = v.checks(ctx, store, w.tranNo).firstStop();
        EXPECT_FALSE(stop) << (stop ? stop->message.toStdString() : std::string());
        PostedDocument doc = v.post(ctx, QDateTime::currentDateTime());
        doc.tranNo = w.tranNo;
        doc.opened = OpenedDocument{w.docNo, loaded->fingerprint};
        EXPECT_NO_THROW(store.save(doc));
    }
}

// A clerk's process killed outright while it saves, again and again: the book keeps no half
// voucher, the kept balances agree with the lines, and the next clerk saves as before.
TEST_P(TwoWritersTest, AWriterKilledMidSaveLeavesNoHalfDocument)
{
    qint64 reported = 0;
    for (int round = 0; round < 3; ++round) {
        QProcess writer;
        writer.start(QStringLiteral(BREVORA_WRITER),
                     {dir.path(), QStringLiteral("1000000"), QStringLiteral("30"), QStringLiteral("K%1").arg(round)});
        ASSERT_TRUE(writer.waitForStarted(5000));
        // Killed at once after a few saves, most likely inside the next one.
        qint64 lines = 0;
        while (lines < 10 + 7 * round) {
            ASSERT_TRUE(writer.waitForReadyRead(20000)) << writer.readAllStandardError().toStdString();
            while (writer.canReadLine())
                lines += writer.readLine().trimmed().split(' ').size() == 3;
        }
        writer.kill();
        ASSERT_TRUE(writer.waitForFinished(10000));
        lines += writer.readAllStandardOutput().count('\n');
        reported += lines;
    }

    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Transactions t WHERE t.TranType = 41 AND "
                        "(SELECT COUNT(*) FROM SubTransactions s WHERE s.TranNo = t.TranNo) <> 2")
                  .toInt(),
              0);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM SubTransactions s WHERE NOT EXISTS "
                        "(SELECT 1 FROM Transactions t WHERE t.TranNo = s.TranNo)")
                  .toInt(),
              0);
    // What each reported is there; at most the save it was killed in went through unreported.
    const qint64 kept = db.scalar("SELECT COUNT(*) FROM Transactions WHERE TranType = 41").toLongLong();
    EXPECT_GE(kept, reported);
    EXPECT_LE(kept, reported + 3);
    if (KeptBalances::present(db))
        EXPECT_TRUE(KeptBalances::check(db).isEmpty());

    QProcess next;
    next.start(QStringLiteral(BREVORA_WRITER), {dir.path(), QStringLiteral("5"), QStringLiteral("20"), QStringLiteral("N")});
    ASSERT_TRUE(next.waitForFinished(30000));
    EXPECT_EQ(next.exitCode(), 0) << next.readAllStandardError().toStdString();
    EXPECT_EQ(next.readAllStandardOutput().count('\n'), 5);
}

} // namespace
