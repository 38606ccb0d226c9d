#pragma once

#include "shell/UserRightsMatrix.h"

#include <QDialog>

struct AppContext;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

// The rights matrix, one operator at a time: every right with the chosen operator's status;
// a double-click flips it, and Save writes every change made, for any operator, at once.
class UserRights : public QDialog
{
    Q_OBJECT
public:
    explicit UserRights(AppContext& ctx, QWidget* parent = nullptr);

    const UserRightsMatrix& matrix() const { return m_matrix; }

private:
    void reload();
    void fillGrid();
    void showCell(int row, int op);
    void operatorChosen();
    void toggleRow(int row);
    void saveClicked();
    // The chosen user id when it names an operator column, else 0.
    int chosenOperator() const;

    AppContext& m_ctx;
    UserRightsMatrix m_matrix;
    QComboBox* m_logins = nullptr;
    QLineEdit* m_uid = nullptr;
    QTableWidget* m_grid = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
};
