/*
 * Builds the benchmark's rows as BenchOperation values made of lambdas: prepare sets a row up,
 * before readies a run, run is the timed part, after reads the outcome and clears up, and finish
 * closes the row. Steps hand state on through shared pointers or members such as m_window, m_find
 * and m_panel, and leave their findings in m_results for the notes. Window rows press the real
 * buttons; posting rows use the document stores and remove what they saved. Because members and
 * book are shared, rows have to run one after another, each finished before the next is prepared.
 */
#include "devtools/BenchOperations.h"

#include "data/Database.h"
#include "data/FinancialYearStore.h"
#include "data/KeptBalances.h"
#include "data/SaveReadAhead.h"
#include "devtools/BenchActivity.h"
#include "devtools/BenchAnalysis.h"
#include "devtools/BenchBook.h"
#include "devtools/BenchInventory.h"
#include "devtools/BenchInventoryBalances.h"
#include "devtools/BenchInventoryLists.h"
#include "devtools/BenchJournal.h"
#include "devtools/BenchLedgers.h"
#include "devtools/BenchParties.h"
#include "devtools/BenchProcess.h"
#include "devtools/BenchReceipts.h"
#include "devtools/BenchStatements.h"
#include "devtools/BenchSummaries.h"
#include "devtools/BenchTrade.h"
#include "devtools/BookMasters.h"
#include "documents/cash/PettyVoucher.h"
#include "documents/common/DocumentWindow.h"
#include "documents/common/FindWindow.h"
#include "documents/common/PartyBalance.h"
#include "documents/common/PendingQuery.h"
#include "documents/common/StockInfo.h"
#include "documents/common/StockPanel.h"
#include "documents/invoicing/OrderChallanPosting.h"
#include "documents/invoicing/PurchaseBill.h"
#include "documents/invoicing/SaleInvoiceMath.h"
#include "documents/invoicing/TradePosting.h"
#include "documents/returns/ReturnLimit.h"
#include "documents/returns/ReturnPosting.h"
#include "documents/returns/ReturnWindow.h"
#include "documents/stock/StockDocumentPosting.h"
#include "documents/stock/StockDocumentWindow.h"
#include "masters/inventory/CategoryChart.h"
#include "masters/inventory/SearchItem.h"
#include "money/Amount.h"
#include "reports/inventory/StockRunningBalances.h"
#include "reports/orders/TrackingPrint.h"
#include "shell/AppContext.h"
#include "shell/CachedLists.h"
#include "shell/DashboardFigures.h"
#include "shell/Parent.h"
#include "stock/CostJob.h"
#include "ui/OneShotTimer.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDateTime>
#include <QEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>

#include <algorithm>

