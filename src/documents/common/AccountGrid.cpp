/*
 * Lays out the ledger lines and connects them to the chart of accounts. A typed code is searched
 * in the cached chart, while a pick arrives with the list's own rows. Both routes end in
 * putAccount, which fills the code and name cells and then tells the window. The amount columns
 * come from the caller and refuse entry on a line without an account.
 */
#include "documents/common/AccountGrid.h"

#include "documents/common/ItemPickList.h"
#include "print/Format.h"
#include "shell/AppContext.h"

namespace {

// Sign, digits and decimal point counted.
constexpr int AmountChars = 14;

LineColumn::Message needsAccount(const QString& what)
{
    return {QStringLiteral("Select Account"),
            QStringLiteral("Select account before entering ") + what + QLatin1Char('.')};
}

LineColumns accountColumns(const QList<LineColumn>& amounts)
{
    // The order must match AccountGrid::Column, because putAccount addresses cells by that enum
    // and the amounts start at FirstAmount.
    LineColumns c;
    c << LineColumn::itemCode(QStringLiteral(" Account Code"), QStringLiteral("AccCode"), 1305)
      << LineColumn::readOnlyColumn(QStringLiteral(" Account Name"), QStringLiteral("AccName"), QString(),
                                    4005, false)
      << LineColumn::text(QStringLiteral("Description"), QStringLiteral("Desc"), 4455, 250,
                          needsAccount(QStringLiteral("description")));
    for (const LineColumn& amount : amounts)
        c << amount;
    return c;
}

// The journal's and the petty vouchers' list stays half a second after the focus has left the
// grid and the list.
constexpr int AccountListHideMs = 500;

ItemPickList::Source accountSource()
{
    // COALESCE keeps an account without a name in the list with its code; joining a null would
    // make the whole caption null.
    return {QStringLiteral("AccCodeList"),
            QStringLiteral("SELECT AccCode, AccName, CAST(AccCode AS TEXT) || '  ' || COALESCE(AccName, '') "
                           "AS Account FROM AccLevel3"),
            QStringLiteral("Account"),
            QStringLiteral("AccCode"),
            QSize(7680, 3660),
            6,
            AccountListHideMs};
}

} // namespace

LineColumn AccountGrid::amountColumn(const QString& caption, const QString& field)
{
    LineColumn c =
        LineColumn::rate(caption, field, Format::Plain, 1800, 0, needsAccount(QStringLiteral("amount")));
    c.maxChars = AmountChars;
    c.cents = true;
    return c;
}

AccountGrid::AccountGrid(const QList<LineColumn>& amounts, AppContext& ctx, QWidget* window)
    : LineGrid(accountColumns(amounts), window), m_ctx(ctx)
{
    // Both callbacks use the stored context reference, so the context must outlive the grid.
    setFindItem([this](const QString& typed) {
        return LineGrid::exactCode(m_ctx.AccListRst, QStringLiteral("AccCode"), typed);
    });
    setPutItem([this](int line, const ItemRef& account) { putAccount(line, *account.items, account.row); });
    m_accountList = new ItemPickList(*ctx.AppConn, this, window, nullptr, accountSource());
}

void AccountGrid::putAccount(int line, const Recordset& accounts, int row)
{
    // A code from the pick list still has to be in the cached chart.
    const Recordset& chart = m_ctx.AccListRst;
    // The address tells where the row number comes from: a row of the chart itself is used
    // directly, a row of any other recordset is translated by its code.
    const int found = &accounts == &chart ? row
                                          : chart.indexOf(QStringLiteral("AccCode"),
                                                          accounts.value(row, QStringLiteral("AccCode")));
    if (found < 0)
        return;
    lines()->setCell(line, AccCode, chart.value(found, QStringLiteral("AccCode")));
    lines()->setCell(line, AccName, chart.value(found, QStringLiteral("AccName")));
    // Told last, so the window finds the code and name already on the line.
    if (m_afterAccount)
        m_afterAccount(chart.value(found, QStringLiteral("AccCode")).toString());
}
