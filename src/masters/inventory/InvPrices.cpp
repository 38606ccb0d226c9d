/*
 * Passes the price configuration to the shared grid, which does the work.
 */
#include "masters/inventory/InvPrices.h"

InvPrices::InvPrices(AppContext& ctx, QWidget* parent)
    : ItemSettingsGrid(ctx, ItemSettingsGridConfig::prices(), parent)
{
}
