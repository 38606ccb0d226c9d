/*
 * Shows one account's ledger in the shared ledger window and hands the same run on to print and
 * spreadsheet. ShowLedger reads the figures, gives the grid its source, fills the boxes and then
 * copies their texts into m_shown. Both print and exportSheet work from m_shown and the grid's
 * model without working out the figures again, so they repeat the last run even if the account or
 * dates were changed since. The copy has to be taken after the boxes are filled.
 */
#include "reports/ledgers/AccLedgers.h"

#include "print/Format.h"
#include "print/ReportData.h"
#include "reports/common/AccountPickBox.h"
#include "reports/common/PeriodEnd.h"
#include "shell/AppContext.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

#include <cmath>

namespace {

// The texts, names and columns by which the shared window becomes the account ledger; behaviour
// that differs is left to the overrides.
LedgerWindow::Side accountSide()
{
    return {
        .name = QStringLiteral("AccLedgers"),
        .caption = QStringLiteral("Accounts Ledgers"),
        .heading = QStringLiteral("Account Ledgers"),
        .select = QStringLiteral("Select Account"),
        .pick = [](AppContext& ctx, QWidget* window) -> CodePickBox* {
            return new AccountPickBox(ctx, window, AccountPickBox::Single);
        },
        .codeWidth = 120,
        .multiWindow = QStringLiteral("PrintLedgers"),
        .multiGuarded = false,
        .broughtForward = {QStringLiteral("OBLbl1"), QStringLiteral("OBLbl2"), QStringLiteral("OBLbl3")},
        .columns = {{"Date", "TranDate", Format::LineDate, Qt::AlignHCenter},
                    {"Tran. No.", "TranRefShort", {}, Qt::AlignHCenter},
                    {"Reference No.", "D1", {}, Qt::AlignHCenter},
                    {"Description", "Desc", {}, Qt::AlignLeft},
                    {"Debit", "Debit", Format::Plain, Qt::AlignRight},
                    {"Credit", "Credit", Format::Plain, Qt::AlignRight},
                    {"Balance", "Balance", Format::Plain, Qt::AlignRight},
                    {"Status", "Status", {}, Qt::AlignHCenter}},
        .gridName = QStringLiteral("LedgerGrid"),
        .nameColumn = 3,
        .totals = {QStringLiteral("TotalDr"), QStringLiteral("TotalCr"), QStringLiteral("Balance"),
                   QStringLiteral("Status")},
        .targets = DrillDown::targets(),
        .invalidTitle = QStringLiteral("Select Account"),
        .printText = QStringLiteral("Select a valid account to print ledger."),
        .viewText = QStringLiteral("Select a valid account to view ledger."),
    };
}

// Positions in m_totals.boxes, in the order of the `totals` names above; a change to one needs the
// same change to the other.
enum Box { TotalDr, TotalCr, Balance, Status };

} // namespace

AccLedgers::AccLedgers(AppContext& ctx, QWidget* parent) : LedgerWindow(ctx, accountSide(), parent)
{
    // Has to come first, as the lines after it use the boxes and the account picker.
    build(2);
    m_totals.boxes[Status]->setAlignment(Qt::AlignCenter);
    // Opened for an account by a balance window: its whole year at once.
    handOver(ctx.AccCodeRef);
}

void AccLedgers::ShowLedger()
{
    AccountLedger::Params p;
    p.fyid = m_ctx.FYID;
    // A code that is not a number becomes 0 here, without an error.
    p.accCode = m_pick->code().toLongLong();
    p.period = m_dateOpt->isChecked();
    p.from = m_from->date();
    p.to = m_to->date();

    // The old run is cleared before anything is read, so if the read throws, its figures do not
    // stand beside the newly picked account.
    clearShown();
    m_figures.reset();
    m_totals.reference->clear();

    const AccountLedger ledger(*m_ctx.AppConn, p);
    // Read before the source is made, because the lines' running balance has to start from the
    // opening figure.
    const AccountLedger::Figures f = ledger.figures();
    // Nothing of a run that fails part way stays on show.
    m_model->setSource(ledger.source(f.opening));
    if (f.broughtForward) {
        m_ob[0]->setText(QStringLiteral("Balance Brought Forward  "));
        // The sign is dropped and told by the side text instead: an opening of -250 shows as 250
        // with the side for a negative amount next to it.
        m_ob[1]->setText(Format::number(std::abs(f.opening), Format::TwoPlaces));
        m_ob[2]->setText(AccountLedger::side(f.opening));
    }
    // Asked only after setSource, so that it tells of this run and not of the one before.
    const bool hasLines = m_model->rowCount() > 0;
    const QList<QLineEdit*>& box = m_totals.boxes;
    box[TotalDr]->setText(Format::number(f.debit, Format::Plain));
    box[TotalCr]->setText(Format::number(f.credit, Format::Plain));
    box[Balance]->setText(Format::number(std::abs(f.closing()), Format::Plain));
    // Without lines the status stays empty, though the balance box still gets the closing figure.
    box[Status]->setText(hasLines ? AccountLedger::side(f.closing()) : QString());
    m_figures = f;

    // Starts from an empty heading so that nothing of an earlier run is carried over, then takes
    // the formatted texts and not the numbers.
    m_shown = {};
    m_shown.code = m_pick->code();
    m_shown.name = m_pick->name();
    m_shown.period = p.period;
    m_shown.from = p.from;
    m_shown.to = p.to;
    m_shown.bf1 = m_ob[0]->text();
    m_shown.bf2 = m_ob[1]->text();
    m_shown.bf3 = m_ob[2]->text();
    m_shown.total1 = box[Balance]->text();
    m_shown.total2 = box[Status]->text();
    m_shown.totalDr = box[TotalDr]->text();
    m_shown.totalCr = box[TotalCr]->text();
    m_shown.hasLines = hasLines;
    showFirst();
}

void AccLedgers::print()
{
    const Print::ReportData rows =
        reportData(*m_model, {QStringLiteral("TranDate"), QStringLiteral("TranRefShort"),
                              QStringLiteral("d1"), QStringLiteral("Desc"), QStringLiteral("Debit"),
                              QStringLiteral("Credit"), QStringLiteral("Balance"), QStringLiteral("Status")});
    // The day passed is capped at the year's end: for a year ended 30 June and printed on 15
    // August, a ledger without a period is titled 30 June.
    preview(AccLedgerPrint::layout(m_ctx, m_shown, PeriodEnd::of(m_ctx)), rows);
}

void AccLedgers::exportSheet()
{
    // The count found with the figures is preferred; the grid's row count stands in when no run
    // has set them.
    const qint64 lines = m_figures ? m_figures->lines : m_model->rowCount();
    const XlsxExport sheet = AccLedgerPrint::sheet(m_shown, m_model->reader(), lines, PeriodEnd::of(m_ctx));
    sheet.exportAndOpen(XlsxExport::tempPath(QStringLiteral("Accounts Ledger ") + m_shown.code), this);
}
