/*
 * Shows the opening, in, out and closing quantities of the chosen items over a period, with their
 * cost and value, and prints or exports them. checks() tests the choices, filter() turns them into
 * a query filter, and run() puts the result into the model and the total. The export and the print
 * of a code range reuse the rows on the grid, so run() must have filled it for the same filters
 * first; the other prints query again by category. m_values, set by the print button clicked,
 * picks quantities or values.
 */
#include "reports/inventory/InventoryBalances.h"

#include "data/Database.h"
#include "print/Format.h"
#include "print/ReportData.h"
#include "reports/common/CodePickBox.h"
#include "reports/common/ItemLedgerLink.h"
#include "shell/AppContext.h"
#include "ui/DateBox.h"
#include "ui/MatchCombo.h"
#include "ui/OneShotTimer.h"
#include "ui/RecordsetModel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

using Items = InventoryBalancesQuery::Items;

InventoryBalances::InventoryBalances(AppContext& ctx, QWidget* parent)
    : ReportWindow(ctx, QStringLiteral("InventoryBalances"), QStringLiteral("Inventory Balances"),
                   DisplayButton | PrintButton | ExcelButton, parent)
{
    auto* title = new QLabel(QStringLiteral("Inventory Balances"), this);
    title->setObjectName(QStringLiteral("Label5"));
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    title->setFont(big);
    filters()->addWidget(title, 0, 0, 1, 6);

    auto option = [this](const QString& name, const QString& text) {
        auto* o = new QRadioButton(text, this);
        o->setObjectName(name);
        return o;
    };
    m_all = option(QStringLiteral("AllOpt"), QStringLiteral("All Inventory Items"));
    m_select = option(QStringLiteral("SelectOpt"), QStringLiteral("Select Category"));
    m_range = option(QStringLiteral("RangeOpt"), QStringLiteral("Range"));
    auto* options = new QButtonGroup(this);
    for (QRadioButton* o : {m_all, m_select, m_range})
        options->addButton(o);
    // The click handlers are not connected yet, and checking a button from code sends no clicked
    // signal anyway, so the controls of the other two choices are disabled by hand below.
    m_all->setChecked(true);

    // A category with a null code is left out too, as the comparison is then not true. Sorting by
    // code after the name keeps categories of the same name in a fixed order.
    m_cat = addList(QStringLiteral("Cat"),
                    QStringLiteral("SELECT CatID, CatName FROM StockLevel1 WHERE UPPER(CatID) <> "
                                   "'SERVICE' ORDER BY LOWER(CatName), CatID"));
    m_cat->setEnabled(false);
    m_subOpt = new QCheckBox(QStringLiteral("Sub Category"), this);
    m_subOpt->setObjectName(QStringLiteral("SubTypeOpt"));
    m_subOpt->setEnabled(false);
    // Starts without rows; categoryChanged() fills it once a category matches.
    m_sub = addList(QStringLiteral("SubList"), {});
    m_sub->setEnabled(false);
    connect(m_subOpt, &QCheckBox::toggled, m_sub, &QWidget::setEnabled);
    // Sent for typed text as well as for a pick, so the sub-categories follow each edit. Connected
    // only after addList() has filled the list, so the filling itself does not trigger it.
    connect(m_cat, &QComboBox::currentTextChanged, this, &InventoryBalances::categoryChanged);

    // One object serves both ends of the range: two code boxes and two name boxes, reached by From
    // or To.
    m_codes = CodePickBox::items(ctx, this, CodePickBox::Range,
                                 {{QStringLiteral("CodeFrom"), QStringLiteral("CodeTo")},
                                  {QStringLiteral("AccFrom"), QStringLiteral("AccTo")},
                                  QStringLiteral("InvCodeList"),
                                  QStringLiteral("IListTimer")},
                                 CodePickBox::ItemLookup::NotService);

    m_brand =
        addList(QStringLiteral("SubCat"), QStringLiteral("SELECT BrandID, BrandName FROM Brands ORDER BY "
                                                         "LOWER(BrandName), BrandID"));
    m_brandOpt = addOption(QStringLiteral("SelectSub"), QStringLiteral("Brand Name"), {m_brand});
    m_location = addList(QStringLiteral("LocationList"),
                         QStringLiteral("SELECT LocationID, LocationName FROM StockLocation"
                                        " ORDER BY LOWER(LocationName), LocationID"));
    m_locationOpt = addOption(QStringLiteral("LocationOpt"), QStringLiteral("Location"), {m_location});

    const QDate today = QDate::currentDate();
    auto dateBox = [this](const QString& name, const QDate& d) {
        auto* box = new DateBox(d, this);
        box->setObjectName(name);
        box->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
        box->setCalendarPopup(true);
        return box;
    };
    // From the year's first day; to today within the year, else its last day.
    m_from = dateBox(QStringLiteral("BalDt0"), ctx.FYStart);
    // A date before the year also gives its last day: with a year from 1 July 2025 to 30 June
    // 2026, both 20 June 2025 and 10 August 2026 open the box at 30 June 2026.
    m_to = dateBox(QStringLiteral("BalDt1"), today >= ctx.FYStart && today <= ctx.FYEnd ? today : ctx.FYEnd);

    QGridLayout* g = filters();
    g->addWidget(m_all, 1, 0);
    g->addWidget(m_select, 2, 0);
    g->addWidget(m_cat, 2, 1, 1, 2);
    g->addWidget(m_subOpt, 2, 3);
    g->addWidget(m_sub, 2, 4, 1, 2);
    g->addWidget(m_range, 3, 0);
    // Box 0 is the From end on row 3 and box 1 the To end on row 4. The cast relies on the enum
    // having these values, and the brand's row 5 on there being two.
    for (int box = 0; box < 2; ++box) {
        const auto b = CodePickBox::Box(box);
        auto* label = new QLabel(box == 0 ? QStringLiteral("From") : QStringLiteral("To"), this);
        g->addWidget(label, 3 + box, 1);
        g->addWidget(m_codes->codeBox(b), 3 + box, 2);
        g->addWidget(m_codes->nameBox(b), 3 + box, 3, 1, 3);
        // The window opens on all items, so the range boxes wait for chooseItems() to enable them.
        m_codes->codeBox(b)->setEnabled(false);
        m_codes->nameBox(b)->setEnabled(false);
    }
    g->addWidget(m_brandOpt, 5, 0);
    g->addWidget(m_brand, 5, 1, 1, 2);
    g->addWidget(m_locationOpt, 5, 3);
    g->addWidget(m_location, 5, 4, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("For Period          From"), this), 6, 0);
    g->addWidget(m_from, 6, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("To"), this), 6, 3);
    g->addWidget(m_to, 6, 4, 1, 2);

    // clicked comes once for each choice the user makes; toggled would also come from the button
    // being released and run the handler twice.
    connect(m_all, &QRadioButton::clicked, this, &InventoryBalances::chooseItems);
    connect(m_select, &QRadioButton::clicked, this, &InventoryBalances::chooseItems);
    connect(m_range, &QRadioButton::clicked, this, &InventoryBalances::chooseItems);

    // Two prints: the machine's Print button prints quantities, a second one
    // values.
    QPushButton* quantities = button(Action::Print);
    quantities->setObjectName(QStringLiteral("PrintBttn0"));
    quantities->setText(QStringLiteral("Print Quantities"));
    quantities->setToolTip(QStringLiteral("Print Balances"));
    // Drops what this button's click already calls on this window. Otherwise that handler would
    // run beside the one connected next, which has to set m_values first.
    disconnect(quantities, &QPushButton::clicked, this, nullptr);
    connect(quantities, &QPushButton::clicked, this, [this] {
        // Set before printReport(), because print() reads it when it builds the layout.
        m_values = false;
        printReport();
    });
    auto* values = new QPushButton(QStringLiteral("Print Values"), this);
    values->setObjectName(QStringLiteral("PrintBttn1"));
    values->setToolTip(QStringLiteral("Print Balances"));
    // The place is looked up from the quantities button, so the two prints stay side by side
    // whatever else the row holds.
    buttonRow()->insertWidget(buttonRow()->indexOf(quantities) + 1, values);
    connect(values, &QPushButton::clicked, this, [this] {
        m_values = true;
        printReport();
    });
    button(Action::Display)->setToolTip(QStringLiteral("View Balances"));
    button(Action::Excel)->setToolTip(QStringLiteral("Export to Excel"));

    const Qt::Alignment c = Qt::AlignHCenter | Qt::AlignVCenter;
    const Qt::Alignment r = Qt::AlignRight | Qt::AlignVCenter;
    // The second text of each entry is the recordset column it shows, so these names must match
    // the columns of the query.
    m_model = new RecordsetModel({{"       Item Code", "ItemCode", {}, c},
                                  {" Item Name", "ItemName", {}, Qt::AlignLeft | Qt::AlignVCenter},
                                  {" Opening Balance", "OpBal", Format::Plain, r},
                                  {"   Quantity In", "QtyIn", Format::Plain, r},
                                  {" Quantity Out", "QtyOut", Format::Plain, r},
                                  {" Closing Balance", "ClBal", Format::Plain, r},
                                  {"  Unit", "Unit", {}, c},
                                  {"        Cost", "ValuationCost2", Format::Plain, r},
                                  {"          Value", "ItemValues", Format::Plain, r}},
                                 this);
    m_grid = makeGrid(QStringLiteral("DetailGrid"), m_model, 1);
    body()->addWidget(m_grid, 1);
    connect(m_grid, &QTableView::doubleClicked, this, &InventoryBalances::openLedger);

    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("LedgerTotals"));
    auto* row = new QHBoxLayout(frame);
    m_totalCaption =
        new QLabel(QStringLiteral("Total Value of Inventory in Hand  ") + ctx.CurrencySymbol, frame);
    m_totalCaption->setObjectName(QStringLiteral("TtlLbl"));
    // The constructor runs no query, so the total stands at zero until the first run.
    m_total = new QLabel(QStringLiteral("0.00"), frame);
    m_total->setObjectName(QStringLiteral("InvValLbl"));
    m_total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Room for ten digits before the point, so the caption beside it does not shift as ordinary
    // totals change.
    m_total->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0,000,000,000.00")));
    row->addStretch(1);
    row->addWidget(m_totalCaption);
    row->addWidget(m_total);
    body()->addWidget(frame);

    // The values use the items' stored costs: have them worked out again before
    // anyone asks.
    if (ctx.CostTimer)
        ctx.CostTimer->arm();
}

