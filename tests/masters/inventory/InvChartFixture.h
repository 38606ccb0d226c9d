/*
 * Gives inventory tests short insert calls that write straight to the tables, without going
 * through any window or check. The caller supplies the codes that tie the rows together, and
 * passes the id returned by addDoc on to addLine.
 */
#pragma once

#include "masters/inventory/Item.h"
#include "support/DbFixture.h"

#include <QDate>

// A data file with helpers to put categories, sub-categories, items and stock documents in it.
class InvChartFixture : public DbFixture
{
protected:
    void addCategory(const QString& code, const QString& name)
    {
        db.insert("StockLevel1", {"CatID", "CatName"}, {code, name});
    }

    void addSubCategory(const QString& code, const QString& name, const QString& catCode)
    {
        db.insert("StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {code, name, catCode});
    }

    // Values are matched to columns by position, so Item::columns() and values() must keep the
    // same order. Brand 1 is the default.
    void addItem(const QString& code, const QString& name, const QString& subCat, const QString& cat,
                 qint64 brand = 1, bool inactive = false)
    {
        Item item;
        item.itemCode = code;
        item.itemName = name;
        item.brandId = brand;
        item.sellingPrice = 12.5;
        item.status = inactive;
        item.catId = cat;
        item.subCatId = subCat;
        db.insert("StockLevel3", Item::columns(), item.values());
    }

    // A negative fyid means the current year. The date is three days after ctx.FYStart even when
    // another year is given.
    qint64 addDoc(int type, int fyid = -1, bool cancelled = false)
    {
        return db.insert("Transactions", {"DocNo", "TranDate", "TranType", "FYID", "Cancel"},
                         {++docNo, ctx.FYStart.addDays(3).toString(Qt::ISODate), type,
                          fyid < 0 ? ctx.FYID : fyid, cancelled ? 1 : 0});
    }

    // One item line; an unused side is null, as documents write it.
    void addLine(qint64 doc, const QString& item, const QVariant& in, const QVariant& out)
    {
        // Serial is fixed at 1, so a second line on the same document would repeat it.
        db.insert("StockFlow", {"TranNo", "Serial", "ItemCode", "StockIn", "StockOut", "LocationID"},
                  {doc, 1, item, in, out, 1});
    }

    // Raised before use, so the first document of a test gets number 1.
    int docNo = 0;
};
