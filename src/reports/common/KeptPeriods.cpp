/*
 * Cuts a period into runs of kept rows and spells a run out as its "Period" texts. The pieces come
 * with the whole months first, then the cut days before and after them, so they are not in date
 * order. Both ends of a piece count, and periods() steps through one in calendar order.
 */
#include "reports/common/KeptPeriods.h"

namespace KeptPeriods {

QList<Piece> of(const TradeFilter& filter, bool yearRows)
{
    return of(filter.from, filter.to, yearRows);
}

QList<Piece> of(const std::optional<QDate>& periodFrom, const std::optional<QDate>& periodTo, bool yearRows)
{
    if (!periodFrom || !periodTo) {
        // The undated lines are kept under '' at every grain.
        if (yearRows)
            return {{0, QString(""), QString("")}};
        return {{1, QString(""), QStringLiteral("9999-99")}};
    }
    const QDate from = *periodFrom, to = *periodTo;
    const QDate firstWhole = from.day() == 1 ? from : QDate(from.year(), from.month(), 1).addMonths(1);
    const QDate lastWhole = to.day() == to.daysInMonth() ? to : QDate(to.year(), to.month(), 1).addDays(-1);
    auto day = [](const QDate& d) { return d.toString(Qt::ISODate); };
    QList<Piece> out;
    // From 2024-01-15 to 2024-03-10 the whole months run from 2024-02-01 to 2024-02-29: one month
    // piece 2024-02, then the days 01-15 to 01-31 and 03-01 to 03-10.
    if (firstWhole <= lastWhole) {
        out << Piece{1, firstWhole.toString(QStringLiteral("yyyy-MM")),
                     lastWhole.toString(QStringLiteral("yyyy-MM"))};
        if (from < firstWhole)
            out << Piece{2, day(from), day(firstWhole.addDays(-1))};
        if (lastWhole < to)
            out << Piece{2, day(lastWhole.addDays(1)), day(to)};
    } else if (from <= to) {
        // No month fits whole, as from 2024-01-15 to 2024-02-10, so a single run of days crosses
        // the month's end. A period whose ends are reversed gives no piece.
        out << Piece{2, day(from), day(to)};
    }
    return out;
}

QStringList periods(const Piece& piece)
{
    if (piece.grain == 0)
        return {piece.from};
    QStringList out;
    if (piece.grain == 1) {
        const QDate last = QDate::fromString(piece.to + QStringLiteral("-01"), Qt::ISODate);
        for (QDate m = QDate::fromString(piece.from + QStringLiteral("-01"), Qt::ISODate);
             m.isValid() && m <= last; m = m.addMonths(1))
            out << m.toString(QStringLiteral("yyyy-MM"));
        return out;
    }
    const QDate last = QDate::fromString(piece.to, Qt::ISODate);
    for (QDate d = QDate::fromString(piece.from, Qt::ISODate); d.isValid() && d <= last; d = d.addDays(1))
        out << d.toString(Qt::ISODate);
    return out;
}

} // namespace KeptPeriods
