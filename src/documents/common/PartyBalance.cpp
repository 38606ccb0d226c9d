/*
 * Nets an account's kept debits and credits into one signed figure and words it as Dr or Cr;
 * nullopt carries the case of no balance from balance to text.
 */
#include "documents/common/PartyBalance.h"

#include "data/Database.h"
#include "data/KeptBalances.h"
#include "money/Amount.h"
#include "print/Format.h"

#include <cmath>

namespace PartyBalance {

std::optional<double> balance(const Database& db, int fyid, const QString& accCode)
{
    const std::optional<double> code = Amount::read(accCode);
    if (!code || *code != std::floor(*code) || !Amount::inRange(*code))
        return std::nullopt;
    const KeptBalances::AccountTotals t = KeptBalances::account(db, fyid, qint64(*code));
    // Without this, an account with no lines would look like one whose lines net to zero.
    if (t.lines == 0)
        return std::nullopt;
    return Amount::fromCents(Amount::cents(t.debit) - Amount::cents(t.credit));
}

QString text(std::optional<double> balance)
{
    if (!balance)
        return QStringLiteral("0.00");
    // The suffix alone carries the sign: -250 gives 250.00 Cr.
    return Format::number(std::fabs(*balance), Format::TwoPlaces) +
           (Amount::cents(*balance) > 0 ? QStringLiteral(" Dr") : QStringLiteral(" Cr"));
}

} // namespace PartyBalance
