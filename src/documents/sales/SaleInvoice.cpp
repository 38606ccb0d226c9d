/*
 * Maps a line column to its field name; the table's order must follow the Column enum it is
 * indexed by.
 */
#include "documents/sales/SaleInvoice.h"

QString SaleInvoiceLine::field(Column c)
{
    static const std::array<const char*, ColumnCount> fields = {
        "ItemCode", "ItemName", "Crtn",    "Bonus",     "StockOut",  "Unit", "Rate",
        "GrossAmt", "DiscRate", "DiscAmt", "ItemValue", "SchemeQty", "FOC",  "Packing"};
    return QString::fromLatin1(fields[c]);
}
