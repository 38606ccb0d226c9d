/*
 * Sets up the shared ledger window for inventory items and adds a choice of location to its
 * filters. A run copies the filters into ItemLedger parameters, takes the figures first, then
 * gives the grid a paged source that starts from the opening balance, and finally records in
 * m_shown what the window displays. Printing and exporting take their captions from that record
 * and their rows from the grid's model, not from the filter boxes, which may have changed since
 * the run.
 */
#include "reports/inventory/InventoryLedgers.h"

#include "data/Database.h"
#include "print/Format.h"
#include "print/ReportData.h"
#include "reports/common/CodePickBox.h"
#include "reports/common/PeriodEnd.h"
#include "reports/inventory/ItemLedgerTargets.h"
#include "shell/AppContext.h"
#include "ui/MatchCombo.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// The settings that turn the general ledger window into the item one. Designated initializers have
// to follow the member order of Side, so a new entry goes in at its declared place. The name
// column counts from zero: 2 is Party Name, and has to move with that column.
LedgerWindow::Side itemSide()
{
    using F = Qt::AlignmentFlag;
    return {
        .name = QStringLiteral("InventoryLedgers"),
        .caption = QStringLiteral("Inventory Ledgers"),
        .heading = QStringLiteral("Inventory Ledgers"),
        .select = QStringLiteral("Select Item"),
        .pick =
            [](AppContext& ctx, QWidget* window) {
                return CodePickBox::items(ctx, window, CodePickBox::Single,
                                          {{QStringLiteral("ICode")},
                                           {QStringLiteral("IName")},
                                           QStringLiteral("ItemCodeList"),
                                           QStringLiteral("IListTimer")});
            },
        .codeWidth = 180,
        // The multiple ledgers print is a window of its own; until it is there the button is off.
        .multiWindow = QStringLiteral("PrintBins"),
        .multiGuarded = true,
        .broughtForward = {QStringLiteral("OBLbl1"), QStringLiteral("OBLbl2")},
        .columns = {{"Date", "TranDate", Format::LineDate, F::AlignHCenter},
                    {"Tran. No.", "TranRefShort", {}, F::AlignHCenter},
                    {"Party Name", "Text1", {}, F::AlignLeft},
                    {"Location", "LocationName", {}, F::AlignLeft},
                    {"Quantity In", "StockIn", Format::Plain, F::AlignRight},
                    {"Quantity Out", "StockOut", Format::Plain, F::AlignRight},
                    {"Unit", "Unit", {}, F::AlignHCenter},
                    {"Rate", "Rate", Format::Plain, F::AlignRight},
                    {"Gross Amount", "GrossAmt", Format::Plain, F::AlignRight},
                    {"Discount", "DiscAmt", Format::Plain, F::AlignRight},
                    {"Net Amount", "ItemValue", Format::Plain, F::AlignRight},
                    {"Balance Qty", "Balance", Format::Plain, F::AlignRight}},
        .gridName = QStringLiteral("DetailGrid"),
        .nameColumn = 2,
        .totals = {QStringLiteral("TotalIn"), QStringLiteral("TotalOut"), QStringLiteral("Balance")},
        .targets = ItemLedgerTargets::targets(),
        .invalidTitle = QStringLiteral("Invalid Item"),
        .printText = QStringLiteral("Select a valid inventory item to print ledger."),
        .viewText = QStringLiteral("Select a valid inventory item to view ledger."),
    };
}

// Positions in m_totals.boxes, in the order of the totals names given in itemSide(). Reordering
// one without the other would put a figure under the wrong caption.
enum Box { TotalIn, TotalOut, Balance };

} // namespace

InventoryLedgers::InventoryLedgers(AppContext& ctx, QWidget* parent) : LedgerWindow(ctx, itemSide(), parent)
{
    m_location = new MatchCombo(this);
    m_location->setObjectName(QStringLiteral("LocationList"));
    m_location->setRows(ctx.AppConn->query(QStringLiteral("SELECT LocationID, LocationName FROM "
                                                          "StockLocation ORDER BY LocationName")),
                        QStringLiteral("LocationID"), QStringLiteral("LocationName"));
    m_location->setCurrentId(QVariant());
    m_locationOpt =
        addOption(QStringLiteral("LocationOpt"), QStringLiteral("Inventory Location"), {m_location});
    build(3);
    filters()->addWidget(m_locationOpt, 2, 0);
    filters()->addWidget(m_location, 2, 1, 1, 2);

    // The panel is reached through the first totals box, so the boxes have to exist before this
    // point.
    QWidget* totals = m_totals.boxes[0]->parentWidget();
    totals->setObjectName(QStringLiteral("DetailTotals"));
    // Quantities: no currency after the caption.
    if (auto* caption = totals->findChild<QLabel*>(QStringLiteral("TtlLbl")))
        caption->setText(QStringLiteral("Totals"));

    // Opened for an item by another window: its whole year at every location.
    handOver(ctx.BalCodeRef, {m_locationOpt});
}

