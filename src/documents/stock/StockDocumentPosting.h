#pragma once

#include "documents/common/PostedDocument.h"
#include "documents/stock/StockDocument.h"

#include <QDateTime>

struct AppContext;

namespace StockDocumentPosting {

inline constexpr qint64 Purchases = 50001002;
inline constexpr qint64 InventoryAdjusted = 50001005;

// An adjustment's two ledger lines, the debit first: an add debits purchases and credits the
// cost of inventory adjusted with the gross total, a reduce the other way round. A transfer
// has none.
QList<Leg> legs(StockDocument::Mode mode, double grossTotal, const QString& desc);

// What a checked document writes: the header, its item lines at its location (a transfer's at
// the source, with a stock-in copy of each at the target) and an adjustment's ledger lines.
PostedDocument post(const StockDocument& doc, const StockTotals& totals, const AppContext& ctx, bool adding,
                    const QDateTime& now);

} // namespace StockDocumentPosting
