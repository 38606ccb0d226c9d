/*
 * Fills a grid with a period's journal lines a page at a time and shows sums taken by a separate
 * query. run() calls LoadJournal(), which empties the window, reads the totals, then gives the
 * model a source that fetches pages as they are asked for. The period of that run is kept apart
 * from the date boxes, and print() uses it with the model's rows, so a later edit of the boxes
 * does not alter the printed heading.
 */
#include "reports/ledgers/DailyJournal.h"

#include "data/Database.h"
#include "documents/common/DocumentDates.h"
#include "print/Format.h"
#include "reports/common/LineOpener.h"
#include "reports/common/PagedRowsModel.h"
#include "reports/common/PeriodEnd.h"
#include "reports/ledgers/GJ.h"
#include "reports/ledgers/JournalReport.h"
#include "shell/AppContext.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Ties the Cancel column to the field LoadJournal() adds to each fetched row; both must use this
// same key.
const QString Mark = QStringLiteral("CancelMark");

} // namespace

DailyJournal::DailyJournal(AppContext& ctx, QWidget* parent)
    : ReportWindow(ctx, QStringLiteral("DailyJournal"), QStringLiteral("Journal Report"),
                   DisplayButton | PrintButton, parent)
{
    auto* heading = new QLabel(QStringLiteral("Journal Report"), this);
    heading->setObjectName(QStringLiteral("Label2"));
    m_from = DocumentDates::picker(this, QStringLiteral("LedgerDt0"));
    m_to = DocumentDates::picker(this, QStringLiteral("LedgerDt1"));
    QGridLayout* f = filters();
    f->addWidget(heading, 0, 0, 1, 4);
    f->addWidget(new QLabel(QStringLiteral("For Period From"), this), 1, 0);
    f->addWidget(m_from, 1, 1);
    f->addWidget(new QLabel(QStringLiteral("To"), this), 1, 2);
    f->addWidget(m_to, 1, 3);
    button(Action::Display)->setToolTip(QStringLiteral("View Balances"));
    button(Action::Print)->setToolTip(QStringLiteral("Print Balances"));

    m_model = new PagedRowsModel({{"   Tran. No.", "TranRefShort", {}, Qt::AlignHCenter},
                                  {"      Date", "TranDate", Format::LineDate, Qt::AlignHCenter},
                                  {"Account Code", "AccCode", {}, Qt::AlignHCenter},
                                  {"Account Name", "AccName", {}, Qt::AlignLeft},
                                  {"Description", "Desc", {}, Qt::AlignLeft},
                                  {"          Debit", "Debit", Format::Plain, Qt::AlignRight},
                                  {"          Credit", "Credit", Format::Plain, Qt::AlignRight},
                                  {"   Cancel", Mark, {}, Qt::AlignHCenter}},
                                 PagedRowsModel::DefaultPageSize, this);
    m_grid = makeGrid(QStringLiteral("GJGrid"), m_model, 4);
    body()->addWidget(m_grid, 1);

    const Totals totals = addTotals({QStringLiteral("TotalDr"), QStringLiteral("TotalCr")});
    m_tranType = totals.reference;
    m_tranType->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    m_totalDr = totals.boxes[0];
    m_totalCr = totals.boxes[1];
    m_lines = new LineOpener(ctx, m_grid, m_model, m_tranType, this);

    // Today inside the year, else the whole year; nothing is listed until asked.
    const PeriodEnd::Span opening = PeriodEnd::opening(ctx);
    m_from->setDate(opening.from);
    m_to->setDate(opening.to);
    ctx.LOpen = false;
}

void DailyJournal::run()
{
    LoadJournal();
}

void DailyJournal::LoadJournal()
{
    // Everything shown is emptied before the first query, so if one throws, no lines, sums or
    // period of an earlier run remain.
    m_model->clear();
    m_totalDr->clear();
    m_totalCr->clear();
    m_tranType->clear();
    m_shownFrom = {};
    m_shownTo = {};

    const Database& db = *m_ctx.AppConn;
    const int fyid = m_ctx.FYID;
    const QDate from = m_from->date();
    const QDate to = m_to->date();
    // Summed in the database, as the model need not hold every line of the period when the boxes
    // are filled.
    const JournalReport::Totals totals = JournalReport::totals(db, fyid, from, to);

    PagedRowsModel::Source s;
    s.fields = JournalReport::fields();
    s.fields << Mark;
    // Year and dates are captured by value: pages fetched later still belong to this run even if
    // the boxes have changed. The database is held by reference and must outlive the source.
    s.fetch = [&db, fyid, from, to](const PagedRowsModel::Row* after, int limit) {
        QList<PagedRowsModel::Row> rows = JournalReport::page(db, fyid, from, to, after, limit);
        const int cancel = JournalReport::fields().indexOf(QStringLiteral("Cancel"));
        // The mark goes on the end of the row, in step with s.fields, so the positions
        // JournalReport reads from `after` stay as they were.
        for (PagedRowsModel::Row& r : rows)
            r << JournalReport::cancelMark(r.value(cancel));
        return rows;
    };
    m_model->setSource(s);
    m_totalDr->setText(Format::number(totals.debit, Format::Plain));
    m_totalCr->setText(Format::number(totals.credit, Format::Plain));
    m_shownFrom = from;
    m_shownTo = to;
    // An empty period has no first row to select.
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, 0));
    m_lines->showCurrent();
}

void DailyJournal::print()
{
    // A long period's lines are read as the layout goes, with its progress.
    preview(GJ::layout(m_ctx, m_shownFrom, m_shownTo), reportData(*m_model));
}
