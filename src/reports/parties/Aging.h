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
    // EmpID for receivables. Ordered by TranDate, the invoice number (DocNo; VendorInvNo for
    // payables), TranNo, then PartyCode (and DocNo) so that every row has its own place. The
    // employee filter is the customer account's employee; payables ignore it. Throws DbError.
    Recordset build(const QDate& today, std::optional<qint64> partyCode = std::nullopt,
                    std::optional<qint64> empId = std::nullopt) const;

    // How many rows the run has and their totals, in cents rounded per row as the rows show them.
    // For every party, the open items with one own row are summed from their kept counts per due
    // date (data/KeptOpenItems); one party's or one employee's run sums its rows as they are
    // listed, nothing copied. Throws DbError.
    struct Summary
    {
        int rows = 0;
        Totals totals;
    };
    Summary summary(const QDate& today, std::optional<qint64> partyCode = std::nullopt,
                    std::optional<qint64> empId = std::nullopt) const;
    // Up to `limit` rows of the run, with the columns of build(), after the row `after` (one of an
    // earlier page; null for the first), sought by its place in the order in the date index of the
    // open items: a page reads only its own rows. Throws DbError.
    QList<QVariantList> page(const QDate& today, std::optional<qint64> partyCode, std::optional<qint64> empId,
                             const QVariantList* after, int limit) const;
    static QStringList columns(Side side);

private:
    // With `several`, only the open items with more than one own row.
    QString sql(const QDate& today, std::optional<qint64> partyCode, std::optional<qint64> empId,
                const QVariantList* after, const QString& listing, QVariantList& params,
                bool several = false) const;
    // The summary over the rows as they are listed.
    Summary summed(const QDate& today, std::optional<qint64> partyCode, std::optional<qint64> empId,
                   bool several) const;

    const Database& m_db;
    Side m_side;
    int m_fyid;
};
