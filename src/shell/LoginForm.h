#pragma once

#include "data/Database.h"

#include <QDialog>
#include <QPointer>

class Parent;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The start-up window: a connection of its own, the users and years with the stored defaults
// preselected, the start-up repairs, then the password check and the hand-over of the window and
// the connection to the main window.
class LoginForm : public QDialog
{
    Q_OBJECT
public:
    explicit LoginForm(const QString& programDir, QWidget* parent = nullptr);
    ~LoginForm() override;

    // Opens the data file named by the connection settings, fills the lists and runs the repairs.
    // On failure the user is told which file and why, nothing is created or changed, and the
    // program should end: returns false.
    bool start();

    // The main window once "Continue" has handed over; null before.
    Parent* mainWindow() const;
    const Database& connection() const { return m_db; }

public slots:
    void done(int result) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void continueClicked();
    void setDefaultClicked();
    void updateButtons();
    void release();

    QString m_programDir;
    Database m_db;
    QPointer<Parent> m_main;

    // Which book was opened: the data file, or user@host:port/database.
    QLabel* m_book = nullptr;
    QComboBox* m_user = nullptr;
    QComboBox* m_year = nullptr;
    QLineEdit* m_pwd = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_setDefault = nullptr;
    QPushButton* m_exit = nullptr;
};
