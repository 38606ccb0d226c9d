/*
 * Runs the order tracking window for either side: it lays out the three filters and two grids,
 * fills the pick lists, and turns the ticked filters into queries on m_query. Display goes through
 * checks(), filter() and run(), which hands the order grid a source that reads pages on demand and
 * then loads the detail of the first row. After that, a change of current row leads to
 * loadDetail(), which replaces m_detail and the detail grid together. Print builds the same filter
 * from the boxes but reads its rows afresh, independent of what the grid holds.
 */
#include "reports/orders/OrderTrackingWindow.h"

#include "data/Database.h"
#include "documents/common/AccountPicker.h"
#include "print/Format.h"
#include "reports/common/LineOpener.h"
#include "reports/common/PagedRowsModel.h"
#include "reports/orders/TrackingPrint.h"
#include "shell/AppContext.h"
#include "ui/MatchCombo.h"
#include "ui/RecordsetModel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include <memory>

namespace {

using GridColumn = RecordsetModel::Column;

// The cast is unchecked, so the grid passed must have a RecordsetModel directly as its model. The
// detail grid is given one in the constructor; the order grid is given a PagedRowsModel and is not
// meant for this.
RecordsetModel* modelOf(QTableView* g)
{
    return static_cast<RecordsetModel*>(g->model());
}

// Orders read per page of the grid: a screenful of lines and some.
constexpr int OrdersPerPage = 20;

// The part after the semicolon is for negatives: 1234.5 shows as 1,234.50 and -5 as (5.00).
const QString Money = QStringLiteral("#,##0.00;(#,##0.00)");

// The caption "Order No." is the same on both sides, but the field behind it is not, so the caller
// passes the query's refColumn().
QList<GridColumn> orderColumns(const QString& ref)
{
    return {{"Order No.", ref, {}},
            {"Date", "TranDate", Format::VoucherDate},
            {"Party", "Text1", {}},
            {"Item Code", "ItemCode", {}},
            {"Item Name", "ItemName", {}},
            {"Quantity Ordered", "QtyOrder", Money, Qt::AlignRight},
            {"Quantity Supplied", "QtyOut", Money, Qt::AlignRight},
            {"Balance", "Bal", Money, Qt::AlignRight}};
}

// A sale takes goods out of stock and a purchase brings them in, so the one Quantity column reads
// StockOut or StockIn by side.
QList<GridColumn> detailColumns(OrderTracking::Side side)
{
    return {{"Voucher No.", "TranRefShort", {}},
            {"Date", "TranDate", Format::VoucherDate},
            {"Quantity", side == OrderTracking::Side::Sale ? "StockOut" : "StockIn", Format::Plain,
             Qt::AlignRight},
            {"Unit", "Unit", {}},
            {"Rate", "Rate", Format::Plain, Qt::AlignRight},
            {"Gross Amount", "GrossAmt", Format::Plain, Qt::AlignRight},
            {"Discount %", "DiscRate", {}, Qt::AlignRight},
            {"Discount Amount", "DiscAmt", Format::Plain, Qt::AlignRight},
            {"Net Total", "ItemValue", Format::Plain, Qt::AlignRight}};
}

// The name box shows the name of the cached row found, empty when none; before the cached list
// is first read it keeps what it shows.
std::function<void(const AccountPicker::Lookup&)> showsName(QLineEdit* name, const Recordset& cached,
                                                            const QString& field)
{
    // The cached list is held by reference, so a list read later is seen here, and it must outlive
    // the picker that keeps this function. Both callers pass a recordset of the context.
    return [name, &cached, field](const AccountPicker::Lookup& found) {
        using R = AccountPicker::Lookup::Result;
        if (found.result == R::ChartNotRead)
            return;
        // Clearing the name does more than tidy the display: checks() takes an empty name as the
        // sign that the code was not found.
        name->setText(found.result == R::Found ? cached.value(found.row, field).toString() : QString());
    };
}

} // namespace

