#pragma once

#include "masters/accounts/PartyEditor.h"

// The party editor over main type 120 (customers).
class ModifyCustomers : public PartyEditor
{
    Q_OBJECT
public:
    explicit ModifyCustomers(AppContext& ctx, QWidget* parent = nullptr);
};
