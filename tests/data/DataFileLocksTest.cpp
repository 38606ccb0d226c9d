// The data file beside other processes: a save stays in the file whoever else opens and closes
// it, and a write that meets another's waits its turn or says in words that the book is busy.
#include "data/DataFileMaker.h"
#include "data/DataFiles.h"
#include "data/Database.h"
#include "documents/journal/JournalVoucher.h"
#include "masters/inventory/ItemPicture.h"
#include "shell/LogoFile.h"
#include "support/DbFixture.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <unistd.h>

namespace {

// Another process on the data file (see tests/peer), spoken to line by line.
class Peer
{
public:
    explicit Peer(const QStringList& args)
    {
        m_process.start(QStringLiteral(BREVORA_PEER), args);
        m_started = m_process.waitForStarted(5000);
    }
    ~Peer()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    // The next line it prints; empty when none came in time.
    QString line(int timeoutMs = 10000)
    {
        while (!m_process.canReadLine())
            if (!m_process.waitForReadyRead(timeoutMs))
                return {};
        return QString::fromUtf8(m_process.readLine()).trimmed();
    }
    QString ask(const QString& command)
    {
        m_process.write((command + '\n').toUtf8());
        m_process.waitForBytesWritten(5000);
        return line();
    }
    void killHard()
    {
        m_process.kill(); // SIGKILL: no chance to close anything
        m_process.waitForFinished(5000);
    }
    bool finishedWell()
    {
        m_process.closeWriteChannel();
        return m_process.waitForFinished(10000) && m_process.exitStatus() == QProcess::NormalExit &&
               m_process.exitCode() == 0;
    }
    bool started() const { return m_started; }
    qint64 pid() const { return m_process.processId(); }
    QString errors() { return QString::fromUtf8(m_process.readAllStandardError()); }

private:
    QProcess m_process;
    bool m_started = false;
};

// What a second process sees in the data file: "documents N".
QString touch(const QString& file)
{
    Peer p({QStringLiteral("touch"), file});
    const QString seen = p.line();
    EXPECT_TRUE(p.finishedWell()) << p.errors().toStdString();
    return seen;
}

// The files a process has open, as the system names them ("… (deleted)" once unlinked).
QStringList openFiles(qint64 pid)
{
    QStringList out;
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QString& fd : fds.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
        char target[4096];
        const ssize_t n = ::readlink(QFile::encodeName(fds.filePath(fd)).constData(), target, sizeof target);
        if (n > 0)
            out << QFile::decodeName(QByteArray(target, int(n)));
    }
    return out;
}

class DataFileLocksTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // No connection of this process may be open during the scenarios: its locks would hide
        // the peer's lost ones.
        file = dir.filePath(QStringLiteral("Books.sqlite"));
        QString error;
        ASSERT_TRUE(DataFileMaker::create(file, QDate::currentDate(), &error)) << error.toStdString();
        ASSERT_FALSE(DataFiles::isHeldOpen(file));
    }

    QTemporaryDir dir;
    QString file;
};

TEST_F(DataFileLocksTest, ASaveAfterAnotherProcessReadTheBookIsInTheFileEvenAfterACrash)
{
    for (const bool crash : {false, true}) {
        SCOPED_TRACE(crash ? "read after kill -9" : "read while it runs");
        const QString before = touch(file);
        ASSERT_TRUE(before.startsWith(QLatin1String("documents "))) << before.toStdString();
        const int documents = before.section(' ', 1).toInt();

        Peer clerk({QStringLiteral("hold-and-save"), file});
        ASSERT_TRUE(clerk.started());
        ASSERT_EQ(clerk.line(), QStringLiteral("ready")) << clerk.errors().toStdString();
        // The back-up program, a second copy at its login window, a shell: open, read, close.
        EXPECT_EQ(touch(file), before);

        const QString saved = clerk.ask(QStringLiteral("save %1").arg(100 + int(crash)));
        ASSERT_TRUE(saved.startsWith(QLatin1String("saved "))) << saved.toStdString();
        const QStringList held = openFiles(clerk.pid());
        EXPECT_TRUE(held.contains(QFileInfo(file).canonicalFilePath() + QStringLiteral("-wal")))
            << held.join(' ').toStdString();
        EXPECT_TRUE(held.filter(QStringLiteral("(deleted)")).isEmpty())
            << "it writes into a log no one else sees: " << held.join(' ').toStdString();

        if (crash)
            clerk.killHard();
        EXPECT_EQ(touch(file), QStringLiteral("documents %1").arg(documents + 1));
        if (!crash)
            EXPECT_TRUE(clerk.finishedWell()) << clerk.errors().toStdString();
    }
}

// The server's library and the twenty it needs slow every start of a program that links them: a
// copy on a data file logs in, saves and never loads them.
TEST_F(DataFileLocksTest, ACopyOnADataFileNeverLoadsTheServerLibrary)
{
    Peer clerk({QStringLiteral("hold-and-save"), file});
    ASSERT_TRUE(clerk.started());
    ASSERT_EQ(clerk.line(), QStringLiteral("ready")) << clerk.errors().toStdString();
    const QString saved = clerk.ask(QStringLiteral("save 300"));
    ASSERT_TRUE(saved.startsWith(QLatin1String("saved "))) << saved.toStdString();
    QFile maps(QStringLiteral("/proc/%1/maps").arg(clerk.pid()));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    const QString mapped = QString::fromUtf8(maps.readAll());
    EXPECT_TRUE(mapped.contains(QStringLiteral("libsqlite3"))) << "not the process it should be";
    EXPECT_FALSE(mapped.contains(QStringLiteral("/libpq.so")));
    EXPECT_FALSE(mapped.contains(QStringLiteral("/libkrb5.so")));
}

