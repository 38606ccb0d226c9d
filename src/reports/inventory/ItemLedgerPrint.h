#pragma once

#include "print/Layout.h"
#include "print/XlsxExport.h"

#include <QDate>
#include <QString>

#include <functional>

struct AppContext;

// The item ledger's bin card (StockBinRpt) and spreadsheet, both made from what the window
// showed for one run: its captions here, its rows from the run's grid source.
namespace ItemLedgerPrint {

struct Heading
{
    QString code, name;    // the item
    bool location = false; // off: every location
    QString locationName;
    bool period = false; // off: the ledger ends on `periodEnd`
    QDate from, to;
    QDate periodEnd;  // the day a ledger without a period is named as ending on (PeriodEnd)
    QString bf1, bf2; // the brought-forward caption and amount as the window shows them ("" when none)
    QString totalIn, totalOut, balance; // the window's totals boxes
    bool hasLines = false;
};

// "Ledger For The Period From  ..." as the layout writes it (the sheet has single blanks).
QString periodTitle(const Heading& h, bool sheet);

Print::Layout layout(const AppContext& ctx, const Heading& h);

// The sheet: the brought-forward row, then one row per ledger line read from `read` (fields as
// ItemLedger::fields()), then the totals when there are lines. `lines` is about how many.
XlsxExport sheet(const Heading& h, std::function<bool(QVariantList&)> read, qint64 lines);

} // namespace ItemLedgerPrint
