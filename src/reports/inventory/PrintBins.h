#pragma once

#include "print/ReportData.h"
#include "reports/common/ReportWindow.h"
#include "reports/inventory/StockBinMultiPrint.h"

#include <optional>

class CodePickBox;
class MatchCombo;
class OneShotTimer;
class QCheckBox;
class QDateEdit;
class QLabel;
class QRadioButton;

// "Print Inventory Ledgers": prints the item ledgers of all items, of a category or sub-category,
// or of a range of codes, for the year or a period, each optionally on a new page. On opening it
// first rewrites the stored running stock balances of the year, which the print shows, and only
// then offers its options; when the rewrite fails it says so and offers nothing.
class PrintBins : public ReportWindow
{
    Q_OBJECT
public:
    explicit PrintBins(AppContext& ctx, QWidget* parent = nullptr);

    // Runs the rewrite due after opening (tests fire it instead of waiting).
    OneShotTimer* rewriteTimer() const { return m_timer; }

protected:
    QList<Check> checks(Action action) const override;
    void run() override;
    void print() override;

private:
    enum Choice { All = 0, Category = 1, Range = 2 };
    Choice choice() const;
    void rewriteBalances();
    void choose(Choice c);

    QLabel* m_wait;
    QLabel* m_wait2;
    QWidget* m_frame;
    QRadioButton* m_options[3];
    MatchCombo* m_main;
    QCheckBox* m_subOpt;
    MatchCombo* m_sub;
    CodePickBox* m_pick;
    QCheckBox* m_periodOpt;
    QDateEdit* m_from;
    QDateEdit* m_to;
    QCheckBox* m_newPage;
    OneShotTimer* m_timer;
    std::optional<Print::ReportData> m_data;
    StockBinMultiPrint::Options m_shown;
};
