/*
 * Loads the items of one choice into memory, lets the user change them in a table and writes the
 * changes back together. The radio buttons and lists lead through choose() to read(), which fills
 * m_rows; the model shows m_rows, and typing, double-clicks and the side buttons change it without
 * touching the database. After that, save() writes the waiting changes and cancel() reads the rows
 * again. When this window replaces the rows it must call resetRows(), and when it changes values
 * in place rowsChanged(), because the model does not notice either by itself.
 */
#include "masters/inventory/ItemSettingsGrid.h"

#include "data/Database.h"
#include "data/Recordset.h"
#include "masters/inventory/ItemSettingsGridModel.h"
#include "shell/AppContext.h"
#include "ui/Dialogs.h"
#include "ui/GridKeys.h"
#include "ui/Msg.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

using Choice = ItemSettingsGridRows::Choice;

ItemSettingsGrid::ItemSettingsGrid(AppContext& ctx, ItemSettingsGridConfig config, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_rows(std::move(config))
{
    // The config parameter has been moved into m_rows, so from here on it is read from there.
    const ItemSettingsGridConfig& cfg = m_rows.config();
    setObjectName(cfg.name);
    setWindowTitle(cfg.caption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* heading = Dialogs::heading(cfg.heading, this);
    heading->setObjectName(QStringLiteral("HeadingLbl"));
    heading->setAlignment(Qt::AlignCenter);

    // Which items: all, one category, one brand.
    const QStringList optCaptions{QStringLiteral("All Inventory Items"), QStringLiteral("Category"),
                                  QStringLiteral("Brand")};
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        m_opt[i] = new QRadioButton(optCaptions[i], this);
        m_opt[i]->setObjectName(QStringLiteral("ItemOpt%1").arg(i));
        group->addButton(m_opt[i], i);
    }
    m_catList = new QComboBox(this);
    m_catList->setObjectName(QStringLiteral("CatList"));
    m_brandList = new QComboBox(this);
    m_brandList->setObjectName(QStringLiteral("BrandList"));
    // Both lists start disabled; choose() enables the one that belongs to the checked button.
    for (QComboBox* list : {m_catList, m_brandList}) {
        list->setEditable(false);
        list->setMinimumContentsLength(24);
        list->setEnabled(false);
    }
    auto* choice = new QGridLayout;
    choice->addWidget(m_opt[0], 0, 0);
    choice->addWidget(m_opt[1], 1, 0);
    choice->addWidget(m_catList, 1, 1);
    choice->addWidget(m_opt[2], 2, 0);
    choice->addWidget(m_brandList, 2, 1);
    choice->setColumnStretch(2, 1);

    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("Grid"));
    // The model keeps a reference to m_rows, not a copy, so changes made through m_rows show once
    // the view is told to repaint.
    m_model = new ItemSettingsGridModel(m_rows, this);
    m_grid->setModel(m_model);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    m_grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setColumnWidth(0, 110);
    m_grid->setColumnWidth(1, 300);
    // Price and re-order cells open an editor on typing, the edit key or a double-click. The
    // valuation window has no editors, which leaves the double-click free to switch the method.
    if (cfg.typedCells()) {
        m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                QAbstractItemView::AnyKeyPressed);
        GridKeys::install(m_grid);
    } else {
        m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
            if (!index.isValid())
                return;
            // Only the row number is passed on, so a double-click in any column of the row
            // switches its method.
            m_rows.flipMethod(index.row());
            m_model->rowsChanged();
        });
    }

    m_save = new QPushButton(QStringLiteral("Save"), this);
    m_save->setObjectName(QStringLiteral("SaveBttn"));
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("CancelBttn"));
    // Dialog buttons are auto-default in Qt, so Enter pressed elsewhere in the window could
    // otherwise trigger Save or Cancel.
    m_save->setAutoDefault(false);
    m_cancel->setAutoDefault(false);

    auto* outer = new QVBoxLayout(this);
    outer->addWidget(heading);
    auto* top = new QHBoxLayout;
    top->addLayout(choice);
    auto* side = new QVBoxLayout;
    // The re-order window has no bulk action, so its side column stays empty.
    if (cfg.kind == ItemSettingsGridConfig::Kind::Prices)
        buildMarginPanel(this, side);
    else if (cfg.kind == ItemSettingsGridConfig::Kind::Valuation)
        buildMethodPanel(this, side);
    top->addLayout(side, 1);
    outer->addLayout(top);
    outer->addWidget(m_grid, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    outer->addLayout(buttons);
    resize(760, 560);

    // clicked comes from the user, not from setChecked(), so the code can check a button without
    // starting a read. It also comes when the button is already checked, and for All that reads
    // the rows again and drops unsaved changes.
    connect(m_opt[0], &QRadioButton::clicked, this, [this] { choose(Choice::All); });
    connect(m_opt[1], &QRadioButton::clicked, this, [this] { choose(Choice::Category); });
    connect(m_opt[2], &QRadioButton::clicked, this, [this] { choose(Choice::Brand); });
    // activated is sent for a pick by the user and not for index changes made in code, so filling
    // the lists in loadLists() reads no items.
    connect(m_catList, &QComboBox::activated, this, [this](int index) {
        if (m_opt[1]->isChecked() && index >= 0)
            read(Choice::Category, m_catList->itemData(index));
    });
    connect(m_brandList, &QComboBox::activated, this, [this](int index) {
        if (m_opt[2]->isChecked() && index >= 0)
            read(Choice::Brand, m_brandList->itemData(index));
    });
    connect(m_save, &QPushButton::clicked, this, &ItemSettingsGrid::save);
    connect(m_cancel, &QPushButton::clicked, this, &ItemSettingsGrid::cancel);

    loadLists();
    // Checking the button sends no clicked signal, so the first read has to be started by the
    // explicit choose() call.
    m_opt[0]->setChecked(true);
    choose(Choice::All);
}

