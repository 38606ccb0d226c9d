/*
 * Sets up the shared party editor with the vendor settings.
 */
#include "masters/accounts/ModifySuppliers.h"

ModifySuppliers::ModifySuppliers(AppContext& ctx, QWidget* parent)
    : PartyEditor(PartySettings::vendors(), ctx, parent)
{
}
