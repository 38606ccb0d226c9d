/*
 * Drives the account ledger window as a user would: opens it, fills in account and period, presses
 * a button and reads back what it shows. One LedgerBench is shared by the five rows, so the
 * account and the print period are chosen once, by whichever row is prepared first. Each run
 * starts with the window closed and ends with it closed again. The results are overwritten by the
 * next run, so a row's note has to be asked for before another row runs.
 */
#include "devtools/BenchLedgers.h"

#include "data/Database.h"
#include "data/KeptBalances.h"
#include "devtools/BenchBook.h"
#include "print/PreviewDlg.h"
#include "print/XlsxExport.h"
#include "reports/common/PagedRowsModel.h"
#include "reports/ledgers/AccLedgers.h"
#include "shell/AppContext.h"
#include "shell/Parent.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>

#include <memory>

namespace {

// Serves both as the name the main window opens and as the object name by which close() finds the
// window again.
const QString Window = QStringLiteral("AccLedgers");

struct LedgerBench
{
    BenchBook& book;
    QString account; // Cash in Hand, else the account with the most lines
    QDate printFrom; // the period of the print and export: about PrintLines lines
    static constexpr qint64 PrintLines = 100000;
    // With a paged model this is the number of lines fetched so far, which may be less than the
    // ledger holds.
    int rows = -1; // what the grid held after the run
    QString shown; // brought forward and balance as the window showed them
    int pages = -1;
    QString sheet;

    explicit LedgerBench(BenchBook& b) : book(b) {}

    // Called from every row's prepare; a chosen account ends it at once, so the later rows use the
    // same account and period.
    void chooseAccount()
    {
        if (!account.isEmpty())
            return;
        const Database& db = book.db();
        account = db.scalar(QStringLiteral("SELECT AccCode FROM AccLevel3 WHERE AccName = 'Cash in Hand'"))
                      .toString();
        const int fyid = book.ctx().FYID;
        const QHash<qint64, KeptBalances::AccountTotals> all = KeptBalances::accounts(db, fyid);
        if (account.isEmpty()) {
            // Starting below zero lets an account with no lines be chosen when no other has more.
            // Among equals the first met wins, and the order of a hash is not fixed.
            qint64 most = -1;
            for (auto it = all.cbegin(); it != all.cend(); ++it)
                if (it->lines > most) {
                    most = it->lines;
                    account = QString::number(it.key());
                }
        }
        // The print period ends at the year's end and reaches back to about PrintLines lines.
        const QDate end = book.ctx().FYEnd;
        printFrom = book.ctx().FYStart;
        // Steps back a week at a time and stops at the first start that gives enough lines, so the
        // period can overshoot by up to a week's lines. With 95,000 lines from 14 days before the
        // end and 103,000 from 21 days before, the print starts 21 days before. A year with fewer
        // lines is taken from its first day.
        for (QDate from = end; from >= book.ctx().FYStart; from = from.addDays(-7)) {
            if (KeptBalances::account(db, fyid, account.toLongLong(), {from, end}).lines >= PrintLines) {
                printFrom = from;
                break;
            }
        }
    }

    // Closing a window may leave its deletion posted, and processEvents does not deliver such
    // deletions here, so they are sent by hand. quiet() comes last, after the events that closing
    // set off.
    void close()
    {
        for (QMdiSubWindow* sw : book.main().mdiArea()->subWindowList())
            if (sw->widget() && sw->widget()->objectName() == Window)
                sw->close();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        book.quiet();
    }

    // Fills in the form without displaying anything; that waits for press(). The object names have
    // to match the window's own, as the fields are used as soon as they are looked up. With period
    // false the dates are still set but the date option is off.
    AccLedgers* open(bool period, const QDate& from, const QDate& to)
    {
        auto* w = qobject_cast<AccLedgers*>(book.main().bringUp(Window));
        if (!w)
            throw DbError(QStringLiteral("The window %1 did not open.").arg(Window));
        w->findChild<QLineEdit*>(QStringLiteral("ACodeTxt"))->setText(account);
        w->findChild<QCheckBox*>(QStringLiteral("DateOpt"))->setChecked(period);
        w->findChild<QDateEdit*>(QStringLiteral("LedgerDt0"))->setDate(from);
        w->findChild<QDateEdit*>(QStringLiteral("LedgerDt1"))->setDate(to);
        return w;
    }

    // The events are let through inside the run, so that painting what the button changed counts
    // in its time.
    void press(AccLedgers* w, const char* button)
    {
        w->findChild<QPushButton*>(QString::fromLatin1(button))->click();
        QCoreApplication::processEvents();
    }

