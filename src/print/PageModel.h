#pragma once

#include "print/Layout.h"

#include <QByteArray>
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

// The pages of a long run, kept compact: items share their look (kind, font, colours,
// alignment, image) and their name through tables, and each page's texts sit in one UTF-8
// buffer of just their size. A 100,000-line ledger takes a tenth of the memory of its pages
// as items.
class PackedPages
{
public:
    int count() const { return int(m_pages.size()); }
    void add(const Page& page);
    Page page(int index) const;
    QSize pageSize(int index) const { return m_pages[index].size; }
    bool ownPaper(int index) const { return m_pages[index].ownPaper; }
    PageItem item(int page, int index) const;
    void setText(int page, int index, const QString& text);

private:
    struct Look
    {
        PageItem::Kind kind;
        Font font;
        Qt::Alignment align;
        QColor fore, fill, border;
        int lineWidth;
        QImage image;
    };
    struct Item
    {
        QRect rect;
        qint32 textAt = 0;
        qint32 textLength = 0;
        quint16 look = 0;
        quint16 name = 0;
    };
    struct Packed
    {
        QSize size;
        bool ownPaper = false;
        QList<Item> items;
        QByteArray texts; // UTF-8: a page's texts are mostly digits and plain letters
    };
    int lookOf(const PageItem& item);
    int nameOf(const QString& name);
    PageItem unpack(const Packed& p, const Item& i) const;

    QList<Look> m_looks;
    QStringList m_names;
    QHash<QString, int> m_nameIndex;
    QList<Packed> m_pages;
    QByteArray m_scratch; // a page's texts while it is packed, reused from page to page
};

struct Document
{
    QString title;
    // Every page as items; empty when the run was long enough to keep its pages packed.
    QList<Page> pages;
    std::shared_ptr<const PackedPages> packed;

    // Lays the same run out again on other paper; set when the layout names no paper.
    std::function<Document(const QPageLayout&)> relayout;

    int pageCount() const { return packed ? packed->count() : int(pages.size()); }
    // A page, packed or not: what previews, printers and PDF files read.
    Page page(int index) const { return packed ? packed->page(index) : pages[index]; }
    QStringList texts() const; // all pages in order
    // The document on the printer's paper: laid out again when it follows the printer's paper
    // and that differs from the paper it was laid out on; else as it is.
    Document forPaper(const QPageLayout& printerPaper) const;
};

} // namespace Print
