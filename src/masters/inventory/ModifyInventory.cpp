/*
 * Runs a three-level editor in which the code shown at one level decides what is loaded at the
 * next. A load fills a level's list, shows its current row and then loads the level below, so one
 * call to loadCategories refreshes the whole dialog down to the item boxes and picture. Add, save,
 * cancel and delete go through guarded, and the adding flags of the three frames decide which
 * levels are enabled. Item boxes are shared through m_box by number, while m_shownText and
 * m_storedText let a save tell an untouched box from an edited one.
 */
#include "masters/inventory/ModifyInventory.h"

#include "data/Database.h"
#include "masters/common/ChartChecks.h"
#include "masters/common/ChartLevelFrame.h"
#include "masters/common/DbGuard.h"
#include "masters/inventory/CategoryChart.h"
#include "masters/inventory/ChartofInventory.h"
#include "masters/inventory/InvPrints.h"
#include "masters/inventory/ItemPicture.h"
#include "print/Format.h"
#include "shell/AppContext.h"
#include "shell/Rights.h"
#include "shell/WindowHost.h"
#include "ui/Dialogs.h"
#include "ui/MatchCombo.h"
#include "ui/Msg.h"
#include "ui/NumberFilter.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Serves both as the window title and as the title guarded hands to DbGuard.
const QString WindowTitle = QStringLiteral("Chart of Inventory");

// Item boxes: index, caption, numeric.
struct ItemBoxDef
{
    // The key under which the box is kept in m_box, and the number its object name is made from.
    int index;
    const char* caption;
    // True installs the NumberFilter on the box; the length limit applies either way.
    bool numeric;
};

// The number boxes and the packing box, laid out in pairs: left box, right box.
const ItemBoxDef PairedBoxes[][2] = {
    {{2, "Purchase Price", true}, {6, "Purchase Discount % ", true}},
    {{16, "Purchase Scheme Qty", true}, {17, "Bonus / F.O.C.", true}},
    {{3, "Selling Price", true}, {8, "Sale Discount % ", true}},
    {{18, "Sale Scheme Qty", true}, {19, "Bonus / F.O.C.", true}},
    {{11, "Packing ", false}, {5, "Re-Order Quantity", true}},
};

// The columns the item boxes show, by box index (the code box follows the list).
struct ItemColumn
{
    // Must be a number already registered in m_box when showItem runs: itemBox returns null for an
    // unknown one, and showItem uses the pointer unchecked.
    int box;
    const char* column;
    // Decides both how the box shows the value and how fullText writes it out for the save.
    bool numeric;
};

// The order of the rows does not matter, as each names its own box. A column added here also needs
// a line in fillItemBoxes and one in itemEntry, which list the boxes by hand.
const ItemColumn ItemColumns[] = {
    {1, "ItemName", false},    {7, "Description", false},   {2, "PurchasePrice", true},
    {3, "SellingPrice", true}, {6, "DiscRateP", true},      {8, "DiscRateS", true},
    {16, "PromoPPcs", true},   {17, "PromoPFOC", true},     {18, "PromoSPcs", true},
    {19, "PromoSFOC", true},   {11, "Packing", false},      {4, "Unit", false},
    {5, "ReorderLevel", true}, {9, "ValuationCost2", true},
};

// Used twice and must agree: as the maximum length of the boxes and as the limit showItem gives
// when it turns a stored number into box text.
constexpr int NumberBoxLength = 14;

// The stored value in full, as the save reads a box's text back.
QString fullText(const QVariant& stored, bool numeric)
{
    // Null becomes an empty text rather than 0, so a value that was never set stays distinct from
    // a stored zero.
    if (stored.isNull())
        return QString();
    if (!numeric)
        return stored.toString();
    // The shortest form that reads back as the same double is used, so 0.1 gives "0.1" and
    // 33.333333333333336 keeps its 17 digits. A value that cannot be read as a number falls back
    // to its plain text.
    bool ok = false;
    const double value = stored.toDouble(&ok);
    return ok ? QString::number(value, 'g', QLocale::FloatingPointShortest) : stored.toString();
}

} // namespace