QList<ReportWindow::Check> InventoryLedgers::checks(Action action) const
{
    // The inherited checks stay first and the location one is appended. It passes whenever the
    // option is off, so text left in an unused location box does not block a run.
    return LedgerWindow::checks(action)
           << Check{[this] { return !m_locationOpt->isChecked() || m_location->matches(); },
                    QStringLiteral("Invalid Location"),
                    QStringLiteral("Select a correct location of inventory."), nullptr};
}

// Fills the window in a fixed order: old results out, figures, rows, boxes, then the record for
// print and sheet. The later steps read back what the earlier ones put on show.
void InventoryLedgers::BuildLedger()
{
    ItemLedger::Params p;
    p.fyid = m_ctx.FYID;
    p.itemCode = m_pick->code();
    // 0 stands for every location above 0, so a location still selected in the box has no effect
    // while its option is off.
    p.locationId = m_locationOpt->isChecked() ? m_location->matchedId().toInt() : 0;
    p.period = m_dateOpt->isChecked();
    p.from = m_from->date();
    p.to = m_to->date();
    p.invMove = m_ctx.InvMove;

    // Both are emptied before any query runs. If reading the figures throws, the previous item's
    // figures are not left behind for an export to use.
    clearShown();
    m_figures.reset();

    const ItemLedger ledger(*m_ctx.AppConn, p);
    // The figures come before the rows because the running balance needs the opening quantity as
    // its starting value.
    const ItemLedger::Figures f = ledger.figures();
    // Nothing of a run that fails part way stays on show.
    m_model->setSource(ledger.source(f.opening));
    // Depends on earlier lines existing, not on the amount: 10 in and 10 out before the period
    // still show a brought-forward balance of zero.
    if (f.broughtForward) {
        m_ob[0]->setText(QStringLiteral("Balance Brought Forward"));
        m_ob[1]->setText(Format::number(f.opening, Format::Plain));
    }
    const QList<QLineEdit*>& box = m_totals.boxes;
    box[TotalIn]->setText(Format::number(f.in, Format::Plain));
    box[TotalOut]->setText(Format::number(f.out, Format::Plain));
    box[Balance]->setText(Format::number(f.closing(), Format::Plain));
    m_figures = f;

    m_shown = {};
    m_shown.code = m_pick->code();
    m_shown.name = m_pick->name();
    m_shown.location = m_locationOpt->isChecked();
    m_shown.locationName = m_location->currentText();
    m_shown.period = p.period;
    m_shown.from = p.from;
    m_shown.to = p.to;
    m_shown.periodEnd = PeriodEnd::of(m_ctx);
    // The texts are copied as displayed, so this has to come after the boxes are filled.
    m_shown.bf1 = m_ob[0]->text();
    m_shown.bf2 = m_ob[1]->text();
    m_shown.totalIn = box[TotalIn]->text();
    m_shown.totalOut = box[TotalOut]->text();
    m_shown.balance = box[Balance]->text();
    m_shown.hasLines = m_model->rowCount() > 0;
    showFirst();
}

void InventoryLedgers::print()
{
    // These are the columns the bin card binds to, which the layout names in lower case. A field
    // added to its detail band has to be added here too.
    const Print::ReportData rows =
        reportData(*m_model, {QStringLiteral("TranDate"), QStringLiteral("TranRefShort"),
                              QStringLiteral("Text1"), QStringLiteral("StockIn"), QStringLiteral("StockOut"),
                              QStringLiteral("Balance"), QStringLiteral("Unit")});
    preview(ItemLedgerPrint::layout(m_ctx, m_shown), rows);
}

void InventoryLedgers::exportSheet()
{
    // The line count comes from the figures of the last completed run; without them the model's
    // own row count stands in.
    const qint64 lines = m_figures ? m_figures->lines : m_model->rowCount();
    const XlsxExport sheet = ItemLedgerPrint::sheet(m_shown, m_model->reader(), lines);
    sheet.exportAndOpen(XlsxExport::tempPath(QStringLiteral("Inventory Ledger ") + m_shown.code), this);
}
