/*
 * Builds the print dialog and turns its radio buttons, dates and numbers into a BatchSelection for
 * one of two print paths. Clicks on the radio buttons only record m_type and m_criterion; the date
 * and number boxes are read when print() calls selection(), and a refused number range ends the
 * run before a query is made. Sale invoices go through Invoice02b and VoucherPrint::handOver, the
 * other types through VoucherQuery::batch and VoucherPrint::show.
 */
#include "documents/journal/PrintVouchers.h"

#include "data/Database.h"
#include "documents/common/BatchSelection.h"
#include "documents/common/DocNoEdit.h"
#include "documents/common/DocumentDates.h"
#include "documents/common/SelectAllOnFocus.h"
#include "documents/common/VoucherPrint.h"
#include "documents/common/VoucherQuery.h"
#include "documents/journal/Invoice02b.h"
#include "print/Renderer.h"
#include "shell/AppContext.h"
#include "ui/Dialogs.h"
#include "ui/Msg.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString InvalidDocNo = QStringLiteral("Invalid Document No.");

struct TypeOption
{
    // Serves both as the button's id in its group and as the value of m_type, so a click needs no
    // lookup in the table.
    int index;
    const char* caption;
};

// The two columns of the "Voucher Type" frame: trade and stock documents, then cash, bank and journal.
const TypeOption TypeOptions[] = {
    {22, "Purchase Vouchers"},
    {25, "Purchase Return Vouchers"},
    {32, "Sale Vouchers"},
    {35, "Sale Return Vouchers"},
    {45, "Add Inventory Adjustment Vouchers"},
    {47, "Reduce Inventory Adjustment Vouchers"},
    {28, "Vendor Payment Vouchers"},
    {29, "Petty Payment Vouchers"},
    {38, "Customer Receipt Vouchers"},
    {39, "Petty Receipt Vouchers"},
    {41, "General Journal Vouchers"},
    {PrintVouchers::SaleInvoices, "Sale Invoices"},
};

} // namespace

