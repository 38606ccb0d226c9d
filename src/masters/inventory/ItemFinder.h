#pragma once

#include "data/Recordset.h"

#include <QString>

class Database;

// The list of the item finder: every item outside the "Service" category, active or not,
// with its category, sub-category and brand names, narrowed and sorted in memory.
class ItemFinder
{
public:
    explicit ItemFinder(const Database& db) : m_db(db) {}

    // Reads the list again in item-code order: no narrowing, no sort.
    // ItemCode, ItemName, CatID, CatName, SubCatID, SubCatName, BrandName. An item whose
    // sub-category, category or brand row is missing is left out. Throws DbError.
    void reload();

    // Keeps the rows whose code, name, category, sub-category or brand name contains the text,
    // letter case ignored, narrowing from the full list each time and keeping the sort.
    // An empty text reads the list again.
    void narrow(const QString& text);

    // The sort of a clicked heading: "Item Code", "Item Name", "Category Name" (then item code).
    // Keeps the narrowing. Other headings do nothing; false then.
    bool sortByHeading(const QString& heading);

    Recordset& rows() { return m_rows; }
    const Recordset& rows() const { return m_rows; }

private:
    void applySort();

    const Database& m_db;
    Recordset m_rows;
    QString m_heading;
};
