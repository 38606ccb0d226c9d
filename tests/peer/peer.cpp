// Another process on a data file, as the tests need one beside them:
//   touch FILE            opens the file as a second copy at its login window would, reads the
//                         number of documents ("documents N"), closes it and ends
//   hold-and-save FILE    logs in through the login window, says "ready", then for each line
//                         "save N" on its input saves a journal voucher numbered N through the main
//                         window's connection ("saved TRANNO" or "error TEXT"); "quit" or the end
//                         of its input closes the main window and ends
//   hold-write FILE MS    holds a write transaction for MS milliseconds ("ready" once it holds it)
#include "data/ConnectionSettings.h"
#include "data/Database.h"
#include "documents/common/DocumentError.h"
#include "documents/journal/JournalVoucher.h"
#include "shell/LoginForm.h"
#include "shell/Parent.h"
#include "ui/Msg.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

void say(const QString& line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

int touch(const QString& file)
{
    Database db;
    QString error;
    if (!db.open(file, &error)) {
        say(QStringLiteral("error ") + error);
        return 2;
    }
    say(QStringLiteral("documents %1")
            .arg(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Transactions")).toInt()));
    return 0;
}

int holdWrite(const QString& file, int ms)
{
    Database db;
    QString error;
    if (!db.open(file, &error)) {
        say(QStringLiteral("error ") + error);
        return 2;
    }
    Transaction t(db);
    // A write, so that the lock is taken however the transaction began.
    db.exec(QStringLiteral("UPDATE businessinfo SET name = name"));
    say(QStringLiteral("ready"));
    QThread::msleep(ms);
    t.commit();
    say(QStringLiteral("done"));
    return 0;
}

QString saveVoucher(const AppContext& ctx, const QString& docNo)
{
    JournalVoucher v;
    v.docNo = docNo;
    v.date = ctx.FYStart.addDays(1);
    v.desc = QStringLiteral("Saved beside another process");
    const Recordset accounts =
        ctx.AppConn->query(QStringLiteral("SELECT AccCode, AccName FROM AccLevel3 ORDER BY AccCode LIMIT 2"));
    v.lines = {{0, accounts.value(0, 0), accounts.value(0, 1), QVariant(), 125.0, QVariant()},
               {0, accounts.value(1, 0), accounts.value(1, 1), QVariant(), QVariant(), 125.0}};
    const DocumentStore store(*ctx.AppConn, JournalVoucher::TranType, ctx.FYID, JournalVoucher::storeLines());
    try {
        return QStringLiteral("saved %1").arg(store.save(v.post(ctx, QDateTime::currentDateTime())).tranNo);
    } catch (const DbError& e) {
        return QStringLiteral("error ") + e.text();
    } catch (const DocumentError& e) {
        return QStringLiteral("error ") + e.text();
    }
}

int holdAndSave(const QString& file)
{
    // No one is there to answer: every question is told and answered No.
    Msg::setResponder([](const Msg::Call& call) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(call.title), qPrintable(call.text));
        return call.buttons == Msg::Buttons::Ok ? Msg::Answer::Ok : Msg::Answer::No;
    });
    QTemporaryDir programDir;
    ConnectionSettings settings;
    settings.dataFile = file;
    settings.save(programDir.path());

    LoginForm login(programDir.path());
    if (!login.start())
        return 2;
    auto* user = login.findChild<QComboBox*>(QStringLiteral("UserCombo"));
    auto* year = login.findChild<QComboBox*>(QStringLiteral("FYear"));
    user->setCurrentIndex(user->findText(QStringLiteral("Administrator")));
    if (year->currentIndex() < 0)
        year->setCurrentIndex(0);
    login.findChild<QPushButton*>(QStringLiteral("OkBttn"))->click();
    Parent* main = login.mainWindow();
    if (!main) {
        say(QStringLiteral("error no main window"));
        return 3;
    }
    say(QStringLiteral("ready"));
    for (std::string line; std::getline(std::cin, line);) {
        const QString command = QString::fromStdString(line).trimmed();
        if (command.startsWith(QLatin1String("save ")))
            say(saveVoucher(main->context(), command.mid(5)));
        else if (command == QLatin1String("quit"))
            break;
    }
    main->close();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString mode = args.value(1);
    const QString file = args.value(2);
    if (mode == QLatin1String("touch") && args.size() == 3)
        return touch(file);
    if (mode == QLatin1String("hold-and-save") && args.size() == 3)
        return holdAndSave(file);
    if (mode == QLatin1String("hold-write") && args.size() == 4)
        return holdWrite(file, args.value(3).toInt());
    std::fprintf(stderr, "usage: brevora_peer touch FILE | hold-and-save FILE | hold-write FILE MS\n");
    return 1;
}
