#pragma once

#include "masters/inventory/InvLocationsTable.h"

#include <QDialog>

struct AppContext;
class QBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The shape the stock locations and brands windows share: a list of names, the boxes of the
// current row, Add, Save and Cancel. Typing starts editing, which locks the list and Add until
// Save or Cancel, so an unsaved change is never saved by moving away from it; Cancel and
// closing drop it.
class InvLocationsDialog : public QDialog
{
    Q_OBJECT
public:
    bool isEditing() const { return m_editing; }
    // The id of the current row; null while a new row is not saved yet or when there is none.
    QVariant currentId() const;

protected:
    InvLocationsDialog(AppContext& ctx, InvLocationsTable::Kind kind, QWidget* parent);

    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    AppContext& m_ctx;
    QBoxLayout* m_buttons = nullptr; // for a window's own buttons

private:
    void reload(const QVariant& currentId = {});
    void showRow(int row);
    void setEditing(bool on);
    void add();
    void save();
    void cancel();

    InvLocationsTable m_table;
    Recordset m_rows;
    int m_current = -1;
    bool m_editing = false;
    bool m_adding = false;

    QListWidget* m_list = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_desc = nullptr;
    QLineEdit* m_id = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
};