// Makes a drop-down from a query, taking the first column as the id and the second as the text
// shown, so the order of the SELECT matters. Empty SQL makes a list without rows. The query runs
// at once, so the context's connection must be open by then.
MatchCombo* InventoryBalances::addList(const QString& name, const QString& sql)
{
    auto* list = new MatchCombo(this);
    list->setObjectName(name);
    if (!sql.isEmpty()) {
        const Recordset rows = m_ctx.AppConn->query(sql);
        list->setRows(rows, rows.columns().value(0), rows.columns().value(1));
    }
    // Nothing starts chosen, so a filter that is switched on fails its check until the user picks
    // an entry.
    list->setCurrentIndex(-1);
    return list;
}

// What each choice of items enables; nothing chosen earlier is cleared.
void InventoryBalances::chooseItems()
{
    // The three choices share this handler, which reads the buttons' states and does not ask which
    // one was clicked.
    const bool range = m_range->isChecked();
    m_cat->setEnabled(m_select->isChecked());
    if (m_select->isChecked()) {
        m_subOpt->setEnabled(true);
        m_sub->setEnabled(false);
    }
    // filter() reads the codes only under Range, so what is left in the disabled boxes has no
    // effect.
    for (int box = 0; box < 2; ++box) {
        m_codes->codeBox(CodePickBox::Box(box))->setEnabled(range);
        m_codes->nameBox(CodePickBox::Box(box))->setEnabled(range);
    }
}

