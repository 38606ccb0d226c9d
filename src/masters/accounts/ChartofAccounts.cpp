/*
 * Fills the finder grid from ChartFinder, narrows it as keys are released, and hands the chosen
 * account to an editor before closing. CAType is read both when the rows are loaded and when one
 * is picked, so it has to stay unchanged while the window is open.
 */
#include "masters/accounts/ChartofAccounts.h"

#include "masters/accounts/ChartFinder.h"
#include "masters/common/AccountSelectable.h"
#include "shell/AppContext.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>

namespace {
// Visible columns first, then the codes held hidden.
const QStringList GridColumns = {"AccL3", "AccL1", "AccL2", "AccCode", "TypeID", "Level2ID"};
const int CodeColumn = 3;
} // namespace

// An explicit caller wins over the parent. A parent that is not an AccountSelectable casts to
// null, and picking then only closes the window.
ChartofAccounts::ChartofAccounts(AppContext& ctx, QWidget* parent, AccountSelectable* caller)
    : FinderDialog({QStringLiteral("ChartofAccounts"), QStringLiteral("Chart of Accounts"),
                    QStringLiteral("Search Account"), QStringLiteral("ACode"), GridColumns, CodeColumn,
                    QSize(760, 480)},
                   parent),
      m_ctx(ctx), m_caller(caller ? caller : dynamic_cast<AccountSelectable*>(parent))
{
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Account Name"), QStringLiteral("Main Account Type"),
                                       QStringLiteral("Sub Account Type"), QStringLiteral("AccCode"),
                                       QStringLiteral("TypeID"), QStringLiteral("Level2ID")});
    // Columns 3 to 5 are hidden, not left out, because pick() reads their text.
    for (int c = CodeColumn; c < GridColumns.size(); ++c)
        m_grid->setColumnHidden(c, true);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    refresh();
}

void ChartofAccounts::reload()
{
    m_rows = ChartFinder::rows(*m_ctx.AppConn, m_ctx.CAType);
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

void ChartofAccounts::pick()
{
    if (m_code->text().isEmpty())
        return;
    const int r = m_grid->currentRow();
    // Cells are read by position in GridColumns: 4 is TypeID, 5 is Level2ID. Reordering that list
    // means changing the numbers passed below.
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
