/*
 * Lays out the common part of the activity windows and turns its filter controls into the values a
 * run, a check or a print needs. The constructor picks the name and caption for the side and
 * places the filter panel; a subclass can then add totals frames to the body and fill them through
 * showTotals(). filter() and heading() read the controls at the moment of the call, so a change
 * made after a run shows in them at once.
 */
#include "reports/activity/ActivityReportWindow.h"

#include "print/Format.h"
#include "reports/common/CodePickBox.h"
#include "reports/common/TradeFilterPanel.h"
#include "shell/AppContext.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

ActivityReportWindow::ActivityReportWindow(AppContext& ctx, TradeSide side, const Names& objectName,
                                           const Names& caption, QWidget* parent)
    : ReportWindow(ctx, side == TradeSide::Sale ? objectName.sale : objectName.purchase,
                   side == TradeSide::Sale ? caption.sale : caption.purchase, DisplayButton | PrintButton,
                   parent),
      m_side(side)
{
    // The title takes row 0 across four columns, so the panel is placed from row 1.
    QGridLayout* f = filters();
    auto* title = new QLabel(windowTitle(), this);
    title->setObjectName(QStringLiteral("Label5"));
    f->addWidget(title, 0, 0, 1, 4);

    m_panel = new TradeFilterPanel(ctx, this, side, TradeFilterPanel::parties());
    // Rows as the window shows them: type, party, employee, period.
    m_panel->place(f, 1,
                   {TradeFilterPanel::PartyType, TradeFilterPanel::Party, TradeFilterPanel::Employee,
                    TradeFilterPanel::Period});
}

ActivityFilter ActivityReportWindow::filter() const
{
    const TradeFilter f = m_panel->filter();
    return {.party = f.party, .employee = f.employee, .partyType = f.partyType, .from = f.from, .to = f.to};
}

QList<ReportWindow::Check> ActivityReportWindow::checks(Action action) const
{
    return m_panel->checks(QStringLiteral("report"), action);
}

// The boxes come back in the order of `boxes`, which is how showTotals() pairs them with values.
QList<QLineEdit*> ActivityReportWindow::addTotalsFrame(const QString& frameName, const QString& labelName,
                                                       const QStringList& boxes)
{
    auto* frame = new QGroupBox(this);
    frame->setObjectName(frameName);
    auto* row = new QHBoxLayout(frame);
    auto* label = new QLabel(QStringLiteral("Totals ") + m_ctx.CurrencySymbol, frame);
    label->setObjectName(labelName);
    row->addWidget(label, 1);
    QList<QLineEdit*> out;
    for (const QString& name : boxes) {
        out << totalBox(frame, name);
        row->addWidget(out.last());
    }
    body()->addWidget(frame);
    return out;
}

// Pairs by position: a box past the end of `values` shows 0 and surplus values are dropped.
void ActivityReportWindow::showTotals(const QList<QLineEdit*>& boxes, const QList<double>& values)
{
    for (int i = 0; i < boxes.size(); ++i)
        boxes[i]->setText(Format::number(values.value(i), Format::Entry));
}

// The dates are copied even with the period off; periodLine() then leaves them out.
ActivityPrint::Heading ActivityReportWindow::heading() const
{
    ActivityPrint::Heading h;
    h.side = m_side;
    h.period = m_panel->period();
    h.from = m_panel->from()->date();
    h.to = m_panel->to()->date();
    return h;
}

void ActivityReportWindow::hidePartyList()
{
    m_panel->party()->hideList();
}
