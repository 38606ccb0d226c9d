#include "print/Renderer.h"

#include "print/BarCode.h"
#include "print/Format.h"

#include <QFontMetricsF>
#include <QHash>
#include <QTextLayout>

#include <algorithm>
#include <climits>
#include <cmath>
#include <deque>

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

// A function's figure taken row by row: the run over held rows and the run read as it goes add
// the same values in the same order.
struct Tally
{
    const Control* control = nullptr;
    int column = -1; // of a run over flat rows
    double sum = 0, lo = 0, hi = 0;
    int n = 0;
    qlonglong count = 0;

    void add(const QVariant& v)
    {
        if (control->aggregate == Aggregate::Count) {
            if (control->column.isEmpty() || !v.isNull())
                ++count;
            return;
        }
        double d = 0;
        if (!toDouble(v, d))
            return;
        sum += d;
        lo = n == 0 ? d : std::min(lo, d);
        hi = n == 0 ? d : std::max(hi, d);
        ++n;
    }

    QVariant value() const
    {
        switch (control->aggregate) {
        case Aggregate::Count:
            return count;
        case Aggregate::Sum:
            return sum;
        case Aggregate::Min:
            return n ? QVariant(lo) : QVariant();
        case Aggregate::Max:
            return n ? QVariant(hi) : QVariant();
        case Aggregate::Avg:
            return n ? QVariant(sum / n) : QVariant();
        }
        return {};
    }
};

