#include "print/Renderer.h"

#include "print/BarCode.h"
#include "print/Format.h"

#include <QFontMetricsF>
#include <QHash>
#include <QTextLayout>

#include <algorithm>
#include <climits>
#include <cmath>

namespace Print {

namespace {

struct RowRef
{
    const ReportData* data = nullptr;
    int row = 0;
};
using Chain = QList<RowRef>; // outermost row first

enum class Part { ReportHeader, PageHeader, GroupHeader, Detail, GroupFooter, PageFooter, ReportFooter };

// A value for a column: the innermost row that has the column decides.
QVariant lookup(const Chain& chain, const QString& column)
{
    for (qsizetype i = chain.size() - 1; i >= 0; --i) {
        const int c = chain[i].data->columnIndex(column);
        if (c >= 0)
            return chain[i].data->value(chain[i].row, c);
    }
    return {};
}

bool toDouble(const QVariant& v, double& out)
{
    if (v.isNull() || !v.isValid())
        return false;
    bool ok = false;
    out = v.toDouble(&ok);
    return ok;
}

QVariant aggregate(const Control& c, const QList<Chain>& rows)
{
    if (c.aggregate == Aggregate::Count) {
        if (c.column.isEmpty())
            return qlonglong(rows.size());
        qlonglong n = 0;
        for (const Chain& r : rows)
            if (!lookup(r, c.column).isNull())
                ++n;
        return n;
    }
    double sum = 0, lo = 0, hi = 0;
    int n = 0;
    for (const Chain& r : rows) {
        double d = 0;
        if (!toDouble(lookup(r, c.column), d))
            continue;
        sum += d;
        lo = n == 0 ? d : std::min(lo, d);
        hi = n == 0 ? d : std::max(hi, d);
        ++n;
    }
    switch (c.aggregate) {
    case Aggregate::Sum:
        return sum;
    case Aggregate::Min:
        return n ? QVariant(lo) : QVariant();
    case Aggregate::Max:
        return n ? QVariant(hi) : QVariant();
    case Aggregate::Avg:
        return n ? QVariant(sum / n) : QVariant();
    case Aggregate::Count:
        break;
    }
    return {};
}

Scope effectiveScope(const Control& c, Part part, bool hasGroups)
{
    if (c.scope != Scope::Section)
        return c.scope;
    switch (part) {
    case Part::PageHeader:
    case Part::PageFooter:
        return Scope::Page;
    case Part::ReportHeader:
    case Part::ReportFooter:
        return Scope::Report;
    case Part::Detail:
        return hasGroups ? Scope::Group : Scope::Report;
    default:
        return Scope::Group;
    }
}

bool isText(const Control& c)
{
    return c.kind == ControlKind::Label || c.kind == ControlKind::Field || c.kind == ControlKind::Function;
}

// The whole wrapped lines of the text that fit the height, at least the first: a box that
// cannot grow shows no half line under its last one. Wraps as the painter does.
QString fitLines(const Font& font, const QSize& box, const QString& text)
{
    if (text.isEmpty())
        return text;
    const QFont f = font.toQFont();
    const QFontMetricsF fm(f);
    if (!text.contains(QLatin1Char('\n')) && fm.horizontalAdvance(text) <= box.width())
        return text; // most values: nothing to wrap
    QString laid = text;
    laid.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laid, f);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    const qreal leading = fm.leading();
    qreal y = 0;
    qsizetype end = 0;
    int lines = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max(1, box.width()));
        if (lines > 0 && y + leading + line.height() > box.height() + 0.5)
            break;
        y += (lines > 0 ? leading : 0) + line.height();
        end = line.textStart() + line.textLength();
        ++lines;
    }
    layout.endLayout();
    if (end >= text.size())
        return text;
    QString shown = text.left(end);
    while (!shown.isEmpty() && shown.back().isSpace())
        shown.chop(1);
    return shown;
}

// Text filled in after the run (page numbers, page sums), fitted to its item.
void setFitted(PageItem& item, const QString& text)
{
    item.text = fitLines(item.font, item.rect.size(), text);
}

