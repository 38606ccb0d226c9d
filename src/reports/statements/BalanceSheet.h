#pragma once

#include "reports/statements/BalanceSheetReport.h"
#include "reports/statements/StatementDialog.h"

class QDateEdit;
class QRadioButton;

// Builds the balance sheet as on today or a chosen date and previews it.
class BalanceSheet : public StatementDialog
{
    Q_OBJECT
public:
    explicit BalanceSheet(AppContext& ctx, QWidget* parent = nullptr);

    // The heading the print shows under its title ("As On  ...").
    QString BalOnDate;
    const BalanceSheetReport::Result& result() const { return m_result; }

protected:
    QStringList build() override;
    void preview() override;

private:
    QRadioButton* m_toDate;
    QRadioButton* m_onDate;
    QDateEdit* m_dateOn;
    BalanceSheetReport::Result m_result;
};
