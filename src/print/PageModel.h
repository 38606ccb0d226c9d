#pragma once

#include "print/Layout.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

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

// The pages of a long run, laid when they are asked for: the run keeps where each page starts
// among its sections, not the pages, so a 100,000-line ledger holds no page nobody is looking at.
class PageSource
{
public:
    virtual ~PageSource() = default;
    virtual int count() const = 0;
    virtual QSize pageSize(int index) const = 0;
    virtual bool ownPaper(int index) const = 0;
    virtual Page page(int index) = 0;
};

struct Document
{
    QString title;
    // Every page as items; empty when the run was long enough to lay its pages when asked for.
    QList<Page> pages;
    std::shared_ptr<PageSource> onDemand;

    // Lays the same run out again on other paper; set when the layout names no paper.
    std::function<Document(const QPageLayout&)> relayout;

    int pageCount() const { return onDemand ? onDemand->count() : int(pages.size()); }
    // A page, held or laid when asked for: what previews, printers and PDF files read.
    Page page(int index) const { return onDemand ? onDemand->page(index) : pages[index]; }
    QStringList texts() const; // all pages in order
    // The document on the printer's paper: laid out again when it follows the printer's paper
    // and that differs from the paper it was laid out on; else as it is.
    Document forPaper(const QPageLayout& printerPaper) const;
};

} // namespace Print
