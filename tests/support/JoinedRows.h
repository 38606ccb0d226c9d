#pragma once

#include "data/Recordset.h"

#include <QStringList>

#include <string>

// The rows of a query as text for readable checks: columns joined by ':' and rows by '|'.
inline std::string joinedRows(const Recordset& rs)
{
    QStringList rows;
    for (int r = 0; r < rs.recordCount(); ++r) {
        QStringList values;
        for (int c = 0; c < rs.columns().size(); ++c)
            values << rs.value(r, c).toString();
        rows << values.join(u':');
    }
    return rows.join(u'|').toStdString();
}
