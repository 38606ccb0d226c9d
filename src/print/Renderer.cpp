#include "print/Renderer.h"

#include "print/BarCode.h"
#include "print/Format.h"

#include <QFontMetricsF>
#include <QHash>
#include <QTextLayout>
#include <QVarLengthArray>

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

// What a run over flat rows meets as it reads them, in order: its sections, and the groups that
// open or close and the rows that show no line, which take no room. Made again from the rows
// whenever a page is laid, so a year's ledgers of millions of lines keep nothing per line.
struct Event
{
    qint32 ref = 0;    // a detail's row; a group header's or footer's group
    qint16 kind = 0;   // StepKind, then the groups' headers and footers
    bool step = false; // a section that takes room
    bool bare = false; // a row that only stands for its groups
};
enum StepKind : qint16 { ReportHeaderStep, ReportFooterStep, DetailStep, FirstGroupStep };

// Where a walk over a run stands: enough to take it up again there.
struct Cursor
{
    qint32 row = -1;       // -1 before the first row (the report header); the row count after the last
    qint32 offset = 0;     // of the row's events, those behind
    qint32 innermost = -1; // the innermost group open before the row
    qint32 nextGroup = 0;  // the number of the next group to open
    qint32 index = 0;      // sections behind, of the whole run
};

// One group of a run over flat rows.
struct GroupRun
{
    static constexpr int UntilFirstLine = -2; // a kept header whose first detail line is still to come
    int keepEnd = -1;
    int depth = 0;
    int parent = -1; // the group it lies in
    QList<std::pair<const Control*, QVariant>> values; // its functions' (a hash each would weigh more)
};

// Where a page of a long run starts and ends among the run's sections: enough to lay it again.
struct PageRun
{
    Cursor from;
    int to = 0; // one past its last section
    QSize size;
    bool reportHeaderFirst = false; // the first page: the report header stands above the page header
};

class Run;

// Goes over a run's sections in order. Over flat rows it makes them from the rows as it reads
// them, from the first or from where a page starts; the first walk numbers the groups as they
// open and keeps a copy of each one's first row.
class Walk
{
public:
    Walk(Run& run, const Cursor& from, bool opening = false);
    bool atEnd() const;
    const Event& event() const;
    const Cursor& at() const { return cursor; }
    int index() const { return cursor.index; }
    void next();

private:
    void fill();
    void close(int from);

    struct Open
    {
        int group = 0;
        bool keyNull = false;
        QString key;
    };
    Run* run;
    bool opening = false;
    Cursor cursor;
    int nextGroup = 0;               // after the row's events
    QVarLengthArray<Open, 4> open;   // after the row's events
    QVarLengthArray<Event, 8> events; // the row's
    Event single;                    // a run over related rows: its flow item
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
    friend class Walk;

    // Runs whose groups all go by a column read their rows in order and keep nothing per
    // section; a run with groups over related rows keeps a FlowItem per section.
    void flatten();
    void level(int depth, const QList<RowRef>& rows, const Chain& chain, QList<Chain>& details);
    int addItem(const Section& s, Part part, const Chain& chain);
    void stream();
    void openGroup(int group, int depth, int parent, int row);
    const Section& sectionOf(qint16 kind) const;
    Part partOf(qint16 kind) const;
    bool headingOnly(const RowRef& r) const;
    bool bareRow(int row) const;

    int flowSize() const { return flat ? stepCount : int(flow.size()); }
    // The section the walk stands at, laid when the run keeps nothing of it.
    FlowItem item(const Walk& w, Laid& laid, bool heightOnly = false) const;
    QHash<const Control*, QVariant> valuesOf(int group) const;
    int heightTo(const Walk& from, int end);

    // With heightOnly, only the height: what placing a long run's pages needs of a section.
    Laid lay(const Section& s, Part part, const Chain& chain,
             const QHash<const Control*, QVariant>& values, bool heightOnly = false) const;

