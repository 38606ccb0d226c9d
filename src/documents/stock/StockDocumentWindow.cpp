/*
 * Runs the add, reduce and transfer stock documents through one window, where the mode given at
 * construction picks the caption, the price column, the second location box and the voucher
 * button. Grid edits come back through callbacks to CalcTotals(), which rebuilds m_totals, the
 * figure boxes and the words from the lines. document() gathers the boxes and the grid into a
 * StockDocument, and showDocument() goes the other way. Saving relies on checks() running before
 * postDocument(): the first refreshes m_totals and the second posts them as they stand.
 */
#include "documents/stock/StockDocumentWindow.h"

#include "data/Database.h"
#include "documents/common/DocNoEdit.h"
#include "documents/common/DocumentControls.h"
#include "documents/common/DocumentPrint.h"
#include "documents/common/FindConfigs.h"
#include "documents/common/ItemPickList.h"
#include "documents/common/LineGrid.h"
#include "documents/common/StockPanel.h"
#include "documents/common/VoucherPrint.h"
#include "documents/invoicing/InvoiceGrid.h"
#include "documents/invoicing/StockGrid.h"
#include "documents/stock/StockDocumentChecks.h"
#include "documents/stock/StockDocumentPosting.h"
#include "shell/AppContext.h"
#include "ui/MatchCombo.h"
#include "ui/OneShotTimer.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDateTime>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using DocumentControls::figureBox;

namespace {

constexpr int NewItemRight = 22;

} // namespace

// The string is both the window's object name and the key registerStockWindows() files it under,
// so a change here moves both. Transfer leaves the switch by break and takes the return at the
// end.
QString StockDocumentWindow::nameOf(Mode mode)
{
    switch (mode) {
    case Mode::Add:
        return QStringLiteral("AddInventory");
    case Mode::Reduce:
        return QStringLiteral("ReduceInventory");
    case Mode::Transfer:
        break;
    }
    return QStringLiteral("InventoryTransfers");
}

// Called in the base class initialiser, before m_mode or any widget exists, so it is static and
// works from its argument alone.
DocumentWindow::Params StockDocumentWindow::paramsOf(Mode mode)
{
    Params p;
    p.tranType = StockDocument::tranType(mode);
    switch (mode) {
    case Mode::Add:
        p.caption = QStringLiteral("Add Inventory Adjustments");
        p.find = &FindConfigs::addAdjustments();
        break;
    case Mode::Reduce:
        p.caption = QStringLiteral("Reduce Inventory Adjustments");
        p.find = &FindConfigs::reduceAdjustments();
        break;
    case Mode::Transfer:
        p.caption = QStringLiteral("Inventory Transfers");
        p.find = &FindConfigs::transfers();
        // The lines are the stock-out ones; their stock-in copies are rebuilt by every save.
        p.lines.shownWhere = QStringLiteral("StockOut IS NOT NULL");
        break;
    }
    p.heading = p.caption.toUpper();
    p.browseRight = mode == Mode::Transfer ? 128 : 144;
    return p;
}

// The order of the steps matters. clearDocument() and showDocument() use m_location, the grid, the
// pick list and, through CalcTotals(), m_words without a null test, so all of these are built
// before start() is called.
StockDocumentWindow::StockDocumentWindow(Mode mode, AppContext& ctx, QWidget* parent)
    : DocumentWindow(paramsOf(mode), ctx, parent), m_mode(mode)
{
    setObjectName(nameOf(mode));
    buildHeader();
    buildGrid();

    auto* wordsRow = new QHBoxLayout;
    m_words = DocumentControls::amountInWords(this, wordsRow);
    body()->addLayout(wordsRow);

    QPushButton* print = addActionButton(QStringLiteral("PrintBill_0"), QStringLiteral("Print"));
    connect(print, &QPushButton::clicked, this, [this] { saveWith(PrintDocument); });
    if (mode != Mode::Transfer) {
        QPushButton* voucher = addActionButton(QStringLiteral("PrintBill_1"), QStringLiteral("Voucher"));
        connect(voucher, &QPushButton::clicked, this, [this] { saveWith(PrintVoucher); });
    }
    QPushButton* newItem = addActionButton(QStringLiteral("CI"), QStringLiteral("New Item"));
    connect(newItem, &QPushButton::clicked, this, [this] {
        DocumentControls::bringUpChecked(context(), NewItemRight, QStringLiteral("ModifyInventory"), this);
    });

    // setTabOrder() links two widgets at a time, so the chain is made pair by pair from this list.
    // m_locationTo is null for an adjustment and has to stay out of it.
    QList<QWidget*> order = {m_header.docNo, m_header.date, m_location};
    if (m_locationTo)
        order << m_locationTo;
    order << m_header.employees << m_header.desc << m_header.cancelled << m_grid;
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    // The adjustments price their lines at the items' current cost.
    if (mode != Mode::Transfer)
        AppContext::arm(ctx.CostTimer);
    start();
}

