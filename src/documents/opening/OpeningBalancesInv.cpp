/*
 * Shows the opening stock of one location in a grid, lets it be typed, filled from the item chart
 * or imported, and writes it back as lines of the year's opening transaction. The location box
 * drives it: a newly matched location calls reload, which loads that location's StockFlow rows,
 * adds blank ones and refreshes the totals and the negative-stock note. Grid edits go through
 * callbacks that end in TotalValue, and stay in memory until save. Reading and saving both need
 * tranNo() and a matched location: without them no stored lines are loaded and save refuses.
 * m_itemCount must be set before reload, which sizes the grid by it.
 */
#include "documents/opening/OpeningBalancesInv.h"

#include "data/Database.h"
#include "documents/common/DocumentControls.h"
#include "documents/common/ItemPickList.h"
#include "documents/common/LineGrid.h"
#include "documents/common/StockPanel.h"
#include "documents/invoicing/InvoiceGrid.h"
#include "documents/invoicing/StockGrid.h"
#include "documents/opening/OpeningFYImport.h"
#include "documents/opening/OpeningPrint.h"
#include "documents/opening/OpeningStock.h"
#include "print/Format.h"
#include "shell/AppContext.h"
#include "ui/MatchCombo.h"
#include "ui/Msg.h"
#include "ui/OneShotTimer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using L = SaleInvoiceLine;
constexpr int NewItemRight = 22;

} // namespace

