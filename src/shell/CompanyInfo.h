#pragma once

#include "shell/CompanyInfoRecord.h"

#include <QDialog>

#include <array>

struct AppContext;
class QLineEdit;
class QPushButton;

// The business details. Save writes the row and the context's business lines and closes;
// Cancel, Esc or the close box drop the edits.
class CompanyInfo : public QDialog
{
    Q_OBJECT
public:
    explicit CompanyInfo(AppContext& ctx, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void read();
    void saveClicked();
    void cancelClicked();

    AppContext& m_ctx;
    std::array<QLineEdit*, CompanyInfoRecord::FieldCount> m_info{};
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
};
