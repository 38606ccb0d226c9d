#pragma once

#include "data/Recordset.h"
#include "masters/common/FinderDialog.h"

class AccountSelectable;
struct AppContext;

// The account finder: lists the accounts of the kind CAType asks for with their sub type and
// main type, narrows the list as the user types, and on a double-click moves the calling
// editor to the account and closes. The caller sets CAType first and passes itself (or is the
// parent) as the editor to move.
class ChartofAccounts : public FinderDialog
{
    Q_OBJECT
public:
    ChartofAccounts(AppContext& ctx, QWidget* parent = nullptr, AccountSelectable* caller = nullptr);

    // The rows listed now (after any narrowing).
    const Recordset& rows() const { return m_rows; }

protected:
    Recordset& shownRows() override { return m_rows; }
    void reload() override;
    void searchKeyReleased() override;
    void pick() override;

private:
    AppContext& m_ctx;
    AccountSelectable* m_caller = nullptr;
    Recordset m_rows;
};
