/*
 * Shows the sale or purchase lines of one item in a paged grid with five totals below it, and
 * prints them. The constructor builds the item picker, the filter panel and the grid; checks()
 * gives the conditions for an action with their messages. run() reads the item and filter once,
 * takes the totals from the query and hands the model a source that fetches the rows page by page.
 * print() joins the item name kept by run() and the panel's period with the model's rows.
 */
#include "reports/analysis/ItemAnalysisWindow.h"

#include "print/Format.h"
#include "print/ReportData.h"
#include "reports/analysis/AnalysisPrint.h"
#include "reports/common/CodePickBox.h"
#include "reports/common/DrillDown.h"
#include "reports/common/ItemLedgerLink.h"
#include "reports/common/LineOpener.h"
#include "reports/common/PagedRowsModel.h"
#include "reports/common/TradeFilterPanel.h"
#include "shell/AppContext.h"
#include "shell/Rights.h"
#include "shell/WindowHost.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

constexpr int BalancesRight = 236;

QList<PagedRowsModel::Column> columns(bool sale)
{
    const QString plain = Format::Plain;
    // The purchase side shows D1, the vendor's invoice number, which is also what the query orders
    // its rows by after the date; the sale side does the same with the document reference.
    return {{"Invoice No.", sale ? "TranRefShort" : "D1", {}, Qt::AlignHCenter},
            {"Date", "TranDate", QStringLiteral("dd/MM/yyyy"), Qt::AlignHCenter},
            {sale ? "Customer" : "Vendor", "Text1", {}},
            {"Quantity", "Crtns", plain, Qt::AlignHCenter},
            {"Bonus", "Bonuss", plain, Qt::AlignHCenter},
            {"Rate", "Rate", plain, Qt::AlignRight},
            {"Gross Amount", "GrossAmount", plain, Qt::AlignRight},
            {"Discount", "DiscAmount", plain, Qt::AlignRight},
            {"Net Amount", "AmtExclTax", plain, Qt::AlignRight}};
}

// The invoices and returns of the side open; the sales tax documents open nothing.
QList<DrillDown::Target> openedTypes(TradeSide side)
{
    const TradeSql::Sides s = TradeSql::types(side);
    QList<DrillDown::Target> out;
    // Both types must have a drill-down target, as the result is dereferenced at once.
    for (const int type : {s.main, s.returned})
        out << *DrillDown::targetOf(type);
    return out;
}

QLineEdit* hiddenBox(QWidget* parent, const QString& name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->hide();
    return box;
}

} // namespace

// The query keeps a reference to the connection, and a copy of the query goes into the model's
// source. So ctx.AppConn must be set before the window is made and must outlive it.
ItemAnalysisWindow::ItemAnalysisWindow(AppContext& ctx, TradeSide side, QWidget* parent)
    : ReportWindow(ctx,
                   side == TradeSide::Sale ? QStringLiteral("InventorySaleAnalysis")
                                           : QStringLiteral("InventoryPurchAnalysis"),
                   side == TradeSide::Sale ? QStringLiteral("Item Sale Analysis")
                                           : QStringLiteral("Item Purchase Analysis"),
                   DisplayButton | PrintButton, parent),
      m_query(*ctx.AppConn, ctx.FYID, side)
{
    const bool sale = side == TradeSide::Sale;
    QGridLayout* f = filters();
    auto* heading = new QLabel(windowTitle(), this);
    heading->setObjectName(QStringLiteral("Label5"));
    f->addWidget(heading, 0, 0, 1, 4);
    auto* select = new QLabel(QStringLiteral("Select Item"), this);
    select->setObjectName(QStringLiteral("Label1"));
    m_item = CodePickBox::items(ctx, this, CodePickBox::Single,
                                {{QStringLiteral("ICode")},
                                 {QStringLiteral("IName")},
                                 QStringLiteral("ItemCodeList"),
                                 QStringLiteral("IListTimer")});
    f->addWidget(select, 1, 0);
    f->addWidget(m_item->codeBox(), 1, 1);
    f->addWidget(m_item->nameBox(), 1, 2, 1, 2);
    m_panel = new TradeFilterPanel(ctx, this, side, TradeFilterPanel::trade(side, false, false));
    // The panel starts at row 2, below the heading in row 0 and the item boxes in row 1.
    m_panel->place(f, 2);

    auto* ledger = new QPushButton(QStringLiteral("Inventory Ledgers"), this);
    ledger->setObjectName(QStringLiteral("LedgerBttn"));
    auto* balances = new QPushButton(QStringLiteral("Inventory Balances"), this);
    balances->setObjectName(QStringLiteral("TrialBttn"));
    buttonRow()->insertWidget(2, ledger);
    buttonRow()->insertWidget(3, balances);
    // The ledger is handed no item: it shows what it showed, or none when it loads now.
    connect(ledger, &QPushButton::clicked, this, [this] { ItemLedgerLink::bringUp(m_ctx, this); });
    // The right is checked first, so a refusal ends here before the host is asked; without a host
    // the click does nothing more.
    connect(balances, &QPushButton::clicked, this, [this] {
        if (Rights::check(m_ctx, BalancesRight, this) && m_ctx.Host)
            m_ctx.Host->bringUp(QStringLiteral("InventoryBalances"));
    });

    m_model = new PagedRowsModel(columns(sale), PagedRowsModel::DefaultPageSize, this);
    m_grid = makeGrid(QStringLiteral("DetailGrid"), m_model, 2);
    body()->addWidget(m_grid, 1);
    new LineOpener(ctx, m_grid, m_model, nullptr, this, openedTypes(side));
    m_tranNo = hiddenBox(this, QStringLiteral("LTranNo"));
    m_tranType = hiddenBox(this, QStringLiteral("LTranType"));
    // Connected after makeGrid, since a view gets a new selection model when its model is set;
    // giving the grid another model later would leave this connection on the old one.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { showKey(); });
    // A reset drops the current index without sending currentChanged, so without this connection
    // the hidden boxes would keep the key of a row that is gone.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { showKey(); });

    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("DetailTotals"));
    auto* row = new QHBoxLayout(frame);
    auto* label = new QLabel(QStringLiteral("Totals ") + ctx.CurrencySymbol, frame);
    label->setObjectName(QStringLiteral("TotLbl"));
    row->addWidget(label, 1);
    // The order of the boxes is that of the sums in run(): quantity, bonus, gross, discount, net.
    // The two lists are matched by position alone, so change them together.
    for (const char* name : {"QTtl", "BTtl", "GTtl", "DTtl", "ExTtl"}) {
        m_totals << totalBox(frame, QString::fromLatin1(name));
        row->addWidget(m_totals.last());
    }
    body()->addWidget(frame);
    m_item->codeBox()->setFocus();
}

