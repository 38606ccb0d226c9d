#include "reports/activity/ActivityReportWindow.h"

#include "print/Format.h"
#include "reports/common/CodePickBox.h"
#include "shell/AppContext.h"
#include "ui/MatchCombo.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

ActivityReportWindow::ActivityReportWindow(AppContext& ctx, ActivitySide side, const Names& objectName,
                                           const Names& caption, QWidget* parent)
    : ReportWindow(ctx, side == ActivitySide::Sale ? objectName.sale : objectName.purchase,
                   side == ActivitySide::Sale ? caption.sale : caption.purchase, DisplayButton | PrintButton,
                   parent),
      m_side(side)
{
    const bool sale = side == ActivitySide::Sale;
    QGridLayout* f = filters();
    auto* title = new QLabel(windowTitle(), this);
    title->setObjectName(QStringLiteral("Label5"));
    f->addWidget(title, 0, 0, 1, 4);

    m_panel = addPartyFilters(sale ? 120 : 210);

    // Rows as the window shows them: type, party, employee, period.
    f->addWidget(m_panel.opts[2], 1, 0);
    f->addWidget(m_panel.types, 1, 1, 1, 3);
    f->addWidget(m_panel.opts[0], 2, 0);
    f->addWidget(m_panel.party->codeBox(), 2, 1);
    f->addWidget(m_panel.party->nameBox(), 2, 2, 1, 2);
    f->addWidget(m_panel.opts[1], 3, 0);
    f->addWidget(m_panel.employees, 3, 1, 1, 3);
    f->addWidget(m_panel.opts[3], 4, 0);
    f->addWidget(m_panel.from, 4, 1);
    auto* to = new QLabel(QStringLiteral("To"), this);
    to->setObjectName(QStringLiteral("EndLbl"));
    f->addWidget(to, 4, 2);
    f->addWidget(m_panel.to, 4, 3);
}

ActivityFilter ActivityReportWindow::filter() const
{
    ActivityFilter f;
    if (m_panel.opts[0]->isChecked())
        f.party = m_panel.party->code().toLongLong();
    if (m_panel.opts[1]->isChecked())
        f.employee = m_panel.employees->matchedId().toLongLong();
    if (m_panel.opts[2]->isChecked())
        f.partyType = m_panel.types->matchedId().toLongLong();
    if (m_panel.opts[3]->isChecked()) {
        f.from = m_panel.from->date();
        f.to = m_panel.to->date();
    }
    return f;
}

QList<ReportWindow::Check> ActivityReportWindow::checks(Action action) const
{
    const bool sale = m_side == ActivitySide::Sale;
    const QString verb = action == Action::Print ? QStringLiteral("print") : QStringLiteral("view");
    auto chosen = [this](int opt, const MatchCombo* box) {
        return [this, opt, box] { return !m_panel.opts[opt]->isChecked() || box->matches(); };
    };
    return {
        {chosen(2, m_panel.types),
         sale ? QStringLiteral("Invalid Customer Type") : QStringLiteral("Invalid Vendor Type"),
         sale ? QStringLiteral("Select a valid customer type to view report")
              : QStringLiteral("Select a valid vendor type to view report"),
         m_panel.types},
        {[this] { return !m_panel.opts[0]->isChecked() || m_panel.party->hasCode(); },
         QStringLiteral("Invalid Party"), QStringLiteral("Select a valid party to %1 report").arg(verb),
         m_panel.party->codeBox()},
        {chosen(1, m_panel.employees), QStringLiteral("Invalid Employee"),
         QStringLiteral("Select a valid employee to %1 report").arg(verb), m_panel.employees},
    };
}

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

void ActivityReportWindow::showTotals(const QList<QLineEdit*>& boxes, const QList<double>& values)
{
    for (int i = 0; i < boxes.size(); ++i)
        boxes[i]->setText(Format::number(values.value(i), Format::Entry));
}

ActivityPrint::Heading ActivityReportWindow::heading() const
{
    ActivityPrint::Heading h;
    h.side = m_side;
    h.period = m_panel.opts[3]->isChecked();
    h.from = m_panel.from->date();
    h.to = m_panel.to->date();
    return h;
}

void ActivityReportWindow::hidePartyList()
{
    m_panel.party->hideList();
}
