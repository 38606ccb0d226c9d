#pragma once

#include "data/Recordset.h"

#include <QDate>
#include <QStringList>

#include <array>
#include <optional>

class Database;

// The open invoices (receivables) or bills (payables) of a year aged against a day, with their
// balance in one bucket of each set: 0-10, 11-20, 21-30, above 30 days and 0-30, 31-60, 61-90,
// above 90 days. An invoice is aged from the due date of the document that wrote its own row,
// so an opening invoice counts from the year-opening transaction's. Built over the pending
// query the receipts and payments pick from.
class Aging
{
public:
    enum class Side { Receivable, Payable };

    // The bucket columns, the 10-day set first; a bucket not holding the balance is null.
    static const QStringList& bucketColumns();

    // T1..T9: the eight buckets, then BalAmt, summed in cents.
    struct Totals
    {
        std::array<qint64, 9> cents{};
        static Totals of(const Recordset& rows);
        // As the totals boxes show them: "0.00", no thousands separator.
        QString text(int box) const; // 1..9
    };

    Aging(const Database& db, Side side, int fyid);

    // Columns: TranNo, DocNo, [VendorInvNo,] TranDate, PartyCode, AccName, [EmpID,] DueDate, Cancel,
    // TrAmounts, Payments, BalAmt, DaysPast, then the bucket columns; VendorInvNo for payables,
    // EmpID for receivables. The employee filter is the customer account's employee; payables
    // ignore it. Throws DbError.
    Recordset build(const QDate& today, std::optional<qint64> partyCode = std::nullopt,
                    std::optional<qint64> empId = std::nullopt) const;

    // The same run kept on the connection in a temporary table of the side (nothing goes into
    // the data file), for a window to page through as it scrolls and to print, without a
    // hundred thousand invoices in memory. Replaces the side's previous run. Throws DbError.
    struct Kept
    {
        int rows = 0;
        Totals totals;
    };
    Kept keep(const QDate& today, std::optional<qint64> partyCode = std::nullopt,
              std::optional<qint64> empId = std::nullopt) const;
    // Seq (the row's place in the run, from 1), then the columns of build(): up to `limit` rows
    // of the side's kept run after the row `afterSeq` (0 for the first). Throws DbError.
    static QStringList keptColumns(Side side);
    static QList<QVariantList> keptPage(const Database& db, Side side, qint64 afterSeq, int limit);
    // Lets the side's kept run go (its window closes). Never throws.
    static void release(const Database& db, Side side) noexcept;

private:
    QString sql(const QDate& today, std::optional<qint64> partyCode, std::optional<qint64> empId,
                bool withBuckets, QVariantList& params) const;

    const Database& m_db;
    Side m_side;
    int m_fyid;
};
