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

// The stock up to a day, as spans read one at a time: the months before the day's month, then
// the day's month up to it. Read as one, the parts come through a union that the database sorts
// whole before it groups by item; apart, each is grouped on its own, several times faster on a
// large book. A day after which nothing is dated (today, typically) is read as one: the kept
// balances answer that from the year's rows.
QList<KeptBalances::Span> partsUpTo(const Database& db, int fyid, const KeptBalances::Span& span)
{
    const QDate& to = span.to;
    if (span.from.isValid() || !to.isValid() || to.day() == to.daysInMonth())
        return {span};
    const bool later =
        db.scalar(
              QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM StockBalances WHERE Grain = 2 AND FYID = ?"
                             " AND \"Period\" > ? AND Lines <> 0 LIMIT 1)"),
              {fyid, to.toString(Qt::ISODate)})
            .toInt() > 0;
    if (!later)
        return {span};
    const QDate first(to.year(), to.month(), 1);
    return {{QDate(), first.addDays(-1)}, {first, to}};
}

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
    Stock out;
    for (const KeptBalances::Span& part : partsUpTo(db, fyid, span)) {
        QVariantList params;
        for (int i = 0; i < 3; ++i)
            for (const int t : bearing)
                params << t;
        QVariantList sourceParams;
        const QString kept = KeptBalances::source(db, QStringLiteral("StockBalances"), fyid, part, moving, {},
                                                  {}, sourceParams);
        params += sourceParams;
        // One pass over the rows, each sum picking its types.
        const Recordset r =
            db.query(QStringLiteral(
                         "SELECT ItemCode, SUM(CASE WHEN TranType IN (%1) THEN QtyIn ELSE 0 END),"
                         " SUM(CASE WHEN TranType IN (%1) THEN ValueIn ELSE 0 END),"
                         " SUM(CASE WHEN TranType IN (%1) THEN InLines ELSE 0 END), SUM(QtyIn) - SUM(QtyOut)"
                         " FROM %2 GROUP BY ItemCode")
                         .arg(Database::marks(bearing.size()), kept),
                     params);
        out.reserve(r.recordCount());
        for (int i = 0; i < r.recordCount(); ++i) {
            ItemStock& s = out[KeptBalances::foldedCode(r.value(i, 0).toString())];
            s.inQty += r.value(i, 1).toDouble();
            s.inValue += r.value(i, 2).toDouble();
            s.inLines += r.value(i, 3).toLongLong();
            s.qty += r.value(i, 4).toDouble();
        }
    }
    return out;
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
    // The quantities alone, joined to the costs in the database: lighter than read(). A value
    // is linear in the quantities, so the parts add up.
    double total = 0;
    for (const KeptBalances::Span& part : partsUpTo(db, fyid, span)) {
        QVariantList params;
        const QString kept = KeptBalances::source(db, QStringLiteral("StockBalances"), fyid, part,
                                                  StockMoves::typesOf(invMove), {}, {}, params);
        total +=
            db.scalar(QStringLiteral(
                          "SELECT COALESCE(SUM(k.Qty * COALESCE(s.%1, 0)), 0) FROM"
                          " (SELECT ItemCode, SUM(QtyIn) - SUM(QtyOut) AS Qty FROM %2 GROUP BY ItemCode) k"
                          " INNER JOIN StockLevel3 s ON s.ItemCode = k.ItemCode"
                          " WHERE UPPER(COALESCE(s.CatID, '')) <> 'SERVICE'")
                          .arg(costColumn(cost), kept),
                      params)
                .toDouble();
    }
    return total;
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
