/*
 * Sets up the shared party editor with the bank settings.
 */
#include "masters/accounts/ModifyBanks.h"

ModifyBanks::ModifyBanks(AppContext& ctx, QWidget* parent) : PartyEditor(PartySettings::banks(), ctx, parent)
{
}