// unload() has to be called here and not left to the base destructor: by then m_totals is
// destroyed and virtual calls no longer reach this class.
StockDocumentWindow::~StockDocumentWindow()
{
    // A cell still being typed is taken now, while the lines and totals it updates exist.
    unload();
}

// m_locationTo is created only for a transfer. Other methods test it for null in place of the
// mode, so it must stay null for the adjustments.
void StockDocumentWindow::buildHeader()
{
    auto* top = new QGridLayout;
    body()->addLayout(top);

    m_header = DocumentControls::headerBoxes(this, *context().AppConn);
    auto* left = new QFormLayout;
    left->addRow(QStringLiteral("Serial No"), m_header.docNo);
    left->addRow(QStringLiteral("Date"), m_header.date);
    top->addLayout(left, 0, 0);

    auto* middle = new QFormLayout;
    m_location = new MatchCombo(this);
    DocumentControls::fillLocations(m_location, *context().AppConn);
    if (m_mode == Mode::Transfer) {
        m_location->setObjectName(QStringLiteral("LocationList1"));
        m_locationTo = new MatchCombo(this);
        m_locationTo->setObjectName(QStringLiteral("LocationList2"));
        DocumentControls::fillLocations(m_locationTo, *context().AppConn);
        middle->addRow(QStringLiteral("Transfer From Location"), m_location);
        middle->addRow(QStringLiteral("Transfer To Location "), m_locationTo);
    } else {
        m_location->setObjectName(QStringLiteral("LocationList"));
        middle->addRow(QStringLiteral("Inventory Location"), m_location);
    }
    middle->addRow(QStringLiteral("Employee Reference"), m_header.employees);
    top->addLayout(middle, 0, 1);

    auto* right = new QFormLayout;
    right->addRow(QStringLiteral("Remarks"), m_header.desc);
    right->addRow(QString(), m_header.cancelled);
    top->addLayout(right, 0, 2);
}

void StockDocumentWindow::buildGrid()
{
    m_grid = new LineGrid(StockGrid::columns(StockDocument::moved(m_mode)), this);
    m_grid->setObjectName(QStringLiteral("Grid"));
    body()->addWidget(m_grid, 1);

    const QString rate =
        m_mode == Mode::Transfer ? QStringLiteral("PurchasePrice") : QStringLiteral("ValuationCost2");
    m_grid->setFindItem([this](const QString& typed) {
        return LineGrid::exactCode(context().InvListRst, QStringLiteral("ItemCode"), typed);
    });
    // Serves both ways of choosing an item. item.items points at the recordset the row belongs to,
    // so comparing addresses tells a pick from the list from a typed code. m_itemList is tested
    // first because this callback is installed before the list is created.
    m_grid->setPutItem([this, rate](int line, const LineGrid::ItemRef& item) {
        // An item from the pick list brings its purchase scheme, a typed code its sale scheme.
        const bool fromList = m_itemList && item.items == &m_itemList->items();
        StockGrid::putItem(*m_grid->lines(), line, item.row, *item.items, rate,
                           fromList ? QStringLiteral("PromoPPcs") : QStringLiteral("PromoSPcs"));
        const QString code = item.items->value(item.row, QStringLiteral("ItemCode")).toString();
        readAheadLine(code, m_header.date->date(), m_location->matchedId());
        if (m_locationTo)
            readAheadLine(code, m_header.date->date(), m_locationTo->matchedId());
    });
    // The cell's effects on its line come first, so whatever they change is already in the lines
    // when CalcTotals() adds them up.
    m_grid->setAfterUpdate([this](int line, int column) {
        InvoiceGrid::afterCellUpdate(*m_grid->lines(), line, column);
        CalcTotals();
    });
    m_grid->setOnEscape([this] { CalcTotals(); });
    m_grid->setAfterRemove([this] { CalcTotals(); });
    setLineModel(m_grid->lines());

    m_stockPanel = new StockPanel(context().ProgramDir, {}, this);
    m_stockPanel->setObjectName(QStringLiteral("StockBox"));
    m_itemList = new ItemPickList(*context().AppConn, m_grid, this, m_stockPanel);
    connect(m_itemList, &ItemPickList::currentItemChanged, this, &StockDocumentWindow::showStockInfo);

    auto* totals = new QHBoxLayout;
    m_tCtn = figureBox(this, QStringLiteral("TCtn"));
    m_tBonus = figureBox(this, QStringLiteral("TBonus"));
    m_tQty = figureBox(this, QStringLiteral("TQty"));
    m_grTot = figureBox(this, QStringLiteral("GrTot"));
    // Only carried to the save.
    m_tBonus->hide();
    m_tQty->hide();
    totals->addStretch(1);
    for (QLineEdit* box : {m_tCtn, m_tBonus, m_tQty, m_grTot})
        totals->addWidget(box);
    body()->addLayout(totals);
}

