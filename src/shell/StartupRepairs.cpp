#include "shell/StartupRepairs.h"

#include "data/BookSize.h"
#include "data/Database.h"
#include "data/IndexNames.h"
#include "data/KeptBalances.h"
#include "data/SqlResource.h"

#include <QFileInfo>
#include <QSet>

namespace StartupRepairs {

namespace {

// Older files have the plain index of the same columns instead.
const QString NumberIndex = QStringLiteral("uxTransactionsNumber");
const QString OldNumberIndex = QStringLiteral("ixTransactionsYearType");
constexpr int NamedAtMost = 10;
// Indexes earlier files have and the schema no longer makes: no query reads them, and each is
// written by every posting.
const char* const DroppedIndexes[] = {"ixTransactionsParty", "ixTransactionsParty2", "ixStockFlowLocationID"};

QList<SharedNumber> sharedNumbers(const Database& db)
{
    const Recordset r = db.query(QStringLiteral(
        "SELECT MIN(COALESCE(tt.\"Name\", 'Type ' || t.TranType)), MIN(COALESCE(fy.Abbreviation, CAST(t.FYID "
        "AS TEXT))), "
        "t.DocNo, "
        "COUNT(*) FROM Transactions t LEFT JOIN TranType tt ON tt.TranType = t.TranType "
        "LEFT JOIN FinancialYear fy ON fy.FYID = t.FYID WHERE t.DocNo IS NOT NULL "
        "GROUP BY t.FYID, t.TranType, t.DocNo HAVING COUNT(*) > 1 ORDER BY t.FYID, t.TranType, t.DocNo"));
    QList<SharedNumber> out;
    for (int i = 0; i < r.recordCount(); ++i)
        out << SharedNumber{r.value(i, 0).toString(), r.value(i, 1).toString(), r.value(i, 2).toLongLong(),
                            r.value(i, 3).toInt()};
    return out;
}

} // namespace

QString Report::text() const
{
    if (sharedNumbers.isEmpty())
        return QString();
    QStringList lines;
    for (int i = 0; i < sharedNumbers.size() && i < NamedAtMost; ++i) {
        const SharedNumber& n = sharedNumbers[i];
        lines << QStringLiteral("%1 No. %2 of %3: %4 documents")
                     .arg(n.type)
                     .arg(n.docNo)
                     .arg(n.year)
                     .arg(n.documents);
    }
    if (sharedNumbers.size() > NamedAtMost)
        lines << QStringLiteral("and %1 more numbers").arg(sharedNumbers.size() - NamedAtMost);
    return QStringLiteral("Some documents share their Serial No. with another document of the same kind and "
                          "year:\n\n") +
           lines.join(QLatin1Char('\n')) +
           QStringLiteral(
               "\n\nThey can be opened and printed. To save one again, give it a Serial No. of its "
               "own.");
}

Report run(const Database& db)
{
    Report report;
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
    // Indexes added since a book was made; a table's indexes never change its rows. Those of
    // the kept balances, added or changed, are made by bringUpToDate() below.
    const QSet<QString> indexes = indexNamesOf(db); // one read of the schema, not one per index
    for (const SqlResource::SchemaObject& o : SqlResource::schemaObjects())
        if (o.type == QLatin1String("index") && !KeptBalances::isKeptTable(o.table) &&
            o.name != NumberIndex && !indexes.contains(o.name.toLower()))
            db.exec(o.sql);
    for (const char* name : DroppedIndexes)
        db.exec(QStringLiteral("DROP INDEX IF EXISTS ") + QLatin1String(name));
    // Numbers shared before the file refused them stay as they are (the users decide which
    // document gets another number); the file refuses new ones once there are none.
    if (!indexes.contains(NumberIndex.toLower())) {
        report.sharedNumbers = sharedNumbers(db);
        if (report.sharedNumbers.isEmpty()) {
            for (const SqlResource::SchemaObject& o : SqlResource::schemaObjects())
                if (o.name == NumberIndex)
                    db.exec(o.sql);
            db.exec(QStringLiteral("DROP INDEX IF EXISTS ") + OldNumberIndex);
        } else {
            db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON Transactions (FYID, TranType, DocNo)")
                        .arg(OldNumberIndex));
        }
    }
    // Books made before balances were kept get them here, once. Recomputing every line to check
    // them costs seconds on a large book, so only small books are checked at every start (a server
    // book by its database's size: it has no file).
    KeptBalances::bringUpToDate(db, bookSize(db) <= Database::PageCheckLimit);
    t.commit();
    return report;
}

} // namespace StartupRepairs
