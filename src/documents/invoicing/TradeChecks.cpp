/*
 * Builds the checks that run before an invoice is saved. A step is a closure that yields a refusal
 * or nothing when the chain runs it, so the database is queried at that time and not while the
 * chain is built. saleInvoice joins the shared steps with those of its own in a fixed order. The
 * steps refer to the database but hold their inputs by value or through shared pointers, so the
 * window may change meanwhile while the database must outlive the chain.
 */
#include "documents/invoicing/TradeChecks.h"

#include "data/Database.h"
#include "documents/common/DocumentStore.h"
#include "documents/common/MasterGuard.h"
#include "documents/common/PartyBalance.h"
#include "documents/invoicing/ReturnedItems.h"
#include "documents/invoicing/TradePosting.h"
#include "money/Amount.h"
#include "shell/AppContext.h"

#include <QStringList>

#include <cmath>
#include <memory>

namespace TradeChecks {

namespace {

constexpr int CustomerType = 120;
constexpr int IncomeType = 400;

// Whether the code is an account of the main type in the chart.
bool isAccountOf(const Database& db, const QString& code, int mainType)
{
    // A fraction or a figure out of range is turned away before the cast to qint64, which would
    // otherwise cut 101.5 to 101 and match another account.
    const std::optional<double> v = Amount::read(code);
    if (!v || *v != std::floor(*v) || !Amount::inRange(*v))
        return false;
    const QVariant type =
        db.scalar(QStringLiteral("SELECT Level1ID FROM AccLevel3 WHERE AccCode = ?"), {qint64(*v)});
    return type.isValid() && type.toInt() == mainType;
}

using Step = ValidationChain::Step;
using Result = std::optional<Refusal>;

} // namespace

Step account(const Database& db, const QString& code, const QString& name, int mainType,
             const QString& message)
{
    return [&db, code, name, mainType, message]() -> Result {
        // The name is tested first, so an empty name box is refused without a query even when the
        // code is good.
        if (name.trimmed().isEmpty() || !isAccountOf(db, code, mainType))
            return Refusal{message};
        return std::nullopt;
    };
}

Step location(std::optional<int> locationId)
{
    return [locationId]() -> Result {
        if (!locationId)
            return Refusal{QStringLiteral("Select a correct location of inventory.")};
        return std::nullopt;
    };
}

Step items(const Database& db, const QVector<SaleInvoiceLine>& lines)
{
    QStringList codes;
    // Blank rows are left out, so the index that firstUnknownItem returns counts within codes and
    // is not a grid row.
    for (const SaleInvoiceLine& line : lines)
        if (!line.isBlank())
            codes << line[SaleInvoiceLine::ItemCode].toString().trimmed();
    return [&db, codes]() -> Result {
        if (const std::optional<qsizetype> i = MasterGuard::firstUnknownItem(db, codes))
            return Refusal{QStringLiteral("Select a correct inventory item. Item code ") + codes.at(*i) +
                               QStringLiteral(" is not in the chart of inventory."),
                           QStringLiteral("Grid")};
        return std::nullopt;
    };
}

Step returnsKept(const Database& db, int tranType, const SaleInvoice& doc)
{
    const ReturnSide* side = ReturnSide::naming(tranType);
    // A step is returned even when there is nothing to test, so callers can add it
    // unconditionally.
    if (!side || !doc.stored)
        return []() -> Result { return std::nullopt; };
    // The test is made once from the current lines and given the database only when the step runs;
    // a text it returns is the refusal shown.
    const StillHolds keeps = ReturnedItems::keeps(*side, doc.stored->tranNo, doc.lines);
    return [&db, keeps]() -> Result {
        if (const std::optional<QString> refusal = keeps(db))
            return Refusal{*refusal, QStringLiteral("Grid")};
        return std::nullopt;
    };
}

Step employee(std::optional<int> empId)
{
    return [empId]() -> Result {
        if (!empId)
            return Refusal{
                QStringLiteral("Select a correct employee or leave it blank if you do not want to save "
                               "an employee reference.")};
        return std::nullopt;
    };
}

Step creditDays(const QString& terms)
{
    return [terms]() -> Result {
        // Two messages for two cases: "abc" is not a number at all, while 2.5 or 4000 can be read
        // but is no accepted day count.
        if (!Amount::read(terms))
            return Refusal{QStringLiteral("Credit days must be a numeric figure.")};
        // The due date is the date plus these days; a fraction or a huge figure has none.
        if (!TradePosting::creditDays(terms))
            return Refusal{QStringLiteral("Credit days must be a whole number from 0 to 3650."),
                           QStringLiteral("Terms")};
        return std::nullopt;
    };
}

// An unreadable document number or party becomes 0 here; refusing an unreadable party is left to
// the account step.
SettledGuard::Identity identity(const SaleInvoice& inv)
{
    const std::optional<double> party = Amount::read(inv.partyCode);
    return {DocumentStore::parseDocNo(inv.docNo).value_or(0), inv.date,
            party && Amount::inRange(*party) ? qint64(*party) : 0, inv.d1, inv.cancelled};
}

ValidationChain saleInvoice(const SaleInvoice& invoice, const SaleInvoiceTotals& totals,
                            const AppContext& ctx, const DocumentStore& store)
{
    // The steps run later; they share one copy of what the window showed.
    const auto inv = std::make_shared<const SaleInvoice>(invoice);
    const auto t = std::make_shared<const SaleInvoiceTotals>(totals);
    const Database& db = *ctx.AppConn;
    const int fyid = ctx.FYID;

    ValidationChain chain;
    chain.add(commonSteps(
        store, ctx, {inv->docNo, inv->date, inv->stored ? inv->stored->tranNo : 0, SaleInvoiceDuplicate}));
    chain.add(SettledGuard::saveStep(db, SettledGuard::Side::Receivable,
                                     inv->stored ? inv->stored->tranNo : 0, identity(*inv)));

    chain.add(account(db, inv->incomeCode, inv->incomeName, IncomeType,
                      QStringLiteral("Select a correct income account.")));
    chain.add(account(db, inv->partyCode, inv->partyName, CustomerType,
                      QStringLiteral("Select a correct customer. You may select Account Code '12001001' for "
                                     "a Walk-in (Cash) Customer.")));
    chain.add([inv, t]() -> Result {
        // calcTotals sets a walk-in's receipt equal to the net total, so this refuses only totals
        // that were made some other way.
        if (SaleInvoiceMath::isWalkIn(inv->partyCode) && Amount::cents(t->balance) != 0)
            return Refusal{QStringLiteral("Select a correct customer to give debit for balance amount. Debit "
                                          "cannot be given to a Walk-in (Cash) Customer.")};
        return std::nullopt;
    });
    chain.add(items(db, inv->lines));
    chain.add(returnsKept(db, TradePosting::SaleInvoiceType, *inv));
    chain.add(location(inv->locationId));
    chain.add(employee(inv->empId));
    chain.add(creditDays(inv->terms));
    chain.add([t]() -> Result {
        // Both read as plain leading numbers: a net total in parentheses counts as 0 here.
        if (Amount::leading(t->receivedText) > Amount::leading(t->netTotalText))
            return Refusal{QStringLiteral("Amount received cannot be greater then the total receivable.")};
        return std::nullopt;
    });
    chain.add([t]() -> Result {
        if (t->discRate > 100)
            return Refusal{QStringLiteral("Discount rate cannot be more than 100."),
                           QStringLiteral("DiscRate")};
        return std::nullopt;
    });
    chain.add([t]() -> Result {
        // Comes before the test on cents, which are exact only for figures within the limit.
        if (t->tooLarge)
            return Refusal{QStringLiteral("The invoice total is too large.")};
        // Legs of a negative total cannot balance.
        if (Amount::cents(t->netTotal) < 0)
            return Refusal{QStringLiteral("Net total cannot be below zero.")};
        return std::nullopt;
    });
    // Compares what the party would owe after the save with its limit, and asks instead of
    // refusing. With a limit of 50000, a party balance of 48000 that includes 5000 from the stored
    // invoice, and a new balance of 8000, the test is 8000 + 48000 - 5000 = 51000, so the question
    // is put; a new balance of 7000 gives exactly 50000 and passes.
    chain.add([inv, t, &db, fyid]() -> Result {
        if (Amount::cents(t->balance) == 0)
            return std::nullopt;
        const std::optional<double> code = Amount::read(inv->partyCode);
        if (!code)
            return std::nullopt;
        const double limit =
            db.scalar(QStringLiteral("SELECT CreditLimit FROM AccLevel3 WHERE AccCode = ?"), {qint64(*code)})
                .toDouble();
        // An empty limit reads as 0, and 0 or less means the party has no limit.
        if (limit <= 0)
            return std::nullopt;
        // The stored balance is taken off below only if that invoice was not cancelled and named
        // the same party; after a change of party, the new party's balance does not contain it. A
        // stored balance below zero takes nothing off.
        qint64 test = Amount::cents(t->balance) +
                      Amount::cents(PartyBalance::balance(db, fyid, inv->partyCode).value_or(0));
        // The party balance already holds what the edited invoice posted to this party.
        if (inv->stored && !inv->stored->cancelled && Amount::read(inv->stored->partyCode) == code)
            test -= std::max<qint64>(0, Amount::cents(inv->stored->balance));
        if (test > Amount::cents(limit))
            return Refusal::ask(QStringLiteral("Credit Limit Increase"),
                                QStringLiteral("This will increase the balance of party from assigned credit "
                                               "limit. Do you want to continue?"));
        return std::nullopt;
    });
    return chain;
}

} // namespace TradeChecks