// The query object keeps references to the connection and the context, so the connection must
// exist before the window is made and both must outlive it.
OrderTrackingWindow::OrderTrackingWindow(AppContext& ctx, OrderTracking::Side side, QWidget* parent)
    : ReportWindow(ctx,
                   side == OrderTracking::Side::Sale ? QStringLiteral("SaleOrdersTracking")
                                                     : QStringLiteral("PurchaseOrdersTracking"),
                   side == OrderTracking::Side::Sale ? QStringLiteral("Sale Orders Tracking")
                                                     : QStringLiteral("Purchase Orders Tracking"),
                   DisplayButton | PrintButton, parent),
      m_side(side), m_query(*ctx.AppConn, ctx, side)
{
    const bool sale = side == OrderTracking::Side::Sale;
    QGridLayout* filters = this->filters();
    auto* heading = new QLabel(windowTitle(), this);
    heading->setObjectName(QStringLiteral("Heading"));
    filters->addWidget(heading, 0, 0, 1, 3);
    // The doubled ampersand shows as one; a single one would be taken as a shortcut marker.
    m_orderOpt = new QCheckBox(
        sale ? QStringLiteral("Sale Order No. && Date") : QStringLiteral("Purchase Order No. && Date"), this);
    m_orderOpt->setObjectName(QStringLiteral("POOpt1"));
    m_orderList = new MatchCombo(this);
    m_orderList->setObjectName(QStringLiteral("OrderList"));
    // The check boxes start unticked, so their inputs start disabled; the toggled connections
    // below keep the two in step.
    m_orderList->setEnabled(false);
    // Sized by a fixed width, not by measuring every one of a year's order descriptions.
    m_orderList->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_orderList->setMinimumContentsLength(40);
    m_partyOpt = new QCheckBox(sale ? QStringLiteral("Customer") : QStringLiteral("Vendor"), this);
    m_partyOpt->setObjectName(QStringLiteral("POOpt0"));
    m_partyCode = new QLineEdit(this);
    m_partyCode->setObjectName(QStringLiteral("ACodeTxt"));
    m_partyCode->setMaxLength(8);
    m_partyName = new QLineEdit(this);
    m_partyName->setObjectName(QStringLiteral("Acc"));
    // Read-only, so the user cannot type a name and get past checks() without a code that was
    // found.
    m_partyName->setReadOnly(true);
    m_itemOpt = new QCheckBox(QStringLiteral("Inventory Item"), this);
    m_itemOpt->setObjectName(QStringLiteral("POOpt2"));
    m_itemCode = new QLineEdit(this);
    m_itemCode->setObjectName(QStringLiteral("ICode"));
    m_itemCode->setMaxLength(25);
    m_itemName = new QLineEdit(this);
    m_itemName->setObjectName(QStringLiteral("IName"));
    m_itemName->setReadOnly(true);
    for (QWidget* w : {static_cast<QWidget*>(m_partyCode), static_cast<QWidget*>(m_partyName),
                       static_cast<QWidget*>(m_itemCode), static_cast<QWidget*>(m_itemName)})
        w->setEnabled(false);
    filters->addWidget(m_orderOpt, 1, 0);
    filters->addWidget(m_orderList, 1, 1, 1, 2);
    filters->addWidget(m_partyOpt, 2, 0);
    filters->addWidget(m_partyCode, 2, 1);
    filters->addWidget(m_partyName, 2, 2);
    filters->addWidget(m_itemOpt, 3, 0);
    filters->addWidget(m_itemCode, 3, 1);
    filters->addWidget(m_itemName, 3, 2);

    m_orders = new PagedRowsModel(orderColumns(m_query.refColumn()), PagedRowsModel::DefaultPageSize, this);
    m_orderGrid = makeGrid(QStringLiteral("OrderGrid"), m_orders, 4);
    // The stretch factors share the spare height two to one between the order grid and the detail
    // grid.
    body()->addWidget(m_orderGrid, 2);
    body()->addWidget(new QLabel(QStringLiteral("Detail"), this));
    m_detailGrid = makeGrid(QStringLiteral("DetailGrid"), new RecordsetModel(detailColumns(side), this));
    body()->addWidget(m_detailGrid, 1);

    m_accounts = new AccountPicker(ctx, this);
    AccountPicker::Box party;
    party.code = m_partyCode;
    party.mainTypes = {sale ? 120 : 210};
    party.takesAnyAccount = true;
    party.next = m_partyName;
    party.placeTwips = QRect(6480, 1440, 6480, 2400);
    party.looked = showsName(m_partyName, ctx.AccListRst, QStringLiteral("accname"));
    m_accounts->addBox(party);

    // The list offers every item but services; a typed code is taken from the active items only.
    m_items = new AccountPicker(ctx, this, AccountPicker::HideCheckMs, QStringLiteral("ItemCodeList"),
                                QStringLiteral("IListTimer"));
    AccountPicker::Box item;
    item.code = m_itemCode;
    item.next = m_itemName;
    item.placeTwips = QRect(6480, 1800, 6480, 2400);
    // COALESCE keeps the caption from becoming null when the code or name is null, since joining
    // text to null gives null. Code A1 without a name is listed as "A1  ()".
    item.listSelect = QStringLiteral(
        "SELECT ItemCode, ItemName, COALESCE(ItemCode,'') || '  (' || COALESCE(ItemName,'') || ')' AS InvItem"
        " FROM StockLevel3 WHERE UPPER(CatID) <> 'SERVICE'");
    item.captionField = QStringLiteral("InvItem");
    item.codeField = QStringLiteral("ItemCode");
    // The row returned is an index into InvListRst, the same list the looked function below reads
    // the name from; the two must stay on one recordset. An empty cached list is reported as not
    // read, so the name already shown is kept rather than cleared.
    item.find = [this](const QString& text) {
        using R = AccountPicker::Lookup::Result;
        const Recordset& items = m_ctx.InvListRst;
        if (text.isEmpty())
            return AccountPicker::Lookup{};
        if (items.isEmpty())
            return AccountPicker::Lookup{R::ChartNotRead, -1};
        // The first match wins and case is ignored, so ab1 finds AB1.
        for (int r = 0; r < items.recordCount(); ++r)
            if (items.value(r, QStringLiteral("ItemCode")).toString().compare(text, Qt::CaseInsensitive) == 0)
                return AccountPicker::Lookup{R::Found, r};
        return AccountPicker::Lookup{};
    };
    item.looked = showsName(m_itemName, ctx.InvListRst, QStringLiteral("ItemName"));
    m_items->addBox(item);

    // Unticking only disables the boxes and leaves their text; filter() goes by the tick, so a
    // leftover code does not narrow the rows.
    connect(m_partyOpt, &QCheckBox::toggled, this, [this](bool on) {
        m_partyCode->setEnabled(on);
        m_partyName->setEnabled(on);
    });
    connect(m_orderOpt, &QCheckBox::toggled, m_orderList, &QWidget::setEnabled);
    connect(m_itemOpt, &QCheckBox::toggled, this, [this](bool on) {
        m_itemCode->setEnabled(on);
        m_itemName->setEnabled(on);
    });
    // This has to follow the making of the grid with its model: a view gets a new selection model
    // whenever its model is set, and a connection to the old one would no longer serve.
    connect(m_orderGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { loadDetail(current.row()); });
    // A supplying line opens its invoice, challan or purchase.
    new LineOpener(
        ctx, m_detailGrid, [this](int row, const QString& field) { return m_detail.value(row, field); },
        nullptr, this);

    // The list offers the year's first orders and narrows as an order's number or party is typed.
    const QString bind = sale ? QStringLiteral("D1") : QStringLiteral("DocNo");
    // The field name is captured by value because the text box calls this long after the
    // constructor has returned. If the query fails, the error is told and the list keeps its
    // former rows.
    auto listOrders = [this, bind](const QString& typed) {
        try {
            m_orderList->setRows(m_query.orderList(typed), bind, QStringLiteral("PODesc"));
        } catch (const DbError& e) {
            tell(e.text());
        }
    };
    listOrders({});
    // textEdited fires for the user's typing and not for text set by code, so refilling the list
    // cannot set off another refill. The text is cut at the two spaces and bracket: "15  (abc)"
    // searches for 15.
    connect(m_orderList->lineEdit(), &QLineEdit::textEdited, this, [this, listOrders](const QString& text) {
        // A chosen order's text names its row already; an edited one narrows on its number part.
        if (!m_orderList->matches())
            listOrders(text.section(QStringLiteral("  ("), 0, 0).trimmed());
    });
}

