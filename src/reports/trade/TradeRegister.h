#pragma once

#include "reports/trade/TradePages.h"

#include <QList>
#include <QStringList>
#include <QVariantList>

class Database;

// The item lines (StockFlow) of the sale (32, 35) or purchase (22, 25) documents of a year that
// are not cancelled, one row per line, by date, number (sales DocNo; purchases the vendor's bill
// number D1 as text), document and line. A return line's quantities and amounts are negated in
// the Tot columns; its Rate never is. The sale side lists only documents whose customer is an
// account of the chart. Widget-free; every value bound; read a page at a time by the key.
class TradeRegister : public TradePages
{
public:
    TradeRegister(const Database& db, int fyid, TradeSide side);

    // DocNo, D1, TranDate, EmpID, TranType, PartyCode2, Text1, Text2, Text4, Text5, Department,
    // Level2ID, Region1ID, Region2ID, SectorID (those five null on the purchase side), Serial,
    // ItemCode, ItemName, Crtn, Bonus, Unit, Rate, GrossAmt, DiscAmt, ItemValue, TotCrtn,
    // TotBonus, TotQty (the whole quantity moved), TotExAmt (signed gross), TotDiscount,
    // TotInAmt (signed net value), TranNo, FlowId.
    static QStringList fields();

    struct Totals
    {
        double gross = 0, discount = 0, net = 0; // TotExAmt, TotDiscount, TotInAmt
        qint64 mainLines = 0, returnLines = 0;
        bool fromKeptSums = false;
    };
    // The lines' sums and counts. With no filter but the period they are read from the kept day
    // sums of the lines (unless `kept` is off); otherwise one aggregate over the lines the filter
    // keeps. The kept sums also count a sale whose customer account is no longer in the chart,
    // which the rows leave out.
    Totals totals(const TradeFilter& filter, bool kept = true) const;

protected:
    QString typeSelect(const TradeFilter& filter, int tranType, const Row* after, int limit,
                       QVariantList& params) const override;
};
