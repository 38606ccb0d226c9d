#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QRect>
#include <QString>
#include <QStringList>

#include <deque>
#include <optional>

namespace Print {

// All positions and sizes of a layout are in twips (1/1440 inch); font sizes in points.

// The fill of the reports' caption bands, total bands and bars.
inline const QColor BandGrey(0xE0, 0xE0, 0xE0);

struct Font
{
    enum Style { Plain = 0, Bold = 1, Italic = 2, Underline = 4 };

    QString family = QStringLiteral("Arial");
    double size = 8.25;
    int style = Plain;

    Font() = default;
    Font(QString family, double size, int style = Plain) : family(std::move(family)), size(size), style(style)
    {
    }

    bool bold() const { return style & Bold; }
    bool italic() const { return style & Italic; }
    bool underline() const { return style & Underline; }
    // A font sized in twips, for painting in twip coordinates and for measuring text.
    QFont toQFont() const;
    bool operator==(const Font&) const = default;
};

enum class ControlKind { Label, Field, Function, Line, Box, Image, BarCode };
enum class Aggregate { Sum, Count, Min, Max, Avg };
// The rows a function runs over. Section: the group whose header or footer holds it, the page
// for page headers and footers, the whole report for report headers and footers.
enum class Scope { Section, Group, Page, Report };

// One control of a section. The setters return the control so a layout reads as one line each.
struct Control
{
    ControlKind kind = ControlKind::Label;
    QString name;
    QRect rect;     // left, top, width, height within the section; a line runs corner to corner
    QString text;   // a label's caption, printed as it stands unless pageCodes is set
    QString column; // what a field, function or bar code shows
    QString format; // Format pattern for fields and functions
    Aggregate aggregate = Aggregate::Sum;
    Scope scope = Scope::Section;
    std::optional<Font> textFont; // the layout's font when unset
    Qt::Alignment align = Qt::AlignLeft;
    bool canGrow = false; // taller to fit its text, pushing down what stands below it
    bool visible = true;
    bool onTop = false; // drawn over the rest of its section (stamps)
    // The caption's %p, %P and %d become the page number, the page count and the print date.
    // Only captions designed for it: business text (a company "50 %d Traders") prints as typed.
    bool pageCodes = false;
    QColor foreColor = Qt::black;
    QColor backColor;   // no fill when invalid
    QColor borderColor; // no border when invalid
    int lineWidth = 15;
    QImage image;
    QString imagePath; // loaded when the image is empty

    Control& font(const Font& f)
    {
        textFont = f;
        return *this;
    }
    Control& right()
    {
        align = Qt::AlignRight;
        return *this;
    }
    Control& center()
    {
        align = Qt::AlignHCenter;
        return *this;
    }
    Control& grow()
    {
        canGrow = true;
        return *this;
    }
    Control& hidden()
    {
        visible = false;
        return *this;
    }
    Control& stamp()
    {
        onTop = true;
        return *this;
    }
    Control& fore(const QColor& c)
    {
        foreColor = c;
        return *this;
    }
    Control& fill(const QColor& c)
    {
        backColor = c;
        return *this;
    }
    Control& border(const QColor& c = Qt::black, int width = 15)
    {
        borderColor = c;
        lineWidth = width;
        return *this;
    }
    Control& width(int twips)
    {
        lineWidth = twips;
        return *this;
    }
    Control& formatted(const QString& pattern)
    {
        format = pattern;
        return *this;
    }
    Control& over(Scope s)
    {
        scope = s;
        return *this;
    }
    Control& named(const QString& n)
    {
        name = n;
        return *this;
    }
};

struct Section
{
    int height = 0;
    bool visible = true;
    // Never split; on a group header it also keeps the header on the page of its first detail
    // line (with any inner headers between them), so a heading never stands alone at a page foot.
    bool keepTogether = false;
    bool pageBreakAfter = false;
    std::deque<Control> controls; // references stay valid while controls are added

    Section& setHeight(int twips)
    {
        height = twips;
        return *this;
    }
    Section& keep()
    {
        keepTogether = true;
        return *this;
    }
    Section& breakAfter()
    {
        pageBreakAfter = true;
        return *this;
    }