namespace {

// The count is written into the names of the rows that use it, so changing it renames them, for
// example "post 20-line invoice".
constexpr int InvoiceLines = 20;
constexpr int DocumentLines = 50; // the petty vouchers', stock documents' and returns' saves
const QString SalesAccount = QStringLiteral("40001001");
const QString WelcomeWindow = QStringLiteral("Navigation");

// Lets the window system show what the work changed (layouts, painting), as a user would wait for.
void settle()
{
    QCoreApplication::processEvents();
}

// `count` lines sharing what the invoice (bill) the return names has left of its items, none
// below a hundredth; none when it has not enough left (or holds no items).
QVector<SaleInvoiceLine> returnLines(const Database& db, const ReturnSide& side, const SaleInvoice& doc,
                                     int fyid, int count)
{
    // Kept as whole hundredths, so that the sharing below is integer arithmetic and cannot round
    // its way above what is left.
    QList<std::pair<ReturnLimit::Item, qint64>> left; // hundredths left
    for (const ReturnLimit::Item& item : ReturnLimit::of(db, side, doc, fyid, 0).items)
        if (const qint64 h = Amount::cents(item.sold) - Amount::cents(item.returned); h > 0)
            left.append({item, h});
    // The largest remainders come first, so the item to drop is at the end. Each item dropped
    // raises the number of lines the others carry, so the test is repeated. With 50 lines and 500,
    // 40 and 10 hundredths left, three items need 17 each and the 10 goes; two items need 25 each,
    // and the 40 stays.
    std::sort(left.begin(), left.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    // The items that have a hundredth left for each of their lines.
    while (!left.isEmpty() && left.last().second < (count + left.size() - 1) / left.size())
        left.removeLast();
    QVector<SaleInvoiceLine> lines;
    if (left.isEmpty())
        return lines;
    const QString price = side.sale ? QStringLiteral("SellingPrice") : QStringLiteral("PurchasePrice");
    // The lines are dealt round the items in turn, so one item may stand on many lines of the same
    // return.
    for (int n = 0; n < count; ++n) {
        const auto& [item, hundredths] = left.at(n % left.size());
        // The number of lines this item gets in all. For 50 lines over 3 items the first two get
        // 17 and the third 16, which adds up to 50.
        const int shared = (count - 1 - n % int(left.size())) / int(left.size()) + 1;
        const Recordset master = db.query(QStringLiteral("SELECT Unit, Packing, ") + price +
                                              QStringLiteral(" FROM StockLevel3 WHERE ItemCode = ?"),
                                          {item.code});
        using L = SaleInvoiceLine;
        SaleInvoiceLine line;
        line[L::ItemCode] = item.code;
        line[L::ItemName] = item.name;
        // The integer division rounds down, so an item's lines together stay within what is left:
        // 100 hundredths over 17 lines give 0.05 each, 0.85 in all.
        line[L::Crtn] = Amount::fromCents(hundredths / shared);
        line[L::Bonus] = 0.0;
        line[L::Unit] = master.value(0, 0);
        // A missing or zero price becomes 1, so that the line still carries a value.
        line[L::Rate] = std::max(1.0, master.value(0, 2).toDouble());
        line[L::DiscRate] = 0.0;
        line[L::SchemeQty] = 0.0;
        line[L::FOC] = 0.0;
        line[L::Packing] = master.value(0, 1);
        // Called once the quantities, rates and discounts are set, as the line's amounts are
        // worked out from them.
        SaleInvoiceMath::calcLine(line);
        lines << line;
    }
    return lines;
}

} // namespace

// The program path may be empty; list() then leaves out the rewrite rows that have to start the
// program as a process of their own.
BenchOperations::BenchOperations(BenchBook& book, QString program)
    : m_book(book), m_program(std::move(program))
{
}

// Chosen at the first call and kept, so the rows that use it work on the same customer and item.
// Rows call it in prepare to keep the search out of their timed run. Customer and item stay empty
// when no candidate has a line in the year, and callers have to allow for that.
const BenchOperations::Busy& BenchOperations::busy() const
{
    if (m_busy)
        return *m_busy;
    // From the year rows of the kept balances: a few rows per code, where counting the lines
    // would read every line of the year and warm the cache for whatever runs next.
    const Database& db = m_book.db();
    const int fyid = m_book.ctx().FYID;
    // In code order, so that the lowest code wins a tie.
    Busy chosen;
    const QHash<qint64, KeptBalances::AccountTotals> accounts = KeptBalances::accounts(db, fyid);
    const Recordset customers =
        db.query(QStringLiteral("SELECT AccCode FROM AccLevel3 WHERE Level1ID = 120 ORDER BY AccCode"));
    // Starting at zero with a strict comparison leaves out customers without lines, and an account
    // missing from the kept balances counts as having none.
    qint64 most = 0;
    for (int r = 0; r < customers.recordCount(); ++r) {
        const qint64 code = customers.value(r, 0).toLongLong();
        const qint64 lines = accounts.value(code).lines;
        if (lines > most) {
            most = lines;
            chosen.customer = QString::number(code);
        }
    }
    const QHash<QString, KeptBalances::StockTotals> items = KeptBalances::items(db, fyid);
    const Recordset stock =
        db.query(QStringLiteral("SELECT ItemCode, Unit FROM StockLevel3 WHERE COALESCE(CatID, '') <> ?"
                                " ORDER BY ItemCode"),
                 {CategoryChart::ServiceCode});
    most = 0;
    for (int r = 0; r < stock.recordCount(); ++r) {
        const QString code = stock.value(r, 0).toString();
        // The totals are keyed by the folded code, so the item's code is folded for the lookup,
        // while the chosen item keeps the spelling of the stock list.
        const qint64 lines = items.value(KeptBalances::foldedCode(code)).lines;
        if (lines > most) {
            most = lines;
            chosen.item = code;
            chosen.itemUnit = stock.value(r, 1).toString();
        }
    }
    // Stored when both choices are made, so an error thrown by a query leaves nothing half chosen
    // and the next call starts again.
    m_busy = chosen;
    return *m_busy;
}

// Read once and kept for later calls. MAX over a year without documents gives null, which turns
// into an empty text and then into the year's first day. The first ten characters are the date,
// whatever time of day follows it.
const QDate& BenchOperations::lastDay() const
{
    if (!m_lastDay) {
        const QString last =
            m_book.db()
                .scalar(QStringLiteral("SELECT MAX(TranDate) FROM Transactions WHERE FYID = ?"),
                        {m_book.ctx().FYID})
                .toString();
        m_lastDay = last.isEmpty() ? m_book.ctx().FYStart : QDate::fromString(last.left(10), Qt::ISODate);
    }
    return *m_lastDay;
}

// Whole days, rounded down: a year whose ends lie 364 days apart gives the day 182 days after its
// start.
QDate BenchOperations::midYearDay() const
{
    const AppContext& ctx = m_book.ctx();
    return ctx.FYStart.addDays(ctx.FYStart.daysTo(ctx.FYEnd) / 2);
}

const QString& BenchOperations::searchWord()
{
    return BookMasters::commonItemWord();
}

// Defined here because the unique_ptr members need the complete types of the find window and the
// stock panel to delete them, and both headers are included above.
BenchOperations::~BenchOperations() = default;

// Each name has to match both the registration with the main window and the window's object name,
// since closeWindow finds windows by the latter. The order here is the order of the window rows.
const QStringList& BenchOperations::documentWindows()
{
    static const QStringList names = {
        QStringLiteral("SaleInvoicesSimple"), QStringLiteral("PurchaseBillsSimple"),
        QStringLiteral("GeneralJournal"),     QStringLiteral("BankReceipts"),
        QStringLiteral("BankPayments"),       QStringLiteral("CashReceipts"),
        QStringLiteral("CashPayments"),       QStringLiteral("AddInventory"),
        QStringLiteral("ReduceInventory"),    QStringLiteral("InventoryTransfers"),
        QStringLiteral("SaleReturns"),        QStringLiteral("PurchaseReturns"),
        QStringLiteral("SaleOrders"),         QStringLiteral("DeliveryChallans"),
        QStringLiteral("PurchaseOrders")};
    return names;
}

// The lambdas made by this class hold its address, so this object has to outlive the list it
// returns. The order matters to a reader of the timings, as what an earlier row read may still be
// in the cache for a later one.
QList<BenchOperation> BenchOperations::list()
{
    QList<BenchOperation> ops;
    // A window the main window does not know gets no rows, so the rest of the list can still run.
    for (const QString& w : documentWindows())
        if (m_book.main().isRegistered(w))
            ops << windowOperations(w);
    ops << partyBalance() << stockPanel(true) << stockPanel(false)
        << dashboardFigures(QStringLiteral("dashboard figures mid-year"), false)
        << dashboardFigures(QStringLiteral("dashboard figures last day"), true) << welcomeRefresh()
        << itemSearch() << costJob() << cachedLists() << postInvoice() << postInvoice(true) << deleteInvoice()
        << postPetty(true) << postPetty(false) << postStock(StockDocument::Mode::Add)
        << postStock(StockDocument::Mode::Reduce) << postStock(StockDocument::Mode::Transfer)
        << postReturn(true) << postReturn(false) << postOrderChallan(OrderChallan::OrderType)
        << postOrderChallan(OrderChallan::ChallanType) << postOrderChallan(OrderChallan::PurchaseOrderType)
        << convert(Conversion::Kind::OrderToInvoice, QStringLiteral("convert order to invoice"))
        << convert(Conversion::Kind::ChallanToInvoice, QStringLiteral("convert challan to invoice"))
        << convert(Conversion::Kind::OrderToChallan, QStringLiteral("convert order to challan"))
        << convert(Conversion::Kind::PurchaseOrderToBill, QStringLiteral("convert purchase order to bill"))
        << tracking(QStringLiteral("SaleOrdersTracking"))
        << tracking(QStringLiteral("PurchaseOrdersTracking"))
        << trackingPrintRows(QStringLiteral("SaleOrdersTracking"))
        << trackingPrintRows(QStringLiteral("PurchaseOrdersTracking")) << trialBalance()
        << yearImport(OpeningImport::Kind::Accounts) << yearImport(OpeningImport::Kind::Stock);
    ops << BenchJournal::operations(m_book);
    ops << ledgerOperations(m_book);
    ops << inventoryOperations(m_book);
    ops << BenchStatements::operations(m_book, m_program);
    ops << BenchParties::operations(m_book, [this](const QString& window) { closeWindow(window); });
    ops << BenchTrade::operations(m_book);
    ops << BenchInventoryLists::operations(m_book, [this](const QString& window) { closeWindow(window); });
    // These two start the program as another process in their prepare step, so they need its path.
    if (!m_program.isEmpty())
        ops << firstRewrite(false) << firstRewrite(true);
    ops << BenchInventoryBalances::operations(m_book);
    ops << BenchSummaries::operations(m_book);
    ops << BenchActivity::operations(m_book);
    ops << BenchReceipts::operations(m_book);
    ops << BenchAnalysis::operations(m_book);
    return ops;
}

// ---------------------------------------------------------------------------- document windows

DocumentWindow* BenchOperations::bringUp(const QString& window)
{
    // The cast also gives null for a window of another class, so the callers can rely on having a
    // document window or an exception.
    auto* w = qobject_cast<DocumentWindow*>(m_book.main().bringUp(window));
    if (!w)
        throw DbError(QStringLiteral("The window %1 did not open.").arg(window));
    // An adjustment window arms the cost job as it opens; left armed, the job would write the
    // items' costs inside whichever run next lets the events through.
    m_book.quiet();
    return w;
}

// Closes every subwindow that carries the name and does nothing when there is none, so it can
// stand before a run as well as after it. The order counts: close, let the events through, delete,
// and then quiet what closing armed.
void BenchOperations::closeWindow(const QString& window)
{
    for (QMdiSubWindow* sw : m_book.main().mdiArea()->subWindowList())
        if (sw->widget() && sw->widget()->objectName() == window)
            sw->close();
    settle();
    // processEvents leaves deferred deletions waiting when no event loop is running around it;
    // sent by hand, they make sure that the next opening builds a new window and its time is a
    // true opening.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Closing a document window arms the cost job and the dashboard; neither belongs to the next run.
    m_book.quiet();
}

// Clicks the button by its object name and waits for the result to be shown, so a timed press
// includes the painting. A missing button is an error of the row and not a run that measured
// nothing.
void BenchOperations::press(DocumentWindow* w, const char* button)
{
    auto* b = w->findChild<QPushButton*>(QLatin1String(button));
    if (!b)
        throw DbError(QStringLiteral("The window %1 has no %2.").arg(w->objectName(), QLatin1String(button)));
    b->click();
    settle();
}

// A window that was already showing a stored document is left where it stands; the step back is
// made just from a new document.
DocumentWindow* BenchOperations::onLastDocument(const QString& window)
{
    DocumentWindow* w = bringUp(window);
    settle();
    // From a new document "<<" opens the highest number of the year.
    if (w->AddMode)
        press(w, "PrevBttn");
    return w;
}

// Makes four rows: opening with the last document, going back, going forward and the find list.
// The first closes the window around each run; the stepping rows keep it open from prepare on, and
// the find row's finish closes it for the rows that follow.
QList<BenchOperation> BenchOperations::windowOperations(const QString& window)
{
    QList<BenchOperation> ops;

    // Timed from a closed window to the shown document, so building the window, the first paint
    // and the loading of the document are all in the one figure.
    BenchOperation open;
    open.name = QStringLiteral("open ") + window;
    open.before = [this, window] { closeWindow(window); };
    open.run = [this, window] {
        DocumentWindow* w = bringUp(window);
        settle();
        press(w, "PrevBttn");
        m_results.openedDocNo[window] = w->loadedDocNo();
    };
    open.after = [this, window] { closeWindow(window); };
    ops << open;

    BenchOperation previous;
    previous.name = QStringLiteral("previous in ") + window;
    // The last document is opened once; each run then goes one further back from where the run
    // before it stopped, so the runs load different documents.
    previous.prepare = [this, window] { onLastDocument(window); };
    // Brought up again before each run to refresh m_window, a plain pointer that is not valid once
    // the window has been closed.
    previous.before = [this, window] { m_window = bringUp(window); };
    previous.run = [this, window] {
        press(m_window, "PrevBttn");
        m_results.previousDocNo[window] = m_window->loadedDocNo();
    };
    ops << previous;

    BenchOperation next;
    next.name = QStringLiteral("next in ") + window;
    next.prepare = [this, window] { onLastDocument(window); };
    next.before = [this, window] {
        m_window = bringUp(window);
        // A store that answers with the same number has no later document. If 10 is the last, the
        // untimed step goes to 9 and the timed one returns to 10.
        const qint64 shown = m_window->loadedTranNo();
        // At the last document ">>" stays put; step back first so every run moves.
        if (m_window->store().next(shown) == shown)
            press(m_window, "PrevBttn");
    };
    next.run = [this, window] {
        press(m_window, "NextBttn");
        m_results.nextDocNo[window] = m_window->loadedDocNo();
    };
    ops << next;

    BenchOperation find;
    find.name = QStringLiteral("find list ") + window;
    find.before = [this, window] { m_window = bringUp(window); };
    find.run = [this, window] {
        // What the window's "Find" button shows, without waiting for a choice.
        DocumentWindow* w = m_window;
        // The find window is a child of the document window but owned by m_find. It has to be
        // reset before the document window closes, or both would delete it; after does that ahead
        // of finish.
        m_find = std::make_unique<FindWindow>(*w->params().find, w->context(), *w, w);
        m_find->show();
        settle();
        auto* grid = m_find->findChild<QTableView*>(QStringLiteral("TranGrid"));
        // -1 marks a missing grid or model, which 0 would confuse with an empty list.
        m_results.findRows[window] = grid && grid->model() ? grid->model()->rowCount() : -1;
    };
    find.after = [this] { m_find.reset(); };
    find.finish = [this, window] { closeWindow(window); };
    ops << find;
    return ops;
}

// ---------------------------------------------------------------------------- figures

BenchOperation BenchOperations::partyBalance()
{
    BenchOperation op;
    op.name = QStringLiteral("party balance");
    // Makes the choice ahead of time; the run then finds it stored and times the balance alone.
    op.prepare = [this] { busy(); };
    op.run = [this] {
        const AppContext& ctx = m_book.ctx();
        m_results.partyBalance =
            PartyBalance::text(PartyBalance::balance(*ctx.AppConn, ctx.FYID, busyCustomer()));
    };
    op.note = [this] { return QStringLiteral("customer ") + busyCustomer(); };
    return op;
}

BenchOperation BenchOperations::stockPanel(bool oneParty)
{
    BenchOperation op;
    op.name = oneParty ? QStringLiteral("stock panel") : QStringLiteral("stock panel all parties");
    // The panel is built here, so the run times the reading of the figures and their display but
    // not the construction. Both stock panel rows use the one m_panel member, and each makes its
    // own and drops it in finish.
    op.prepare = [this] {
        busy();
        m_panel = std::make_unique<StockPanel>(m_book.ctx().ProgramDir, QVector<StockPanel::HistoryColumn>{});
    };
    // What the sale invoice shows when an item is picked for the customer, or before a customer
    // is chosen.
    op.run = [this, oneParty] {
        const AppContext& ctx = m_book.ctx();
        StockPanel::Info info;
        const Busy& b = busy();
        info.itemCode = b.item;
        info.balanceText =
            StockInfo::balanceText(StockInfo::stockBalance(*ctx.AppConn, ctx, b.item), b.itemUnit);
        // An empty customer asks for the history of all parties, which is what the second row
        // measures.
        info.history = StockInfo::saleHistory(*ctx.AppConn, ctx.FYID, TradePosting::SaleInvoiceType, b.item,
                                              oneParty ? b.customer : QString());
        // The first row of the history supplies the last price; with no history the price stays
        // unset.
        if (!info.history.isEmpty())
            info.lastPrice = info.history.value(0, QStringLiteral("Rate"));
        m_panel->showInfo(info);
        m_results.stockBalance = info.balanceText;
        (oneParty ? m_results.stockHistoryRows : m_results.allPartiesHistoryRows) =
            info.history.recordCount();
    };
    op.finish = [this] { m_panel.reset(); };
    op.note = [this, oneParty] {
        return oneParty ? QStringLiteral("item %1 for %2").arg(busyItem(), busyCustomer())
                        : QStringLiteral("item %1").arg(busyItem());
    };
    return op;
}

BenchOperation BenchOperations::dashboardFigures(const QString& name, bool atLastDay)
{
    // Up to the last day the year's sums are nearly whole; a day inside the year sums a part.
    BenchOperation op;
    op.name = name;
    // The day is not known until prepare runs, so run and note share it through a pointer; a plain
    // copy taken here would stay an invalid date.
    auto day = std::make_shared<QDate>();
    op.prepare = [this, day, atLastDay] { *day = atLastDay ? lastDay() : midYearDay(); };
    op.run = [this, day, atLastDay] {
        (atLastDay ? m_results.dashboardFigures : m_results.midYearDashboardFigures) =
            DashboardFigures::texts(m_book.ctx(), *day);
    };
    op.note = [day] { return QStringLiteral("day ") + day->toString(Qt::ISODate); };
    return op;
}

BenchOperation BenchOperations::welcomeRefresh()
{
    // What the welcome window's refresh does: the figures into its labels, then the item list again.
    BenchOperation op;
    op.name = QStringLiteral("welcome window refresh");
    op.prepare = [this] {
        // The welcome window on the year's last day with documents: the heaviest day to sum up to.
        QWidget* welcome = m_book.main().bringUp(WelcomeWindow);
        if (!welcome)
            throw DbError(QStringLiteral("The welcome window did not open."));
        // The date is set before quiet() so that work armed by opening the window or changing its
        // day does not fall into the timed refresh.
        if (auto* day = welcome->findChild<QDateEdit*>(QStringLiteral("PositionDt")))
            day->setDate(lastDay());
        m_book.quiet();
    };
    op.run = [this] {
        // Looked up at each run and not when the row is built, since the timer is missing from the
        // context until the welcome window has supplied it.
        OneShotTimer* today = m_book.ctx().TodayTimer;
        if (!today)
            throw DbError(QStringLiteral("The welcome window has no refresh."));
        // Armed and then fired by hand, so that the refresh happens inside the run and not at some
        // later timeout.
        today->arm();
        today->fire();
        settle();
    };
    op.after = [this] {
        QWidget* welcome = m_book.main().bringUp(WelcomeWindow);
        const auto* day = welcome->findChild<QDateEdit*>(QStringLiteral("PositionDt"));
        // Taken from the window and not from lastDay(), so the note tells the day the figures were
        // really shown for.
        m_results.dashboardDay = day ? day->date() : QDate();
        // Cleared first, so a label that is no longer found does not keep the text of an earlier
        // run.
        m_results.dashboard.clear();
        for (const QString& name : DashboardFigures::labelNames())
            if (const auto* label = welcome->findChild<QLabel*>(name))
                m_results.dashboard.insert(name, label->text());
    };
    op.note = [this] { return QStringLiteral("day ") + m_results.dashboardDay.toString(Qt::ISODate); };
    return op;
}

BenchOperation BenchOperations::itemSearch()
{
    // What the Search Item window does when it comes up with the welcome window's search text:
    // the search and the filled list, shown.
    BenchOperation op;
    op.name = QStringLiteral("item search ") + searchWord();
    // std::function needs lambdas that can be copied, which a captured unique_ptr would prevent;
    // the shared holder lets run fill it and after empty it.
    auto window = std::make_shared<std::unique_ptr<SearchItem>>();
    op.run = [this, window] {
        *window = std::make_unique<SearchItem>(m_book.ctx(), searchWord(), &m_book.main());
        (*window)->show();
        settle();
    };
    op.after = [this, window] {
        const auto* grid = (*window)->findChild<QTableWidget*>(QStringLiteral("ItemGrid"));
        // The rows are counted while the window still exists; it is closed and deleted right
        // after, so each run builds its own.
        m_results.searchRows = grid ? grid->rowCount() : -1;
        (*window)->close();
        window->reset();
    };
    op.note = [this] { return QStringLiteral("%1 items").arg(m_results.searchRows); };
    return op;
}

BenchOperation BenchOperations::costJob()
{
    BenchOperation op;
    op.name = QStringLiteral("cost job");
    // The job writes the items' costs; they are put back as they were.
    op.prepare = [this] {
        // Emptied first because the loop appends; costs kept from an earlier prepare would
        // otherwise be written back too.
        m_costs.clear();
        const Recordset rs =
            m_book.db().query(QStringLiteral("SELECT ItemCode, ValuationCost2 FROM StockLevel3"));
        // The cost stands before the code, as the pair is bound in this order to the two
        // placeholders of the update in finish.
        for (int r = 0; r < rs.recordCount(); ++r)
            m_costs.append({rs.value(r, 1), rs.value(r, 0)});
    };
    op.run = [this] {
        const AppContext& ctx = m_book.ctx();
        m_results.costItems = CostJob::recompute(*ctx.AppConn, ctx.FYID, ctx.FYEnd, ctx.InvMove);
    };
    op.finish = [this] {
        const Database& db = m_book.db();
        // One transaction covers all the items, so the costs are put back with a single commit
        // instead of one for each item.
        Transaction t(db);
        for (const QVariantList& cost : m_costs)
            db.exec(QStringLiteral("UPDATE StockLevel3 SET ValuationCost2 = ? WHERE ItemCode = ?"), cost);
        t.commit();
    };
    return op;
}

BenchOperation BenchOperations::cachedLists()
{
    BenchOperation op;
    op.name = QStringLiteral("cached lists");
    op.run = [this] {
        AppContext& ctx = m_book.ctx();
        // The second list is not loaded when the first one fails, and either failure ends the row
        // with the same message.
        if (!CachedLists::reloadAccList(ctx, &m_book.main()) ||
            !CachedLists::reloadInvList(ctx, &m_book.main()))
            throw DbError(QStringLiteral("The cached lists did not load."));
        m_results.accListRows = ctx.AccListRst.recordCount();
        m_results.invListRows = ctx.InvListRst.recordCount();
    };
    return op;
}

// ---------------------------------------------------------------------------- posting

QVector<SaleInvoiceLine> BenchOperations::itemLines(int count, bool sellingPrice) const
{
    // The items the book's latest lines hold, as its own documents spread them through the list:
    // items next to each other in code would share the kept sums' pages, which a real
    // document's seldom do. A book with few lines fills up from the list in code order.
    const QString columns = QStringLiteral(
        "SELECT i.ItemCode, ItemName, Unit, SellingPrice, PurchasePrice, Packing FROM StockLevel3 i");
    // In SQL a comparison with null is not true, so without COALESCE an item with no category or
    // no status would drop out. Service items and items with a status other than 0 are left out on
    // purpose.
    const QString stock = QStringLiteral(" COALESCE(i.CatID, '') <> ? AND COALESCE(i.\"Status\", 0) = 0");
    // Looks at the newest 20 stock rows per wanted line, 1,000 of them for 50 lines, and keeps
    // each item once with its newest row. The limit keeps the query from going through the whole
    // stock flow. The three parameters follow the order of the placeholders: rows looked at,
    // service category, items wanted.
    Recordset items = m_book.db().query(
        columns +
            QStringLiteral(" JOIN (SELECT ItemCode, MAX(FlowId) AS Latest FROM (SELECT ItemCode, FlowId"
                           " FROM StockFlow ORDER BY FlowId DESC LIMIT ?) l GROUP BY ItemCode) f"
                           " ON f.ItemCode = i.ItemCode WHERE") +
            stock + QStringLiteral(" ORDER BY f.Latest DESC LIMIT ?"),
        {20 * count, CategoryChart::ServiceCode, count});
    if (items.recordCount() < count) {
        // Twice the count is enough because fewer than count items are already there. With 15 of
        // 20 found, at most 15 of the 40 listed can be repeats, which leaves 25 for the 5 places.
        const Recordset listed = m_book.db().query(columns + QStringLiteral(" WHERE") + stock +
                                                       QStringLiteral(" ORDER BY i.ItemCode LIMIT ?"),
                                                   {CategoryChart::ServiceCode, 2 * count});
        for (int r = 0; r < listed.recordCount() && items.recordCount() < count; ++r)
            if (items.indexOf(QStringLiteral("ItemCode"), listed.value(r, QStringLiteral("ItemCode"))) < 0)
                items.append(Recordset(listed.columns(), {listed.row(r)}));
    }
    // Checked before the loop below, which divides by the number of items.
    if (items.recordCount() == 0)
        throw DbError(QStringLiteral("The book has no stock items."));
    const QString price = sellingPrice ? QStringLiteral("SellingPrice") : QStringLiteral("PurchasePrice");
    QVector<SaleInvoiceLine> lines;
    for (int n = 0; n < count; ++n) {
        const int r = n % items.recordCount();
        using L = SaleInvoiceLine;
        SaleInvoiceLine line;
        line[L::ItemCode] = items.value(r, QStringLiteral("ItemCode"));
        line[L::ItemName] = items.value(r, QStringLiteral("ItemName"));
        line[L::Crtn] = double(1 + n % 5);
        line[L::Bonus] = 0.0;
        line[L::Unit] = items.value(r, QStringLiteral("Unit"));
        // Holds the rate at 1 or more, so an item without a price still gives a line with an
        // amount.
        line[L::Rate] = std::max(1.0, items.value(r, price).toDouble());
        line[L::DiscRate] = 0.0;
        line[L::SchemeQty] = 0.0;
        line[L::FOC] = 0.0;
        line[L::Packing] = items.value(r, QStringLiteral("Packing"));
        SaleInvoiceMath::calcLine(line);
        lines << line;
    }
    return lines;
}

// The common shape of the posting rows: the document is made once in prepare, its number is taken
// before each run, the run builds the postings and saves them, and after counts the stored lines
// and removes the document. Callers supply the making and the posting; the optional lines function
// is for documents whose stored rows are not their own lines one for one.
BenchOperation BenchOperations::postAndRemove(const QString& name, int tranType,
                                              const DocumentStore::Lines& stored,
                                              std::function<void()> prepare, Build post,
                                              std::function<int(const LoadedDocument&)> lines)
{
    BenchOperation op;
    op.name = name;
    // Filled in prepare and not here, so the store is made on the connection and year the context
    // holds when the row starts.
    auto store = std::make_shared<std::optional<DocumentStore>>();
    auto docNo = std::make_shared<qint64>(0);
    op.prepare = [this, store, tranType, stored, prepare] {
        store->emplace(*m_book.ctx().AppConn, tranType, m_book.ctx().FYID, stored);
        prepare();
    };
    // Read outside the run, so finding the number is not part of the posting's time.
    op.before = [store, docNo] { *docNo = (*store)->nextDocNo(); };
    op.run = [this, name, store, docNo, post] {
        // The name is the key under which after finds the number again, so two posting rows need
        // different names to keep their results apart.
        m_results.posted[name].tranNo = (*store)->save(post(*docNo)).tranNo;
    };
    op.after = [this, name, store, lines] {
        Results::Posted& posted = m_results.posted[name];
        const std::optional<LoadedDocument> saved = (*store)->load(posted.tranNo);
        // -1 tells that the saved document could not be read back; otherwise the caller's own
        // count is used if there is one, else the number of stored rows.
        posted.lines = !saved ? -1 : lines ? lines(*saved) : saved->lines.recordCount();
        (*store)->remove(posted.tranNo);
    };
    return op;
}

// Both forms post the same document. The typed one gets an extra step that reads beforehand what
// the window would have read while the lines were entered, so the two rows show what that reading
// does to the save.
BenchOperation BenchOperations::postInvoice(bool typed)
{
    auto invoice = std::make_shared<SaleInvoice>();
    auto prepare = [this, invoice] {
        AppContext& ctx = m_book.ctx();
        *invoice = SaleInvoice();
        invoice->date = lastDay();
        invoice->incomeCode = SalesAccount;
        invoice->incomeName = QStringLiteral("Sales");
        // A book whose customers have no lines this year still gets an invoice, made out to the
        // walk-in customer.
        invoice->partyCode = busyCustomer().isEmpty() ? QString::number(WalkInCustomer) : busyCustomer();
        invoice->partyName = QStringLiteral("Benchmark");
        invoice->terms = QStringLiteral("30");
        invoice->locationId = ctx.SLocation;
        invoice->desc = QStringLiteral("benchmark");
        invoice->lines = itemLines(InvoiceLines, true);
    };
    // The totals and postings are worked out inside the timed run, as part of saving. The number
    // is written into the shared invoice, which is used again for each run with just this field
    // changed.
    auto post = [this, invoice](qint64 docNo) {
        const AppContext& ctx = m_book.ctx();
        invoice->docNo = QString::number(docNo);
        const SaleInvoiceTotals totals = SaleInvoiceMath::calcTotals(*invoice, ctx.CurrencyName);
        return TradePosting::postSaleInvoice(*invoice, totals, ctx, true, QDateTime::currentDateTime());
    };
    const QString name = QStringLiteral("post %1-line invoice").arg(InvoiceLines);
    // The suffix keeps the two rows' results under separate names.
    BenchOperation op =
        postAndRemove(typed ? name + QStringLiteral(", its lines typed first") : name,
                      TradePosting::SaleInvoiceType, DocumentStore::Lines::stockFlow(), prepare, post);
    // What the invoice window reads from its new number to the last line: the number; as the party
    // is chosen, the ends the document's own rows go to, the income account's rows and the party's
    // balance, ledger rows and open items; and for each line the stock panel's figures as its item
    // is picked and the rows its save will write as it is put on the line.
    if (typed)
        op.typed = [this, invoice] {
            const AppContext& ctx = m_book.ctx();
            const Database& db = *ctx.AppConn;
            // The store inside postAndRemove is out of reach here, so a second one is made for the
            // sake of the read; the number it finds is not used.
            DocumentStore(db, TradePosting::SaleInvoiceType, ctx.FYID, DocumentStore::Lines::stockFlow())
                .nextDocNo();
            const int type = TradePosting::SaleInvoiceType;
            SaveReadAhead::document(db, {ctx.FYID, type, invoice->date});
            SaveReadAhead::accountLine(db, {ctx.FYID, type, invoice->date, invoice->incomeCode.toLongLong()});
            PartyBalance::balance(db, ctx.FYID, invoice->partyCode);
            SaveReadAhead::accountLine(db, {ctx.FYID, type, invoice->date, invoice->partyCode.toLongLong()});
            SaveReadAhead::party(db, {ctx.FYID, type, invoice->date, invoice->partyCode.toLongLong()});
            // Goes line by line as typing would, so an item that stands on two lines is asked for
            // twice.
            for (const SaleInvoiceLine& line : invoice->lines) {
                const QString item = line[SaleInvoiceLine::ItemCode].toString();
                StockInfo::stockBalance(db, ctx, item);
                StockInfo::saleHistory(db, ctx.FYID, TradePosting::SaleInvoiceType, item, invoice->partyCode);
                // An invoice without a location reads ahead for location 0.
                SaveReadAhead::stockLine(db, {ctx.FYID, TradePosting::SaleInvoiceType, invoice->date, item,
                                              invoice->locationId.value_or(0)});
            }
        };
    return op;
}

// The invoice of the row above posted before each run, untimed; the run deletes it as the
// window's Delete does, the kept sums' triggers with it.
BenchOperation BenchOperations::deleteInvoice()
{
    // A second posting row that is not listed itself; its steps are borrowed. It has its own
    // invoice and store, but its name equals that of the listed row, so it overwrites that row's
    // transaction number in m_results and leaves its line count alone.
    const BenchOperation posting = postInvoice();
    BenchOperation op;
    op.name = QStringLiteral("delete %1-line invoice").arg(InvoiceLines);
    auto store = std::make_shared<std::optional<DocumentStore>>();
    auto gone = std::make_shared<bool>(false);
    // The borrowed prepare makes the invoice and its own store; the store made here is the one
    // that deletes.
    op.prepare = [this, posting, store] {
        posting.prepare();
        store->emplace(*m_book.ctx().AppConn, TradePosting::SaleInvoiceType, m_book.ctx().FYID,
                       DocumentStore::Lines::stockFlow());
    };
    // The posting's after step is not called anywhere in this row, because it would remove the
    // document before the timed delete could.
    op.before = [posting] {
        posting.before();
        posting.run();
    };
    op.run = [this, posting, store] { (*store)->remove(m_results.posted[posting.name].tranNo); };
    // Tries to load the deleted number, so the note reports what the book holds and not merely
    // that remove returned.
    op.after = [this, posting, store, gone] {
        *gone = !(*store)->load(m_results.posted[posting.name].tranNo).has_value();
    };
    op.note = [gone] { return *gone ? QStringLiteral("deleted") : QStringLiteral("still there"); };
    return op;
}

// The stock rewrite as the first of a process whose book an earlier process brought up to date:
// with nothing changed since, or after one invoice posted here (taken away after each run).
BenchOperation BenchOperations::firstRewrite(bool afterInvoice)
{
    // Has to be the exact name of a row the started program knows, since it is passed to it as an
    // argument.
    const QString earlier = QStringLiteral("stock running-balance rewrite, one item moved");
    auto written = std::make_shared<int>(-1);
    // Without an invoice this holds an operation whose steps are empty functions; calling one
    // would throw, so each use stands behind afterInvoice.
    auto invoiceOp = std::make_shared<BenchOperation>(afterInvoice ? postInvoice() : BenchOperation{});
    BenchOperation op;
    op.name = afterInvoice
                  ? QStringLiteral("stock running-balance rewrite, first in a process, after an invoice")
                  : QStringLiteral("stock running-balance rewrite, first in a process, nothing changed");
    op.prepare = [this, earlier, invoiceOp, afterInvoice] {
        // The other process works on the same data file and has to end before this one goes on, as
        // its stored balances are what the timed rewrite starts from.
        const BenchProcess::Ended ended =
            BenchProcess::run(m_program, {m_book.dataFile(), QStringLiteral("--once"), earlier});
        // Stops the row when the process failed, since the rewrite would then be measured against
        // balances in an unknown state.
        if (!ended.ok())
            throw std::runtime_error(
                QStringLiteral("the process of \"%1\": %2").arg(earlier, ended.why()).toStdString());
        if (afterInvoice)
            invoiceOp->prepare();
    };
    if (afterInvoice) {
        // Posts the invoice outside the timing, so the run finds one document that is newer than
        // the stored balances.
        op.before = [invoiceOp] {
            invoiceOp->before();
            invoiceOp->run();
        };
        op.after = [invoiceOp] { invoiceOp->after(); };
    }
    op.run = [this, written] {
        const AppContext& ctx = m_book.ctx();
        *written = StockRunningBalances::rewrite(*ctx.AppConn, ctx.FYID, ctx.InvMove);
    };
    // The count tells whether the rewrite found anything to do, which the time alone would not
    // show.
    op.note = [written] { return QStringLiteral("%1 lines written").arg(*written); };
    return op;
}

// One function serves cash receipts and cash payments; the flag picks the voucher's mode, the
// account groups and the row's name, so these stay in step.
BenchOperation BenchOperations::postPetty(bool receipt)
{
    const PettyVoucher::Mode mode = receipt ? PettyVoucher::Mode::Receipt : PettyVoucher::Mode::Payment;
    auto voucher = std::make_shared<PettyVoucher>();
    // The voucher starts afresh here because its lines are appended; without that, preparing twice
    // would double them.
    auto prepare = [this, voucher, mode, receipt] {
        *voucher = PettyVoucher();
        voucher->mode = mode;
        voucher->date = lastDay();
        voucher->desc = QStringLiteral("benchmark");
        voucher->bankCode = QString::number(TradePosting::CashInHand);
        voucher->bankName = QStringLiteral("Cash in Hand");
        // Received as income, paid out as expenses, as the petty vouchers are.
        const Recordset accounts = m_book.db().query(
            QStringLiteral("SELECT AccCode, AccName FROM AccLevel3 WHERE Level1ID IN (?, ?) ORDER BY AccCode"
                           " LIMIT ?"),
            {receipt ? 400 : 600, receipt ? 650 : 610, DocumentLines});
        // Checked first, as the number of accounts is the divisor in the loop below.
        if (accounts.recordCount() == 0)
            throw DbError(QStringLiteral("The book has no account for petty vouchers."));
        for (int n = 0; n < DocumentLines; ++n) {
            const int r = n % accounts.recordCount();
            // The amounts run from 100 to 149 over the 50 lines, so no two are alike even where an
            // account comes round again.
            voucher->lines << PettyVoucher::Line{0, accounts.value(r, 0), accounts.value(r, 1), QVariant(),
                                                 100.0 + n};
        }
    };
    auto post = [this, voucher](qint64 docNo) {
        voucher->docNo = QString::number(docNo);
        return voucher->post(m_book.ctx(), QDateTime::currentDateTime());
    };
    // The store's lines hold the cash line too; the voucher's own are the account lines.
    auto lines = [mode](const LoadedDocument& doc) {
        return int(PettyVoucher::fromLoaded(mode, doc).lines.size());
    };
    return postAndRemove(QStringLiteral("post %1-line %2")
                             .arg(DocumentLines)
                             .arg(receipt ? QStringLiteral("CashReceipts") : QStringLiteral("CashPayments")),
                         PettyVoucher::tranType(mode), PettyVoucher::storeLines(), prepare, post, lines);
}

// Adding, reducing and transferring share the document; the mode sets its type, its stored line
// layout and the window name in the row's name.
BenchOperation BenchOperations::postStock(StockDocument::Mode mode)
{
    auto document = std::make_shared<StockDocument>();
    auto prepare = [this, document, mode] {
        const AppContext& ctx = m_book.ctx();
        *document = StockDocument();
        document->mode = mode;
        document->date = lastDay();
        document->location = ctx.SLocation;
        document->desc = QStringLiteral("benchmark");
        if (mode == StockDocument::Mode::Transfer) {
            // Takes the lowest location other than the current one. MIN gives null when there is
            // no other, which ends the row before anything is posted.
            const QVariant to = m_book.db().scalar(
                QStringLiteral("SELECT MIN(LocationID) FROM StockLocation WHERE LocationID <> ?"),
                {ctx.SLocation});
            if (to.isNull())
                throw DbError(QStringLiteral("The book has one stock location; a transfer needs two."));
            document->locationTo = to.toInt();
        }
        // At cost, as the stock windows price their lines.
        document->lines = itemLines(DocumentLines, false);
    };
    auto post = [this, document](qint64 docNo) {
        const AppContext& ctx = m_book.ctx();
        document->docNo = QString::number(docNo);
        return StockDocumentPosting::post(*document, document->totals(ctx.CurrencyName), ctx, true,
                                          QDateTime::currentDateTime());
    };
    // The line layout comes from the stock window's own parameters, so the store writes the rows
    // as that window would.
    return postAndRemove(
        QStringLiteral("post %1-line %2").arg(DocumentLines).arg(StockDocumentWindow::nameOf(mode)),
        StockDocument::tranType(mode), StockDocumentWindow::paramsOf(mode).lines, prepare, post);
}

// Works for both sides through ReturnSide. The lambdas refer to that object instead of copying it,
// so it has to live as long as the operation does.
BenchOperation BenchOperations::postReturn(bool sale)
{
    const ReturnSide& side = sale ? ReturnSide::saleReturn() : ReturnSide::purchaseReturn();
    const QString window = sale ? QStringLiteral("SaleReturns") : QStringLiteral("PurchaseReturns");
    auto doc = std::make_shared<SaleInvoice>();
    auto against = std::make_shared<QString>();
    auto prepare = [this, doc, against, &side] {
        const AppContext& ctx = m_book.ctx();
        // A return names an open invoice (bill) of its party: the busy customer's latest, a
        // vendor's latest bill. It lowers that one's open amount only until it is removed.
        const PendingQuery pending(
            m_book.db(), side.sale ? PendingQuery::Side::Receivable : PendingQuery::Side::Payable, ctx.FYID);
        Recordset open;
        // The busy customer is tried first; with none chosen, or none of its invoices open, an
        // open document of any party will do. Purchase returns go straight to the second query.
        if (side.sale && !busyCustomer().isEmpty())
            open = pending.open(busyCustomer().toLongLong());
        if (open.isEmpty())
            open = pending.open();
        if (open.isEmpty())
            throw DbError(side.sale ? QStringLiteral("The book has no open sale invoice to return against.")
                                    : QStringLiteral("The book has no open bill to return against."));
        // The latest with goods enough left to take back on every line.
        QString number;
        // Goes from the last row back to the first and stops at the first document that yields
        // lines. The condition looks at doc->lines, so the search relies on starting with a
        // document that has none.
        for (int last = open.recordCount() - 1; last >= 0 && doc->lines.isEmpty(); --last) {
            number = QString::number(open.value(last, QStringLiteral("DocNo")).toLongLong());
            const QString date = open.value(last, QStringLiteral("TranDate")).toString().left(10);
            *doc = SaleInvoice();
            doc->date = lastDay();
            doc->incomeCode = side.defaultAccount;
            doc->incomeName = side.sale ? QStringLiteral("Sale Returns") : QStringLiteral("Purchase Returns");
            doc->partyCode = QString::number(open.value(last, QStringLiteral("PartyCode")).toLongLong());
            doc->partyName = QStringLiteral("Benchmark");
            doc->locationId = ctx.SLocation;
            doc->desc = QStringLiteral("benchmark");
            // The reference to the returned document goes into different fields on the two sides:
            // a sale return holds the invoice number in d1, a purchase return holds the bill
            // number in d2 and the vendor's own number in d1.
            if (side.sale) {
                doc->d1 = number;
                doc->d1Date = date;
            } else {
                // The vendor's bill number and date as the bill holds them, as the window fills them in.
                doc->d2 = number;
                doc->d2Date = date;
                doc->d1 = open.value(last, QStringLiteral("VendorInvNo")).toString();
                doc->d1Date = m_book.db()
                                  .scalar(QStringLiteral("SELECT D1Date FROM Transactions WHERE TranNo = ?"),
                                          {open.value(last, QStringLiteral("TranNo"))})
                                  .toString();
            }
            // Comes after the references are filled in, because the limit on what may be returned
            // is worked out from the document they name. An empty result sends the loop on to the
            // next older document.
            doc->lines = returnLines(m_book.db(), side, *doc, ctx.FYID, DocumentLines);
        }
        // Reached without lines when no open document had enough left for all 50 lines at a
        // hundredth or more each.
        if (doc->lines.isEmpty())
            throw DbError(side.sale
                              ? QStringLiteral("The book has no open sale invoice with goods to return.")
                              : QStringLiteral("The book has no open bill with goods to return."));
        *against =
            QStringLiteral("%1 %2 of %3")
                .arg(side.sale ? QStringLiteral("against sale invoice") : QStringLiteral("against bill"),
                     number, doc->partyCode);
    };
    auto post = [this, doc, &side](qint64 docNo) {
        const AppContext& ctx = m_book.ctx();
        doc->docNo = QString::number(docNo);
        return ReturnPosting::post(side, *doc, ReturnPosting::totals(*doc, ctx.CurrencyName), ctx, true,
                                   QDateTime::currentDateTime());
    };
    BenchOperation op = postAndRemove(QStringLiteral("post %1-line %2").arg(DocumentLines).arg(window),
                                      side.tranType, ReturnWindow::returnParams(side).lines, prepare, post);
    // Tells which invoice or bill was used, as the choice depends on the book and affects how
    // comparable two timings are.
    op.note = [against] { return *against; };
    return op;
}

// Makes an order, challan or purchase order without a number; the callers set that before posting.
// The party is picked with the later conversion in mind, so the same document can serve as the
// source of an invoice or a bill.
OrderChallan BenchOperations::orderChallan(int tranType, int count) const
{
    const AppContext& ctx = m_book.ctx();
    OrderChallan doc;
    doc.tranType = tranType;
    doc.date = lastDay();
    // The lowest-coded party of a main type but the one that cannot be left owing.
    auto lowest = [this](int level1, qint64 except) {
        // MIN over no rows gives null and so an empty text, which the callers test for.
        return m_book.db()
            .scalar(QStringLiteral("SELECT MIN(AccCode) FROM AccLevel3 WHERE Level1ID = ? AND AccCode <> ?"),
                    {level1, except})
            .toString();
    };
    if (doc.isPurchaseOrder()) {
        // A bill cannot leave a balance on the cash vendor.
        doc.partyCode = lowest(210, CashVendor);
        if (doc.partyCode.isEmpty())
            throw DbError(QStringLiteral("The book has no vendor to order from."));
    } else {
        // An invoice cannot leave a balance on the walk-in customer.
        doc.partyCode = busyCustomer();
        // The busiest customer may itself be the walk-in customer, so that case falls back to the
        // lowest other code just as an empty choice does.
        if (doc.partyCode.isEmpty() || doc.partyCode == QString::number(WalkInCustomer))
            doc.partyCode = lowest(120, WalkInCustomer);
        if (doc.partyCode.isEmpty())
            throw DbError(QStringLiteral("The book has no customer to order for."));
    }
    doc.partyName = QStringLiteral("Benchmark");
    doc.terms = QStringLiteral("30");
    doc.empId = 0;
    doc.locationId = ctx.SLocation;
    doc.d1 = QStringLiteral("benchmark");
    doc.desc = QStringLiteral("benchmark");
    // Purchase orders are priced at the purchase price, and orders and challans at the selling
    // price.
    doc.lines = itemLines(count, !doc.isPurchaseOrder());
    return doc;
}

// The document is made once with 50 lines and saved under a new number in each run; after takes it
// away again.
BenchOperation BenchOperations::postOrderChallan(int tranType)
{
    auto doc = std::make_shared<OrderChallan>();
    auto prepare = [this, doc, tranType] { *doc = orderChallan(tranType, DocumentLines); };
    auto post = [this, doc](qint64 docNo) {
        doc->docNo = QString::number(docNo);
        return OrderChallanPosting::post(*doc, m_book.ctx(), true, QDateTime::currentDateTime());
    };
    // A type that is neither a challan nor a purchase order gets the sale order's name. The name
    // is part of the key for the results, so the three rows have to differ.
    const QString window = tranType == OrderChallan::ChallanType         ? QStringLiteral("DeliveryChallans")
                           : tranType == OrderChallan::PurchaseOrderType ? QStringLiteral("PurchaseOrders")
                                                                         : QStringLiteral("SaleOrders");
    return postAndRemove(QStringLiteral("post %1-line %2").arg(DocumentLines).arg(window), tranType,
                         DocumentStore::Lines::stockFlow(), prepare, post);
}

BenchOperation BenchOperations::convert(Conversion::Kind kind, const QString& name)
{
    // The conversion of a source saved just before the run (untimed), as the window's button
    // converts the document it has just saved. The target and the source are removed after it.
    const Conversion::Params& p = Conversion::params(kind);
    // Holds what prepare makes for the later steps: one store for each of the two document types,
    // and the source that is saved anew before each run.
    struct Stores
    {
        std::optional<DocumentStore> sources, targets;
        OrderChallan source;
    };
    auto state = std::make_shared<Stores>();
    BenchOperation op;
    op.name = name;
    // The lambdas refer to the conversion's parameters without copying them, so these have to stay
    // alive as long as the operation.
    op.prepare = [this, state, &p] {
        const AppContext& ctx = m_book.ctx();
        state->sources.emplace(*ctx.AppConn, p.sourceType, ctx.FYID);
        state->targets.emplace(*ctx.AppConn, p.targetType, ctx.FYID);
        state->source = orderChallan(p.sourceType, InvoiceLines);
    };
    // Each run needs a source of its own, as the one before was converted and then removed. Its
    // transaction number goes into m_results, where run and after pick it up.
    op.before = [this, state, name] {
        state->source.docNo = QString::number(state->sources->nextDocNo());
        m_results.converted[name].sourceTranNo =
            state->sources
                ->save(OrderChallanPosting::post(state->source, m_book.ctx(), true,
                                                 QDateTime::currentDateTime()))
                .tranNo;
    };
    op.run = [this, name, kind] {
        // A refusal stops the row; a question (the customer's credit limit) is answered Yes.
        QString refused;
        // The first function keeps the message of a refusal for the exception below; the second
        // answers yes to any question, as nobody is there to reply.
        const ValidationChain::Prompt prompt{[&refused](const Refusal& r) { refused = r.message; },
                                             [](const Refusal&) { return true; }};
        const std::optional<Conversion::Made> made =
            Conversion::convert(m_book.ctx(), kind, m_results.converted[name].sourceTranNo, lastDay(),
                                QDateTime::currentDateTime(), prompt);
        // No value means that nothing was made. The exception leaves the run before posted is
        // given a number for this conversion.
        if (!made)
            throw DbError(QStringLiteral("The conversion was refused: %1").arg(refused));
        m_results.posted[name].tranNo = made->tranNo;
    };
    op.after = [this, state, name, &p] {
        Results::Posted& posted = m_results.posted[name];
        Results::Converted& converted = m_results.converted[name];
        // Both documents are read before either is removed, since the line count and the stamp on
        // the source are what the row reports.
        const std::optional<LoadedDocument> target = state->targets->load(posted.tranNo);
        posted.lines = target ? target->lines.recordCount() : -1;
        const std::optional<LoadedDocument> source = state->sources->load(converted.sourceTranNo);
        converted.stamp = source ? source->header.value(p.stampColumn).toString() : QString();
        // The target goes first and the source after it; if the target cannot be removed the
        // source is left too. A target that was not found is passed over here and shows as -1
        // lines.
        if ((target && !state->targets->remove(posted.tranNo)) ||
            !state->sources->remove(converted.sourceTranNo))
            throw DbError(QStringLiteral("The converted documents could not be removed."));
    };
    op.note = [state, &p] { return QStringLiteral("of a %1-line %2").arg(InvoiceLines).arg(p.sourceName); };
    return op;
}

// Times opening a tracking window and pressing its Display button, up to the painted first page.
// The full number of order lines is counted separately, since the grid holds just what it has
// fetched.
BenchOperation BenchOperations::tracking(const QString& window)
{
    BenchOperation op;
    op.name = QStringLiteral("display ") + window;
    op.before = [this, window] { closeWindow(window); };
    op.run = [this, window] {
        QWidget* w = m_book.main().bringUp(window);
        if (!w)
            throw DbError(QStringLiteral("The window %1 did not open.").arg(window));
        settle();
        // The button and the grid are looked up before the click, so a window lacking either ends
        // the row with a message.
        auto* display = w->findChild<QPushButton*>(QStringLiteral("ViewBttn"));
        auto* grid = w->findChild<QAbstractItemView*>(QStringLiteral("OrderGrid"));
        if (!display || !grid || !grid->model())
            throw DbError(QStringLiteral("The window %1 has no Display or no grid.").arg(window));
        display->click();
        settle();
        m_results.trackingShown[window] = grid->model()->rowCount();
    };
    op.after = [this, window] { closeWindow(window); };
    // The pages the grid would fetch, counted one at a time so that they never sit in memory together.
    op.finish = [this, window] {
        // Done in finish, away from the timing, and the note uses the total, so the note has to be
        // asked for after finish has run.
        OrderTracking::Pages pages(trackingOf(window), {}, 500);
        int lines = 0;
        while (!pages.atEnd())
            lines += pages.next().recordCount();
        m_results.trackingRows[window] = lines;
    };
    op.note = [this, window] {
        return QStringLiteral("%1 order lines, %2 on the first page")
            .arg(m_results.trackingRows.value(window))
            .arg(m_results.trackingShown.value(window));
    };
    return op;
}

// Times the reading of the print's rows without laying out or printing anything, so it can be set
// beside the display row of the same window.
BenchOperation BenchOperations::trackingPrintRows(const QString& window)
{
    BenchOperation op;
    op.name = QStringLiteral("print rows ") + window;
    op.run = [this, window] {
        // Read as the print reads them, a page of orders at a time.
        const Print::ReportData rows = TrackingPrint::rows(trackingOf(window), {});
        int read = 0;
        // Rows with null in their first column are not counted, so the note gives order lines and
        // not the length of the printed table.
        for (int r = 0; r < rows.rowCount(); ++r)
            if (!rows.value(r, 0).isNull())
                ++read;
        m_results.trackingPrinted[window] = read;
    };
    op.note = [this, window] {
        return QStringLiteral("%1 order lines").arg(m_results.trackingPrinted.value(window));
    };
    return op;
}

// Any name but SaleOrdersTracking gives the purchase side, so a new tracking window would need its
// own case here. The object is made anew on each call and uses the connection the context holds at
// that moment.
OrderTracking BenchOperations::trackingOf(const QString& window) const
{
    const AppContext& ctx = m_book.ctx();
    return OrderTracking(*ctx.AppConn, ctx,
                         window == QLatin1String("SaleOrdersTracking") ? OrderTracking::Side::Sale
                                                                       : OrderTracking::Side::Purchase);
}

// Keeps the whole table of account totals in the results, so the figures can be looked at after
// the run and not just their time.
BenchOperation BenchOperations::trialBalance()
{
    BenchOperation op;
    op.name = QStringLiteral("trial-balance sum");
    op.run = [this] {
        const AppContext& ctx = m_book.ctx();
        m_results.trialBalance = KeptBalances::accounts(*ctx.AppConn, ctx.FYID);
    };
    return op;
}

// Adds a financial year after the book's own, imports the opening balances into it as the timed
// step, and takes the year away again with everything posted in it. Both kinds share this path and
// differ in the import call and the row's name.
BenchOperation BenchOperations::yearImport(OpeningImport::Kind kind)
{
    const bool accounts = kind == OpeningImport::Kind::Accounts;
    struct Year
    {
        AppContext ctx;            // the book's, in the new year
        bool profitAccount = true; // the chart held the profit account before the runs
    };
    auto year = std::make_shared<Year>();
    BenchOperation op;
    op.name = accounts ? QStringLiteral("import account balances") : QStringLiteral("import stock balances");
    op.prepare = [this, year] {
        const AppContext& ctx = m_book.ctx();
        const Database& db = m_book.db();
        // The account import adds the profit account when the chart lacks it; it goes again after.
        year->profitAccount = db.scalar(QStringLiteral("SELECT COUNT(*) FROM AccLevel3 WHERE AccCode = ?"),
                                        {OpeningImport::ProfitAccount})
                                  .toInt() > 0;
        // A copy, so the new year's dates and number are set without moving the book's own context
        // off its year.
        year->ctx = ctx;
        // The new year starts the day after the old one ends and lasts twelve months: one year on
        // from its start, less a day.
        year->ctx.FYStart = ctx.FYEnd.addDays(1);
        year->ctx.FYEnd = year->ctx.FYStart.addYears(1).addDays(-1);
        year->ctx.FYID = FinancialYearStore::addYear(db, year->ctx.FYStart, year->ctx.FYEnd, ctx.AppUser);
        // Kept in the results while the year exists and set back to 0 in finish, so others can
        // tell which year holds the import.
        m_results.importYear = year->ctx.FYID;
    };
    op.run = [this, year, kind, name = op.name] {
        // The balances are read from the book's own year and written to the year in the copied
        // context; swapping the two would change the book's real year.
        const int source = m_book.ctx().FYID;
        const Database& db = m_book.db();
        m_results.imported[name] = kind == OpeningImport::Kind::Accounts
                                       ? OpeningImport::importAccounts(db, year->ctx, source)
                                       : OpeningImport::importStock(db, year->ctx, source);
    };
    op.finish = [this, year] {
        const int fyid = year->ctx.FYID;
        // The number is set to 0 once the year has been removed, so calling finish again does
        // nothing.
        if (fyid == 0)
            return;
        const Database& db = m_book.db();
        // All the deletions are committed together, so the book is not left with a year that has
        // lost part of its rows.
        Transaction t(db);
        // The lines first: their triggers take them off the kept rows, which then go with the year.
        for (const char* table : {"SubTransactions", "StockFlow", "AgingDr", "AgingCr"})
            db.exec(QStringLiteral(
                        "DELETE FROM %1 WHERE TranNo IN (SELECT TranNo FROM Transactions WHERE FYID = ?)")
                        .arg(QLatin1String(table)),
                    {fyid});
        // SQL parameters cannot stand for table names, so these are put into the text from the
        // fixed list, while the year's number is bound.
        for (const char* table : {"Transactions", "AccBalances", "StockBalances", "FinancialYear"})
            db.exec(QStringLiteral("DELETE FROM %1 WHERE FYID = ?").arg(QLatin1String(table)), {fyid});
        // Removed after the documents, whose lines may refer to it, and just when the chart lacked
        // it before; an account the book already had stays.
        if (!year->profitAccount)
            db.exec(QStringLiteral("DELETE FROM AccLevel3 WHERE AccCode = ?"),
                    {OpeningImport::ProfitAccount});
        t.commit();
        year->ctx.FYID = 0;
        m_results.importYear = 0;
    };
    op.note = [this, name = op.name] {
        const OpeningImport::Result r = m_results.imported.value(name);
        // Invoices and bills are mentioned when the import made at least one of either; otherwise
        // the note gives the lines alone.
        return r.invoices + r.bills > 0 ? QStringLiteral("%1 lines, %2 invoices, %3 bills")
                                              .arg(r.lines)
                                              .arg(r.invoices)
                                              .arg(r.bills)
                                        : QStringLiteral("%1 lines").arg(r.lines);
    };
    return op;
}
