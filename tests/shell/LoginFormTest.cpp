/*
 * Drives the login window from opening the book to handing over to the main window. A LoginForm is
 * built on a program folder, and start() opens the book and fills the lists, or reports the
 * problem and returns false; it must succeed before the window is used. OK then checks the
 * password and passes the open connection and the filled context to a Parent, which mainWindow()
 * returns. The LoginFormTest cases work on the fixture's data file, while the LoginStart cases
 * prepare folders of their own. Messages go to a recorder, so the tests can count and read them.
 */
#include "shell/LoginForm.h"
#include "data/ConnectionSettings.h"
#include "data/DataFileMaker.h"
#include "shell/Parent.h"
#include "shell/PasswordStore.h"
#include "support/DbFixture.h"
#include "support/Files.h"
#include "support/ServerBooks.h"
#include "support/Widgets.h"
#include <QLabel>

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <memory>

namespace {

// T appears only in the return type, so the caller must name the widget class.
template <class T> T* child(QWidget& w, const char* name)
{
    return namedChild<T>(&w, QLatin1String(name));
}

class LoginFormTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        // Users and years with the ids used below are removed first, so the inserts cannot collide
        // with rows already there.
        db.exec("DELETE FROM users WHERE UserID > 1");
        db.exec("DELETE FROM FinancialYear WHERE FYID IN (200, 201)");
        db.insert("FinancialYear", {"FYID", "FinancialYearStart", "FinancialYearEnd", "Abbreviation"},
                  {200, "2008-07-01", "2009-06-30", "2008-09"});
        db.insert("FinancialYear", {"FYID", "FinancialYearStart", "FinancialYearEnd", "Abbreviation"},
                  {201, "2009-07-01", "2010-06-30", "2009-10"});
        db.insert("users", {"UserID", "UserName", "Password"}, {2, "Clerk", "clerk"}); // clear, as older data
        // User 1 gets a password written by the store and user 2 a clear one, so both stored forms
        // are there to log in with.
        PasswordStore::StorePassword(db, 1, "Right-1");
        // These are the defaults the window opens with: user 1 and year 200. The stock setting 22
        // is what later puts TranType=32 into the main window's context.
        db.exec("UPDATE businessinfo SET name = 'Acme Traders', userid = 1, FYID = 200, StockMovement = 22");
    }

    // Rows the login must not change unless asked.
    QString snapshot() const
    {
        QStringList out;
        for (const char* sql : {"SELECT UserID, UserName, Password FROM users ORDER BY UserID",
                                "SELECT * FROM businessinfo", "SELECT * FROM FinancialYear ORDER BY FYID"}) {
            const Recordset r = db.query(sql);
            for (int i = 0; i < r.recordCount(); ++i)
                for (const QVariant& v : r.row(i))
                    out << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        }
        return out.join('|');
    }

    int callsTitled(const QString& title) const { return int(msgs.titles().count(title)); }

    // Key clicks add to what is in the field, so it is cleared first. An empty password then sends
    // no keys at all.
    void type(LoginForm& login, const QString& password)
    {
        QLineEdit* pwd = child<QLineEdit>(login, "PWD");
        pwd->clear();
        QTest::keyClicks(pwd, password);
    }
    // Sends a real mouse click, which a disabled button ignores just as it would for the user.
    void press(QWidget& w, const char* button)
    {
        QTest::mouseClick(child<QPushButton>(w, button), Qt::LeftButton);
    }
    void choose(QWidget& w, const char* combo, const QString& text)
    {
        QComboBox* c = child<QComboBox>(w, combo);
        const int i = c->findText(text);
        // A missing entry gives -1, and setting that index would clear the choice instead of
        // failing.
        ASSERT_GE(i, 0) << text.toStdString();
        c->setCurrentIndex(i);
    }
};

