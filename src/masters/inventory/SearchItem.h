#pragma once

#include "data/Recordset.h"

#include <QDialog>

class QTableWidget;
struct AppContext;

// The item search: the items whose code, name, category, sub-category or brand name contains
// the search text, with selling price, this year's stock balance and unit.
//
// Brought up by name ("SearchItem", modal) from the welcome window: while it loads it takes
// the text of the welcome window's search box (the QLineEdit "SearchBox" inside the widget
// "Navigation"), so the caller only brings it up. A window that holds the text itself may
// construct it with the text instead.
class SearchItem : public QDialog
{
    Q_OBJECT
public:
    // Searches for the text of the welcome window's search box (nothing when there is none).
    explicit SearchItem(AppContext& ctx, QWidget* parent = nullptr);
    SearchItem(AppContext& ctx, const QString& text, QWidget* parent = nullptr);

    // Lists the items for this text again.
    void search(const QString& text);
    QString searchText() const { return m_text; }
    const Recordset& rows() const { return m_rows; }

    // The text of the welcome window's search box; empty when that window is not loaded.
    static QString welcomeSearchText();

    void done(int result) override;

private:
    void fillGrid();

    AppContext& m_ctx;
    QString m_text;
    Recordset m_rows;
    QTableWidget* m_grid = nullptr;
};
