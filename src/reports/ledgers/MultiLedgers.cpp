#include "reports/ledgers/MultiLedgers.h"

#include "data/Database.h"
#include "data/KeptBalances.h"

#include <QHash>

#include <cmath>

namespace MultiLedgers {

namespace {

// The accounts of the selection, as a condition on AccLevel3 under the alias a.
QString chosen(const Selection& s, QVariantList& params)
{
    switch (s.kind) {
    case Selection::Kind::All:
        return QStringLiteral("1 = 1");
    case Selection::Kind::MainType:
        if (!s.subType.isNull()) {
            params << s.subType;
            return QStringLiteral("a.Level2ID = ?");
        }
        params << s.mainType;
        return QStringLiteral("a.Level1ID = ?");
    case Selection::Kind::Range:
        params << s.codeFrom << s.codeTo;
        return QStringLiteral("a.AccCode >= ? AND a.AccCode <= ?");
    }
    return QStringLiteral("0 = 1");
}

double cents(double v)
{
    return std::round(v * 100.0) / 100.0;
}

QString side(double balance)
{
    return balance < 0 ? QStringLiteral("Credit") : QStringLiteral("Debit");
}

} // namespace

Print::ReportData data(const Database& db, int fyid, const Selection& selection, const Period& period)
{
    QVariantList accountParams;
    const QString accountWhere = chosen(selection, accountParams);
    const Recordset accounts =
        db.query(QStringLiteral("SELECT a.AccCode, a.AccName FROM AccLevel3 a WHERE ") + accountWhere +
                     QStringLiteral(" ORDER BY a.AccCode"),
                 accountParams);

    // The opening of every account from the kept balances: the lines dated before the from-date.
    const QHash<qint64, KeptBalances::AccountTotals> openings =
        KeptBalances::accounts(db, fyid, {QDate(), period.from.addDays(-1)});

    QVariantList lineParams{fyid};
    QString lineWhere;
    if (period.on) {
        lineWhere = QStringLiteral(" AND t.TranDate >= ? AND t.TranDate <= ?");
        lineParams << period.from.toString(Qt::ISODate) << period.to.toString(Qt::ISODate);
    }
    lineWhere += QStringLiteral(" AND ") + chosen(selection, lineParams);
    const Print::ReportData lines(db.query(
        QStringLiteral("SELECT t.TranNo, t.TranDate, tt.\"Short\" || ' ' || t.DocNo AS TranRefShort, "
                       "s.AccCode, s.\"Desc\", s.Debit, s.Credit, s.Balance, s.\"Status\", s.Serial, "
                       "t.FYID, t.\"Cancel\" "
                       "FROM Transactions t JOIN SubTransactions s ON s.TranNo = t.TranNo "
                       "JOIN TranType tt ON tt.TranType = t.TranType "
                       "JOIN AccLevel3 a ON a.AccCode = s.AccCode "
                       "WHERE t.FYID = ? AND COALESCE(t.\"Cancel\", 0) = 0 "
                       "AND (COALESCE(s.Debit, 0) <> 0 OR COALESCE(s.Credit, 0) <> 0)") +
            lineWhere + QStringLiteral(" ORDER BY s.AccCode, t.TranDate, s.Serial"),
        lineParams));

    // What the printed lines move each account by.
    QHash<qint64, double> moved;
    const int acc = lines.columnIndex(QStringLiteral("AccCode"));
    const int dr = lines.columnIndex(QStringLiteral("Debit"));
    const int cr = lines.columnIndex(QStringLiteral("Credit"));
    for (int i = 0; i < lines.rowCount(); ++i)
        moved[lines.value(i, acc).toLongLong()] +=
            lines.value(i, dr).toDouble() - lines.value(i, cr).toDouble();

    Print::ReportData out({QStringLiteral("AccCode"), QStringLiteral("AccountName"),
                           QStringLiteral("OpBalance"), QStringLiteral("OpStatus"),
                           QStringLiteral("ClBalance"), QStringLiteral("ClStatus")},
                          {});
    for (int i = 0; i < accounts.recordCount(); ++i) {
        const qint64 code = accounts.value(i, 0).toLongLong();
        const double opening = cents(openings.value(code).balance());
        // Without a period the lines are the whole year: the opening is in them already.
        const double closing = cents((period.on ? opening : 0.0) + moved.value(code));
        out.appendRow(
            {code, accounts.value(i, 1), std::abs(opening), side(opening), std::abs(closing), side(closing)});
    }
    out.relate(Lines, lines, QStringLiteral("AccCode"), QStringLiteral("AccCode"));
    return out;
}

} // namespace MultiLedgers
