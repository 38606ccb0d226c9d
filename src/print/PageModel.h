#pragma once

#include "print/Layout.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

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
    QSize size; // twips
    QList<PageItem> items;

    QStringList texts() const;                       // the text items, top to bottom, then left to right
    const PageItem* find(const QString& name) const; // first item of that name
    QList<const PageItem*> named(const QString& name) const;
};

struct Document
{
    QString title;
    QList<Page> pages;

    int pageCount() const { return int(pages.size()); }
    QStringList texts() const; // all pages in order
};

} // namespace Print
