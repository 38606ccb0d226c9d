#pragma once

#include "reports/common/PagedRowsModel.h"


#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class Database;

// One account's ledger for the year or a period, without widgets. The figures (brought
// forward, period totals, closing balance) come from the kept balances; the lines are read a
// page at a time in date and posting order from the kept ledger lines' key, and the running balance
// and its side are computed as each page is read. Lines of cancelled documents, of types
// without a TranType row, and with neither amount are not listed; the brought-forward balance
// counts every line of the year before the from-date.
class AccountLedger
{
public:
    struct Params
    {
        int fyid = 0;
        qint64 accCode = 0;
        bool period = false; // off: the whole year
        QDate from, to;      // both ends included
    };

    struct Figures
    {
        bool broughtForward = false; // the account has lines before the from-date
        double opening = 0;          // debit minus credit before the from-date
        double debit = 0;            // of the listed lines
        double credit = 0;
        qint64 lines = 0; // about how many lines are listed (an upper bound)
        double closing() const { return opening + debit - credit; }
    };

    // The columns of a ledger row, in order.
    enum Field {
        TranNo,
        TranDate,
        TranType,
        D1,
        TranRefLong,
        TranRefShort,
        AccCode,
        Desc,
        Debit,
        Credit,
        Balance,
        Status,
        Serial,
        FYID,
        Cancel,
        FieldCount
    };
    static const QStringList& fields();

    AccountLedger(const Database& db, Params params);

    const Params& params() const { return m_params; }
    // Reads the kept balances; throws DbError.
    Figures figures() const;
    // At most `limit` rows after the row `after` (null: from the first), with the stored
    // Balance and Status as they stand; throws DbError.
    QList<PagedRowsModel::Row> page(const PagedRowsModel::Row* after, int limit) const;
    // The ledger as a grid source: pages with the running balance from `opening` on.
    PagedRowsModel::Source source(double opening) const;

    // "Debit" for a balance of 0 or more, else "Credit".
    static QString side(double balance);

private:
    QString select() const;

    const Database& m_db;
    Params m_params;
};
