#pragma once

#include "reports/common/ReportWindow.h"
#include "stock/BelowReorder.h"

class QTableView;
class RecordsetModel;
class Recordset;

// "Inventory Below Re-Order Level": the active items at or below their re-order level, all of
// them or only those with a level above zero, printed by category. Print follows the list last
// shown, queried again.
class InvBelowReorder : public ReportWindow
{
    Q_OBJECT
public:
    explicit InvBelowReorder(AppContext& ctx, QWidget* parent = nullptr);

    const Recordset& rows() const;
    bool showsAllItems() const { return m_levels == BelowReorder::Levels::All; }

protected:
    void run() override;
    void print() override;

private:
    void showList(BelowReorder::Levels levels);

    BelowReorder::Levels m_levels = BelowReorder::Levels::All;
    QTableView* m_grid = nullptr;
    RecordsetModel* m_model = nullptr;
};