QVariant aggregate(const Control& c, const QList<Chain>& rows)
{
    Tally t{&c};
    for (const Chain& r : rows)
        t.add(lookup(r, c.column));
    return t.value();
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

// Runs of this many sections and more lay their pages when asked for.
constexpr int LazyFrom = 5000;

struct FlowItem
{
    const Section* section = nullptr;
    Part part = Part::Detail;
    Chain chain;
    QHash<const Control*, QVariant> values; // functions over the group or the report
    int keepEnd = -1;                       // kept-together group header: one past its first detail line
    int height = 0;                         // as laid for its row
};

// A section of a run over flat rows, kept small: a year's ledgers have millions of lines.
struct Step
{
    qint32 ref = 0;     // a detail's row; a group header's or footer's group
    qint32 height = -1; // -1 until laid
    qint16 kind = 0;    // StepKind, then the groups' headers and footers
};
enum StepKind : qint16 { ReportHeaderStep, ReportFooterStep, DetailStep, FirstGroupStep };

// One group of a run over flat rows.
struct GroupRun
{
    static constexpr int UntilFirstLine = -2; // a kept header whose first detail line is still to come
    int keepEnd = -1;
    QList<std::pair<const Control*, QVariant>> values; // its functions' (a hash each would weigh more)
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
    // Runs whose groups all go by a column read their rows once, in order, and keep a Step per
    // section; a run with groups over related rows keeps a FlowItem per section.
    void flatten();
    void level(int depth, const QList<RowRef>& rows, const Chain& chain, QList<Chain>& details);
    int addItem(const Section& s, Part part, const Chain& chain);
    void stream();
    int addStep(qint16 kind, int ref);
    const Section& sectionOf(qint16 kind) const;
    Part partOf(qint16 kind) const;
    bool headingOnly(const RowRef& r) const;
    bool bareRow(int row) const;

    int flowSize() const { return flat ? int(steps.size()) : int(flow.size()); }
    FlowItem item(int index) const;
    QHash<const Control*, QVariant> valuesOf(int group) const;
    int heightOf(int index) const { return flat ? steps[index].height : flow[index].height; }
    void keepLaid(int index, Laid section);

    Laid lay(const Section& s, Part part, const Chain& chain,
             const QHash<const Control*, QVariant>& values) const;

    // Pagination.
    void placeFlow(int index, const FlowItem& it);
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
        if (!progress || ++laidCount % 500 != 0)
            return;
        const int sections = std::max(flowSize(), data.rowCount());
        progress(laidCount, sections * (lazyPages || sections >= LazyFrom ? 2 : 1));
    }
    int laidCount = 0;
    bool hasGroups = false;

    QList<FlowItem> flow;
    QList<Chain> allDetails;

    bool flat = false;
    std::deque<Step> steps;
    QList<GroupRun> groupRuns;
    ReportData heads; // a copy of each group's first row, by group: its header and footer print from it
    ReportData root;  // a copy of the first row: the report header and footer print from it
    QHash<const Control*, QVariant> reportValues;
    QList<int> bareColumns;                // of the groups' headingOnlyWhenNull
    bool detailValues = false;             // the detail shows functions of its group
    QList<QPair<int, int>> innermostFirst; // (first row, group) of the innermost groups, when detailValues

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

// A hidden section, or one of no height with nothing visible on it, takes no room.
bool takesRoom(const Section& s)
{
    return s.visible && (s.height > 0 || std::any_of(s.controls.begin(), s.controls.end(),
                                                     [](const Control& c) { return c.visible; }));
}

int Run::addItem(const Section& s, Part part, const Chain& chain)
{
    if (!takesRoom(s))
        return -1;
    FlowItem item;
    item.section = &s;
    item.part = part;
    item.chain = chain;
    flow.append(item);
    return int(flow.size()) - 1;
}

// A row that only stands for its groups: no detail line, in no function.
bool Run::headingOnly(const RowRef& r) const
{
    for (const Group& g : L.groups) {
        if (g.by != Group::By::Key || g.headingOnlyWhenNull.isEmpty())
            continue;
        const int c = r.data->columnIndex(g.headingOnlyWhenNull);
        if (c >= 0 && r.data->value(r.row, c).isNull())
            return true;
    }
    return false;
}

bool Run::bareRow(int row) const
{
    for (const int c : bareColumns)
        if (data.value(row, c).isNull())
            return true;
    return false;
}

void Run::level(int depth, const QList<RowRef>& rows, const Chain& chain, QList<Chain>& details)
{
    if (depth == int(L.groups.size())) {
        for (const RowRef& r : rows) {
            if (headingOnly(r))
                continue;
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

void Run::flatten()
{
    hasGroups = !L.groups.empty();
    flat = std::all_of(L.groups.cbegin(), L.groups.cend(),
                       [](const Group& g) { return g.by == Group::By::Key; });
    if (flat) {
        stream();
        return;
    }
    Chain top;
    if (!data.isEmpty())
        top.append({&data, 0});
    addItem(L.reportHeader, Part::ReportHeader, top);
    QList<RowRef> rows;
    rows.reserve(data.rowCount());
    for (int i = 0; i < data.rowCount(); ++i)
        rows.append({&data, i});
    flow.reserve(data.rowCount() + 2); // a detail line per row at least
    level(0, rows, Chain(), allDetails);
    addItem(L.reportFooter, Part::ReportFooter, top);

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

const Section& Run::sectionOf(qint16 kind) const
{
    switch (kind) {
    case ReportHeaderStep:
        return L.reportHeader;
    case ReportFooterStep:
        return L.reportFooter;
    case DetailStep:
        return L.detail;
    default: {
        const Group& g = L.groups[(kind - FirstGroupStep) / 2];
        return (kind - FirstGroupStep) % 2 ? g.footer : g.header;
    }
    }
}

Part Run::partOf(qint16 kind) const
{
    switch (kind) {
    case ReportHeaderStep:
        return Part::ReportHeader;
    case ReportFooterStep:
        return Part::ReportFooter;
    case DetailStep:
        return Part::Detail;
    default:
        return (kind - FirstGroupStep) % 2 ? Part::GroupFooter : Part::GroupHeader;
    }
}

// A step for a section that takes room; -1 for one that does not.
int Run::addStep(qint16 kind, int ref)
{
    const Section& s = sectionOf(kind);
    if (!takesRoom(s))
        return -1;
    steps.push_back({ref, -1, kind});
    if (!lazyPages) {
        if (int(steps.size()) >= LazyFrom) {
            lazyPages = true; // a long run: its pages are laid when asked for
            sections = {};
        } else {
            sections.append(Laid());
        }
    }
    return int(steps.size()) - 1;
}

void Run::keepLaid(int index, Laid section)
{
    steps[index].height = section.height;
    laidOne();
    if (!lazyPages)
        sections[index] = std::move(section);
}

// The rows are read once, in order: each group opens where its column's value changes (or an
// outer group's does), its functions are summed as its rows go by, and each detail line is laid
// as it is read. Headers and footers print from copies of their groups' first rows and are laid
// once their groups' figures are known, so no row is read twice.
void Run::stream()
{
    const int groups = int(L.groups.size());
    const int rows = data.rowCount();
    QList<int> keys;
    for (const Group& g : L.groups) {
        keys << data.columnIndex(g.key);
        if (!g.headingOnlyWhenNull.isEmpty() && data.hasColumn(g.headingOnlyWhenNull))
            bareColumns << data.columnIndex(g.headingOnlyWhenNull);
    }
    heads = ReportData(data.columns(), {});
    lazyPages = rows >= LazyFrom; // a section a row at least: known long, nothing laid is kept
    if (rows > 0)
        root = ReportData(data.columns(), {data.row(0)});

    auto functions = [this](const Section& s, Part part, Scope scope, QList<Tally>& out) {
        for (const Control& c : s.controls)
            if (c.kind == ControlKind::Function && effectiveScope(c, part, hasGroups) == scope)
                out.append(Tally{&c, data.columnIndex(c.column)});
    };
    QList<Tally> report;
    functions(L.reportHeader, Part::ReportHeader, Scope::Report, report);
    functions(L.detail, Part::Detail, Scope::Report, report);
    for (const Group& g : L.groups) {
        functions(g.header, Part::GroupHeader, Scope::Report, report);
        functions(g.footer, Part::GroupFooter, Scope::Report, report);
    }
    functions(L.reportFooter, Part::ReportFooter, Scope::Report, report);
    // Per group level, the functions over its groups' rows.
    QList<QList<Tally>> perLevel(groups);
    for (int d = 0; d < groups; ++d) {
        functions(L.groups[d].header, Part::GroupHeader, Scope::Group, perLevel[d]);
        functions(L.groups[d].footer, Part::GroupFooter, Scope::Group, perLevel[d]);
    }
    if (groups > 0) {
        const int before = int(perLevel[groups - 1].size());
        functions(L.detail, Part::Detail, Scope::Group, perLevel[groups - 1]);
        detailValues = perLevel[groups - 1].size() > before;
    }
    // A detail line waits for the figures it shows; else it is laid as it is read.
    const bool detailWaits =
        detailValues || std::any_of(report.cbegin(), report.cend(), [this](const Tally& t) {
            return std::any_of(L.detail.controls.begin(), L.detail.controls.end(),
                               [&t](const Control& c) { return &c == t.control; });
        });

    addStep(ReportHeaderStep, 0);
    struct Open
    {
        int group = 0;
        bool keyNull = false;
        QString key;
        QList<Tally> tallies;
    };
    QList<Open> open;
    auto close = [&](int from) {
        while (open.size() > from) {
            const int d = int(open.size()) - 1;
            Open& o = open.last();
            GroupRun& g = groupRuns[o.group];
            g.values.reserve(o.tallies.size());
            for (const Tally& t : o.tallies)
                g.values.append({t.control, t.value()});
            addStep(qint16(FirstGroupStep + 2 * d + 1), o.group);
            if (g.keepEnd == GroupRun::UntilFirstLine) // it has no detail line: kept to its footer
                g.keepEnd = int(steps.size());
            open.removeLast();
        }
    };
    QList<QVariant> values(groups);
    for (int r = 0; r < rows; ++r) {
        // The outermost group whose value changes here closes, with the groups inside it.
        int changed = int(open.size());
        for (int d = 0; d < groups; ++d) {
            values[d] = data.value(r, keys[d]);
            if (d < changed && d < open.size() &&
                (open[d].keyNull != values[d].isNull() || open[d].key != values[d].toString()))
                changed = d;
        }
        close(changed);
        for (int d = int(open.size()); d < groups; ++d) {
            const int group = int(groupRuns.size());
            groupRuns.append(GroupRun());
            heads.appendRow(data.row(r));
            const int header = addStep(qint16(FirstGroupStep + 2 * d), group);
            if (header >= 0 && L.groups[d].header.keepTogether)
                groupRuns.last().keepEnd = GroupRun::UntilFirstLine;
            if (detailValues && d == groups - 1)
                innermostFirst.append({r, group});
            open.append({group, values[d].isNull(), values[d].toString(), perLevel[d]});
        }
        if (bareRow(r))
            continue;
        auto count = [&](Tally& t) { t.add(data.value(r, t.column)); };
        for (Open& o : open)
            std::for_each(o.tallies.begin(), o.tallies.end(), count);
        std::for_each(report.begin(), report.end(), count);
        const int detail = addStep(DetailStep, r);
        if (detail < 0)
            continue;
        for (const Open& o : open)
            if (groupRuns[o.group].keepEnd == GroupRun::UntilFirstLine)
                groupRuns[o.group].keepEnd = detail + 1;
        if (!detailWaits)
            keepLaid(detail, lay(L.detail, Part::Detail, Chain{{&data, r}}, reportValues));
    }
    close(0);
    addStep(ReportFooterStep, 0);

    for (const Tally& t : report)
        reportValues.insert(t.control, t.value());
    // What waited for the figures, in order (a waiting detail line is read again).
    for (int i = 0; i < int(steps.size()); ++i) {
        if (steps[i].height >= 0)
            continue;
        const FlowItem it = item(i);
        keepLaid(i, lay(*it.section, it.part, it.chain, it.values));
    }
}

// A group's figures and the report's.
QHash<const Control*, QVariant> Run::valuesOf(int group) const
{
    QHash<const Control*, QVariant> values = reportValues;
    for (const auto& [control, value] : groupRuns[group].values)
        values.insert(control, value);
    return values;
}

FlowItem Run::item(int index) const
{
    if (!flat)
        return flow[index];
    const Step& s = steps[index];
    FlowItem it;
    it.section = &sectionOf(s.kind);
    it.part = partOf(s.kind);
    it.height = s.height;
    switch (it.part) {
    case Part::ReportHeader:
    case Part::ReportFooter:
        if (!root.isEmpty())
            it.chain = {{&root, 0}};
        it.values = reportValues;
        break;
    case Part::Detail:
        it.chain = {{&data, s.ref}};
        if (detailValues) {
            // The innermost group holding the row.
            const auto after =
                std::upper_bound(innermostFirst.cbegin(), innermostFirst.cend(), s.ref,
                                 [](int row, const QPair<int, int>& g) { return row < g.first; });
            it.values = after == innermostFirst.cbegin() ? reportValues : valuesOf((after - 1)->second);
        } else {
            it.values = reportValues;
        }
        break;
    default:
        it.chain = {{&heads, s.ref}};
        it.values = valuesOf(s.ref);
        if (it.part == Part::GroupHeader)
            it.keepEnd = groupRuns[s.ref].keepEnd;
        break;
    }
    return it;
}

void Run::placeFlow(int index, const FlowItem& it)
{
    const QList<Chain> detailRows = it.part == Part::Detail ? QList<Chain>{it.chain} : QList<Chain>{};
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
    flatten();
    dry = lazyPages;

    const int footerHeight = L.pageFooter.visible ? L.pageFooter.height : 0;
    bodyBottom = L.roll ? INT_MAX / 2 : size.height() - L.margins.bottom - footerHeight;

    bool pendingBreak = false;
    const int items = flowSize();
    for (int i = 0; i < items; ++i) {
        const FlowItem it = item(i);
        const int h = it.height;
        if (!open) {
            // The report header opens the report; the page header follows it on the first page.
            const bool first = pageCount == 0 && it.part == Part::ReportHeader;
            openPage(i, it.chain, !first);
            if (first) {
                lastChain = it.chain;
                placeFlow(i, it);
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
                    need += heightOf(j);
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
        placeFlow(i, it);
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
    openPage(r.from, r.from < flowSize() ? item(r.from).chain : Chain(), !r.reportHeaderFirst);
    int i = r.from;
    if (r.reportHeaderFirst) {
        const FlowItem header = item(i);
        placeFlow(i, header);
        placePageHeader(header.chain);
        ++i;
    }
    for (; i < r.to; ++i)
        placeFlow(i, item(i));
    lastChain = r.to > r.from ? item(r.to - 1).chain : Chain();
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