// Only a reference to the context is kept, so it must outlive the dialog. Widgets are built first,
// then connected, and the data is read last, because showing a row touches boxes, buttons and
// combo on all three levels.
ModifyInventory::ModifyInventory(AppContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("ModifyInventory"));
    setWindowTitle(WindowTitle);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* heading = Dialogs::heading(QStringLiteral("CHART OF INVENTORY"), this);
    heading->setAlignment(Qt::AlignCenter);

    ChartLevelSetup l1{QStringLiteral("Inventory Categories"),
                       ChartLevelNames::numbered(1, "CatCode", "CatCodeTxt"),
                       QStringLiteral("Main Category Code"), QStringLiteral("Main Category Name")};
    l1.codeEditable = true;
    l1.codeMaxLength = 5;
    m_l1 = new ChartLevelFrame(l1, this);
    // The category code is typed only while a category is being added.
    m_l1->codeBox()->setReadOnly(true);
    // Lets eventFilter select the whole code when the box gains focus.
    m_l1->codeBox()->installEventFilter(this);

    ChartLevelSetup l2{QStringLiteral("Sub Inventory Categories"),
                       ChartLevelNames::numbered(2, "SubCatCode", "SubCatCodeTxt"),
                       QStringLiteral("Sub Category Code"), QStringLiteral("Sub Category Name")};
    l2.nameMaxLength = 100;
    m_l2 = new ChartLevelFrame(l2, this);

    // The item frame's code and name boxes take the names of item boxes 0 and 1, so they can be
    // found by name like the boxes built in buildItemPanel.
    ChartLevelSetup l3{
        QStringLiteral("List of Inventory Items"),
        ChartLevelNames::numbered(3, ItemChart::boxName(0), ItemChart::boxName(1), {}, "FindBttn"),
        QStringLiteral("Item Code"), QStringLiteral("Item Name")};
    m_l3 = new ChartLevelFrame(l3, this);
    // With the frame's own boxes in the map, showItem and boxValue treat the item name as just
    // another numbered box.
    m_box.insert(0, m_l3->codeBox());
    m_box.insert(1, m_l3->nameBox());
    buildItemPanel();

    // The print buttons stand beside their panels rather than in them, so that they stay
    // usable while a panel is disabled.
    const QStringList printCaptions = {QStringLiteral("Chart"),       QStringLiteral("Price List"),
                                       QStringLiteral("Chart"),       QStringLiteral("Price List"),
                                       QStringLiteral("Chart"),       QStringLiteral("Price List"),
                                       QStringLiteral("Small Label"), QStringLiteral("A4 Label")};
    // Builds the buttons first to last, both included. The index is the button's caption position,
    // its object name suffix and the number passed to print, so the caption list must keep its
    // order.
    auto printColumn = [&](int first, int last) {
        auto* column = new QVBoxLayout;
        column->addSpacing(fontMetrics().height());
        for (int index = first; index <= last; ++index) {
            auto* b = new QPushButton(printCaptions[index], this);
            b->setObjectName(QStringLiteral("PrintBttn_%1").arg(index));
            b->setAutoDefault(false);
            connect(b, &QPushButton::clicked, this, [this, index] { print(index); });
            column->addWidget(b);
        }
        column->addStretch();
        return column;
    };

    auto* outer = new QGridLayout(this);
    outer->addWidget(heading, 0, 0, 1, 2);
    outer->addWidget(m_l1, 1, 0);
    outer->addLayout(printColumn(0, 1), 1, 1);
    outer->addWidget(m_l2, 2, 0);
    outer->addLayout(printColumn(2, 3), 2, 1);
    outer->addWidget(m_l3, 3, 0);
    outer->addLayout(printColumn(4, 7), 3, 1);
    outer->setRowStretch(3, 1);
    outer->setColumnStretch(0, 1);
    // The search works only after printColumn(4, 7) has created the button as a child of this
    // dialog. setItemAdding relies on the pointer.
    m_smallLabel = findChild<QPushButton*>(QStringLiteral("PrintBttn_6"));
    resize(1000, 820);

    // The callback is guarded because showing a category also queries its sub-categories and their
    // items.
    m_cats.bind(m_l1, this, [this] { guarded([this] { showCategory(); }); });
    // A code typed while adding shows the sub-categories of a category that has it already.
    connect(m_l1->codeBox(), &QLineEdit::textEdited, this, [this] {
        // textEdited comes from typing and not from setText, so codes filled in by the program do
        // not start another load through this path.
        if (m_l1->isAdding())
            guarded([this] { catCodeChanged(); });
    });
    m_l1->connectEdits(this, &ModifyInventory::addCategory, &ModifyInventory::saveCategory,
                       &ModifyInventory::cancelCategory, &ModifyInventory::deleteCategory);

    m_subs.bind(m_l2, this, [this] { guarded([this] { showSubCategory(); }); });
    m_l2->connectEdits(this, &ModifyInventory::addSubCategory, &ModifyInventory::saveSubCategory,
                       &ModifyInventory::cancelSubCategory, &ModifyInventory::deleteSubCategory);

    // No guard is needed for a query here: showItem works from rows already loaded and makes no
    // call to db().
    m_items.bind(m_l3, this, [this] { showItem(); });
    m_l3->connectEdits(this, &ModifyInventory::addItem, &ModifyInventory::saveItem,
                       &ModifyInventory::cancelItem, &ModifyInventory::deleteItem);
    connect(m_l3, &ChartLevelFrame::findRequested, this, &ModifyInventory::openFinder);
    // Ctrl+N, Ctrl+S and Esc act on the item level, and only while it is enabled.
    m_l3->bindEditKeys(this);

    // The default chooser returns an empty string when the dialog is cancelled, which setPicture
    // takes as no choice.
    m_choosePicture = [](QWidget* parent) {
        return QFileDialog::getOpenFileName(parent,
                                            QStringLiteral("Select Picture (.jpg Pictures Files Only)"),
                                            QDir::rootPath(), QStringLiteral("Pictures (*.jpg *.gif)"));
    };

    // Brands come first because loading the categories runs down to showItem, which picks the
    // item's brand by its id from the combo's rows.
    guarded([this] {
        loadBrands();
        loadCategories();
    });
}

