#pragma once

#include <QDialog>

struct AppContext;
class QPushButton;

// Clears the year in use, after a warning, and has the dashboard figures recomputed.
class ClearTransactions : public QDialog
{
    Q_OBJECT
public:
    explicit ClearTransactions(AppContext& ctx, QWidget* parent = nullptr);

private:
    void clearYear();

    AppContext& m_ctx;
    QPushButton* m_clear = nullptr;
};
