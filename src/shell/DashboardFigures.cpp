/*
 * Computes the dashboard's figures for one day and turns them into label texts. compute gathers
 * raw numbers, with balances as debits less credits throughout; texts then flips signs where a
 * group reads the other way, checks the user's rights and formats through money. The raw figures
 * are computed whatever the rights are, so the rights only decide what is shown.
 */
#include "shell/DashboardFigures.h"

#include "data/Database.h"
#include "data/KeptBalances.h"
#include "data/KeptRows.h"
#include "money/Amount.h"
#include "print/Format.h"
#include "shell/AppContext.h"
#include "shell/Rights.h"
#include "stock/BelowReorder.h"

#include <QStringList>

namespace {

// Amounts balance at the cent: a residue of floating-point sums is no amount.
bool isNil(double value)
{
    // A residue of 0.004 rounds to 0.00 and is nil, while 0.01 is an amount. Negative zero also
    // compares equal to 0.0, so negated empty figures read as nil too.
    return Amount::round(value, 2) == 0.0;
}

const QString NotAvailable = QStringLiteral("N.A.");
const QString Nil = QStringLiteral("NIL");
const QString ItemsSuffix = QStringLiteral(" Items");

} // namespace

double DashboardFigures::sales(const Database& db, int fyid, const QDate& day)
{
    // The kept day totals: a busy day's headers are never read.
    return KeptRows::dayTotal(db, fyid, day, {31, 32, 35}, 35);
}

DashboardFigures::Movement DashboardFigures::accounts(const Database& db, int fyid,
                                                      const QList<int>& mainTypes, const QDate& day)
{
    // No main types means no accounts, so the movement is all zeros and no query is made.
    if (mainTypes.isEmpty())
        return {};
    // The null first date leaves the range open at the start, and ending on the previous day keeps
    // the two ranges from counting a line twice.
    const KeptBalances::AccountTotals before =
        KeptBalances::accountsOfMainTypes(db, fyid, mainTypes, {QDate(), day.addDays(-1)});
    const KeptBalances::AccountTotals on = KeptBalances::accountsOfMainTypes(db, fyid, mainTypes, {day, day});
    Movement m;
    m.opening = before.balance();
    m.debits = on.debit;
    m.credits = on.credit;
    // With 500 before the day, 200 debited and 50 credited on it, the current balance is 500 + 150
    // = 650.
    m.current = before.balance() + on.balance();
    return m;
}

int DashboardFigures::itemsBelowReorder(const Database& db, int fyid, const QString& invMove)
{
    // The re-order list's own rule, so the count and the list never disagree.
    return BelowReorder::count(db, fyid, invMove);
}

DashboardFigures::Values DashboardFigures::compute(const Database& db, int fyid, const QString& invMove,
                                                   const QDate& day)
{
    Values v;
    v.sales = sales(db, fyid, day);
    v.cash = accounts(db, fyid, {100, 110}, day);
    v.receivables = accounts(db, fyid, {120}, day);
    v.payables = accounts(db, fyid, {210}, day);
    v.belowReorder = itemsBelowReorder(db, fyid, invMove);
    return v;
}

QString DashboardFigures::money(double value, bool allowed, const QString& symbol)
{
    // The right is tested before the amount, so a denied user sees the same text whether or not
    // the figure is zero.
    if (!allowed)
        return NotAvailable;
    if (isNil(value))
        return Nil;
    // With the symbol "Rs", 1250 reads "Rs 1,250" and -1250 reads "Rs (1,250)".
    return symbol + QLatin1Char(' ') + Format::number(value, Format::Whole);
}

QStringList DashboardFigures::labelNames()
{
    // initialTexts takes its keys from this list, but texts spells out its own inserts, so a new
    // label has to be added in both places.
    return {QStringLiteral("SLbl"),  QStringLiteral("C1Lbl"),   QStringLiteral("C2Lbl"),
            QStringLiteral("C3Lbl"), QStringLiteral("C4Lbl"),   QStringLiteral("D1Lbl"),
            QStringLiteral("D2Lbl"), QStringLiteral("D3Lbl"),   QStringLiteral("D4Lbl"),
            QStringLiteral("V1Lbl"), QStringLiteral("V2Lbl"),   QStringLiteral("V3Lbl"),
            QStringLiteral("V4Lbl"), QStringLiteral("BelowLbl")};
}

QHash<QString, QString> DashboardFigures::initialTexts()
{
    QHash<QString, QString> out;
    for (const QString& name : labelNames())
        out.insert(name, Nil);
    // Replaces the "NIL" the loop has just put there, since this label shows a count and not an
    // amount.
    out.insert(QStringLiteral("BelowLbl"), QStringLiteral("0"));
    return out;
}

QHash<QString, QString> DashboardFigures::texts(const AppContext& ctx, const QDate& day)
{
    if (!ctx.AppConn)
        throw DbError(QStringLiteral("The database is not open."));
    const Values v = compute(*ctx.AppConn, ctx.FYID, ctx.InvMove, day);
    const QString& sym = ctx.CurrencySymbol;
    QHash<QString, QString> out;

    out.insert(QStringLiteral("SLbl"), money(v.sales, Rights::allowed(ctx, SalesRight), sym));

    // Cash and customers read as debit balances, vendors as credit balances; the side that
    // lowers the balance shows in parentheses.
    const bool cash = Rights::allowed(ctx, CashRight);
    out.insert(QStringLiteral("C1Lbl"), money(v.cash.opening, cash, sym));
    out.insert(QStringLiteral("C2Lbl"), money(v.cash.debits, cash, sym));
    // Negated only for display: credits of 300 show in parentheses, while the current balance
    // already has them taken off.
    out.insert(QStringLiteral("C3Lbl"), money(-v.cash.credits, cash, sym));
    out.insert(QStringLiteral("C4Lbl"), money(v.cash.current, cash, sym));

    const bool customers = Rights::allowed(ctx, ReceivablesRight);
    out.insert(QStringLiteral("D1Lbl"), money(v.receivables.opening, customers, sym));
    out.insert(QStringLiteral("D2Lbl"), money(v.receivables.debits, customers, sym));
    out.insert(QStringLiteral("D3Lbl"), money(-v.receivables.credits, customers, sym));
    out.insert(QStringLiteral("D4Lbl"), money(v.receivables.current, customers, sym));

    const bool vendors = Rights::allowed(ctx, PayablesRight);
    // Payables are held as debits less credits, so an opening of 800 owed is -800 and shows as
    // 800. With 300 credited and 100 debited on the day, current is -1000 and shows as 1,000.
    out.insert(QStringLiteral("V1Lbl"), money(-v.payables.opening, vendors, sym));
    out.insert(QStringLiteral("V2Lbl"), money(v.payables.credits, vendors, sym));
    out.insert(QStringLiteral("V3Lbl"), money(-v.payables.debits, vendors, sym));
    out.insert(QStringLiteral("V4Lbl"), money(-v.payables.current, vendors, sym));

    // The count is shown to every user; no right is checked for it.
    out.insert(QStringLiteral("BelowLbl"), QString::number(v.belowReorder) + ItemsSuffix);
    return out;
}
