/*
 * Ties a line grid to the settlement rules of a receipt or payment through callbacks that find,
 * place, check and recalculate rows. A typed number is looked up in the pending list and a match
 * fills the row; a changed cell recalculates its row and then emits totalsChanged(), on which the
 * window redoes its totals. The grid does not own the pending list, so whoever supplies it must
 * keep it alive.
 */
#include "documents/cash/AgingGrid.h"

#include "data/Recordset.h"
#include "documents/common/PendingQuery.h"
#include "ui/Msg.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

AgingGrid::AgingGrid(int tranType, QWidget* parent)
    : LineGrid(SettlementGrid::columns(tranType), parent), m_tranType(tranType)
{
    setObjectName(QStringLiteral("AgingGrid"));
    lines()->clear(SettlementGrid::Rows);
    const QString numberField =
        SettlementGrid::isPayment(tranType) ? QStringLiteral("VendorInvNo") : QStringLiteral("DocNo");
    setFindItem([this, numberField](const QString& typed) -> std::optional<ItemRef> {
        if (!m_pending)
            return std::nullopt;
        return exactCode(m_pending(), numberField, typed);
    });
    setPutItem([this](int row, const ItemRef& item) {
        SettlementGrid::putInvoice(*lines(), row, *item.items, item.row, m_tranType);
    });
    // A figure that would leave the row negative (a deduction above its total, a negative total)
    // is refused silently, as a number out of range is.
    setRowRule([this](int line, int column, const QVariant& value) {
        // The value is tried on a copy, together with the tax it would lead to, so a refused
        // figure leaves the grid untouched.
        SettlementRow row = SettlementGrid::rowAt(*lines(), line);
        row.cells[column] = value;
        if (const auto tax = SettlementGrid::taxAfter(row, column))
            row[SettlementRow::WHTax] = *tax;
        return SettlementGrid::fits(row);
    });
    setAfterUpdate([this](int row, int column) { cellTaken(row, column); });
    setOnEscape([this] { emit totalsChanged(); });
    setAfterRemove([this] { emit totalsChanged(); });
    addKeyHandler([this](QKeyEvent* event) { return f4(event); });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focusMoved(now); });
}

void AgingGrid::setPending(const Recordset* pending)
{
    // With a null list the finder stays empty and typed numbers match nothing.
    m_pending = nullptr;
    if (pending)
        m_pending = [pending]() -> const Recordset& { return *pending; };
}

void AgingGrid::setF4Label(QLabel* label)
{
    m_f4Label = label;
    focusMoved(QApplication::focusWidget());
}

void AgingGrid::chooseInvoice(int row, const Recordset& pending, int pendingRow)
{
    putItem(row, ItemRef{&pending, pendingRow});
}

void AgingGrid::cellTaken(int row, int column)
{
    // The row is recalculated before the signal, or the window would total old figures.
    SettlementGrid::afterCellUpdate(*lines(), row, column);
    emit totalsChanged();
}

bool AgingGrid::f4(QKeyEvent* event)
{
    if (event->key() != Qt::Key_F4 || event->modifiers() != Qt::NoModifier)
        return false;
    if (!m_partyName || m_partyName->text().isEmpty()) {
        if (SettlementGrid::isPayment(m_tranType))
            Msg::info(this, QStringLiteral("Select Vendor"),
                      QStringLiteral("Select correct vendor to view pending invoices."));
        else
            Msg::info(this, QStringLiteral("Select Customer"),
                      QStringLiteral("Select correct customer to view pending invoices."));
        return true;
    }
    finishEditing();
    if (m_openPicker)
        m_openPicker();
    return true;
}

void AgingGrid::focusMoved(QWidget* now)
{
    // The focus may sit in a cell's editor, a child of the grid, hence the ancestor test.
    if (m_f4Label)
        m_f4Label->setVisible(now && (now == this || isAncestorOf(now)));
}
