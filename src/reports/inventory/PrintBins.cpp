/*
 * Fits the shared ledger print window to inventory items. The window's texts, code picker and
 * category lists go to the base constructor as one Side value, and the overrides supply the
 * balances, the rows and the layout. The rows come from MultiBins and the layout from
 * StockBinMultiPrint, so the column names of those two have to agree. The printed Balance is a
 * stored figure, which is why rewrite has to run before data is read.
 */
#include "reports/inventory/PrintBins.h"

#include "reports/common/CategoryLists.h"
#include "reports/common/CodePickBox.h"
#include "reports/inventory/MultiBins.h"
#include "reports/inventory/StockBinMultiPrint.h"
#include "reports/inventory/StockRunningBalances.h"
#include "shell/AppContext.h"

namespace {

LedgerPrintWindow::Side itemSide()
{
    return {
        .name = QStringLiteral("PrintBins"),
        .title = QStringLiteral("Print Inventory Ledgers"),
        .titleName = QStringLiteral("Label1"),
        .printTip = {},
        .waitBar = false,
        .frameStyle = QStringLiteral("#LFrame { background-color: #E0E0E0; }"),
        .captions = {QStringLiteral("All Inventory Items"), QStringLiteral("Inventory Category"),
                     QStringLiteral("Range")},
        .subCaption = QStringLiteral("Sub Category"),
        .rangeBelow = true,
        .printOffAtOpen = true,
        .groupTitle = QStringLiteral("Select Category"),
        .subText = QStringLiteral("Select correct sub inventory category to print ledgers."),
        .mainText = QStringLiteral("Select correct main inventory category to print ledgers."),
        .codeTitle = QStringLiteral("Select Item Code"),
        .fromText = QStringLiteral("Select item code to start from."),
        .toText = QStringLiteral("Select item code to end at."),
        .empty = QStringLiteral("No item lies in the selection."),
        .pick =
            [](AppContext& ctx, QWidget* frame) {
                return CodePickBox::items(ctx, frame, CodePickBox::Range,
                                          {{QStringLiteral("CodeFrom"), QStringLiteral("CodeTo")},
                                           {QStringLiteral("AccFrom"), QStringLiteral("AccTo")},
                                           QStringLiteral("InvCodeList"),
                                           QStringLiteral("IListTimer")});
            },
        .fillMain = &CategoryLists::fillCategories,
        .followMain = &CategoryLists::followCategory,
    };
}

} // namespace

PrintBins::PrintBins(AppContext& ctx, QWidget* parent) : LedgerPrintWindow(ctx, itemSide(), parent) {}

// The callback goes unused: the balances are recomputed in a single statement, with no steps in
// between at which to call it.
void PrintBins::rewrite(const std::function<void()>&)
{
    StockRunningBalances::rewrite(*m_ctx.AppConn, m_ctx.FYID, m_ctx.InvMove);
}

Print::ReportData PrintBins::data(const Chosen& c)
{
    // Kind starts as All, so a choice that is neither Group nor Range falls through to every item.
    MultiBins::Selection s;
    // A sub-category choice is a Group choice too, so it is tested first; after the plain Group
    // test it would never be reached and the whole category would print.
    if (c.choice == Group && c.bySub) {
        s.kind = MultiBins::Selection::Kind::SubCategory;
        s.subCatId = c.subId;
    } else if (c.choice == Group) {
        s.kind = MultiBins::Selection::Kind::Category;
        s.catId = c.mainId;
    } else if (c.choice == Range) {
        s.kind = MultiBins::Selection::Kind::Range;
        // The codes are compared as text, so a range from "1" to "2" takes in "15" as well.
        s.codeFrom = c.codeFrom;
        s.codeTo = c.codeTo;
    }
    return MultiBins::data(*m_ctx.AppConn, m_ctx.FYID, m_ctx.InvMove, s, c.period);
}

Print::Layout PrintBins::layout(const LedgerPrintOptions& shown) const
{
    return StockBinMultiPrint::layout(m_ctx, shown);
}
