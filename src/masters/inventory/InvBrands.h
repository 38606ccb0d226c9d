#pragma once

#include "masters/inventory/InvLocationsDialog.h"

// The item brands, other than the built-in one, and the price list of one brand.
class InvBrands : public InvLocationsDialog
{
    Q_OBJECT
public:
    explicit InvBrands(AppContext& ctx, QWidget* parent = nullptr);

private:
    void printPriceList();
};
