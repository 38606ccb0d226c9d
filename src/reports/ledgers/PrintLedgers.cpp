/*
 * Supplies the account-specific parts of a general ledger print window: its texts and pickers, the
 * refresh of stored balances, the report data and the page layout. The balance refresh has to come
 * before the data is read, because the printed lines show the stored running balance instead of
 * computing one.
 */
#include "reports/ledgers/PrintLedgers.h"

#include "reports/common/AccountPickBox.h"
#include "reports/common/AccountTypeLists.h"
#include "reports/ledgers/AccLedgerMulti.h"
#include "reports/ledgers/MultiLedgers.h"
#include "reports/ledgers/RunningBalances.h"
#include "shell/AppContext.h"

namespace {

// Designated initializers must follow the order in which Side declares its fields, so a new entry
// goes at its declared place.
LedgerPrintWindow::Side accountSide()
{
    return {
        .name = QStringLiteral("PrintLedgers"),
        .title = QStringLiteral("Print Accounts Ledgers"),
        .titleName = QStringLiteral("TitleLbl"),
        .printTip = QStringLiteral("Print Ledger"),
        .waitBar = true,
        .frameStyle = {},
        .captions = {QStringLiteral("All Accounts"), QStringLiteral("Main Account Type"),
                     QStringLiteral("Range")},
        .subCaption = QStringLiteral("Sub Type"),
        .rangeBelow = false,
        .printOffAtOpen = false,
        .groupTitle = QStringLiteral("Select Account Type"),
        .subText = QStringLiteral("Select correct sub account type to print ledgers."),
        .mainText = QStringLiteral("Select correct main account type to print ledgers."),
        .codeTitle = QStringLiteral("Select Account Code"),
        .fromText = QStringLiteral("Select account code to start from."),
        .toText = QStringLiteral("Select account code to end at."),
        .empty = QStringLiteral("No account lies in the selection."),
        .pick = [](AppContext& ctx, QWidget* frame) -> CodePickBox* {
            return new AccountPickBox(ctx, frame, AccountPickBox::Range);
        },
        .fillMain = &AccountTypeLists::fillMain,
        .followMain = &AccountTypeLists::followMain,
    };
}

} // namespace

PrintLedgers::PrintLedgers(AppContext& ctx, QWidget* parent) : LedgerPrintWindow(ctx, accountSide(), parent)
{
}

// Only accounts marked stale are recomputed unless the year needs a full pass; a DbError passes
// through to the caller.
void PrintLedgers::rewrite(const std::function<void()>& beat)
{
    RunningBalances::rewrite(*m_ctx.AppConn, m_ctx.FYID, beat);
}

// A choice that is neither Group nor Range keeps the selection's default kind, All.
Print::ReportData PrintLedgers::data(const Chosen& c)
{
    MultiLedgers::Selection s;
    if (c.choice == Group) {
        s.kind = MultiLedgers::Selection::Kind::MainType;
        s.mainType = c.mainId;
        // Without this, subType stays null and the whole main type is listed.
        if (c.bySub)
            s.subType = c.subId;
    } else if (c.choice == Range) {
        // Both ends count: 100 to 200 includes accounts 100 and 200, while 200 to 100 matches
        // none.
        s.kind = MultiLedgers::Selection::Kind::Range;
        s.codeFrom = c.codeFrom.toLongLong();
        s.codeTo = c.codeTo.toLongLong();
    }
    // The result keeps a pointer to this connection and reads lines while printing, so the
    // connection must outlive it.
    return MultiLedgers::data(*m_ctx.AppConn, m_ctx.FYID, s, c.period);
}

Print::Layout PrintLedgers::layout(const LedgerPrintOptions& shown) const
{
    return AccLedgerMulti::layout(m_ctx, shown);
}
