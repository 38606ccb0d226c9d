#pragma once

#include "documents/common/LineColumn.h"

#include <QString>

class LineModel;
class Recordset;

// The stock documents' line grid: the invoice grid's 14 columns with five of them shown (item
// code, description, quantity, rate, amount) and only the description, quantity and rate typed.
namespace StockGrid {

// The columns; `moved` is the StockFlow column of the quantity (column 4).
LineColumns columns(const QString& moved);

// Copies the item into the line: code, name, unit, packing, the rate from `rateField` and the
// scheme quantity from `schemeField`; quantity, bonus, discount rate and FOC start at 0.
void putItem(LineModel& model, int line, int itemRow, const Recordset& items, const QString& rateField,
             const QString& schemeField);

} // namespace StockGrid