OpeningBalancesInv::OpeningBalancesInv(AppContext& ctx, QWidget* parent)
    : OpeningWindow(ctx, QStringLiteral("OpeningBalancesInv"), QStringLiteral("Inventory Opening Balances"),
                    QStringLiteral("INVENTORY OPENING BALANCES"), parent)
{
    QVBoxLayout* layout = body();

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Inventory Location"), this));
    m_location = new MatchCombo(this);
    m_location->setObjectName(QStringLiteral("LocationList"));
    DocumentControls::fillLocations(m_location, *ctx.AppConn);
    top->addWidget(m_location, 1);
    layout->addLayout(top);

    // The invoice grid with every column shown; what is typed is what the item grid allows.
    m_grid = new LineGrid(InvoiceGrid::columns(OpeningStock::Moved), this);
    m_grid->setObjectName(QStringLiteral("Grid"));
    m_grid->setFindItem([this](const QString& typed) {
        return LineGrid::exactCode(context().InvListRst, QStringLiteral("ItemCode"), typed);
    });
    // m_itemList is still null here and is created further down; the lambda reads it through this
    // when it runs, so no item may be put into the grid before the constructor has got that far.
    m_grid->setPutItem([this](int line, const LineGrid::ItemRef& item) {
        // An item from the pick list brings its purchase scheme, a typed code its sale scheme.
        const bool fromList = item.items == &m_itemList->items();
        StockGrid::putItem(*m_grid->lines(), line, item.row, *item.items, QStringLiteral("ValuationCost2"),
                           fromList ? QStringLiteral("PromoPPcs") : QStringLiteral("PromoSPcs"));
        m_grid->lines()->setCell(line, L::Crtn, 0.0);
        m_grid->lines()->setCell(line, L::Bonus, 0.0);
    });
    // The edited row is worked out first and the totals after it, since TotalValue only adds up
    // the cells it finds.
    m_grid->setAfterUpdate([this](int line, int column) {
        InvoiceGrid::afterCellUpdate(*m_grid->lines(), line, column);
        TotalValue();
    });
    m_grid->setOnEscape([this] { TotalValue(); });
    m_grid->setAfterRemove([this] { TotalValue(); });
    layout->addWidget(m_grid, 1);
    addSearch(top, QStringLiteral("Search Item"), m_grid, L::ItemName);
    m_negative = new QLabel(this);
    m_negative->setObjectName(QStringLiteral("NegativeLbl"));
    m_negative->setWordWrap(true);
    m_negative->hide();
    layout->addWidget(m_negative);
    m_stockPanel = new StockPanel(ctx.ProgramDir, {}, this);
    m_stockPanel->setObjectName(QStringLiteral("StockBox"));
    m_itemList = new ItemPickList(*ctx.AppConn, m_grid, this, m_stockPanel);
    connect(m_itemList, &ItemPickList::currentItemChanged, this, [this](const QString& code) {
        m_stockPanel->showItem(context(), m_itemList->items(), m_itemList->currentItem(), code);
    });

    auto* totals = new QHBoxLayout;
    totals->addStretch(1);
    totals->addWidget(new QLabel(QStringLiteral("Totals"), this));
    m_tCtn = DocumentControls::figureBox(this, QStringLiteral("TCtn"));
    m_tBonus = DocumentControls::figureBox(this, QStringLiteral("TBonus"));
    m_tQty = DocumentControls::figureBox(this, QStringLiteral("TQty"));
    m_grTot = DocumentControls::figureBox(this, QStringLiteral("GrTot"));
    m_tBonus->hide();
    m_tQty->hide();
    for (QLineEdit* box : {m_tCtn, m_tBonus, m_tQty, m_grTot})
        totals->addWidget(box);
    layout->addLayout(totals);

    auto* buttons = new QHBoxLayout;
    auto button = [&](const QString& name, const QString& caption) {
        return addButton(buttons, name, caption);
    };
    // printList finds the two import buttons by these object names, so a rename here must be made
    // there too.
    QPushButton* importBttn = button(QStringLiteral("ImportBttn"), QStringLiteral("Import Items"));
    QPushButton* importBal = button(QStringLiteral("ImportBal"), QStringLiteral("Import Balances"));
    QPushButton* newItem = button(QStringLiteral("CI"), QStringLiteral("New Item"));
    QPushButton* saveButton = button(QStringLiteral("SaveBttn"), QStringLiteral("Save (Ctrl+S)"));
    QPushButton* cancel = button(QStringLiteral("CancelBttn"), QStringLiteral("Cancel"));
    QPushButton* print = button(QStringLiteral("PrintBill"), QStringLiteral("Print"));
    layout->addLayout(buttons);

    connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
    // Cancel drops unsaved edits by reading the stored lines again, and turns back on the import
    // buttons that printList switches off.
    connect(cancel, &QPushButton::clicked, this, [this] {
        reload();
        setButtonsEnabled(true);
    });
    connect(print, &QPushButton::clicked, this, [this] { printList(); });
    connect(importBttn, &QPushButton::clicked, this, [this] { importItems(); });
    connect(newItem, &QPushButton::clicked, this, [this] {
        DocumentControls::bringUpChecked(context(), NewItemRight, QStringLiteral("ModifyInventory"), this);
    });
    connect(importBal, &QPushButton::clicked, this, [this] {
        OpeningFYImport dialog(
            OpeningImport::Kind::Stock, context(), [this] { reload(); }, this);
        dialog.exec();
    });
    // The text can change while a name is being typed, so a reload waits until it matches a
    // location other than the one shown. With location 2 shown, half-typed text or a return to 2
    // keeps the grid and its unsaved edits; a match on 3 replaces them.
    connect(m_location, &QComboBox::currentTextChanged, this, [this] {
        const std::optional<int> id = locationId();
        if (id && *id != m_shownLocation)
            reload();
    });

    saveOnCtrlS(saveButton);

    try {
        m_itemCount = ctx.AppConn->scalar(QStringLiteral("SELECT COUNT(ItemCode) FROM StockLevel3")).toInt();
    } catch (const DbError& e) {
        failed(QString(), e.text());
    }
    // Setting the location can already fire the handler above and load the grid; the explicit
    // reload covers the case where no location matches or the text does not change.
    m_location->setCurrentId(ctx.SLocation);
    reload();
    if (ctx.CostTimer)
        ctx.CostTimer->arm();
}

