#pragma once

#include "reports/common/ReportWindow.h"
#include "reports/inventory/InventoryBalancesPrint.h"
#include "reports/inventory/InventoryBalancesQuery.h"

class CodePickBox;
class MatchCombo;
class QCheckBox;
class QDateEdit;
class QLabel;
class QRadioButton;
class QTableView;
class RecordsetModel;

// Each item's opening, in, out and closing stock for a period, with its cost
// and the value of the closing stock, for every item, a category or
// sub-category, or a range of codes, and optionally one brand and one location;
// the two prints (quantities, values) and the sheet.
class InventoryBalances : public ReportWindow
{
    Q_OBJECT
public:
    explicit InventoryBalances(AppContext& ctx, QWidget* parent = nullptr);

    const Recordset& rows() const;
    int rowCount() const { return rows().recordCount(); }
    // The filters as the controls hold them now.
    InventoryBalancesQuery::Filter filter() const;

protected:
    QList<Check> checks(Action action) const override;
    void run() override;
    void print() override;
    void exportSheet() override;

private:
    MatchCombo* addList(const QString& name, const QString& sql);
    void chooseItems();
    void categoryChanged();
    // A double-click on a row: that item's ledger.
    void openLedger();
    InventoryBalancesPrint::Heading heading() const;

    QRadioButton* m_all = nullptr;
    QRadioButton* m_select = nullptr;
    QRadioButton* m_range = nullptr;
    MatchCombo* m_cat = nullptr;
    QCheckBox* m_subOpt = nullptr;
    MatchCombo* m_sub = nullptr;
    CodePickBox* m_codes = nullptr;
    QCheckBox* m_brandOpt = nullptr;
    MatchCombo* m_brand = nullptr;
    QCheckBox* m_locationOpt = nullptr;
    MatchCombo* m_location = nullptr;
    QDateEdit* m_from = nullptr;
    QDateEdit* m_to = nullptr;
    QTableView* m_grid = nullptr;
    RecordsetModel* m_model = nullptr;
    QLabel* m_total = nullptr;
    QLabel* m_totalCaption = nullptr;
    bool m_values = false; // the print asked for: quantities, or with values
};
