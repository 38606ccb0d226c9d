/*
 * Supplies the lists, checks, questions and stored values for editing one kind of party, with
 * PartySettings choosing the wording and the fields that apply. The check builders return
 * conditions to be run later: they hold copies of the input, so they judge it as it was when the
 * list was built, but refer to the database, which must outlive them. Once accountSaveChecks has
 * passed, accountValues turns the same input into the values to store and tests nothing again.
 */
#include "masters/accounts/PartyDetails.h"

#include "data/Database.h"
#include "masters/accounts/ChartAccounts.h"
#include "masters/accounts/SectorList.h"

#include <QLocale>

#include <cmath>

namespace PartyDetails {

namespace {

const QString CannotSave = QStringLiteral("Cannot Save");
const QString CannotDelete = QStringLiteral("Cannot Delete");

// Columns are taken by position, so a query passed here must select the id first and the name
// second.
QList<RegionLists::Row> rowsOf(const Recordset& rs)
{
    QList<RegionLists::Row> out;
    for (int i = 0; i < rs.recordCount(); ++i)
        out.append({rs.value(i, 0), rs.value(i, 1).toString()});
    return out;
}

// Changes the first letter alone, for a word that opens a title: "vendor" becomes "Vendor". An
// empty word is returned as it is.
QString capitalised(const QString& word)
{
    return word.isEmpty() ? word : word.left(1).toUpper() + word.mid(1);
}

// The sub region must be one of the chosen region's, not merely a name in some list.
bool subRegionOf(const Database& db, const QVariant& region2Id, const QVariant& region1Id)
{
    // A missing id is refused without asking the database.
    if (region2Id.isNull() || region1Id.isNull())
        return false;
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM Regions2 WHERE Region2ID = ? AND Region1ID = ?"),
                     {region2Id, region1Id})
               .toInt() > 0;
}

} // namespace

// Sorting by the lower-case name ignores case, and the id settles the order of equal names.
QList<RegionLists::Row> regions(const Database& db)
{
    return rowsOf(db.query(QStringLiteral(
        "SELECT Region1ID, Region1Name FROM Regions1 ORDER BY LOWER(Region1Name), Region1ID")));
}

// Three cases are told apart: no argument gives the sub regions of all regions, a null id gives
// none, and a real id gives those of that region. Passing a null QVariant is therefore not the
// same as leaving the region open.
QList<RegionLists::Row> subRegions(const Database& db, const std::optional<QVariant>& region1Id)
{
    if (!region1Id)
        return rowsOf(db.query(QStringLiteral(
            "SELECT Region2ID, Region2Name FROM Regions2 ORDER BY LOWER(Region2Name), Region2ID")));
    if (region1Id->isNull())
        return {};
    return RegionLists::subRegions(db, *region1Id);
}

QList<RegionLists::Row> sectors(const Database& db)
{
    return SectorList::sectors(db);
}

QList<RegionLists::Row> employees(const Database& db)
{
    return rowsOf(
        db.query(QStringLiteral("SELECT EmpID, EmpName FROM Employees ORDER BY LOWER(EmpName), EmpID")));
}

// The first check refuses a save when there is neither a row to edit nor an add under way; an
// empty code means that no further code could be generated.
QList<ChartCheck> typeSaveChecks(const PartySettings& s, const TypeInput& in, QWidget* nameBox)
{
    return {
        {[in] { return !in.hasRows && !in.adding; }, CannotSave,
         QStringLiteral("Click on Add Button before adding sub account types."), nameBox},
        {[in] { return in.code.isEmpty(); }, CannotSave,
         QStringLiteral("You have added maximum number of sub account types in %1.").arg(s.plural), nameBox},
        {[in] { return in.name.isEmpty(); }, CannotSave, QStringLiteral("Enter sub account type to save."),
         nameBox},
    };
}

// The emptiness guard stands before the query, which needs the code of an existing sub type.
QList<ChartCheck> typeDeleteGuards(const PartySettings& s, const Database& db, bool hasRows,
                                   const QString& level2Id)
{
    return {
        {[hasRows] { return !hasRows; }, QStringLiteral("No Sub Account Type"),
         QStringLiteral("There is no sub account type to be deleted.")},
        {[&db, level2Id] { return ChartAccounts::hasAccounts(db, level2Id); }, CannotDelete,
         QStringLiteral(
             "There have been %1 present in this sub account type. Delete them before deleting it.")
             .arg(s.typeHolds)},
    };
}

QString typeDeleteQuestion()
{
    return QStringLiteral("Are you sure, you want to delete this selected sub account type?");
}

