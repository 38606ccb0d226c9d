#pragma once

#include "support/DbFixture.h"

#include <QDate>

// A book with one category of items, for the stock rules' tests.
class StockFixture : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        db.insert("StockLevel1", {"CatID", "CatName"}, {"FOOD", "Food"});
        db.insert("StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"FOOD01", "Snacks", "FOOD"});
        ASSERT_FALSE(ctx.InvMove.isEmpty());
    }

    qint64 addDoc(int type, const QDate& date, int fyid = -1, bool cancelled = false)
    {
        return db.insert(
            "Transactions", {"DocNo", "TranDate", "TranType", "FYID", "Cancel"},
            {++docNo, date.toString(Qt::ISODate), type, fyid < 0 ? ctx.FYID : fyid, cancelled ? 1 : 0});
    }

    int docNo = 100; // the year transactions hold number 1
};
