#include "print/PageModel.h"

#include <algorithm>

namespace Print {

QStringList Page::texts() const
{
    QList<const PageItem*> text;
    for (const PageItem& i : items)
        if (i.kind == PageItem::Kind::Text)
            text << &i;
    std::stable_sort(text.begin(), text.end(), [](const PageItem* a, const PageItem* b) {
        return a->rect.y() != b->rect.y() ? a->rect.y() < b->rect.y() : a->rect.x() < b->rect.x();
    });
    QStringList out;
    for (const PageItem* i : text)
        out << i->text;
    return out;
}

const PageItem* Page::find(const QString& name) const
{
    for (const PageItem& i : items)
        if (i.name.compare(name, Qt::CaseInsensitive) == 0)
            return &i;
    return nullptr;
}

QList<const PageItem*> Page::named(const QString& name) const
{
    QList<const PageItem*> out;
    for (const PageItem& i : items)
        if (i.name.compare(name, Qt::CaseInsensitive) == 0)
            out << &i;
    return out;
}

QStringList Document::texts() const
{
    QStringList out;
    for (int i = 0; i < pageCount(); ++i)
        out << page(i).texts();
    return out;
}

Document Document::forPaper(const QPageLayout& printerPaper) const
{
    if (!relayout || pageCount() == 0)
        return *this;
    const QSize want = paperTwips(printerPaper.pageSize(), printerPaper.orientation());
    for (int i = 0; i < pageCount(); ++i) {
        const bool own = packed ? packed->ownPaper(i) : pages[i].ownPaper;
        const QSize size = packed ? packed->pageSize(i) : pages[i].size;
        if (!own && size != want)
            return relayout(printerPaper);
    }
    return *this;
}

int PackedPages::lookOf(const PageItem& item)
{
    // Few looks per layout: the newest ones first, as a page repeats its detail lines.
    for (qsizetype i = m_looks.size() - 1; i >= 0; --i) {
        const Look& l = m_looks[i];
        if (l.kind == item.kind && l.align == item.align && l.lineWidth == item.lineWidth &&
            l.fore == item.fore && l.fill == item.fill && l.border == item.border && l.font == item.font &&
            l.image.cacheKey() == item.image.cacheKey())
            return int(i);
    }
    m_looks.append(
        {item.kind, item.font, item.align, item.fore, item.fill, item.border, item.lineWidth, item.image});
    return int(m_looks.size()) - 1;
}

int PackedPages::nameOf(const QString& name)
{
    const auto it = m_nameIndex.constFind(name);
    if (it != m_nameIndex.constEnd())
        return *it;
    m_names.append(name);
    m_nameIndex.insert(name, int(m_names.size()) - 1);
    return int(m_names.size()) - 1;
}

void PackedPages::add(const Page& page)
{
    Packed p;
    p.size = page.size;
    p.ownPaper = page.ownPaper;
    p.items.reserve(page.items.size());
    m_scratch.clear();
    for (const PageItem& i : page.items) {
        Item packed;
        packed.textAt = qint32(m_scratch.size());
        m_scratch += i.text.toUtf8();
        packed.textLength = qint32(m_scratch.size()) - packed.textAt;
        packed.rect = i.rect;
        packed.look = quint16(lookOf(i));
        packed.name = quint16(nameOf(i.name));
        p.items.append(packed);
    }
    // Copied out at its size: a page keeps no room to grow.
    p.texts = QByteArray(m_scratch.constData(), m_scratch.size());
    m_pages.append(std::move(p));
}

PageItem PackedPages::unpack(const Packed& p, const Item& i) const
{
    const Look& l = m_looks[i.look];
    PageItem out;
    out.kind = l.kind;
    out.name = m_names[i.name];
    out.rect = i.rect;
    out.text = QString::fromUtf8(p.texts.constData() + i.textAt, i.textLength);
    out.font = l.font;
    out.align = l.align;
    out.fore = l.fore;
    out.fill = l.fill;
    out.border = l.border;
    out.lineWidth = l.lineWidth;
    out.image = l.image;
    return out;
}

Page PackedPages::page(int index) const
{
    const Packed& p = m_pages[index];
    Page out;
    out.size = p.size;
    out.ownPaper = p.ownPaper;
    out.items.reserve(p.items.size());
    for (const Item& i : p.items)
        out.items.append(unpack(p, i));
    return out;
}

PageItem PackedPages::item(int page, int index) const
{
    return unpack(m_pages[page], m_pages[page].items[index]);
}

void PackedPages::setText(int page, int index, const QString& text)
{
    Packed& p = m_pages[page];
    Item& i = p.items[index];
    const QByteArray utf8 = text.toUtf8();
    // The new text goes after the others in a buffer of the new size; appending in place
    // would leave every page's buffer with room to spare for the page numbers.
    QByteArray texts(p.texts.size() + utf8.size(), Qt::Uninitialized);
    std::copy(p.texts.cbegin(), p.texts.cend(), texts.begin());
    std::copy(utf8.cbegin(), utf8.cend(), texts.begin() + p.texts.size());
    i.textAt = qint32(p.texts.size());
    i.textLength = qint32(utf8.size());
    p.texts = std::move(texts);
}

} // namespace Print
