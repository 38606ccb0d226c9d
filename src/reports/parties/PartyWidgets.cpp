/*
 * Makes the heading label and the totals row that a party window puts around its grid. The widgets
 * are parented to the window passed in, which thereby owns them; the caller still has to place
 * them in a layout.
 */
#include "reports/parties/PartyWidgets.h"

#include "shell/AppContext.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace PartyWidgets {

QLabel* heading(QWidget* window, const QString& name, const QString& text)
{
    auto* label = new QLabel(text, window);
    label->setObjectName(name);
    QFont f = label->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    label->setFont(f);
    return label;
}

// Appends one read-only box per name to boxes, in order, so a caller that picks them by position
// from 0 must pass an empty list.
QWidget* totals(QWidget* window, const AppContext& ctx, const QStringList& boxNames, QList<QLineEdit*>& boxes)
{
    auto* frame = new QWidget(window);
    frame->setObjectName(QStringLiteral("LedgerTotals"));
    auto* row = new QHBoxLayout(frame);
    auto* label = new QLabel(QStringLiteral("Totals ") + ctx.CurrencySymbol, frame);
    label->setObjectName(QStringLiteral("TtlLbl"));
    // The stretch comes first and takes the spare width, pushing the label and boxes to the right.
    row->addStretch(1);
    row->addWidget(label);
    for (const QString& name : boxNames) {
        auto* box = new QLineEdit(frame);
        box->setObjectName(name);
        box->setReadOnly(true);
        box->setAlignment(Qt::AlignRight);
        row->addWidget(box);
        boxes << box;
    }
    return frame;
}

} // namespace PartyWidgets
