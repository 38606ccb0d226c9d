/*
 * Reads vouchers as flat rows and folds them into headers with lines. one() and batch() differ
 * only in the condition they pass to run(), which holds the SELECT and its order. report() gives
 * the flat rows to nest(), which starts a new header whenever TranNo changes and so depends on
 * each document's rows standing together.
 */
#include "documents/common/VoucherQuery.h"

#include "data/Database.h"
#include "documents/common/BatchSelection.h"

namespace {

const QStringList HeaderColumns = {"TranNo", "DocNo", "TranDate", "Desc", "WordsAmt", "TranType", "CStatus"};

// The amount test sits in the join condition, not in WHERE, so a document without a non-zero line
// keeps its header row. Ordering by TranNo after DocNo keeps two documents with the same number
// from mixing their lines.
Recordset run(const Database& db, const QString& currencyName, const QString& where, QVariantList params)
{
    // The currency's placeholder is in the SELECT list, ahead of those in the condition, so its
    // value must come first.
    params.prepend(currencyName);
    // Largest debit first, then largest credit; an empty side sorts after every amount, negative
    // ones included, so a debit of -50 still comes before the credit lines.
    return db.query(
        QStringLiteral("SELECT t.TranNo, t.DocNo, t.TranDate, t.\"Desc\", ? || ' ' || COALESCE(t.WordsAmt, "
                       "'') AS WordsAmt, "
                       "t.TranType, CASE WHEN t.\"Cancel\" = 1 THEN 'CANCELLED' ELSE '' END AS CStatus, "
                       "s.Serial, s.AccCode, s.AccName, s.\"Desc\" AS LineDesc, s.Debit, s.Credit "
                       "FROM Transactions t LEFT JOIN SubTransactions s ON s.TranNo = t.TranNo "
                       "AND (COALESCE(s.Debit, 0) <> 0 OR COALESCE(s.Credit, 0) <> 0) WHERE ") +
            where +
            QStringLiteral(
                " ORDER BY t.DocNo, t.TranNo, CASE WHEN s.Debit IS NULL THEN 1 ELSE 0 END, s.Debit DESC, "
                "CASE WHEN s.Credit IS NULL THEN 1 ELSE 0 END, s.Credit DESC, s.Serial"),
        params);
}

} // namespace

Recordset VoucherQuery::one(const Database& db, const QString& currencyName, qint64 tranNo)
{
    return run(db, currencyName, QStringLiteral("t.TranNo = ?"), {tranNo});
}

Recordset VoucherQuery::batch(const Database& db, const QString& currencyName,
                              const BatchSelection& selection)
{
    QVariantList params;
    // A separate statement, so that params is filled before run() takes it. The alias must be the
    // one run() gives Transactions.
    const QString where = selection.where(QStringLiteral("t"), params);
    return run(db, currencyName, where, params);
}

Print::ReportData VoucherQuery::report(const Recordset& rows)
{
    return nest(rows, HeaderColumns,
                {{QStringLiteral("Serial"), QStringLiteral("Serial")},
                 {QStringLiteral("AccCode"), QStringLiteral("AccCode")},
                 {QStringLiteral("AccName"), QStringLiteral("AccName")},
                 {QStringLiteral("TranNo"), QStringLiteral("TranNo")},
                 {QStringLiteral("Desc"), QStringLiteral("LineDesc")},
                 {QStringLiteral("Debit"), QStringLiteral("Debit")},
                 {QStringLiteral("Credit"), QStringLiteral("Credit")}});
}

// Both column lists must include TranNo, as the relation joins on it.
Print::ReportData VoucherQuery::nest(const Recordset& rows, const QStringList& headerColumns,
                                     const QList<LineColumn>& lineColumns)
{
    QStringList names;
    for (const LineColumn& c : lineColumns)
        names << c.name;
    Print::ReportData headers(headerColumns, {});
    Print::ReportData lines(names, {});
    QVariant lastTranNo;
    for (int r = 0; r < rows.recordCount(); ++r) {
        const QVariant tranNo = rows.value(r, QStringLiteral("TranNo"));
        // Rows with TranNo 7, 7, 9 give two headers and three lines; 7, 9, 7 would give document 7
        // two headers.
        if (r == 0 || tranNo != lastTranNo) {
            QVariantList h;
            for (const QString& c : headerColumns)
                h << rows.value(r, c);
            headers.appendRow(h);
            lastTranNo = tranNo;
        }
        if (rows.value(r, QStringLiteral("Serial")).isNull())
            continue;
        QVariantList line;
        for (const LineColumn& c : lineColumns)
            line << rows.value(r, c.source);
        lines.appendRow(line);
    }
    headers.relate(QStringLiteral("childcmd"), lines, QStringLiteral("TranNo"), QStringLiteral("TranNo"));
    return headers;
}
