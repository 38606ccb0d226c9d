#pragma once

#include "data/Recordset.h"

#include <QDialog>
#include <QSize>
#include <QStringList>

class QLineEdit;
class QPushButton;
class QTableWidget;

// What the account and item finders share: a heading, a search box (SearchBox) whose released
// keys narrow the list, "Refresh" (RefBttn), a read-only grid of whole rows (InvGrid) in which
// a double-click picks the current row, and a hidden box holding the current row's code.
// A finder lists its rows, narrows them and moves its editor to the row picked; the grid's
// captions, widths and hidden columns are its own too.
class FinderDialog : public QDialog
{
    Q_OBJECT
public:
    struct Setup
    {
        QString objectName;  // "ChartofAccounts"
        QString title;       // window title, heading, and the title of a data error
        QString searchLabel; // "Search Account"
        QString codeBox;     // objectName of the hidden code box, "ACode"
        QStringList fields;  // the grid's columns, by the rows' column names
        int codeColumn = 0;  // the grid column the code box follows
        QSize size;
    };

    // Reads the rows again and empties the search box ("Refresh").
    void refresh();

    void done(int result) override;

protected:
    FinderDialog(const Setup& setup, QWidget* parent);

    // The rows listed now; reload() reads them again and may throw DbError.
    virtual Recordset& shownRows() = 0;
    virtual void reload() = 0;
    virtual void searchKeyReleased() = 0;
    // A double-click on the grid: the clicked row is current already.
    virtual void pick() = 0;

    // Lists the rows in the grid and makes the first current.
    void fillGrid();

    bool eventFilter(QObject* watched, QEvent* event) override;

    QLineEdit* m_search = nullptr;
    QPushButton* m_refresh = nullptr;
    QTableWidget* m_grid = nullptr;
    QLineEdit* m_code = nullptr;

private:
    void currentRowChanged();

    const QString m_title;
    const QStringList m_fields;
    const int m_codeColumn;
};
