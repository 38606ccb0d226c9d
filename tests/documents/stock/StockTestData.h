#pragma once

#include "data/Database.h"
#include "documents/invoicing/SaleInvoiceMath.h"
#include "documents/stock/StockDocument.h"

// Two locations (Main Store 1 from the built-in rows, Back Store 2) and two items: 0001 Hammer
// (cost 5, bought at 8, purchase scheme 12, sale scheme 10, valued at weighted-average cost) and
// 0002 Nail (cost 2, bought at 3).
namespace StockTestData {

inline constexpr int MainStore = 1;
inline constexpr int BackStore = 2;

inline void addMasters(const Database& db)
{
    db.exec("INSERT INTO StockLocation (LocationID, LocationName, Description) VALUES (2, 'Back Store', '')");
    db.exec("INSERT INTO Brands (BrandID, BrandName) VALUES (2, 'Acme')");
    db.exec("INSERT INTO StockLevel1 (CatID, CatName) VALUES ('HW', 'Hardware')");
    db.exec("INSERT INTO StockLevel2 (SubCatID, SubCatName, CatID) VALUES ('HW01', 'Tools', 'HW')");
    db.exec(
        "INSERT INTO StockLevel3 (ItemCode, ItemName, BrandID, PurchasePrice, ValuationCost2, SellingPrice, "
        "Unit, PromoPPcs, PromoSPcs, Packing, \"Status\", ValuationType, CatID, SubCatID) VALUES ('0001', "
        "'Hammer', 2, 8, 5, 15, 'Pcs', 12, 10, 'Box of 10', 0, 1, 'HW', 'HW01')");
    db.exec(
        "INSERT INTO StockLevel3 (ItemCode, ItemName, BrandID, PurchasePrice, ValuationCost2, SellingPrice, "
        "Unit, \"Status\", ValuationType, CatID, SubCatID) VALUES ('0002', 'Nail', 2, 3, 2, 4, 'Kg', 0, 1, "
        "'HW', 'HW01')");
}

// A line as the grid makes it: the item, its quantity and rate, the rest computed.
inline SaleInvoiceLine line(const QString& code, double quantity, double rate, qint64 flowId = 0)
{
    using L = SaleInvoiceLine;
    SaleInvoiceLine l;
    l.flowId = flowId;
    l[L::ItemCode] = code;
    l[L::ItemName] =
        code == QLatin1String("0001") ? QStringLiteral("Hammer (Acme)") : QStringLiteral("Nail (Acme)");
    l[L::Crtn] = quantity;
    l[L::Bonus] = 0.0;
    l[L::Unit] = QStringLiteral("Pcs");
    l[L::Rate] = rate;
    l[L::DiscRate] = 0.0;
    l[L::SchemeQty] = 10.0;
    l[L::FOC] = 0.0;
    l[L::Packing] = QStringLiteral("Box");
    SaleInvoiceMath::calcLine(l);
    return l;
}

inline StockDocument document(StockDocument::Mode mode, const QDate& date,
                              const QVector<SaleInvoiceLine>& lines, int from = MainStore, int to = BackStore)
{
    StockDocument d;
    d.mode = mode;
    d.docNo = QStringLiteral("1");
    d.date = date;
    d.location = from;
    if (mode == StockDocument::Mode::Transfer)
        d.locationTo = to;
    d.desc = QStringLiteral("Counted");
    d.lines = lines;
    return d;
}

} // namespace StockTestData
