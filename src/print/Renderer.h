#pragma once

#include "print/Layout.h"
#include "print/PageModel.h"
#include "print/ReportData.h"

#include <QDate>
#include <QPageLayout>

#include <functional>

namespace Print {

// Lays a layout over its rows into pages. Two passes: the first places every section and
// counts the pages, the second fills in page numbers, the page count and the date.
class Renderer
{
public:
    explicit Renderer(Layout layout) : m_layout(std::move(layout)) {}

    // The date printed for %d; today unless set.
    Renderer& printDate(const QDate& d)
    {
        m_date = d;
        return *this;
    }

    // The paper chosen on the printer, for a layout that names none; A4 portrait unless set.
    Renderer& printerPaper(const QPageLayout& paper)
    {
        m_printerPaper = paper;
        return *this;
    }

    // Told now and then, on a long run, how many of its sections are laid out of how many.
    using Progress = std::function<void(int done, int total)>;
    Renderer& onProgress(Progress progress)
    {
        m_progress = std::move(progress);
        return *this;
    }

    // A document of a layout without its own paper can be laid out again on other paper: it
    // keeps a copy of the layout and the rows for that.
    Document render(const ReportData& data) const;

    // Height in twips of text wrapped at the given width; what a growing control needs.
    static int textHeight(const Font& font, int width, const QString& text);

private:
    Layout m_layout;
    QDate m_date = QDate::currentDate();
    QPageLayout m_printerPaper{QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()};
    Progress m_progress;
};

} // namespace Print
