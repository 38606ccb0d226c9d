/*
 * Holds the fixed table of windows that item ledger lines open; it is built on the first call, and
 * later calls return a reference to the same list.
 */
#include "reports/inventory/ItemLedgerTargets.h"

namespace ItemLedgerTargets {

const QList<DrillDown::Target>& targets()
{
    static const QList<DrillDown::Target> table = {
        {11, "OpeningBalancesInv", 24, false}, {22, "PurchaseBillsSimple", 59, true},
        {25, "PurchaseReturns", 62, true},     {32, "SaleInvoicesSimple", 94, true},
        {35, "SaleReturns", 100, true},        {43, "InventoryTransfers", 128, true},
        {45, "AddInventory", 144, true},       {47, "ReduceInventory", 144, true},
        {94, "DeliveryChallans", 92, true},
    };
    return table;
}

} // namespace ItemLedgerTargets