// Names, code and the default mark are checked for each kind of party; the pick lists and credit
// days only where the settings call for them. A check carries the box that belongs to its message,
// except the first, which concerns no box.
QList<ChartCheck> accountSaveChecks(const PartySettings& s, const Database& db, const AccountInput& in,
                                    const Focus& focus)
{
    QList<ChartCheck> checks = {
        {[in] { return !in.hasRows && !in.adding; }, CannotSave,
         QStringLiteral("Click on Add Button before adding %1.").arg(s.word)},
        {[in] { return in.code.isEmpty(); }, CannotSave,
         QStringLiteral("You have added maximum number of %1 in the selected sub account type.")
             .arg(s.plural),
         focus.name},
        {[in] { return in.name.isEmpty(); }, CannotSave, QStringLiteral("Enter %1 name to save.").arg(s.word),
         focus.name},
        {[in] { return in.isDefault; }, CannotSave,
         QStringLiteral("This is a default account. You cannot edit it."), focus.name},
    };
    // The region is checked before the sub region, so a missing region gets its own message
    // instead of failing as a sub region that does not belong.
    if (s.hasPickLists())
        checks += QList<ChartCheck>{
            {[in] { return in.region1Id.isNull(); }, CannotSave,
             QStringLiteral("Select correct region name."), focus.region},
            {[in, &db] { return !subRegionOf(db, in.region2Id, in.region1Id); }, CannotSave,
             QStringLiteral("Select correct sub region name."), focus.subRegion},
            {[in] { return in.sectorId.isNull(); }, CannotSave, QStringLiteral("Select correct sector name."),
             focus.sector},
            {[in] { return in.empId.isNull(); }, CannotSave,
             QStringLiteral("Select correct account manager name."), focus.employee},
        };
    checks.append({[in] { return !isNumeric(in.creditLimit); }, CannotSave,
                   QStringLiteral("Enter numeric credit limit."), focus.creditLimit});
    // A bank's credit days are hidden; Save settles them to 0 instead of refusing.
    if (!s.isBank())
        checks.append({[in] { return !isNumeric(in.creditDays); }, CannotSave,
                       QStringLiteral("Enter numeric credit days."), focus.creditDays});
    return checks;
}

QList<ChartCheck> accountDeleteGuards(const PartySettings& s, const Database& db, bool hasRows,
                                      const QString& accCode, const QString& name, bool isDefault)
{
    return {
        {[hasRows] { return !hasRows; }, QStringLiteral("No %1 Found").arg(capitalised(s.word)),
         QStringLiteral("There is no %1 to be deleted.").arg(s.word)},
        {[isDefault] { return isDefault; }, CannotDelete,
         QStringLiteral("This is a default account. You cannot delete it.")},
        {[&db, accCode] { return ChartAccounts::hasLedgerLines(db, accCode); }, CannotDelete,
         QStringLiteral("There have been ledger entries recorded for the selected account, ") + name + u'.'},
    };
}

// The name is joined on after arg has filled in the word, so a "%1" inside an account name stays
// as typed.
QString accountDeleteQuestion(const PartySettings& s, const QString& name)
{
    return QStringLiteral("Are you sure, you want to delete this selected %1, ").arg(s.word) + name + u'?';
}

// Starts from the text boxes and then sets the credit and pick list columns, replacing any entry
// of the same key. The finished map goes through the same ChartAccounts function that the chart
// editor uses, so both hand over their values in one form.
QVariantList accountValues(const PartySettings& s, const AccountInput& in, const QString& level2Id)
{
    QVariantMap held = in.texts;
    held.insert(QStringLiteral("CreditLimit"), in.creditLimit);
    held.insert(QStringLiteral("CreditTerms"), in.creditDays);
    if (s.hasPickLists()) {
        held.insert(QStringLiteral("EmpID"), in.empId);
        held.insert(QStringLiteral("SectorID"), in.sectorId);
        held.insert(QStringLiteral("Region1ID"), in.region1Id);
        held.insert(QStringLiteral("Region2ID"), in.region2Id);
    } else {
        // Whatever they held before: vendors and banks have no manager, sector or region.
        held.insert(QStringLiteral("EmpID"), 0);
        held.insert(QStringLiteral("SectorID"), 1);
        held.insert(QStringLiteral("Region1ID"), 1);
        held.insert(QStringLiteral("Region2ID"), 1);
    }
    return ChartAccounts::accountValues(in.code, in.name, s.typeId, level2Id, held);
}

// Reads by the C locale, so the decimal point is a dot whatever the user's settings. Surrounding
// blanks are ignored, empty text fails, and "inf" or "nan" is refused by the finite test even
// where it parses.
bool isNumeric(const QString& text)
{
    bool ok = false;
    const double d = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok && std::isfinite(d);
}

// Gives a stored number the shortest plain form for a text box. Null becomes empty text, and a
// value that is no finite number is shown as its own text.
QString numberText(const QVariant& value)
{
    if (value.isNull())
        return {};
    bool ok = false;
    const double d = value.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return value.toString();
    // Whole numbers below this bound are exact in a double and fit a qint64, so 5000.0 becomes
    // "5000" with no exponent or decimals.
    if (d == std::floor(d) && std::fabs(d) < 1e15)
        return QString::number(qint64(d));
    // Six decimals are written and the spare zeros cut: 12.5 goes from "12.500000" to "12.5". The
    // decimal point stops the loop, so zeros of the whole part stay; 3.0000001 shrinks to "3." and
    // then loses the point.
    QString t = QString::number(d, 'f', 6);
    while (t.endsWith(u'0'))
        t.chop(1);
    if (t.endsWith(u'.'))
        t.chop(1);
    return t;
}

// Bank "City" with number "123" gives "City (Acc No. 123)"; without a number the bank's name
// stands alone, with no empty brackets.
QString bankAccountName(const QString& bank, const QString& accountNo)
{
    if (accountNo.isEmpty())
        return bank;
    return bank + QStringLiteral(" (Acc No. ") + accountNo + u')';
}

} // namespace PartyDetails
