/*
 * Lets the user choose a scope and optional limits, then shows the profit rows in a grid with
 * totals and prints them by sub-category. The constructor builds the controls, fills the lists
 * from the database and connects the signals that keep the category controls in step. checks()
 * describes what must be chosen for an action, and filter() turns the controls into a query
 * filter. run() keeps that filter in m_run with the rows it shows, and print() works from m_run
 * and not from the controls.
 */
#include "reports/inventory/ItemSaleProfit.h"

#include "data/Database.h"
#include "documents/common/DocumentDates.h"
#include "print/Format.h"
#include "reports/common/CodePickBox.h"
#include "reports/common/PeriodEnd.h"
#include "reports/common/CategoryLists.h"
#include "reports/inventory/ItemProfitsPrint.h"
#include "shell/AppContext.h"
#include "ui/MatchCombo.h"
#include "ui/RecordsetModel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Makes a list that starts disabled, because each one belongs to an option that is off when the
// window opens.
MatchCombo* list(QWidget* parent, const QString& name)
{
    auto* combo = new MatchCombo(parent);
    combo->setObjectName(name);
    combo->setEnabled(false);
    return combo;
}

} // namespace

ItemSaleProfit::ItemSaleProfit(AppContext& ctx, QWidget* parent)
    : ReportWindow(ctx, QStringLiteral("ItemSaleProfit"), QStringLiteral("Item-Wise Profits"),
                   DisplayButton | PrintButton, parent)
{
    auto* title = new QLabel(QStringLiteral("Item-Wise Profits"), this);
    title->setObjectName(QStringLiteral("TitleLbl"));
    QFont f = title->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    title->setFont(f);

    m_all = new QRadioButton(QStringLiteral("All Inventory Items"), this);
    m_all->setObjectName(QStringLiteral("AllOpt"));
    m_select = new QRadioButton(QStringLiteral("Select Category"), this);
    m_select->setObjectName(QStringLiteral("SelectOpt"));
    auto* scope = new QButtonGroup(this);
    scope->addButton(m_all);
    scope->addButton(m_select);
    // Set before the toggled signal is connected further down, so chooseScope() does not run for
    // it. The starting state is therefore set by hand: the category and sub-category controls are
    // created disabled.
    m_all->setChecked(true);
    m_cat = list(this, QStringLiteral("Cat"));
    m_subOpt = new QCheckBox(QStringLiteral("Sub Category"), this);
    m_subOpt->setObjectName(QStringLiteral("SubTypeOpt"));
    m_subOpt->setEnabled(false);
    m_sub = list(this, QStringLiteral("SubList"));
    m_brand = list(this, QStringLiteral("SubCat"));
    // The brand, customer, employee and period options hand their inputs to addOption(). Only the
    // category and sub-category lists are enabled by code in this class.
    m_brandOpt = addOption(QStringLiteral("SelectSub"), QStringLiteral("Brand Name"), {m_brand});

    // Customers are offered; any account typed in full is named.
    m_party = CodePickBox::accounts(ctx, this, CodePickBox::Single, {120},
                                    {{QStringLiteral("ACodeTxt")},
                                     {QStringLiteral("Acc")},
                                     QStringLiteral("AccCodeList"),
                                     QStringLiteral("AListTimer")});
    m_partyOpt = addOption(QStringLiteral("SelectionOpt0"), QStringLiteral("Customer"),
                           {m_party->codeBox(), m_party->nameBox()});
    m_party->codeBox()->setAlignment(Qt::AlignCenter);
    m_party->nameBox()->setAlignment(Qt::AlignCenter);
    m_emp = list(this, QStringLiteral("EmployeeList"));
    m_empOpt = addOption(QStringLiteral("SelectionOpt1"), QStringLiteral("Employee"), {m_emp});
    m_from = DocumentDates::picker(this, QStringLiteral("DateFrom"));
    m_to = DocumentDates::picker(this, QStringLiteral("DateTo"));
    m_periodOpt = addOption(QStringLiteral("SelectionOpt3"), QStringLiteral("Period From"), {m_from, m_to});
    // The dates are filled although the period is unticked; they narrow nothing until its box is
    // ticked, as filter() passes that state along.
    const PeriodEnd::Span opening = PeriodEnd::opening(ctx);
    m_from->setDate(opening.from);
    m_to->setDate(opening.to);

    QGridLayout* g = filters();
    g->addWidget(title, 0, 0, 1, 4);
    g->addWidget(m_all, 1, 0);
    g->addWidget(m_select, 2, 0);
    g->addWidget(m_cat, 2, 1, 1, 3);
    g->addWidget(m_subOpt, 3, 0);
    g->addWidget(m_sub, 3, 1, 1, 3);
    g->addWidget(m_brandOpt, 4, 0);
    g->addWidget(m_brand, 4, 1, 1, 3);
    g->addWidget(m_partyOpt, 5, 0);
    g->addWidget(m_party->codeBox(), 5, 1);
    g->addWidget(m_party->nameBox(), 5, 2, 1, 2);
    g->addWidget(m_empOpt, 6, 0);
    g->addWidget(m_emp, 6, 1, 1, 3);
    g->addWidget(m_periodOpt, 7, 0);
    g->addWidget(m_from, 7, 1);
    g->addWidget(new QLabel(QStringLiteral("To"), this), 7, 2, Qt::AlignRight);
    g->addWidget(m_to, 7, 3);

    // The lists are read while the window is being built, so the connection has to be open by
    // then.
    const Database& db = *ctx.AppConn;
    CategoryLists::fillCategories(db, m_cat);
    m_brand->setRows(
        db.query(QStringLiteral("SELECT BrandID, BrandName FROM Brands ORDER BY BrandName, BrandID")),
        QStringLiteral("BrandID"), QStringLiteral("BrandName"));
    // Leaves no brand picked, so that one has to be chosen on purpose after ticking the option;
    // the employee list is treated alike.
    m_brand->setCurrentIndex(-1);
    m_emp->setRows(db.query(QStringLiteral("SELECT EmpID, EmpName FROM Employees ORDER BY EmpName, EmpID")),
                   QStringLiteral("EmpID"), QStringLiteral("EmpName"));
    m_emp->setCurrentIndex(-1);
    // Follows the edit text, so typing a category updates the sub-category list just as picking
    // one does. It is connected after the categories are filled, so the filling does not trigger
    // it.
    connect(m_cat, &QComboBox::editTextChanged, this,
            [this] { CategoryLists::followCategory(*m_ctx.AppConn, m_cat, m_sub); });
    // One connection is enough for both buttons: they exclude each other in the button group, so
    // m_all changes whenever the choice does.
    connect(m_all, &QRadioButton::toggled, this, [this] { chooseScope(); });
    connect(m_subOpt, &QCheckBox::toggled, m_sub, &QWidget::setEnabled);

    const Qt::Alignment c = Qt::AlignHCenter | Qt::AlignVCenter;
    const Qt::Alignment r = Qt::AlignRight | Qt::AlignVCenter;
    // Each entry names the column of the query's rows it shows. CatID and SubCatID are in those
    // rows too but get no grid column.
    m_model = new RecordsetModel({{"       Item Code", "ItemCode", {}, c},
                                  {"Item Name", "ItemName", {}, Qt::AlignLeft | Qt::AlignVCenter},
                                  {"       Quantity", "QtySold", Format::Plain, c},
                                  {"   Unit", "Unit", {}, c},
                                  {"      Unit Cost", "ValuationCost2", Format::Plain, r},
                                  {"    Total Cost", "TtlCost", Format::Plain, r},
                                  {"    Sales Value", "SaleValue", Format::Plain, r},
                                  {"   Profit / (Loss)", "Profit", Format::Plain, r}},
                                 this);
    m_grid = makeGrid(QStringLiteral("DetailGrid"), m_model, 1);
    body()->addWidget(m_grid, 1);

    auto* totals = new QWidget(this);
    totals->setObjectName(QStringLiteral("DetailTotals"));
    auto* row = new QHBoxLayout(totals);
    auto* label = new QLabel(QStringLiteral("Totals ") + ctx.CurrencySymbol, totals);
    label->setObjectName(QStringLiteral("TotLbl"));
    row->addStretch(1);
    row->addWidget(label);
    // Filled by run() from the same rows as the grid, and empty of results until then.
    m_cost = totalBox(totals, QStringLiteral("cTtl"));
    m_sale = totalBox(totals, QStringLiteral("STtl"));
    m_profit = totalBox(totals, QStringLiteral("pTtl"));
    row->addWidget(m_cost);
    row->addWidget(m_sale);
    row->addWidget(m_profit);
    body()->addWidget(totals);

    // The costs the report multiplies are worked out again once, shortly after it opens.
    AppContext::arm(ctx.CostTimer);
}