void StockDocumentWindow::showStockInfo(const QString& itemCode)
{
    m_stockPanel->showItem(context(), m_itemList->items(), m_itemList->currentItem(), itemCode);
}

// ---------------------------------------------------------------------------- new and loaded

void StockDocumentWindow::clearDocument(qint64 nextDocNo)
{
    m_itemList->hideList();
    m_grid->lines()->clear(BlankRows);
    m_grid->setCurrentIndex(m_grid->lines()->index(0, 0));
    m_header.clear(nextDocNo);
    m_location->setCurrentId(context().SLocation);
    if (m_locationTo)
        m_locationTo->setCurrentId(context().SLocation);
    // Comes last, so the figures and words of the document shown before do not stay over the blank
    // lines.
    CalcTotals();
}

void StockDocumentWindow::showDocument(const LoadedDocument& doc)
{
    const StockDocument d = StockDocument::fromLoaded(m_mode, doc);
    m_itemList->hideList();
    m_grid->lines()->load(doc.lines, QStringLiteral("FlowId"), BlankRows);
    m_grid->setCurrentIndex(m_grid->lines()->index(0, 0));
    m_header.show(d);
    // A missing location is passed as an invalid QVariant, not as 0, which would ask the box for a
    // location with that id.
    m_location->setCurrentId(d.location ? QVariant(*d.location) : QVariant());
    if (m_locationTo)
        m_locationTo->setCurrentId(d.locationTo ? QVariant(*d.locationTo) : QVariant());
    CalcTotals();
}

StockDocument StockDocumentWindow::document() const
{
    StockDocument d;
    // The cast picks the base class assignment, so the header boxes fill the PostingValues::Header
    // part of d in one step; the rest is set below.
    static_cast<PostingValues::Header&>(d) = m_header.value();
    d.mode = m_mode;
    // Only a document that was loaded carries its stored numbers; for a new one the member keeps
    // its default.
    if (!AddMode)
        d.stored = StockDocument::Stored{loadedTranNo(), loadedDocNo()};
    // A null id leaves the location empty. Without the test toInt() would turn it into 0, which
    // could no longer be told from a chosen id.
    if (const QVariant id = m_location->matchedId(); !id.isNull())
        d.location = id.toInt();
    if (m_locationTo)
        if (const QVariant id = m_locationTo->matchedId(); !id.isNull())
            d.locationTo = id.toInt();
    d.lines = InvoiceGrid::lines(*m_grid->lines());
    return d;
}

void StockDocumentWindow::CalcTotals()
{
    // The mode and the lines are all the totals are worked out from, so the header is left
    // unfilled. One result feeds the boxes and the words, which keeps them in agreement, and stays
    // in m_totals for the save.
    StockDocument d;
    d.mode = m_mode;
    d.lines = InvoiceGrid::lines(*m_grid->lines());
    m_totals = d.totals(context().CurrencyName);
    InvoiceGrid::setBox(m_tCtn, m_totals.tCtnText);
    InvoiceGrid::setBox(m_tBonus, m_totals.tBonusText);
    InvoiceGrid::setBox(m_tQty, m_totals.tQtyText);
    InvoiceGrid::setBox(m_grTot, m_totals.grTotText);
    m_words->setText(m_totals.amountWords);
}

// ---------------------------------------------------------------------------- saving and printing

ValidationChain StockDocumentWindow::checks()
{
    // Refreshed first, so that the chain judges, and postDocument() later posts, figures that
    // belong to the lines now in the grid.
    CalcTotals();
    return StockDocumentChecks::chain(document(), m_totals, context(), store());
}

PostedDocument StockDocumentWindow::postDocument()
{
    // Uses m_totals as last computed, without another count, so lines must not change between the
    // checks and this call unless CalcTotals() runs again.
    return StockDocumentPosting::post(document(), m_totals, context(), AddMode, QDateTime::currentDateTime());
}

// Locations are taken as the text on display, not as ids. locationTo stays empty for an
// adjustment, which has no second box.
StockDocumentPrint::Shown StockDocumentWindow::shown() const
{
    StockDocumentPrint::Shown s;
    s.docNo = m_header.docNo->text();
    s.date = m_header.date->date();
    s.location = m_location->currentText();
    if (m_locationTo)
        s.locationTo = m_locationTo->currentText();
    s.remarks = m_header.desc->text();
    s.words = m_words->text();
    s.cancelled = m_header.cancelled->isChecked();
    return s;
}

void StockDocumentWindow::printDocument()
{
    // The grid holds the saved lines now.
    StockDocumentPrint::preview(context(), m_mode, shown(), DocumentPrint::savedLines(*m_grid->lines()),
                                this);
}

void StockDocumentWindow::printVoucher()
{
    VoucherPrint::preview(context(), VoucherTranNo, params().tranType, this);
}
