/*
 * Describes the three windows as data: their kind, titles and columns. The grid window picks its
 * panel and editing style from the kind, while the rows build their SELECT and UPDATE from the
 * column fields, so a field name here must be a real column of the table.
 */
#include "masters/inventory/ItemSettingsGridConfig.h"

namespace {
using Column = ItemSettingsGridConfig::Column;
using Type = ItemSettingsGridConfig::Type;

// The item code has to stay first: saving uses column 0 as the key and never writes it. These
// columns are read-only.
QList<Column> itemColumns(bool withUnit)
{
    QList<Column> c{{QStringLiteral("Item Code"), QStringLiteral("ItemCode"), Type::Text, false},
                    {QStringLiteral("Item Name"), QStringLiteral("ItemName"), Type::Text, false}};
    if (withUnit)
        c.append({QStringLiteral("Unit"), QStringLiteral("Unit"), Type::Text, false});
    return c;
}
} // namespace

// The margin update finds PurchasePrice and SellingPrice by field name; without either it does
// nothing.
ItemSettingsGridConfig ItemSettingsGridConfig::prices()
{
    ItemSettingsGridConfig c;
    c.kind = Kind::Prices;
    c.name = QStringLiteral("InvPrices");
    c.caption = QStringLiteral("Inventory Price Settings");
    c.heading = QStringLiteral("Inventory Price Settings");
    c.columns = itemColumns(true);
    c.columns.append({QStringLiteral("Purchase Price"), QStringLiteral("PurchasePrice"), Type::Number, true});
    c.columns.append({QStringLiteral("Selling Price"), QStringLiteral("SellingPrice"), Type::Number, true});
    return c;
}

// Its one typed column is a plain number, with the same limit as a price.
ItemSettingsGridConfig ItemSettingsGridConfig::reorder()
{
    ItemSettingsGridConfig c;
    c.kind = Kind::Reorder;
    c.name = QStringLiteral("InvReorderSettings");
    c.caption = QStringLiteral("Re-Order Quantity Level Settings");
    c.heading = QStringLiteral("Inventory Re-Order Levels");
    c.columns = itemColumns(true);
    c.columns.append(
        {QStringLiteral("Re-Order Level Quantity"), QStringLiteral("ReorderLevel"), Type::Number, true});
    return c;
}

// Here the Method type, not the editable flag, makes the last column count as written when saving.
ItemSettingsGridConfig ItemSettingsGridConfig::valuation()
{
    ItemSettingsGridConfig c;
    c.kind = Kind::Valuation;
    c.name = QStringLiteral("InvValuation");
    c.caption = QStringLiteral("Inventory Cost Valuation Method");
    c.heading = QStringLiteral("Inventory Cost Valuation Method");
    c.columns = itemColumns(false);
    // Locked against typing: it changes only by double-click and the two buttons.
    c.columns.append(
        {QStringLiteral("Method of Cost Valuation"), QStringLiteral("ValuationType"), Type::Method, false});
    return c;
}
