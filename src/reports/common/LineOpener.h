#pragma once

#include "reports/common/DrillDown.h"

#include <QObject>
#include <QVariant>

#include <functional>

class PagedRowsModel;
class QLabel;
class QTableView;
class QWidget;
struct AppContext;

// Ties a report grid of ledger lines to their documents: a double-click or Return opens the
// current line's document through the drill-down (its TranType and TranNo), and a label, when
// given, shows the current line's long reference (TranRefLong) as the line moves.
class LineOpener : public QObject
{
    Q_OBJECT
public:
    // A field of a grid row, by name.
    using Value = std::function<QVariant(int row, const QString& field)>;

    // `table`: which window each document type opens (the drill-down's own by default).
    LineOpener(AppContext& ctx, QTableView* grid, Value value, QLabel* reference, QWidget* window,
               const QList<DrillDown::Target>& table = DrillDown::targets());
    LineOpener(AppContext& ctx, QTableView* grid, PagedRowsModel* model, QLabel* reference, QWidget* window,
               const QList<DrillDown::Target>& table = DrillDown::targets());

    // Opens the line's document; a row outside the grid opens nothing.
    void open(int row);
    // Shows the current line's reference again (after the grid's rows changed).
    void showCurrent();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AppContext& m_ctx;
    QTableView* m_grid;
    Value m_value;
    QLabel* m_reference;
    QWidget* m_window;
    QList<DrillDown::Target> m_table;
};