void ModifyInventory::buildItemPanel()
{
    QFormLayout* form = m_l3->formLayout();
    // Creates an item box and registers it in m_box, so that the rest of the class reaches it by
    // number. The object name matters too: passes looks up the widget to focus by name.
    auto numberBox = [this](int index, bool numeric) {
        auto* box = new QLineEdit(m_l3);
        box->setObjectName(ItemChart::boxName(index));
        box->setMaxLength(NumberBoxLength);
        if (numeric)
            NumberFilter::install(box);
        box->installEventFilter(this);
        m_box.insert(index, box);
        return box;
    };

    m_brand = new MatchCombo(m_l3);
    m_brand->setObjectName(QStringLiteral("BrandList"));
    // A brand added meanwhile can be chosen, and the text is matched against fresh rows.
    connect(m_brand, &MatchCombo::entered, this, [this] { guarded([this] { loadBrands(); }); });
    m_brandButton = new QPushButton(QStringLiteral(".."), m_l3);
    m_brandButton->setObjectName(QStringLiteral("BrandBttn"));
    m_brandButton->setAutoDefault(false);
    m_brandButton->setFixedWidth(32);
    auto* brandRow = new QHBoxLayout;
    brandRow->addWidget(m_brand, 1);
    brandRow->addWidget(m_brandButton);
    form->addRow(QStringLiteral("Brand Name "), brandRow);
    connect(m_brandButton, &QPushButton::clicked, this, &ModifyInventory::openBrands);

    auto* grid = new QGridLayout;
    int row = 0;
    // Each side takes two grid columns, caption then box. In the third pair, for example, box 3
    // lands in row 2, column 1 and box 8 in row 2, column 3.
    for (const auto& pair : PairedBoxes) {
        for (int side = 0; side < 2; ++side) {
            const ItemBoxDef& def = pair[side];
            grid->addWidget(new QLabel(QString::fromLatin1(def.caption), m_l3), row, side * 2);
            grid->addWidget(numberBox(def.index, def.numeric), row, side * 2 + 1);
        }
        ++row;
    }
    form->addRow(grid);

    m_weighted = new QRadioButton(QStringLiteral(" Weighted Average"), m_l3);
    m_weighted->setObjectName(QStringLiteral("CostOpt_0"));
    m_manual = new QRadioButton(QStringLiteral("Manual Cost"), m_l3);
    m_manual->setObjectName(QStringLiteral("CostOpt_1"));
    // Makes the two options exclusive. Neither is checked yet; the first showItem takes the item's
    // own method or, if there is none, chooses weighted average.
    auto* group = new QButtonGroup(this);
    group->addButton(m_weighted);
    group->addButton(m_manual);
    auto* costRow = new QHBoxLayout;
    costRow->addWidget(m_weighted);
    costRow->addWidget(m_manual);
    costRow->addStretch();
    form->addRow(QStringLiteral("Cost Valuation Method"), costRow);
    QLineEdit* cost = numberBox(9, true);
    form->addRow(QStringLiteral("Valuation Cost"), cost);
    // The cost can be typed only under the manual method. This handles clicks by the user;
    // setCostMethod sets the same state itself.
    connect(m_weighted, &QRadioButton::toggled, this, [this](bool on) { itemBox(9)->setReadOnly(on); });

    m_status = new QCheckBox(QStringLiteral("Inactive Item"), m_l3);
    m_status->setObjectName(QStringLiteral("StatusOpt"));
    form->addRow(QString(), m_status);

    // Unit and description are kept with the item but not shown.
    for (const int hidden : {4, 7}) {
        // Being in m_box, these boxes are loaded and saved like the visible ones, so saving an
        // item hands its unit and description back unchanged. They have no length limit or filter.
        auto* box = new QLineEdit(m_l3);
        box->setObjectName(ItemChart::boxName(hidden));
        box->hide();
        m_box.insert(hidden, box);
    }

    m_picture = new QLabel(m_l3);
    m_picture->setObjectName(QStringLiteral("ItemPic"));
    // showPicture scales to this size, so it also sets the largest picture shown.
    m_picture->setFixedSize(160, 120);
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setFrameShape(QFrame::Box);
    auto* setPic = new QPushButton(QStringLiteral("Set Picture"), m_l3);
    setPic->setObjectName(QStringLiteral("NewPic"));
    setPic->setAutoDefault(false);
    auto* remPic = new QPushButton(QStringLiteral("Remove Picture"), m_l3);
    remPic->setObjectName(QStringLiteral("RemPic"));
    remPic->setAutoDefault(false);
    auto* picButtons = new QVBoxLayout;
    picButtons->addWidget(setPic);
    picButtons->addWidget(remPic);
    picButtons->addStretch();
    auto* picRow = new QHBoxLayout;
    picRow->addWidget(m_picture);
    picRow->addLayout(picButtons);
    picRow->addStretch();
    m_l3->extraLayout()->addLayout(picRow);
    connect(setPic, &QPushButton::clicked, this, &ModifyInventory::setPicture);
    connect(remPic, &QPushButton::clicked, this, &ModifyInventory::removePicture);

    auto* hint = new QLabel(
        QStringLiteral("Press:  Ctrl+N to add new item, Ctrl+S to save changes and ESC to cancel changes"),
        m_l3);
    m_l3->extraLayout()->addWidget(hint);
}

