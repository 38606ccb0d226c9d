/*
 * Shows a finder's rows in a grid and keeps the code of the current one in a hidden box. The
 * derived class owns the rows and supplies them through shownRows and reload; refresh reads them,
 * fillGrid copies them into the grid and currentRowChanged takes the code from there. The
 * constructor leaves the grid empty, so refresh or fillGrid has to be called before rows appear.
 */
#include "masters/common/FinderDialog.h"

#include "data/Database.h"
#include "ui/Dialogs.h"
#include "ui/Msg.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

FinderDialog::FinderDialog(const Setup& setup, QWidget* parent)
    : QDialog(parent), m_title(setup.title), m_fields(setup.fields), m_codeColumn(setup.codeColumn)
{
    setObjectName(setup.objectName);
    setWindowTitle(setup.title);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* heading = Dialogs::heading(setup.title, this);

    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("SearchBox"));
    m_search->setMaxLength(250);
    m_search->installEventFilter(this);
    m_refresh = new QPushButton(QStringLiteral("Refresh"), this);
    m_refresh->setObjectName(QStringLiteral("RefBttn"));
    // Keeps Enter in the search box from pressing Refresh.
    m_refresh->setAutoDefault(false);
    m_code = new QLineEdit(this);
    m_code->setObjectName(setup.codeBox);
    m_code->setReadOnly(true);
    m_code->hide();

    m_grid = new QTableWidget(0, int(m_fields.size()), this);
    m_grid->setObjectName(QStringLiteral("InvGrid"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    // Mouse events of an item view arrive at its viewport, so a filter on the grid itself would
    // miss the double-click.
    m_grid->viewport()->installEventFilter(this);

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(setup.searchLabel, this));
    searchRow->addWidget(m_search, 1);
    searchRow->addWidget(m_refresh);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(heading);
    outer->addLayout(searchRow);
    outer->addWidget(m_grid, 1);
    resize(setup.size);

    connect(m_refresh, &QPushButton::clicked, this, &FinderDialog::refresh);
    connect(m_grid, &QTableWidget::currentCellChanged, this, &FinderDialog::currentRowChanged);
}

void FinderDialog::refresh()
{
    try {
        reload();
    } catch (const DbError& e) {
        // After a failed read the finder goes on with an empty row set, so the grid is emptied and
        // does not keep showing the old rows.
        shownRows() = Recordset();
        Msg::info(this, m_title, e.text());
    }
    // Narrowing is driven by key releases, not by text changes, so clearing the box here does not
    // start a search.
    m_search->clear();
    fillGrid();
}

void FinderDialog::fillGrid()
{
    const Recordset& rows = shownRows();
    // Going through zero rows drops the old items and the old current cell before the new rows are
    // filled in.
    m_grid->setRowCount(0);
    m_grid->setRowCount(rows.recordCount());
    for (int r = 0; r < rows.recordCount(); ++r)
        for (int c = 0; c < m_fields.size(); ++c) {
            const QVariant v = rows.value(r, m_fields[c]);
            m_grid->setItem(r, c, new QTableWidgetItem(v.isNull() ? QString() : v.toString()));
        }
    if (rows.recordCount() > 0)
        m_grid->setCurrentCell(0, 0);
    // Called directly so that the code box is emptied too when there are no rows and no cell
    // becomes current.
    currentRowChanged();
}

void FinderDialog::currentRowChanged()
{
    const int r = m_grid->currentRow();
    const QTableWidgetItem* item = r >= 0 ? m_grid->item(r, m_codeColumn) : nullptr;
    m_code->setText(item ? item->text() : QString());
}

bool FinderDialog::eventFilter(QObject* watched, QEvent* event)
{
    // By the time a key is released the box already holds the new text. Keys that change nothing,
    // such as the arrows, come through here as well.
    if (watched == m_search && event->type() == QEvent::KeyRelease) {
        searchKeyReleased();
    } else if (watched == m_grid->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        // The press has made its row current already; an empty list leaves the code box empty.
        pick();
        // The double-click ends here, so the grid does not handle it again after pick(), which may
        // have closed the dialog.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// accept() and reject() both end here, and closing the window goes through reject(). The rows are
// closed first, so pick() has to take what it needs from them before it ends the dialog.
void FinderDialog::done(int result)
{
    shownRows().close();
    QDialog::done(result);
}
