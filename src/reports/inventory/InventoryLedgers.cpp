#include "reports/inventory/InventoryLedgers.h"

#include "data/Database.h"
#include "documents/common/DocumentDates.h"
#include "print/Format.h"
#include "print/ReportData.h"
#include "reports/common/CodePickBox.h"
#include "reports/common/LineOpener.h"
#include "reports/common/PagedRowsModel.h"
#include "reports/common/PeriodEnd.h"
#include "reports/inventory/ItemLedgerTargets.h"
#include "shell/AppContext.h"
#include "shell/WindowHost.h"
#include "ui/MatchCombo.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

InventoryLedgers::InventoryLedgers(AppContext& ctx, QWidget* parent)
    : ReportWindow(ctx, QStringLiteral("InventoryLedgers"), QStringLiteral("Inventory Ledgers"),
                   DisplayButton | PrintButton | ExcelButton, parent)
{
    auto* heading = new QLabel(QStringLiteral("Inventory Ledgers"), this);
    heading->setObjectName(QStringLiteral("Label5"));
    auto* select = new QLabel(QStringLiteral("Select Item"), this);
    select->setObjectName(QStringLiteral("Label1"));
    m_pick = CodePickBox::items(ctx, this, CodePickBox::Single,
                                {{QStringLiteral("ICode")},
                                 {QStringLiteral("IName")},
                                 QStringLiteral("ItemCodeList"),
                                 QStringLiteral("IListTimer")});
    m_location = new MatchCombo(this);
    m_location->setObjectName(QStringLiteral("LocationList"));
    m_location->setRows(ctx.AppConn->query(QStringLiteral("SELECT LocationID, LocationName FROM "
                                                          "StockLocation ORDER BY LocationName")),
                        QStringLiteral("LocationID"), QStringLiteral("LocationName"));
    m_location->setCurrentId(QVariant());
    m_locationOpt =
        addOption(QStringLiteral("LocationOpt"), QStringLiteral("Inventory Location"), {m_location});
    m_from = DocumentDates::picker(this, QStringLiteral("LedgerDt0"));
    m_to = DocumentDates::picker(this, QStringLiteral("LedgerDt1"));
    m_dateOpt = addOption(QStringLiteral("DateOpt"), QStringLiteral("Period From"), {m_from, m_to});

    QGridLayout* f = filters();
    f->addWidget(heading, 0, 0, 1, 6);
    f->addWidget(select, 1, 0);
    f->addWidget(m_pick->codeBox(), 1, 1);
    f->addWidget(m_pick->nameBox(), 1, 2, 1, 4);
    f->addWidget(m_locationOpt, 2, 0);
    f->addWidget(m_location, 2, 1, 1, 2);
    f->addWidget(m_dateOpt, 3, 0);
    f->addWidget(m_from, 3, 1);
    f->addWidget(new QLabel(QStringLiteral("To"), this), 3, 2);
    f->addWidget(m_to, 3, 3);
    m_pick->codeBox()->setMaximumWidth(180);
    m_from->setMaximumWidth(130);
    m_to->setMaximumWidth(130);
    f->setColumnStretch(5, 1);
    QFont big = heading->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.4);
    heading->setFont(big);

    m_multi = new QPushButton(QStringLiteral("Print Multiple Ledgers"), this);
    m_multi->setObjectName(QStringLiteral("MultiBttn"));
    buttonRow()->addWidget(m_multi);
    // The multiple ledgers print is a window of its own; until it is there the button is off.
    m_multi->setEnabled(ctx.Host && ctx.Host->isRegistered(QStringLiteral("PrintBins")));
    connect(m_multi, &QPushButton::clicked, this, [this] {
        if (m_ctx.Host)
            m_ctx.Host->bringUp(QStringLiteral("PrintBins"));
    });

    auto* obRow = new QHBoxLayout;
    const char* obNames[] = {"OBLbl1", "OBLbl2"};
    for (int i = 0; i < 2; ++i) {
        m_ob[i] = new QLabel(this);
        m_ob[i]->setObjectName(QString::fromLatin1(obNames[i]));
        obRow->addWidget(m_ob[i]);
    }
    obRow->insertStretch(0, 1);
    body()->addLayout(obRow);

    using F = Qt::AlignmentFlag;
    m_model = new PagedRowsModel({{"Date", "TranDate", Format::LineDate, F::AlignHCenter},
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
                                 PagedRowsModel::DefaultPageSize, this);
    m_grid = makeGrid(QStringLiteral("DetailGrid"), m_model, 2);
    body()->addWidget(m_grid, 1);

    const Totals totals =
        addTotals({QStringLiteral("TotalIn"), QStringLiteral("TotalOut"), QStringLiteral("Balance")});
    totals.boxes[0]->parentWidget()->setObjectName(QStringLiteral("DetailTotals"));
    // Quantities: no currency after the caption.
    if (auto* caption = totals.boxes[0]->parentWidget()->findChild<QLabel*>(QStringLiteral("TtlLbl")))
        caption->setText(QStringLiteral("Totals"));
    m_totalIn = totals.boxes[0];
    m_totalOut = totals.boxes[1];
    m_balance = totals.boxes[2];
    m_lines = new LineOpener(ctx, m_grid, m_model, totals.reference, this, ItemLedgerTargets::targets());

    // The period defaults to today inside the year, else the whole year.
    const PeriodEnd::Span opening = PeriodEnd::opening(ctx);
    m_from->setDate(opening.from);
    m_to->setDate(opening.to);

    // Opened for an item by another window: its whole year at every location.
    if (ctx.BOpen) {
        m_pick->setCode(ctx.BalCodeRef);
        m_locationOpt->setChecked(false);
        m_dateOpt->setChecked(false);
        try {
            BuildLedger();
        } catch (const DbError& e) {
            tell(e.text());
        }
        ctx.BOpen = false;
    }
    m_pick->hideList();
    ctx.LOpen = false;
}

