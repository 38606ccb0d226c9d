#pragma once

#include "support/DbFixture.h"

#include <QDate>
#include <QVariant>

// A small book for the inventory list reports: two categories (FOOD with two sub-categories,
// TOOL with one) besides the built-in Service, two brands, items, and documents written as their
// windows leave them; the kept balances follow by their triggers.
class InventoryListBook : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        db.insert("StockLevel1", {"CatID", "CatName"}, {"FOOD", "Food"});
        db.insert("StockLevel1", {"CatID", "CatName"}, {"TOOL", "Tools"});
        db.insert("StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"FOOD01", "Snacks", "FOOD"});
        db.insert("StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"FOOD02", "Drinks", "FOOD"});
        db.insert("StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"TOOL01", "Hand Tools", "TOOL"});
        db.insert("Brands", {"BrandID", "BrandName"}, {2, "Acme"});
        db.insert("StockLocation", {"LocationID", "LocationName"}, {2, "Back Store"});
    }

    struct Item
    {
        QString code;
        QString sub = "FOOD01";
        QVariant reorder = QVariant();
        double cost = 0;
        int status = 0;
        int brand = 1;
    };
    void item(const Item& i)
    {
        const QString cat = i.sub.startsWith("FOOD") ? "FOOD" : i.sub.startsWith("TOOL") ? "TOOL" : "Service";
        db.insert("StockLevel3",
                  {"ItemCode", "ItemName", "Unit", "ReorderLevel", "ValuationCost2", "Status", "CatID",
                   "SubCatID", "BrandID"},
                  {i.code, i.code + " item", "Pcs", i.reorder, i.cost, i.status, cat, i.sub, i.brand});
    }

    struct Doc
    {
        int type;
        QDate date;
        QVariant party = QVariant();
        QVariant emp = QVariant();
        bool cancelled = false;
        int fyid = 0; // the current year when 0
    };
    qint64 doc(const Doc& d)
    {
        return db.insert("Transactions",
                         {"DocNo", "TranDate", "TranType", "FYID", "Cancel", "partycode2", "EmpID", "Text1"},
                         {++docNo, d.date.toString(Qt::ISODate), d.type, d.fyid ? d.fyid : ctx.FYID,
                          d.cancelled ? 1 : 0, d.party, d.emp, QStringLiteral("Party %1").arg(docNo)});
    }
    // A stock line; a side of 0 is left empty as the documents leave it.
    qint64 line(qint64 tranNo, const QString& code, double in, double out, double value = 0, int location = 1)
    {
        return db.insert(
            "StockFlow",
            {"TranNo", "Serial", "ItemCode", "StockIn", "StockOut", "ItemValue", "LocationID", "Unit"},
            {tranNo, ++serial, code, in ? QVariant(in) : QVariant(), out ? QVariant(out) : QVariant(), value,
             location, "Pcs"});
    }
    // A document of one line.
    qint64 move(int type, const QDate& date, const QString& code, double in, double out, double value = 0)
    {
        const qint64 t = doc({type, date});
        line(t, code, in, out, value);
        return t;
    }

    QDate day(int offset) const { return ctx.FYStart.addDays(offset); }

    qint64 docNo = 100;
    int serial = 0;
};
