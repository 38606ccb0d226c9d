/*
 * Offers three kinds of period for an income statement, checks the dates, has
 * IncomeStatementReport compute it and shows the print. The place of a button in m_options stands
 * for its period, so the captions, the grid rows, the connections and period() must keep the same
 * order. build() has to run before preview(), which prints the heading and the rows left in
 * PLSPeriod and m_result.
 */
#include "reports/statements/IncomeStatement.h"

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

IncomeStatement::IncomeStatement(AppContext& ctx, QWidget* parent)
    : StatementDialog(ctx, QStringLiteral("IncomeStatement"), QStringLiteral("Income Statement"), 4, parent)
{
    QGridLayout* grid = this->grid();
    const char* captions[] = {"To &date", "&Upto", "For Period &From"};
    for (int i = 0; i < 3; ++i) {
        m_options[i] = new QRadioButton(QString::fromLatin1(captions[i]), this);
        m_options[i]->setObjectName(QStringLiteral("Period%1").arg(i));
        grid->addWidget(m_options[i], i + 1, 0);
    }
    m_options[0]->setChecked(true);
    const QDate today = QDate::currentDate();
    const bool inYear = today >= ctx.FYStart && today <= ctx.FYEnd;
    // The pickers start disabled because the first option, checked above, takes no date; the
    // connections below enable them with their option.
    auto date = [this](const char* name, const QDate& d) {
        auto* e = DocumentDates::picker(this, QString::fromLatin1(name));
        e->setDate(d);
        e->setEnabled(false);
        return e;
    };
    m_upto = date("DateUpto", inYear ? today : ctx.FYEnd);
    // Within the year both ends of the period start at today, a period of one day; outside it they
    // span the whole year.
    m_from = date("DateFrom", inYear ? today : ctx.FYStart);
    m_to = date("DateTo", inYear ? today : ctx.FYEnd);
    grid->addWidget(m_upto, 2, 1);
    grid->addWidget(m_from, 3, 1);
    auto* to = new QLabel(QStringLiteral("To"), this);
    to->setObjectName(QStringLiteral("Label1"));
    grid->addWidget(to, 3, 2);
    grid->addWidget(m_to, 3, 3);
    grid->addWidget(viewButton(), 4, 3);
    connect(m_options[1], &QRadioButton::toggled, m_upto, &QWidget::setEnabled);
    connect(m_options[2], &QRadioButton::toggled, m_from, &QWidget::setEnabled);
    connect(m_options[2], &QRadioButton::toggled, m_to, &QWidget::setEnabled);
    Dialogs::makeFixed(this);
}

IncomeStatementReport::Period IncomeStatement::period() const
{
    using P = IncomeStatementReport::Period;
    return m_options[2]->isChecked() ? P::FromTo : m_options[1]->isChecked() ? P::Upto : P::ToDate;
}

IncomeStatementReport::Dates IncomeStatement::dates() const
{
    // The dates of disabled pickers go along too; the report reads just those its period needs.
    return {m_upto->date(), m_from->date(), m_to->date()};
}

bool IncomeStatement::checks()
{
    // The report's build() makes the same check but throws, so asking here first turns a refused
    // period into a message.
    const QString refused = IncomeStatementReport::check(period(), dates());
    if (refused.isEmpty())
        return true;
    Msg::info(this, QStringLiteral("Invalid Date"), refused);
    return false;
}

QStringList IncomeStatement::build()
{
    m_result = IncomeStatementReport::build(m_ctx, period(), dates());
    PLSPeriod = m_result.heading;
    return m_result.repairs;
}

void IncomeStatement::preview()
{
    StatementPrint::preview(StatementPrint::incomeStatement(m_ctx, PLSPeriod), m_result.data, this);
}
