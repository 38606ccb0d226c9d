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
    for (const Page& p : pages)
        out << p.texts();
    return out;
}

Document Document::forPaper(const QPageLayout& printerPaper) const
{
    if (!relayout || pages.isEmpty())
        return *this;
    const QSize want = paperTwips(printerPaper.pageSize(), printerPaper.orientation());
    const bool same =
        std::all_of(pages.begin(), pages.end(), [&](const Page& p) { return p.ownPaper || p.size == want; });
    return same ? *this : relayout(printerPaper);
}

} // namespace Print
