#pragma once

#include "data/Recordset.h"

#include <QString>

class Database;
struct AppContext;

// What the stock panel shows of an item: its balance and its last sales.
namespace StockInfo {

// Stock in less stock out over the year's documents of the stock-moving types that are not
// cancelled, all locations together.
double stockBalance(const Database& db, const AppContext& ctx, const QString& itemCode);
// "85 Pcs", "12.5 Kg": the balance without fixed decimals, a blank and the unit.
QString balanceText(double balance, const QString& unit);

// The newest four lines of the item on the year's documents of the type (newest date first,
// then by number), the lines tied with the fourth included; only the party's when partyCode is
// not empty. Columns: TranNo, TranType, DocNo, D1, TranDate, text1, ItemCode, Crtn, StockOut,
// Unit, Rate, GrossAmt.
Recordset saleHistory(const Database& db, int fyid, int tranType, const QString& itemCode,
                      const QString& partyCode);

// The rate of the item's latest purchase line of the year (latest date, then the highest serial
// number, then the last line), only the vendor's when vendorCode is not empty; null when none.
QVariant lastPurchasePrice(const Database& db, int fyid, const QString& itemCode, const QString& vendorCode);
// The same on the documents of any type (a return's last price: its invoices or bills).
QVariant lastPrice(const Database& db, int fyid, int tranType, const QString& itemCode,
                   const QString& partyCode);

} // namespace StockInfo
