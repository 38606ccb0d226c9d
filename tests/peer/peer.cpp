// Another process on a data file, as the tests need one beside them:
//   touch FILE            opens the file as a second copy at its login window would, reads the
//                         number of documents ("documents N"), closes it and ends
//   hold-and-save FILE    logs in through the login window, says "ready", then for each line
//                         "save N" on its input saves a journal voucher numbered N through the main
//                         window's connection ("saved TRANNO" or "error TEXT"); "quit" or the end
//                         of its input closes the main window and ends
//   hold-write FILE MS    holds a write transaction for MS milliseconds ("ready" once it holds it)
//   return-on-go FILE SIDE TRANNO
//                         as a clerk at the return window of SIDE (sale or purchase): takes back the
//                         whole invoice or bill TRANNO, checks the return ("checked", or "refused
//                         TEXT" and ends), then saves it when "go" comes on its input ("saved
//                         TRANNO" or "error TEXT")
//   move-stock FILE FYID TYPE DATE ITEM QTY
//                         saves a document of the type, year and date with one stock line of the
//                         item, QTY in (out when negative), through the store ("saved TRANNO")
//   rewrite-stock FILE FYID TYPES
//                         rewrites the year's running stock balances under the stock-moving types
//                         (a condition made by StockMoves::condition from TYPES: 22 or 23)
//                         ("written N")
#include "data/ConnectionSettings.h"
#include "data/Database.h"
#include "documents/common/DocumentError.h"
#include "documents/common/DocumentStore.h"
#include "documents/journal/JournalVoucher.h"
#include "documents/returns/ReturnChecks.h"
#include "documents/returns/ReturnPosting.h"
#include "reports/inventory/StockRunningBalances.h"
#include "shell/LoginForm.h"
#include "shell/Parent.h"
#include "shell/Session.h"
#include "stock/StockMoves.h"
#include "ui/Msg.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>

#include <cmath>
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
    // Beside the data file, in the test's own folder: a peer killed outright leaves nothing in /tmp.
    QTemporaryDir programDir(QFileInfo(file).absolutePath() + QStringLiteral("/peer-XXXXXX"));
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

int returnOnGo(const QString& file, const QString& sideName, qint64 invoice)
{
    Database db;
    QString error;
    if (!db.open(file, &error)) {
        say(QStringLiteral("error ") + error);
        return 2;
    }
    const ReturnSide& side =
        sideName == QLatin1String("sale") ? ReturnSide::saleReturn() : ReturnSide::purchaseReturn();
    try {
        AppContext ctx;
        ctx.AppConn = &db;
        Session::fillContext(ctx, db, 1,
                             db.scalar(QStringLiteral("SELECT MIN(FYID) FROM FinancialYear")).toInt());
        const Recordset head = db.query(
            QStringLiteral(
                "SELECT t.DocNo, t.TranDate, t.partycode2, a.AccName, t.D1, t.D1Date FROM Transactions "
                "t JOIN AccLevel3 a ON a.AccCode = t.partycode2 WHERE t.TranNo = ?"),
            {invoice});
        SaleInvoice d;
        d.date = ctx.FYStart.addDays(30);
        (side.sale ? d.d1 : d.d2) = head.value(0, 0).toString();
        (side.sale ? d.d1Date : d.d2Date) = head.value(0, 1).toString();
        if (!side.sale) {
            d.d1 = head.value(0, 4).toString();
            d.d1Date = head.value(0, 5).toString();
        }
        d.partyCode = head.value(0, 2).toString();
        d.partyName = head.value(0, 3).toString();
        d.incomeCode = side.defaultAccount;
        d.incomeName = db.scalar(QStringLiteral("SELECT AccName FROM AccLevel3 WHERE AccCode = ?"),
                                 {side.defaultAccount})
                           .toString();
        d.terms = QStringLiteral("0");
        d.locationId = ctx.SLocation;
        const Recordset lines = db.query(
            QStringLiteral("SELECT ItemCode, ItemName, Crtn, Bonus, Unit, Rate, Packing FROM StockFlow WHERE "
                           "TranNo = ? ORDER BY Serial"),
            {invoice});
        using L = SaleInvoiceLine;
        for (int r = 0; r < lines.recordCount(); ++r) {
            L line;
            for (const L::Column c :
                 {L::ItemCode, L::ItemName, L::Crtn, L::Bonus, L::Unit, L::Rate, L::Packing})
                line[c] = lines.value(r, L::field(c));
            line[L::DiscRate] = 0.0;
            line[L::SchemeQty] = 0.0;
            line[L::FOC] = 0.0;
            SaleInvoiceMath::calcLine(line);
            d.lines << line;
        }
        DocumentStore store(db, side.tranType, ctx.FYID);
        const qint64 proposed = store.nextDocNo();
        store.setProposedDocNo(proposed);
        d.docNo = QString::number(proposed);
        const SaleInvoiceTotals t = ReturnPosting::totals(d, ctx.CurrencyName);
        if (const std::optional<Refusal> stop = ReturnChecks::chain(side, d, t, ctx, store).firstStop()) {
            say(QStringLiteral("refused ") + stop->message);
            return 0;
        }
        say(QStringLiteral("checked"));
        std::string line;
        if (!std::getline(std::cin, line) || QString::fromStdString(line).trimmed() != QLatin1String("go"))
            return 1;
        const QDateTime now = QDateTime::currentDateTime();
        say(QStringLiteral("saved %1")
                .arg(store
                         .save(ReturnPosting::post(side, d, t, ctx, true, now),
                               [&](qint64 docNo) {
                                   d.docNo = QString::number(docNo);
                                   return ReturnPosting::post(side, d, t, ctx, true, now);
                               })
                         .tranNo));
    } catch (const DbError& e) {
        say(QStringLiteral("error ") + e.text());
    } catch (const DocumentError& e) {
        say(QStringLiteral("error ") + e.text());
    }
    return 0;
}

} // namespace

