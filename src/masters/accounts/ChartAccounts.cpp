/*
 * Reads and writes the chart of accounts: main types in AccLevel1, sub types in AccLevel2 and
 * accounts in AccLevel3. Codes may arrive as box text or as numbers and go through codeValue()
 * before they are bound as keys. The remove functions delete without asking, so the queries for
 * sub types, accounts, ledger lines and the default mark have to be made by the caller beforehand.
 * An account travels as a plain list of values whose positions are fixed by accountColumns().
 */
#include "masters/accounts/ChartAccounts.h"

#include "data/Database.h"
#include "masters/common/ChartCodes.h"

#include <QLocale>

namespace {

// Codes are numbers in the tables; boxes hold them as text.
QVariant codeValue(const QVariant& code)
{
    // The text \" 100 \" becomes the number 100. Anything that does not parse as a whole number,
    // the empty text included, is handed back unchanged.
    bool ok = false;
    const qlonglong n = code.toString().trimmed().toLongLong(&ok);
    return ok ? QVariant(n) : code;
}

QString text(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

bool isNumber(const QVariant& v, double* out)
{
    if (v.isNull())
        return false;
    bool ok = false;
    // The C locale keeps the decimal point a point whatever the user's settings are. On failure
    // *out is left untouched, so the caller's own starting value stands.
    const double d = QLocale::c().toDouble(v.toString().trimmed(), &ok);
    if (ok && out)
        *out = d;
    return ok;
}

void writeRenames(const Database& db, const QList<ChartAccounts::MainTypeChange>& renamed)
{
    for (const auto& r : renamed)
        db.updateByKey(QStringLiteral("AccLevel1"), QStringLiteral("TypeID"), codeValue(r.typeId),
                       {QStringLiteral("Type")}, {r.name});
}

} // namespace

namespace ChartAccounts {

const QList<int>& builtInTypes()
{
    static const QList<int> types = {100, 110, 120, 130, 140, 210, 220, 320, 400, 500, 600};
    return types;
}

bool isBuiltInType(const QVariant& typeId)
{
    bool ok = false;
    const int t = typeId.toString().trimmed().toInt(&ok);
    return ok && builtInTypes().contains(t);
}

QList<int> componentGroup(int natureId)
{
    // Natures in one inner list share a run of main type codes: 62 gives {61, 62, 65}. An unknown
    // nature gives an empty list, which nextMainTypeCode() takes as no filter, so it counts on
    // from the highest code of all.
    static const QList<QList<int>> groups = {{10, 11}, {20, 21}, {30}, {40}, {50}, {60}, {61, 62, 65}};
    for (const auto& g : groups)
        if (g.contains(natureId))
            return g;
    return {};
}

Recordset mainTypes(const Database& db)
{
    return db.query(QStringLiteral("SELECT TypeID, \"Type\", NatureID FROM AccLevel1 ORDER BY TypeID"));
}

Recordset components(const Database& db)
{
    return db.query(QStringLiteral("SELECT NatureID, AccNatureTop FROM FSNature ORDER BY NatureID"));
}

Recordset subTypes(const Database& db, const QVariant& typeId)
{
    // Without a main type no query is made, but the empty result has the same columns as a filled
    // one, so readers can still find them by name.
    if (text(typeId).isEmpty())
        return Recordset({QStringLiteral("Level2ID"), QStringLiteral("L2AccName"), QStringLiteral("TypeID")},
                         {});
    return db.query(QStringLiteral("SELECT Level2ID, L2AccName, TypeID FROM AccLevel2 WHERE TypeID = ? "
                                   "ORDER BY Level2ID"),
                    {codeValue(typeId)});
}

Recordset accounts(const Database& db, const QVariant& level2Id)
{
    QStringList cols;
    // The names are quoted because one of them, Default, is a reserved word in SQL.
    for (const QString& c : accountColumns())
        cols << Database::quoted(c);
    if (text(level2Id).isEmpty())
        return Recordset(accountColumns(), {});
    return db.query(QStringLiteral("SELECT %1 FROM AccLevel3 WHERE Level2ID = ? ORDER BY AccCode")
                        .arg(cols.join(QStringLiteral(", "))),
                    {codeValue(level2Id)});
}

QString nextMainTypeCode(const Database& db, int natureId)
{
    const QList<int> group = componentGroup(natureId);
    QString sql = QStringLiteral("SELECT MAX(TypeID) FROM AccLevel1");
    QVariantList params;
    if (!group.isEmpty()) {
        for (int n : group)
            params << n;
        sql += QStringLiteral(" WHERE NatureID IN (%1)").arg(Database::marks(group.size()));
    }
    const QVariant top = db.scalar(sql, params);
    // A group without a main type has nothing to count from.
    if (top.isNull())
        return {};
    return ChartCodes::nextAfter(top.toString(), 2);
}

QString nextSubTypeCode(const Database& db, const QVariant& typeId)
{
    if (text(typeId).isEmpty())
        return {};
    // MAX over no rows is NULL, which text() turns into an empty text. The first sub type of a
    // main type is therefore worked out by nextChild() from the parent code alone;
    // nextAccountCode() does the same one level down.
    const QVariant top = db.scalar(QStringLiteral("SELECT MAX(Level2ID) FROM AccLevel2 WHERE TypeID = ?"),
                                   {codeValue(typeId)});
    return ChartCodes::nextChild(typeId.toString().trimmed(), text(top), 2);
}

QString nextAccountCode(const Database& db, const QVariant& level2Id)
{
    if (text(level2Id).isEmpty())
        return {};
    const QVariant top = db.scalar(QStringLiteral("SELECT MAX(AccCode) FROM AccLevel3 WHERE Level2ID = ?"),
                                   {codeValue(level2Id)});
    return ChartCodes::nextChild(level2Id.toString().trimmed(), text(top), 3);
}

bool mainTypeExists(const Database& db, const QVariant& typeId)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM AccLevel1 WHERE TypeID = ?"), {codeValue(typeId)})
               .toInt() > 0;
}

bool hasSubTypes(const Database& db, const QVariant& typeId)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM AccLevel2 WHERE TypeID = ?"), {codeValue(typeId)})
               .toInt() > 0;
}

