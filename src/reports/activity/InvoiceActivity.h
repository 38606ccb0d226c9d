#pragma once

#include "data/Recordset.h"
#include "reports/activity/ActivityFilter.h"

#include <QDate>
#include <QList>
#include <QStringList>
#include <QVariantList>

class Database;

// How far each invoice (bill) of a year has been realised: one row per invoice from the kept
// open items, settled ones included, with its amount, returns, payments, tax withheld, advance
// adjusted, discount, total paid and balance, and the history of one invoice from its rows.
// An invoice is known by its whole key: receivables DocNo, TranDate, PartyCode, FYID; payables
// DocNo, VendorInvNo, TranDate, PartyCode, FYID, so two bills of one vendor with one vendor
// number and date stand apart. Widget-free; every value is bound. The rows are read a page at a
// time in date order (sale: then DocNo; purchase: then VendorInvNo, DocNo), then by the
// invoice's type and TranNo, from the year's date index of the kept rows.
class InvoiceActivity
{
public:
    using Row = QVariantList;

    InvoiceActivity(const Database& db, int fyid, TradeSide side);

    // TranNo, TranType, DocNo, (purchase: VendorInvNo,) TranDate, PartyCode, TrAmounts, Returns,
    // Payments, WHTaxs, AdvAdjs, Discounts, TotPayments, BalAmt, AccName, EmpName, Cancel.
    static QStringList fields(TradeSide side);
    QStringList fields() const { return fields(m_side); }

    // At most `limit` rows after the row `after` (from the first when null). Throws DbError.
    QList<Row> page(const ActivityFilter& filter, const Row* after, int limit) const;

    struct Totals
    {
        double amounts = 0, returns = 0, payments = 0, whTaxes = 0, advances = 0, discounts = 0,
               totPayments = 0, balance = 0;
        qint64 invoices = 0;
    };
    // The sums of the money columns over every row the filter keeps. Without an employee or a
    // period they are read from the kept sums per party (unless `kept` is off). Throws DbError.
    Totals totals(const ActivityFilter& filter, bool kept = true) const;

    // One invoice, as a master row names it.
    struct Key
    {
        qint64 docNo = 0;
        QString vendorInvNo; // payables
        QDate date;
        qint64 party = 0;
        bool operator==(const Key&) const = default;
    };
    Key keyOf(const Row& masterRow) const;

    // The invoice's rows whose document is not cancelled, of a type the TranType table names, by
    // the writing document's date, then its TranNo: TranNo, (purchase: VendorInvNo,) TranType,
    // Name, DocRef, DocNo2, TranDate2, TrAmount, Return, Payment, WHTax, AdvAdj, Discount,
    // TotPayment. Throws DbError.
    Recordset history(const Key& key) const;

    TradeSide side() const { return m_side; }

private:
    // `shown`: with the invoice's document and employee, for the rows shown.
    QString from(const ActivityFilter& filter, QVariantList& params, bool shown) const;

    const Database& m_db;
    int m_fyid;
    TradeSide m_side;
};
