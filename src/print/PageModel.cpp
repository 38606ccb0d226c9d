/*
 * Reads items back from laid-out pages and fits a document to a printer's paper. Both work whether
 * pages are held in the list or come from an on-demand source.
 */
#include "print/PageModel.h"

#include <algorithm>

namespace Print {

QStringList Page::texts() const
{
    QList<const PageItem*> text;
    for (const PageItem& i : items)
        if (i.kind == PageItem::Kind::Text)
            text << &i;
    // Stable, so items at the same position keep their drawing order.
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
    // Without a relayout function the document cannot follow the printer, so it is returned
    // unchanged.
    if (!relayout || pageCount() == 0)
        return *this;
    const QSize want = paperTwips(printerPaper.pageSize(), printerPaper.orientation());
    for (int i = 0; i < pageCount(); ++i) {
        // Asks the source for size and paper only, so no page is laid just to be compared.
        const bool own = onDemand ? onDemand->ownPaper(i) : pages[i].ownPaper;
        const QSize size = onDemand ? onDemand->pageSize(i) : pages[i].size;
        // One page of the wrong size is enough to lay out the whole run again; pages on their own
        // paper never cause it.
        if (!own && size != want)
            return relayout(printerPaper);
    }
    return *this;
}

} // namespace Print
