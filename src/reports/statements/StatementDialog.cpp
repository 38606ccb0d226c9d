/*
 * Lays out the shared frame of a statement dialog and runs View as checks(), then build(), then
 * preview(), with the subclass supplying the steps. The constructor creates and wires the View
 * button but puts only the heading into the grid.
 */
#include "reports/statements/StatementDialog.h"

#include "reports/common/ReportRun.h"
#include "ui/Dialogs.h"
#include "ui/Msg.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

StatementDialog::StatementDialog(AppContext& ctx, const QString& name, const QString& title, int columns,
                                 QWidget* parent)
    : QDialog(parent), m_ctx(ctx)
{
    setObjectName(name);
    setWindowTitle(title);
    m_grid = new QGridLayout(this);
    auto* heading = Dialogs::heading(title, this);
    heading->setObjectName(QStringLiteral("Label2"));
    m_grid->addWidget(heading, 0, 0, 1, columns);
    m_view = new QPushButton(QStringLiteral("View"), this);
    m_view->setObjectName(QStringLiteral("PreviewBttn"));
    m_view->setToolTip(QStringLiteral("Preview ") + title);
    connect(m_view, &QPushButton::clicked, this, &StatementDialog::view);
}

void StatementDialog::view()
{
    if (!checks())
        return;
    m_view->setEnabled(false);
    // build() and preview() share one guarded run, so a build that throws skips the preview and
    // its failure text is shown afterwards.
    const QString failure = ReportRun::failureOf([this] {
        const QStringList repairs = build();
        if (!repairs.isEmpty())
            Msg::info(this, windowTitle(), repairs.join('\n'));
        preview();
    });
    if (!failure.isEmpty())
        Msg::info(this, windowTitle(), failure);
    m_view->setEnabled(true);
}
