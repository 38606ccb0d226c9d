#pragma once

#include <QDialog>

struct AppContext;
class QComboBox;
class QLineEdit;
class QPushButton;

// Changes a login password. An operator changes only his own; the administrator may choose
// any user but must still type that user's current password.
class Password : public QDialog
{
    Q_OBJECT
public:
    explicit Password(AppContext& ctx, QWidget* parent = nullptr);

private:
    void save();
    int targetUser() const;

    AppContext& m_ctx;
    QComboBox* m_user = nullptr;
    QLineEdit* m_old = nullptr;
    QLineEdit* m_new = nullptr;
    QLineEdit* m_new2 = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
};
