/*
 * Passes the re-order configuration to the shared grid, which does the work.
 */
#include "masters/inventory/InvReorderSettings.h"

InvReorderSettings::InvReorderSettings(AppContext& ctx, QWidget* parent)
    : ItemSettingsGrid(ctx, ItemSettingsGridConfig::reorder(), parent)
{
}
