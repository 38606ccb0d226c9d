#pragma once

#include "reports/statements/IncomeStatementReport.h"

#include <QDialog>

class QDateEdit;
class QPushButton;
class QRadioButton;

// Builds the income statement to date, up to a date or for a period, and previews it.
class IncomeStatement : public QDialog
{
    Q_OBJECT
public:
    explicit IncomeStatement(AppContext& ctx, QWidget* parent = nullptr);

    // The period heading the print shows under its title.
    QString PLSPeriod;
    const IncomeStatementReport::Result& result() const { return m_result; }

    // View: checks the dates, builds and previews; a failure is told and View comes back.
    void view();

private:
    AppContext& m_ctx;
    QRadioButton* m_options[3];
    QDateEdit* m_upto;
    QDateEdit* m_from;
    QDateEdit* m_to;
    QPushButton* m_view;
    IncomeStatementReport::Result m_result;
};
