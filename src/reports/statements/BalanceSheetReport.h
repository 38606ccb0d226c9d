#pragma once

#include "print/ReportData.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class Database;
struct AppContext;

// The balance sheet of the year as on a date: the weighted-average costs refreshed up to the
// date, the closing stock valued into the year-closing transaction, the profit of the period
// from the income-statement accounts, and one TempBS row per balance-sheet main type plus the
// profit row, which the print groups by side and nature.
class BalanceSheetReport
{
public:
    enum class Period { ToDate, OnDate };

    static constexpr int ProfitTypeId = 9999;
    static constexpr int ProfitNatureId = 30;

    struct Line
    {
        int typeId = 0;
        int natureId = 0;
        int fsid = 0;
        QString type;
        double balance = 0; // in the sign of its side
    };

    struct Result
    {
        QDate asOn;                  // the closing stock's date
        QString heading;             // "As On  " and the date
        double profit = 0;           // credit less debit of the income-statement accounts
        QList<Line> lines;           // the profit row first, then the main types in TypeID order
        QStringList repairs;         // what had to be made again in the year-closing transaction
        double side(int fsid) const; // a side's total, the profit row on side 2
    };

    // "To date": as on today (the year's end once it has passed), every line of the year;
    // "On Date": as on dateOn, the lines up to it. Writes the costs and TempBS.
    static Result build(const AppContext& ctx, Period period, const QDate& dateOn,
                        const QDate& today = QDate::currentDate());

    // The print rows: FS rows of sides 1 and 2 (FSID, FSType), their natures as member
    // NatureCmd (NatureID, FSID, AccNatureTop), their TempBS rows as member DetailCmd
    // (TypeID, NatureID, Type, Balance) in TypeID order.
    static Print::ReportData printData(const Database& db);
};
