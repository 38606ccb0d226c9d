#pragma once

#include "support/DbFixture.h"

#include <QDate>
#include <QRandomGenerator>

// A small book of stock for the balances' tests: two categories and a service category, items
// with and without a brand or a cost, two locations, and lines that count beside lines that
// must not (cancelled, another year, a type that moves no stock).
class BalancesBook : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        db.exec("INSERT INTO StockLocation (LocationID, LocationName) VALUES (2, 'Shop')");
        db.exec("INSERT INTO Brands (BrandID, BrandName) VALUES (2, 'Acme')");
        // The category Service and its sub-category come with every book.
        for (const auto& [cat, name] : {std::pair{"FOOD", "Food"}, {"TOOL", "Tools"}})
            db.insert("StockLevel1", {"CatID", "CatName"}, {cat, name});
        for (const char* sub : {"FOOD01", "FOOD02", "TOOL01"})
            db.insert("StockLevel2", {"SubCatID", "SubCatName", "CatID"},
                      {sub, QString(sub) + " name", QString(sub).chopped(2)});
    }

    void addItem(const QString& code, const QVariant& brand, const QVariant& cost,
                 const QString& unit = "Pcs")
    {
        const QString sub = code.left(code.size() - 4);
        db.insert("StockLevel3",
                  {"ItemCode", "ItemName", "Unit", "BrandID", "ValuationCost2", "CatID", "SubCatID"},
                  {code, "Name of " + code, unit, brand, cost, sub.chopped(2), sub});
    }

    qint64 addDoc(int type, const QVariant& date, int fyid = -1, bool cancelled = false)
    {
        return db.insert("Transactions", {"DocNo", "TranDate", "TranType", "FYID", "Cancel"},
                         {++docNo, date, type, fyid < 0 ? ctx.FYID : fyid, cancelled ? 1 : 0});
    }

    void move(qint64 doc, const QString& item, double in, double out, int location = 1)
    {
        db.insert("StockFlow", {"TranNo", "Serial", "ItemCode", "StockIn", "StockOut", "LocationID"},
                  {doc, ++serial, item, in ? QVariant(in) : QVariant(), out ? QVariant(out) : QVariant(),
                   location});
    }

    QDate day(int n) const { return ctx.FYStart.addDays(n); }

    // The items of every kind the filters tell apart.
    void items()
    {
        addItem("FOOD010001", 1, 2.5);
        addItem("FOOD010002", 2, QVariant());    // no cost
        addItem("food020001", 1, 4.0);           // a code in lower case
        addItem("TOOL010001", 0, 10.0);          // no brand
        addItem("TOOL010002", QVariant(), 1.25); // no brand at all
        addItem("Service010001", 1, 7.0);
    }

    // Lines on random days of the year and around it, of every type, on both locations.
    void randomLines(quint32 seed, int documents)
    {
        QRandomGenerator rnd(seed);
        const QStringList codes{"FOOD010001", "food010002", "FOOD020001",
                                "TOOL010001", "TOOL010002", "Service010001"};
        const int types[] = {11, 22, 25, 32, 35, 43, 45, 47, 94, 92, 31};
        const int span = int(ctx.FYStart.daysTo(ctx.FYEnd));
        for (int d = 0; d < documents; ++d) {
            const int type = types[rnd.bounded(int(std::size(types)))];
            const int n = rnd.bounded(-3, span + 3);
            const QVariant date = rnd.bounded(40) == 0 ? QVariant() : QVariant(day(n).toString(Qt::ISODate));
            const int pick = rnd.bounded(30);
            const qint64 doc = addDoc(type, date, pick == 0 ? ctx.FYID + 1 : -1, pick == 1);
            for (int l = rnd.bounded(1, 4); l > 0; --l) {
                const QString item = codes[rnd.bounded(int(codes.size()))];
                const double qty = rnd.bounded(1, 40) + (rnd.bounded(4) == 0 ? 0.25 : 0);
                const bool in = rnd.bounded(2) == 0;
                move(doc, item, in ? qty : 0, in ? 0 : qty, rnd.bounded(1, 3));
            }
        }
    }

    int docNo = 100;
    int serial = 0;
};
