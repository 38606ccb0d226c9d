/*
 * Decides whether a receipt or payment may be saved, and which grid row to point at when it may
 * not. The row finders are plain functions over the document, giving a zero-based row or nothing;
 * chain() wraps three of them as steps through gridRow and places them after the checks of number,
 * dates, accounts and employee. refusedRow runs the same finders outside the chain. The steps
 * share one constant copy of the document, so later edits in the window do not reach a chain
 * already built.
 */
#include "documents/cash/ReceiptPaymentChecks.h"

#include "data/Database.h"
#include "documents/cash/SettlementGrid.h"
#include "documents/common/DocumentStore.h"
#include "documents/invoicing/TradeChecks.h"
#include "money/Amount.h"
#include "shell/AppContext.h"

#include <functional>
#include <memory>

namespace ReceiptPaymentChecks {

namespace {

using R = SettlementRow;
using Result = std::optional<Refusal>;

// Codes compare as numbers when both read as one (a cell may hold 12001001 as a number).
bool sameCode(const QVariant& cell, const QString& code)
{
    // Read as numbers, 12001001 held as a number and "12001001" held as text are the same code; if
    // either side does not read as one, the trimmed texts decide.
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

// A step refusing the row `find` names, the grid taking the focus.
ValidationChain::Step gridRow(const std::shared_ptr<const ReceiptPayment>& d,
                              std::optional<int> (*find)(const ReceiptPayment&),
                              std::function<QString(const ReceiptPayment&, int)> says)
{
    // Captures by value because the step runs after this function has returned; the row is
    // searched for only when the step runs.
    return [d, find, says]() -> Result {
        const std::optional<int> row = find(*d);
        if (!row)
            return std::nullopt;
        return Refusal{says(*d, *row), QStringLiteral("AgingGrid")};
    };
}

} // namespace

std::optional<int> foreignRow(const ReceiptPayment& doc)
{
    // Keeps overwriting, so the last foreign row wins. If rows 1 and 3 both hold invoice 57 and
    // row 3 is the last foreign one, the second loop returns row 1.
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
    // A row without invoice and without amounts is an ordinary blank grid row and passes.
    for (int r = 0; r < doc.rows.size(); ++r)
        if (!doc.namesInvoice(doc.rows[r]) && doc.rows[r].carriesAmounts())
            return r;
    return std::nullopt;
}

std::optional<int> rowOutOfRange(const ReceiptPayment& doc)
{
    // Rows naming no invoice are left to rowWithoutInvoice, whose message fits them better.
    for (int r = 0; r < doc.rows.size(); ++r)
        if (doc.namesInvoice(doc.rows[r]) && !SettlementGrid::fits(doc.rows[r]))
            return r;
    return std::nullopt;
}

std::optional<int> refusedRow(const ReceiptPayment& doc)
{
    // Must keep the order in which chain() adds the row steps, or the grid would move to a row
    // other than the one the message is about.
    if (const std::optional<int> row = foreignRow(doc))
        return row;
    if (const std::optional<int> row = rowWithoutInvoice(doc))
        return row;
    return rowOutOfRange(doc);
}

ValidationChain chain(const ReceiptPayment& doc, const AppContext& ctx, const DocumentStore& store)
{
    // The steps hold this pointer, so the copy lives as long as any of them does.
    const auto d = std::make_shared<const ReceiptPayment>(doc);
    ValidationChain chain;
    chain.add(
        commonSteps(store, ctx, {d->docNo, d->date, d->stored ? d->stored->tranNo : 0, DuplicateMessage}));
    // The boxes name accounts of the cached chart; one deleted since must not be posted.
    const Database& db = *ctx.AppConn;
    chain.add(
        TradeChecks::account(db, d->partyCode, d->partyName, d->kind().partyType, d->kind().partyMessage));
    const QString bankMessage = QStringLiteral("Select correct bank account.");
    const ValidationChain::Step cash =
        TradeChecks::account(db, d->bankCode, d->bankName, CashType, bankMessage);
    const ValidationChain::Step bank =
        TradeChecks::account(db, d->bankCode, d->bankName, BankType, bankMessage);
    // An empty result means the check passed. An account that is not a cash account gets a second
    // chance as a bank account, and since both steps carry the same message the user sees one
    // wording either way.
    chain.add([cash, bank]() -> Result {
        if (!cash())
            return std::nullopt;
        return bank();
    });
    chain.add(TradeChecks::employee(d->empId));
    chain.add(gridRow(d, foreignRow, [](const ReceiptPayment& doc, int row) {
        const QVariant& invoice = doc.rows[row][R::InvoiceNo];
        // A receipt's invoice number may be held as a floating-point value and is printed as a
        // whole number; a vendor's bill number is free text and is shown as it stands.
        const QString number = doc.mode == ReceiptPayment::Mode::Receipt
                                   ? QString::number(qint64(Amount::value(invoice)))
                                   : invoice.toString();
        return doc.kind().invoiceWord + number + QStringLiteral(" does not belong to ") + doc.partyName +
               QLatin1Char('.');
    }));
    // Saved without its invoice the row would be dropped while its amounts stay in the totals.
    chain.add(gridRow(d, rowWithoutInvoice, [](const ReceiptPayment&, int row) {
        return QStringLiteral(
                   "Row %1 of the grid has amounts but no invoice. Select its invoice no. or clear "
                   "its amounts.")
            .arg(row + 1);
    }));
    chain.add(gridRow(d, rowOutOfRange, [](const ReceiptPayment& doc, int row) {
        return QStringLiteral(
                   "Row %1 of the grid: amounts cannot be negative, and W.H.T., advance adjusted and "
                   "discount together cannot exceed the total %2 to party.")
            .arg(row + 1)
            .arg(doc.mode == ReceiptPayment::Mode::Receipt ? QStringLiteral("credited")
                                                           : QStringLiteral("debited"));
    }));
    // A document that credits the party with nothing posts nothing.
    const QString currency = ctx.CurrencyName;
    // Totals are computed when the step runs. An advance of 500.00 without any settlement row
    // passes, because the advance is part of amt2Party. The currency name affects only the words,
    // not the comparison.
    chain.add([d, currency]() -> Result {
        if (Amount::cents(ReceiptPaymentTotals::of(*d, currency).amt2Party) <= 0)
            return Refusal{NoValueMessage};
        return std::nullopt;
    });
    return chain;
}

} // namespace ReceiptPaymentChecks