PrintVouchers::PrintVouchers(AppContext& ctx, QWidget* parent, const QDate& today)
    : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("PrintVouchers"));
    setWindowTitle(QStringLiteral("Print Vouchers"));
    Dialogs::makeFixed(this);

    auto* types = new QGroupBox(QStringLiteral("Voucher Type"), this);
    auto* typeGrid = new QGridLayout(types);
    auto* typeGroup = new QButtonGroup(this);
    // The order of the table is the layout: twelve options give half = 6, so entry 7 lands in row
    // 1 of column 1. An odd number of entries would push the last one into a third column.
    const int half = int(std::size(TypeOptions)) / 2;
    for (int i = 0; i < int(std::size(TypeOptions)); ++i) {
        const TypeOption& o = TypeOptions[i];
        auto* b = new QRadioButton(QString::fromLatin1(o.caption), types);
        b->setObjectName(QStringLiteral("TypeOpt_%1").arg(o.index));
        b->setChecked(o.index == m_type);
        typeGroup->addButton(b, o.index);
        typeGrid->addWidget(b, i % half, i / half);
    }
    connect(typeGroup, &QButtonGroup::idClicked, this, [this](int index) { m_type = index; });

    auto* criteria = new QGroupBox(QStringLiteral("Selection Criteria"), this);
    auto* critGrid = new QGridLayout(criteria);
    auto* critGroup = new QButtonGroup(this);
    const char* critCaptions[] = {"All Records", "Date From", "Serial From"};
    // The ids 0, 1 and 2 are what criterionChosen() compares with and what selection() casts to
    // BatchSelection::Criterion, so the captions must keep the order of that enum.
    for (int i = 0; i < 3; ++i) {
        auto* b = new QRadioButton(QString::fromLatin1(critCaptions[i]), criteria);
        b->setObjectName(QStringLiteral("Selection_%1").arg(i));
        b->setChecked(i == 0);
        critGroup->addButton(b, i);
        critGrid->addWidget(b, i, 0);
    }
    connect(critGroup, &QButtonGroup::idClicked, this, &PrintVouchers::criterionChosen);

    m_dateFrom = DocumentDates::picker(criteria, QStringLiteral("DateFrom"));
    m_dateTo = DocumentDates::picker(criteria, QStringLiteral("DateTo"));
    // Both ends of the year count as inside it. Outside the year the boxes span all of it: for a
    // year from 1 July 2024 to 30 June 2025, opening on 10 August 2025 offers those two dates.
    const bool inYear = today >= ctx.FYStart && today <= ctx.FYEnd;
    m_dateFrom->setDate(inYear ? today : ctx.FYStart);
    m_dateTo->setDate(inYear ? today : ctx.FYEnd);
    m_serialFrom = new DocNoEdit(criteria, 11);
    m_serialFrom->setObjectName(QStringLiteral("SerialFrom"));
    m_serialTo = new DocNoEdit(criteria, 11);
    m_serialTo->setObjectName(QStringLiteral("SerialTo"));
    SelectAllOnFocus::install({m_serialFrom, m_serialTo});
    critGrid->addWidget(m_dateFrom, 1, 1);
    critGrid->addWidget(new QLabel(QStringLiteral("To"), criteria), 1, 2);
    critGrid->addWidget(m_dateTo, 1, 3);
    critGrid->addWidget(m_serialFrom, 2, 1);
    critGrid->addWidget(new QLabel(QStringLiteral("To"), criteria), 2, 2);
    critGrid->addWidget(m_serialTo, 2, 3);
    // Checking a button in code emits no idClicked, so the first enabled state is set by hand. The
    // call must follow the creation of all four boxes, which it dereferences.
    criterionChosen(0);

    m_print = new QPushButton(QStringLiteral("Print "), this);
    m_print->setObjectName(QStringLiteral("PreviewBttn"));
    // Buttons in a QDialog are auto-default, so Enter in a number box would otherwise start a
    // print.
    m_print->setAutoDefault(false);
    connect(m_print, &QPushButton::clicked, this, [this] { print(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(types);
    layout->addWidget(criteria);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_print);
    layout->addLayout(buttons);
}

// Disabled boxes keep their contents, so a range typed earlier is still there when its criterion
// is chosen again.
void PrintVouchers::criterionChosen(int index)
{
    m_criterion = index;
    m_dateFrom->setEnabled(index == 1);
    m_dateTo->setEnabled(index == 1);
    m_serialFrom->setEnabled(index == 2);
    m_serialTo->setEnabled(index == 2);
}

// Fills out from the controls. After a false return it is only partly meaningful and must not be
// used; the user has then already seen the reason.
bool PrintVouchers::selection(BatchSelection& out)
{
    // SaleInvoices is an option id, not a document type: it selects the same type 32 documents as
    // "Sale Vouchers" and differs only in the printed form.
    out.tranType = m_type == SaleInvoices ? 32 : m_type;
    out.fyid = m_ctx.FYID;
    out.criterion = BatchSelection::Criterion(m_criterion);
    if (m_criterion == 1) {
        out.from = m_dateFrom->date();
        out.to = m_dateTo->date();
    } else if (m_criterion == 2) {
        // toLongLong also fails on empty text, so both numbers must be given. Equal numbers pass:
        // 15 to 15 selects a single number, while 20 to 15 is refused.
        bool firstOk = false, lastOk = false;
        out.first = m_serialFrom->text().toLongLong(&firstOk);
        out.last = m_serialTo->text().toLongLong(&lastOk);
        QString refusal;
        if (!firstOk || !lastOk)
            refusal = QStringLiteral("The document no. must be a numeric.");
        else if (out.last < out.first)
            refusal =
                QStringLiteral("The starting document no. must not be greater than the ending document no.");
        if (!refusal.isEmpty()) {
            Msg::info(this, InvalidDocNo, refusal);
            m_serialFrom->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    return true;
}

bool PrintVouchers::print()
{
    BatchSelection sel;
    if (!selection(sel))
        return false;
    const Database& db = *m_ctx.AppConn;
    if (m_type == SaleInvoices) {
        const AppContext& ctx = m_ctx;
        // The callbacks hold sel, db and ctx by reference, so they are valid only while print() is
        // running. The first fetches the header rows, the second renders the rows it is handed.
        return VoucherPrint::handOver(
            m_ctx, 32, [&] { return Invoice02b::headers(db, ctx.CurrencyName, sel); },
            [&](const Recordset& rows) {
                return Print::Renderer(Invoice02b::layout(ctx)).render(Invoice02b::report(db, rows));
            },
            this);
    }
    return VoucherPrint::show(
        m_ctx, [&] { return VoucherQuery::batch(db, m_ctx.CurrencyName, sel); }, m_type, this);
}
