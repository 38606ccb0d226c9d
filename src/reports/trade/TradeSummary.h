#pragma once

#include "reports/trade/TradePages.h"

#include <QList>
#include <QStringList>
#include <QVariantList>

class Database;

// The sale (32 invoices, 35 returns) or purchase (22 bills, 25 returns) documents of a year that
// are not cancelled, one row per document, in date order and then by number (sales: DocNo;
// purchases: the vendor's own bill number D1, as text). A return's quantities and amounts are
// negated in the Tot columns; TrAmount, Carriage, Discount and TrGross stand as stored.
// Widget-free; every value is bound. Rows are read a page at a time from the year's type-and-
// date index, from the key of the page before.
class TradeSummary : public TradePages
{
public:
    TradeSummary(const Database& db, int fyid, TradeSide side);

    // TranNo, DocNo, TranType, TranDate, TranRefShort, D1, Nature, Text1, EmpName, Department,
    // Level2ID, Region1ID, Region2ID, SectorID (null on the purchase side), TotCrtn, TotBonus,
    // TotAmount, TotCarriage, TotExTax, TotDiscount, TotGross, TrAmount, Carriage, Discount,
    // TrGross.
    static QStringList fields();

    struct Totals
    {
        double crtn = 0, bonus = 0, gross = 0, discount = 0, exTax = 0, carriage = 0, amount = 0;
        qint64 mainDocuments = 0, returnDocuments = 0;
        bool fromKeptSums = false;
    };
    // The sums of the Tot columns over every row the filter keeps. With no filter but the period
    // they are read from the kept day sums (unless `kept` is off); otherwise the rows are summed
    // in one query. The kept sums also count a sale whose customer account is no longer in the
    // chart, which the rows leave out.
    Totals totals(const TradeFilter& filter, bool kept = true) const;

protected:
    QString typeSelect(const TradeFilter& filter, int tranType, const Row* after, int limit,
                       QVariantList& params) const override;
};
