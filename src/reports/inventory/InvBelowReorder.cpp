/*
 * Lists the items at or below their re-order level and prints them by category. Both list buttons
 * go through showList(), which stores the choice in m_levels and then displays; run() and print()
 * read it from there. The print makes its own queries, so it can show newer balances than the
 * grid.
 */
#include "reports/inventory/InvBelowReorder.h"

#include "data/Database.h"
#include "print/Format.h"
#include "reports/inventory/BelowReorderPrint.h"
#include "shell/AppContext.h"
#include "ui/RecordsetModel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

InvBelowReorder::InvBelowReorder(AppContext& ctx, QWidget* parent)
    : ReportWindow(ctx, QStringLiteral("InvBelowReorder"), QStringLiteral("Inventory Below Re-Order Level"),
                   PrintButton, parent)
{
    auto* title = new QLabel(QStringLiteral("Inventory Below Re-Order Quantity"), this);
    title->setObjectName(QStringLiteral("TitleLbl"));
    QFont f = title->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    title->setFont(f);
    filters()->addWidget(title, 0, 0);

    auto* all = new QPushButton(QStringLiteral("Show All Items"), this);
    all->setObjectName(QStringLiteral("AllBttn"));
    auto* nonZero =
        new QPushButton(QStringLiteral("Do Not Show Items With Zero (0) Re-Order Level Quantity"), this);
    nonZero->setObjectName(QStringLiteral("NonZeroBttn"));
    // Positions 0 and 1 put the two list buttons in front of the buttons already in the row.
    buttonRow()->insertWidget(0, all);
    buttonRow()->insertWidget(1, nonZero);
    connect(all, &QPushButton::clicked, this, [this] { showList(BelowReorder::Levels::All); });
    connect(nonZero, &QPushButton::clicked, this, [this] { showList(BelowReorder::Levels::AboveZero); });

    const Qt::Alignment c = Qt::AlignHCenter | Qt::AlignVCenter;
    const Qt::Alignment r = Qt::AlignRight | Qt::AlignVCenter;
    // The model has to exist before the constructor's closing showList(), because that run fills
    // it at once.
    m_model = new RecordsetModel({{"           Item Code", "ItemCode", {}, c},
                                  {" Item Name", "ItemName", {}, Qt::AlignLeft | Qt::AlignVCenter},
                                  {"      Unit", "Unit", {}, c},
                                  {"     Re-Order Level Quantity", "ReorderLevel", Format::Plain, r},
                                  {"           Balance in Hand", "TBal", Format::Plain, r}},
                                 this);
    m_grid = makeGrid(QStringLiteral("DetailGrid"), m_model, 1);
    body()->addWidget(m_grid, 1);

    // Opens on every item at or below its level.
    showList(BelowReorder::Levels::All);
}

void InvBelowReorder::showList(BelowReorder::Levels levels)
{
    // Stored before display(), since run() takes no argument; the other way round the grid would
    // show the previous choice.
    m_levels = levels;
    display();
}

const Recordset& InvBelowReorder::rows() const
{
    return m_model->rows();
}

void InvBelowReorder::run()
{
    // Needs an open connection in the context, and already when the window is created, as the
    // constructor lists the items itself. The new rows replace the earlier list.
    m_model->setRows(BelowReorder::list(*m_ctx.AppConn, m_ctx.FYID, m_ctx.InvMove, m_levels));
}

void InvBelowReorder::print()
{
    preview(BelowReorderPrint::layout(m_ctx),
            BelowReorderPrint::data(*m_ctx.AppConn, m_ctx.FYID, m_ctx.InvMove, m_levels));
}
