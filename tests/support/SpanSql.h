#pragma once

#include "data/KeptBalances.h"

#include <QString>
#include <QVariantList>

// The test of a span on the documents `t` of a query straight over the lines, as the kept rows
// count them: a span with a date takes dated documents only.
inline void appendSpan(QString& sql, QVariantList& params, const KeptBalances::Span& span)
{
    if (span.from.isValid() || span.to.isValid())
        sql += " AND t.TranDate IS NOT NULL";
    if (span.from.isValid()) {
        sql += " AND t.TranDate >= ?";
        params << span.from.toString(Qt::ISODate);
    }
    if (span.to.isValid()) {
        sql += " AND t.TranDate <= ?";
        params << span.to.toString(Qt::ISODate);
    }
}