ItemSettingsGrid::~ItemSettingsGrid()
{
    // The grid outlives the rows its model reads (children go with the QDialog base).
    m_grid->setModel(nullptr);
}

// Used by the prices window alone; in the other two m_profit stays null. The Update button
// connected here is the one way into updateMargin(), which relies on that field.
void ItemSettingsGrid::buildMarginPanel(QWidget* host, QVBoxLayout* into)
{
    auto* set = new QLabel(QStringLiteral("Set"), host);
    m_profit = new QLineEdit(host);
    m_profit->setObjectName(QStringLiteral("ProfitTxt"));
    // Two characters at most, so the largest whole margin that can be typed is 99.
    m_profit->setMaxLength(2);
    m_profit->setAlignment(Qt::AlignCenter);
    m_profit->setFixedWidth(m_profit->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    auto* rest = new QLabel(QStringLiteral("% Profit Margin on Purchase Price of all Items."), host);
    auto* update = new QPushButton(QStringLiteral("Update"), host);
    update->setObjectName(QStringLiteral("UpdateBttn"));
    update->setAutoDefault(false);
    auto* row = new QHBoxLayout;
    row->addWidget(set);
    row->addWidget(m_profit);
    row->addWidget(rest);
    row->addStretch();
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(update);
    into->addLayout(row);
    into->addLayout(buttonRow);
    into->addStretch();
    connect(update, &QPushButton::clicked, this, &ItemSettingsGrid::updateMargin);
}

// Both buttons lead to setAllMethods(): true stands for weighted average, false for manual cost.
// Like a double-click, they change the rows in memory and wait for Save.
void ItemSettingsGrid::buildMethodPanel(QWidget* host, QVBoxLayout* into)
{
    auto* hint =
        new QLabel(QStringLiteral("Double-click on selected item to change cost valuation method."), host);
    hint->setWordWrap(true);
    auto* wa = new QPushButton(QStringLiteral("Set Weighted Average on all Items"), host);
    wa->setObjectName(QStringLiteral("WABttn"));
    auto* pp = new QPushButton(QStringLiteral("Set Manual Cost on all Items."), host);
    pp->setObjectName(QStringLiteral("PPBttn"));
    wa->setAutoDefault(false);
    pp->setAutoDefault(false);
    into->addWidget(hint);
    into->addWidget(wa);
    into->addWidget(pp);
    into->addStretch();
    connect(wa, &QPushButton::clicked, this, [this] { setAllMethods(true); });
    connect(pp, &QPushButton::clicked, this, [this] { setAllMethods(false); });
}

// Fills both lists with names to show and keeps the code or id as item data, which read() later
// passes on as the key. If the category query fails, the brands are not read either and the window
// opens with both lists empty.
void ItemSettingsGrid::loadLists()
{
    try {
        const Recordset cats = ItemSettingsGridRows::categories(*m_ctx.AppConn);
        for (int r = 0; r < cats.recordCount(); ++r)
            m_catList->addItem(cats.value(r, QStringLiteral("CatName")).toString(),
                               cats.value(r, QStringLiteral("CatID")));
        const Recordset brands = ItemSettingsGridRows::brands(*m_ctx.AppConn);
        for (int r = 0; r < brands.recordCount(); ++r)
            m_brandList->addItem(brands.value(r, QStringLiteral("BrandName")).toString(),
                                 brands.value(r, QStringLiteral("BrandID")));
    } catch (const DbError& e) {
        Msg::info(this, windowTitle(), e.text());
    }
    // A combo box makes its first entry current when it is filled. Without this reset, choosing
    // Category would read the first category before the user had picked one.
    m_catList->setCurrentIndex(-1);
    m_brandList->setCurrentIndex(-1);
}

// Enables the list that fits the choice and reads the rows when the choice is complete. A list
// keeps its pick while disabled, so coming back to Category or Brand reads that earlier pick at
// once.
void ItemSettingsGrid::choose(Choice choice)
{
    m_catList->setEnabled(choice == Choice::Category);
    m_brandList->setEnabled(choice == Choice::Brand);
    switch (choice) {
    case Choice::All:
        read(Choice::All, {});
        break;
    case Choice::Category:
        // Until a category is picked the grid keeps what it holds.
        if (m_catList->currentIndex() >= 0)
            read(Choice::Category, m_catList->currentData());
        break;
    case Choice::Brand:
        if (m_brandList->currentIndex() >= 0)
            read(Choice::Brand, m_brandList->currentData());
        break;
    }
}

// Unsaved changes are lost here once the query succeeds. If it fails, load() throws before it
// replaces anything, so the former rows, their changes and the former choice stay.
void ItemSettingsGrid::read(Choice choice, const QVariant& key)
{
    try {
        m_rows.load(*m_ctx.AppConn, choice, key);
    } catch (const DbError& e) {
        Msg::info(this, windowTitle(), e.text());
    }
    // The number of rows may differ now, so the view has to start afresh; selection and current
    // cell are dropped.
    m_model->resetRows();
}

void ItemSettingsGrid::save()
{
    // A cell still being typed into counts as typed.
    if (QWidget* editor = m_grid->indexWidget(m_grid->currentIndex())) {
        // The delegate's signals make the view pass the text to the model's setData() and then
        // remove the editor. This must come before m_rows.save(), or the typed value would not be
        // among the changes written. A text the cell refuses leaves the earlier value, and the
        // save still goes on.
        emit m_grid->itemDelegate()->commitData(editor);
        emit m_grid->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    // After an error the changes are still waiting in m_rows, so the user can press Save again.
    try {
        m_rows.save(*m_ctx.AppConn);
    } catch (const DbError& e) {
        Msg::info(this, QStringLiteral("Cannot Save"), e.text());
    }
    m_model->rowsChanged();
}

// Undoes the unsaved changes by reading the rows again; the window stays open. What is read is the
// choice last loaded successfully, which m_rows remembers, not the state of the radio buttons. If
// the read fails, the changes remain.
void ItemSettingsGrid::cancel()
{
    try {
        m_rows.reload(*m_ctx.AppConn);
    } catch (const DbError& e) {
        Msg::info(this, windowTitle(), e.text());
    }
    m_model->resetRows();
}

// Works on the rows now in the grid, so with a category chosen just that category gets new selling
// prices. Nothing is stored until Save.
void ItemSettingsGrid::updateMargin()
{
    if (!m_rows.applyMargin(m_profit->text())) {
        Msg::info(this, QStringLiteral("Cannot Update"), QStringLiteral("Enter profit margin in numeric."));
        m_profit->setFocus();
        return;
    }
    m_model->rowsChanged();
}

// Covers the rows now in the grid, and like the margin it needs Save to be stored.
void ItemSettingsGrid::setAllMethods(bool weightedAverage)
{
    m_rows.setAllMethods(weightedAverage);
    m_model->rowsChanged();
}
