#pragma once

#include "reports/common/PagedRowsModel.h"

#include <memory>

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class Database;

// One account's ledger for the year or a period, without widgets. The figures (brought
// forward, period totals, closing balance) come from the kept balances; the lines are read a
// page at a time in date and posting order by an indexed keyed query, and the running balance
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
        // Lines of the account from which the query walks the year's documents by date rather
        // than the account's lines by account (each page then reads only about the documents
        // it shows).
        qint64 walkByDateFrom = 5000;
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

    // Reads the account's line count from the kept balances to choose the query; throws DbError.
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
    // The walk by date reads a busy account's day whole, once, and serves its pages from it: read
    // a page at a time, every page would walk all the documents of its day again.
    struct Day
    {
        QString date;
        QList<PagedRowsModel::Row> rows; // in posting order
    };
    QString select() const;
    // The period's end, and its start unless a later bound was put.
    void withinPeriod(QString& sql, QVariantList& params, bool fromItsStart) const;
    QString nextDate(const QString& after) const;
    void readDay(const QString& date) const;
    QList<PagedRowsModel::Row> pageByDate(const PagedRowsModel::Row* after, int limit) const;

    const Database& m_db;
    Params m_params;
    bool m_walkByDate = false;
    std::shared_ptr<Day> m_day = std::make_shared<Day>(); // shared by the copies a source holds
};
