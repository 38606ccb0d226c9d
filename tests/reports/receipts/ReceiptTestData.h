/*
 * Fills a test database with a fixed set of accounts, employees and money documents, and hands
 * back the generated ids that tests need to recognise rows. make() writes the chart entries first,
 * then the employees, then passes one Doc after another to add(), which turns it into a
 * Transactions row dated from the context's year start. Expected totals in tests follow from the
 * amounts given here, so changing one document changes them.
 */
#pragma once

#include "data/Database.h"
#include "shell/AppContext.h"

#include <QDate>
#include <QVariant>

// A small book of customer, petty and vendor money documents: bank and petty receipts sharing
// numbers (the petty one entered first), a number entered out of date order, and documents that
// must not be listed (cancelled, another year, other types).
namespace ReceiptTestData {

// One document in short form. make() fills it by position, so the order of the fields matters;
// those with defaults can be left off the end, but a cancel flag needs the four amounts and the
// cheque written before it.
struct Doc
{
    int type;
    qint64 docNo;
    int day; // after the year's first
    qint64 party;
    QVariant emp;
    double received, withheld = 0, advance = 0, discount = 0;
    QString cheque = {};
    int cancel = 0;
    int fyOffset = 0;
};

// Ids as the database returned them from insert, not document numbers: cr1 and prv1 both carry
// number 1 and are told apart only by these.
struct Book
{
    qint64 ann = 0, bob = 0;
    qint64 cr1 = 0, prv1 = 0; // customer and petty receipt number 1
};

// Serves both the chart rows and the name stored on each document, so the two agree. Code 0, used
// by the petty documents, falls to the default and gives an empty name.
inline QString partyName(qint64 code)
{
    switch (code) {
    case 12001001:
        return QStringLiteral("Alpha Stores");
    case 12001002:
        return QStringLiteral("Beta Mart");
    case 12002001:
        return QStringLiteral("Gamma Co");
    case 21001001:
        return QStringLiteral("Delta Supply");
    default:
        return QStringLiteral("");
    }
}

inline qint64 add(const Database& db, const AppContext& ctx, const Doc& d)
{
    static const QStringList natures = {"Customer Receipt", "Petty Receipt", "Vendor Payment",
                                        "Petty Payment"};
    // Any type other than 38, 39 and 28 takes the last nature, so the type 41 document is also
    // stored as "Petty Payment".
    const int at = d.type == 38 ? 0 : d.type == 39 ? 1 : d.type == 28 ? 2 : 3;
    // The party is credited with more than the money received: for customer receipt 1 it is 100 +
    // 5 + 10 + 2.5 = 117.5, stored as tramount.
    const double toParty = d.received + d.withheld + d.advance + d.discount;
    // Columns and values pair up by position. The withheld amount goes into carriage and the
    // advance into AdditionalTax; a document with a cheque text is booked to the bank account, one
    // without to cash.
    return db.insert("Transactions",
                     {"DocNo",         "TranType", "FYID",  "TranDate", "Nature",   "partycode", "text1",
                      "partycode2",    "text2",    "EmpID", "D1",       "D1Date",   "Received",  "carriage",
                      "AdditionalTax", "Discount", "Tax1",  "Tax2",     "tramount", "Cancel"},
                     {d.docNo,
                      d.type,
                      ctx.FYID + d.fyOffset,
                      ctx.FYStart.addDays(d.day).toString(Qt::ISODate),
                      natures.value(at),
                      d.party,
                      partyName(d.party),
                      d.cheque.isEmpty() ? 10101001 : 10201001,
                      d.cheque.isEmpty() ? QStringLiteral("Cash in Hand") : QStringLiteral("City Bank"),
                      d.emp,
                      d.cheque,
                      QStringLiteral(""),
                      d.received,
                      d.withheld,
                      d.advance,
                      d.discount,
                      0.0,
                      0.0,
                      toParty,
                      d.cancel});
}

inline Book make(const Database& db, const AppContext& ctx)
{
    // Written whole over what the book holds, on either engine.
    db.exec("DELETE FROM AccLevel2 WHERE Level2ID IN (12001, 12002, 21001)");
    db.exec("INSERT INTO AccLevel2 (Level2ID, L2AccName, TypeID) VALUES (12001, 'Retail', 120),"
            " (12002, 'Wholesale', 120), (21001, 'Local Vendors', 210)");
    // The code carries its parents: 12001002 / 100000 gives main type 120 and 12001002 / 1000
    // gives sub type 12001, which must be one of the Level2ID rows inserted above.
    for (const qint64 code : {12001001, 12001002, 12002001, 21001001}) {
        db.exec("DELETE FROM AccLevel3 WHERE AccCode = ?", {code});
        db.exec("INSERT INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID) VALUES (?, ?, ?, ?)",
                {code, partyName(code), int(code / 100000), code / 1000});
    }
    Book b;
    b.ann = db.insert("Employees", {"EmpName"}, {"Ann"});
    b.bob = db.insert("Employees", {"EmpName"}, {"Bob"});
    // Holds no value at all, for a receipt without an employee; petty receipt 2 has employee 0
    // instead, so both forms occur.
    const QVariant none;
    b.prv1 = add(db, ctx, {39, 1, 2, 0, b.ann, 30});
    b.cr1 = add(db, ctx, {38, 1, 1, 12001001, b.ann, 100, 5, 10, 2.5, "CHQ-11"});
    add(db, ctx, {38, 2, 3, 12002001, b.bob, 40.10});
    add(db, ctx, {39, 2, 4, 0, 0, 15.55});
    add(db, ctx, {38, 3, 5, 12001002, none, 250, 12.5, 0, 1, "CHQ-31"});
    add(db, ctx, {38, 9, 2, 12001002, b.bob, 60});
    // Not listed: cancelled, another year, another type.
    add(db, ctx, {38, 4, 2, 12001001, b.ann, 999, 0, 0, 0, {}, 1});
    add(db, ctx, {39, 3, 3, 0, b.ann, 444, 0, 0, 0, {}, 1});
    // Dated inside this year like the others; only its FYID, one higher, sets it apart.
    add(db, ctx, {38, 5, 1, 12001001, b.ann, 777, 0, 0, 0, {}, 0, 1});
    add(db, ctx, {28, 1, 1, 21001001, b.ann, 500, 20, 0, 0, "CHQ-90"});
    add(db, ctx, {29, 1, 1, 0, b.bob, 60});
    add(db, ctx, {41, 1, 1, 12001001, b.ann, 888});
    return b;
}

} // namespace ReceiptTestData
