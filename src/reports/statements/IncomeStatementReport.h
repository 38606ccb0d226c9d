#pragma once

#include "print/ReportData.h"

#include <QDate>
#include <QString>
#include <QStringList>

struct AppContext;

// The income statement of the year for a period: every main type of statements 3 and 4 with
// its credit less debit, income positive and expense negative; the sum is the net profit. The
// closing stock enters through the year-closing transaction valued at the period's last day;
// for a period that starts within the year, less the stock held before it.
class IncomeStatementReport
{
public:
    enum class Period { ToDate, Upto, FromTo };

    struct Dates
    {
        QDate upto;
        QDate from, to;
    };

    struct Result
    {
        QDate lastDay;
        QString heading;          // PLSPeriod
        double profit = 0;        // net profit (a loss below 0)
        double closingAmount = 0; // what the year-closing lines held for the statement
        Print::ReportData data;   // FS rows 3 and 4, member Heads (natures), member ChildCmd (main types)
        QStringList repairs;
    };

    // The message that refuses the dates, or empty.
    static QString check(Period period, const Dates& dates);

    // Refreshes the costs (and, for a period, the costs before it) and computes the statement.
    static Result build(const AppContext& ctx, Period period, const Dates& dates,
                        const QDate& today = QDate::currentDate());
};
