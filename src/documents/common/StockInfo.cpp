#include "documents/common/StockInfo.h"

#include "data/Database.h"
#include "data/KeptBalances.h"
#include "money/Amount.h"
#include "shell/AppContext.h"
#include "shell/StockMoves.h"

#include <QLocale>

namespace StockInfo {

double stockBalance(const Database& db, const AppContext& ctx, const QString& itemCode)
{
    const KeptBalances::StockTotals t =
        KeptBalances::item(db, ctx.FYID, itemCode, -1, {}, StockMoves::typesOf(ctx.InvMove));
    return Amount::round2(t.balance());
}

QString balanceText(double balance, const QString& unit)
{
    QString n = QLocale::c().toString(Amount::round2(balance), 'f', 2);
    while (n.contains(QLatin1Char('.')) && (n.endsWith(QLatin1Char('0')) || n.endsWith(QLatin1Char('.'))))
        n.chop(1);
    if (n == QStringLiteral("-0"))
        n = QStringLiteral("0");
    return n + QLatin1Char(' ') + unit;
}

Recordset saleHistory(const Database& db, int fyid, int tranType, const QString& itemCode,
                      const QString& partyCode)
{
    const QString from =
        QStringLiteral(" FROM StockFlow f JOIN Transactions t ON t.TranNo = f.TranNo "
                       "WHERE f.ItemCode = ? AND t.TranType = ? AND t.FYID = ? AND t.\"Cancel\" = 0");
    QVariantList params = {itemCode, tranType, fyid};
    QString where;
    if (!partyCode.trimmed().isEmpty()) {
        where = QStringLiteral(" AND t.partycode2 = ?");
        params << partyCode.trimmed();
    }
    // The fourth newest line decides where the list ends; lines of the same date and number
    // come too. One ordered read, cut there.
    return db.queryWhile(
        QStringLiteral("SELECT t.TranNo, t.TranType, t.DocNo, t.D1, t.TranDate, t.text1, f.ItemCode, "
                       "f.Crtn, f.StockOut, f.Unit, f.Rate, f.GrossAmt") +
            from + where + QStringLiteral(" ORDER BY t.TranDate DESC, t.DocNo ASC, f.Serial ASC"),
        params, [](const QList<Recordset::Row>& taken, const Recordset::Row& next) {
            constexpr int DocNo = 2, TranDate = 4;
            return taken.size() < 4 ||
                   (next[TranDate] == taken[3][TranDate] && next[DocNo] == taken[3][DocNo]);
        });
}

QVariant lastPurchasePrice(const Database& db, int fyid, const QString& itemCode, const QString& vendorCode)
{
    return lastPrice(db, fyid, 22, itemCode, vendorCode);
}

QVariant lastPrice(const Database& db, int fyid, int tranType, const QString& itemCode,
                   const QString& partyCode)
{
    QVariantList params = {itemCode, tranType, fyid};
    QString sql =
        QStringLiteral("SELECT f.Rate FROM StockFlow f JOIN Transactions t ON t.TranNo = f.TranNo "
                       "WHERE f.ItemCode = ? AND t.TranType = ? AND t.FYID = ? AND t.\"Cancel\" = 0");
    if (!partyCode.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND t.partycode2 = ?");
        params << partyCode.trimmed();
    }
    // Lines of one date are told apart by their document, then their place on it.
    sql += QStringLiteral(" ORDER BY t.TranDate DESC, t.DocNo DESC, t.TranNo DESC, f.Serial DESC LIMIT 1");
    const Recordset found = db.query(sql, params);
    return found.isEmpty() ? QVariant() : found.value(0, 0);
}

} // namespace StockInfo