// %p, %P and %d filled in on a label of page `number` of `count`.
void fillPageCodes(PageItem& item, int number, const QString& count, const QString& today)
{
    const QString t = item.text;
    QString out;
    for (int k = 0; k < t.size(); ++k) {
        if (t[k] == QLatin1Char('%') && k + 1 < t.size()) {
            const QChar n = t[k + 1];
            if (n == QLatin1Char('p')) {
                out += QString::number(number);
                ++k;
                continue;
            }
            if (n == QLatin1Char('P')) {
                out += count;
                ++k;
                continue;
            }
            if (n == QLatin1Char('d')) {
                out += today;
                ++k;
                continue;
            }
        }
        out += t[k];
    }
    setFitted(item, out);
}

// One section laid out for one row context, in coordinates relative to the section's top-left.
struct Laid
{
    int height = 0;
    QList<PageItem> items;
    QList<int> labels;                            // items whose text holds %p, %P, %d
    QList<QPair<int, const Control*>> pageValues; // items whose value is the page's
};

struct FlowItem
{
    const Section* section = nullptr;
    Part part = Part::Detail;
    Chain chain;
    QHash<const Control*, QVariant> values; // functions over the group or the report
    int keepEnd = -1;                       // kept-together group header: one past its first detail line
    int height = 0;                         // as laid for its row
};

// Where a page of a long run starts and ends among the run's sections: enough to lay it again.
struct PageRun
{
    int from = 0;
    int to = 0; // one past its last section
    QSize size;
    bool reportHeaderFirst = false; // the first page: the report header stands above the page header
};

// A run owns its layout and rows: a long run lays its pages again when they are asked for.
class Run : public PageSource
{
public:
    Run(const Layout& layout, QDate date, const QPageLayout& printerPaper, Renderer::Progress progress)
        : L(layout), date(date), printerPaper(printerPaper), progress(std::move(progress))
    {
    }

    Document render(const ReportData& rows);
    bool onDemand() const { return lazyPages; }

    int count() const override { return int(pageRuns.size()); }
    QSize pageSize(int index) const override { return pageRuns[index].size; }
    bool ownPaper(int) const override { return L.hasOwnPaper(); }
    Page page(int index) override;

private:
    void flatten(const ReportData& data);
    void level(int depth, const QList<RowRef>& rows, const Chain& chain, QList<Chain>& details);
    int addItem(const Section& s, Part part, const Chain& chain);
    Laid lay(const Section& s, Part part, const Chain& chain,
             const QHash<const Control*, QVariant>& values) const;

    // Pagination.
    void placeFlow(int index, const QList<Chain>& detailRows);
    void openPage(int from, const Chain& chain, bool withPageHeader);
    void placePageHeader(const Chain& chain);
    void place(const Laid& laid, const QList<Chain>& detailRows);
    void closePage();

    const Layout L;
    QDate date;
    QPageLayout printerPaper;
    Renderer::Progress progress;
    ReportData data;
    // Sections laid and placed so far of all the run does (each twice), for the progress.
    void laidOne()
    {
        if (progress && ++laidCount % 500 == 0)
            progress(laidCount, int(flow.size()) * (lazyPages ? 2 : 1));
    }
    int laidCount = 0;
    bool hasGroups = false;
    QList<FlowItem> flow;
    QList<Chain> allDetails;

    Document doc;
    int pageCount = 0;
    QSize size;
    int y = 0;
    int bodyBottom = 0;
    bool open = false;
    bool hasBody = false;
    Chain lastChain;
    QList<Chain> pageDetails;
    QList<QPair<int, const Control*>> pagePending; // (item index, control) on the open page
    QList<QPair<int, int>> labels;                 // (page, item) holding placeholders
    // A long run keeps only its sections' heights; placing them only marks where each page
    // starts and ends, and a page is laid when it is asked for.
    bool lazyPages = false;
    QList<Laid> sections; // a short run's sections as laid, in flow order
    bool dry = false;     // placing moves down the page and lays nothing
    QList<PageRun> pageRuns;
};

// Runs of this many sections and more lay their pages when asked for.
constexpr int LazyFrom = 5000;