// Brings the category controls in line with the chosen button. It reads m_select, which already
// has its new state when m_all reports the change.
void ItemSaleProfit::chooseScope()
{
    const bool select = m_select->isChecked();
    m_cat->setEnabled(select);
    m_sub->setEnabled(false);
    if (select) {
        m_subOpt->setEnabled(true);
    } else {
        // If the box was ticked, this also disables the sub-category list through the toggled
        // connection made in the constructor.
        m_subOpt->setChecked(false);
    }
}

const Recordset& ItemSaleProfit::rows() const
{
    return m_model->rows();
}

// A condition returns true when the action may go ahead, so an option that is off passes at once.
// The lambdas read the controls when they are called, not when the list is built. Category and
// sub-category exclude each other: with the sub-category box ticked only m_sub has to match,
// because filter() then ignores the category.
QList<ReportWindow::Check> ItemSaleProfit::checks(Action action) const
{
    // Completes the brand, party and employee messages through %1.
    const QString verb = action == Action::Print ? QStringLiteral("print") : QStringLiteral("view");
    return {
        {[this] { return !m_select->isChecked() || !m_subOpt->isChecked() || m_sub->matches(); },
         QStringLiteral("Select Sub Inventory Category"),
         QStringLiteral("Select sub inventory category to view analysis."), m_sub},
        {[this] { return !m_select->isChecked() || m_subOpt->isChecked() || m_cat->matches(); },
         QStringLiteral("Select Category"), QStringLiteral("Select an inventory category to view analysis."),
         m_cat},
        {[this] { return !m_brandOpt->isChecked() || m_brand->matches(); },
         QStringLiteral("Select Brand Name"), QStringLiteral("Select brand name to %1 analysis.").arg(verb),
         m_brand},
        {[this] { return !m_partyOpt->isChecked() || m_party->hasCode(); }, QStringLiteral("Invalid Party"),
         QStringLiteral("Select a valid party to %1 analysis").arg(verb), m_party->codeBox()},
        {[this] { return !m_empOpt->isChecked() || m_emp->matches(); }, QStringLiteral("Invalid Employee"),
         QStringLiteral("Select a valid employee to %1 analysis").arg(verb), m_emp},
    };
}

