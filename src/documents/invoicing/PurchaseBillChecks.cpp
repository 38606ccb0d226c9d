/*
 * Builds the ordered checks of a purchase bill's save. The checks on what is typed look at copies
 * of the bill and its totals, while those on accounts, items, payments and returns are also given
 * the database. The totals are handed in already computed, so they must belong to the same bill.
 */
#include "documents/invoicing/PurchaseBillChecks.h"

#include "documents/common/DocumentStore.h"
#include "documents/invoicing/TradeChecks.h"
#include "money/Amount.h"
#include "shell/AppContext.h"

#include <memory>

namespace PurchaseBillChecks {

namespace {

// These two equal the party and account types in ReturnSide::purchaseReturn().
constexpr int VendorType = 210;
constexpr int ExpenseType = 500;

using Result = std::optional<Refusal>;

} // namespace

ValidationChain chain(const PurchaseBill& bill, const SaleInvoiceTotals& totals, const AppContext& ctx,
                      const DocumentStore& store)
{
    // Shared copies, because the steps outlive this call and the window may change meanwhile.
    const auto b = std::make_shared<const PurchaseBill>(bill);
    const auto t = std::make_shared<const SaleInvoiceTotals>(totals);
    const Database& db = *ctx.AppConn;

    ValidationChain chain;
    chain.add(
        commonSteps(store, ctx, {b->docNo, b->date, b->stored ? b->stored->tranNo : 0, DuplicateMessage}));
    // A new bill has no stored number and passes 0 here.
    chain.add(SettledGuard::saveStep(db, SettledGuard::Side::Payable, b->stored ? b->stored->tranNo : 0,
                                     TradeChecks::identity(*b)));
    chain.add([b]() -> Result {
        if (b->d1.trimmed().isEmpty())
            return Refusal{QStringLiteral("Select correct vendor invoice number.")};
        return std::nullopt;
    });
    chain.add(TradeChecks::account(db, b->incomeCode, b->incomeName, ExpenseType,
                                   QStringLiteral("Select a correct expense account.")));
    chain.add(TradeChecks::account(
        db, b->partyCode, b->partyName, VendorType,
        QStringLiteral("Select a correct vendor. You may select Account Code '21001001' for a Retail / Cash "
                       "Purchase.")));
    chain.add([b, t]() -> Result {
        // Compared in whole cents, and in both directions: a cash vendor's bill is refused with
        // 0.01 left to pay, and equally with a negative balance.
        if (b->isCashVendor() && Amount::cents(t->balance) != 0)
            return Refusal{QStringLiteral("Select a correct vendor to give credit for balance amount. Credit "
                                          "cannot be given to a Retail / Cash Purchase Account.")};
        return std::nullopt;
    });
    chain.add(TradeChecks::items(db, b->lines));
    chain.add(TradeChecks::returnsKept(db, PurchaseBill::TranType, *b));
    chain.add(TradeChecks::location(b->locationId));
    chain.add(TradeChecks::employee(b->empId));
    chain.add(TradeChecks::creditDays(b->terms));
    chain.add([t]() -> Result {
        // The size is tested before the sign, so a total out of range gets its own message
        // whatever its net figure says.
        if (t->tooLarge)
            return Refusal{QStringLiteral("The bill total is too large.")};
        // Its own message: "amount paid greater" would mislead on a bill whose discount exceeds it.
        if (Amount::cents(t->netTotal) < 0)
            return Refusal{QStringLiteral("Net total cannot be below zero.")};
        return std::nullopt;
    });
    // Paying the exact total is allowed: on a net of 500.00, a payment of 500.00 passes and 500.01
    // is refused. A negative net has its own step above, since even a payment of 0 would exceed
    // it.
    chain.add([t]() -> Result {
        if (Amount::cents(t->received) > Amount::cents(t->netTotal))
            return Refusal{QStringLiteral("Amount paid cannot be greater then the total payable.")};
        return std::nullopt;
    });
    return chain;
}

} // namespace PurchaseBillChecks