int moveStock(const QStringList& args)
{
    Database db;
    QString error;
    if (!db.open(args.value(2), &error)) {
        say(QStringLiteral("error ") + error);
        return 2;
    }
    const double qty = args.value(7).toDouble();
    PostedDocument doc;
    doc.header = {{QStringLiteral("TranType"), args.value(4).toInt()},
                  {QStringLiteral("FYID"), args.value(3).toInt()},
                  {QStringLiteral("TranDate"), args.value(5)}};
    doc.postsLegs = false;
    doc.lines = LineTable{
        QStringLiteral("StockFlow"),
        QStringLiteral("FlowId"),
        QStringLiteral("Serial"),
        {DocumentLine{0,
                      {{QStringLiteral("ItemCode"), args.value(6)},
                       {qty >= 0 ? QStringLiteral("StockIn") : QStringLiteral("StockOut"), std::abs(qty)}}}}};
    try {
        const DocumentStore store(db, args.value(4).toInt(), args.value(3).toInt());
        say(QStringLiteral("saved %1").arg(store.save(doc).tranNo));
    } catch (const DbError& e) {
        say(QStringLiteral("error ") + e.text());
        return 1;
    } catch (const DocumentError& e) {
        say(QStringLiteral("error ") + e.text());
        return 1;
    }
    return 0;
}

int rewriteStock(const QString& file, int fyid, int types)
{
    Database db;
    QString error;
    if (!db.open(file, &error)) {
        say(QStringLiteral("error ") + error);
        return 2;
    }
    try {
        say(QStringLiteral("written %1")
                .arg(StockRunningBalances::rewrite(db, fyid, StockMoves::condition(types))));
    } catch (const DbError& e) {
        say(QStringLiteral("error ") + e.text());
        return 1;
    }
    return 0;
}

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
    if (mode == QLatin1String("return-on-go") && args.size() == 5)
        return returnOnGo(file, args.value(3), args.value(4).toLongLong());
    if (mode == QLatin1String("move-stock") && args.size() == 8)
        return moveStock(args);
    if (mode == QLatin1String("rewrite-stock") && args.size() == 5)
        return rewriteStock(file, args.value(3).toInt(), args.value(4).toInt());
    std::fprintf(stderr, "usage: brevora_peer touch FILE | hold-and-save FILE | hold-write FILE MS | "
                         "return-on-go FILE sale|purchase TRANNO | move-stock FILE FYID TYPE DATE ITEM QTY | "
                         "rewrite-stock FILE FYID TYPES\n");
    return 1;
}
