#include "documents/cash/ReceiptPaymentChecks.h"

#include "documents/common/DocumentStore.h"
#include "documents/sales/SaleInvoiceChecks.h"
#include "money/Amount.h"

#include <memory>

namespace ReceiptPaymentChecks {

namespace {

using R = SettlementRow;
using Result = std::optional<Refusal>;

// Codes compare as numbers when both read as one (a cell may hold 12001001 as a number).
bool sameCode(const QVariant& cell, const QString& code)
{
    const std::optional<double> a = Amount::read(cell);
    const std::optional<double> b = Amount::read(code);
    if (a && b)
        return *a == *b;
    return cell.toString().trimmed() == code.trimmed();
}

bool sameInvoice(const QVariant& a, const QVariant& b)
{
    return a.toString().trimmed() == b.toString().trimmed();
}

} // namespace

std::optional<int> foreignRow(const ReceiptPayment& doc)
{
    std::optional<int> last;
    for (int r = 0; r < doc.rows.size(); ++r)
        if (doc.namesInvoice(doc.rows[r]) && !sameCode(doc.rows[r][R::PartyCode], doc.partyCode))
            last = r;
    if (!last)
        return std::nullopt;
    const QVariant& invoice = doc.rows[*last][R::InvoiceNo];
    for (int r = 0; r < doc.rows.size(); ++r)
        if (doc.namesInvoice(doc.rows[r]) && sameInvoice(doc.rows[r][R::InvoiceNo], invoice))
            return r;
    return last;
}

std::optional<int> rowWithoutInvoice(const ReceiptPayment& doc)
{
    for (int r = 0; r < doc.rows.size(); ++r)
        if (!doc.namesInvoice(doc.rows[r]) && doc.rows[r].carriesAmounts())
            return r;
    return std::nullopt;
}

ValidationChain chain(const ReceiptPayment& doc, const AppContext& ctx, const DocumentStore& store)
{
    const auto d = std::make_shared<const ReceiptPayment>(doc);
    ValidationChain chain;
    chain.add(
        commonSteps(store, ctx, {d->docNo, d->date, d->stored ? d->stored->tranNo : 0, DuplicateMessage}));
    chain.add([d]() -> Result {
        if (d->partyName.isEmpty())
            return Refusal{d->kind().partyMessage};
        return std::nullopt;
    });
    chain.add([d]() -> Result {
        if (d->bankName.isEmpty())
            return Refusal{QStringLiteral("Select correct bank account.")};
        return std::nullopt;
    });
    chain.add(SaleInvoiceChecks::employee(d->empId));
    chain.add([d]() -> Result {
        const std::optional<int> row = foreignRow(*d);
        if (!row)
            return std::nullopt;
        const QVariant& invoice = d->rows[*row][R::InvoiceNo];
        const QString number = d->mode == ReceiptPayment::Mode::Receipt
                                   ? QString::number(qint64(Amount::value(invoice)))
                                   : invoice.toString();
        return Refusal{d->kind().invoiceWord + number + QStringLiteral(" does not belong to ") +
                           d->partyName + QLatin1Char('.'),
                       QStringLiteral("AgingGrid")};
    });
    // Saved without its invoice the row would be dropped while its amounts stay in the totals.
    chain.add([d]() -> Result {
        const std::optional<int> row = rowWithoutInvoice(*d);
        if (!row)
            return std::nullopt;
        return Refusal{QStringLiteral("Row %1 of the grid has amounts but no invoice. Select its invoice no. "
                                      "or clear its amounts.")
                           .arg(*row + 1),
                       QStringLiteral("AgingGrid")};
    });
    return chain;
}

} // namespace ReceiptPaymentChecks