// AppConn is dereferenced unchecked, so it must be set before the dialog is constructed and stay
// set while it is open.
const Database& ModifyInventory::db() const
{
    return *m_ctx.AppConn;
}

// Callers read false as work that did not complete and stop there. Results are passed out through
// captured variables that start as false or empty, so a failed run leaves them at the stopping
// value.
bool ModifyInventory::guarded(const std::function<void()>& work)
{
    return DbGuard::run(this, WindowTitle, work);
}

// Turns a refusal into a message and a place for the focus; no refusal means the step may go on.
// The rule has already been evaluated by then, hence the condition that is always true.
bool ModifyInventory::passes(const std::optional<InvChartRefusal>& r)
{
    if (!r)
        return true;
    // An empty or unknown name gives a null focus widget.
    QWidget* focus = r->focus.isEmpty() ? nullptr : findChild<QWidget*>(r->focus);
    return ChartChecks::pass(this, {ChartCheck([] { return true; }, r->title, r->message, focus)});
}

bool ModifyInventory::confirmDelete(const std::optional<InvChartRefusal>& r, const QString& question)
{
    // Without a refusal the list stays empty and only the question is left to ask.
    QList<ChartCheck> guards;
    if (r)
        guards.append(ChartCheck([] { return true; }, r->title, r->message));
    return ChartChecks::confirmDelete(this, guards, question);
}

// ---------------------------------------------------------------- reading and showing

void ModifyInventory::loadCategories(const QString& select)
{
    m_cats.load(CategoryChart::categories(db()), select);
    showCategory();
}

void ModifyInventory::showCategory()
{
    // The code box must be filled before catCodeChanged, since the sub-categories are queried by
    // the text in that box.
    m_cats.showCurrent();
    catCodeChanged();
}

void ModifyInventory::catCodeChanged()
{
    // Loading comes before enabling, because the enable rules count the rows just read. The code
    // box is read rather than the current row, which is why this also serves a code being typed.
    loadSubCategories();
    enableSubCategories();
    enableItems();
}

void ModifyInventory::loadSubCategories(const QString& select)
{
    // An unknown or unfinished category code gives whatever rows the query finds for it; with
    // none, the item level below is disabled.
    m_subs.load(CategoryChart::subCategories(db(), m_l1->code()), select);
    showSubCategory();
}

void ModifyInventory::showSubCategory()
{
    m_subs.showCurrent();
    subCodeChanged();
}

void ModifyInventory::subCodeChanged()
{
    // The same order as for categories: load the items under the code in the box, then settle
    // whether the level is usable.
    loadItems();
    enableItems();
}

void ModifyInventory::loadItems(const QString& select)
{
    m_items.load(ItemChart::items(db(), m_l2->code()), select);
    showItem();
}

