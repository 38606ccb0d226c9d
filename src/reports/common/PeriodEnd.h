#pragma once

#include <QDate>
#include <QString>

struct AppContext;

// The end date a report without a period names: today, or the year's last day when the year
// has ended (a closed year's report does not run on past its end).
namespace PeriodEnd {

QDate of(const AppContext& ctx, const QDate& today = QDate::currentDate());
// The same for a year that ends on `yearEnd` (none: today).
QDate of(const QDate& yearEnd, const QDate& today);

// The period a report window opens on: today when it lies in the year, else the whole year.
struct Span
{
    QDate from;
    QDate to;
};
Span opening(const AppContext& ctx, const QDate& today = QDate::currentDate());

// A print's period line: "For The Period From  <from>  To  <to>" for a report run over a period,
// else "For The Period Ended On  " and the end date of().
QString line(const AppContext& ctx, const Span* period, const QDate& today = QDate::currentDate());
// The same for a year that ends on `yearEnd`.
QString line(const QDate& yearEnd, const Span* period, const QDate& today);

} // namespace PeriodEnd
