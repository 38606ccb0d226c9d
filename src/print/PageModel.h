#pragma once

#include "print/Layout.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

namespace Print {

// What a run of a layout produced: pages of positioned items, in twips from the page's
// top-left corner, in drawing order. Previews, printers and PDF files paint these; tests read them.
struct PageItem
{
    enum class Kind { Text, Line, Box, Image };
    Kind kind = Kind::Text;
    QString name; // the control's name, when it has one
    QRect rect;   // a line runs from the top-left corner to top-left + size
    QString text;
    Font font;
    Qt::Alignment align = Qt::AlignLeft;
    QColor fore = Qt::black; // text and line colour
    QColor fill;             // box fill; none when invalid
    QColor border;           // box border; none when invalid
    int lineWidth = 15;
    QImage image;
};

struct Page
{
    QSize size;            // twips
    bool ownPaper = false; // the layout names its paper; else the page is on the printer's paper
    QList<PageItem> items;

    QStringList texts() const;                       // the text items, top to bottom, then left to right
    const PageItem* find(const QString& name) const; // first item of that name
    QList<const PageItem*> named(const QString& name) const;
};

struct Document
{
    QString title;
    QList<Page> pages;

    // Lays the same run out again on other paper; set when the layout names no paper.
    std::function<Document(const QPageLayout&)> relayout;

    int pageCount() const { return int(pages.size()); }
    QStringList texts() const; // all pages in order
    // The document on the printer's paper: laid out again when it follows the printer's paper
    // and that differs from the paper it was laid out on; else as it is.
    Document forPaper(const QPageLayout& printerPaper) const;
};

} // namespace Print
