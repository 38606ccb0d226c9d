#pragma once

#include <QString>

// An item editor that the item finder (ChartofInventory) can move to an item picked there.
// The editor reads its lists again and makes the category, the sub-category and the item
// current and highlighted; a code no longer there leaves it on whatever row it then shows.
class ItemSelectable
{
public:
    virtual ~ItemSelectable() = default;
    virtual void selectItem(const QString& catId, const QString& subCatId, const QString& itemCode) = 0;
};
