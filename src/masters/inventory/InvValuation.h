#pragma once

#include "masters/inventory/ItemSettingsGrid.h"

// The cost valuation method (weighted average or manual cost) of many items at once.
class InvValuation : public ItemSettingsGrid
{
    Q_OBJECT
public:
    explicit InvValuation(AppContext& ctx, QWidget* parent = nullptr);
};
