#pragma once

#include "reports/common/TradeFilter.h"

#include <QList>
#include <QStringList>
#include <QVariantList>

class Database;

// What each party bought (sale side: invoices 32 and returns 35) or sold us (purchases 22 and
// returns 25) in a year, from the documents that are not cancelled: one row per party code and
// the name, address and header texts 4 and 5 as written on its documents. Returns count as
// documents and are taken off the signed (Tot...) sums. The sale side lists only parties that
// are accounts of the chart. A missing name or address counts as an empty one. Widget-free;
// every value bound; one grouped read of the kept sums per type.
class PartySummary
{
public:
    using Row = QVariantList;

    PartySummary(const Database& db, int fyid, TradeSide side);

    // The sums of each party and each of its document types, what the grid's and the print's
    // rows are added up from: from the kept party sums (PartyTotals), unless `kept` is off, when
    // the documents are read. Throws DbError.
    struct Run
    {
        QList<Row> byType; // PartyCode2, Text1, Text2, Text4, Text5, TranType, Documents, Amount,
                           // Carriage, Discount
    };
    Run run(const TradeFilter& filter, bool kept = true) const;

    // The grid's rows, by name: PartyCode2, Text1, Text2, Text4, Text5, TotInvoices, TotIncAmount,
    // TtlCarriage, TotExcAmount, TtlDiscount (unsigned), TotTrAmount, TotCarriage, TotExTax,
    // TotDiscount, TotGross (signed), RowNo (the row's place, from 0).
    static QStringList fields();
    QList<Row> rows(const Run& run) const;

    // The print's rows of one type: PartyCode2, Text1, Text2, Text4, TotInvoices, TotIncAmount,
    // TtlCarriage, TtlDiscount, TotExcAmount (the gross, unsigned), TotTrAmount, TotCarriage,
    // TotDiscount, TotExTax (the gross, signed), TranType; by name.
    static QStringList printFields();
    QList<Row> printRows(const Run& run, int tranType) const;

    struct Totals
    {
        double invoices = 0, gross = 0, discount = 0, exTax = 0, carriage = 0, net = 0;
    };
    static Totals totals(const QList<Row>& rows);

    TradeSide side() const { return m_side; }

private:
    const Database& m_db;
    int m_fyid;
    TradeSide m_side;
};
