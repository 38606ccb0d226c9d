#pragma once

#include "data/Database.h"
#include "shell/AppContext.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

#include <cmath>

// A small book for the activity reports: invoices and bills part settled by receipts and
// payments (tax withheld, advances, discounts), returns against them, a petty receipt, a year-
// opening invoice over-paid, and cancelled documents, written as their windows leave them
// (headers and open-invoice rows). The rows are kept as a table too, so tests sum them on
// their own.
namespace ActivityTestData {

inline constexpr qint64 Alpha = 12001101; // customer of salesman Ann
inline constexpr qint64 Beta = 12001102;  // customer without a salesman
inline constexpr qint64 Gamma = 12002101; // customer of the second customer type, no documents
inline constexpr qint64 V1 = 21001101;    // vendor with two bills of one number and date
inline constexpr qint64 V2 = 21001102;    // vendor whose bill and payment carry other employees

// One open-invoice row: the invoice it belongs to and what its document wrote.
struct Row
{
    int doc;          // index into Book::docs
    qint64 invoiceNo; // DocNo of the invoice
    QString vendorInvNo;
    int invoiceDay; // the invoice's date, days after the year's start (negative: before it)
    qint64 party;
    double amount = 0, ret = 0, pay = 0, wht = 0, adv = 0, disc = 0;
    double total() const { return ret + pay + wht + adv + disc; }
};

struct Doc
{
    int type;
    qint64 docNo;
    int day; // after the year's start
    QVariant emp;
    bool cancelled = false;
    qint64 tranNo = 0;
};

struct Book
{
    QList<Doc> docs;
    QList<Row> rows;
    qint64 ann = 0, bob = 0;
    QDate start;

