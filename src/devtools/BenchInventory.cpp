/*
 * Measures how long the inventory ledgers window takes to open and list one item's year, by
 * driving its real widgets. prepare picks the item, before closes a window left open, run opens a
 * new one, fills it in and clicks, and note words the figures read back. The closures share one
 * ItemLedgerBench, which refers to the book, so the book must outlive them and have its main
 * window loaded.
 */
#include "devtools/BenchInventory.h"

#include "data/Database.h"
#include "devtools/BenchBook.h"
#include "reports/common/PagedRowsModel.h"
#include "reports/inventory/InventoryLedgers.h"
#include "reports/inventory/ItemLedger.h"
#include "shell/AppContext.h"
#include "shell/Parent.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include <memory>

namespace {

const QString Window = QStringLiteral("InventoryLedgers");

struct ItemLedgerBench
{
    BenchBook& book;
    QString item; // the item with the most lines in the year
    // Stays -1 until a run has stored a count, to tell that from an empty ledger.
    int rows = -1;
    QString shown; // brought forward and totals as the window showed them

    explicit ItemLedgerBench(BenchBook& b) : book(b) {}

    // Closing can leave the widget to a deferred deletion, which processEvents alone does not
    // carry out when no event loop is running. Sending those events removes the old window before
    // the next opening. quiet() comes last, so that it also stops timers armed while the events
    // were handled.
    void close()
    {
        for (QMdiSubWindow* sw : book.main().mdiArea()->subWindowList())
            if (sw->widget() && sw->widget()->objectName() == Window)
                sw->close();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        book.quiet();
    }

    // Looks for a label first and then for a line edit, since the figures are read by name from
    // both kinds. One of the two must exist under that name.
    QString text(QWidget* w, const char* name) const
    {
        if (auto* l = w->findChild<QLabel*>(QString::fromLatin1(name)))
            return l->text();
        return w->findChild<QLineEdit*>(QString::fromLatin1(name))->text();
    }
};

BenchOperation firstScreen(const std::shared_ptr<ItemLedgerBench>& b)
{
    BenchOperation op;
    op.name = QStringLiteral("item ledger busiest item year first screen");
    op.prepare = [b] {
        const AppContext& ctx = b->book.ctx();
        b->item = ItemLedger::busiestItem(b->book.db(), ctx.FYID, ctx.InvMove);
    };
    op.before = [b] { b->close(); };
    op.run = [b] {
        // The cast gives null when nothing came up and also when the window is of another class;
        // both end in the error.
        auto* w = qobject_cast<InventoryLedgers*>(b->book.main().bringUp(Window));
        if (!w)
            throw DbError(QStringLiteral("The window %1 did not open.").arg(Window));
        w->findChild<QLineEdit*>(QStringLiteral("ICode"))->setText(b->item);
        // The year as a period: the opening stock is brought forward, the rest
        // listed.
        const AppContext& ctx = b->book.ctx();
        w->findChild<QCheckBox*>(QStringLiteral("DateOpt"))->setChecked(true);
        w->findChild<QDateEdit*>(QStringLiteral("LedgerDt0"))->setDate(ctx.FYStart);
        w->findChild<QDateEdit*>(QStringLiteral("LedgerDt1"))->setDate(ctx.FYEnd);
        w->findChild<QCheckBox*>(QStringLiteral("LocationOpt"))->setChecked(false);
        w->findChild<QPushButton*>(QStringLiteral("ViewBttn"))->click();
        // Events left by the click are handled inside run, so their work belongs to the measured
        // time and is done before the figures are read.
        QCoreApplication::processEvents();
        b->rows = w->ledgerModel()->rowCount();
        b->shown = QStringLiteral("b/f %1, in %2, out %3, balance %4")
                       .arg(b->text(w, "OBLbl2"), b->text(w, "TotalIn"), b->text(w, "TotalOut"),
                            b->text(w, "Balance"));
    };
    op.after = [b] { b->close(); };
    op.note = [b] {
        return QStringLiteral("item %1: %2 lines on screen; %3").arg(b->item).arg(b->rows).arg(b->shown);
    };
    return op;
}

} // namespace

QList<BenchOperation> inventoryOperations(BenchBook& book)
{
    // An unregistered window gives no operation at all, instead of one that fails when run.
    if (!book.main().isRegistered(Window))
        return {};
    auto b = std::make_shared<ItemLedgerBench>(book);
    return {firstScreen(b)};
}
