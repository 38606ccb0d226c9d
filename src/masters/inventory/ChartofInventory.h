#pragma once

#include "masters/inventory/ItemFinder.h"

#include <QDialog>

class ItemSelectable;
class QLineEdit;
class QPushButton;
class QTableWidget;
struct AppContext;

// The item finder: every item but services with its category, sub-category and brand,
// narrowed as the user types and sorted by a clicked heading. A double-click moves the
// calling item editor to the item and closes the finder.
class ChartofInventory : public QDialog
{
    Q_OBJECT
public:
    // The editor to move; by default the parent when it is one.
    ChartofInventory(AppContext& ctx, QWidget* parent = nullptr, ItemSelectable* editor = nullptr);

    // The rows listed now, after any narrowing and sorting.
    const Recordset& rows() const { return m_finder.rows(); }
    // Reads the list again, dropping narrowing and sorting, and empties the search box.
    void refresh();

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void searchKeyReleased();
    void headingClicked(int column);
    void fillGrid();
    void currentRowChanged();
    void pick();

    AppContext& m_ctx;
    ItemSelectable* m_editor = nullptr;
    ItemFinder m_finder;
    QLineEdit* m_search = nullptr;
    QPushButton* m_refresh = nullptr;
    QTableWidget* m_grid = nullptr;
    QLineEdit* m_code = nullptr;
};
