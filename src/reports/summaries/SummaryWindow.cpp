/*
 * Keeps a summary's rows in memory and serves them to the grid a page at a time through a callback
 * that holds a list of its own.
 */
#include "reports/summaries/SummaryWindow.h"

#include "print/XlsxExport.h"

#include <memory>

void SummaryWindow::showSummary(const QStringList& fields, const QList<QVariantList>& rows)
{
    m_rows = rows;
    const auto held = std::make_shared<const QList<QVariantList>>(rows);
    const int place = int(fields.indexOf(QStringLiteral("RowNo")));
    showRows(fields, [held, place](const QVariantList* after, int limit) {
        // RowNo starts at 0, so after the row numbered 49 the next page begins at 50; past the end
        // mid() returns an empty list.
        const qsizetype from = after ? after->value(place).toLongLong() + 1 : 0;
        return held->mid(from, limit);
    });
}

void SummaryWindow::openSheet(const XlsxExport& sheet)
{
    sheet.exportAndOpen(XlsxExport::tempPath(windowTitle()), this);
}