    // Pagination.
    void placeFlow(int index, const FlowItem& it, const Laid& laid);
    void openPage(const Cursor& from, const Chain& chain, bool withPageHeader);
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
    int stepCount = 0;
    QList<int> keys;        // of the groups, by depth
    QList<bool> roomOf;     // by StepKind: the section takes room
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
    // A long run keeps only where each page starts and ends, and a page is laid when it is
    // asked for.
    bool lazyPages = false;
    QList<Laid> sections; // a short run's sections as laid, in flow order, over related rows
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

void Run::openGroup(int group, int depth, int parent, int row)
{
    Q_ASSERT(group == groupRuns.size());
    GroupRun g;
    g.depth = depth;
    g.parent = parent;
    groupRuns.append(g);
    heads.appendRow(data.row(row));
}

Walk::Walk(Run& run, const Cursor& from, bool opening) : run(&run), opening(opening), cursor(from)
{
    if (!run.flat) {
        single.step = true;
        return;
    }
    // The groups open before the row, from the innermost out.
    for (int g = from.innermost; g >= 0; g = run.groupRuns[g].parent) {
        const QVariant key = run.heads.value(g, run.keys[run.groupRuns[g].depth]);
        open.insert(open.begin(), Open{g, key.isNull(), key.toString()});
    }
    nextGroup = from.nextGroup;
    if (!atEnd())
        fill();
}

bool Walk::atEnd() const
{
    return run->flat ? cursor.row > run->data.rowCount() : cursor.index >= run->flow.size();
}

const Event& Walk::event() const
{
    return run->flat ? events[cursor.offset] : single;
}

void Walk::next()
{
    if (!run->flat) {
        ++cursor.index;
        return;
    }
    if (events[cursor.offset].step)
        ++cursor.index;
    if (++cursor.offset < events.size())
        return;
    cursor.offset = 0;
    cursor.innermost = open.isEmpty() ? -1 : open.last().group;
    cursor.nextGroup = nextGroup;
    ++cursor.row;
    if (!atEnd())
        fill();
}

void Walk::close(int from)
{
    while (open.size() > from) {
        const int d = int(open.size()) - 1;
        const auto kind = qint16(FirstGroupStep + 2 * d + 1);
        events.append({open.last().group, kind, bool(run->roomOf[kind])});
        open.removeLast();
    }
}

// The row's events: the groups that close before it, those that open at it, its line.
void Walk::fill()
{
    events.clear();
    const ReportData& data = run->data;
    if (cursor.row < 0) {
        events.append({0, ReportHeaderStep, bool(run->roomOf[ReportHeaderStep])});
        return;
    }
    if (cursor.row == data.rowCount()) {
        close(0);
        events.append({0, ReportFooterStep, bool(run->roomOf[ReportFooterStep])});
        return;
    }
    const int r = cursor.row;
    // The outermost group whose value changes here closes, with the groups inside it.
    int changed = int(open.size());
    for (int d = 0; d < changed; ++d) {
        const QVariant v = data.value(r, run->keys[d]);
        if (open[d].keyNull != v.isNull() || open[d].key != v.toString())
            changed = d;
    }
    close(changed);
    for (int d = int(open.size()); d < run->keys.size(); ++d) {
        const int group = nextGroup++;
        if (opening && group == run->groupRuns.size())
            run->openGroup(group, d, open.isEmpty() ? -1 : open.last().group, r);
        const QVariant v = data.value(r, run->keys[d]);
        open.append(Open{group, v.isNull(), v.toString()});
        const auto kind = qint16(FirstGroupStep + 2 * d);
        events.append({group, kind, bool(run->roomOf[kind])});
    }
    const bool bare = run->bareRow(r);
    events.append({r, DetailStep, !bare && run->roomOf[DetailStep], bare});
}

// The rows are read once, in order: each group opens where its column's value changes (or an
// outer group's does) and its functions are summed as its rows go by. Nothing is laid yet: the
// pagination reads the rows again and lays each section once its figures are known.
void Run::stream()
{
    const int groups = int(L.groups.size());
    const int rows = data.rowCount();
    for (const Group& g : L.groups) {
        keys << data.columnIndex(g.key);
        if (!g.headingOnlyWhenNull.isEmpty() && data.hasColumn(g.headingOnlyWhenNull))
            bareColumns << data.columnIndex(g.headingOnlyWhenNull);
    }
    for (qint16 kind = 0; kind < FirstGroupStep + 2 * groups; ++kind)
        roomOf << takesRoom(sectionOf(kind));
    heads = ReportData(data.columns(), {});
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

    struct Open
    {
        int group = 0;
        QList<Tally> tallies;
    };
    QList<Open> open;
    for (Walk w(*this, Cursor(), true); !w.atEnd(); w.next()) {
        const Event& e = w.event();
        const int index = w.index();
        if (e.step) {
            ++stepCount;
            laidOne();
        }
        if (e.kind == DetailStep) {
            if (e.bare)
                continue;
            auto count = [&](Tally& t) { t.add(data.value(e.ref, t.column)); };
            for (Open& o : open)
                std::for_each(o.tallies.begin(), o.tallies.end(), count);
            std::for_each(report.begin(), report.end(), count);
            if (e.step)
                for (const Open& o : open)
                    if (groupRuns[o.group].keepEnd == GroupRun::UntilFirstLine)
                        groupRuns[o.group].keepEnd = index + 1;
        } else if (e.kind >= FirstGroupStep) {
            const int d = (e.kind - FirstGroupStep) / 2;
            GroupRun& g = groupRuns[e.ref];
            if ((e.kind - FirstGroupStep) % 2 == 0) {
                if (e.step && L.groups[d].header.keepTogether)
                    g.keepEnd = GroupRun::UntilFirstLine;
                if (detailValues && d == groups - 1)
                    innermostFirst.append({w.at().row, e.ref});
                open.append({e.ref, perLevel[d]});
            } else {
                g.values.reserve(open.last().tallies.size());
                for (const Tally& t : open.last().tallies)
                    g.values.append({t.control, t.value()});
                if (g.keepEnd == GroupRun::UntilFirstLine) // it has no detail line: kept to its footer
                    g.keepEnd = index + (e.step ? 1 : 0);
                open.removeLast();
            }
        }
    }
    for (const Tally& t : report)
        reportValues.insert(t.control, t.value());
    lazyPages = rows >= LazyFrom || stepCount >= LazyFrom; // known long: nothing laid is kept
}

// A group's figures and the report's.
QHash<const Control*, QVariant> Run::valuesOf(int group) const
{
    QHash<const Control*, QVariant> values = reportValues;
    for (const auto& [control, value] : groupRuns[group].values)
        values.insert(control, value);
    return values;
}

FlowItem Run::item(const Walk& w, Laid& laid, bool heightOnly) const
{
    if (!flat)
        return flow[w.index()];
    const Event& s = w.event();
    FlowItem it;
    it.section = &sectionOf(s.kind);
    it.part = partOf(s.kind);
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
    laid = lay(*it.section, it.part, it.chain, it.values, heightOnly);
    it.height = laid.height;
    return it;
}

// The height of the sections from the walk's up to `end`: what a kept-together header needs.
int Run::heightTo(const Walk& from, int end)
{
    int need = 0;
    Laid laid;
    for (Walk w = from; !w.atEnd() && w.index() < end; w.next())
        if (w.event().step)
            need += item(w, laid, true).height;
    return need;
}

void Run::placeFlow(int index, const FlowItem& it, const Laid& laid)
{
    const QList<Chain> detailRows = it.part == Part::Detail ? QList<Chain>{it.chain} : QList<Chain>{};
    if (dry) {
        y += it.height;
        pageRuns.last().to = index + 1;
        laidOne();
    } else if (flat) {
        place(laid, detailRows);
    } else if (lazyPages) {
        place(lay(*it.section, it.part, it.chain, it.values), detailRows);
    } else {
        place(sections[index], detailRows);
    }
}

Laid Run::lay(const Section& s, Part part, const Chain& chain,
              const QHash<const Control*, QVariant>& values, bool heightOnly) const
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
        p.page = c.kind == ControlKind::Function && effectiveScope(c, part, hasGroups) == Scope::Page;
        const bool later = p.page || c.pageCodes; // filled in and fitted after the run
        if (heightOnly && !(isText(c) && c.canGrow && !later)) {
            placed.append(p); // its text moves nothing
            continue;
        }
        switch (c.kind) {
        case ControlKind::Label:
            p.text = c.text;
            break;
        case ControlKind::Field:
            p.text = Format::value(lookup(chain, c.column), c.format);
            break;
        case ControlKind::Function:
            if (!p.page)
                p.text = Format::value(values.value(&c), c.format);
            break;
        case ControlKind::BarCode:
            p.text = c.column.isEmpty() ? c.text : lookup(chain, c.column).toString();
            break;
        default:
            break;
        }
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
    if (heightOnly)
        return out;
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

void Run::openPage(const Cursor& from, const Chain& chain, bool withPageHeader)
{
    if (dry) {
        pageRuns.append({from, from.index, size, !withPageHeader});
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
    Laid laid;
    for (Walk w(*this, Cursor()); !w.atEnd(); w.next()) {
        if (!w.event().step)
            continue;
        const int i = w.index();
        const FlowItem it = item(w, laid, dry);
        const int h = it.height;
        if (!open) {
            // The report header opens the report; the page header follows it on the first page.
            const bool first = pageCount == 0 && it.part == Part::ReportHeader;
            openPage(w.at(), it.chain, !first);
            if (first) {
                lastChain = it.chain;
                placeFlow(i, it, laid);
                placePageHeader(it.chain);
                hasBody = h > 0;
                pendingBreak = it.section->pageBreakAfter;
                continue;
            }
        }
        if (!L.roll && hasBody && h > 0) {
            const int remaining = bodyBottom - y;
            const int need = it.keepEnd > i ? heightTo(w, it.keepEnd) : h;
            const bool breakNow = pendingBreak || need > remaining;
            if (breakNow) {
                closePage();
                openPage(w.at(), it.chain, true);
            }
        }
        if (h > 0)
            pendingBreak = false;
        lastChain = it.chain;
        placeFlow(i, it, laid);
        if (h > 0)
            hasBody = true;
        if (it.section->pageBreakAfter)
            pendingBreak = true;
    }
    if (pageCount == 0)
        openPage(Cursor(), Chain(), true);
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
    // Laid as the run placed it: the same sections from the same rows, each page on its own.
    const PageRun& r = pageRuns[index];
    doc.pages.clear();
    labels.clear();
    lastChain = Chain();
    bool headerFirst = r.reportHeaderFirst;
    bool opened = false;
    Laid laid;
    for (Walk w(*this, r.from); !w.atEnd() && w.index() < r.to; w.next()) {
        if (!w.event().step)
            continue;
        const FlowItem it = item(w, laid);
        if (!opened) {
            openPage(r.from, it.chain, !headerFirst);
            opened = true;
        }
        placeFlow(w.index(), it, laid);
        if (headerFirst) {
            placePageHeader(it.chain);
            headerFirst = false;
        }
        lastChain = it.chain;
    }
    if (!opened)
        openPage(r.from, Chain(), !headerFirst);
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