TEST_F(LoginFormTest, WrongPasswordsAreRefusedUntilTheRightOneHandsOver)
{
    LoginForm login(programDir());
    ASSERT_TRUE(login.start());
    login.show();
    EXPECT_EQ(child<QComboBox>(login, "UserCombo")->currentText(), QStringLiteral("Administrator"));
    EXPECT_EQ(child<QComboBox>(login, "FYear")->currentText(), QStringLiteral("2008-09"));
    // Taken after start(), because the repairs made there may write to the book.
    const QString before = snapshot();

    // Near misses of "Right-1": two with other letter case, one with a trailing space, one a
    // character short, and an empty one. Each must be refused, so the comparison has to be exact.
    const QStringList wrong = {"right-1", "RIGHT-1", "Right-1 ", "Right-", ""};
    for (const QString& attempt : wrong) {
        type(login, attempt);
        press(login, "OkBttn");
        // A refusal empties the field and leaves the window open for another try.
        EXPECT_TRUE(child<QLineEdit>(login, "PWD")->text().isEmpty()) << attempt.toStdString();
        EXPECT_EQ(login.mainWindow(), nullptr);
        EXPECT_TRUE(login.isVisible());
    }
    ASSERT_EQ(msgs.calls().size(), wrong.size());
    for (const Msg::Call& call : msgs.calls()) {
        EXPECT_EQ(call.title, QStringLiteral("Wrong Password"));
        EXPECT_EQ(call.text, QStringLiteral("The password provided is incorrect! Please try again!"));
        EXPECT_EQ(call.icon, Msg::Icon::Information);
    }
    EXPECT_EQ(snapshot(), before) << "a refused login writes nothing";

    // Read before the login succeeds, because afterwards the login no longer holds the connection.
    const QString loginConnection = login.connection().handle().connectionName();
    type(login, "Right-1");
    press(login, "OkBttn");
    // Still the five refusals, so the right password added none.
    EXPECT_EQ(callsTitled("Wrong Password"), wrong.size());
    // The caller owns the main window from here. Declared after the login, it is also destroyed
    // before it.
    std::unique_ptr<Parent> main(login.mainWindow());
    ASSERT_TRUE(main);
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Brevora - Acme Traders"));
    EXPECT_EQ(main->yearPanel(),
              QStringLiteral("Financial Year Starting From  Jul 1, 2008  To  Jun 30, 2009"));
    EXPECT_TRUE(main->isVisible());
    EXPECT_FALSE(login.isVisible());
    EXPECT_FALSE(login.connection().isOpen()) << "the login's connection went to the main window";
    ASSERT_TRUE(main->context().AppConn);
    EXPECT_EQ(main->context().AppConn->handle().connectionName(), loginConnection)
        << "one connection per process: each one opened is one more chance to lose the file's locks";

    // The main window received the whole context, not a half-filled one.
    const AppContext& c = main->context();
    EXPECT_EQ(c.UName, QStringLiteral("Administrator"));
    EXPECT_EQ(c.AppUser, 1);
    EXPECT_EQ(c.FYID, 200);
    EXPECT_EQ(c.FYEnd, QDate(2009, 6, 30));
    EXPECT_EQ(c.BizName, QStringLiteral("Acme Traders"));
    EXPECT_TRUE(c.InvMove.contains(QLatin1String("TranType=32")));
    EXPECT_EQ(c.ProgramDir, programDir());
}

