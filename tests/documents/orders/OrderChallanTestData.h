/*
 * Saves sample documents through the program's own posting and store classes instead of raw
 * inserts. addMasters supplies the parties and the employee that the documents name, so tests run
 * it before saving. Each save function takes the common header and lines from fillHeader,
 * overrides what differs for its kind, and passes the posted result to a DocumentStore. That store
 * works on the connection and year of ctx, so both must be set beforehand.
 */
#pragma once

#include "data/Database.h"
#include "documents/common/DocumentStore.h"
#include "documents/invoicing/OrderChallan.h"
#include "documents/invoicing/OrderChallanPosting.h"
#include "documents/invoicing/TradePosting.h"
#include "documents/stock/StockDocument.h"
#include "shell/AppContext.h"

#include "documents/stock/StockTestData.h"

#include <QDateTime>

// A customer (Bright Traders 12001002, 30 days), a vendor (Hill Supplies 21001002, 15 days), the
// items of the stock tests and documents of the sales kinds and purchase orders saved as their
// windows save them.
namespace OrderChallanTestData {

inline constexpr qint64 Customer = 12001002;
inline constexpr qint64 Vendor = 21001002;

inline void addMasters(const Database& db)
{
    // The qualifier is needed: without it the call would find this function itself and recurse
    // without end.
    StockTestData::addMasters(db);
    // The party codes are written out in the SQL text, so they must be kept equal to Customer and
    // Vendor by hand.
    db.exec("INSERT INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID, Address, Phone, CreditLimit, "
            "CreditTerms, EmpID) VALUES (12001002, 'Bright Traders', 120, 12001, '1 Mall Road', '555-1', 0, "
            "'30', 0)");
    db.exec("INSERT INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID, Address, Phone, CreditLimit, "
            "CreditTerms, EmpID) VALUES (21001002, 'Hill Supplies', 210, 21001, '9 Hill Road', '555-9', 0, "
            "'15', 0)");
    db.exec("INSERT INTO Employees (EmpID, EmpName, \"Status\") VALUES (3, 'Sam', 0)");
}

// Hammer 10 + 1 bonus at 12.35 less 10% (111.15) and nails 4 at 20 (80): 191.15 in all.
inline QVector<SaleInvoiceLine> lines()
{
    using L = SaleInvoiceLine;
    SaleInvoiceLine hammer = StockTestData::line(QStringLiteral("0001"), 10, 12.35);
    hammer[L::Bonus] = 1;
    hammer[L::DiscRate] = 10;
    hammer[L::Packing] = QStringLiteral("Box of 10");
    // Runs after the discount is set so that the amounts include it: 10 x 12.35 = 123.50, less
    // 12.35, leaves 111.15. The bonus piece is not charged.
    SaleInvoiceMath::calcLine(hammer);
    return {hammer, StockTestData::line(QStringLiteral("0002"), 4, 20)};
}

// Fills the fields the document kinds share, with the customer as party. It overwrites whatever
// they held, so callers must set their own party and other differences after this call, not
// before.
inline void fillHeader(SaleInvoice& d, const QDate& date, qint64 docNo)
{
    d.docNo = QString::number(docNo);
    d.date = date;
    d.partyCode = QString::number(Customer);
    d.partyName = QStringLiteral("Bright Traders");
    d.partyAddress = QStringLiteral("1 Mall Road");
    d.partyTel = QStringLiteral("555-1");
    d.terms = QStringLiteral("30");
    d.desc = QStringLiteral("urgent");
    d.lines = lines();
}

// An order (93) or a challan (94) as its window saves it; its TranNo.
inline qint64 saveOrderChallan(const AppContext& ctx, int type, const QDate& date, qint64 docNo = 1,
                               const QString& customer = QString::number(Customer))
{
    OrderChallan d;
    d.tranType = type;
    fillHeader(d, date, docNo);
    // Replaces the code only; the name, address and phone from fillHeader stay those of Bright
    // Traders.
    d.partyCode = customer;
    d.d1 = QStringLiteral("PO-77");
    d.d1Date = QStringLiteral("next week");
    // Only an order names a salesperson, the employee 3 that addMasters inserts; a challan gets 0.
    d.empId = type == OrderChallan::OrderType ? 3 : 0;
    d.locationId = StockTestData::BackStore;
    d.vehicle = QStringLiteral("LHR 1234");
    d.driver = QStringLiteral("Ali");
    return DocumentStore(*ctx.AppConn, type, ctx.FYID)
        .save(OrderChallanPosting::post(d, ctx, true, QDateTime(date, QTime(9, 0))))
        .tranNo;
}

// A purchase order from the vendor as its window saves it, with its terms; its TranNo.
inline qint64 savePurchaseOrder(const AppContext& ctx, const QDate& date, qint64 docNo = 1,
                                const QString& vendor = QString::number(Vendor))
{
    OrderChallan d;
    d.tranType = OrderChallan::PurchaseOrderType;
    fillHeader(d, date, docNo);
    // The vendor replaces the customer that fillHeader put in, while the lines stay the same,
    // 191.15 in all.
    d.partyCode = vendor;
    d.partyName = QStringLiteral("Hill Supplies");
    d.partyAddress = QStringLiteral("9 Hill Road");
    d.partyTel = QStringLiteral("555-9");
    d.d1Date = QStringLiteral("next week");
    d.empId = 3;
    d.conditions = QStringLiteral("Delivery at the back gate.");
    return DocumentStore(*ctx.AppConn, d.tranType, ctx.FYID)
        .save(OrderChallanPosting::post(d, ctx, true, QDateTime(date, QTime(9, 0))))
        .tranNo;
}

// Saves a sale invoice with the same customer and lines as the orders and returns its TranNo.
// Unlike an order or challan it names an income account, and its totals are worked out here and
// passed to the posting.
inline qint64 saveInvoice(const AppContext& ctx, const QDate& date, qint64 docNo = 1)
{
    SaleInvoice inv;
    fillHeader(inv, date, docNo);
    inv.incomeCode = QStringLiteral("40001001");
    inv.incomeName = QStringLiteral("Sales");
    inv.d1 = QStringLiteral("PO-9");
    inv.d1Date = QStringLiteral("01/01");
    inv.locationId = StockTestData::BackStore;
    // Has to follow fillHeader, since the totals come from the lines it sets.
    const SaleInvoiceTotals t = SaleInvoiceMath::calcTotals(inv, ctx.CurrencyName);
    return DocumentStore(*ctx.AppConn, TradePosting::SaleInvoiceType, ctx.FYID)
        .save(TradePosting::postSaleInvoice(inv, t, ctx, true, QDateTime(date, QTime(9, 0))))
        .tranNo;
}

} // namespace OrderChallanTestData
