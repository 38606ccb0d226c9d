/*
 * Runs the dialect's own catalogue query and collects its first column, so names differing only in
 * case merge.
 */
#include "data/IndexNames.h"

#include "data/Database.h"

QSet<QString> indexNamesOf(const Database& db)
{
    QSet<QString> names;
    const Recordset have = db.query(db.dialect().indexNames());
    for (int i = 0; i < have.recordCount(); ++i)
        names.insert(have.value(i, 0).toString().toLower());
    return names;
}