int Run::addItem(const Section& s, Part part, const Chain& chain)
{
    if (!s.visible)
        return -1;
    const bool anyVisible =
        std::any_of(s.controls.begin(), s.controls.end(), [](const Control& c) { return c.visible; });
    if (s.height <= 0 && !anyVisible)
        return -1;
    FlowItem item;
    item.section = &s;
    item.part = part;
    item.chain = chain;
    flow.append(item);
    return int(flow.size()) - 1;
}

void Run::level(int depth, const QList<RowRef>& rows, const Chain& chain, QList<Chain>& details)
{
    if (depth == int(L.groups.size())) {
        for (const RowRef& r : rows) {
            Chain ch = chain;
            ch.append(r);
            details.append(ch);
            addItem(L.detail, Part::Detail, ch);
        }
        return;
    }
    const Group& g = L.groups[depth];
    // The group instances: their heading row and the rows the inner levels run over.
    struct Instance
    {
        RowRef head;
        QList<RowRef> rows;
    };
    QList<Instance> instances;
    if (g.by == Group::By::Key) {
        for (const RowRef& r : rows) {
            const QVariant k = r.data->value(r.row, g.key);
            if (!instances.isEmpty()) {
                const RowRef& h = instances.last().head;
                const QVariant hk = h.data->value(h.row, g.key);
                if (hk.isNull() == k.isNull() && hk.toString() == k.toString()) {
                    instances.last().rows.append(r);
                    continue;
                }
            }
            instances.append({r, {r}});
        }
    } else {
        for (const RowRef& r : rows) {
            Instance inst{r, {}};
            if (const ReportData* kids = r.data->children(r.row, g.member))
                for (int i = 0; i < kids->rowCount(); ++i)
                    inst.rows.append({kids, i});
            instances.append(inst);
        }
    }
    for (const Instance& inst : instances) {
        Chain head = chain;
        head.append(inst.head);
        const int hi = addItem(g.header, Part::GroupHeader, head);
        const int innerStart = int(flow.size());
        QList<Chain> inner;
        level(depth + 1, inst.rows, g.by == Group::By::Key ? chain : head, inner);
        const int fi = addItem(g.footer, Part::GroupFooter, head);
        // Functions over this group: its header, its footer and, for the innermost group, its detail.
        auto fill = [&](int index) {
            if (index < 0)
                return;
            FlowItem& it = flow[index];
            for (const Control& c : it.section->controls)
                if (c.kind == ControlKind::Function && effectiveScope(c, it.part, hasGroups) == Scope::Group)
                    it.values.insert(&c, aggregate(c, inner));
        };
        fill(hi);
        fill(fi);
        if (depth + 1 == int(L.groups.size()))
            for (int i = innerStart; i < (fi < 0 ? int(flow.size()) : fi); ++i)
                if (flow[i].part == Part::Detail)
                    fill(i);
        if (hi >= 0 && g.header.keepTogether) {
            // The header, any inner headers and the first detail line; a group without detail
            // lines keeps to its footer.
            int end = int(flow.size());
            for (int i = innerStart; i < end; ++i)
                if (flow[i].part == Part::Detail) {
                    end = i + 1;
                    break;
                }
            flow[hi].keepEnd = end;
        }
        details.append(inner);
    }
}

void Run::flatten(const ReportData& data)
{
    hasGroups = !L.groups.empty();
    Chain root;
    if (!data.isEmpty())
        root.append({&data, 0});
    addItem(L.reportHeader, Part::ReportHeader, root);
    QList<RowRef> rows;
    rows.reserve(data.rowCount());
    for (int i = 0; i < data.rowCount(); ++i)
        rows.append({&data, i});
    flow.reserve(data.rowCount() + 2); // a detail line per row at least
    level(0, rows, Chain(), allDetails);
    addItem(L.reportFooter, Part::ReportFooter, root);

    for (FlowItem& it : flow)
        for (const Control& c : it.section->controls)
            if (c.kind == ControlKind::Function && effectiveScope(c, it.part, hasGroups) == Scope::Report)
                it.values.insert(&c, aggregate(c, allDetails));
    lazyPages = flow.size() >= LazyFrom;
    if (lazyPages)
        allDetails = {}; // the report's sums are taken; the run outlives this
    if (!lazyPages)
        sections.reserve(flow.size());
    for (FlowItem& it : flow) {
        Laid section = lay(*it.section, it.part, it.chain, it.values);
        laidOne();
        it.height = section.height;
        if (!lazyPages)
            sections.append(std::move(section));
    }
}

