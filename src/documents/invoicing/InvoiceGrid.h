#pragma once

#include "documents/common/LineColumn.h"
#include "documents/invoicing/SaleInvoice.h"

#include <QString>
#include <QVector>

class LineModel;
class MoneyEdit;
class QLineEdit;
class Recordset;

// The 14-column item grid that sale invoices and purchase bills share, with the window-side
// pieces of its arithmetic.
namespace InvoiceGrid {

// The item master's columns a document copies into a chosen line.
struct ItemFields
{
    QString rate;      // SellingPrice or PurchasePrice
    QString discRate;  // DiscRateS or DiscRateP
    QString schemeQty; // PromoSPcs or PromoPPcs
    QString foc;       // PromoSFOC or PromoPFOC
};

// The grid's columns; `moved` is the StockFlow column of the quantity moved (column 4).
LineColumns columns(const QString& moved);
// The grid's rows as document lines, blank rows included, with their stored ids.
QVector<SaleInvoiceLine> lines(const LineModel& model);
// Copies the chosen item into the line: code, name, unit, packing, price, discount rate and
// scheme; quantity and bonus start at 0.
void putItem(LineModel& model, int line, int itemRow, const Recordset& items, const ItemFields& fields);
// After a committed cell: a new quantity earns its scheme bonus, then the line is recomputed.
void afterCellUpdate(LineModel& model, int line, int column);
// Recomputes one line's quantity moved, gross, discount and net in the model.
void calcLine(LineModel& model, int line);

// Only a real change, so that a box being typed into keeps its cursor.
void setBox(QLineEdit* box, const QString& text);
// A box being typed into keeps a text that is no number yet ("-", ".", nothing): it counts as 0
// until it is left. A figure the totals decide still shows.
void setTypedBox(MoneyEdit* box, const QString& text);

} // namespace InvoiceGrid
