#pragma once

#include "print/Layout.h"
#include "print/XlsxExport.h"

#include <QDate>
#include <QString>

#include <functional>

struct AppContext;

// The account ledger's print layout (AccLedger) and spreadsheet, both made from what the
// window showed for one run: its captions here, its rows from the run's grid source.
namespace AccLedgerPrint {

struct Heading
{
    QString code, name;  // the account
    bool period = false; // off: "Ledger For The Period Ended On" today
    QDate from, to;
    QString bf1, bf2, bf3;  // the brought-forward captions as the window shows them ("" when none)
    QString total1, total2; // the window's Balance and Status texts
    QString totalDr, totalCr;
    bool hasLines = false;
};

// "Ledger For The Period From  ..." as the layout writes it (the sheet has single blanks).
QString periodTitle(const Heading& h, const QDate& today, bool sheet);

Print::Layout layout(const AppContext& ctx, const Heading& h, const QDate& today = QDate::currentDate());

// The sheet: the brought-forward row, then one row per ledger line read from `read` (fields as
// AccountLedger::fields()), then the totals when there are lines. `lines` is about how many.
XlsxExport sheet(const Heading& h, std::function<bool(QVariantList&)> read, qint64 lines,
                 const QDate& today = QDate::currentDate());

} // namespace AccLedgerPrint
