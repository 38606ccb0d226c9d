#pragma once

#include "data/Recordset.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

// One row of StockLevel3, the item, with the values a new item starts with.
struct Item
{
    QString itemCode;
    QString itemName;
    QString description;
    qint64 brandId = 1;
    double purchasePrice = 0;
    double sellingPrice = 0;
    double discRateP = 0;
    double discRateS = 0;
    double promoPPcs = 1;
    double promoPFOC = 0;
    double promoSPcs = 1;
    double promoSFOC = 0;
    QString packing;
    QString unit = QStringLiteral("Crtns");
    double reorderLevel = 0;
    double valuationCost1 = 0;
    double valuationCost2 = 0;
    bool valuationType = true; // weighted average
    bool status = false;       // inactive
    QString catId;
    QString subCatId;

    // The 21 columns in the order the item editor writes them, and this item's values for them.
    static QStringList columns();
    QVariantList values() const;

    // The item on a row of a StockLevel3 query (missing values keep the new-item defaults).
    static Item fromRow(const Recordset& rows, int row);
};
