#pragma once

#include "reports/common/ReportWindow.h"
#include "reports/inventory/ItemProfitQuery.h"

class CodePickBox;
class MatchCombo;
class QCheckBox;
class QDateEdit;
class QLineEdit;
class QRadioButton;
class QTableView;
class RecordsetModel;

// "Item-Wise Profits": per item the net quantity sold, its cost at the item's current cost, the
// sale value and the profit, for all items, a category or a sub-category, narrowed by brand,
// customer, employee and period; printed by sub-category. Opening it has the item costs worked
// out again once.
class ItemSaleProfit : public ReportWindow
{
    Q_OBJECT
public:
    explicit ItemSaleProfit(AppContext& ctx, QWidget* parent = nullptr);

    const Recordset& rows() const;

protected:
    QList<Check> checks(Action action) const override;
    void run() override;
    void print() override;

private:
    ItemProfitQuery::Filter filter() const;
    void chooseScope();

    QRadioButton* m_all;
    QRadioButton* m_select;
    MatchCombo* m_cat;
    QCheckBox* m_subOpt;
    MatchCombo* m_sub;
    QCheckBox* m_brandOpt;
    MatchCombo* m_brand;
    QCheckBox* m_partyOpt;
    CodePickBox* m_party;
    QCheckBox* m_empOpt;
    MatchCombo* m_emp;
    QCheckBox* m_periodOpt;
    QDateEdit* m_from;
    QDateEdit* m_to;
    QTableView* m_grid;
    RecordsetModel* m_model;
    QLineEdit* m_cost;
    QLineEdit* m_sale;
    QLineEdit* m_profit;
    ItemProfitQuery::Filter m_run; // of the rows shown
};