QList<ReportWindow::Check> InventoryLedgers::checks(Action action) const
{
    const QString text = action == Action::Print
                             ? QStringLiteral("Select a valid inventory item to print ledger.")
                             : QStringLiteral("Select a valid inventory item to view ledger.");
    return {{[this] { return m_pick->hasCode(); }, QStringLiteral("Invalid Item"), text, m_pick->codeBox()},
            {[this] { return !m_locationOpt->isChecked() || m_location->matches(); },
             QStringLiteral("Invalid Location"), QStringLiteral("Select a correct location of inventory."),
             nullptr}};
}

void InventoryLedgers::run()
{
    BuildLedger();
    m_pick->hideList();
}

void InventoryLedgers::BuildLedger()
{
    ItemLedger::Params p;
    p.fyid = m_ctx.FYID;
    p.itemCode = m_pick->code();
    p.locationId = m_locationOpt->isChecked() ? m_location->matchedId().toInt() : 0;
    p.period = m_dateOpt->isChecked();
    p.from = m_from->date();
    p.to = m_to->date();
    p.invMove = m_ctx.InvMove;

    m_model->clear();
    m_figures.reset();
    for (QLabel* l : m_ob)
        l->clear();
    for (QLineEdit* box : {m_totalIn, m_totalOut, m_balance})
        box->clear();

    const ItemLedger ledger(*m_ctx.AppConn, p);
    const ItemLedger::Figures f = ledger.figures();
    // Nothing of a run that fails part way stays on show.
    m_model->setSource(ledger.source(f.opening));
    if (f.broughtForward) {
        m_ob[0]->setText(QStringLiteral("Balance Brought Forward"));
        m_ob[1]->setText(Format::number(f.opening, Format::Plain));
    }
    m_totalIn->setText(Format::number(f.in, Format::Plain));
    m_totalOut->setText(Format::number(f.out, Format::Plain));
    m_balance->setText(Format::number(f.closing(), Format::Plain));
    m_figures = f;

    const bool hasLines = m_model->rowCount() > 0;
    m_shown = {};
    m_shown.code = m_pick->code();
    m_shown.name = m_pick->name();
    m_shown.location = m_locationOpt->isChecked();
    m_shown.locationName = m_location->currentText();
    m_shown.period = p.period;
    m_shown.from = p.from;
    m_shown.to = p.to;
    m_shown.periodEnd = PeriodEnd::of(m_ctx);
    m_shown.bf1 = m_ob[0]->text();
    m_shown.bf2 = m_ob[1]->text();
    m_shown.totalIn = m_totalIn->text();
    m_shown.totalOut = m_totalOut->text();
    m_shown.balance = m_balance->text();
    m_shown.hasLines = hasLines;
    if (hasLines)
        m_grid->setCurrentIndex(m_model->index(0, 0));
    m_lines->showCurrent();
}

void InventoryLedgers::print()
{
    const Print::ReportData rows =
        reportData(*m_model, {QStringLiteral("TranDate"), QStringLiteral("TranRefShort"),
                              QStringLiteral("Text1"), QStringLiteral("StockIn"), QStringLiteral("StockOut"),
                              QStringLiteral("Balance"), QStringLiteral("Unit")});
    preview(ItemLedgerPrint::layout(m_ctx, m_shown), rows);
}

void InventoryLedgers::exportSheet()
{
    const qint64 lines = m_figures ? m_figures->lines : m_model->rowCount();
    const XlsxExport sheet = ItemLedgerPrint::sheet(m_shown, m_model->reader(), lines);
    sheet.exportAndOpen(XlsxExport::tempPath(QStringLiteral("Inventory Ledger ") + m_shown.code), this);
}
