#include "masters/accounts/ChartofAccounts.h"

#include "data/Database.h"
#include "masters/accounts/ChartFinder.h"
#include "masters/common/AccountSelectable.h"
#include "shell/AppContext.h"
#include "ui/Msg.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// Visible columns first, then the codes held hidden.
const QStringList GridColumns = {"AccL3", "AccL1", "AccL2", "AccCode", "TypeID", "Level2ID"};
const int CodeColumn = 3;
} // namespace

ChartofAccounts::ChartofAccounts(AppContext& ctx, QWidget* parent, AccountSelectable* caller)
    : QDialog(parent), m_ctx(ctx), m_caller(caller ? caller : dynamic_cast<AccountSelectable*>(parent))
{
    setObjectName(QStringLiteral("ChartofAccounts"));
    setWindowTitle(QStringLiteral("Chart of Accounts"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* heading = new QLabel(QStringLiteral("Chart of Accounts"), this);
    QFont big = heading->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.4);
    heading->setFont(big);

    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("SearchBox"));
    m_search->setMaxLength(250);
    m_search->installEventFilter(this);
    m_refresh = new QPushButton(QStringLiteral("Refresh"), this);
    m_refresh->setObjectName(QStringLiteral("RefBttn"));
    m_refresh->setAutoDefault(false);
    m_code = new QLineEdit(this);
    m_code->setObjectName(QStringLiteral("ACode"));
    m_code->setReadOnly(true);
    m_code->hide();

    m_grid = new QTableWidget(0, int(GridColumns.size()), this);
    m_grid->setObjectName(QStringLiteral("InvGrid"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Account Name"), QStringLiteral("Main Account Type"),
                                       QStringLiteral("Sub Account Type"), QStringLiteral("AccCode"),
                                       QStringLiteral("TypeID"), QStringLiteral("Level2ID")});
    for (int c = CodeColumn; c < GridColumns.size(); ++c)
        m_grid->setColumnHidden(c, true);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    m_grid->viewport()->installEventFilter(this);

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("Search Account"), this));
    searchRow->addWidget(m_search, 1);
    searchRow->addWidget(m_refresh);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(heading);
    outer->addLayout(searchRow);
    outer->addWidget(m_grid, 1);
    resize(760, 480);

    connect(m_refresh, &QPushButton::clicked, this, &ChartofAccounts::refresh);
    connect(m_grid, &QTableWidget::currentCellChanged, this, &ChartofAccounts::currentRowChanged);
    refresh();
}

void ChartofAccounts::refresh()
{
    try {
        m_rows = ChartFinder::rows(*m_ctx.AppConn, m_ctx.CAType);
    } catch (const DbError& e) {
        m_rows = Recordset();
        Msg::info(this, QStringLiteral("Chart of Accounts"), e.text());
    }
    m_search->clear();
    fillGrid();
}

void ChartofAccounts::searchKeyReleased()
{
    // Once nothing matches, keys change nothing until Refresh.
    if (m_rows.recordCount() == 0)
        return;
    const QString text = m_search->text();
    if (text.isEmpty()) {
        refresh();
        return;
    }
    ChartFinder::narrow(m_rows, text);
    fillGrid();
}

void ChartofAccounts::fillGrid()
{
    m_grid->setRowCount(0);
    m_grid->setRowCount(m_rows.recordCount());
    for (int r = 0; r < m_rows.recordCount(); ++r)
        for (int c = 0; c < GridColumns.size(); ++c) {
            const QVariant v = m_rows.value(r, GridColumns[c]);
            m_grid->setItem(r, c, new QTableWidgetItem(v.isNull() ? QString() : v.toString()));
        }
    if (m_rows.recordCount() > 0)
        m_grid->setCurrentCell(0, 0);
    currentRowChanged();
}

void ChartofAccounts::currentRowChanged()
{
    const int r = m_grid->currentRow();
    const QTableWidgetItem* item = r >= 0 ? m_grid->item(r, CodeColumn) : nullptr;
    m_code->setText(item ? item->text() : QString());
}

void ChartofAccounts::pick()
{
    if (m_code->text().isEmpty())
        return;
    const int r = m_grid->currentRow();
    auto cell = [&](int c) { return QVariant(m_grid->item(r, c)->text()); };
    if (m_caller) {
        switch (m_ctx.CAType) {
        case 1:
        case 110:
        case 120:
        case 210:
            m_caller->selectAccount(cell(4), cell(5), cell(CodeColumn));
            break;
        default:
            break; // nobody to move
        }
    }
    accept();
}

bool ChartofAccounts::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_search && event->type() == QEvent::KeyRelease)
        searchKeyReleased();
    else if (watched == m_grid->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        // The click has made its row current already; an empty list leaves ACode empty.
        pick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void ChartofAccounts::done(int result)
{
    m_rows.close();
    QDialog::done(result);
}
