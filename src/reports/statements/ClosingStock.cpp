#include "reports/statements/ClosingStock.h"

#include "data/FinancialYearStore.h"
#include "shell/AppContext.h"
#include "shell/CostJob.h"
#include "shell/StockMoves.h"

#include <QDateTime>

namespace ClosingStock {

namespace {

QString costColumn(Cost cost)
{
    return cost == Cost::Current ? QStringLiteral("ValuationCost2") : QStringLiteral("valuationCost1");
}

// Stock-in that bears a cost for the statements: the year's opening stock, purchases and
// additions (21, 42: purchase returns and reductions, bring nothing in). Only those that move stock.
constexpr int CostBearing[] = {11, 22, 45};

} // namespace

Stock read(const Database& db, int fyid, const KeptBalances::Span& span, const QString& invMove)
{
    const QList<int> moving = StockMoves::typesOf(invMove);
    QList<int> bearing;
    for (const int t : CostBearing)
        if (moving.isEmpty() || moving.contains(t))
            bearing << t;
    if (bearing.isEmpty())
        bearing << 0; // no type bears a cost
    // One pass over the rows, each sum picking its types. A CASE on the type is compared in
    // place: an IN list is looked up in a table of its own for every row, a third slower here.
    QVariantList params;
    auto bearingOnly = [&bearing, &params](const QString& column) {
        QString sql = QStringLiteral("SUM(CASE TranType");
        for (const int t : bearing) {
            sql += QStringLiteral(" WHEN ? THEN ") + column;
            params << t;
        }
        return sql + QStringLiteral(" ELSE 0 END)");
    };
    const QStringList columns{bearingOnly(QStringLiteral("QtyIn")), bearingOnly(QStringLiteral("ValueIn")),
                              bearingOnly(QStringLiteral("InLines")),
                              QStringLiteral("SUM(QtyIn) - SUM(QtyOut)")};
    const QHash<QString, QList<double>> sums =
        KeptBalances::sumsByCode(db, QStringLiteral("StockBalances"), fyid, span, moving, columns, params);
    Stock out;
    out.reserve(sums.size());
    for (auto s = sums.cbegin(); s != sums.cend(); ++s)
        out.insert(s.key(), {s->at(3), s->at(0), s->at(1), qint64(s->at(2))});
    return out;
}

void add(Stock& stock, const Stock& later)
{
    for (auto l = later.cbegin(); l != later.cend(); ++l) {
        ItemStock& s = stock[l.key()];
        s.qty += l->qty;
        s.inQty += l->inQty;
        s.inValue += l->inValue;
        s.inLines += l->inLines;
    }
}

double value(const Database& db, const Stock& stock, Cost cost)
{
    const Recordset items = db.query(QStringLiteral("SELECT ItemCode, %1 FROM StockLevel3"
                                                    " WHERE UPPER(COALESCE(CatID, '')) <> 'SERVICE'")
                                         .arg(costColumn(cost)));
    // Each item's quantity times its cost, as the stock lines would give one line at a time.
    double total = 0;
    for (int i = 0; i < items.recordCount(); ++i) {
        const auto found = stock.constFind(KeptBalances::foldedCode(items.value(i, 0).toString()));
        if (found != stock.cend())
            total += found->qty * items.value(i, 1).toDouble();
    }
    return total;
}

double value(const Database& db, int fyid, const KeptBalances::Span& span, const QString& invMove, Cost cost)
{
    // The quantities alone: lighter than read().
    const QHash<QString, QList<double>> sums =
        KeptBalances::sumsByCode(db, QStringLiteral("StockBalances"), fyid, span,
                                 StockMoves::typesOf(invMove), {QStringLiteral("SUM(QtyIn) - SUM(QtyOut)")});
    Stock stock;
    stock.reserve(sums.size());
    for (auto s = sums.cbegin(); s != sums.cend(); ++s)
        stock[s.key()].qty = s->at(0);
    return value(db, stock, cost);
}

int refreshCosts(const Database& db, const Stock& stock, Cost cost)
{
    QHash<QString, double> costs;
    for (auto s = stock.cbegin(); s != stock.cend(); ++s)
        if (s->inLines > 0)
            costs.insert(s.key(), s->inQty > 0 ? s->inValue / s->inQty : 0.0);
    return CostJob::store(db, costs, costColumn(cost));
}

int refreshCosts(const Database& db, int fyid, const QDate& cutoff, bool before, const QString& invMove,
                 Cost cost)
{
    return refreshCosts(db, read(db, fyid, {QDate(), before ? cutoff.addDays(-1) : cutoff}, invMove), cost);
}

} // namespace ClosingStock

using FinancialYearStore::ClosingStockAccount;
using FinancialYearStore::ClosingStockContraAccount;

namespace {

void writeClosing(const Database& db, qint64 tranNo, const QDate& date, double amount)
{
    db.exec(QStringLiteral("UPDATE Transactions SET TranDate = ? WHERE TranNo = ?"),
            {date.toString(Qt::ISODate), tranNo});
    db.exec(QStringLiteral("UPDATE SubTransactions SET Debit = ? WHERE TranNo = ? AND AccCode = ?"),
            {amount, tranNo, ClosingStockAccount});
    db.exec(QStringLiteral("UPDATE SubTransactions SET Credit = ? WHERE TranNo = ? AND AccCode = ?"),
            {amount, tranNo, ClosingStockContraAccount});
}

} // namespace

ClosingStockRun::ClosingStockRun(const AppContext& ctx, const QDate& endDate,
                                 std::optional<double> openingValue, std::optional<double> closingValue)
    : m_db(*ctx.AppConn)
{
    if (!endDate.isValid())
        throw DbError(QStringLiteral("The closing stock needs a valid date."));

    // A missing transaction or line is made again for good, valued at the year's end, before
    // the run: a run that is taken back must not take the repair with it.
    {
        Transaction repair(m_db);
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
                FinancialYearStore::insertClosingLine(m_db, m_tranNo, account, 0.0);
                m_repairs << QStringLiteral(
                                 "The closing-stock line of account %1 was missing and has been made "
                                 "again.")
                                 .arg(account);
            }
        }
        if (!m_repairs.isEmpty())
            writeClosing(m_db, m_tranNo, ctx.FYEnd,
                         ClosingStock::value(m_db, ctx.FYID, {QDate(), ctx.FYEnd}, ctx.InvMove));
        repair.commit();
    }

    // Date and both amounts together: the books never hold one side without the other.
    m_tx.emplace(m_db);
    m_closing =
        closingValue ? *closingValue : ClosingStock::value(m_db, ctx.FYID, {QDate(), endDate}, ctx.InvMove);
    m_amount = openingValue ? m_closing - *openingValue : m_closing;
    m_keeps = !openingValue && endDate >= ctx.FYEnd;
    writeClosing(m_db, m_tranNo, endDate, m_amount);
}

ClosingStockRun::~ClosingStockRun() = default;

void ClosingStockRun::finish()
{
    if (!m_tx)
        return;
    if (m_keeps)
        m_tx->commit();
    m_tx.reset();
}