TEST_F(LoginFormTest, ChosenUserAndYearAreTheOnesLoggedIn)
{
    // The temporary QSettings writes its value to the file when it is destroyed at the end of this
    // statement, before the login reads the settings.
    QSettings(QDir(programDir()).filePath(ConnectionSettings::fileName()), QSettings::IniFormat)
        .setValue("Print/InvoiceClosingLine", "Goods once sold are not taken back");
    LoginForm login(programDir());
    ASSERT_TRUE(login.start());
    login.show();
    choose(login, "UserCombo", "Clerk");
    choose(login, "FYear", "2009-10");
    type(login, "clerk");
    press(login, "OkBttn");
    std::unique_ptr<Parent> main(login.mainWindow());
    ASSERT_TRUE(main);
    EXPECT_EQ(callsTitled("Wrong Password"), 0);
    EXPECT_EQ(main->context().AppUser, 2);
    EXPECT_EQ(main->context().UName, QStringLiteral("Clerk"));
    EXPECT_EQ(main->context().FYID, 201);
    EXPECT_EQ(main->context().InvoiceClosing, QStringLiteral("Goods once sold are not taken back"))
        << "the installation's own closing line";
    EXPECT_EQ(main->yearPanel(),
              QStringLiteral("Financial Year Starting From  Jul 1, 2009  To  Jun 30, 2010"));
    EXPECT_TRUE(PasswordStore::isMarked(db.scalar("SELECT Password FROM users WHERE UserID = 2").toString()))
        << "the clear password of older data is replaced at its first login";
    // User and year are joined into one text to check both at once. They are still SetUp's 1 and
    // 200, though user 2 logged in to year 201.
    EXPECT_EQ(db.scalar("SELECT userid || '/' || FYID FROM businessinfo").toString(), QStringLiteral("1/200"))
        << "logging in does not change the defaults";
}

TEST_F(LoginFormTest, SetAsDefaultIsWhatTheNextStartPreselects)
{
    {
        LoginForm login(programDir());
        ASSERT_TRUE(login.start());
        login.show();
        choose(login, "UserCombo", "Clerk");
        choose(login, "FYear", "2009-10");
        press(login, "SetDefault");
        EXPECT_TRUE(msgs.calls().isEmpty());
        EXPECT_TRUE(login.isVisible());
        EXPECT_EQ(child<QComboBox>(login, "UserCombo")->currentText(), QStringLiteral("Clerk"));
        // The button stores both choices at once, before any password is given.
        EXPECT_EQ(db.scalar("SELECT userid || '/' || FYID FROM businessinfo").toString(),
                  QStringLiteral("2/201"));
        // Leaving by Exit closes the connection, as no main window takes it over.
        press(login, "ExitBttn");
        EXPECT_FALSE(login.isVisible());
        EXPECT_FALSE(login.connection().isOpen());
        EXPECT_EQ(login.mainWindow(), nullptr);
    }
    // The first window is gone by now, so this one can know the new defaults only from the book.
    LoginForm again(programDir());
    ASSERT_TRUE(again.start());
    EXPECT_EQ(child<QComboBox>(again, "UserCombo")->currentText(), QStringLiteral("Clerk"));
    EXPECT_EQ(child<QComboBox>(again, "FYear")->currentText(), QStringLiteral("2009-10"));
}

TEST_F(LoginFormTest, ButtonsWaitForAChoiceWhenTheDefaultIsGone)
{
    // User 9 does not exist while year 200 does, so one missing choice must be enough to disable
    // both buttons.
    db.exec("UPDATE businessinfo SET userid = 9, FYID = 200");
    LoginForm login(programDir());
    ASSERT_TRUE(login.start());
    login.show();
    EXPECT_EQ(child<QComboBox>(login, "UserCombo")->currentIndex(), -1);
    EXPECT_FALSE(child<QPushButton>(login, "OkBttn")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(login, "SetDefault")->isEnabled());
    // The click on the disabled button must not reach the book, so userid stays 9.
    press(login, "SetDefault");
    EXPECT_EQ(db.scalar("SELECT userid FROM businessinfo").toInt(), 9);

    // Choosing a user completes the pair, as the year was preselected, and both buttons come
    // alive.
    choose(login, "UserCombo", "Administrator");
    EXPECT_TRUE(child<QPushButton>(login, "OkBttn")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(login, "SetDefault")->isEnabled());
}

