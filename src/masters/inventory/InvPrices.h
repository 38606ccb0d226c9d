#pragma once

#include "masters/inventory/ItemSettingsGrid.h"

// Purchase and selling prices of many items at once, with a margin update of the selling prices.
class InvPrices : public ItemSettingsGrid
{
    Q_OBJECT
public:
    explicit InvPrices(AppContext& ctx, QWidget* parent = nullptr);
};
