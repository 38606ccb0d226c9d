/*
 * Sets up the shared party editor with the customer settings.
 */
#include "masters/accounts/ModifyCustomers.h"

ModifyCustomers::ModifyCustomers(AppContext& ctx, QWidget* parent)
    : PartyEditor(PartySettings::customers(), ctx, parent)
{
}
