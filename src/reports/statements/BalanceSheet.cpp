/*
 * Lets the user choose the date of a balance sheet, has BalanceSheetReport compute it and shows
 * the print. build() has to run before preview(): it fills TempBS, from which the print rows are
 * read back, and BalOnDate, the heading passed to the print.
 */
#include "reports/statements/BalanceSheet.h"

#include "data/Database.h"
#include "documents/common/DocumentDates.h"
#include "reports/statements/StatementPrint.h"
#include "shell/AppContext.h"
#include "ui/Dialogs.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QPushButton>
#include <QRadioButton>

BalanceSheet::BalanceSheet(AppContext& ctx, QWidget* parent)
    : StatementDialog(ctx, QStringLiteral("BalanceSheet"), QStringLiteral("Balance Sheet"), 2, parent)
{
    QGridLayout* grid = this->grid();
    m_toDate = new QRadioButton(QStringLiteral("&To date"), this);
    m_toDate->setObjectName(QStringLiteral("Period0"));
    m_onDate = new QRadioButton(QStringLiteral("On &Date"), this);
    m_onDate->setObjectName(QStringLiteral("Period1"));
    m_toDate->setChecked(true);
    const QDate today = QDate::currentDate();
    m_dateOn = DocumentDates::picker(this, QStringLiteral("DateOn"));
    // Today when it lies in the financial year, otherwise the year's last day: with a year ending
    // 30 June, opening the window on 5 July offers 30 June.
    m_dateOn->setDate(today >= ctx.FYStart && today <= ctx.FYEnd ? today : ctx.FYEnd);
    m_dateOn->setEnabled(false);
    grid->addWidget(m_toDate, 1, 0);
    grid->addWidget(m_onDate, 2, 0);
    grid->addWidget(m_dateOn, 2, 1);
    grid->addWidget(viewButton(), 3, 1);
    // The button starts unchecked and signals only a change, so the picker had to be disabled by
    // hand above.
    connect(m_onDate, &QRadioButton::toggled, m_dateOn, &QWidget::setEnabled);
    Dialogs::makeFixed(this);
}

QStringList BalanceSheet::build()
{
    // The picker's date is passed in both cases; for ToDate the report does not use it.
    m_result = BalanceSheetReport::build(m_ctx,
                                         m_onDate->isChecked() ? BalanceSheetReport::Period::OnDate
                                                               : BalanceSheetReport::Period::ToDate,
                                         m_dateOn->date());
    BalOnDate = m_result.heading;
    return m_result.repairs;
}

void BalanceSheet::preview()
{
    StatementPrint::preview(StatementPrint::balanceSheet(m_ctx, BalOnDate),
                            BalanceSheetReport::printData(*m_ctx.AppConn), this);
}
