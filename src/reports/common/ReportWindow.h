#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QAbstractItemModel;
class QAbstractItemView;
class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QVBoxLayout;
class PagedRowsModel;
namespace Print {
class Layout;
class ReportData;
} // namespace Print
struct AppContext;

// The window every report stands on: its filters on top (check boxes that enable their
// pickers), the Display / Print / Excel buttons, and the result below. A report class derives
// from it, puts its controls into filters() and body(), and supplies:
//   - checks(action): the tests each button makes first, in order; the first that fails is
//     told (information icon) and takes the focus back, and nothing runs;
//   - run(): builds the figures the window shows from the current filters (throws DbError);
//   - print() / exportSheet(): hand the figures of the run just made to a layout or a sheet.
// Each button runs the checks, then run(), then (Print, Excel) print() or exportSheet(), with
// the buttons disabled and the busy pointer up; any failure is told under the window's caption
// and the buttons come back. A print never goes out when its run failed, so it always prints
// the figures it has just built, never an earlier run's.
//
// Printing: print() builds its Print::Layout (print/Layout.h) and hands it with its rows to
// preview(layout, rows); reportData() gives the rows of a paged grid.
// Export: exportSheet() fills a print/XlsxExport (typed columns, amounts as Money; `source` = a
// grid model's reader() streams the rows) and calls exportAndOpen(XlsxExport::tempPath(name),
// this), which shows progress with Cancel on long runs and tells every failure itself.
class ReportWindow : public QWidget
{
    Q_OBJECT
public:
    enum class Action { Display, Print, Excel };
    enum Buttons { DisplayButton = 1, PrintButton = 2, ExcelButton = 4 };

    ReportWindow(AppContext& ctx, const QString& objectName, const QString& caption, int buttons,
                 QWidget* parent = nullptr);

    // What the buttons do; false when a check refused or the run failed.
    bool display() { return act(Action::Display); }
    bool printReport() { return act(Action::Print); }
    bool exportReport() { return act(Action::Excel); }
    bool isBusy() const { return m_busy; }

    QPushButton* button(Action action) const;

    struct Check
    {
        std::function<bool()> passes;
        QString title;
        QString text;
        QWidget* focus = nullptr; // takes the focus when the check fails
    };

    // A check box ("Period From") that enables its pickers when ticked and disables them when not.
    QCheckBox* addOption(const QString& name, const QString& text, const QList<QWidget*>& pickers,
                         bool ticked = false);

protected:
    virtual QList<Check> checks(Action action) const;
    virtual void run() = 0;
    virtual void print() {}
    virtual void exportSheet() {}

    // Layout: filters() (a grid) over the buttons row over body() (the result).
    QGridLayout* filters() const { return m_filters; }
    QHBoxLayout* buttonRow() const { return m_buttons; }
    QVBoxLayout* body() const { return m_body; }

    // A read-only grid over a model, whole rows selected; failures of a paged model's scrolling
    // are told. Its columns fit their texts and the name column takes the spare width
    // (reports/common/ColumnFit).
    QTableView* makeGrid(const QString& name, QAbstractItemModel* model, int nameColumn = -1);

    // The totals under a ledger grid ("LedgerTotals"), added to body(): the current line's
    // reference (TranType) on the left, then "Totals" with the currency and a box per name.
    struct Totals
    {
        QLabel* reference;
        QList<QLineEdit*> boxes;
    };
    Totals addTotals(const QStringList& names);
    // The totals under a report grid ("DetailTotals"): the caption "Totals" (TotLbl), then a box per
    // name; added to body().
    QList<QLineEdit*> addDetailTotals(const QStringList& names);
    // A read-only box for a total, its figure to the right.
    static QLineEdit* totalBox(QWidget* parent, const QString& name);

    // The rows of a run for a print layout, read again from the run's first row; only the
    // fields named (all when none). From LongRun rows on they are read as the layout goes
    // (the model must then outlive the print).
    static constexpr int LongRun = 20000;
    static Print::ReportData reportData(const PagedRowsModel& model, const QStringList& fields = {});

    // Lays the layout over the rows and shows the print preview; a long run shows its progress.
    void preview(const Print::Layout& layout, const Print::ReportData& rows);

    // Reports a failure under the window's caption.
    void tell(const QString& text);

    AppContext& m_ctx;

private:
    bool act(Action action);
    void setBusy(bool busy);

    QString m_caption;
    QGridLayout* m_filters;
    QHBoxLayout* m_buttons;
    QVBoxLayout* m_body;
    QList<QPushButton*> m_actionButtons;
    bool m_busy = false;
};
