#pragma once

#include "shell/PrintSettingsStore.h"

#include <QDialog>

struct AppContext;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;

// The print settings of one document kind (sale invoices, purchase orders, delivery challans):
// letterhead or not, the top margin on letterhead, and for sale invoices the paper size and
// the discount column.
class PrintSettings : public QDialog
{
    Q_OBJECT
public:
    PrintSettings(AppContext& ctx, PrintSettingsStore::Kind kind, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showChoice(const PrintSettingsStore::Choice& choice);
    PrintSettingsStore::Choice currentChoice() const;
    void showMargin(bool shown);
    void save();

    AppContext& m_ctx;
    PrintSettingsStore::Kind m_kind;
    QCheckBox* m_head = nullptr;
    QLabel* m_marginLabel = nullptr;
    QLineEdit* m_margin = nullptr;
    QButtonGroup* m_size = nullptr; // sale invoices only
    QButtonGroup* m_type = nullptr; // sale invoices only
};