    QDate day(int d) const { return start.addDays(d); }
    bool live(const Row& r) const { return !docs[r.doc].cancelled; }
};

inline Book make(const Database& db, AppContext& ctx)
{
    Book b;
    b.start = ctx.FYStart;
    b.ann = db.insert(QStringLiteral("Employees"), {"EmpName"}, {QStringLiteral("Ann")});
    b.bob = db.insert(QStringLiteral("Employees"), {"EmpName"}, {QStringLiteral("Bob")});
    db.exec("INSERT OR IGNORE INTO AccLevel2 (Level2ID, L2AccName, TypeID) VALUES (12002, 'Wholesale', 120)");
    struct Party
    {
        qint64 code;
        const char* name;
        int level1;
        qint64 level2;
        QVariant emp;
    };
    for (const Party& p :
         {Party{Alpha, "Alpha Stores", 120, 12001, b.ann}, Party{Beta, "Beta Mart", 120, 12001, {}},
          Party{Gamma, "Gamma Wholesale", 120, 12002, {}}, Party{V1, "Vega Supplies", 210, 21001, {}},
          Party{V2, "Arrow Mills", 210, 21001, {}}})
        db.insert(QStringLiteral("AccLevel3"), {"AccCode", "AccName", "Level1ID", "Level2ID", "EmpID"},
                  {p.code, QString::fromLatin1(p.name), p.level1, p.level2, p.emp});

    const qint64 opening =
        db.scalar("SELECT TranNo FROM Transactions WHERE TranType = 11 AND FYID = ?", {ctx.FYID})
            .toLongLong();
    enum {
        OB,
        SI1,
        SI2,
        STI2,
        SI3,
        SI4X,
        SR1,
        BR1,
        BR2,
        BR3,
        BRX,
        CR1, // sale side
        PB1,
        PB2,
        PB3,
        PR1,
        BP1,
        BP2 // purchase side
    };
    b.docs = {
        {11, 0, 0, {}},          {32, 1, 1, b.ann}, {32, 2, 2, b.bob}, {31, 2, 2, {}}, {32, 3, 2, {}},
        {32, 4, 3, b.ann, true}, {35, 1, 6, b.ann}, {38, 1, 5, {}},    {38, 2, 7, {}}, {38, 3, 9, {}},
        {38, 4, 8, {}, true},    {39, 1, 8, {}},    {22, 1, 3, {}},    {22, 2, 3, {}}, {22, 3, 4, b.ann},
        {25, 1, 6, {}},          {28, 1, 7, {}},    {28, 2, 8, {}},
    };
    for (Doc& d : b.docs) {
        if (d.type == 11 && opening > 0) {
            d.tranNo = opening;
            continue;
        }
        d.tranNo = db.insert(
            QStringLiteral("Transactions"), {"DocNo", "TranDate", "TranType", "EmpID", "FYID", "Cancel"},
            {d.docNo, b.day(d.day).toString(Qt::ISODate), d.type, d.emp, ctx.FYID, d.cancelled ? 1 : 0});
    }
    b.rows = {
        // Alpha's invoice 1: a receipt with tax withheld and a discount, a return.
        {SI1, 1, {}, 1, Alpha, 1000},
        {BR1, 1, {}, 1, Alpha, 0, 0, 500, 20, 0, 30},
        {SR1, 1, {}, 1, Alpha, 0, 100},
        // Alpha's invoice 2, settled in full with an advance; a sales tax invoice of Beta's with
        // the same number and date.
        {SI2, 2, {}, 2, Alpha, 400},
        {BR2, 2, {}, 2, Alpha, 0, 0, 300, 0, 100},
        {STI2, 2, {}, 2, Beta, 60},
        // Beta's invoice 3: a petty receipt, and a cancelled receipt that counts for nothing.
        {SI3, 3, {}, 2, Beta, 250},
        {CR1, 3, {}, 2, Beta, 0, 0, 50},
        {BRX, 3, {}, 2, Beta, 0, 0, 100},
        // A cancelled invoice.
        {SI4X, 4, {}, 3, Alpha, 999},
        // Beta's invoice from the year before, over-paid.
        {OB, 900, {}, -30, Beta, 700},
        {BR3, 900, {}, -30, Beta, 0, 0, 750},
        // Two bills of V1 with one vendor number and date: a payment of the first, a return of
        // the second.
        {PB1, 1, "INV-7", 3, V1, 500},
        {PB2, 2, "INV-7", 3, V1, 300},
        {BP1, 1, "INV-7", 3, V1, 0, 0, 200},
        {PR1, 2, "INV-7", 3, V1, 0, 50},
        // V2's bill entered by Ann, paid by a payment entered by nobody.
        {PB3, 3, "A-1", 4, V2, 800},
        {BP2, 3, "A-1", 4, V2, 0, 0, 600, 10, 0, 5},
    };
    for (const Row& r : b.rows) {
        const Doc& d = b.docs[r.doc];
        const bool payable = r.party / 1000000 == 21;
        QStringList columns{"TranNo",    "DocNo",    "DocNo2",   "TranDate",   "TranDate2",
                            "PartyCode", "TranType", "TrAmount", "Return",     "Payment",
                            "WHTax",     "AdvAdj",   "Discount", "TotPayment", "FYID"};
        QVariantList values{d.tranNo,
                            r.invoiceNo,
                            d.type == 11 ? r.invoiceNo : d.docNo,
                            b.day(r.invoiceDay).toString(Qt::ISODate),
                            b.day(d.type == 11 ? r.invoiceDay : d.day).toString(Qt::ISODate),
                            r.party,
                            d.type,
                            r.amount,
                            r.ret,
                            r.pay,
                            r.wht,
                            r.adv,
                            r.disc,
                            r.total(),
                            ctx.FYID};
        if (payable) {
            columns << "VendorInvNo";
            values << r.vendorInvNo;
        }
        db.insert(payable ? QStringLiteral("AgingCr") : QStringLiteral("AgingDr"), columns, values);
    }
    return b;
}

inline double cents(double v)
{
    return std::round(v * 100.0) / 100.0;
}

} // namespace ActivityTestData
