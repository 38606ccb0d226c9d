/*
 * Passes the valuation configuration to the shared grid, which does the work.
 */
#include "masters/inventory/InvValuation.h"

InvValuation::InvValuation(AppContext& ctx, QWidget* parent)
    : ItemSettingsGrid(ctx, ItemSettingsGridConfig::valuation(), parent)
{
}
