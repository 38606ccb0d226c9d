#pragma once

#include "print/Layout.h"
#include "print/PageModel.h"
#include "print/ReportData.h"

#include <QDate>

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

    Document render(const ReportData& data) const;

    // Height in twips of text wrapped at the given width; what a growing control needs.
    static int textHeight(const Font& font, int width, const QString& text);

private:
    Layout m_layout;
    QDate m_date = QDate::currentDate();
};

} // namespace Print