TEST_F(LoginFormTest, EveryStartRunsTheRepairsEvenWithoutALogin)
{
    // Two things to repair: a right that is missing, and an account row without a TypeID. The
    // first must be put back and the second removed. No password is entered, so the repairs cannot
    // depend on a login.
    db.exec("DELETE FROM userrights WHERE RightID = 129");
    db.insert("AccLevel2", {"Level2ID", "L2AccName", "TypeID"}, {99002, "orphan", QVariant()});
    LoginForm login(programDir());
    ASSERT_TRUE(login.start());
    login.show();
    press(login, "ExitBttn");
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM userrights WHERE RightID = 129").toInt(), 1);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM AccLevel2 WHERE Level2ID = 99002").toInt(), 0);
    EXPECT_TRUE(msgs.calls().isEmpty()) << "the repairs are silent";
}

TEST_F(LoginFormTest, DamageMetWhileReadingTheListsIsToldAndNothingIsWritten)
{
    // Large enough that the page check is left out at open: the damage shows only when read.
    db.exec("UPDATE helpindex SET Matter = zeroblob(?) WHERE ID = 1", {Database::PageCheckLimit + 1});
    // The page size and the root page of the users table can be read only while the book is still
    // intact and open.
    const qint64 pageSize = db.scalar("PRAGMA page_size").toLongLong();
    const qint64 root = db.scalar("SELECT rootpage FROM sqlite_master WHERE name = 'users'").toLongLong();
    db.close();
    // SQLite numbers its pages from 1, so page N begins at byte (N - 1) * pageSize; with pages of
    // 4096 bytes, page 5 begins at 16384. The users table is hit because the login reads it for
    // its list.
    spoil(dataFile(), (root - 1) * pageSize, pageSize);
    // Taken after the damage, so a difference later can come only from the login.
    const QStringList before = folderListing(programDir());

    {
        LoginForm login(programDir());
        EXPECT_FALSE(login.start());
        EXPECT_FALSE(login.connection().isOpen());
    }
    ASSERT_EQ(msgs.calls().size(), 1);
    const QString text = msgs.calls()[0].text;
    // The start and the end of the message are fixed, while the reason between them is left open.
    EXPECT_TRUE(text.startsWith("The data file \"" + dataFile() + "\" is damaged: ")) << text.toStdString();
    EXPECT_TRUE(text.endsWith("Brevora cannot start.")) << text.toStdString();
    EXPECT_EQ(folderListing(programDir()), before) << "no repair was written, no work files left";
}

// What the program does before its first window: a data file it cannot use is named and left alone.
TEST(LoginStart, RefusesADataFileThatIsMissingOrNotOurs)
{
    // An empty file needs its own case because SQLite accepts one as a new database. The foreign
    // database is valid and even has a users table, so neither of these is enough to be accepted.
    enum class Kind { Missing, Text, Empty, ForeignDatabase };
    for (const Kind kind : {Kind::Missing, Kind::Text, Kind::Empty, Kind::ForeignDatabase}) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        ConnectionSettings settings;
        // A relative path, which absoluteDataFile() resolves against the program folder.
        settings.dataFile = QStringLiteral("data/books.sqlite");
        settings.save(dir.path());
        const QString file = settings.absoluteDataFile(dir.path());
        if (kind != Kind::Missing) {
            // Skipped for the missing file, so there even the data folder does not exist and the
            // login must not create it.
            QDir().mkpath(QFileInfo(file).absolutePath());
            if (kind == Kind::ForeignDatabase) {
                {
                    QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "foreign-file");
                    other.setDatabaseName(file);
                    ASSERT_TRUE(other.open());
                    QSqlQuery(other).exec("CREATE TABLE users (UserID INTEGER, Password TEXT)");
                    other.close();
                }
                // Qt wants no QSqlDatabase object left on a connection when it is removed, hence
                // the inner block that ends the life of the handle first.
                QSqlDatabase::removeDatabase("foreign-file");
            } else {
                QFile f(file);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                if (kind == Kind::Text)
                    f.write("UserID,Password\n1,secret\n");
            }
        }
        const QStringList before = folderListing(dir.path());

        MsgRecorder msgs;
        {
            // The inner block destroys the login before the folder is compared, so files left
            // behind after it closes would be noticed.
            LoginForm login(dir.path());
            EXPECT_FALSE(login.start()) << int(kind);
            EXPECT_FALSE(login.connection().isOpen());
        }
        ASSERT_EQ(msgs.calls().size(), 1) << int(kind);
        EXPECT_EQ(msgs.calls()[0].title, QStringLiteral("Brevora"));
        EXPECT_TRUE(msgs.calls()[0].text.contains(file)) << msgs.calls()[0].text.toStdString();
        EXPECT_EQ(folderListing(dir.path()), before) << "nothing created or changed, case " << int(kind);
        // SQLite creates a missing file on opening unless told otherwise, so the absence of the
        // file is checked on its own.
        EXPECT_EQ(QFile::exists(file), kind != Kind::Missing);
    }
}

