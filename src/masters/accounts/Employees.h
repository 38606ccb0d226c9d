#pragma once

#include "masters/accounts/EmployeeBook.h"

#include <QDialog>
#include <QList>

struct AppContext;
class MatchCombo;
class QCheckBox;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QPushButton;

// Keeps the staff: a list of employees, the boxes of the current one and Add, Save, Cancel,
// Delete. While a change is pending the list, Add and Delete are locked.
// The text boxes are named "EmpTxt0" to "EmpTxt10" by their column (8 is the department
// drop-down `EmpDeptt`).
class Employees : public QDialog
{
    Q_OBJECT
public:
    explicit Employees(AppContext& ctx, QWidget* parent = nullptr);

    void add();
    void save();
    void cancel();
    void remove();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void readList(); // the first employee becomes current
    void readDepartments();
    void showRow(int row);
    void showBlank();
    EmployeeBook::Employee fromControls() const;
    void lock(bool locked);
    void userChanged();

    AppContext& m_ctx;
    QList<EmployeeBook::Employee> m_rows;
    int m_current = -1; // index into m_rows; -1 with none or a new row
    bool m_adding = false;
    bool m_showing = false; // set while a row is being displayed, so it counts as no change

    QListWidget* m_list = nullptr;
    QLineEdit* m_empId = nullptr;
    QList<QLineEdit*> m_txt; // by EmpTxt index; index 8 is null
    QDateEdit* m_dob = nullptr;
    QDateEdit* m_joined = nullptr;
    QDateEdit* m_left = nullptr;
    MatchCombo* m_dept = nullptr;
    QCheckBox* m_status = nullptr;
    QPushButton* m_addBttn = nullptr;
    QPushButton* m_saveBttn = nullptr;
    QPushButton* m_cancelBttn = nullptr;
    QPushButton* m_delBttn = nullptr;
};