// Each condition passes at once when its box is unticked. The functions read the widgets when
// called, not when the list is made, and the action is ignored, so Display and Print face the same
// conditions.
QList<ReportWindow::Check> OrderTrackingWindow::checks(Action) const
{
    const bool sale = m_side == OrderTracking::Side::Sale;
    return {
        {[this] { return !m_partyOpt->isChecked() || !m_partyName->text().isEmpty(); },
         QStringLiteral("Invalid Party"), QStringLiteral("Select a valid party to view report"), m_partyCode},
        {[this] { return !m_orderOpt->isChecked() || m_orderList->matches(); },
         sale ? QStringLiteral("Select Sale Order") : QStringLiteral("Select Purchase Order"),
         sale ? QStringLiteral("Select correct Sale Order No.")
              : QStringLiteral("Select correct Purchase Order No."),
         m_orderList},
        {[this] { return !m_itemOpt->isChecked() || !m_itemName->text().isEmpty(); },
         QStringLiteral("Invalid Item"), QStringLiteral("Select a valid item to view report"), m_itemCode}};
}

// An unticked filter stays without a value, which is different from holding zero or empty text. It
// relies on checks() having passed: text that is no number would become party 0.
OrderTracking::Filter OrderTrackingWindow::filter() const
{
    OrderTracking::Filter filter;
    if (m_partyOpt->isChecked())
        filter.party = m_partyCode->text().toLongLong();
    if (m_orderOpt->isChecked())
        filter.order = m_orderList->matchedId().toString();
    if (m_itemOpt->isChecked())
        filter.item = m_itemCode->text();
    return filter;
}