TEST_F(LoginFormTest, TellsWhichBookItOpened)
{
    LoginForm login(programDir());
    ASSERT_TRUE(login.start());
    const auto* book = login.findChild<QLabel*>("BookLbl");
    ASSERT_TRUE(book);
    EXPECT_EQ(book->text(), dataFile());
}

// A book on a server: a wrong password and a server that cannot be reached are told at the login,
// and a book that opens is named, without its password.
TEST(LoginStart, TellsTheServerBooksFailuresInWords)
{
    REQUIRE_TEST_SERVER();
    ServerBooks::FreshDatabase server;
    ASSERT_TRUE(server.made()) << server.error().toStdString();
    QString error;
    // The book is created in full first, so the wrong password and the wrong port are the sole
    // reasons for the failures below.
    ASSERT_TRUE(DataFileMaker::create(server.book, server.password, QDate::currentDate(), &error))
        << error.toStdString();
    ServerBook unreachable = server.book;
    unreachable.port = 1; // nothing listens there
    // Each case has one fault: the right server with a changed password, or the right password
    // with a port nobody answers on. The expected words come from Database, so rewording them
    // there needs no change here.
    const struct
    {
        ServerBook book;
        QString password;
        QString told;
    } cases[] = {
        {server.book, server.password + "x", Database::wrongPasswordText(server.book)},
        {unreachable, server.password, Database::unreachableText(unreachable)},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        ConnectionSettings settings;
        settings.server = c.book;
        settings.databasePassword = c.password;
        settings.save(dir.path());
        MsgRecorder msgs;
        {
            LoginForm login(dir.path());
            EXPECT_FALSE(login.start());
            EXPECT_FALSE(login.connection().isOpen());
        }
        ASSERT_EQ(msgs.calls().size(), 1);
        const QString text = msgs.calls()[0].text;
        // The text may hold more than these words, so it is searched and not compared as a whole.
        EXPECT_TRUE(text.contains(c.told)) << text.toStdString();
        EXPECT_FALSE(text.contains(c.password)) << "the password is never shown";
    }
    // The right password opens the book, named without its password, with its users and years.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ConnectionSettings settings;
    settings.server = server.book;
    settings.databasePassword = server.password;
    settings.save(dir.path());
    // Declared before the login, so it outlives it and also catches what is said while the login
    // is destroyed.
    MsgRecorder msgs;
    LoginForm login(dir.path());
    // The message is read only if there is one, since the expression after the assertion must not
    // index an empty list.
    ASSERT_TRUE(login.start()) << (msgs.calls().isEmpty() ? std::string() : msgs.calls()[0].text.toStdString());
    EXPECT_TRUE(login.connection().isOpen());
    const auto* book = login.findChild<QLabel*>("BookLbl");
    ASSERT_TRUE(book);
    EXPECT_EQ(book->text(), server.book.name());
    EXPECT_FALSE(book->text().contains(server.password));
    const auto* user = login.findChild<QComboBox*>("UserCombo");
    ASSERT_TRUE(user);
    // A filled user list shows that the book was read and not merely connected to.
    EXPECT_GT(user->count(), 0);
}

} // namespace
