/*
 * Values the stock and carries the result into the year-closing transaction while a report runs.
 * read() fetches the sums per item, costsOn() turns them into average costs, and the value()
 * overloads all end in the one that multiplies quantities by costs. ClosingStockRun builds on
 * these: its constructor commits any repairs, then opens a second transaction and writes the run's
 * figures. finish() replaces them with the year-end figures and commits, so a run that ends
 * without it leaves only the repairs behind.
 */
#include "stock/ClosingStock.h"

#include "data/FinancialYearStore.h"
#include "shell/AppContext.h"
#include "stock/CostJob.h"
#include "stock/StockMoves.h"

#include <QDateTime>

namespace ClosingStock {

namespace {

// The name goes into the SQL text, since a column cannot be a bound value; only these two fixed
// names can come out.
QString costColumn(Cost cost)
{
    return cost == Cost::Current ? QStringLiteral("ValuationCost2") : QStringLiteral("valuationCost1");
}

} // namespace

Stock read(const Database& db, int fyid, const KeptBalances::Span& span, const QString& invMove)
{
    const std::optional<KeptBalances::ItemStockFigures> f =
        KeptBalances::itemStockFigures(StockMoves::typesOf(invMove));
    // Without matching figures there is no quantity column to read, so the run stops here rather
    // than value the wrong movements.
    if (!f)
        throw DbError(QStringLiteral("The stock movement condition is not recognised."));
    // The order is fixed: the loop below reads the sums by position, 0 to 6, into the fields of
    // ItemStock in their declared order.
    const QStringList figures{f->qty,
                              QStringLiteral("BoughtQty"),
                              QStringLiteral("BoughtValue"),
                              QStringLiteral("BoughtLines"),
                              f->averagedQty,
                              f->averagedValue,
                              f->averagedLines};
    const QHash<QString, QList<double>> sums = KeptBalances::itemStock(db, fyid, span, figures);
    Stock out;
    out.reserve(sums.size());
    for (auto s = sums.cbegin(); s != sums.cend(); ++s)
        out.insert(s.key(),
                   {s->at(0), s->at(1), s->at(2), qint64(s->at(3)), s->at(4), s->at(5), qint64(s->at(6))});
    return out;
}

void add(Stock& stock, const Stock& later)
{
    for (auto l = later.cbegin(); l != later.cend(); ++l) {
        // An item found only in the later span starts from zeros here. Sums are added rather than
        // averages, so a cost worked out afterwards is weighted over both spans.
        ItemStock& s = stock[l.key()];
        s.qty += l->qty;
        s.inQty += l->inQty;
        s.inValue += l->inValue;
        s.inLines += l->inLines;
        s.averagedQty += l->averagedQty;
        s.averagedValue += l->averagedValue;
        s.averagedLines += l->averagedLines;
    }
}

QHash<QString, double> costsOn(const Stock& upTo, const Stock& year)
{
    QHash<QString, double> costs;
    costs.reserve(year.size());
    // First every item with cost-bearing stock-in during the year gets 0; the second pass
    // overwrites that for those already bought by the day. An item with 10 units bought for 50
    // gets 5.0, and one bought only later keeps 0.
    for (auto y = year.cbegin(); y != year.cend(); ++y)
        if (y->inLines > 0)
            costs.insert(y.key(), 0.0);
    for (auto s = upTo.cbegin(); s != upTo.cend(); ++s)
        if (s->inLines > 0)
            costs.insert(s.key(), s->inQty > 0 ? s->inValue / s->inQty : 0.0);
    return costs;
}

ItemCosts itemCosts(const Database& db, Cost cost)
{
    ItemCosts out;
    // Every statement reads every item: no values are made of the cells.
    db.scan(QStringLiteral("SELECT ItemCode, %1, CASE WHEN COALESCE(ValuationType, 0) <> 0 THEN 1 ELSE 0 END "
                           "FROM StockLevel3"
                           " WHERE UPPER(COALESCE(CatID, '')) <> 'SERVICE'")
                .arg(costColumn(cost)),
            {}, [&out](const ScanRow& row) {
                // Both spellings are kept: the folded code finds the item in the stock and cost
                // hashes, the stored one goes back to the database when a cost is written.
                const QString stored = QString::fromUtf8(row.text(0));
                out << ItemCost{KeptBalances::foldedCode(stored), stored, row.real(1), row.real(2) != 0};
            });
    return out;
}

ItemCosts storeCosts(const Database& db, const QHash<QString, double>& costs, Cost cost, int* written)
{
    ItemCosts items = itemCosts(db, cost);
    QList<std::pair<QString, double>> changes;
    for (ItemCost& item : items) {
        // Items not valued at weighted average keep their stored cost, even when costs holds one
        // for them.
        if (!item.weighted)
            continue;
        const auto found = costs.constFind(item.code);
        if (found == costs.cend())
            continue;
        // The copy in memory is changed along with the list to write, so the chart need not be
        // read again for the result.
        item.cost = *found;
        changes.append({item.stored, *found});
    }
    const int count = CostJob::write(db, changes, costColumn(cost));
    if (written)
        *written = count;
    return items;
}

double value(const ItemCosts& items, const Stock& stock, const QHash<QString, double>& averages)
{
    // Each item's quantity times its cost, as the stock lines would give one line at a time.
    double total = 0;
    for (const ItemCost& item : items) {
        const auto found = stock.constFind(item.code);
        if (found == stock.cend())
            continue;
        const auto average = averages.constFind(item.code);
        // With a quantity of 10, a stored cost of 3 and an average of 2.5, a weighted item adds 25
        // and any other adds 30. A negative quantity lowers the total.
        total += found->qty * (item.weighted && average != averages.cend() ? *average : item.cost);
    }
    return total;
}

double value(const Database& db, const Stock& stock, Cost cost, const QHash<QString, double>& averages)
{
    return value(itemCosts(db, cost), stock, averages);
}

double value(const Database& db, int fyid, const KeptBalances::Span& span, const QString& invMove, Cost cost)
{
    return value(db, read(db, fyid, span, invMove), cost);
}

double yearEndValue(const Database& db, const Stock& year)
{
    return yearEndValue(itemCosts(db), year);
}

double yearEndValue(const ItemCosts& items, const Stock& year)
{
    // The year serves as both spans, so the costs cover all its purchases, and they override the
    // stored ones without being written.
    return value(items, year, costsOn(year, year));
}

double yearEndValue(const AppContext& ctx)
{
    return yearEndValue(*ctx.AppConn, read(*ctx.AppConn, ctx.FYID, {QDate(), ctx.FYEnd}, ctx.InvMove));
}

} // namespace ClosingStock

