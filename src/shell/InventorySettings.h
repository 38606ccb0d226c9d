#pragma once

#include <QDialog>

struct AppContext;
class QButtonGroup;

// Chooses the document on which stock leaves: sale invoices or delivery challans.
class InventorySettings : public QDialog
{
    Q_OBJECT
public:
    explicit InventorySettings(AppContext& ctx, QWidget* parent = nullptr);

private:
    void save();

    AppContext& m_ctx;
    QButtonGroup* m_in = nullptr;
    QButtonGroup* m_out = nullptr;
};
