#pragma once

#include "documents/common/LineGrid.h"

#include <QList>

#include <functional>

class ItemPickList;
struct AppContext;

// The grid of ledger lines the journal and the petty vouchers share: account code, name and
// description, then the document's amount columns. A code is taken only when the cached chart of
// accounts holds it, typed or picked from the account list (`AccCodeList`) under the code cell.
class AccountGrid : public LineGrid
{
    Q_OBJECT
public:
    enum Column { AccCode, AccName, Desc, FirstAmount };

    // An amount column: at most 14 characters that read as a number, kept to the cent, refused
    // on a line without an account; a cleared cell holds no amount.
    static LineColumn amountColumn(const QString& caption, const QString& field);

    // The list floats over `window`, which also parents the grid.
    AccountGrid(const QList<LineColumn>& amounts, AppContext& ctx, QWidget* window);

    ItemPickList* accountList() const { return m_accountList; }
    // Told of each account put on a line, typed or picked (the window reads its rows ahead).
    void setAfterAccount(std::function<void(const QString& accCode)> told)
    {
        m_afterAccount = std::move(told);
    }

private:
    void putAccount(int line, const Recordset& accounts, int row);

    AppContext& m_ctx;
    ItemPickList* m_accountList = nullptr;
    std::function<void(const QString&)> m_afterAccount;
};