void Run::placeFlow(int index, const QList<Chain>& detailRows)
{
    const FlowItem& it = flow[index];
    if (dry) {
        y += it.height;
        pageRuns.last().to = index + 1;
        laidOne();
    } else if (lazyPages) {
        place(lay(*it.section, it.part, it.chain, it.values), detailRows);
    } else {
        place(sections[index], detailRows);
    }
}

Laid Run::lay(const Section& s, Part part, const Chain& chain,
              const QHash<const Control*, QVariant>& values) const
{
    struct Placed
    {
        const Control* c;
        QString text;
        int growth = 0;
        int shift = 0;
        bool page = false;
    };
    QList<Placed> placed;
    for (const Control& c : s.controls) {
        if (!c.visible)
            continue;
        Placed p{&c, {}};
        switch (c.kind) {
        case ControlKind::Label:
            p.text = c.text;
            break;
        case ControlKind::Field:
            p.text = Format::value(lookup(chain, c.column), c.format);
            break;
        case ControlKind::Function:
            p.page = effectiveScope(c, part, hasGroups) == Scope::Page;
            if (!p.page)
                p.text = Format::value(values.value(&c), c.format);
            break;
        case ControlKind::BarCode:
            p.text = c.column.isEmpty() ? c.text : lookup(chain, c.column).toString();
            break;
        default:
            break;
        }
        const bool later = p.page || c.pageCodes; // filled in and fitted after the run
        if (isText(c) && c.canGrow && !later && !p.text.isEmpty()) {
            const int need = Renderer::textHeight(c.textFont.value_or(L.font), c.rect.width(), p.text);
            p.growth = std::max(0, need - c.rect.height());
        } else if (isText(c) && !later) {
            p.text = fitLines(c.textFont.value_or(L.font), c.rect.size(), p.text);
        }
        placed.append(p);
    }
    // A control is pushed down by every growing control that ends above it.
    QList<int> order(placed.size());
    for (int i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return placed[a].c->rect.y() < placed[b].c->rect.y(); });
    int originalBottom = 0;
    int grownBottom = 0;
    for (int oi = 0; oi < order.size(); ++oi) {
        Placed& p = placed[order[oi]];
        const QRect& r = p.c->rect;
        for (int oj = 0; oj < oi; ++oj) {
            const Placed& q = placed[order[oj]];
            const QRect& qr = q.c->rect;
            if (q.growth + q.shift > 0 && qr.y() + qr.height() <= r.y())
                p.shift = std::max(p.shift, q.shift + q.growth);
        }
        const int bottom = r.y() + std::max(0, r.height());
        originalBottom = std::max(originalBottom, bottom);
        grownBottom = std::max(grownBottom, bottom + p.shift + p.growth);
    }

    Laid out;
    out.height = std::max(0, s.height) + std::max(0, grownBottom - originalBottom);
    auto emitControl = [&](const Placed& p) {
        const Control& c = *p.c;
        QRect r = c.rect.translated(0, p.shift);
        r.setHeight(r.height() + p.growth);
        if (isText(c)) {
            if (c.backColor.isValid() || c.borderColor.isValid()) {
                PageItem b;
                b.kind = PageItem::Kind::Box;
                b.rect = r;
                b.fill = c.backColor;
                b.border = c.borderColor;
                b.lineWidth = c.lineWidth;
                out.items.append(b);
            }
            PageItem t;
            t.kind = PageItem::Kind::Text;
            t.name = c.name;
            t.rect = r;
            t.text = p.text;
            t.font = c.textFont.value_or(L.font);
            t.align = c.align;
            t.fore = c.foreColor;
            out.items.append(t);
            if (c.kind == ControlKind::Label && c.pageCodes)
                out.labels.append(int(out.items.size()) - 1);
            if (p.page)
                out.pageValues.append({int(out.items.size()) - 1, &c});
            return;
        }
        PageItem it;
        it.name = c.name;
        it.rect = r;
        it.lineWidth = c.lineWidth;
        switch (c.kind) {
        case ControlKind::Line:
            it.kind = PageItem::Kind::Line;
            it.fore = c.foreColor;
            out.items.append(it);
            break;
        case ControlKind::Box:
            it.kind = PageItem::Kind::Box;
            it.fill = c.backColor;
            it.border = c.borderColor;
            out.items.append(it);
            break;
        case ControlKind::Image:
            it.kind = PageItem::Kind::Image;
            it.image = c.image.isNull() && !c.imagePath.isEmpty() ? QImage(c.imagePath) : c.image;
            if (!it.image.isNull())
                out.items.append(it);
            break;
        case ControlKind::BarCode: {
            const BarCode::Symbol sym = BarCode::code39(p.text);
            if (!sym.ok || sym.modules <= 0)
                break; // nothing sensible to draw; the label's text control still prints
            const double scale = r.width() / sym.modules;
            for (const BarCode::Bar& b : sym.bars) {
                PageItem bar;
                bar.kind = PageItem::Kind::Box;
                bar.name = c.name;
                const int x0 = r.x() + qRound(b.x * scale);
                const int x1 = r.x() + qRound((b.x + b.width) * scale);
                bar.rect = QRect(x0, r.y(), std::max(1, x1 - x0), r.height());
                bar.fill = c.foreColor;
                out.items.append(bar);
            }
            break;
        }
        default:
            break;
        }
    };
    for (const Placed& p : placed)
        if (!p.c->onTop)
            emitControl(p);
    for (const Placed& p : placed)
        if (p.c->onTop)
            emitControl(p);
    return out;
}