void ModifyInventory::showItem()
{
    // Without a current row the boxes are emptied and both text maps stay empty, so nothing of the
    // last item can reach a save.
    const bool has = m_items.onRow();
    const Recordset& rs = m_items.rows();
    // Set before showPicture at the end, which finds the file by this code.
    m_l3->setCode(has ? Format::value(rs.value(QStringLiteral("ItemCode"))) : QString());
    m_shownText.clear();
    m_storedText.clear();
    for (const ItemColumn& c : ItemColumns) {
        const QVariant stored = has ? rs.value(QLatin1String(c.column)) : QVariant();
        QLineEdit* box = itemBox(c.box);
        box->setText(c.numeric ? NumberFilter::boxText(stored, NumberBoxLength) : fullText(stored, false));
        // The shown text is read back from the box because its length limit may have cut it. A
        // packing text of 20 characters shows as 14; comparing against the uncut text would make
        // an untouched box look edited and save the short form.
        if (has) {
            // What the box shows may be cut; the save writes back the stored value unless it is changed.
            m_shownText.insert(c.box, box->text());
            m_storedText.insert(c.box, fullText(stored, c.numeric));
        }
    }
    m_brand->setCurrentId(has ? rs.value(QStringLiteral("BrandID")) : QVariant());
    // An empty cost method leaves the option as it was.
    const QVariant method = has ? rs.value(QStringLiteral("ValuationType")) : QVariant();
    // Any non-zero method means weighted average and 0 means manual cost. With no method stored
    // and neither option checked, weighted average is chosen.
    if (!method.isNull())
        setCostMethod(method.toInt() != 0);
    else if (!m_weighted->isChecked() && !m_manual->isChecked())
        setCostMethod(true);
    m_status->setChecked(has && rs.value(QStringLiteral("Status")).toInt() != 0);
    showPicture();
}

// The test compares texts and does not track edits: typing something else and then restoring the
// shown text still yields the stored value. A stored 33.333333333333336 is too long for a
// 14-character box, yet is saved in full if left alone. With no entry in m_shownText, the box text
// is used.
QString ModifyInventory::boxValue(int index) const
{
    const QString text = itemBox(index)->text();
    const auto shown = m_shownText.constFind(index);
    return shown != m_shownText.cend() && *shown == text ? m_storedText.value(index) : text;
}

void ModifyInventory::loadBrands()
{
    // Sorting by lower case ignores capitals, and the id settles equal names so that their order
    // stays the same between reads.
    m_brand->setRows(db().query(QStringLiteral(
                         "SELECT BrandID, BrandName FROM Brands ORDER BY LOWER(BrandName), BrandID")),
                     QStringLiteral("BrandID"), QStringLiteral("BrandName"));
}

// Needs at least one loaded category. The level's own adding state is not tested, as it would
// otherwise lock itself while a sub-category is being typed.
void ModifyInventory::enableSubCategories()
{
    // While another level adds, this one waits.
    m_l2->setEnabled(m_cats.rows().recordCount() > 0 && !m_l1->isAdding() && !m_l3->isAdding());
}

void ModifyInventory::enableItems()
{
    // Needs a loaded sub-category and no addition in progress above. Adding an item leaves this
    // level enabled.
    m_l3->setEnabled(m_subs.rows().recordCount() > 0 && !m_l1->isAdding() && !m_l2->isAdding());
}

void ModifyInventory::setCostMethod(bool weightedAverage)
{
    (weightedAverage ? m_weighted : m_manual)->setChecked(true);
    // Set directly as well, because toggled is not emitted when the option was already checked.
    itemBox(9)->setReadOnly(weightedAverage);
}

