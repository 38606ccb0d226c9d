#include "shell/StartupRepairs.h"

#include "data/Database.h"
#include "data/KeptBalances.h"
#include "data/SqlResource.h"

#include <QFileInfo>

namespace StartupRepairs {

void run(const Database& db)
{
    Transaction t(db);
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM userrights WHERE RightID = 129")).toInt() == 0)
        db.insert(QStringLiteral("userrights"), {QStringLiteral("RightID"), QStringLiteral("RightType")},
                  {129, QStringLiteral("Bill of Materials")});
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM TranType WHERE TranType = 95")).toInt() == 0)
        db.insert(QStringLiteral("TranType"),
                  {QStringLiteral("TranType"), QStringLiteral("Name"), QStringLiteral("Short")},
                  {95, QStringLiteral("Bill of Material"), QStringLiteral("BM")});
    // Only a missing parent code counts; an empty text is a value and its row stays.
    db.exec(QStringLiteral("DELETE FROM AccLevel3 WHERE Level2ID IS NULL OR Level1ID IS NULL"));
    db.exec(QStringLiteral("DELETE FROM AccLevel2 WHERE TypeID IS NULL"));
    db.exec(QStringLiteral("DELETE FROM StockLevel3 WHERE SubCatID IS NULL OR CatID IS NULL"));
    db.exec(QStringLiteral("DELETE FROM StockLevel2 WHERE CatID IS NULL"));
    // Indexes added since a book was made; a table's indexes never change its rows.
    for (const SqlResource::SchemaObject& o : SqlResource::schemaObjects())
        if (o.type == QLatin1String("index") && !KeptBalances::isKeptTable(o.table) &&
            !db.scalar(QStringLiteral(
                           "SELECT EXISTS (SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?)"),
                       {o.name})
                 .toBool())
            db.exec(o.sql);
    // Books made before balances were kept get them here, once. Recomputing every line to check
    // them costs seconds on a large book, so only small files are checked at every start.
    KeptBalances::bringUpToDate(db, QFileInfo(db.path()).size() <= Database::PageCheckLimit);
    t.commit();
}

} // namespace StartupRepairs