void Run::placePageHeader(const Chain& chain)
{
    const Laid header = lay(L.pageHeader, Part::PageHeader, chain, {});
    if (!L.pageHeader.visible)
        return;
    place(header, {});
}

void Run::openPage(int from, const Chain& chain, bool withPageHeader)
{
    if (dry) {
        pageRuns.append({from, from, size, !withPageHeader});
    } else {
        Page p;
        p.size = size;
        p.ownPaper = L.hasOwnPaper();
        doc.pages.append(p);
    }
    ++pageCount;
    open = true;
    hasBody = false;
    y = L.margins.top;
    pageDetails.clear();
    pagePending.clear();
    if (withPageHeader)
        placePageHeader(chain);
}

void Run::place(const Laid& laid, const QList<Chain>& detailRows)
{
    if (dry) {
        y += laid.height;
        return;
    }
    Page& page = doc.pages.last();
    const int base = int(page.items.size());
    for (PageItem it : laid.items) {
        it.rect.translate(L.margins.left, y);
        page.items.append(it);
    }
    for (int i : laid.labels)
        labels.append({int(doc.pages.size()) - 1, base + i});
    for (const auto& pv : laid.pageValues)
        pagePending.append({base + pv.first, pv.second});
    pageDetails.append(detailRows);
    y += laid.height;
}

void Run::closePage()
{
    if (!open)
        return;
    open = false;
    if (L.pageFooter.visible) {
        const Laid footer = lay(L.pageFooter, Part::PageFooter, lastChain, {});
        if (!L.roll)
            y = size.height() - L.margins.bottom - footer.height;
        place(footer, {});
    }
    if (dry) {
        if (L.roll)
            pageRuns.last().size.setHeight(y + L.margins.bottom);
        return;
    }
    Page& page = doc.pages.last();
    for (const auto& [index, control] : pagePending)
        setFitted(page.items[index], Format::value(aggregate(*control, pageDetails), control->format));
    if (L.roll)
        page.size.setHeight(y + L.margins.bottom);
}

