#include "reports/statements/BalanceSheet.h"

#include "data/Database.h"
#include "documents/common/DocumentDates.h"
#include "reports/statements/StatementPrint.h"
#include "shell/AppContext.h"
#include "ui/Dialogs.h"
#include "ui/Msg.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

BalanceSheet::BalanceSheet(AppContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("BalanceSheet"));
    setWindowTitle(QStringLiteral("Balance Sheet"));
    auto* grid = new QGridLayout(this);
    auto* title = Dialogs::heading(QStringLiteral("Balance Sheet"), this);
    title->setObjectName(QStringLiteral("Label2"));
    grid->addWidget(title, 0, 0, 1, 2);
    m_toDate = new QRadioButton(QStringLiteral("&To date"), this);
    m_toDate->setObjectName(QStringLiteral("Period0"));
    m_onDate = new QRadioButton(QStringLiteral("On &Date"), this);
    m_onDate->setObjectName(QStringLiteral("Period1"));
    m_toDate->setChecked(true);
    const QDate today = QDate::currentDate();
    m_dateOn = DocumentDates::picker(this, QStringLiteral("DateOn"));
    m_dateOn->setDate(today >= ctx.FYStart && today <= ctx.FYEnd ? today : ctx.FYEnd);
    m_dateOn->setEnabled(false);
    m_view = new QPushButton(QStringLiteral("View"), this);
    m_view->setObjectName(QStringLiteral("PreviewBttn"));
    m_view->setToolTip(QStringLiteral("Preview Balance Sheet"));
    grid->addWidget(m_toDate, 1, 0);
    grid->addWidget(m_onDate, 2, 0);
    grid->addWidget(m_dateOn, 2, 1);
    grid->addWidget(m_view, 3, 1);
    connect(m_onDate, &QRadioButton::toggled, m_dateOn, &QWidget::setEnabled);
    connect(m_view, &QPushButton::clicked, this, &BalanceSheet::view);
    Dialogs::makeFixed(this);
}

void BalanceSheet::view()
{
    m_view->setEnabled(false);
    try {
        m_result = BalanceSheetReport::build(m_ctx,
                                             m_onDate->isChecked() ? BalanceSheetReport::Period::OnDate
                                                                   : BalanceSheetReport::Period::ToDate,
                                             m_dateOn->date());
        BalOnDate = m_result.heading;
        if (!m_result.repairs.isEmpty())
            Msg::info(this, windowTitle(), m_result.repairs.join('\n'));
        StatementPrint::preview(StatementPrint::balanceSheet(m_ctx, BalOnDate),
                                BalanceSheetReport::printData(*m_ctx.AppConn), this);
    } catch (const DbError& e) {
        Msg::info(this, windowTitle(), e.text());
    }
    m_view->setEnabled(true);
}