std::optional<int> OpeningBalancesInv::locationId() const
{
    const QVariant id = m_location->matchedId();
    return id.isNull() ? std::nullopt : std::optional<int>(id.toInt());
}

// Replaces everything in the grid, unsaved edits included. With 1,200 items in the chart and 40
// stored lines, WithBlanks gives max(1200, 40) + 500 = 1,700 rows; StoredOnly gives just the 40.
void OpeningBalancesInv::reload(Lines shown)
{
    m_itemList->hideList();
    const std::optional<int> location = locationId();
    // -1 stands for no location shown, so the next one matched counts as a change and is loaded.
    m_shownLocation = location.value_or(-1);
    // Stays empty without an opening transaction or location, or when the query fails, so the old
    // location's lines do not remain on screen under the new choice.
    Recordset lines;
    if (tranNo() && location) {
        try {
            lines = context().AppConn->query(
                QStringLiteral("SELECT * FROM StockFlow WHERE TranNo = ? AND LocationID = ? "
                               "ORDER BY Serial, FlowId"),
                {*tranNo(), *location});
        } catch (const DbError& e) {
            failed(QString(), e.text());
        }
    }
    // Beyond the chart's size (after imports) a few hundred blank rows stay.
    m_grid->lines()->load(lines, QStringLiteral("FlowId"),
                          shown == Lines::StoredOnly
                              ? lines.recordCount()
                              : std::max(m_itemCount, lines.recordCount()) + SpareRows);
    m_grid->setCurrentIndex(m_grid->lines()->index(0, 0));
    TotalValue();
    showNegativeLines();
}

// Asks by transaction alone, so the note covers the negative lines of the whole opening and does
// not depend on the location shown.
void OpeningBalancesInv::showNegativeLines()
{
    QStringList negative;
    if (tranNo()) {
        try {
            negative = OpeningStock::negativeLines(*context().AppConn, *tranNo());
        } catch (const DbError& e) {
            failed(QString(), e.text());
        }
    }
    // More issued than held in the year before: kept as carried, and said, as no one typed them.
    constexpr int Shown = 10;
    // With 13 negative lines, more is 3: ten are listed, followed by "and 3 more". With ten or
    // fewer it is zero or below and the list stays whole.
    const qsizetype more = negative.size() - Shown;
    if (more > 0)
        negative = negative.mid(0, Shown) << QStringLiteral("and %1 more").arg(more);
    m_negative->setText(negative.isEmpty()
                            ? QString()
                            : QStringLiteral("Negative stock carried from the year before, kept "
                                             "as it came: ") +
                                  negative.join(QStringLiteral("; ")) + QLatin1Char('.'));
    m_negative->setVisible(!negative.isEmpty());
}

// Sums afresh instead of adjusting by the edited cell, so it gives the same result after an edit,
// an escape, a removal or a load.
void OpeningBalancesInv::TotalValue()
{
    const LineModel* model = m_grid->lines();
    double ctn = 0, bonus = 0, qty = 0, gross = 0;
    for (int r = 0; r < model->rowCount(); ++r) {
        ctn += model->number(r, L::Crtn);
        bonus += model->number(r, L::Bonus);
        qty += model->number(r, L::StockOut);
        gross += model->number(r, L::GrossAmt);
    }
    m_tCtn->setText(Format::number(ctn, Format::Entry));
    m_tBonus->setText(Format::number(bonus, Format::Entry));
    m_tQty->setText(Format::number(qty, Format::Entry));
    m_grTot->setText(Format::number(gross, Format::Entry));
}

