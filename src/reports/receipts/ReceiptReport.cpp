#include "reports/receipts/ReceiptReport.h"

#include "print/Format.h"
#include "print/ReportData.h"
#include "reports/common/CodePickBox.h"
#include "reports/common/DrillDown.h"
#include "reports/common/LineOpener.h"
#include "reports/common/PagedRowsModel.h"
#include "reports/common/PartyFilters.h"
#include "reports/common/PeriodEnd.h"
#include "reports/receipts/ReceiptPrint.h"
#include "shell/AppContext.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace {

QList<PagedRowsModel::Column> columns(RecPaySide side)
{
    const bool receipts = side == RecPaySide::Receipts;
    const QString amount = Format::Plain;
    return {{"       Date", "TranDate", QStringLiteral("dd-MM-yyyy")},
            {"   Tran No.", "TranRefShort", {}},
            {receipts ? "Customer" : "Vendor", "Text1", {}},
            {"Cash / Bank", "Text2", {}},
            {receipts ? "    Cheque No." : "     Cheque No.", "D1", {}},
            {receipts ? " Amount Received" : "    Amount Paid", "Received", amount, Qt::AlignRight},
            {" With-Holding Tax", "Carriage", amount, Qt::AlignRight},
            {" Advance Adjusted", "AdditionalTax", amount, Qt::AlignRight},
            {"       Discount", "Discount", amount, Qt::AlignRight}};
}

// Only the report's own two types open a window.
QList<DrillDown::Target> targets(RecPaySide side)
{
    const ReceiptQuery::Types types = ReceiptQuery::types(side);
    return {*DrillDown::targetOf(types.bank), *DrillDown::targetOf(types.petty)};
}

} // namespace

ReceiptReport::ReceiptReport(AppContext& ctx, RecPaySide side, QWidget* parent)
    : ReportWindow(ctx,
                   side == RecPaySide::Receipts ? QStringLiteral("ReceiptReport")
                                                : QStringLiteral("PaymentReport"),
                   side == RecPaySide::Receipts ? QStringLiteral("Receovery / Receipt Report")
                                                : QStringLiteral("Payment Report"),
                   DisplayButton | PrintButton, parent),
      m_query(*ctx.AppConn, ctx.FYID, side)
{
    const bool receipts = side == RecPaySide::Receipts;
    QGridLayout* f = filters();
    auto* heading = new QLabel(
        receipts ? QStringLiteral("Recovery / Receipt Report") : QStringLiteral("Payment Report"), this);
    heading->setObjectName(QStringLiteral("Label5"));
    f->addWidget(heading, 0, 0, 1, 4);
    m_parties = std::make_unique<::PartyFilters>(ctx, this, receipts ? 120 : 210);
    m_parties->place(f, 1);

    m_model = new PagedRowsModel(columns(side), PagedRowsModel::DefaultPageSize, this);
    m_grid = makeGrid(QStringLiteral("DetailGrid"), m_model, 2);
    body()->addWidget(m_grid, 1);
    new LineOpener(ctx, m_grid, m_model, nullptr, this, targets(side));
    // The current row's key and type, as the drill-down reads them.
    m_tranNo = new QLineEdit(this);
    m_tranNo->setObjectName(QStringLiteral("LTranNo"));
    m_tranType = new QLineEdit(this);
    m_tranType->setObjectName(QStringLiteral("LTranType"));
    for (QLineEdit* hidden : {m_tranNo, m_tranType})
        hidden->hide();
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { showCurrent(); });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { showCurrent(); });

    m_totals = addDetailTotals({"TRec", "TWH", "TAdv", "TDis"});

    display(); // opens on every document of the year
}

ReceiptReport::~ReceiptReport() = default;

ReceiptFilter ReceiptReport::filter() const
{
    ReceiptFilter f;
    f.partyType = m_parties->partyType();
    f.party = m_parties->party();
    f.employee = m_parties->employee();
    if (m_parties->period()) {
        f.from = m_parties->from();
        f.to = m_parties->to();
    }
    return f;
}

QList<ReportWindow::Check> ReceiptReport::checks(Action action) const
{
    return {m_parties->typeCheck(), m_parties->partyCheck(action), m_parties->employeeCheck(action)};
}

void ReceiptReport::run()
{
    m_parties->partyBox()->hideList();
    const ReceiptFilter f = filter();
    const ReceiptQuery::Totals t = m_query.totals(f);
    PagedRowsModel::Source source;
    source.fields = ReceiptQuery::fields();
    source.fetch = [query = m_query, f](const QVariantList* after, int limit) {
        return query.page(f, after, limit);
    };
    m_model->setSource(source);
    m_ran = f;
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, 0));
    const double sums[] = {t.received, t.withheld, t.advance, t.discount};
    for (int i = 0; i < m_totals.size(); ++i)
        m_totals[i]->setText(Format::number(sums[i], Format::Grid));
}

void ReceiptReport::print()
{
    // The period the rows were read for, as the pickers held it.
    const PeriodEnd::Span period{m_ran.from.value_or(QDate()), m_ran.to.value_or(QDate())};
    const Print::Layout layout =
        ReceiptPrint::layout(m_ctx, side(), PeriodEnd::line(m_ctx, m_ran.hasPeriod() ? &period : nullptr));
    preview(layout, reportData(*m_model, ReceiptPrint::fields()));
}

void ReceiptReport::showCurrent()
{
    const int row = m_grid->currentIndex().row();
    m_tranNo->setText(row < 0 ? QString() : m_model->value(row, QStringLiteral("TranNo")).toString());
    m_tranType->setText(row < 0 ? QString() : m_model->value(row, QStringLiteral("TranType")).toString());
}
