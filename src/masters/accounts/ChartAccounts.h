#pragma once

#include "data/Recordset.h"
#include "masters/accounts/AccList.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

class Database;

// The chart of accounts without widgets: the rows of each level, generated codes, the
// guards of Delete, and the writes of Save and Delete. Used by the chart-of-accounts editor
// and, for the sub-type and account levels, by the customer, vendor and bank editors.
namespace ChartAccounts {

// The main types the system relies on by number; they cannot be deleted.
const QList<int>& builtInTypes();
bool isBuiltInType(const QVariant& typeId);

// The statement components whose main types share one range of codes with `natureId`'s;
// empty for a component outside every group (then all main types count).
QList<int> componentGroup(int natureId);

// Rows of each level, in code order.
Recordset mainTypes(const Database& db);                          // TypeID, Type, NatureID
Recordset components(const Database& db);                         // NatureID, AccNatureTop
Recordset subTypes(const Database& db, const QVariant& typeId);   // Level2ID, L2AccName, TypeID
Recordset accounts(const Database& db, const QVariant& level2Id); // the 24 columns of AccLevel3

// Generated codes; empty when the range is full (or, for a main type, when its group holds
// no main type to count from).
QString nextMainTypeCode(const Database& db, int natureId);
QString nextSubTypeCode(const Database& db, const QVariant& typeId);
QString nextAccountCode(const Database& db, const QVariant& level2Id);

// Delete guards.
bool mainTypeExists(const Database& db, const QVariant& typeId);
bool hasSubTypes(const Database& db, const QVariant& typeId);
bool hasAccounts(const Database& db, const QVariant& level2Id);
// Any ledger line in any year, on a cancelled document or not.
bool hasLedgerLines(const Database& db, const QVariant& accCode);
bool isDefaultAccount(const Database& db, const QVariant& accCode);

// The pending changes of the main-type list, written in one transaction: a new main type
// (when typeId is set) and the renamed existing ones.
struct MainTypeChange
{
    QVariant typeId;
    QString name;
    QVariant natureId; // only for a new one
};
void saveMainTypes(const Database& db, const MainTypeChange* added, const QList<MainTypeChange>& renamed);
// Deletes one main type, writing the pending renames with it.
void removeMainType(const Database& db, const QVariant& typeId, const QList<MainTypeChange>& renamed);

void saveSubType(const Database& db, bool isNew, const QVariant& level2Id, const QString& name,
                 const QVariant& typeId);
void removeSubType(const Database& db, const QVariant& level2Id);

// The 24 columns an account editor writes, in the order it writes them.
const QStringList& accountColumns();
// The party columns an account holds besides its code, name, parents and Default flag.
const QStringList& partyColumns();
// The values an account is saved with: code, name, parents, the party values held (texts as
// held, absent texts empty), Default No, and the numeric party values settled: CreditLimit,
// CreditTerms and EmpID 0, SectorID, Region1ID and Region2ID 1, wherever the value held is
// not a number.
QVariantList accountValues(const QVariant& accCode, const QString& name, const QVariant& level1Id,
                           const QVariant& level2Id, const QVariantMap& held);
// The settled form of one numeric party value.
QVariant settledNumber(const QString& column, const QVariant& held);
void saveAccount(const Database& db, bool isNew, const QVariantList& values);
void removeAccount(const Database& db, const QVariant& accCode);

// What a "Chart" button of a level prints: level 0 the whole chart, level 1 the shown main
// type, level 2 the shown sub type.
AccList::Selection chartSelection(int level, const QVariant& typeId, const QVariant& level2Id);

} // namespace ChartAccounts
