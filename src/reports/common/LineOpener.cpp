/*
 * Listens to a grid so that a double-click, Return or Enter leads to open() and a move to another
 * row leads to showCurrent(). Both read the row through one value function, which the model
 * constructor builds as a wrapper over PagedRowsModel::value().
 */
#include "reports/common/LineOpener.h"

#include "reports/common/DrillDown.h"
#include "reports/common/PagedRowsModel.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTableView>

LineOpener::LineOpener(AppContext& ctx, QTableView* grid, PagedRowsModel* model, QLabel* reference,
                       QWidget* window, const QList<DrillDown::Target>& table)
    : LineOpener(
          ctx, grid, [model](int row, const QString& field) { return model->value(row, field); }, reference,
          window, table)
{
}

LineOpener::LineOpener(AppContext& ctx, QTableView* grid, Value value, QLabel* reference, QWidget* window,
                       const QList<DrillDown::Target>& table)
    : QObject(grid), m_ctx(ctx), m_grid(grid), m_value(std::move(value)), m_reference(reference),
      m_window(window), m_table(table)
{
    grid->installEventFilter(this);
    connect(grid, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { open(i.row()); });
    // The grid must have its model by now: setModel() gives a view a new selection model, and this
    // connection would stay with the old one.
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { showCurrent(); });
}

void LineOpener::open(int row)
{
    // With no current row the key handler passes -1, which ends here.
    if (row < 0 || !m_grid->model() || row >= m_grid->model()->rowCount())
        return;
    DrillDown::open(m_ctx, m_value(row, QStringLiteral("TranType")).toInt(),
                    m_value(row, QStringLiteral("TranNo")).toLongLong(), m_window, m_table);
}

void LineOpener::showCurrent()
{
    if (!m_reference)
        return;
    const int row = m_grid->currentIndex().row();
    m_reference->setText(row < 0 ? QString() : m_value(row, QStringLiteral("TranRefLong")).toString());
}

bool LineOpener::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            open(m_grid->currentIndex().row());
            // Return is consumed even when no line is current, so the grid never handles it
            // itself.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
