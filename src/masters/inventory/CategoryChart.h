#pragma once

#include "data/Recordset.h"
#include "masters/inventory/InvChartRefusal.h"

#include <QString>

#include <optional>

class Database;

// The two upper levels of the chart of inventory: categories (StockLevel1) and
// sub-categories (StockLevel2). No widgets: the chart editor and the tests call these.
namespace CategoryChart {

// The category of service items; never shown in the chart editor.
inline const QString ServiceCode = QStringLiteral("Service");

// What the boxes of a level hold when Save is pressed, and the row being edited.
struct Entry
{
    QString code;
    QString name;
    bool hasRows = false; // the level's list holds at least one row
    bool addMode = false; // a new row is being added
    QString storedCode;   // the code of the row being edited (empty while adding)
};

// CatID, CatName of every category but "Service", by CatID.
Recordset categories(const Database& db);
// Every column of the category's sub-categories, by SubCatID; no rows for an empty code.
Recordset subCategories(const Database& db, const QString& catCode);

// The checks of Save, in order; nothing when the row may be written.
std::optional<InvChartRefusal> checkCategory(const Database& db, const Entry& entry);
// Adds the category, or renames the one being edited (its code never changes).
void saveCategory(const Database& db, const Entry& entry);
// Refuses an empty level and a category that still has sub-categories.
std::optional<InvChartRefusal> checkCategoryDelete(const Database& db, const QString& catCode, bool hasRows);
QString categoryDeleteQuestion();
void removeCategory(const Database& db, const QString& catCode);

// The code Add gives a new sub-category of the category; empty once "99" is taken.
QString nextSubCategoryCode(const Database& db, const QString& catCode);
// catCode: the category the sub-category belongs to.
std::optional<InvChartRefusal> checkSubCategory(const Database& db, const Entry& entry);
void saveSubCategory(const Database& db, const Entry& entry, const QString& catCode);
// Refuses an empty level and a sub-category that still has items.
std::optional<InvChartRefusal> checkSubCategoryDelete(const Database& db, const QString& subCatCode,
                                                      bool hasRows);
QString subCategoryDeleteQuestion();
void removeSubCategory(const Database& db, const QString& subCatCode);

} // namespace CategoryChart
