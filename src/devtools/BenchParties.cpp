/*
 * Builds benchmark rows that time the opening of the party balance and aging windows. Each row
 * closes its window untimed before and after the run, so a run pays for a fresh opening, and then
 * reports how many rows the window listed.
 */
#include "devtools/BenchParties.h"

#include "data/Database.h"
#include "devtools/BenchBook.h"
#include "reports/parties/AgingWindow.h"
#include "reports/parties/PartyBalancesWindow.h"
#include "shell/Parent.h"

#include <QCoreApplication>

#include <memory>

namespace BenchParties {

namespace {

// Opens the window, whose load runs its report; what it lists is the note.
template <class W>
BenchOperation opening(BenchBook& book, const CloseWindow& close, const QString& window, const QString& what)
{
    // Shared between run and note, which outlive this call; it stays -1 until a run has read a
    // count.
    auto listed = std::make_shared<int>(-1);
    BenchOperation op;
    op.name = QStringLiteral("open ") + window;
    op.before = [close, window] { close(window); };
    op.run = [&book, window, listed] {
        auto* w = qobject_cast<W*>(book.main().bringUp(window));
        // The cast also gives null for a window of another class, so a wrong pairing of name and
        // class ends here too.
        if (!w)
            throw DbError(QStringLiteral("The window %1 did not open.").arg(window));
        // Events queued by the opening are handled inside the timed run, before the rows are
        // counted.
        QCoreApplication::processEvents();
        *listed = w->rowCount();
    };
    op.after = [close, window] { close(window); };
    op.note = [listed, what] { return QStringLiteral("%1 %2").arg(*listed).arg(what); };
    return op;
}

} // namespace

QList<BenchOperation> operations(BenchBook& book, const CloseWindow& closeWindow)
{
    const QString accounts = QStringLiteral("accounts");
    const QString invoices = QStringLiteral("open invoices");
    return {opening<PartyBalancesWindow>(book, closeWindow, QStringLiteral("CustomerBalances"), accounts),
            opening<PartyBalancesWindow>(book, closeWindow, QStringLiteral("VendorBalances"), accounts),
            opening<PartyBalancesWindow>(book, closeWindow, QStringLiteral("CashBalances"), accounts),
            opening<AgingWindow>(book, closeWindow, QStringLiteral("AgingDebtors"), invoices),
            opening<AgingWindow>(book, closeWindow, QStringLiteral("AgingCreditors"), invoices)};
}

} // namespace BenchParties
