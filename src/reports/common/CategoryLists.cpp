/*
 * Fills two linked drop-downs from the stock level tables, the second by the category matched in
 * the first. Both queries add the ID to the sort, so equal names keep a steady order.
 */
#include "reports/common/CategoryLists.h"

#include "data/Database.h"
#include "ui/MatchCombo.h"

namespace CategoryLists {

void fillCategories(const Database& db, MatchCombo* categories)
{
    // COALESCE keeps a row whose CatID is null: comparing null with 'SERVICE' gives null, which
    // would drop it.
    categories->setRows(db.query(QStringLiteral("SELECT CatID, CatName FROM StockLevel1 "
                                                "WHERE UPPER(COALESCE(CatID, '')) <> 'SERVICE' "
                                                "ORDER BY CatName, CatID")),
                        QStringLiteral("CatID"), QStringLiteral("CatName"));
    categories->setCurrentIndex(-1);
}

void followCategory(const Database& db, const MatchCombo* categories, MatchCombo* subCategories)
{
    const QVariant category = categories->matchedId();
    // Without a match the old rows go too, so no sub-category of an earlier category can be
    // picked.
    if (category.isNull())
        subCategories->setRows(QList<QPair<QVariant, QString>>{});
    else
        subCategories->setRows(db.query(QStringLiteral("SELECT SubCatID, SubCatName FROM StockLevel2 "
                                                       "WHERE CatID = ? ORDER BY SubCatName, SubCatID"),
                                        {category}),
                               QStringLiteral("SubCatID"), QStringLiteral("SubCatName"));
    subCategories->showText(QString());
}

} // namespace CategoryLists
