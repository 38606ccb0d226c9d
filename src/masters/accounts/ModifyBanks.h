#pragma once

#include "masters/accounts/PartyEditor.h"

// The party editor over main type 110 (banks).
class ModifyBanks : public PartyEditor
{
    Q_OBJECT
public:
    explicit ModifyBanks(AppContext& ctx, QWidget* parent = nullptr);
};
