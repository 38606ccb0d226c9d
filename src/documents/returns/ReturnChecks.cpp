/*
 * Builds the ordered steps a sale or purchase return must pass to be saved, each giving a refusal
 * or nothing. ReturnSide picks the wording, the account types and the field a message points to,
 * so both kinds share one chain. Steps run later than they are built, so those written here work
 * on shared copies of the return and its totals. The tests against the returned invoice come from
 * ReturnPosting and ReturnLimit, which posting also hands on for the save itself.
 */
#include "documents/returns/ReturnChecks.h"

#include "documents/common/DocumentStore.h"
#include "documents/invoicing/TradeChecks.h"
#include "documents/returns/ReturnLimit.h"
#include "documents/returns/ReturnPosting.h"
#include "money/Amount.h"
#include "shell/AppContext.h"

#include <memory>

namespace ReturnChecks {

namespace {

using Result = std::optional<Refusal>;

} // namespace

ValidationChain chain(const ReturnSide& side, const SaleInvoice& doc, const SaleInvoiceTotals& totals,
                      const AppContext& ctx, const DocumentStore& store)
{
    const auto d = std::make_shared<const SaleInvoice>(doc);
    const auto t = std::make_shared<const SaleInvoiceTotals>(totals);
    // The steps capture what this reference names, the database itself, so they stay valid after
    // the function returns as long as the connection lives.
    const Database& db = *ctx.AppConn;
    const bool sale = side.sale;

    ValidationChain chain;
    chain.add(
        commonSteps(store, ctx, {d->docNo, d->date, d->stored ? d->stored->tranNo : 0, DuplicateMessage}));
    // A fraction, a sign or zero would name another invoice, or none.
    chain.add([side, d]() -> Result {
        // The refusal points to the field the number is read from: D1 on the sale side, D2 on the
        // purchase side.
        if (!ReturnPosting::reference(side, *d))
            return Refusal{side.sale ? QStringLiteral("Sale invoice number must be a numeric figure.")
                                     : QStringLiteral("Purchase number must be a numeric figure."),
                           side.sale ? QStringLiteral("D1") : QStringLiteral("D2")};
        return std::nullopt;
    });
    // A purchase return also needs the vendor's invoice number, since its bill is matched by that
    // together with the bill number, date and vendor.
    if (!sale)
        chain.add([d]() -> Result {
            if (d->d1.trimmed().isEmpty())
                return Refusal{QStringLiteral("Select correct vendor invoice number.")};
            return std::nullopt;
        });
    chain.add(TradeChecks::account(db, d->incomeCode, d->incomeName, side.accountType,
                                   sale ? QStringLiteral("Select a correct income account.")
                                        : QStringLiteral("Select a correct expense account.")));
    chain.add(TradeChecks::account(
        db, d->partyCode, d->partyName, side.partyType,
        sale ? QStringLiteral(
                   "Select a correct customer. You may select Account Code '12001001' for a Walk-in "
                   "(Cash) Customer.")
             : QStringLiteral(
                   "Select a correct vendor. You may select Account Code '21001001' for a Retail / Cash "
                   "Purchase Return.")));
    chain.add([side, d, t]() -> Result {
        // The cash party cannot carry a balance: 40.00 left open is refused, 0.00 passes.
        // Comparing in cents keeps a tiny rounding remainder from counting as a balance.
        if (ReturnPosting::partyCode(*d) == side.cashParty && Amount::cents(t->balance) != 0)
            return Refusal{
                side.sale ? QStringLiteral("Select a correct customer to give credit for balance amount. "
                                           "Credit cannot be given to a Walk-in (Cash) Customer.")
                          : QStringLiteral("Select a correct vendor to give debit for balance amount. "
                                           "Debit cannot be given to a Retail / Cash Purchase account.")};
        return std::nullopt;
    });
    // The returned document must be there: a return naming none would stand as an open item of
    // its own. A cancelled return names nothing.
    if (!d->cancelled) {
        const StillHolds stands = ReturnPosting::returnedStands(side, *d, ctx.FYID);
        chain.add([stands, &db, side]() -> Result {
            if (const std::optional<QString> refusal = stands(db))
                return Refusal{*refusal, side.sale ? QStringLiteral("D1") : QStringLiteral("D2")};
            return std::nullopt;
        });
    }
    chain.add(TradeChecks::items(db, d->lines));
    // No more back than was sold (bought), with what its other returns took back.
    if (!d->cancelled) {
        // A stored return leaves itself out of what was taken back. With 10 sold and this return
        // saved at 4, changing it to 7 compares with 10 left; counted against itself, only 6 would
        // be left and the change refused.
        const StillHolds within =
            ReturnLimit::check(side, *d, *t, ctx.FYID, d->stored ? d->stored->tranNo : 0);
        chain.add([within, &db]() -> Result {
            if (const std::optional<QString> refusal = within(db))
                return Refusal{*refusal, QStringLiteral("Grid")};
            return std::nullopt;
        });
    }
    chain.add(TradeChecks::location(d->locationId));
    chain.add(TradeChecks::employee(d->empId));
    chain.add(TradeChecks::creditDays(d->terms));
    chain.add([t, sale]() -> Result {
        if (t->tooLarge)
            return Refusal{QStringLiteral("The return total is too large.")};
        // A pasted "(5.00)" passes the key filter; it would lower the open amount by more than
        // the party is credited.
        if (Amount::cents(t->received) < 0)
            return Refusal{sale ? QStringLiteral("Amount paid cannot be below zero.")
                                : QStringLiteral("Amount received cannot be below zero."),
                           QStringLiteral("Received")};
        // Equal amounts pass, which is a return settled in full: 100.00 paid on a net total of
        // 100.00 is accepted, 100.01 is refused.
        if (Amount::cents(t->received) > Amount::cents(t->netTotal))
            return Refusal{
                sale ? QStringLiteral("Amount paid cannot be greater then the total payable.")
                     : QStringLiteral("Amount received cannot be greater then the total receivable.")};
        return std::nullopt;
    });
    return chain;
}

} // namespace ReturnChecks
