/*
 * Holds the rules and the SQL for maintaining the two upper levels of the inventory chart. A save
 * or a delete takes two calls: first the check, which returns a refusal or nothing, then the
 * function that writes. The writing functions do not repeat the checks, so the order matters. No
 * state is kept between calls: the functions work from the database and the arguments, and addMode
 * in the Entry chooses between INSERT and UPDATE.
 */
#include "masters/inventory/CategoryChart.h"

#include "data/Database.h"
#include "masters/common/ChartCodes.h"
#include "masters/inventory/BarCodes.h"

namespace CategoryChart {

namespace {

const QString CannotSave = QStringLiteral("Cannot Save");
const QString CannotDelete = QStringLiteral("Cannot Delete");
const QString AddFirst = QStringLiteral("Click on Add Button before adding record.");

// The sql has to be a COUNT query with one placeholder, which receives the code.
bool exists(const Database& db, const QString& sql, const QString& code)
{
    return db.scalar(sql, {code}).toInt() > 0;
}

// A duplicate is a row with the typed code other than the one being edited.
bool duplicate(const Database& db, const QString& sql, const Entry& e)
{
    // While the row stored as A is edited, an unchanged A counts that row itself and passes, but a
    // change to B is refused when a row already has B. While adding, a single row with the code is
    // enough to refuse.
    return exists(db, sql, e.code) && (e.addMode || e.code != e.storedCode);
}

} // namespace

Recordset categories(const Database& db)
{
    return db.query(QStringLiteral("SELECT CatID, CatName FROM StockLevel1 WHERE CatID <> ? ORDER BY CatID"),
                    {ServiceCode});
}

Recordset subCategories(const Database& db, const QString& catCode)
{
    // An empty code still gives the columns, so the level's boxes have something to bind to.
    if (catCode.isEmpty())
        return db.query(QStringLiteral("SELECT * FROM StockLevel2 WHERE 0 = 1"));
    return db.query(QStringLiteral("SELECT * FROM StockLevel2 WHERE CatID = ? ORDER BY SubCatID"), {catCode});
}

// Stops at the first failed check, so one message is shown at a time. The bar-code check applies
// only while adding, so a category already stored with other characters in its code can still be
// renamed.
std::optional<InvChartRefusal> checkCategory(const Database& db, const Entry& e)
{
    // With an empty list and no add in progress, the boxes belong to no row, so this comes before
    // looking at what they hold.
    if (!e.hasRows && !e.addMode)
        return InvChartRefusal{CannotSave, AddFirst, QStringLiteral("CatCode")};
    if (e.code.isEmpty())
        return InvChartRefusal{CannotSave, QStringLiteral("Enter category code to save."),
                               QStringLiteral("CatCode")};
    if (e.name.isEmpty())
        return InvChartRefusal{CannotSave, QStringLiteral("Enter inventory category name to save."),
                               QStringLiteral("CatCodeTxt")};
    if (duplicate(db, QStringLiteral("SELECT COUNT(*) FROM StockLevel1 WHERE CatID = ?"), e))
        return InvChartRefusal{
            CannotSave,
            QStringLiteral("A category is already present with the same code. Give a different code."),
            QStringLiteral("CatCode")};
    // The code begins every item code of the category, which its labels print as a bar code.
    if (e.addMode && !BarCodes::carries(e.code))
        return InvChartRefusal{CannotSave,
                               QStringLiteral("A category code can hold only ") +
                                   BarCodes::carriedCharacters() +
                                   QStringLiteral(", so that its items' bar codes can be printed."),
                               QStringLiteral("CatCode")};
    return std::nullopt;
}

// An edit finds the row by storedCode and writes only the name; a different code typed in the box
// is not written.
void saveCategory(const Database& db, const Entry& e)
{
    if (e.addMode)
        db.exec(QStringLiteral("INSERT INTO StockLevel1 (CatID, CatName) VALUES (?, ?)"), {e.code, e.name});
    else
        db.exec(QStringLiteral("UPDATE StockLevel1 SET CatName = ? WHERE CatID = ?"), {e.name, e.storedCode});
}

std::optional<InvChartRefusal> checkCategoryDelete(const Database& db, const QString& catCode, bool hasRows)
{
    if (!hasRows)
        return InvChartRefusal{
            QStringLiteral("No Category"), QStringLiteral("There is no category to be deleted."), {}};
    // One sub-category is enough to refuse, since its CatID would otherwise name a category that
    // is gone.
    if (exists(db, QStringLiteral("SELECT COUNT(*) FROM StockLevel2 WHERE CatID = ?"), catCode))
        return InvChartRefusal{
            CannotDelete,
            QStringLiteral("There have been sub categories present in this category. Delete "
                           "them before deleting it."),
            {}};
    return std::nullopt;
}

QString categoryDeleteQuestion()
{
    return QStringLiteral("Are you sure, you want to delete this selected category?");
}

// Deletes without looking for sub-categories; checkCategoryDelete() has to be called first.
void removeCategory(const Database& db, const QString& catCode)
{
    db.exec(QStringLiteral("DELETE FROM StockLevel1 WHERE CatID = ?"), {catCode});
}

QString nextSubCategoryCode(const Database& db, const QString& catCode)
{
    // MAX over no rows is NULL, which toString() turns into an empty string, so an empty highest
    // code stands for a category without sub-categories.
    const QString highest =
        db.scalar(QStringLiteral("SELECT MAX(SubCatID) FROM StockLevel2 WHERE CatID = ?"), {catCode})
            .toString();
    return ChartCodes::nextChild(catCode, highest, 2);
}

std::optional<InvChartRefusal> checkSubCategory(const Database& db, const Entry& e)
{
    if (!e.hasRows && !e.addMode)
        return InvChartRefusal{CannotSave, AddFirst, QStringLiteral("SubCatCodeTxt")};
    // An empty code here means the category is full: it is what nextSubCategoryCode() returns when
    // no code is left.
    if (e.code.isEmpty())
        return InvChartRefusal{
            CannotSave,
            QStringLiteral("You have added maximum number of sub categories in the selected main category."),
            QStringLiteral("SubCatCode")};
    if (e.name.isEmpty())
        return InvChartRefusal{CannotSave, QStringLiteral("Enter sub inventory category name to save."),
                               QStringLiteral("SubCatCodeTxt")};
    // The count is not limited to one category, so a sub-category code has to be unique across the
    // whole level.
    if (duplicate(db, QStringLiteral("SELECT COUNT(*) FROM StockLevel2 WHERE SubCatID = ?"), e))
        return InvChartRefusal{
            CannotSave,
            QStringLiteral("A sub category is already present with the same code. Give a different code."),
            QStringLiteral("SubCatCode")};
    return std::nullopt;
}

// An edit also writes CatID, so saving with another catCode moves the sub-category to that
// category while its own code stays as stored.
void saveSubCategory(const Database& db, const Entry& e, const QString& catCode)
{
    if (e.addMode)
        db.exec(QStringLiteral("INSERT INTO StockLevel2 (SubCatID, SubCatName, CatID) VALUES (?, ?, ?)"),
                {e.code, e.name, catCode});
    else
        db.exec(QStringLiteral("UPDATE StockLevel2 SET SubCatName = ?, CatID = ? WHERE SubCatID = ?"),
                {e.name, catCode, e.storedCode});
}

std::optional<InvChartRefusal> checkSubCategoryDelete(const Database& db, const QString& subCatCode,
                                                      bool hasRows)
{
    if (!hasRows)
        return InvChartRefusal{QStringLiteral("No Sub Category"),
                               QStringLiteral("There is no sub categories to be deleted."),
                               {}};
    if (exists(db, QStringLiteral("SELECT COUNT(*) FROM StockLevel3 WHERE SubCatID = ?"), subCatCode))
        return InvChartRefusal{
            CannotDelete,
            QStringLiteral("There have been items present in this sub category. Delete them "
                           "before deleting it."),
            {}};
    return std::nullopt;
}

QString subCategoryDeleteQuestion()
{
    return QStringLiteral("Are you sure, you want to delete this selected sub category?");
}

// Does not look for items in the sub-category; checkSubCategoryDelete() has to be called first.
void removeSubCategory(const Database& db, const QString& subCatCode)
{
    db.exec(QStringLiteral("DELETE FROM StockLevel2 WHERE SubCatID = ?"), {subCatCode});
}

} // namespace CategoryChart
