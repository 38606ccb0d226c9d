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

IncomeStatement::IncomeStatement(AppContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("IncomeStatement"));
    setWindowTitle(QStringLiteral("Income Statement"));
    auto* grid = new QGridLayout(this);
    auto* title = Dialogs::heading(QStringLiteral("Income Statement"), this);
    title->setObjectName(QStringLiteral("Label2"));
    grid->addWidget(title, 0, 0, 1, 4);
    const char* captions[] = {"To &date", "&Upto", "For Period &From"};
    for (int i = 0; i < 3; ++i) {
        m_options[i] = new QRadioButton(QString::fromLatin1(captions[i]), this);
        m_options[i]->setObjectName(QStringLiteral("Period%1").arg(i));
        grid->addWidget(m_options[i], i + 1, 0);
    }
    m_options[0]->setChecked(true);
    const QDate today = QDate::currentDate();
    const bool inYear = today >= ctx.FYStart && today <= ctx.FYEnd;
    auto date = [this](const char* name, const QDate& d) {
        auto* e = DocumentDates::picker(this, QString::fromLatin1(name));
        e->setDate(d);
        e->setEnabled(false);
        return e;
    };
    m_upto = date("DateUpto", inYear ? today : ctx.FYEnd);
    m_from = date("DateFrom", inYear ? today : ctx.FYStart);
    m_to = date("DateTo", inYear ? today : ctx.FYEnd);
    grid->addWidget(m_upto, 2, 1);
    grid->addWidget(m_from, 3, 1);
    auto* to = new QLabel(QStringLiteral("To"), this);
    to->setObjectName(QStringLiteral("Label1"));
    grid->addWidget(to, 3, 2);
    grid->addWidget(m_to, 3, 3);
    m_view = new QPushButton(QStringLiteral("View"), this);
    m_view->setObjectName(QStringLiteral("PreviewBttn"));
    m_view->setToolTip(QStringLiteral("Preview Income Statement"));
    grid->addWidget(m_view, 4, 3);
    connect(m_options[1], &QRadioButton::toggled, m_upto, &QWidget::setEnabled);
    connect(m_options[2], &QRadioButton::toggled, m_from, &QWidget::setEnabled);
    connect(m_options[2], &QRadioButton::toggled, m_to, &QWidget::setEnabled);
    connect(m_view, &QPushButton::clicked, this, &IncomeStatement::view);
    Dialogs::makeFixed(this);
}

void IncomeStatement::view()
{
    using P = IncomeStatementReport::Period;
    const P period = m_options[2]->isChecked() ? P::FromTo : m_options[1]->isChecked() ? P::Upto : P::ToDate;
    const IncomeStatementReport::Dates dates{m_upto->date(), m_from->date(), m_to->date()};
    const QString refused = IncomeStatementReport::check(period, dates);
    if (!refused.isEmpty()) {
        Msg::info(this, QStringLiteral("Invalid Date"), refused);
        return;
    }
    m_view->setEnabled(false);
    try {
        m_result = IncomeStatementReport::build(m_ctx, period, dates);
        PLSPeriod = m_result.heading;
        if (!m_result.repairs.isEmpty())
            Msg::info(this, windowTitle(), m_result.repairs.join('\n'));
        StatementPrint::preview(StatementPrint::incomeStatement(m_ctx, PLSPeriod), m_result.data, this);
    } catch (const DbError& e) {
        Msg::info(this, windowTitle(), e.text());
    }
    m_view->setEnabled(true);
}
