/*
 * Builds a small ledger for tests with plain inserts. fillSourceYear drives it: masters and
 * parties come first, then each document goes through post, whose returned transaction number ties
 * the aging and stockLine rows to it. Nothing checks that legs, aging and stock agree, so a caller
 * must pass amounts that match.
 */
#pragma once

#include "data/Database.h"
#include "data/FinancialYearStore.h"
#include "documents/stock/StockTestData.h"

#include <QDate>

// A book whose first year holds a sale partly received, a purchase bill, a cancelled invoice and
// stock of two items at two locations; the second year is where balances are opened.
namespace OpeningTestData {

inline constexpr qint64 Customer = 12001002;
inline constexpr qint64 Vendor = 21001002;
inline constexpr qint64 Cash = 10001001;
inline constexpr qint64 Sales = 40001001;
inline constexpr qint64 Purchases = 50001002;

inline void addParties(const Database& db)
{
    db.exec("INSERT INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID, \"Default\") VALUES (?, 'Alpha "
            "Traders', "
            "120, 12001, 0)",
            {Customer});
    db.exec("INSERT INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID, \"Default\") VALUES (?, 'Beta "
            "Supplies', "
            "210, 21001, 0)",
            {Vendor});
}

struct Leg
{
    qint64 acc;
    double debit;
    double credit;
};

// Writes the header first, because each leg needs its number. A zero side is stored as NULL, so
// {Customer, 1000, 0} gives Debit 1000 and Credit NULL. A cancelled document keeps all its legs;
// only the header flag tells it apart.
inline qint64 post(const Database& db, int fyid, int type, qint64 docNo, const QDate& date,
                   const QList<Leg>& legs, bool cancelled = false)
{
    const qint64 tranNo = db.insert("Transactions", {"DocNo", "TranDate", "TranType", "FYID", "Cancel"},
                                    {docNo, date.toString(Qt::ISODate), type, fyid, cancelled ? 1 : 0});
    for (const Leg& l : legs)
        db.insert("SubTransactions", {"TranNo", "AccCode", "AccName", "Debit", "Credit"},
                  {tranNo, l.acc, QStringLiteral("x"), l.debit ? QVariant(l.debit) : QVariant(),
                   l.credit ? QVariant(l.credit) : QVariant()});
    return tranNo;
}

inline void aging(const Database& db, bool payable, qint64 tranNo, int type, qint64 docNo, const QDate& date,
                  qint64 party, double amount, double paid, int fyid, const QString& vendorInvNo = QString())
{
    QStringList columns{"TranNo",   "DocNo",    "TranDate",   "PartyCode",
                        "TranType", "TrAmount", "TotPayment", "FYID"};
    QVariantList values{tranNo, docNo, date.toString(Qt::ISODate), party, type, amount, paid, fyid};
    // Columns and values pair up by position, so both lists must grow together. For a receivable,
    // vendorInvNo is ignored.
    if (payable) {
        columns << "VendorInvNo";
        values << vendorInvNo;
    }
    db.insert(payable ? "AgingCr" : "AgingDr", columns, values);
}

inline void stockLine(const Database& db, qint64 tranNo, const QString& item, int location, double in,
                      double out, double value)
{
    db.insert(
        "StockFlow", {"TranNo", "ItemCode", "LocationID", "StockIn", "StockOut", "ItemValue"},
        {tranNo, item, location, in ? QVariant(in) : QVariant(), out ? QVariant(out) : QVariant(), value});
}

// The first year's documents; returns the id of a second, empty year.
inline int fillSourceYear(const Database& db, int fyid, const QDate& start, const QDate& end)
{
    StockTestData::addMasters(db);
    addParties(db);
    const QDate d = start.addDays(10);
    const qint64 sale = post(db, fyid, 32, 105, d, {{Customer, 1000, 0}, {Sales, 0, 1000}});
    aging(db, false, sale, 32, 105, d, Customer, 1000, 0, fyid);
    stockLine(db, sale, "0001", StockTestData::MainStore, 0, 4, 60);
    const qint64 receipt = post(db, fyid, 38, 1, d.addDays(3), {{Cash, 400, 0}, {Customer, 0, 400}});
    // The receipt is document 1, but its aging row carries the number and date of invoice 105,
    // which it pays: 1000 - 400 leaves 600 due.
    aging(db, false, receipt, 38, 105, d, Customer, 0, 400, fyid);
    // Its legs and aging row look like a live invoice's, so a reader that ignores the Cancel flag
    // gets 1100 for the customer instead of 600.
    const qint64 cancelled = post(db, fyid, 32, 106, d, {{Customer, 500, 0}, {Sales, 0, 500}}, true);
    aging(db, false, cancelled, 32, 106, d, Customer, 500, 0, fyid);
    const qint64 bill = post(db, fyid, 22, 7, d, {{Purchases, 600, 0}, {Vendor, 0, 600}});
    aging(db, true, bill, 22, 7, d, Vendor, 600, 0, fyid, QStringLiteral("V-7"));
    // With the sale's 4 out, item 0001 ends at 6 in the main store.
    stockLine(db, bill, "0001", StockTestData::MainStore, 10, 0, 60);
    stockLine(db, bill, "0002", StockTestData::BackStore, 5, 0, 10);
    // The new year begins the day after end, leaving no gap: an end of 30 June 2024 gives 1 July
    // 2024 to 30 June 2025.
    return FinancialYearStore::addYear(db, end.addDays(1), end.addYears(1), 1);
}

} // namespace OpeningTestData
