#include "shell/YearClear.h"

#include "data/Database.h"
#include "data/FinancialYearStore.h"
#include "data/KeptBalances.h"

namespace YearClear {

qint64 clear(const Database& db, int fyid, const QDate& yearStart, int userId, const QDateTime& now)
{
    Transaction t(db);
    // Lines and open-invoice rows hang on their headers and go with them; the kept balances are
    // worked out once afterwards rather than line by line.
    KeptBalances::bulk(db, [&] {
        db.exec(QStringLiteral("DELETE FROM Transactions WHERE FYID = ? AND COALESCE(TranType, 0) <> ?"),
                {fyid, FinancialYearStore::ClosingType});
    });
    // Rows of the year written by documents outside it.
    db.exec(QStringLiteral("DELETE FROM AgingDr WHERE FYID = ?"), {fyid});
    db.exec(QStringLiteral("DELETE FROM AgingCr WHERE FYID = ?"), {fyid});
    const qint64 opening = FinancialYearStore::insertOpeningTransaction(db, fyid, yearStart, userId, now);
    t.commit();
    return opening;
}

} // namespace YearClear
