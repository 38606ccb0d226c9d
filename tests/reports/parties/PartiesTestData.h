#pragma once

#include "data/Database.h"

#include <QDate>
#include <QStringList>
#include <QVariant>

#include <initializer_list>

// Small books for the party reports: accounts, employees and documents written as their
// windows leave them (header, ledger lines, open-invoice rows); the kept balances follow by
// their triggers.
namespace PartiesTestData {

struct Leg
{
    qint64 acc;
    double debit = 0;
    double credit = 0;
};

inline QString iso(const QDate& d)
{
    return d.isValid() ? d.toString(Qt::ISODate) : QString();
}

inline qint64 employee(const Database& db, const QString& name, const QVariant& department)
{
    return db.insert(QStringLiteral("Employees"), {"EmpName", "Department"}, {name, department});
}

struct Party
{
    qint64 code;
    QString name;
    int level1;
    qint64 level2;
    QVariant empId = QVariant();
    int sector = 1;
    int region1 = 1;
    int region2 = 1;
};

inline void account(const Database& db, const Party& p)
{
    db.insert(QStringLiteral("AccLevel3"),
              {"AccCode", "AccName", "Level1ID", "Level2ID", "EmpID", "SectorID", "Region1ID", "Region2ID"},
              {p.code, p.name, p.level1, p.level2, p.empId, p.sector, p.region1, p.region2});
}

// A document with its ledger legs; returns its TranNo.
inline qint64 document(const Database& db, int fyid, int tranType, qint64 docNo, const QDate& date,
                       std::initializer_list<Leg> legs, bool cancelled = false, const QDate& due = {})
{
    const qint64 tranNo = db.insert(QStringLiteral("Transactions"),
                                    {"DocNo", "TranDate", "DueDate", "TranType", "FYID", "Cancel"},
                                    {docNo, iso(date), due.isValid() ? QVariant(iso(due)) : QVariant(),
                                     tranType, fyid, cancelled ? 1 : 0});
    for (const Leg& l : legs)
        db.insert(QStringLiteral("SubTransactions"), {"TranNo", "AccCode", "Debit", "Credit"},
                  {tranNo, l.acc, l.debit ? QVariant(l.debit) : QVariant(),
                   l.credit ? QVariant(l.credit) : QVariant()});
    return tranNo;
}

// An open-invoice row written by the document `tranNo`: the invoice's own row (amount) or a
// settlement or return against it (payment).
inline void openItem(const Database& db, bool payable, qint64 tranNo, int tranType, qint64 docNo,
                     const QDate& invoiceDate, qint64 party, double amount, double payment, int fyid,
                     const QString& vendorInvNo = QString())
{
    QStringList columns{"TranNo",   "DocNo",    "TranDate",   "PartyCode",
                        "TranType", "TrAmount", "TotPayment", "FYID"};
    QVariantList values{tranNo, docNo, iso(invoiceDate), party, tranType, amount, payment, fyid};
    if (payable) {
        columns << "VendorInvNo";
        values << vendorInvNo;
    }
    db.insert(payable ? QStringLiteral("AgingCr") : QStringLiteral("AgingDr"), columns, values);
}

inline qint64 openingTranNo(const Database& db, int fyid)
{
    return db
        .scalar(QStringLiteral("SELECT TranNo FROM Transactions WHERE TranType = 11 AND FYID = ?"), {fyid})
        .toLongLong();
}

} // namespace PartiesTestData
