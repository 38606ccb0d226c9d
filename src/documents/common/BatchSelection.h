#pragma once

#include <QDate>
#include <QString>
#include <QVariantList>

// Which documents of one type and year a batch print takes: all, a date range or a number range.
struct BatchSelection
{
    enum class Criterion { All, Dates, Serials };

    int tranType = 0;
    int fyid = 0;
    Criterion criterion = Criterion::All;
    QDate from, to;             // Dates, both included
    qint64 first = 0, last = 0; // Serials, both included

    // The condition on Transactions (under the given alias); values are appended to params.
    QString where(const QString& alias, QVariantList& params) const;
};
