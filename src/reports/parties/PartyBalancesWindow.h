#pragma once

#include "reports/common/ReportWindow.h"
#include "reports/parties/PartyBalances.h"

class MatchCombo;
class QCheckBox;
class QDateEdit;
class QLineEdit;
class QTableView;
class RecordsetModel;

// CustomerBalances, VendorBalances and CashBalances: each account's balance before the period,
// the period's debits and credits and its balance at the end, for the accounts whose closing
// balance is not zero, with the customers' filters (type, employee, sector, department, regions)
// or the vendors' type. A double-click opens the account's ledger. Opens with the year to date.
class PartyBalancesWindow : public ReportWindow
{
    Q_OBJECT
public:
    PartyBalancesWindow(AppContext& ctx, PartyBalances::Kind kind, QWidget* parent = nullptr);

    const Recordset& rows() const;
    int rowCount() const { return rows().recordCount(); }
    // Opens the ledger of the grid's current account (a double-click does so).
    void openLedger();

protected:
    QList<Check> checks(Action action) const override;
    void run() override;
    void print() override;

private:
    MatchCombo* addList(const QString& name, const QString& sql, const QString& idColumn,
                        const QString& nameColumn);
    void readSubRegions();

    PartyBalances::Kind m_kind;
    QDateEdit* m_from = nullptr;
    QDateEdit* m_to = nullptr;
    // The customers' filters by their box index (0 type, 1 employee, 4 sector, 5 department,
    // 6 main region, 7 sub region); the vendors' type at 0.
    QHash<int, QCheckBox*> m_boxes;
    QHash<int, MatchCombo*> m_lists;
    QTableView* m_grid = nullptr;
    RecordsetModel* m_model = nullptr;
    QLineEdit* m_open = nullptr;
    QLineEdit* m_debits = nullptr;
    QLineEdit* m_credits = nullptr;
    QLineEdit* m_close = nullptr;
};
