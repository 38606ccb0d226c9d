/*
 * Builds the window of a single code's ledger and runs its common steps. Construction has two
 * stages: the constructor makes the heading and the code chooser, and build() makes the period,
 * grid, totals and line opener, so the grid, model and date boxes are null until build() has run.
 * A ledger is shown either by run() or by handOver(), and both go through the subclass's
 * showLedger(), which can use clearShown() and showFirst() around its own reading.
 */
#include "reports/common/LedgerWindow.h"

#include "data/Database.h"
#include "documents/common/DocumentDates.h"
#include "reports/common/CodePickBox.h"
#include "reports/common/LineOpener.h"
#include "reports/common/PeriodEnd.h"
#include "shell/AppContext.h"
#include "shell/WindowHost.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

LedgerWindow::LedgerWindow(AppContext& ctx, Side side, QWidget* parent)
    : ReportWindow(ctx, side.name, side.caption, DisplayButton | PrintButton | ExcelButton, parent),
      m_side(std::move(side))
{
    m_heading = new QLabel(m_side.heading, this);
    m_heading->setObjectName(QStringLiteral("Label5"));
    m_select = new QLabel(m_side.select, this);
    m_select->setObjectName(QStringLiteral("Label1"));
    m_pick = m_side.pick(ctx, this);
}

// Filter rows 0 and 1 hold the heading and the code chooser, so `periodRow` has to be 2 or more;
// the rows between are free for the window's own filters.
void LedgerWindow::build(int periodRow)
{
    m_from = DocumentDates::picker(this, QStringLiteral("LedgerDt0"));
    m_to = DocumentDates::picker(this, QStringLiteral("LedgerDt1"));
    m_dateOpt = addOption(QStringLiteral("DateOpt"), QStringLiteral("Period From"), {m_from, m_to});

    QGridLayout* f = filters();
    f->addWidget(m_heading, 0, 0, 1, 6);
    f->addWidget(m_select, 1, 0);
    f->addWidget(m_pick->codeBox(), 1, 1);
    f->addWidget(m_pick->nameBox(), 1, 2, 1, 4);
    f->addWidget(m_dateOpt, periodRow, 0);
    f->addWidget(m_from, periodRow, 1);
    f->addWidget(new QLabel(QStringLiteral("To"), this), periodRow, 2);
    f->addWidget(m_to, periodRow, 3);
    m_pick->codeBox()->setMaximumWidth(m_side.codeWidth);
    m_from->setMaximumWidth(130);
    m_to->setMaximumWidth(130);
    f->setColumnStretch(5, 1);
    QFont big = m_heading->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.4);
    m_heading->setFont(big);

    m_multi = new QPushButton(QStringLiteral("Print Multiple Ledgers"), this);
    m_multi->setObjectName(QStringLiteral("MultiBttn"));
    buttonRow()->addWidget(m_multi);
    // Where the multiple ledgers print may not be there, the button is off until it is.
    if (m_side.multiGuarded)
        m_multi->setEnabled(m_ctx.Host && m_ctx.Host->isRegistered(m_side.multiWindow));
    connect(m_multi, &QPushButton::clicked, this, [this] {
        if (m_ctx.Host)
            m_ctx.Host->bringUp(m_side.multiWindow);
    });

    auto* obRow = new QHBoxLayout;
    for (const QString& name : m_side.broughtForward) {
        m_ob << new QLabel(this);
        m_ob.last()->setObjectName(name);
        obRow->addWidget(m_ob.last());
    }
    // The stretch goes in front of the labels and pushes them to the right edge.
    obRow->insertStretch(0, 1);
    body()->addLayout(obRow);

    m_model = new PagedRowsModel(m_side.columns, PagedRowsModel::DefaultPageSize, this);
    m_grid = makeGrid(m_side.gridName, m_model, m_side.nameColumn);
    body()->addWidget(m_grid, 1);

    m_totals = addTotals(m_side.totals);
    // Comes after the grid, the model and the totals, as it is given all three.
    m_lines = new LineOpener(m_ctx, m_grid, m_model, m_totals.reference, this, m_side.targets);

    // The period defaults to today inside the year, else the whole year.
    const PeriodEnd::Span opening = PeriodEnd::opening(m_ctx);
    m_from->setDate(opening.from);
    m_to->setDate(opening.to);
}

// Acts on the code only while BOpen is set; otherwise it just hides the pick list and lowers
// LOpen. It calls showLedger() itself rather than run(), so a DbError is caught and told here.
void LedgerWindow::handOver(const QString& code, const QList<QCheckBox*>& untick)
{
    if (m_ctx.BOpen) {
        m_pick->setCode(code);
        for (QCheckBox* option : untick)
            option->setChecked(false);
        m_dateOpt->setChecked(false);
        try {
            showLedger();
        } catch (const DbError& e) {
            tell(e.text());
        }
        // Lowered after a DbError too, so the request is used once and a later opening does not
        // take it up again.
        m_ctx.BOpen = false;
    }
    m_pick->hideList();
    m_ctx.LOpen = false;
}

// Print has its own wording for a missing code; the other actions share viewText.
QList<ReportWindow::Check> LedgerWindow::checks(Action action) const
{
    const QString text = action == Action::Print ? m_side.printText : m_side.viewText;
    return {{[this] { return m_pick->hasCode(); }, m_side.invalidTitle, text, m_pick->codeBox()}};
}

void LedgerWindow::run()
{
    showLedger();
    m_pick->hideList();
}

void LedgerWindow::clearShown()
{
    m_model->clear();
    for (QLabel* l : m_ob)
        l->clear();
    for (QLineEdit* box : m_totals.boxes)
        box->clear();
}

// The line count is that of the rows the model holds at this moment, so call this after the model
// has been given its ledger.
bool LedgerWindow::showFirst()
{
    const bool hasLines = m_model->rowCount() > 0;
    if (hasLines)
        m_grid->setCurrentIndex(m_model->index(0, 0));
    m_lines->showCurrent();
    return hasLines;
}
