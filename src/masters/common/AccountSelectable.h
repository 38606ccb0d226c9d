#pragma once

#include <QVariant>

// An account editor that the account finder (ChartofAccounts) can move to an account picked
// there. The chart-of-accounts editor uses all three codes; the customer, vendor and bank
// editors, which work inside one fixed main type, use the sub type and the account.
// Implementations read their lists again and make each given row current and highlighted;
// a code that is no longer there leaves the editor usable on whatever row it then shows.
class AccountSelectable
{
public:
    virtual ~AccountSelectable() = default;
    virtual void selectAccount(const QVariant& typeId, const QVariant& level2Id, const QVariant& accCode) = 0;
};
