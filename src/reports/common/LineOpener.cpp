#include "reports/common/LineOpener.h"

#include "reports/common/DrillDown.h"
#include "reports/common/PagedRowsModel.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTableView>

LineOpener::LineOpener(AppContext& ctx, QTableView* grid, PagedRowsModel* model, QLabel* reference,
                       QWidget* window)
    : QObject(grid), m_ctx(ctx), m_grid(grid), m_model(model), m_reference(reference), m_window(window)
{
    grid->installEventFilter(this);
    connect(grid, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { open(i.row()); });
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { showCurrent(); });
}

void LineOpener::open(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    DrillDown::open(m_ctx, m_model->value(row, QStringLiteral("TranType")).toInt(),
                    m_model->value(row, QStringLiteral("TranNo")).toLongLong(), m_window);
}

void LineOpener::showCurrent()
{
    const int row = m_grid->currentIndex().row();
    m_reference->setText(row < 0 ? QString() : m_model->value(row, QStringLiteral("TranRefLong")).toString());
}

bool LineOpener::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            open(m_grid->currentIndex().row());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
