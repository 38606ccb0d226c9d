#pragma once

#include <QObject>

class PagedRowsModel;
class QLabel;
class QTableView;
class QWidget;
struct AppContext;

// Ties a report grid of ledger lines to their documents: a double-click or Return opens the
// current line's document through the drill-down (its TranType and TranNo), and a label shows
// the current line's long reference (TranRefLong) as the line moves.
class LineOpener : public QObject
{
    Q_OBJECT
public:
    LineOpener(AppContext& ctx, QTableView* grid, PagedRowsModel* model, QLabel* reference, QWidget* window);

    // Opens the line's document; a row outside the grid opens nothing.
    void open(int row);
    // Shows the current line's reference again (after the grid's rows changed).
    void showCurrent();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AppContext& m_ctx;
    QTableView* m_grid;
    PagedRowsModel* m_model;
    QLabel* m_reference;
    QWidget* m_window;
};
