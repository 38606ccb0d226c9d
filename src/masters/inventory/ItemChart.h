#pragma once

#include "data/Recordset.h"
#include "masters/inventory/InvChartRefusal.h"
#include "masters/inventory/Item.h"

#include <QString>
#include <QVariant>

#include <optional>

class Database;

// The items of the chart of inventory (StockLevel3): the item level's list, generated codes,
// the checks of Save with their messages, writing, and the delete guard. No widgets.
namespace ItemChart {

// The objectNames of the item boxes (one array of boxes, by index) that a refusal may focus.
QString boxName(int index);

// What the item boxes hold when Save is pressed: as typed, or the stored value in full for a
// box the user left as it was loaded.
struct Entry
{
    QString code;        // item code box
    QString name;        // item name box
    QString description; // hidden box
    QVariant brandId;    // the brand list's matched id; null when its text names no brand
    QString purchasePrice;
    QString purchaseDiscount;
    QString purchaseScheme;
    QString purchaseBonus;
    QString sellingPrice;
    QString saleDiscount;
    QString saleScheme;
    QString saleBonus;
    QString packing;
    QString unit; // hidden box
    QString reorderLevel;
    QString valuationCost;
    bool weightedAverage = true;
    bool inactive = false;
    QString catId;    // the category box above
    QString subCatId; // the sub-category box above

    bool hasRows = false; // the item list holds at least one row
    bool addMode = false;
    QString storedCode; // the code of the item being edited
};

// Every column of the sub-category's items, by ItemCode; no rows for an empty code.
Recordset items(const Database& db, const QString& subCatCode);

// The code Add gives a new item of the sub-category; empty once "9999" is taken.
QString nextItemCode(const Database& db, const QString& subCatCode);

// The box texts of a new item (code given).
Entry newEntry(const QString& code, const QString& catId, const QString& subCatId);

// The checks of Save in their order; nothing when the item may be written.
std::optional<InvChartRefusal> check(const Database& db, const Entry& entry);
// The item the entry describes (after check() has passed).
Item toItem(const Entry& entry);
// Adds the item, or rewrites the one being edited with all 21 columns.
void save(const Database& db, const Entry& entry);

// Refuses an empty list and an item named on any item line of any document, any year,
// cancelled or not.
std::optional<InvChartRefusal> checkDelete(const Database& db, const QString& itemCode,
                                           const QString& itemName, bool hasRows);
QString deleteQuestion(const QString& itemName);
void remove(const Database& db, const QString& itemCode);

// Whether any StockFlow line names the item.
bool hasStockLines(const Database& db, const QString& itemCode);

// As the number boxes read: digits with at most one point; an empty box is not numeric.
bool isNumeric(const QString& text);

} // namespace ItemChart
