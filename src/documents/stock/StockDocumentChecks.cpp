/*
 * Builds the ordered checks that stand before the save of a stock document. Each step is a
 * function that returns a refusal, with a message and possibly the box to focus, or nothing when
 * the document passes.
 */
#include "documents/stock/StockDocumentChecks.h"

#include "documents/common/DocumentStore.h"
#include "documents/invoicing/TradeChecks.h"
#include "shell/AppContext.h"

#include <memory>

namespace StockDocumentChecks {

namespace {

using Result = std::optional<Refusal>;

// The arguments are captured by value because the step runs after this call has returned.
ValidationChain::Step chosen(std::optional<int> location, const QString& message, const QString& focus)
{
    return [location, message, focus]() -> Result {
        if (!location)
            return Refusal{message, focus};
        return std::nullopt;
    };
}

} // namespace

ValidationChain chain(const StockDocument& doc, const StockTotals& totals, const AppContext& ctx,
                      const DocumentStore& store)
{
    // One shared copy serves the steps that capture it, and it lives as long as they do.
    const auto d = std::make_shared<const StockDocument>(doc);
    const bool tooLarge = totals.tooLarge;
    ValidationChain chain;
    chain.add(
        commonSteps(store, ctx, {d->docNo, d->date, d->stored ? d->stored->tranNo : 0, DuplicateMessage}));
    if (d->mode == StockDocument::Mode::Transfer) {
        chain.add(chosen(d->location, FromMessage, QStringLiteral("LocationList1")));
        chain.add(chosen(d->locationTo, ToMessage, QStringLiteral("LocationList2")));
        // Out of a location and into it again would move nothing.
        chain.add([d]() -> Result {
            // Both locations are dereferenced untested, so this step must stay behind the two that
            // refuse an empty one.
            if (*d->location == *d->locationTo)
                return Refusal{SameMessage, QStringLiteral("LocationList2")};
            return std::nullopt;
        });
    } else {
        chain.add(TradeChecks::location(d->location));
    }
    chain.add(TradeChecks::employee(d->empId));
    // Only the flag is captured, so the step does not depend on the caller's totals.
    chain.add([tooLarge]() -> Result {
        if (tooLarge)
            return Refusal{QStringLiteral("The document total is too large.")};
        return std::nullopt;
    });
    return chain;
}

} // namespace StockDocumentChecks
