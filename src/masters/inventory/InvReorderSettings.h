#pragma once

#include "masters/inventory/ItemSettingsGrid.h"

// Re-order levels of many items at once.
class InvReorderSettings : public ItemSettingsGrid
{
    Q_OBJECT
public:
    explicit InvReorderSettings(AppContext& ctx, QWidget* parent = nullptr);
};
