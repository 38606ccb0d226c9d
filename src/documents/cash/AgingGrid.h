#pragma once

#include "documents/cash/SettlementGrid.h"
#include "documents/common/LineGrid.h"

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class Recordset;

// The settlement grid of a receipt or payment: 50 rows, each an open invoice (bill) of the
// party chosen from the window's pending list, by its typed number or with F4.
class AgingGrid : public LineGrid
{
    Q_OBJECT
public:
    AgingGrid(int tranType, QWidget* parent = nullptr);

    int tranType() const { return m_tranType; }
    // The chosen party's open invoices, searched for a typed number; the window owns them.
    void setPending(std::function<const Recordset&()> pending) { m_pending = std::move(pending); }
    void setPending(const Recordset* pending);
    // F4 opens the pending picker only while this box names the party.
    void setPartyName(const QLineEdit* partyName) { m_partyName = partyName; }
    void setOpenPicker(std::function<void()> open) { m_openPicker = std::move(open); }
    // Shown exactly while the grid or one of its cells has the focus.
    void setF4Label(QLabel* label);

    // Puts a row of the pending list on a grid row, as a typed number does, then recomputes.
    void chooseInvoice(int row, const Recordset& pending, int pendingRow);

signals:
    // A row or the set of rows changed: the window's totals follow.
    void totalsChanged();

private:
    bool f4(QKeyEvent* event);
    void focusMoved(QWidget* now);
    void cellTaken(int row, int column);

    int m_tranType;
    std::function<const Recordset&()> m_pending;
    const QLineEdit* m_partyName = nullptr;
    std::function<void()> m_openPicker;
    QLabel* m_f4Label = nullptr;
};
