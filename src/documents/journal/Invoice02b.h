#pragma once

#include "data/Recordset.h"
#include "print/Layout.h"
#include "print/ReportData.h"

class Database;
struct AppContext;
struct BatchSelection;

// The batch invoice: the sale invoices a batch print selects, one per page, with their item lines.
namespace Invoice02b {

// The invoice headers in DocNo order, with the amount in words after the currency name and
// "CANCELLED" in CStatus for a cancelled invoice.
Recordset headers(const Database& db, const QString& currencyName, const BatchSelection& selection);
// The headers with their item lines, by line number, under "childcmd"; one query for all lines.
Print::ReportData report(const Database& db, const Recordset& headers);

Print::Layout layout(const AppContext& ctx);

} // namespace Invoice02b
