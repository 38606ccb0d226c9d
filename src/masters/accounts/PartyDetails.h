#pragma once

#include "masters/accounts/PartySettings.h"
#include "masters/accounts/RegionLists.h"
#include "masters/common/ChartChecks.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

class Database;
class QWidget;

// The logic of the customer, vendor and bank account editors, without widgets: the pick
// lists, the refusals of Save and Delete in their order, and the values an account is
// written with. The rows themselves are read and written through ChartAccounts.
namespace PartyDetails {

// Pick lists of customers, each by name.
QList<RegionLists::Row> regions(const Database& db); // every main region, the built-in one too
// nullopt: every sub region (no region chosen yet); a null id: none (the region text matches
// no region); otherwise the sub regions of that region.
QList<RegionLists::Row> subRegions(const Database& db, const std::optional<QVariant>& region1Id);
QList<RegionLists::Row> sectors(const Database& db);
QList<RegionLists::Row> employees(const Database& db); // leavers too: a customer keeps his manager

// What a type-level Save is checked on.
struct TypeInput
{
    bool hasRows = false;
    bool adding = false;
    QString code;
    QString name;
};

// What an account-level Save is checked on and written from.
struct AccountInput
{
    bool hasRows = false;
    bool adding = false;
    QString code;
    QString name;
    bool isDefault = false;
    // Ids of the pick lists' matched rows; null when a list's text matches none (customers).
    QVariant region1Id, region2Id, sectorId, empId;
    QString creditLimit; // as the boxes hold them
    QString creditDays;
    QVariantMap texts; // the text columns (Contact, Address, ..., Remarks) as the boxes hold them
};

// Where each refusal puts the focus; null entries leave the focus where it is.
struct Focus
{
    QWidget* name = nullptr;
    QWidget* region = nullptr;
    QWidget* subRegion = nullptr;
    QWidget* sector = nullptr;
    QWidget* employee = nullptr;
    QWidget* creditLimit = nullptr;
    QWidget* creditDays = nullptr;
};

// The checks of each action in their order (see ChartChecks). Those that query run only
// when every earlier one has passed.
QList<ChartCheck> typeSaveChecks(const PartySettings& s, const TypeInput& in, QWidget* nameBox = nullptr);
QList<ChartCheck> typeDeleteGuards(const PartySettings& s, const Database& db, bool hasRows,
                                   const QString& level2Id);
QString typeDeleteQuestion();
QList<ChartCheck> accountSaveChecks(const PartySettings& s, const Database& db, const AccountInput& in,
                                    const Focus& focus = {});
QList<ChartCheck> accountDeleteGuards(const PartySettings& s, const Database& db, bool hasRows,
                                      const QString& accCode, const QString& name, bool isDefault);
QString accountDeleteQuestion(const PartySettings& s, const QString& name);

// The 24 values of the account, in the order of ChartAccounts::accountColumns(): main type
// as Level1ID, the type's code as Level2ID, Default cleared; customers with the ids of their
// pick lists, vendors and banks with no employee (0) and sector, region and sub region 1.
QVariantList accountValues(const PartySettings& s, const AccountInput& in, const QString& level2Id);

// Whether a box's text is a number (credit limit and days must be).
bool isNumeric(const QString& text);
// A stored number as a box shows it: plain digits, no exponent, no trailing zeros.
QString numberText(const QVariant& value);

// A bank account's name from its bank and number: "Bank (Acc No. 123)", or the bank alone.
QString bankAccountName(const QString& bank, const QString& accountNo);

} // namespace PartyDetails
