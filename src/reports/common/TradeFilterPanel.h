#pragma once

#include "reports/common/ReportWindow.h"
#include "reports/common/TradeFilter.h"

#include <QDate>
#include <QList>
#include <QObject>

#include <functional>
#include <initializer_list>

class CodePickBox;
class MatchCombo;
class QCheckBox;
class QDateEdit;
class QGridLayout;
class Recordset;
struct AppContext;

// The filter panel of the reports over one side's documents: party, employee, party type and
// period; the sale reports add business sector, department, main and sub region, the item
// reports item category and sub-category. Each filter has its check box (SelectionOpt0 to
// SelectionOpt9, by its index) that enables its controls; the sub region box goes with the main
// region, the sub-category's with the category. The report places the panel, asks it for the
// checks of its ticked filters and reads the filter it sets.
class TradeFilterPanel : public QObject
{
    Q_OBJECT
public:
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

    // The filters a panel holds. The sub region comes only with the main region and the
    // sub-category only with the category.
    class Filters
    {
    public:
        Filters(std::initializer_list<Index> held);
        bool has(Index i) const { return (m_bits >> i) & 1u; }
        Filters& add(Index i);

    private:
        unsigned m_bits = 0;
    };
    // Party, employee, party type and period.
    static Filters parties();
    // A trade report's: party, employee, the party type when `partyType`, period; the sale side's
    // sector, department and regions; the item category and sub-category when `categories`.
    static Filters trade(TradeSide side, bool partyType, bool categories);

    TradeFilterPanel(AppContext& ctx, ReportWindow* window, TradeSide side, const Filters& filters);

    // Lays the controls out from grid row `row` on: the filters of `order` (by default party,
    // employee, party type, period, item category, sub-category), those the panel holds, a row each in
    // columns 0 to 3; the sale side's sector, department and regions beside them in columns 4 and 5.
    void place(QGridLayout* grid, int row, const QList<Index>& order = {}) const;

    // The filters as the ticked boxes and their controls give them.
    TradeFilter filter() const;
    // The checks of the ticked filters in the order they are tested (item category and
    // sub-category, party type, party, main and sub region, sector, department, employee), each told as
    // "Select a valid <filter> to <verb> <noun>" ("view" or "print" by filter, as the report words it;
    // "report", "analysis").
    QList<ReportWindow::Check> checks(const QString& noun, const std::function<QString(Index)>& verb) const;
    // The same worded for the button: the party's, the employee's and the item categories' by the
    // button, the others' "view" on every button.
    QList<ReportWindow::Check> checks(const QString& noun, ReportWindow::Action action) const;
    // "print" on Print, "view" on the other buttons.
    static QString verbOf(ReportWindow::Action action);

    // The period date box ("dd-MM-yyyy", a calendar, 1 January 2000 to 31 December 2030) and a
    // drop-down over (id, name) rows, as every filter panel makes them.
    static QDateEdit* dateBox(QWidget* parent, const QString& name, const QDate& date);
    static MatchCombo* listBox(QWidget* parent, const QString& name, const Recordset& rows, const QString& id,
                               const QString& shown);

    QCheckBox* option(Index index) const { return m_opts.value(index); } // null: not in the panel
    CodePickBox* party() const { return m_party; }
    QDateEdit* from() const { return m_from; }
    QDateEdit* to() const { return m_to; }
    bool period() const;

private:
    void listSubRegions();
    MatchCombo* list(Index i) const; // the drop-down of a filter that has one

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
