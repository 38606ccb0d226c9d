#pragma once

#include "data/Recordset.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

class Database;

// The balances of a kind of party for a period of the year: per account the balance before the
// from-date, the period's debits and credits and the balance at the to-date, for the accounts
// whose closing balance is not zero, in code order. Read from the kept balances, one statement.
class PartyBalances
{
public:
    enum class Kind { Customers, Vendors, Cash };

    // The customers' filters (a vendor type only for vendors; none for cash). Each is on when set.
    struct Filter
    {
        std::optional<qint64> level2Id; // customer or vendor type
        std::optional<qint64> empId;
        std::optional<qint64> sectorId;
        std::optional<QString> department; // equal to the employee's, letter case ignored
        std::optional<qint64> region1Id;
        std::optional<qint64> region2Id;
    };

    // Sums of the listed rows, in cents.
    struct Totals
    {
        qint64 open = 0; // of ODiff
        qint64 debits = 0;
        qint64 credits = 0;
        qint64 close = 0; // of CDiff
        static Totals of(const Recordset& rows);
    };

    PartyBalances(const Database& db, Kind kind, int fyid);

    // Columns: AccCode, AccName, [EmpID,] ODiff, OBalance, OStatus, Debits, Credits, CDiff, CBalance,
    // CStatus, Level1ID (Level2ID when a type is chosen)[, Department, SectorID, Region1ID,
    // Region2ID]; the bracketed ones for customers only. Throws DbError.
    Recordset run(const QDate& from, const QDate& to, const Filter& filter = {}) const;

    // A signed balance as the totals boxes show it: "12.50  Debit " or "12.50 Credit ".
    static QString balanceText(qint64 cents);
    // A period sum as the totals boxes show it: "12.50", " (12.50)".
    static QString sumText(qint64 cents);

    // The main types of the accounts a kind lists.
    static QList<int> mainTypes(Kind kind);

private:
    const Database& m_db;
    Kind m_kind;
    int m_fyid;
};
