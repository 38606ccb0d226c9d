/*
 * Runs a list of checks in the order they were added and stops at the first that refuses. A step
 * returns nothing to pass, or a Refusal that run either tells or asks about, while firstStop only
 * returns it. commonSteps supplies the opening checks as steps to add to such a chain.
 */
#include "documents/common/ValidationChain.h"

#include "documents/common/DocumentStore.h"
#include "shell/AppContext.h"

ValidationChain& ValidationChain::add(Step step)
{
    m_steps << std::move(step);
    return *this;
}

ValidationChain& ValidationChain::add(const QList<Step>& steps)
{
    m_steps << steps;
    return *this;
}

bool ValidationChain::run(const Prompt& prompt) const
{
    for (const Step& step : m_steps) {
        const std::optional<Refusal> stop = step();
        if (!stop)
            continue;
        // Yes only clears this one question; the later steps still run and may refuse or ask
        // again.
        if (stop->question) {
            if (!prompt.ask(*stop))
                return false;
            continue;
        }
        prompt.tell(*stop);
        return false;
    }
    return true;
}

std::optional<Refusal> ValidationChain::firstStop() const
{
    for (const Step& step : m_steps)
        if (std::optional<Refusal> stop = step())
            return stop;
    return std::nullopt;
}

QList<ValidationChain::Step> commonSteps(const DocumentStore& store, const AppContext& ctx,
                                         const CommonInput& input)
{
    QList<ValidationChain::Step> steps;
    steps << [&store, input]() -> std::optional<Refusal> {
        // A number that is not numeric finds nothing here; the last step refuses it.
        const std::optional<qint64> docNo = DocumentStore::parseDocNo(input.docNoText);
        // Passing the document's own TranNo lets the store leave it out of the search when an
        // edited document keeps its number.
        if (docNo && store.isDuplicate(*docNo, input.ownTranNo))
            return Refusal{input.duplicateMessage, QStringLiteral("DocNo")};
        return std::nullopt;
    };
    // Copied out, so the steps do not depend on the context staying alive.
    const QDate start = ctx.FYStart, end = ctx.FYEnd;
    steps << [start, input]() -> std::optional<Refusal> {
        // An invalid date is refused here too, so in a chain the next step does not meet one.
        if (!input.date.isValid() || input.date < start)
            return Refusal{
                QStringLiteral("Transaction date cannot be before starting date of financial year.")};
        return std::nullopt;
    };
    steps << [end, input]() -> std::optional<Refusal> {
        if (input.date > end)
            return Refusal{QStringLiteral("Transaction date cannot be after ending date of financial year.")};
        return std::nullopt;
    };
    steps << [input]() -> std::optional<Refusal> {
        if (!DocumentStore::parseDocNo(input.docNoText))
            return Refusal{QStringLiteral("Serial number must be a numeric figure.")};
        return std::nullopt;
    };
    return steps;
}
