#pragma once

#include "reports/statements/IncomeStatementReport.h"
#include "reports/statements/StatementDialog.h"

class QDateEdit;
class QRadioButton;

// Builds the income statement to date, up to a date or for a period, and previews it.
class IncomeStatement : public StatementDialog
{
    Q_OBJECT
public:
    explicit IncomeStatement(AppContext& ctx, QWidget* parent = nullptr);

    // The period heading the print shows under its title.
    QString PLSPeriod;
    const IncomeStatementReport::Result& result() const { return m_result; }

protected:
    // The dates the choice takes are checked first ("Invalid Date").
    bool checks() override;
    QStringList build() override;
    void preview() override;

private:
    IncomeStatementReport::Period period() const;
    IncomeStatementReport::Dates dates() const;

    QRadioButton* m_options[3];
    QDateEdit* m_upto;
    QDateEdit* m_from;
    QDateEdit* m_to;
    IncomeStatementReport::Result m_result;
};