using FinancialYearStore::ClosingStockAccount;
using FinancialYearStore::ClosingStockContraAccount;

namespace {

// Only what differs is written: an update, even of a value to itself, has SQLite build every
// trigger of the documents or lines first, and a run on unchanged books finds it as it stands.
void writeClosing(const Database& db, qint64 tranNo, const QDate& date, double amount)
{
    const QString day = date.toString(Qt::ISODate);
    auto differs = [&db](const QString& sql, const QVariantList& params) {
        return db.scalar(QStringLiteral("SELECT EXISTS (") + sql + ')', params).toBool();
    };
    // IS DISTINCT FROM treats a NULL date as different, where <> would give NULL and leave the row
    // unrepaired.
    if (differs(QStringLiteral("SELECT 1 FROM Transactions WHERE TranNo = ? AND TranDate IS DISTINCT FROM ?"),
                {tranNo, day}))
        db.exec(QStringLiteral("UPDATE Transactions SET TranDate = ? WHERE TranNo = ?"), {day, tranNo});
    // Both lines get the same amount, one as debit and one as credit, which keeps the transaction
    // balanced.
    const QList<std::pair<QString, qint64>> sides{{QStringLiteral("Debit"), ClosingStockAccount},
                                                  {QStringLiteral("Credit"), ClosingStockContraAccount}};
    for (const auto& [column, account] : sides)
        if (differs(QStringLiteral("SELECT 1 FROM SubTransactions WHERE TranNo = ? AND AccCode = ? AND %1 IS "
                                   "DISTINCT FROM ?")
                        .arg(column),
                    {tranNo, account, amount}))
            db.exec(QStringLiteral("UPDATE SubTransactions SET %1 = ? WHERE TranNo = ? AND AccCode = ?")
                        .arg(column),
                    {amount, tranNo, account});
}

} // namespace

