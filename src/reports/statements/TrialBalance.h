#pragma once

#include "data/Recordset.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class Database;
struct AppContext;

// The balances of the accounts of a year: six columns (opening balance, the period's debits and
// credits, closing balance) and two columns (the closing balance as a debit or a credit), for
// every account, one main type, one sub type or a range of codes. Read from the kept balances.
class TrialBalance
{
public:
    enum class Scope { All, MainType, SubType, Range };
    struct Selection
    {
        Scope scope = Scope::All;
        int typeId = 0;   // MainType
        int level2Id = 0; // SubType
        qint64 codeFrom = 0, codeTo = 0;
    };

    // One account of the chart with its sums before the from-date and up to the to-date.
    struct Account
    {
        qint64 code = 0;
        QString name;
        int level1Id = 0;
        int level2Id = 0;
        bool typed = false; // its main type is in the chart
        double oDebits = 0, oCredits = 0, cDebits = 0, cCredits = 0;
        qint64 lines = 0; // up to the to-date

        double oDiff() const { return oDebits - oCredits; }
        double cDiff() const { return cDebits - cCredits; }
        double debits() const { return cDebits - oDebits; } // within the period
        double credits() const { return cCredits - oCredits; }
    };

    struct Result
    {
        Selection selection;
        QDate from, to;
        QList<Account> accounts; // the whole chart, in code order, for the prints
        QList<Account> six;      // listed in six columns: closing balance not 0
        QList<Account> two;      // listed in two columns: debits and credits differ
        double openSum = 0, debitSum = 0, creditSum = 0, closeSum = 0; // over six
        double twoDebits = 0, twoCredits = 0;                          // over two

        // The totals as the window shows them ("1234.50  Debit ", "0.00; (0.00)").
        QString openText() const { return balanceText(openSum); }
        QString closeText() const { return balanceText(closeSum); }
        QString debitText() const;
        QString creditText() const;
        QString twoDebitText() const;
        QString twoCreditText() const;

        // The listed rows under the fields the grids, prints and export bind: AccCode, AccName,
        // ODiff, OBalance, OStatus, Debits, Credits, CDiff, CBalance, CStatus, Level1ID,
        // Level2ID; and AccCode, AccName, Debit1, Credit1, Diff, Debits, Credits (one of the
        // last two null).
        Recordset sixColumns() const;
        Recordset twoColumns() const;
    };

    // Reads the balances as the books stand.
    static Result compute(const Database& db, int fyid, const Selection& selection, const QDate& from,
                          const QDate& to);

    // A run: the weighted-average costs worked out afresh, the closing stock valued at the
    // to-date into the year-closing transaction, then the balances; the same dates give the same
    // figures whatever ran before. What had to be made again is appended to repairs.
    static Result run(const AppContext& ctx, const Selection& selection, const QDate& from, const QDate& to,
                      QStringList* repairs = nullptr);

    // "Debit" for a difference of 0 or more, else "Credit".
    static QString status(double diff);
    // The sum's absolute value as "0.00; (0.00)" followed by "  Debit " or " Credit ".
    static QString balanceText(double sum);
    // Whether an amount is nil at the cent.
    static bool nil(double amount);
};