void ItemAnalysisWindow::showKey()
{
    // With no current row the index is invalid and its row is -1, which empties both boxes.
    const int r = m_grid->currentIndex().row();
    const bool shown = r >= 0 && r < m_model->rowCount();
    m_tranNo->setText(shown ? m_model->value(r, QStringLiteral("TranNo")).toString() : QString());
    m_tranType->setText(shown ? m_model->value(r, QStringLiteral("TranType")).toString() : QString());
}

QList<ReportWindow::Check> ItemAnalysisWindow::checks(Action action) const
{
    const bool sale = side() == TradeSide::Sale;
    // The sale window words every check for Display, but the employee's for Print.
    const QString verb = !sale && action == Action::Print ? QStringLiteral("print") : QStringLiteral("view");
    QList<Check> out;
    // On the purchase side Print gives "Select a valid inventory item to print analysis."; on the
    // sale side both buttons give "view" here.
    out << Check{[this] { return m_item->hasCode(); }, QStringLiteral("Invalid Item"),
                 QStringLiteral("Select a valid inventory item to %1 analysis.").arg(verb),
                 m_item->codeBox()};
    // The sale window asks for an employee "to print" on either button.
    out << m_panel->checks(QStringLiteral("analysis"), [&](TradeFilterPanel::Index i) {
        return i == TradeFilterPanel::Employee && sale ? QStringLiteral("print") : verb;
    });
    return out;
}

void ItemAnalysisWindow::run()
{
    m_item->hideList();
    m_panel->party()->hideList();
    const QString code = m_item->code();
    const TradeFilter f = m_panel->filter();
    // The totals come from a query of their own, as the model loads rows by the page and adding up
    // the loaded ones could fall short. They are read before the model is touched, so an error
    // thrown here leaves the earlier rows and sums in place.
    const ItemAnalysis::Totals t = m_query.totals(code, f);
    // The source holds copies of the code and filter, so pages fetched later, while scrolling,
    // still follow the values read here even if the panel has been changed since.
    m_model->setSource(m_query.source(code, f));
    m_itemName = m_item->name();
    // Making the first row current also fills the hidden key boxes through showKey(); with no rows
    // they stay empty.
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, 0));
    const QList<double> sums{t.crtns, t.bonus, t.gross, t.discount, t.net};
    for (int i = 0; i < m_totals.size(); ++i)
        m_totals[i]->setText(Format::number(sums[i], Format::Entry));
}

void ItemAnalysisWindow::print()
{
    AnalysisPrint::Heading h;
    h.side = side();
    h.itemName = m_itemName;
    // The dates are filled in either way, but the heading uses them only when the period is on.
    h.period = m_panel->period();
    h.from = m_panel->from()->date();
    h.to = m_panel->to()->date();
    // The layout does not read this value: it takes the side from h.side.
    m_ctx.SaleOrPurchase = h.side == TradeSide::Sale ? 3 : 1;
    // The print's fields are looked up in the model by name and need not be grid columns: both
    // TranRefShort and D1 are asked for, though the grid shows one of them.
    preview(AnalysisPrint::layout(m_ctx, h), reportData(*m_model, AnalysisPrint::columns()));
}