// A sub-category never stays chosen across a change of category.
void InventoryBalances::categoryChanged()
{
    // Null while the text matches no category, as in the middle of typing. The old sub-category
    // rows then stay in the list, but the choice is still cleared below.
    const QVariant cat = m_cat->matchedId();
    if (!cat.isNull())
        m_sub->setRows(
            m_ctx.AppConn->query(QStringLiteral("SELECT SubCatID, SubCatName FROM StockLevel2 WHERE CatID = ?"
                                                " ORDER BY LOWER(SubCatName), SubCatID"),
                                 {cat}),
            QStringLiteral("SubCatID"), QStringLiteral("SubCatName"));
    m_sub->setCurrentIndex(-1);
    // Needed besides the index: when that is already -1, setting it again changes nothing and
    // typed text would remain.
    m_sub->setEditText(QString());
}

const Recordset& InventoryBalances::rows() const
{
    // This is the model's own recordset, whose content changes with the next run; copy it to keep
    // the rows, as exportSheet() does.
    return m_model->rows();
}

QList<ReportWindow::Check> InventoryBalances::checks(Action action) const
{
    // Display and Excel share the wording and order of the view; only Print differs.
    const bool print = action == Action::Print;
    const auto select = [this] { return m_select->isChecked(); };
    // Passes when no category is asked for. For a view or export a ticked sub-category is enough,
    // as the next check covers it; a print wants the category matched as well.
    const Check category{
        [this, select, print] { return !select() || (!print && m_subOpt->isChecked()) || m_cat->matches(); },
        QStringLiteral("Select Category"),
        print ? QStringLiteral("Select an inventory category to print balances.")
              : QStringLiteral("Select an inventory category to view balances."),
        m_cat};
    const Check sub{[this, select] { return !select() || !m_subOpt->isChecked() || m_sub->matches(); },
                    QStringLiteral("Select Sub Inventory Category"),
                    QStringLiteral("Select sub inventory category to view balances."), m_sub};
    QList<Check> out;
    // The order decides which message comes first: a print tests the category before the
    // sub-category, the other actions the reverse.
    out << (print ? category : sub) << (print ? sub : category);
    // From here on a check passes when its option is off, so an entry left in an unused box does
    // not hold up a run.
    out << Check{[this] { return !m_range->isChecked() || m_codes->hasCode(CodePickBox::From); },
                 QStringLiteral("Select Item Code"), QStringLiteral("Select item code to start from."),
                 m_codes->codeBox(CodePickBox::From)}
        << Check{[this] { return !m_range->isChecked() || m_codes->hasCode(CodePickBox::To); },
                 QStringLiteral("Select Item Code"), QStringLiteral("Select item code to end at."),
                 m_codes->codeBox(CodePickBox::To)}
        << Check{[this] { return !m_brandOpt->isChecked() || m_brand->matches(); },
                 QStringLiteral("Select Brand Name"),
                 print ? QStringLiteral("Select brand name to print balances.")
                       : QStringLiteral("Select brand name to view balances."),
                 m_brand}
        << Check{[this] { return !m_locationOpt->isChecked() || m_location->matches(); },
                 QStringLiteral("Select Location"), QStringLiteral("Select a correct location of inventory."),
                 nullptr};
    return out;
}

