#include "documents/common/PostingValues.h"

#include "money/Amount.h"
#include "shell/AppContext.h"

#include <cmath>

namespace PostingValues {

QVariant code(const QString& text)
{
    const std::optional<double> v = Amount::read(text);
    if (!v || *v != std::floor(*v) || !Amount::inRange(*v))
        return QVariant();
    return qint64(*v);
}

QString text(const QString& s)
{
    return s.isNull() ? QStringLiteral("") : s;
}

QString isoDate(const QDate& d)
{
    return d.isValid() ? d.toString(Qt::ISODate) : QString();
}

void closeHeader(PostedDocument& doc, const AppContext& ctx, const QDateTime& now, bool cancelled)
{
    const QString stamp = now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    doc.header << ColumnValue{QStringLiteral("FYID"), ctx.FYID}
               << ColumnValue{QStringLiteral("UserAdded"), ctx.AppUser}
               << ColumnValue{QStringLiteral("TimeAdded"), stamp}
               << ColumnValue{QStringLiteral("UserEdited"), ctx.AppUser}
               << ColumnValue{QStringLiteral("TimeEdited"), stamp}
               << ColumnValue{QStringLiteral("Cancel"), cancelled ? 1 : 0};
    doc.keptOnEdit << QStringLiteral("UserAdded") << QStringLiteral("TimeAdded");
}

} // namespace PostingValues
