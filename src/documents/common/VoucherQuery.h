#pragma once

#include "data/Recordset.h"
#include "print/ReportData.h"

class Database;
struct BatchSelection;

// The voucher query: each document's header with its non-zero ledger lines, debits first, largest
// first, then credits, largest first (an empty side after every amount). The rows are flat, one per line (a
// document without such a line gives one row with empty line fields); report() turns them into headers with
// their lines under "childcmd".
namespace VoucherQuery {

// The one document tranNo.
Recordset one(const Database& db, const QString& currencyName, qint64 tranNo);
// The documents a batch print selects, in DocNo order.
Recordset batch(const Database& db, const QString& currencyName, const BatchSelection& selection);

Print::ReportData report(const Recordset& rows);

// A column of the nested lines: its name there and the flat rows' column it is read from.
struct LineColumn
{
    QString name;
    QString source;
};
// Flat rows of documents and their lines, one row per line (a row whose "Serial" is null is a
// document without a line), as the documents, each with its lines under "childcmd" by TranNo.
Print::ReportData nest(const Recordset& rows, const QStringList& headerColumns,
                       const QList<LineColumn>& lineColumns);

} // namespace VoucherQuery
