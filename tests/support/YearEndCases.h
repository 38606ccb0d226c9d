#pragma once

#include <QDate>
#include <QList>

// The day a report without a period names: today while the year runs, the year's last day once
// it has ended.
struct YearEndCase
{
    const char* what;
    QDate yearEnd;
    QDate named;
};

inline QList<YearEndCase> yearEndCases()
{
    const QDate today = QDate::currentDate();
    return {{"a year running", today.addDays(30), today},
            {"a year ended", today.addDays(-30), today.addDays(-30)}};
}