bool hasAccounts(const Database& db, const QVariant& level2Id)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM AccLevel3 WHERE Level2ID = ?"),
                     {codeValue(level2Id)})
               .toInt() > 0;
}

bool hasLedgerLines(const Database& db, const QVariant& accCode)
{
    return db
        .scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM SubTransactions WHERE AccCode = ?)"),
                {codeValue(accCode)})
        .toBool();
}

bool isDefaultAccount(const Database& db, const QVariant& accCode)
{
    // A NULL mark reads as 0 and so counts as not default.
    return db.scalar(QStringLiteral("SELECT \"Default\" FROM AccLevel3 WHERE AccCode = ?"),
                     {codeValue(accCode)})
               .toInt() != 0;
}

void saveMainTypes(const Database& db, const MainTypeChange* added, const QList<MainTypeChange>& renamed)
{
    // The new main type and the renames belong to one save, so commit() comes only after both. A
    // null added means there are renames alone.
    Transaction t(db);
    if (added)
        db.insert(QStringLiteral("AccLevel1"),
                  {QStringLiteral("TypeID"), QStringLiteral("Type"), QStringLiteral("NatureID")},
                  {codeValue(added->typeId), added->name, added->natureId});
    writeRenames(db, renamed);
    t.commit();
}

void removeMainType(const Database& db, const QVariant& typeId, const QList<MainTypeChange>& renamed)
{
    Transaction t(db);
    // Renames go first, while every row is still there, so one that concerns the type being
    // removed still finds its row.
    writeRenames(db, renamed);
    db.removeByKey(QStringLiteral("AccLevel1"), QStringLiteral("TypeID"), codeValue(typeId));
    t.commit();
}

void saveSubType(const Database& db, bool isNew, const QVariant& level2Id, const QString& name,
                 const QVariant& typeId)
{
    const QStringList cols = {QStringLiteral("Level2ID"), QStringLiteral("L2AccName"),
                              QStringLiteral("TypeID")};
    // The code is both the key and one of the written values. An update finds the row by the very
    // code it writes, so it can change the name or the main type of a sub type but not its code.
    const QVariantList values = {codeValue(level2Id), name, codeValue(typeId)};
    if (isNew)
        db.insert(QStringLiteral("AccLevel2"), cols, values);
    else
        db.updateByKey(QStringLiteral("AccLevel2"), QStringLiteral("Level2ID"), codeValue(level2Id), cols,
                       values);
}

void removeSubType(const Database& db, const QVariant& level2Id)
{
    db.removeByKey(QStringLiteral("AccLevel2"), QStringLiteral("Level2ID"), codeValue(level2Id));
}

