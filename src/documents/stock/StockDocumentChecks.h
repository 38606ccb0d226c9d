#pragma once

#include "documents/common/DocumentError.h"

#include "documents/common/ValidationChain.h"
#include "documents/stock/StockDocument.h"

class DocumentStore;
struct AppContext;

namespace StockDocumentChecks {

inline const QString DuplicateMessage = QString::fromLatin1(DuplicateDocNoText);
inline const QString LocationMessage = QStringLiteral("Select a correct location of inventory.");
inline const QString FromMessage = QStringLiteral("Select a correct location of inventory to transfer from.");
inline const QString ToMessage = QStringLiteral("Select a correct location of inventory to transfer to.");
inline const QString SameMessage =
    QStringLiteral("Select a location of inventory to transfer to other than the one to transfer from.");

// The checks of a stock document's save, in order: the common ones, the location (a transfer's
// source, target, and that they differ), the employee and the size of the total. The chain keeps
// its own copies of the document and totals; the store and context must outlive it.
ValidationChain chain(const StockDocument& doc, const StockTotals& totals, const AppContext& ctx,
                      const DocumentStore& store);

} // namespace StockDocumentChecks
