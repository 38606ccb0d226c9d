#pragma once

#include "masters/inventory/InvLocationsDialog.h"

// The stock locations: names and descriptions. A new location's id is the number of
// locations once it is added; none is ever deleted.
class InvLocations : public InvLocationsDialog
{
    Q_OBJECT
public:
    explicit InvLocations(AppContext& ctx, QWidget* parent = nullptr);
};
