#pragma once

#include "reports/common/ReportWindow.h"
#include "reports/common/TradeFilter.h"

#include <QDate>
#include <QList>
#include <QObject>

#include <functional>

class CodePickBox;
class MatchCombo;
class QCheckBox;
class QDateEdit;
class QGridLayout;
struct AppContext;

// The filter panel of the sale and purchase reports: party, employee, party type (when the
// report has it) and period; on the sale side also business sector, department, main and sub
// region; on the item reports (`categories`) also item category and sub-category. Each filter has
// its check box (SelectionOpt0 to SelectionOpt9, by the index the report gives it) that enables its
// controls; the sub region box goes with the main region, the sub-category's with the category. The report
// places the panel, asks it for the checks of its ticked filters and reads the filter it sets.
class TradeFilterPanel : public QObject
{
    Q_OBJECT
public:
    // Makes a check box that enables its pickers (the report's ReportWindow::addOption).
    using AddOption =
        std::function<QCheckBox*(const QString& name, const QString& text, const QList<QWidget*>& pickers)>;
    enum Index {
        Party = 0,
        Employee = 1,
        PartyType = 2,
        Period = 3,
        Sector = 4,
        Department = 5,
        Region1 = 6,
        Region2 = 7,
        Category = 8,
        SubCategory = 9
    };

    TradeFilterPanel(AppContext& ctx, QWidget* window, TradeSide side, bool partyType,
                     const AddOption& addOption, bool categories = false);

    // Lays the controls out from grid row `row` on: the party, employee, party type, period and
    // item category rows in columns 0 to 3, the sale side's filters beside them in columns 4 and 5.
    void place(QGridLayout* grid, int row) const;

    // The filters as the ticked boxes and their controls give them.
    TradeFilter filter() const;
    // The checks of the ticked filters in the order they are tested (item category and
    // sub-category, party type, party, main and sub region, sector, department, employee), each told as
    // "Select a valid <filter> to <verb> <noun>" ("view" or "print" by filter, as the report words it;
    // "report", "analysis").
    QList<ReportWindow::Check> checks(const QString& noun, const std::function<QString(Index)>& verb) const;

    QCheckBox* option(Index index) const { return m_opts.value(index); } // null: not in the panel
    CodePickBox* party() const { return m_party; }
    QDateEdit* from() const { return m_from; }
    QDateEdit* to() const { return m_to; }
    bool period() const;

private:
    void listSubRegions();

    AppContext& m_ctx;
    QWidget* m_window;
    TradeSide m_side;
    QList<QCheckBox*> m_opts; // by index
    CodePickBox* m_party = nullptr;
    MatchCombo* m_employees = nullptr;
    MatchCombo* m_types = nullptr;
    MatchCombo* m_sectors = nullptr;
    MatchCombo* m_departments = nullptr;
    MatchCombo* m_regions1 = nullptr;
    MatchCombo* m_regions2 = nullptr;
    MatchCombo* m_categories = nullptr;
    MatchCombo* m_subCategories = nullptr;
    QDateEdit* m_from = nullptr;
    QDateEdit* m_to = nullptr;
};
