#pragma once

#include "documents/cash/ReceiptPayment.h"
#include "documents/common/LineColumn.h"

#include <QString>
#include <QVector>

#include <optional>

class LineModel;
class Recordset;

// The settlement rows of a customer receipt (type 38, AgingDr) or a vendor payment (type 28,
// AgingCr) as the grid holds them, with the window-side pieces of their arithmetic.
namespace SettlementGrid {

inline constexpr int ReceiptType = 38;
inline constexpr int PaymentType = 28;
inline constexpr int Rows = 50;

// The grid's columns are the settlement row's.
using enum SettlementRow::Column;

bool isPayment(int tranType);

// The grid's columns for the window's document type.
LineColumns columns(int tranType);

// Puts an open invoice (a row of the pending list) on a grid row: number, date, the open amount
// as payment and total, no deductions, its party (and for a bill its DocNo). The rate stays.
void putInvoice(LineModel& model, int row, const Recordset& pending, int pendingRow, int tranType);

// The tax that a rate, or a total beside a rate, sets once `column` has taken its value;
// nullopt when the tax stays as it is.
std::optional<double> taxAfter(const SettlementRow& row, int column);
// After an accepted cell: the tax of taxAfter, then the payment.
void afterCellUpdate(LineModel& model, int row, int column);
// The row's payment = total - tax - advance adjusted - discount.
void calcRow(LineModel& model, int row);

// Whether a row's figures can be posted: the total and each deduction (rate included) not below
// zero, and the payment they leave (total - tax - advance adjusted - discount) not below zero
// either. Settling more than the invoice's open amount is allowed.
bool fits(const SettlementRow& row);

// One grid row with its key.
SettlementRow rowAt(const LineModel& model, int row);

// Shows a loaded document's rows, then blank rows up to the grid's 50.
void show(LineModel& model, const QVector<SettlementRow>& rows);
// Every grid row, blank ones included, with the keys of loaded rows.
QVector<SettlementRow> rows(const LineModel& model);

} // namespace SettlementGrid
