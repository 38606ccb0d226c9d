#pragma once

#include "documents/common/FindQuery.h"
#include "support/DbFixture.h"

#include <QDate>
#include <QStringList>
#include <QVariantMap>

// Documents written straight into Transactions, as the document windows would leave them.
class FindFixture : public DbFixture
{
protected:
    qint64 addDocument(int tranType, qint64 docNo, const QVariantMap& columns = {})
    {
        QVariantMap row{
            {"TranType", tranType},
            {"DocNo", docNo},
            {"TranDate", day(0)},
            {"FYID", ctx.FYID},
            {"UserAdded", 1},
            {"UserEdited", 1},
            {"TimeAdded", "2024-03-01 09:15:00"},
            {"TimeEdited", "2024-03-02 17:45:30"},
            {"LocationFrom", 1},
            {"Cancel", 0},
        };
        for (auto it = columns.begin(); it != columns.end(); ++it)
            row[it.key()] = it.value();
        return db.insert("Transactions", row.keys(), row.values());
    }

    // A day of the fixture's year, n days after its first.
    QString day(int n) const { return ctx.FYStart.addDays(n).toString(Qt::ISODate); }

    // The DocNo of every row the statement lists, in its order.
    QStringList listed(const FindQuery::Statement& st) const
    {
        const Recordset rows = db.query(st.sql, st.params);
        QStringList out;
        for (int r = 0; r < rows.recordCount(); ++r)
            out << rows.value(r, 0).toString();
        return out;
    }
};
