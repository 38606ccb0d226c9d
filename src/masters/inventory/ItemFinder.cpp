/*
 * Keeps the finder's list in memory: one joined query fills it, and narrowing and sorting then
 * work on those rows. The rows and the chosen heading are the shared state. Only reload reads the
 * database, so it has to run before there is anything to narrow or sort.
 */
#include "masters/inventory/ItemFinder.h"

#include "data/Database.h"
#include "masters/common/TextFilter.h"
#include "masters/inventory/CategoryChart.h"
#include "masters/inventory/ItemSearch.h"

void ItemFinder::reload()
{
    m_heading.clear();
    // COALESCE turns a NULL category into empty text; compared directly, NULL would drop the item
    // from the list.
    m_rows = m_db.query(QStringLiteral("SELECT s3.ItemCode, s3.ItemName, s3.CatID, s1.CatName, s3.SubCatID,"
                                       " s2.SubCatName, b.BrandName"
                                       " FROM StockLevel3 s3"
                                       " INNER JOIN StockLevel2 s2 ON s2.SubCatID = s3.SubCatID"
                                       " INNER JOIN StockLevel1 s1 ON s1.CatID = s2.CatID"
                                       " INNER JOIN Brands b ON b.BrandID = s3.BrandID"
                                       " WHERE COALESCE(s3.CatID, '') <> ?"
                                       " ORDER BY s3.ItemCode"),
                        {CategoryChart::ServiceCode});
}

void ItemFinder::narrow(const QString& text)
{
    if (text.isEmpty()) {
        // Emptying the search text also drops the chosen sort, because reload clears the heading.
        reload();
        return;
    }
    TextFilter::keepContaining(m_rows, ItemSearch::searchedColumns(), text);
    // Puts the narrowed rows back in the chosen order; with no heading chosen it changes nothing.
    applySort();
    m_rows.moveFirst();
}

bool ItemFinder::sortByHeading(const QString& heading)
{
    if (heading != QStringLiteral("Item Code") && heading != QStringLiteral("Item Name") &&
        heading != QStringLiteral("Category Name"))
        return false;
    // Stored only once the heading is accepted, so a click on another heading leaves the current
    // sort in place.
    m_heading = heading;
    applySort();
    m_rows.moveFirst();
    return true;
}

void ItemFinder::applySort()
{
    if (m_heading == QStringLiteral("Item Code")) {
        m_rows.sort(QStringLiteral("ItemCode"));
    } else if (m_heading == QStringLiteral("Item Name")) {
        m_rows.sort(QStringLiteral("ItemName"));
    } else if (m_heading == QStringLiteral("Category Name")) {
        // The sort is stable: by code first, then by name keeps codes in order within a category.
        m_rows.sort(QStringLiteral("ItemCode"));
        m_rows.sort(QStringLiteral("CatName"));
    }
}