    Control& label(const QString& name, const QRect& r, const QString& text = {});
    Control& label(const QRect& r, const QString& text) { return label(QString(), r, text); }
    // A label whose %p, %P and %d are filled in ("Page  %p  of  %P", "Date %d").
    Control& pageInfo(const QString& name, const QRect& r, const QString& pattern);
    Control& field(const QString& column, const QRect& r); // named after its column
    Control& function(Aggregate a, const QString& column, const QRect& r);
    Control& sum(const QString& column, const QRect& r) { return function(Aggregate::Sum, column, r); }
    Control& count(const QString& column, const QRect& r) { return function(Aggregate::Count, column, r); }
    Control& line(int x1, int y1, int x2, int y2);
    Control& box(const QRect& r);
    Control& image(const QString& name, const QRect& r);
    Control& barCode(const QString& column, const QRect& r);

    Control* find(const QString& name);
    const Control* find(const QString& name) const;
    bool isEmpty() const { return controls.empty(); }
};

// A group level. Either consecutive rows with equal values of a column form one group, or
// each row is a group over its related rows (a document over its lines). Runs whose groups all
// go by a column are laid as their rows are read, so such rows may be read on demand.
struct Group
{
    enum class By { Key, Member };
    By by = By::Key;
    QString key;    // By::Key: the column
    QString member; // By::Member: the related rows the inner levels run over
    // By::Key: a row whose value in this column is null only stands for its group (an account
    // without lines): it prints no detail line and counts in no function.
    QString headingOnlyWhenNull;
    Section header;
    Section footer;
};

struct Margins
{
    int left = 0, right = 0, top = 0, bottom = 0;
};

// A paper's size in twips, from its own definition: A4 is 210 x 297 mm, 11906 x 16838 twips,
// where its size in whole points would lose a few twips.
QSize paperTwips(const QPageSize& paper, QPageLayout::Orientation orientation = QPageLayout::Portrait);
// A paper of an exact size in twips (labels).
QPageSize paperOfTwips(const QSize& twips);

class Layout
{
public:
    Layout() = default;
    Layout(QString name, QString title) : name(std::move(name)), title(std::move(title)) {}

    QString name;
    QString title; // the preview window's caption
    // The paper the layout is made for. Without one it is laid out on the paper chosen on the
    // printer, and printing leaves that choice alone.
    std::optional<QPageSize> paper;
    QPageLayout::Orientation orientation = QPageLayout::Portrait; // of the layout's own paper
    int width = 0;                                                // the report's printable width
    Margins margins;
    bool roll = false;                                 // a continuous strip: one page as long as its content
    int rollWidth = 4535;                              // 80 mm
    Font font;                                         // the report font
    QString dateFormat = QStringLiteral("dd-MM-yyyy"); // of %d

    Section reportHeader, pageHeader, detail, pageFooter, reportFooter;
    std::deque<Group> groups; // outermost first

    Layout& page(int reportWidth, Margins m)
    {
        width = reportWidth;
        margins = m;
        return *this;
    }
    Layout& onPaper(const QPageSize& size, QPageLayout::Orientation o = QPageLayout::Portrait)
    {
        paper = size;
        orientation = o;
        return *this;
    }
    Layout& continuousRoll(int widthTwips = 4535)
    {
        roll = true;
        rollWidth = widthTwips;
        return *this;
    }
    Group& groupBy(const QString& column);
    Group& groupEach(const QString& member);

    // Printing on the business's letterhead: the page starts at the stored margin and the
    // named controls (the company block, the logo) are left out, their space kept blank.
    void letterhead(int topMargin, const QStringList& hiddenControls);

    // A layout's own code adjusts controls by name before the run. The first control of that
    // name in any section; null when there is none.
    Control* control(const QString& name);
    const Control* control(const QString& name) const;
    bool hide(const QString& name) { return setVisible(name, false); }
    bool show(const QString& name) { return setVisible(name, true); }
    bool setVisible(const QString& name, bool visible);
    bool setText(const QString& name, const QString& text);
    bool move(const QString& name, int left, int top);
    bool resize(const QString& name, int width, int height);

    // Twips; the printer's paper stands in when the layout names none. A roll's height is
    // known only after the run (0 here).
    QSize pageSize(const QPageLayout& printerPaper) const;
    bool hasOwnPaper() const { return roll || paper.has_value(); }
    QList<Section*> sections();
    QList<const Section*> sections() const;
};

} // namespace Print
