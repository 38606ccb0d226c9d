#pragma once

#include "reports/statements/BalanceSheetReport.h"

#include <QDialog>

class QDateEdit;
class QPushButton;
class QRadioButton;

// Builds the balance sheet as on today or a chosen date and previews it.
class BalanceSheet : public QDialog
{
    Q_OBJECT
public:
    explicit BalanceSheet(AppContext& ctx, QWidget* parent = nullptr);

    // The heading the print shows under its title ("As On  ...").
    QString BalOnDate;
    const BalanceSheetReport::Result& result() const { return m_result; }

    // View: builds and previews; a failure is told and View comes back.
    void view();

private:
    AppContext& m_ctx;
    QRadioButton* m_toDate;
    QRadioButton* m_onDate;
    QDateEdit* m_dateOn;
    QPushButton* m_view;
    BalanceSheetReport::Result m_result;
};