// Meant to be called once checks() has passed: the ids are taken as they are, and an unmatched one
// would turn into an empty text or 0. What is not chosen keeps the defaults of the filter,
// including the item choice when all items are selected.
InventoryBalancesQuery::Filter InventoryBalances::filter() const
{
    InventoryBalancesQuery::Filter f;
    if (m_select->isChecked()) {
        // Set for a sub-category too, so the query gets the pair and not the sub-category's code
        // alone.
        f.catId = m_cat->matchedId().toString();
        if (m_subOpt->isChecked()) {
            f.items = Items::SubCategory;
            f.subCatId = m_sub->matchedId().toString();
        } else {
            f.items = Items::Category;
        }
    } else if (m_range->isChecked()) {
        f.items = Items::Range;
        f.codeFrom = m_codes->code(CodePickBox::From);
        f.codeTo = m_codes->code(CodePickBox::To);
    }
    if (m_brandOpt->isChecked())
        f.brandId = m_brand->matchedId().toLongLong();
    if (m_locationOpt->isChecked())
        f.locationId = m_location->matchedId().toInt();
    f.from = m_from->date();
    f.to = m_to->date();
    return f;
}

InventoryBalancesPrint::Heading InventoryBalances::heading() const
{
    // A brand or location that is not ticked goes in as an empty name, even if its list still
    // shows one, so the heading agrees with filter().
    return {m_from->date(), m_to->date(), m_brandOpt->isChecked() ? m_brand->currentText() : QString(),
            m_locationOpt->isChecked() ? m_location->currentText() : QString()};
}

