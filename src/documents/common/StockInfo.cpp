#include "documents/common/StockInfo.h"

#include "data/Database.h"
#include "data/KeptBalances.h"
#include "money/Amount.h"
#include "shell/AppContext.h"
#include "stock/StockMoves.h"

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

namespace {

// An item's kept lines of the year's documents of the type, the party's only when given, with
// their StockFlow rows as f and `join` added; read from the newest date back along the kept
// lines' key, the item's lines of other types and parties passed over there, never sorted whole.
QString keptLines(int fyid, int tranType, const QString& itemCode, const QString& partyCode,
                  const QString& join, QVariantList& params)
{
    QString sql = QStringLiteral(" FROM ItemLines h JOIN StockFlow f ON f.FlowId = h.FlowId") + join +
                  QStringLiteral(" WHERE h.ItemCode = ? AND h.FYID = ? AND h.TranType = ?");
    params = {itemCode, fyid, tranType};
    if (!partyCode.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND h.PartyCode = ?");
        params << partyCode.trimmed();
    }
    return sql;
}

} // namespace

Recordset saleHistory(const Database& db, int fyid, int tranType, const QString& itemCode,
                      const QString& partyCode)
{
    QVariantList params;
    const QString from = keptLines(fyid, tranType, itemCode, partyCode,
                                   QStringLiteral(" JOIN Transactions t ON t.TranNo = f.TranNo"), params);
    // The fourth newest line decides where the list ends; lines of the same date and number
    // come too. One ordered read, cut there.
    return db.queryWhile(
        QStringLiteral("SELECT t.TranNo, t.TranType, t.DocNo, t.D1, t.TranDate, t.text1, f.ItemCode, "
                       "f.Crtn, f.StockOut, f.Unit, f.Rate, f.GrossAmt") +
            from + QStringLiteral(" ORDER BY h.TranDate DESC, h.DocNo ASC, h.Serial ASC"),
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
    QVariantList params;
    // Lines of one date are told apart by their document, then their place on it: only the
    // newest date's lines are sorted.
    const Recordset found = db.query(
        QStringLiteral("SELECT f.Rate") + keptLines(fyid, tranType, itemCode, partyCode, {}, params) +
            QStringLiteral(" ORDER BY h.TranDate DESC, h.DocNo DESC, f.TranNo DESC, h.Serial DESC LIMIT 1"),
        params);
    return found.isEmpty() ? QVariant() : found.value(0, 0);
}

} // namespace StockInfo
