#pragma once

#include "masters/inventory/ItemSettingsGridRows.h"

#include <QDialog>

struct AppContext;
class ItemSettingsGridModel;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

// The bulk item-settings window: choose all items, one category or one brand, change values
// in the grid, and store every change with Save in one go. Cancel, a new choice and closing
// drop what was not saved, without asking. InvPrices, InvReorderSettings and InvValuation are
// this window in their three configurations.
class ItemSettingsGrid : public QDialog
{
    Q_OBJECT
public:
    ItemSettingsGrid(AppContext& ctx, ItemSettingsGridConfig config, QWidget* parent = nullptr);
    ~ItemSettingsGrid() override;

    const ItemSettingsGridRows& rows() const { return m_rows; }

private:
    void buildMarginPanel(QWidget* host, class QVBoxLayout* into);
    void buildMethodPanel(QWidget* host, class QVBoxLayout* into);
    void loadLists();
    void choose(ItemSettingsGridRows::Choice choice);
    void read(ItemSettingsGridRows::Choice choice, const QVariant& key);
    void save();
    void cancel();
    void updateMargin();
    void setAllMethods(bool weightedAverage);

    AppContext& m_ctx;
    ItemSettingsGridRows m_rows;
    ItemSettingsGridModel* m_model = nullptr;
    QRadioButton* m_opt[3] = {};
    QComboBox* m_catList = nullptr;
    QComboBox* m_brandList = nullptr;
    QTableView* m_grid = nullptr;
    QLineEdit* m_profit = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
};
