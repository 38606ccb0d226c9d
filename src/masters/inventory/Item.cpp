/*
 * Carries an item to and from a StockLevel3 row. The column list and the value list are separate
 * and joined only by position; ItemChart::save hands both to the database for an insert or an
 * update. Reading goes by column name instead, so it does not depend on that order. A new column
 * needs a place in both lists and a line in fromRow.
 */
#include "masters/inventory/Item.h"

QStringList Item::columns()
{
    // The order must match values(): a name moved here alone would send a number or text into the
    // wrong column.
    return {
        QStringLiteral("ItemCode"),       QStringLiteral("ItemName"),       QStringLiteral("Description"),
        QStringLiteral("BrandID"),        QStringLiteral("PurchasePrice"),  QStringLiteral("SellingPrice"),
        QStringLiteral("DiscRateP"),      QStringLiteral("DiscRateS"),      QStringLiteral("PromoPPcs"),
        QStringLiteral("PromoPFOC"),      QStringLiteral("PromoSPcs"),      QStringLiteral("PromoSFOC"),
        QStringLiteral("Packing"),        QStringLiteral("Unit"),           QStringLiteral("ReorderLevel"),
        QStringLiteral("valuationCost1"), QStringLiteral("ValuationCost2"), QStringLiteral("ValuationType"),
        QStringLiteral("Status"),         QStringLiteral("CatID"),          QStringLiteral("SubCatID")};
}

namespace {
// Texts go in as texts even when empty; a null would be stored as NULL.
QVariant text(const QString& s)
{
    return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s);
}
} // namespace

QVariantList Item::values() const
{
    // The flags are stored as 1 or 0. ItemChart::toItem fills status from the inactive box, so a
    // Status of 1 marks an inactive item.
    return {text(itemCode), text(itemName), text(description),
            brandId,        purchasePrice,  sellingPrice,
            discRateP,      discRateS,      promoPPcs,
            promoPFOC,      promoSPcs,      promoSFOC,
            text(packing),  text(unit),     reorderLevel,
            valuationCost1, valuationCost2, valuationType ? 1 : 0,
            status ? 1 : 0, text(catId),    text(subCatId)};
}

Item Item::fromRow(const Recordset& rows, int row)
{
    Item item;
    auto v = [&](const char* column) { return rows.value(row, QLatin1String(column)); };
    // Only NULL takes the fallback. For PromoPPcs a NULL gives the default 1, while a stored 0
    // stays 0.
    auto number = [&](const char* column, double fallback) {
        const QVariant value = v(column);
        return value.isNull() ? fallback : value.toDouble();
    };
    item.itemCode = v("ItemCode").toString();
    item.itemName = v("ItemName").toString();
    item.description = v("Description").toString();
    item.brandId = v("BrandID").isNull() ? item.brandId : v("BrandID").toLongLong();
    item.purchasePrice = number("PurchasePrice", item.purchasePrice);
    item.sellingPrice = number("SellingPrice", item.sellingPrice);
    item.discRateP = number("DiscRateP", item.discRateP);
    item.discRateS = number("DiscRateS", item.discRateS);
    item.promoPPcs = number("PromoPPcs", item.promoPPcs);
    item.promoPFOC = number("PromoPFOC", item.promoPFOC);
    item.promoSPcs = number("PromoSPcs", item.promoSPcs);
    item.promoSFOC = number("PromoSFOC", item.promoSFOC);
    item.packing = v("Packing").toString();
    item.unit = v("Unit").toString();
    item.reorderLevel = number("ReorderLevel", item.reorderLevel);
    item.valuationCost1 = number("valuationCost1", item.valuationCost1);
    item.valuationCost2 = number("ValuationCost2", item.valuationCost2);
    // NULL is tested first because toInt would make it 0 and so turn the default weighted average
    // into manual cost.
    item.valuationType = v("ValuationType").isNull() ? item.valuationType : v("ValuationType").toInt() != 0;
    // No such test is needed here: NULL reads as 0, which is false, the default anyway.
    item.status = v("Status").toInt() != 0;
    item.catId = v("CatID").toString();
    item.subCatId = v("SubCatID").toString();
    return item;
}