const QStringList& accountColumns()
{
    // The order is relied on elsewhere: partyColumns() cuts this list by position and
    // saveAccount() takes the first value as the key. A column added or moved here means checking
    // both.
    static const QStringList cols = {
        QStringLiteral("AccCode"),  QStringLiteral("AccName"),      QStringLiteral("Level1ID"),
        QStringLiteral("Level2ID"), QStringLiteral("Contact"),      QStringLiteral("Address"),
        QStringLiteral("Branch"),   QStringLiteral("AccountTitle"), QStringLiteral("AccountNo"),
        QStringLiteral("Phone"),    QStringLiteral("Mobile"),       QStringLiteral("Fax"),
        QStringLiteral("EMail"),    QStringLiteral("Website"),      QStringLiteral("SalesTaxRegnNo"),
        QStringLiteral("NTN"),      QStringLiteral("CreditLimit"),  QStringLiteral("CreditTerms"),
        QStringLiteral("Remarks"),  QStringLiteral("Default"),      QStringLiteral("EmpID"),
        QStringLiteral("SectorID"), QStringLiteral("Region1ID"),    QStringLiteral("Region2ID")};
    return cols;
}

const QStringList& partyColumns()
{
    // Leaves out positions 0 to 3, the codes and the name, and 19, Default. mid(4, 15) covers 4 to
    // 18, Contact to Remarks, and mid(20) covers EmpID to Region2ID, 19 columns in all.
    static const QStringList cols = accountColumns().mid(4, 15) + accountColumns().mid(20);
    return cols;
}

// Gives a numeric column a value that can be stored whatever the box held. An empty SectorID
// becomes 1, while an empty EmpID or CreditLimit becomes 0. A CreditLimit of 2500.5 keeps its
// fraction, but an id is rounded to a whole number.
QVariant settledNumber(const QString& column, const QVariant& held)
{
    const bool id = column.compare(QStringLiteral("CreditLimit"), Qt::CaseInsensitive) != 0 &&
                    column.compare(QStringLiteral("CreditTerms"), Qt::CaseInsensitive) != 0;
    double d = 0;
    if (!isNumber(held, &d)) {
        // No employee is 0; region, sub region and sector 1 are the built-in rows.
        const bool one = column.compare(QStringLiteral("EmpID"), Qt::CaseInsensitive) != 0 && id;
        return one ? QVariant(1) : QVariant(0);
    }
    return id ? QVariant(qRound64(d)) : QVariant(d);
}

QVariantList accountValues(const QVariant& accCode, const QString& name, const QVariant& level1Id,
                           const QVariant& level2Id, const QVariantMap& held)
{
    // These columns go through settledNumber(); the loop below walks accountColumns() itself, so
    // the values line up with the columns by position. The keys in held must be spelled exactly
    // like the columns, as the map lookup is case-sensitive, and a missing key counts as an empty
    // box.
    static const QStringList numbers = {QStringLiteral("CreditLimit"), QStringLiteral("CreditTerms"),
                                        QStringLiteral("EmpID"),       QStringLiteral("SectorID"),
                                        QStringLiteral("Region1ID"),   QStringLiteral("Region2ID")};
    QVariantList values;
    for (const QString& c : accountColumns()) {
        if (c == QLatin1String("AccCode"))
            values << codeValue(accCode);
        else if (c == QLatin1String("AccName"))
            values << name;
        else if (c == QLatin1String("Level1ID"))
            values << codeValue(level1Id);
        else if (c == QLatin1String("Level2ID"))
            values << codeValue(level2Id);
        else if (c == QLatin1String("Default"))
            values << 0;
        else if (numbers.contains(c))
            values << settledNumber(c, held.value(c));
        else {
            // An absent text is written as the empty text, never as NULL.
            const QString t = text(held.value(c));
            values << QVariant(t.isEmpty() ? QStringLiteral("") : t);
        }
    }
    return values;
}

void saveAccount(const Database& db, bool isNew, const QVariantList& values)
{
    // Expects the list accountValues() builds: values.value(0) is the account code, and an update
    // uses it to find the row.
    if (isNew)
        db.insert(QStringLiteral("AccLevel3"), accountColumns(), values);
    else
        db.updateByKey(QStringLiteral("AccLevel3"), QStringLiteral("AccCode"), values.value(0),
                       accountColumns(), values);
}

void removeAccount(const Database& db, const QVariant& accCode)
{
    db.removeByKey(QStringLiteral("AccLevel3"), QStringLiteral("AccCode"), codeValue(accCode));
}

AccList::Selection chartSelection(int level, const QVariant& typeId, const QVariant& level2Id)
{
    // Level 0 or below selects the whole chart, 1 a main type, and anything higher a sub type
    // within its main type. At level 1 an empty typeId passes through codeValue() unchanged, and
    // AccList then applies no condition, so the whole chart is printed.
    if (level <= 0)
        return {};
    if (level == 1)
        return {codeValue(typeId), {}};
    return {codeValue(typeId), codeValue(level2Id)};
}

} // namespace ChartAccounts
