#pragma once

#include "data/Recordset.h"
#include "reports/activity/ActivityFilter.h"

#include <QStringList>

class Database;

// How far each party's invoices (bills) of a year have been realised: the rows of the year
// whose document is not cancelled (invoices, returns, settlements, year-opening rows), with a
// period counted by the date of the document that wrote them, summed per party; on the sale
// side with the customer's salesman, on the purchase side per employee of the writing
// documents (a vendor whose documents carry two employees stands on two rows). Ordered by the
// party's name, then its code (and the employee). Widget-free; every value is bound.
class PartyActivity
{
public:
    PartyActivity(const Database& db, int fyid, TradeSide side);

    // Sale: PartyCode, AccName, EmpID, EmpName, then the amounts; purchase: PartyCode, the
    // amounts, AccName, EmpID, EmpName. The amounts: TrAmounts, Returns, Payments, WHTaxs,
    // AdvAdjs, Discounts, TotPayments, TotBalance, each rounded to cents.
    static QStringList fields(TradeSide side);

    // One row per party (and employee). Without a period, read from the kept sums per customer
    // (per vendor and document employee); the customers' leave out a row whose invoice key has a
    // gap, which no document writes. With a period, from the kept sums per party (and employee) of
    // the months it covers and the days of the months it cuts. With `kept` off, from every row of
    // the year. Throws DbError.
    Recordset rows(const ActivityFilter& filter, bool kept = true) const;

    struct Totals
    {
        double amounts = 0, returns = 0, payments = 0, whTaxes = 0, advances = 0, discounts = 0,
               totPayments = 0, balance = 0;
    };
    // The rows' amounts added up.
    static Totals totals(const Recordset& rows);

private:
    const Database& m_db;
    int m_fyid;
    TradeSide m_side;
};