// An unticked option leaves its value null, which the query takes as no limit. The lists are read
// through matchedId(), so checks() should have passed first.
ItemProfitQuery::Filter ItemSaleProfit::filter() const
{
    using Scope = ItemProfitQuery::Filter::Scope;
    ItemProfitQuery::Filter f;
    if (m_select->isChecked()) {
        if (m_subOpt->isChecked()) {
            f.scope = Scope::SubCategory;
            f.subCatId = m_sub->matchedId();
        } else {
            f.scope = Scope::Category;
            f.catId = m_cat->matchedId();
        }
    }
    if (m_brandOpt->isChecked())
        f.brandId = m_brand->matchedId();
    // toLongLong() gives 0 for text that is not a number, and 0 is not null: the query would then
    // look for party 0 instead of leaving the condition out. The hasCode() check comes before
    // this.
    if (m_partyOpt->isChecked())
        f.partyCode = m_party->code().toLongLong();
    if (m_empOpt->isChecked())
        f.empId = m_emp->matchedId();
    f.period = m_periodOpt->isChecked();
    // Copied whether or not the period is on; the query reads them only when f.period is true.
    f.from = m_from->date();
    f.to = m_to->date();
    return f;
}

void ItemSaleProfit::run()
{
    m_party->hideList();
    // Kept for print(), so changing a control after this does not alter what is printed until the
    // next run.
    m_run = filter();
    const Recordset rows = ItemProfitQuery::rows(*m_ctx.AppConn, m_ctx.FYID, m_run);
    m_model->setRows(rows);
    // Adds up the very rows given to the grid, so the boxes and the grid cannot come from
    // different reads.
    const ItemProfitQuery::Totals t = ItemProfitQuery::Totals::of(rows);
    m_cost->setText(Format::number(t.cost, Format::Entry));
    m_sale->setText(Format::number(t.sale, Format::Entry));
    m_profit->setText(Format::number(t.profit, Format::Entry));
}

// Queries again with the stored filter, so the figures are those of the database at print time.
// Before the first run() m_run holds its defaults: all items and no period. The last heading value
// is the end date named when there is no period.
void ItemSaleProfit::print()
{
    preview(ItemProfitsPrint::layout(m_ctx, {m_run.period, m_run.from, m_run.to, PeriodEnd::of(m_ctx)}),
            ItemProfitsPrint::data(*m_ctx.AppConn, m_ctx.FYID, m_run));
}
