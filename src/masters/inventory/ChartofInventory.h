#pragma once

#include "masters/common/FinderDialog.h"
#include "masters/inventory/ItemFinder.h"

class ItemSelectable;
struct AppContext;

// The item finder: every item but services with its category, sub-category and brand,
// narrowed as the user types and sorted by a clicked heading. A double-click moves the
// calling item editor to the item and closes the finder.
class ChartofInventory : public FinderDialog
{
    Q_OBJECT
public:
    // The editor to move; by default the parent when it is one.
    ChartofInventory(AppContext& ctx, QWidget* parent = nullptr, ItemSelectable* editor = nullptr);

    // The rows listed now, after any narrowing and sorting.
    const Recordset& rows() const { return m_finder.rows(); }

protected:
    Recordset& shownRows() override { return m_finder.rows(); }
    // Reading again drops narrowing and sorting.
    void reload() override;
    void searchKeyReleased() override;
    void pick() override;

private:
    void headingClicked(int column);

    AppContext& m_ctx;
    ItemSelectable* m_editor = nullptr;
    ItemFinder m_finder;
};