// Works from the code in the box and not from the row, so it also serves an item that is still
// being added.
void ModifyInventory::showPicture()
{
    const ItemPicture pics(m_ctx.ProgramDir);
    const QString file = pics.shownFile(m_l3->code());
    const QPixmap pixmap(file);
    // A missing or unreadable file gives a null pixmap; the label and m_shownPicture are then
    // cleared together so that they keep agreeing.
    if (pixmap.isNull()) {
        m_picture->clear();
        m_shownPicture.clear();
        return;
    }
    // The proportions are kept: a picture of 800 by 400 is shown as 160 by 80.
    m_picture->setPixmap(pixmap.scaled(m_picture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_shownPicture = file;
}

// ---------------------------------------------------------------- categories

void ModifyInventory::addCategory()
{
    // The adding flag must be set before catCodeChanged, whose enable rules then lock the two
    // lower levels.
    m_l1->beginAdding();
    m_l1->codeBox()->setReadOnly(false);
    guarded([this] { catCodeChanged(); });
    m_l1->codeBox()->setFocus();
}

void ModifyInventory::saveCategory()
{
    // Everything is captured before the adding flag is cleared, as the later steps still ask
    // entry.addMode. The stored code is left empty for a new category.
    const CategoryChart::Entry entry{m_l1->code(), m_l1->name(), m_cats.rows().recordCount() > 0,
                                     m_l1->isAdding(),
                                     m_l1->isAdding() ? QString() : m_cats.text(QStringLiteral("CatID"))};
    bool ok = false;
    // ok stays false both when a check refuses and when a query fails, so either way nothing is
    // written and the typed text remains.
    guarded([&] { ok = passes(CategoryChart::checkCategory(db(), entry)); });
    if (!ok || !guarded([&] { CategoryChart::saveCategory(db(), entry); }))
        return;
    m_l1->setAdding(false);
    m_l1->codeBox()->setReadOnly(true);
    // A new category needs a full reload to take its place in the list, and is then made current
    // by its code.
    if (entry.addMode) {
        guarded([&] { loadCategories(entry.code); });
    } else {
        // A rename changes only the name; the levels below stay as they are.
        m_cats.rows().setValue(QStringLiteral("CatName"), entry.name);
        m_l1->setRowText(entry.storedCode, entry.name);
    }
    // Needed after a rename, which runs no load, and after a failed reload, so that the lower
    // levels follow the cleared adding flag.
    enableSubCategories();
    enableItems();
    m_l1->list()->setFocus();
}

void ModifyInventory::cancelCategory()
{
    const bool adding = m_l1->isAdding();
    if (m_cats.rows().isEmpty() && !adding)
        return;
    // A cancelled edit comes back to the same category with its stored name; a cancelled addition
    // has no stored row and goes to the first one.
    const QString code = adding ? QString() : m_l1->code();
    // Cleared before the reload, because the enable rules run inside it and would keep the lower
    // levels locked.
    m_l1->setAdding(false);
    m_l1->codeBox()->setReadOnly(true);
    guarded([&] { loadCategories(code); });
    enableSubCategories();
    enableItems();
    m_l1->list()->setFocus();
}

void ModifyInventory::deleteCategory()
{
    const QString code = m_l1->code();
    bool confirmed = false;
    // The check and the question share one guard, and confirmed stays false if the check fails on
    // the database.
    guarded([&] {
        confirmed = confirmDelete(CategoryChart::checkCategoryDelete(db(), code, !m_cats.rows().isEmpty()),
                                  CategoryChart::categoryDeleteQuestion());
    });
    if (!confirmed)
        return;
    guarded([&] {
        // Removal and reload share a guard, so a failed removal skips the reload and leaves the
        // list as it was.
        CategoryChart::removeCategory(db(), code);
        loadCategories();
    });
}

// ---------------------------------------------------------------- sub-categories

void ModifyInventory::addSubCategory()
{
    QString code;
    // The code is fetched before anything changes on screen, so a failure leaves the dialog out of
    // adding mode.
    if (!guarded([&] { code = CategoryChart::nextSubCategoryCode(db(), m_l1->code()); }))
        return;
    m_l2->beginAdding(code);
    guarded([this] { subCodeChanged(); });
    // The category must not change during the addition, since saveSubCategory takes the parent
    // code from this frame.
    m_l1->setEnabled(false);
    m_l2->nameBox()->setFocus();
}

void ModifyInventory::saveSubCategory()
{
    const CategoryChart::Entry entry{m_l2->code(), m_l2->name(), m_subs.rows().recordCount() > 0,
                                     m_l2->isAdding(),
                                     m_l2->isAdding() ? QString() : m_subs.text(QStringLiteral("SubCatID"))};
    // Read before the reload below, and passed apart from the entry, which holds only the
    // sub-category's own data.
    const QString catCode = m_l1->code();
    bool ok = false;
    guarded([&] { ok = passes(CategoryChart::checkSubCategory(db(), entry)); });
    if (!ok || !guarded([&] { CategoryChart::saveSubCategory(db(), entry, catCode); }))
        return;
    m_l2->setAdding(false);
    m_l1->setEnabled(true);
    if (entry.addMode) {
        // Reloads under the same category and selects the new row. A rename instead patches the
        // row and the list text, leaving the items as loaded.
        guarded([&] { loadSubCategories(entry.code); });
    } else {
        m_subs.rows().setValue(QStringLiteral("SubCatName"), entry.name);
        m_l2->setRowText(entry.storedCode, entry.name);
    }
    enableItems();
    m_l2->list()->setFocus();
}

void ModifyInventory::cancelSubCategory()
{
    const bool adding = m_l2->isAdding();
    if (m_subs.rows().isEmpty() && !adding)
        return;
    const QString code = adding ? QString() : m_l2->code();
    m_l2->setAdding(false);
    // Undoes the lock set by addSubCategory; after a plain edit the frame was already enabled.
    m_l1->setEnabled(true);
    guarded([&] { loadSubCategories(code); });
    enableItems();
    m_l2->list()->setFocus();
}

void ModifyInventory::deleteSubCategory()
{
    const QString code = m_l2->code();
    bool confirmed = false;
    guarded([&] {
        confirmed = confirmDelete(CategoryChart::checkSubCategoryDelete(db(), code, !m_subs.rows().isEmpty()),
                                  CategoryChart::subCategoryDeleteQuestion());
    });
    if (!confirmed)
        return;
    guarded([&] {
        CategoryChart::removeSubCategory(db(), code);
        loadSubCategories();
    });
    // Runs even if the removal or the reload failed, so the item level matches the rows now held.
    enableItems();
}

// ---------------------------------------------------------------- items

void ModifyInventory::setItemAdding(bool adding)
{
    // The flag goes first because enableSubCategories reads it. While an item is added both upper
    // levels are locked, which keeps the category and sub-category that itemEntry reads from them
    // fixed.
    m_l3->setAdding(adding);
    m_smallLabel->setEnabled(!adding);
    m_l1->setEnabled(!adding);
    enableSubCategories();
}

void ModifyInventory::addItem()
{
    QString code;
    if (!guarded([&] { code = ItemChart::nextItemCode(db(), m_l2->code()); }))
        return;
    setItemAdding(true);
    // Drops the highlight before the boxes are filled, so that anything the row change sets off
    // cannot overwrite the new entry.
    m_l3->list()->setCurrentRow(-1);
    fillItemBoxes(ItemChart::newEntry(code, m_l1->code(), m_l2->code()));
    // Comes after the code is set; a picture file already kept under that code shows up here.
    showPicture();
    m_l3->nameBox()->setFocus();
}

void ModifyInventory::fillItemBoxes(const ItemChart::Entry& e)
{
    // A new item has nothing stored: every box is saved as it reads.
    m_shownText.clear();
    m_storedText.clear();
    // Covers each box, option and mark that itemEntry reads, so no value of the item shown before
    // remains. The category codes are not copied: itemEntry takes them from the upper frames.
    m_l3->setCode(e.code);
    m_l3->setName(e.name);
    itemBox(7)->setText(e.description);
    m_brand->setCurrentId(e.brandId);
    itemBox(2)->setText(e.purchasePrice);
    itemBox(6)->setText(e.purchaseDiscount);
    itemBox(16)->setText(e.purchaseScheme);
    itemBox(17)->setText(e.purchaseBonus);
    itemBox(3)->setText(e.sellingPrice);
    itemBox(8)->setText(e.saleDiscount);
    itemBox(18)->setText(e.saleScheme);
    itemBox(19)->setText(e.saleBonus);
    itemBox(11)->setText(e.packing);
    itemBox(4)->setText(e.unit);
    itemBox(5)->setText(e.reorderLevel);
    itemBox(9)->setText(e.valuationCost);
    setCostMethod(e.weightedAverage);
    m_status->setChecked(e.inactive);
}

ItemChart::Entry ModifyInventory::itemEntry() const
{
    ItemChart::Entry e;
    // The code comes straight from its box, as box 0 has no entry in the text maps; the other
    // texts go through boxValue to keep values that were shown shortened.
    e.code = m_l3->code();
    e.name = boxValue(1);
    e.description = boxValue(7);
    e.brandId = m_brand->matchedId();
    e.purchasePrice = boxValue(2);
    e.purchaseDiscount = boxValue(6);
    e.purchaseScheme = boxValue(16);
    e.purchaseBonus = boxValue(17);
    e.sellingPrice = boxValue(3);
    e.saleDiscount = boxValue(8);
    e.saleScheme = boxValue(18);
    e.saleBonus = boxValue(19);
    e.packing = boxValue(11);
    e.unit = boxValue(4);
    e.reorderLevel = boxValue(5);
    e.valuationCost = boxValue(9);
    e.weightedAverage = m_weighted->isChecked();
    e.inactive = m_status->isChecked();
    e.catId = m_l1->code();
    e.subCatId = m_l2->code();
    e.hasRows = m_items.rows().recordCount() > 0;
    e.addMode = m_l3->isAdding();
    // Taken from the loaded row and not from the box, so it names the record as it was read. It is
    // empty for a new item, which has no such record.
    e.storedCode = e.addMode ? QString() : m_items.text(QStringLiteral("ItemCode"));
    return e;
}

void ModifyInventory::saveItem()
{
    // Collected once, so the check and the save work on the same values.
    const ItemChart::Entry entry = itemEntry();
    bool ok = false;
    guarded([&] { ok = passes(ItemChart::check(db(), entry)); });
    if (!ok || !guarded([&] { ItemChart::save(db(), entry); }))
        return;
    // Leaves adding mode before the reload, which then reads the item back and refreshes
    // m_shownText and m_storedText for the next edit.
    setItemAdding(false);
    guarded([&] { loadItems(entry.code); });
    enableItems();
    // The focus goes to the Add button, ready for another item.
    m_l3->addButton()->setFocus();
}

void ModifyInventory::cancelItem()
{
    const bool adding = m_l3->isAdding();
    // With an empty list and no addition in progress there is nothing to go back to.
    if (m_items.rows().isEmpty() && !adding)
        return;
    const QString code = adding ? QString() : m_l3->code();
    // Also unlocks the upper levels; the reload then overwrites whatever was typed.
    setItemAdding(false);
    guarded([&] { loadItems(code); });
    m_l3->list()->setFocus();
}

void ModifyInventory::deleteItem()
{
    const QString code = m_l3->code();
    // The name comes from the row, so the question names the stored item even if its name box has
    // been edited.
    const QString name = m_items.text(QStringLiteral("ItemName"));
    bool confirmed = false;
    guarded([&] {
        confirmed = confirmDelete(ItemChart::checkDelete(db(), code, name, !m_items.rows().isEmpty()),
                                  ItemChart::deleteQuestion(name));
    });
    if (!confirmed)
        return;
    // The picture file stays: a later item given the same code shows it.
    guarded([&] {
        ItemChart::remove(db(), code);
        loadItems();
    });
}

// ---------------------------------------------------------------- brand, finder, picture, prints

void ModifyInventory::openBrands()
{
    if (!Rights::check(m_ctx, 25, this))
        return;
    // Without a host no window is raised, but the brands are still read again below.
    if (m_ctx.Host)
        m_ctx.Host->bringUp(QStringLiteral("InvBrands"));
    // A brand added there can be chosen at once.
    guarded([this] { loadBrands(); });
}

void ModifyInventory::openFinder()
{
    // The finder runs modally on the stack, so this dialog outlives it and selectItem can be
    // called while exec is running.
    ChartofInventory finder(m_ctx, this, this);
    finder.exec();
}

void ModifyInventory::selectItem(const QString& catId, const QString& subCatId, const QString& itemCode)
{
    // Drops additions in progress first, since the enable rules inside the loads depend on these
    // flags.
    m_l1->setAdding(false);
    m_l2->setAdding(false);
    setItemAdding(false);
    m_l1->codeBox()->setReadOnly(true);
    m_l1->setEnabled(true);
    guarded([&] {
        // The order must run from top to bottom. Each load also shows the first row of the levels
        // beneath it and queries by the code above it, so a lower selection made earlier would be
        // replaced. A failure skips the remaining loads.
        loadCategories(catId);
        loadSubCategories(subCatId);
        loadItems(itemCode);
    });
    enableSubCategories();
    enableItems();
}

void ModifyInventory::setPicture()
{
    // An unset chooser counts as a cancelled choice.
    const QString chosen = m_choosePicture ? m_choosePicture(this) : QString();
    if (chosen.isEmpty())
        return;
    const ItemPicture pics(m_ctx.ProgramDir);
    // Takes effect at once under the code in the box, without waiting for Save; cancelItem does
    // not take it back.
    if (pics.set(m_l3->code(), chosen) == ItemPicture::SetResult::NotAPicture) {
        Msg::info(
            this, QStringLiteral("Invalid Picture"),
            QStringLiteral("The chosen file is not a picture that can be shown. The item keeps its earlier "
                           "picture."));
        return;
    }
    // Other failures leave the earlier picture in place without a word, as a cancelled choice does.
    showPicture();
}

void ModifyInventory::removePicture()
{
    ItemPicture(m_ctx.ProgramDir).remove(m_l3->code());
    // Looks the file up again, so the label and shownPicture follow what is there after the
    // removal.
    showPicture();
}

void ModifyInventory::print(int index)
{
    // Passes the codes as the boxes show them, so during an addition the new code is used and not
    // that of a stored row.
    InvPrints::printButton(m_ctx, index, m_l1->code(), m_l2->code(), m_l3->code(), this);
}

// ---------------------------------------------------------------- focus and closing

bool ModifyInventory::eventFilter(QObject* watched, QEvent* event)
{
    // Selecting is put off to the next turn of the event loop, because the mouse click that gave
    // the focus would otherwise place the cursor and clear the selection. With the box as context,
    // the call is dropped if the box is destroyed first. The event itself is passed on.
    if (event->type() == QEvent::FocusIn) {
        if (auto* box = qobject_cast<QLineEdit*>(watched))
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
    }
    return QDialog::eventFilter(watched, event);
}

// Accepting, rejecting and closing a QDialog all end here, so this is the one place for closing
// work. The timers are armed whether or not anything was changed.
void ModifyInventory::done(int result)
{
    // Whatever was not saved is dropped; nothing is written here.
    m_l1->setAdding(false);
    m_l2->setAdding(false);
    m_l3->setAdding(false);
    AppContext::arm(m_ctx.TodayTimer);
    AppContext::arm(m_ctx.InvTimer);
    QDialog::done(result);
}
