#include "documents/common/PartyBalance.h"

#include "data/Database.h"
#include "documents/common/Amount.h"
#include "print/Format.h"

#include <cmath>

namespace PartyBalance {

std::optional<double> balance(const Database& db, int fyid, const QString& accCode)
{
    const std::optional<double> code = Amount::read(accCode);
    if (!code || *code != std::floor(*code) || !Amount::inRange(*code))
        return std::nullopt;
    const Recordset r =
        db.query(QStringLiteral("SELECT COUNT(*), SUM(COALESCE(s.Debit, 0)), SUM(COALESCE(s.Credit, 0)) "
                                "FROM SubTransactions s JOIN Transactions t ON t.TranNo = s.TranNo "
                                "WHERE s.AccCode = ? AND t.FYID = ? AND t.\"Cancel\" = 0"),
                 {qint64(*code), fyid});
    if (r.isEmpty() || r.value(0, 0).toLongLong() == 0)
        return std::nullopt;
    return Amount::fromCents(Amount::cents(r.value(0, 1).toDouble()) -
                             Amount::cents(r.value(0, 2).toDouble()));
}

QString text(std::optional<double> balance)
{
    if (!balance)
        return QStringLiteral("0.00");
    return Format::number(std::fabs(*balance), Format::TwoPlaces) +
           (Amount::cents(*balance) > 0 ? QStringLiteral(" Dr") : QStringLiteral(" Cr"));
}

} // namespace PartyBalance