    // Has to be called while the window is still open, which is why it ends the run instead of
    // standing in the after step.
    void record(AccLedgers* w)
    {
        rows = w->ledgerModel()->rowCount();
        // The figures sit partly in labels and partly in line edits, so a name that is no label is
        // looked up as a line edit.
        auto text = [w](const char* name) {
            if (auto* l = w->findChild<QLabel*>(QString::fromLatin1(name)))
                return l->text();
            return w->findChild<QLineEdit*>(QString::fromLatin1(name))->text();
        };
        shown = QStringLiteral("b/f %1 %2, dr %3, cr %4, balance %5 %6")
                    .arg(text("OBLbl2"), text("OBLbl3"), text("TotalDr"), text("TotalCr"), text("Balance"),
                         text("Status"));
    }
};

BenchOperation display(const std::shared_ptr<LedgerBench>& b, bool period)
{
    BenchOperation op;
    op.name =
        period ? QStringLiteral("ledger Cash in Hand half year") : QStringLiteral("ledger Cash in Hand year");
    op.prepare = [b] { b->chooseAccount(); };
    op.before = [b] { b->close(); };
    op.run = [b, period] {
        const AppContext& ctx = b->book.ctx();
        // The half year runs from the middle day to the year's end: with 364 days between the
        // year's ends it starts 182 days after the first.
        const QDate mid = ctx.FYStart.addDays(ctx.FYStart.daysTo(ctx.FYEnd) / 2);
        AccLedgers* w = b->open(period, mid, ctx.FYEnd);
        b->press(w, "ViewBttn");
        b->record(w);
    };
    op.after = [b] { b->close(); };
    op.note = [b] { return QStringLiteral("%1 lines on screen; %2").arg(b->rows).arg(b->shown); };
    return op;
}

BenchOperation scrollToEnd(const std::shared_ptr<LedgerBench>& b)
{
    BenchOperation op;
    op.name = QStringLiteral("ledger Cash in Hand scroll to end");
    op.prepare = [b] { b->chooseAccount(); };
    op.before = [b] { b->close(); };
    op.run = [b] {
        const AppContext& ctx = b->book.ctx();
        AccLedgers* w = b->open(false, ctx.FYStart, ctx.FYEnd);
        b->press(w, "ViewBttn");
        auto* grid = w->findChild<QTableView*>(QStringLiteral("LedgerGrid"));
        // As the user drags the scroll bar down: each step fetches the next page and paints.
        while (w->ledgerModel()->canFetchMore({})) {
            grid->scrollToBottom();
            QCoreApplication::processEvents();
        }
        // Recorded after the last fetch, so the row count here is that of the whole ledger.
        b->record(w);
    };
    op.after = [b] { b->close(); };
    op.note = [b] { return QStringLiteral("%1 lines; %2").arg(b->rows).arg(b->shown); };
    return op;
}

BenchOperation printOrExport(const std::shared_ptr<LedgerBench>& b, bool print)
{
    // The earlier hook or opener is kept here from prepare to finish; just the one that belongs to
    // this row is replaced and put back.
    auto saved = std::make_shared<Print::PreviewDlg::Hook>();
    auto savedOpener = std::make_shared<XlsxExport::Opener>();
    BenchOperation op;
    op.name =
        print ? QStringLiteral("ledger print 100,000 lines") : QStringLiteral("ledger export 100,000 lines");
    op.prepare = [b, saved, savedOpener, print] {
        b->chooseAccount();
        // The preview and the spreadsheet program are the user's; the run ends where they start.
        if (print)
            *saved = Print::PreviewDlg::setHook([b](const Print::Document& d) {
                // The preview opens on the first page: a long run lays it then.
                b->pages = d.pageCount() > 0 && !d.page(0).items.isEmpty() ? d.pageCount() : 0;
            });
        else
            *savedOpener = XlsxExport::setOpener([b](const QString& path) {
                // The size is read before the file is removed. The division drops the rest, so
                // 1,536 bytes show as 1 KB.
                b->sheet = QStringLiteral("%1 KB").arg(QFile(path).size() / 1024);
                QFile::remove(path);
                return true;
            });
    };
    op.before = [b] { b->close(); };
    op.run = [b, print] {
        AccLedgers* w = b->open(true, b->printFrom, b->book.ctx().FYEnd);
        b->press(w, print ? "PrintBttn" : "ExcelBttn");
        b->record(w);
    };
    op.after = [b] { b->close(); };
    op.finish = [saved, savedOpener, print] {
        if (print)
            Print::PreviewDlg::setHook(*saved);
        else
            XlsxExport::setOpener(*savedOpener);
    };
    op.note = [b, print] {
        // Counted again for the note, outside the timed run, over the same period that was printed
        // or exported.
        const qint64 lines = KeptBalances::account(b->book.db(), b->book.ctx().FYID, b->account.toLongLong(),
                                                   {b->printFrom, b->book.ctx().FYEnd})
                                 .lines;
        return QStringLiteral("%1 lines from %2: %3")
            .arg(lines)
            .arg(b->printFrom.toString(Qt::ISODate))
            .arg(print ? QStringLiteral("%1 pages").arg(b->pages) : b->sheet);
    };
    return op;
}

} // namespace

QList<BenchOperation> ledgerOperations(BenchBook& book)
{
    // Without the ledger window there is nothing to time, and the rows are left out instead of
    // failing one by one.
    if (!book.main().isRegistered(Window))
        return {};
    auto b = std::make_shared<LedgerBench>(book);
    return {display(b, false), display(b, true), scrollToEnd(b), printOrExport(b, true),
            printOrExport(b, false)};
}
