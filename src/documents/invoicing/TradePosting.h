#pragma once

#include "documents/common/PostedDocument.h"
#include "documents/invoicing/SaleInvoice.h"
#include "documents/invoicing/SaleInvoiceMath.h"

#include <QDateTime>
#include <QSet>

struct AppContext;

namespace TradePosting {

inline constexpr int SaleInvoiceType = 32;
inline constexpr qint64 CashInHand = 10001001;
inline constexpr qint64 CarriageOutwards = 60001001;

// What differs between the documents that share the invoice's shape (sale invoice, purchase bill).
struct Kind
{
    int tranType = SaleInvoiceType;
    QString moved = QStringLiteral("StockOut"); // the line column of the quantity moved
    QString agingTable = QStringLiteral("AgingDr");
    bool vendorInvNo = false; // the open-bill row carries the vendor's bill number (D1)
    bool discRate = true;     // Numeric1 holds the invoice discount rate
    QSet<QString> keptOnEdit = {QStringLiteral("text10"), QStringLiteral("UserAdded"),
                                QStringLiteral("TimeAdded")};
};

// The header columns, the item lines (blank lines dropped) and the open-invoice row (none when
// cancelled) of a checked document of that kind, with the given legs. An edited document that
// returns can name is checked again at its save to keep what they took back.
PostedDocument postAs(const Kind& kind, const SaleInvoice& doc, const SaleInvoiceTotals& totals,
                      const AppContext& ctx, bool adding, const QDateTime& now, const QList<Leg>& legs);
// What a checked invoice writes: the header columns, its item lines (blank lines dropped), the
// ledger legs and the open-invoice row (none when cancelled).
PostedDocument postSaleInvoice(const SaleInvoice& invoice, const SaleInvoiceTotals& totals,
                               const AppContext& ctx, bool adding, const QDateTime& now);
// The item lines of a document in StockFlow, blank lines dropped, each at the location, with the
// quantity moved in `moved`.
LineTable itemLines(const QVector<SaleInvoiceLine>& lines, const QString& moved, const QVariant& location);
// The ledger legs alone, in their order.
QList<Leg> saleInvoiceLegs(const SaleInvoice& invoice, const SaleInvoiceTotals& totals);
// Credit days as a whole number from 0 to 3650; nullopt otherwise.
std::optional<int> creditDays(const QString& terms);

} // namespace TradePosting
