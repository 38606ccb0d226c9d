#pragma once

#include <QDialog>

struct AppContext;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The administrator's list of logins: add one, rename one, or empty a login's password so
// that its user sets a new one.
class UserLogins : public QDialog
{
    Q_OBJECT
public:
    explicit UserLogins(AppContext& ctx, QWidget* parent = nullptr);

    // The id of the login shown (the new one's while adding).
    int currentId() const { return m_id; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reload(int keepId);
    void showLogin(int row);
    void setBrowsing(bool browsing);
    void addClicked();
    void saveClicked();
    void cancelClicked();
    void resetClicked();
    void nameEdited();

    AppContext& m_ctx;
    QListWidget* m_list = nullptr;
    QLineEdit* m_login = nullptr;
    QLineEdit* m_userId = nullptr;
    QLabel* m_type = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_reset = nullptr;
    int m_id = 0;
    bool m_adding = false;
};