// The context and its connection are held by reference, so both must outlive the run.
ClosingStockRun::ClosingStockRun(const AppContext& ctx, const QDate& endDate,
                                 std::optional<double> openingValue, std::optional<double> closingValue,
                                 std::optional<double> yearEndValue)
    : m_ctx(ctx), m_db(*ctx.AppConn), m_yearEnd(yearEndValue), m_endDate(endDate)
{
    if (!endDate.isValid())
        throw DbError(QStringLiteral("The closing stock needs a valid date."));

    // A missing transaction or line is made again for good, valued at the year's end, before
    // the run: a run that fails must not take the repair with it.
    {
        Transaction repair(m_db);
        // Should the year hold several closing transactions, the lowest number is used, so
        // repeated runs pick the same one.
        const Recordset found = m_db.query(QStringLiteral("SELECT TranNo FROM Transactions WHERE TranType = ?"
                                                          " AND FYID = ? ORDER BY TranNo LIMIT 1"),
                                           {FinancialYearStore::ClosingType, ctx.FYID});
        if (found.isEmpty()) {
            m_tranNo = FinancialYearStore::insertClosingTransaction(
                m_db, ctx.FYID, ctx.FYStart, ctx.FYEnd, ctx.AppUser, QDateTime::currentDateTime());
            m_repairs << QStringLiteral("The year-closing transaction was missing and has been made again.");
        } else {
            m_tranNo = found.value(0, 0).toLongLong();
        }
        for (const qint64 account : {ClosingStockAccount, ClosingStockContraAccount}) {
            const bool there = m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM SubTransactions"
                                                          " WHERE TranNo = ? AND AccCode = ?"),
                                           {m_tranNo, account})
                                   .toInt() > 0;
            if (!there) {
                // The line starts at 0; writeClosing() below gives it its amount once both lines
                // exist.
                FinancialYearStore::insertClosingLine(m_db, m_tranNo, account, 0.0);
                m_repairs << QStringLiteral(
                                 "The closing-stock line of account %1 was missing and has been made "
                                 "again.")
                                 .arg(account);
            }
        }
        // The year-end valuation is needed here only after a repair, so an intact book is spared
        // that work.
        if (!m_repairs.isEmpty())
            writeClosing(m_db, m_tranNo, ctx.FYEnd, yearEnd());
        repair.commit();
    }

    // Date and both amounts together: the books never hold one side without the other.
    m_tx.emplace(m_db);
    m_closing =
        closingValue ? *closingValue : ClosingStock::value(m_db, ctx.FYID, {QDate(), endDate}, ctx.InvMove);
    // A closing value of 1200 with an opening value of 900 writes 300; without an opening value
    // the whole 1200 is written.
    m_amount = openingValue ? m_closing - *openingValue : m_closing;
    // A period statement never keeps its date, even when it runs to the year's end.
    m_keeps = !openingValue && endDate >= ctx.FYEnd;
    writeClosing(m_db, m_tranNo, endDate, m_amount);
}

ClosingStockRun::~ClosingStockRun() = default;

double ClosingStockRun::yearEnd()
{
    if (!m_yearEnd)
        m_yearEnd = ClosingStock::yearEndValue(m_ctx);
    return *m_yearEnd;
}

void ClosingStockRun::finish()
{
    // After a first finish() the transaction is gone, so a second call does nothing.
    if (!m_tx)
        return;
    // Whatever the run showed, the stored transaction is the year-end stock of the book as it
    // stands now, not what an earlier run left.
    writeClosing(m_db, m_tranNo, m_keeps ? m_endDate : m_ctx.FYEnd, yearEnd());
    m_tx->commit();
    // Emptying the optional marks the run as finished.
    m_tx.reset();
}