// Every button shows the balances of the filters it acts on: a print or export
// leaves them on the grid as well.
void InventoryBalances::run()
{
    m_codes->hideList();
    const Recordset rows = InventoryBalancesQuery(*m_ctx.AppConn, m_ctx.FYID, m_ctx.InvMove).run(filter());
    m_model->setRows(rows);
    // An empty result has no first row to make current.
    if (!rows.isEmpty())
        m_grid->setCurrentIndex(m_model->index(0, 0));
    // Added up from the rows just fetched, so the total agrees with the grid even if stock moves
    // meanwhile.
    m_total->setText(Format::number(InventoryBalancesQuery::totalValue(rows), Format::Entry));
}

void InventoryBalances::print()
{
    using InventoryBalancesPrint::Shape;
    const InventoryBalancesQuery::Filter f = filter();
    // A range is printed as one plain list, so the rows on the grid serve as they are.
    if (f.items == Items::Range) {
        preview(InventoryBalancesPrint::layout(m_ctx, Shape::Range, m_values, heading()),
                Print::ReportData(rows()));
        return;
    }
    // The grouped layout needs the items arranged under their categories, which the grid's flat
    // rows do not give, so the same filter is queried again in that form.
    const Print::ReportData grouped =
        InventoryBalancesQuery(*m_ctx.AppConn, m_ctx.FYID, m_ctx.InvMove).byCategory(f);
    preview(InventoryBalancesPrint::layout(m_ctx, Shape::Grouped, m_values, heading()), grouped);
}

void InventoryBalances::exportSheet()
{
    // A copy, captured by the reader below, so the export does not depend on the model keeping
    // these rows.
    const Recordset shown = rows();
    int next = 0;
    // Hands out one row per call and then false: two rows give true, true, false. The position is
    // kept inside the lambda, hence mutable, and a copy of the reader counts on its own.
    auto read = [shown, next](QVariantList& row) mutable {
        if (next >= shown.recordCount())
            return false;
        row = shown.row(next++);
        return true;
    };
    // Caption and total are passed as the texts on screen, so the sheet repeats them with the same
    // currency sign and rounding.
    const XlsxExport sheet = InventoryBalancesPrint::sheet(heading(), read, shown.recordCount(),
                                                           m_totalCaption->text(), m_total->text());
    sheet.exportAndOpen(XlsxExport::tempPath(QStringLiteral("Inventory Balances")), this);
}

void InventoryBalances::openLedger()
{
    // The row is -1 when the grid has no current cell.
    const int r = m_grid->currentIndex().row();
    if (r < 0 || r >= rows().recordCount())
        return;
    // The grid's row number is used directly on the recordset, so this holds only while the grid
    // shows the rows in the recordset's order.
    ItemLedgerLink::open(m_ctx, rows().value(r, QStringLiteral("ItemCode")).toString(), this);
}
