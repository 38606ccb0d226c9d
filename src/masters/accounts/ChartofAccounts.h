#pragma once

#include "data/Recordset.h"

#include <QDialog>

class AccountSelectable;
class QLineEdit;
class QPushButton;
class QTableWidget;
struct AppContext;

// The account finder: lists the accounts of the kind CAType asks for with their sub type and
// main type, narrows the list as the user types, and on a double-click moves the calling
// editor to the account and closes. The caller sets CAType first and passes itself (or is the
// parent) as the editor to move.
class ChartofAccounts : public QDialog
{
    Q_OBJECT
public:
    ChartofAccounts(AppContext& ctx, QWidget* parent = nullptr, AccountSelectable* caller = nullptr);

    // The rows listed now (after any narrowing).
    const Recordset& rows() const { return m_rows; }
    // Reads the rows again and empties the search box ("Refresh").
    void refresh();

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void searchKeyReleased();
    void fillGrid();
    void currentRowChanged();
    void pick();

    AppContext& m_ctx;
    AccountSelectable* m_caller = nullptr;
    Recordset m_rows;
    QLineEdit* m_search = nullptr;
    QPushButton* m_refresh = nullptr;
    QTableWidget* m_grid = nullptr;
    QLineEdit* m_code = nullptr;
};
