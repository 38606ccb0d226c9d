/*
 * Turns a document type into a window and a right through a table, then hands the document over
 * through shared fields of the context. The steps run in a fixed order: look up, check the right,
 * set the fields, bring the window up, tell it to load.
 */
#include "reports/common/DrillDown.h"

#include "documents/common/DocumentOpener.h"
#include "shell/AppContext.h"
#include "shell/Rights.h"
#include "shell/WindowHost.h"

#include <QWidget>

namespace DrillDown {

const QList<Target>& targets()
{
    static const QList<Target> table = {
        {11, "OpeningBalancesAcc", 14, false}, {22, "PurchaseBillsSimple", 59, true},
        {25, "PurchaseReturns", 62, true},     {28, "BankPayments", 66, true},
        {29, "CashPayments", 70, true},        {32, "SaleInvoicesSimple", 94, true},
        {35, "SaleReturns", 100, true},        {38, "BankReceipts", 104, true},
        {39, "CashReceipts", 108, true},       {41, "GeneralJournal", 124, true},
        {43, "InventoryTransfers", 128, true}, {45, "AddInventory", 144, true},
        {47, "ReduceInventory", 144, true},    {94, "DeliveryChallans", 92, true},
    };
    return table;
}

const Target* targetOf(int tranType, const QList<Target>& table)
{
    // The result points into the table passed, so that table must outlive it; the default one is
    // static and does.
    for (const Target& t : table)
        if (t.tranType == tranType)
            return &t;
    return nullptr;
}

bool open(AppContext& ctx, int tranType, qint64 tranNo, QWidget* parent, const QList<Target>& table)
{
    const Target* target = targetOf(tranType, table);
    // Tested before the right, so a line that opens nothing never brings up a refusal message.
    if (tranNo <= 0 || !target || !ctx.Host)
        return false;
    if (!Rights::check(ctx, target->right, parent))
        return false;
    const QString window = QString::fromLatin1(target->window);
    // Clears the reference first, so a document number left from an earlier opening is not taken
    // up by this window.
    if (!target->handsOver) {
        ctx.LedgerRef = 0;
        ctx.LOpen = false;
        ctx.Host->bringUp(window);
        return true;
    }
    // Set before the window comes up, so the reference is in place both while it opens and when
    // EditingRecord() runs.
    ctx.LedgerRef = tranNo;
    ctx.LOpen = true;
    QWidget* shown = ctx.Host->bringUp(window);
    if (auto* opener = dynamic_cast<DocumentOpener*>(shown))
        opener->EditingRecord();
    return true;
}

} // namespace DrillDown
