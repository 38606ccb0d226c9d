/*
 * Holds the rules of a journal voucher: which lines count, what they add up to, what refuses a
 * save and which values are written. A voucher filled by the window goes through checks() first
 * and then post(), which refuses nothing itself and relies on the checks having passed. Both take
 * their sums from totals(), so the balance that was checked and the amount that is posted come
 * from the same arithmetic in whole cents. Lines without an account code are left out of the
 * account check and of the posted rows.
 */
#include "documents/journal/JournalVoucher.h"

#include "data/Database.h"
#include "documents/common/AmountInWords.h"
#include "documents/common/DocumentStore.h"
#include "documents/common/MasterGuard.h"
#include "documents/common/PostingValues.h"
#include "money/Amount.h"
#include "print/Format.h"
#include "shell/AppContext.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

using PostingValues::text;

// A cell that holds no readable amount gives a null value, not 0, so the unused side of a line
// stays empty in the table.
QVariant side(const QVariant& cell)
{
    const std::optional<double> v = Amount::read(cell);
    return v ? QVariant(Amount::round2(*v)) : QVariant();
}

QString twoPlaces(qint64 cents)
{
    return Format::number(Amount::fromCents(cents), Format::TwoPlaces);
}

} // namespace

QString JournalVoucher::unknownAccountMessage(const QVariant& accCode, int line)
{
    return MasterGuard::unknownAccountMessage(accCode, line);
}

// Only the account code decides; a null code reads as empty text, which is how the grid's blank
// rows drop out.
bool JournalVoucher::isKept(const Line& line)
{
    return !line.accCode.toString().isEmpty();
}

std::optional<int> JournalVoucher::unknownAccountLine(const Database& db) const
{
    QList<int> kept;
    QVariantList codes;
    for (int l = 0; l < lines.size(); ++l)
        if (isKept(lines.at(l))) {
            kept << l;
            codes << lines.at(l).accCode;
        }
    const std::optional<qsizetype> unknown = MasterGuard::firstUnknownAccount(db, codes);
    return unknown ? std::optional<int>(kept.at(*unknown)) : std::nullopt;
}

JournalVoucher::Totals JournalVoucher::totals(const QVector<Line>& lines, const AppContext& ctx)
{
    Totals t;
    // Compared at the cent: 100.004 against 100 does not balance by looking equal.
    for (const Line& line : lines) {
        // Each amount becomes cents before it is added, so fractions can't build up: ten lines of
        // 0.10 make exactly 100.
        t.debitCents += Amount::cents(Amount::value(line.debit));
        t.creditCents += Amount::cents(Amount::value(line.credit));
    }
    t.dTot = twoPlaces(t.debitCents);
    t.cTot = twoPlaces(t.creditCents);
    // The words follow the debit side. This form, without the currency name, is what post()
    // stores; the one with the name is for display.
    t.wordsAmt = amountInWords(Amount::fromCents(t.debitCents)) + QStringLiteral(" only.");
    t.amountInWords = ctx.CurrencyName + QLatin1Char(' ') + t.wordsAmt;
    // The absolute value makes the message the same whichever side is larger: 150 against 120 and
    // 120 against 150 both report 30.00.
    if (!t.balanced())
        t.difference = QStringLiteral("There is a difference of ") + ctx.CurrencySymbol + QLatin1Char(' ') +
                       twoPlaces(std::llabs(t.debitCents - t.creditCents)) + QStringLiteral(" in totals.");
    return t;
}

ValidationChain JournalVoucher::checks(const AppContext& ctx, const DocumentStore& store,
                                       qint64 ownTranNo) const
{
    using Result = std::optional<Refusal>;
    // The steps share a copy because they can run after this object is gone; the window calls
    // checks() on a temporary.
    const auto v = std::make_shared<const JournalVoucher>(*this);
    const bool balanced = totals(lines, ctx).balanced();
    // Any line with an amount posts, whatever the totals come to (a debit of 50 and one of -50).
    const bool postsSomething = std::any_of(lines.cbegin(), lines.cend(), [](const Line& line) {
        return isKept(line) && (Amount::cents(Amount::value(line.debit)) != 0 ||
                                Amount::cents(Amount::value(line.credit)) != 0);
    });
    // The account step keeps a reference to this connection, so it must stay alive until the chain
    // has run.
    const Database& db = *ctx.AppConn;
    ValidationChain chain;
    chain.add(commonSteps(store, ctx, {docNo, date, ownTranNo, DuplicateMessage}));
    chain.add([v]() -> Result {
        if (!v->empId)
            return Refusal{
                QStringLiteral("Select a correct employee or leave it blank if you do not want to save "
                               "an employee reference.")};
        return std::nullopt;
    });
    // The grid takes only codes of the cached chart; an account deleted since must not be posted.
    chain.add([v, &db]() -> Result {
        if (const std::optional<int> line = v->unknownAccountLine(db))
            return Refusal{unknownAccountMessage(v->lines.at(*line).accCode, *line), QStringLiteral("Grid")};
        return std::nullopt;
    });
    chain.add([balanced]() -> Result {
        if (!balanced)
            return Refusal{QStringLiteral("Totals of debits and credits must be equal.")};
        return std::nullopt;
    });
    // Two totals of zero are equal and pass the balance step, so a voucher with accounts but no
    // amounts is stopped here.
    chain.add([postsSomething]() -> Result {
        if (!postsSomething)
            return Refusal{NoValueMessage};
        return std::nullopt;
    });
    return chain;
}

PostedDocument JournalVoucher::post(const AppContext& ctx, const QDateTime& now) const
{
    PostedDocument doc;
    const Totals t = totals(lines, ctx);
    PostingValues::PlainHeader h{*this};
    h.tranType = TranType;
    // The debit total stands for the whole voucher, since the credits equal it once the checks
    // have passed.
    h.amount = Amount::fromCents(t.debitCents);
    h.wordsAmt = t.wordsAmt;
    PostingValues::plainHeader(doc, h, ctx, now);

    // The lines are the voucher's ledger lines; the store sees that they balance.
    doc.postsLegs = false;
    const DocumentStore::Lines stored = storeLines();
    LineTable table{stored.table, stored.keyColumn, QString(), {}};
    for (const Line& line : lines) {
        if (!isKept(line))
            continue;
        const QVariant debit = side(line.debit), credit = side(line.credit);
        DocumentLine row;
        row.id = line.serial;
        // A null line description takes the voucher's own, while one that is empty but not null is
        // stored as empty.
        row.values << ColumnValue{QStringLiteral("AccCode"), line.accCode}
                   << ColumnValue{QStringLiteral("AccName"), text(line.accName.toString())}
                   << ColumnValue{QStringLiteral("Desc"),
                                  line.desc.isNull() ? text(desc) : line.desc.toString()}
                   << ColumnValue{QStringLiteral("Debit"), debit}
                   << ColumnValue{QStringLiteral("Credit"), credit};
        table.rows << row;
    }
    doc.lines = table;
    return doc;
}

JournalVoucher JournalVoucher::fromLoaded(const LoadedDocument& doc)
{
    JournalVoucher v;
    // Only the header is filled and the lines stay empty, so totals() or post() on this result
    // would see no lines.
    static_cast<PostingValues::Header&>(v) = PostingValues::readHeader(doc.header);
    return v;
}