bool OpeningBalancesInv::save()
{
    m_grid->finishEditing();
    const std::optional<int> location = locationId();
    if (!location) {
        Msg::info(this, QStringLiteral("Cannot Save"),
                  QStringLiteral("Select a correct location of inventory."));
        return false;
    }
    if (!tranNo()) {
        Msg::info(
            this, QStringLiteral("Cannot Save"),
            QStringLiteral("This financial year has no opening transaction, so its opening stock cannot "
                           "be saved."));
        return false;
    }
    // A matched location is also the one whose lines are in the grid, because the box's handler
    // reloads on a change; that is what keeps one location's lines from being saved under another.
    const QList<OpeningStock::Line> lines = InvoiceGrid::lines(*m_grid->lines()).toList();
    return writeLines(QStringLiteral("The opening stock could not be saved; nothing was changed"),
                      [&] { OpeningStock::save(*context().AppConn, *tranNo(), *location, lines); });
}

void OpeningBalancesInv::printList()
{
    // The 0 only fills the variable when no location matches; save refuses that case. The print
    // lambda dereferences tranNo(), so it may run only after a successful save, which has checked
    // that the number exists.
    const int location = locationId().value_or(0);
    const QString name = m_location->currentText();
    if (!saveAndPrint([&] { return OpeningPrint::stock(context(), *tranNo(), location, name); }))
        return;
    // The imports wait for the next Save or Cancel.
    for (QPushButton* b : buttons())
        if (b->objectName() == QLatin1String("ImportBttn") || b->objectName() == QLatin1String("ImportBal"))
            b->setEnabled(false);
}

void OpeningBalancesInv::importItems()
{
    if (!Msg::yesNo(
            this, QStringLiteral("Import Confirmation"),
            QStringLiteral("This will import all items created in your chart of inventory in your list of "
                           "opening balances so that you don't have to enter them manually. Are you sure, "
                           "you want to import all items from your chart of inventory? This will import "
                           "all items irrespective of whether their opening balance has already been "
                           "entered or not. In any case you can cancel the import if you do not require.")))
        return;
    Recordset items;
    try {
        items = context().AppConn->query(
            QStringLiteral("SELECT ItemCode, ItemName, Unit, PurchasePrice, PromoSPcs FROM StockLevel3 WHERE "
                           "UPPER(COALESCE(CatID, '')) <> 'SERVICE' ORDER BY ItemCode"));
    } catch (const DbError& e) {
        failed(QString(), e.text());
        return;
    }
    // The lines as they stand (unsaved edits kept), then one per item, then the blank rows.
    const QVector<LineModel::Line> kept = m_grid->lines()->lines();
    LineModel* model = m_grid->lines();
    // clear wipes the model, so the lines had to be copied out before it. With 40 kept lines and
    // 1,200 items the model is sized to 40 + 1,200 + 500 = 1,740 rows.
    model->clear(kept.size() + items.recordCount() + SpareRows);
    int row = 0;
    for (const LineModel::Line& line : kept) {
        // The row id travels with the cells, so a line loaded from StockFlow keeps its FlowId; the
        // imported item rows get none here.
        model->setRowId(row, line.id);
        for (int c = 0; c < line.cells.size(); ++c)
            model->setCell(row, c, line.cells.at(c));
        ++row;
    }
    for (int r = 0; r < items.recordCount(); ++r, ++row) {
        model->setCell(row, L::ItemCode, items.value(r, 0));
        model->setCell(row, L::ItemName, items.value(r, 1));
        model->setCell(row, L::Unit, items.value(r, 2));
        model->setCell(row, L::Rate, items.value(r, 3));
        model->setCell(row, L::SchemeQty, items.value(r, 4));
        for (const L::Column zero :
             {L::Crtn, L::Bonus, L::StockOut, L::GrossAmt, L::DiscRate, L::DiscAmt, L::ItemValue, L::FOC})
            model->setCell(row, zero, 0.0);
    }
    // Set to the rows now filled, so a later reload keeps at least that much room: 1,240 here
    // means 1,740 rows after a Cancel, even if few lines are stored.
    m_itemCount = row;
    m_grid->setCurrentIndex(model->index(0, 0));
    TotalValue();
}
