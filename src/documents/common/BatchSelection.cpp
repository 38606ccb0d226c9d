/*
 * Builds the SQL condition that picks a batch's documents, with its values as bound parameters.
 */
#include "documents/common/BatchSelection.h"

QString BatchSelection::where(const QString& alias, QVariantList& params) const
{
    const QString a = alias + QLatin1Char('.');
    QString sql = a + QStringLiteral("TranType = ? AND ") + a + QStringLiteral("FYID = ?");
    // The values go in the order of the ? marks, so placeholders earlier in the caller's statement
    // must already have theirs in params.
    params << tranType << fyid;
    switch (criterion) {
    case Criterion::Dates:
        sql += QStringLiteral(" AND ") + a + QStringLiteral("TranDate >= ? AND ") + a +
               QStringLiteral("TranDate <= ?");
        params << from.toString(Qt::ISODate) << to.toString(Qt::ISODate);
        break;
    case Criterion::Serials:
        sql += QStringLiteral(" AND ") + a + QStringLiteral("DocNo >= ? AND ") + a +
               QStringLiteral("DocNo <= ?");
        params << first << last;
        break;
    case Criterion::All:
        break;
    }
    return sql;
}