void OrderTrackingWindow::run()
{
    // A year holds orders by the thousand and lines by the hundred thousand: the grid shows the
    // first page now and reads the next ones as it is scrolled.
    auto pages = std::make_shared<OrderTracking::Pages>(m_query, filter(), OrdersPerPage);
    PagedRowsModel::Source source;
    source.fields = pages->fields();
    // The shared pointer keeps the pages, with their own copy of the filter, alive as long as the
    // source, so editing the boxes while scrolling does not alter later pages. The requested row
    // count is ignored because a page is measured in orders, hence anyLength below.
    source.fetch = [pages](const PagedRowsModel::Row* after, int) { return pages->after(after); };
    source.anyLength = true;
    // Cleared first, because loadDetail(-1) returns without touching the detail and an empty
    // result would otherwise leave the previous run's lines on show.
    m_detail = Recordset();
    modelOf(m_detailGrid)->setRows(m_detail);
    // Without the block, setting the current row would call loadDetail() through the connection,
    // and the explicit call at the end would run the same query again.
    const QSignalBlocker block(m_orderGrid->selectionModel());
    m_orders->setSource(source);
    const int count = m_orders->rowCount();
    if (count > 0)
        m_orderGrid->setCurrentIndex(m_orderGrid->model()->index(0, 0));
    loadDetail(count > 0 ? 0 : -1);
}

void OrderTrackingWindow::loadDetail(int row)
{
    // When the grid loses its current row, the invalid index arrives here as row -1.
    if (row < 0 || row >= m_orders->rowCount())
        return;
    const QString ref = m_orders->value(row, m_query.refColumn()).toString();
    const QVariant party = m_orders->value(row, QStringLiteral("PartyCode2"));
    const QString item = m_orders->value(row, QStringLiteral("ItemCode")).toString();
    if (ref.isEmpty() || party.toString().isEmpty() || item.isEmpty())
        return;
    try {
        // m_detail is assigned only when the query succeeds. The line opener looks values up in
        // m_detail by grid row, so on failure both keep their old rows and still agree.
        m_detail = m_query.detail(ref, party, item);
    } catch (const DbError& e) {
        tell(e.text());
        return;
    }
    modelOf(m_detailGrid)->setRows(m_detail);
}

// The filter is taken from the boxes as they stand now, so a change made since the last Display is
// in the print though not yet in the grid.
void OrderTrackingWindow::print()
{
    // Every row the filters keep, not only the pages the grid has read.
    TrackingPrint::preview(m_ctx, m_side, TrackingPrint::rows(m_query, filter()), this);
}
