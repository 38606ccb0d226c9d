/*
 * Builds up a report's description and adjusts it before a run. Section methods append controls
 * and return references for further settings, group methods add levels from the outside in, and
 * the paper functions turn Qt page sizes into twips. Layout's changes by name all go through
 * control(), which searches in the order sections() gives, so that order decides which of two
 * controls sharing a name is changed.
 */
#include "print/Layout.h"

namespace Print {

QFont Font::toQFont() const
{
    QFont f(family);
    // The pixel size counts twips, so it fits only a painter or measurement working in twips: 8.25
    // pt becomes 165. Qt rejects pixel sizes of zero or less, hence the floor of 1.
    f.setPixelSize(qMax(1, qRound(size * 20.0))); // 1 pt = 20 twips
    f.setBold(bold());
    f.setItalic(italic());
    f.setUnderline(underline());
    // Unhinted outlines measure the same on screen, in the PDF and on paper.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

Control& Section::label(const QString& name, const QRect& r, const QString& text)
{
    Control& c = controls.emplace_back();
    c.kind = ControlKind::Label;
    c.name = name;
    c.rect = r;
    c.text = text;
    return c;
}

Control& Section::pageInfo(const QString& name, const QRect& r, const QString& pattern)
{
    // Still an ordinary label apart from the flag, so setText() can later replace the pattern and
    // its codes are still filled in.
    Control& c = label(name, r, pattern);
    c.pageCodes = true;
    return c;
}

Control& Section::field(const QString& column, const QRect& r)
{
    Control& c = controls.emplace_back();
    c.kind = ControlKind::Field;
    c.name = column;
    c.column = column;
    c.rect = r;
    return c;
}

Control& Section::function(Aggregate a, const QString& column, const QRect& r)
{
    // The name stays empty, so find() cannot reach a function until named() gives it one.
    Control& c = controls.emplace_back();
    c.kind = ControlKind::Function;
    c.aggregate = a;
    c.column = column;
    c.rect = r;
    return c;
}

Control& Section::line(int x1, int y1, int x2, int y2)
{
    Control& c = controls.emplace_back();
    c.kind = ControlKind::Line;
    // Width and height are signed differences: a line from (100, 50) to (40, 50) is stored with
    // width -60, which keeps its direction.
    c.rect = QRect(x1, y1, x2 - x1, y2 - y1);
    return c;
}

Control& Section::box(const QRect& r)
{
    Control& c = controls.emplace_back();
    c.kind = ControlKind::Box;
    c.rect = r;
    return c;
}

Control& Section::image(const QString& name, const QRect& r)
{
    Control& c = controls.emplace_back();
    c.kind = ControlKind::Image;
    c.name = name;
    c.rect = r;
    return c;
}

Control& Section::barCode(const QString& column, const QRect& r)
{
    Control& c = controls.emplace_back();
    c.kind = ControlKind::BarCode;
    c.name = column;
    c.column = column;
    c.rect = r;
    return c;
}

Control* Section::find(const QString& name)
{
    // Case is ignored and the control added first wins. An empty name finds nothing, though many
    // controls may have none.
    for (Control& c : controls)
        if (!name.isEmpty() && c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

const Control* Section::find(const QString& name) const
{
    return const_cast<Section*>(this)->find(name);
}

Group& Layout::groupBy(const QString& column)
{
    // Each new level lies inside those added before it, so call order sets the nesting. The deque
    // keeps earlier Group references valid as levels are added.
    Group& g = groups.emplace_back();
    g.by = Group::By::Key;
    g.key = column;
    return g;
}

Group& Layout::groupEach(const QString& member)
{
    Group& g = groups.emplace_back();
    g.by = Group::By::Member;
    g.member = member;
    return g;
}

void Layout::letterhead(int topMargin, const QStringList& hiddenControls)
{
    // Only the top margin is replaced. A name that no control bears is passed over silently, so
    // one list can serve layouts that lack some of the controls.
    margins.top = topMargin;
    for (const QString& n : hiddenControls)
        hide(n);
}

QList<Section*> Layout::sections()
{
    // Footers run backwards so that groups nest: with levels A and B the order is A header, B
    // header, detail, B footer, A footer. The pointers lead into this layout and must not outlive
    // it.
    QList<Section*> out{&reportHeader, &pageHeader};
    for (Group& g : groups)
        out << &g.header;
    out << &detail;
    for (auto it = groups.rbegin(); it != groups.rend(); ++it)
        out << &it->footer;
    out << &pageFooter << &reportFooter;
    return out;
}

QList<const Section*> Layout::sections() const
{
    QList<const Section*> out;
    for (Section* s : const_cast<Layout*>(this)->sections())
        out << s;
    return out;
}

Control* Layout::control(const QString& name)
{
    for (Section* s : sections())
        if (Control* c = s->find(name))
            return c;
    return nullptr;
}

const Control* Layout::control(const QString& name) const
{
    return const_cast<Layout*>(this)->control(name);
}

bool Layout::setVisible(const QString& name, bool visible)
{
    Control* c = control(name);
    if (c)
        c->visible = visible;
    // Tells whether the control exists, not whether its visibility changed.
    return c != nullptr;
}

bool Layout::setText(const QString& name, const QString& text)
{
    Control* c = control(name);
    if (c)
        c->text = text;
    return c != nullptr;
}

bool Layout::move(const QString& name, int left, int top)
{
    Control* c = control(name);
    if (c)
        c->rect.moveTo(left, top);
    return c != nullptr;
}

bool Layout::resize(const QString& name, int w, int h)
{
    Control* c = control(name);
    if (c)
        c->rect.setSize(QSize(w, h));
    return c != nullptr;
}

QSize Layout::pageSize(const QPageLayout& printerPaper) const
{
    // A roll wins over any named paper. The layout's orientation counts only with its own paper;
    // otherwise the printer's size and orientation are taken together.
    if (roll)
        return QSize(rollWidth, 0);
    if (paper)
        return paperTwips(*paper, orientation);
    return paperTwips(printerPaper.pageSize(), printerPaper.orientation());
}

QSize paperTwips(const QPageSize& paper, QPageLayout::Orientation orientation)
{
    const QSizeF def = paper.definitionSize();
    QSizeF twips = paper.size(QPageSize::Point) * 20.0;
    // Millimetre and inch papers are converted from their defining units, because points are too
    // coarse: A4's 210 mm gives 210 * 1440 / 25.4 = 11906 twips, while its 595 points would give
    // 11900.
    if (paper.definitionUnits() == QPageSize::Millimeter)
        twips = def * (1440.0 / 25.4);
    else if (paper.definitionUnits() == QPageSize::Inch)
        twips = def * 1440.0;
    QSize tw(qRound(twips.width()), qRound(twips.height()));
    // Swapped after rounding, so portrait and landscape have exactly the same two side lengths.
    if (orientation == QPageLayout::Landscape)
        tw.transpose();
    return tw;
}

QPageSize paperOfTwips(const QSize& twips)
{
    // An exact match keeps Qt from replacing a label size with a standard paper that is merely
    // close to it.
    return QPageSize(QSizeF(twips.width() / 1440.0, twips.height() / 1440.0), QPageSize::Inch, QString(),
                     QPageSize::ExactMatch);
}

} // namespace Print
