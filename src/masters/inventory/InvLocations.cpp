/*
 * Fixes the shared dialog to the Locations kind, adding nothing else.
 */
#include "masters/inventory/InvLocations.h"

InvLocations::InvLocations(AppContext& ctx, QWidget* parent)
    : InvLocationsDialog(ctx, InvLocationsTable::Kind::Locations, parent)
{
}
