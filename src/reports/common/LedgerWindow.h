#pragma once

#include "reports/common/DrillDown.h"
#include "reports/common/PagedRowsModel.h"
#include "reports/common/ReportWindow.h"

#include <functional>

class CodePickBox;
class LineOpener;
class QCheckBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTableView;

// The window of one code's ledger: the code chooser, the period, a paged grid of the lines with
// the balance brought forward above and the totals below, a button to the window that prints
// many ledgers, and a line's document opened on a double-click or Return. Another window may
// open it for a code (context BOpen): it then shows that code's whole year at once. The account
// and item windows give their texts, columns and figures, and any filter of their own.
class LedgerWindow : public ReportWindow
{
    Q_OBJECT
public:
    PagedRowsModel* ledgerModel() const { return m_model; }

    // What the account and item windows give.
    struct Side
    {
        QString name;    // the window's objectName
        QString caption; // and caption
        QString heading; // the text over the filters
        QString select;  // the code chooser's caption
        std::function<CodePickBox*(AppContext&, QWidget* window)> pick;
        int codeWidth;
        QString multiWindow;        // the window the "Print Multiple Ledgers" button brings up
        bool multiGuarded;          // the button is off while that window is not registered
        QStringList broughtForward; // objectNames of the labels over the grid
        QList<PagedRowsModel::Column> columns;
        QString gridName;
        int nameColumn;
        QStringList totals; // objectNames of the total boxes
        QList<DrillDown::Target> targets;
        QString invalidTitle, printText, viewText; // the code check
    };

protected:
    // Makes the heading and the code chooser; the window's own filters follow, then build().
    LedgerWindow(AppContext& ctx, Side side, QWidget* parent);

    // Makes the period on filter row `periodRow` and the rest of the window, and opens on
    // today's period.
    void build(int periodRow);
    // Opened for `code` by another window: unticks the options and shows the year.
    void handOver(const QString& code, const QList<QCheckBox*>& untick = {});

    // Shows the ledger for the filters as the window shows them. Throws DbError.
    virtual void showLedger() = 0;

    QList<Check> checks(Action action) const override;
    void run() override;

    // Empties the grid, the brought-forward labels and the totals before a run.
    void clearShown();
    // Makes the first line current (when there is one) and shows its reference; whether the
    // ledger lists any line.
    bool showFirst();

    CodePickBox* m_pick;
    QCheckBox* m_dateOpt = nullptr;
    QDateEdit* m_from = nullptr;
    QDateEdit* m_to = nullptr;
    QList<QLabel*> m_ob;
    QTableView* m_grid = nullptr;
    PagedRowsModel* m_model = nullptr;
    Totals m_totals{};
    // The current line's document opens in its own window (double-click, Return).
    LineOpener* m_lines = nullptr;
    QPushButton* m_multi = nullptr;

private:
    Side m_side;
    QLabel* m_heading;
    QLabel* m_select;
};
