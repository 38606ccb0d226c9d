#pragma once

#include "masters/accounts/PartyEditor.h"

// The party editor over main type 210 (vendors).
class ModifySuppliers : public PartyEditor
{
    Q_OBJECT
public:
    explicit ModifySuppliers(AppContext& ctx, QWidget* parent = nullptr);
};