Document Run::render(const ReportData& rows)
{
    data = rows;
    doc.title = L.title;
    size = L.pageSize(printerPaper);
    if (L.roll)
        size.setHeight(INT_MAX / 2);
    flatten(data);
    dry = lazyPages;

    const int footerHeight = L.pageFooter.visible ? L.pageFooter.height : 0;
    bodyBottom = L.roll ? INT_MAX / 2 : size.height() - L.margins.bottom - footerHeight;

    bool pendingBreak = false;
    for (int i = 0; i < flow.size(); ++i) {
        const FlowItem& it = flow[i];
        const int h = it.height;
        if (!open) {
            // The report header opens the report; the page header follows it on the first page.
            const bool first = pageCount == 0 && it.part == Part::ReportHeader;
            openPage(i, it.chain, !first);
            if (first) {
                lastChain = it.chain;
                placeFlow(i, {});
                placePageHeader(it.chain);
                hasBody = h > 0;
                pendingBreak = it.section->pageBreakAfter;
                continue;
            }
        }
        if (!L.roll && hasBody && h > 0) {
            const int remaining = bodyBottom - y;
            int need = h;
            if (it.keepEnd > i) {
                need = 0;
                for (int j = i; j < it.keepEnd; ++j)
                    need += flow[j].height;
            }
            const bool breakNow = pendingBreak || need > remaining;
            if (breakNow) {
                closePage();
                openPage(i, it.chain, true);
            }
        }
        if (h > 0)
            pendingBreak = false;
        lastChain = it.chain;
        placeFlow(i, it.part == Part::Detail ? QList<Chain>{it.chain} : QList<Chain>{});
        if (h > 0)
            hasBody = true;
        if (it.section->pageBreakAfter)
            pendingBreak = true;
    }
    if (pageCount == 0)
        openPage(0, Chain(), true);
    closePage();
    dry = false;
    if (lazyPages) {
        progress = {}; // the run is told; its pages are laid later, one at a time
        return doc;
    }

    // Second pass: the page count is known.
    const QString count = QString::number(doc.pages.size());
    const QString today = Format::date(date, L.dateFormat);
    for (const auto& [pageIndex, itemIndex] : labels)
        fillPageCodes(doc.pages[pageIndex].items[itemIndex], pageIndex + 1, count, today);
    return doc;
}

Page Run::page(int index)
{
    // Laid as the run placed it: the same sections from the same row, each page on its own.
    const PageRun& r = pageRuns[index];
    doc.pages.clear();
    labels.clear();
    openPage(r.from, r.from < flow.size() ? flow[r.from].chain : Chain(), !r.reportHeaderFirst);
    int i = r.from;
    if (r.reportHeaderFirst) {
        placeFlow(i, {});
        placePageHeader(flow[i].chain);
        ++i;
    }
    for (; i < r.to; ++i)
        placeFlow(i, flow[i].part == Part::Detail ? QList<Chain>{flow[i].chain} : QList<Chain>{});
    lastChain = r.to > r.from ? flow[r.to - 1].chain : Chain();
    closePage();
    const QString count = QString::number(pageRuns.size());
    const QString today = Format::date(date, L.dateFormat);
    for (const auto& label : labels)
        fillPageCodes(doc.pages[0].items[label.second], index + 1, count, today);
    Page out = doc.pages.takeFirst();
    labels.clear();
    return out;
}

} // namespace

int Renderer::textHeight(const Font& font, int width, const QString& text)
{
    if (text.isEmpty())
        return 0;
    const QFontMetricsF fm(font.toQFont());
    const QRectF r = fm.boundingRect(QRectF(0, 0, std::max(1, width), 1e7), Qt::TextWordWrap, text);
    return int(std::ceil(r.height()));
}

Document Renderer::render(const ReportData& data) const
{
    auto run = std::make_shared<Run>(m_layout, m_date, m_printerPaper, m_progress);
    Document doc = run->render(data);
    if (run->onDemand())
        doc.onDemand = run;
    if (!m_layout.hasOwnPaper())
        doc.relayout = [again = *this, data](const QPageLayout& paper) {
            Renderer onPaper = again;
            return onPaper.printerPaper(paper).onProgress({}).render(data);
        };
    return doc;
}

} // namespace Print