TEST_F(DataFileLocksTest, NothingElseInTheProcessTakesTheConnectionsLocksAway)
{
    const QString programDir = dir.filePath(QStringLiteral("program"));
    ASSERT_TRUE(QDir().mkpath(programDir));
    struct Case
    {
        const char* name;
        std::function<void()> look;
    };
    const Case cases[] = {
        {"a second connection opened and closed",
         [&] {
             Database second;
             QString error;
             EXPECT_TRUE(second.open(file, &error)) << error.toStdString();
         }},
        {"the data file chosen as the logo",
         [&] { EXPECT_EQ(LogoFile::replace(programDir, file), LogoFile::Result::NotAPicture); }},
        {"the data file chosen as an item's picture",
         [&] {
             EXPECT_EQ(ItemPicture(programDir).set(QStringLiteral("A1"), file),
                       ItemPicture::SetResult::NotAPicture);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Database first;
        QString error;
        ASSERT_TRUE(first.open(file, &error)) << error.toStdString();
        // Its first read takes the lock it keeps while open, as the login's lists do.
        const int documents = first.scalar(QStringLiteral("SELECT COUNT(*) FROM Transactions")).toInt();
        EXPECT_TRUE(DataFiles::isHeldOpen(file));

        c.look();

        // Were the locks gone, the other process would take itself for the last one, check the
        // log into the file and delete it.
        EXPECT_EQ(touch(file), QStringLiteral("documents %1").arg(documents));
        EXPECT_TRUE(QFileInfo::exists(file + QStringLiteral("-wal")));
        first.insert(QStringLiteral("Transactions"), {QStringLiteral("TranType"), QStringLiteral("DocNo")},
                     {41, 1});
        EXPECT_EQ(touch(file), QStringLiteral("documents %1").arg(documents + 1));
        first.close();
        EXPECT_FALSE(DataFiles::isHeldOpen(file));
    }
}

class BusyBookTest : public DbFixture
{
protected:
    qint64 saveVoucher(const QString& docNo)
    {
        JournalVoucher v;
        v.docNo = docNo;
        v.date = ctx.FYStart.addDays(2);
        v.lines = {{0, 10001001, QVariant(), QVariant(), 40.0, QVariant()},
                   {0, 12001001, QVariant(), QVariant(), QVariant(), 40.0}};
        return store().save(v.post(ctx, QDateTime(ctx.FYStart, QTime(10, 0)))).tranNo;
    }
    DocumentStore store() const
    {
        return DocumentStore(db, JournalVoucher::TranType, ctx.FYID, JournalVoucher::storeLines());
    }
    int documents() const { return db.scalar("SELECT COUNT(*) FROM Transactions").toInt(); }
};

TEST_F(BusyBookTest, AWriteWaitsForAnotherProcessesSaveAndOtherwiseSaysTheBookIsBusy)
{
    struct Case
    {
        const char* name;
        enum { Delete, Save, Load } op;
        int theirMs, ourWaitMs;
        bool done;
    };
    const Case cases[] = {
        {"a delete while a short save runs", Case::Delete, 300, 4000, true},
        {"a save while a short save runs", Case::Save, 300, 4000, true},
        {"a delete while a long save runs", Case::Delete, 3000, 200, false},
        {"a save while a long save runs", Case::Save, 3000, 200, false},
        // Opening a document only reads: it never waits for another's save.
        {"a load while a long save runs", Case::Load, 3000, 200, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 victim = saveVoucher(QStringLiteral("1"));
        const int before = documents();
        db.setBusyTimeout(c.ourWaitMs);

        Peer other({QStringLiteral("hold-write"), dataFile(), QString::number(c.theirMs)});
        ASSERT_EQ(other.line(), QStringLiteral("ready")) << other.errors().toStdString();
        try {
            if (c.op == Case::Delete)
                EXPECT_TRUE(store().remove(victim));
            else if (c.op == Case::Save)
                saveVoucher(QStringLiteral("2"));
            else
                EXPECT_TRUE(store().load(victim).has_value());
            EXPECT_TRUE(c.done) << "it should have given up";
            EXPECT_EQ(documents(), before + (c.op == Case::Delete ? -1 : c.op == Case::Save ? 1 : 0));
        } catch (const DbError& e) {
            EXPECT_FALSE(c.done) << e.text().toStdString();
            EXPECT_TRUE(e.busy());
            EXPECT_EQ(e.text(), Database::BusyMessage);
            EXPECT_EQ(documents(), before) << "nothing was changed";
            EXPECT_TRUE(store().exists(victim));
        }
        other.killHard();
        db.setBusyTimeout(Database::BusyTimeoutMs);
        db.exec("DELETE FROM SubTransactions");
        db.exec("DELETE FROM Transactions");
    }
}

} // namespace
