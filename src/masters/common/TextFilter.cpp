/*
 * Gives the Recordset a predicate that holds its own copies of the columns and text; a source row
 * passes at the first column that matches.
 */
#include "masters/common/TextFilter.h"

namespace TextFilter {

void keepContaining(Recordset& rows, const QStringList& columns, const QString& text)
{
    rows.setFilter([columns, text](const Recordset& rs, int r) {
        for (const QString& column : columns)
            if (rs.sourceValue(r, column).toString().contains(text, Qt::CaseInsensitive))
                return true;
        return false;
    });
}

} // namespace TextFilter
