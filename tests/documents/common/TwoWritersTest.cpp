#include "documents/common/DocumentStore.h"
#include "documents/journal/JournalVoucher.h"
#include "support/DbFixture.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QProcess>

namespace {

// Two clerks on one data file: two processes adding journal vouchers at once, each through the
// journal's own checks, posting and store.
class TwoWritersTest : public DbFixture
{
};

struct Written
{
    qint64 tranNo = 0, docNo = 0, proposed = 0;
};

TEST_F(TwoWritersTest, NeverShareANumberAndEveryVoucherSavesAgain)
{
    constexpr int PerWriter = 120;
    QList<QProcess*> writers;
    QElapsedTimer clock;
    clock.start();
    for (const char* tag : {"A", "B"}) {
        auto* p = new QProcess;
        p->start(QStringLiteral(BREVORA_WRITER),
                 {dataFile(), QString::number(PerWriter), QStringLiteral("4"), QString::fromLatin1(tag)});
        writers << p;
    }
    QList<Written> written;
    int renumbered = 0;
    for (QProcess* p : writers) {
        ASSERT_TRUE(p->waitForFinished(30000));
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
    ASSERT_EQ(written.size(), 2 * PerWriter);

    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM (SELECT 1 FROM Transactions WHERE DocNo IS NOT NULL "
                        "GROUP BY FYID, TranType, DocNo HAVING COUNT(*) > 1)")
                  .toInt(),
              0);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Transactions WHERE TranType = 41").toInt(), 2 * PerWriter);

    // Each is in the file under the number its writer reported, and can be saved again as the
    // journal window would save it after opening it.
    DocumentStore store(db, JournalVoucher::TranType, ctx.FYID, JournalVoucher::storeLines());
    for (const Written& w : written) {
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

} // namespace
