#include "print/PrintOutput.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>

namespace Print::PrintOutput {

namespace {

QPageSize pageSizeOf(const Page& page)
{
    return paperOfTwips(page.size);
}

// How far a text is drawn above its box's top. The layouts' boxes were sized for the designed
// fonts' lines; a stand-in with a taller line box (TeX Gyre Schola for Century: 1.53 em against
// about 1.23) set at its ascent would lose its descenders to the box's bottom. Text whose lines
// overflow the box moves up by the overflow, at most by the empty room above its glyphs, so the
// box cuts the font's spare ascent rather than the letters.
qreal raised(const QFont& font, const QRectF& box, int flags, const QString& text)
{
    const QFontMetricsF fm(font);
    const qreal overflow =
        fm.boundingRect(QRectF(0, 0, box.width(), 1e7), flags, text).height() - box.height();
    if (overflow <= 0)
        return 0;
    const qreal room = fm.ascent() + fm.tightBoundingRect(text).top(); // the top lies above the baseline
    return std::clamp(room, 0.0, overflow);
}

void drawItem(QPainter& p, const PageItem& it)
{
    switch (it.kind) {
    case PageItem::Kind::Box:
        if (it.fill.isValid())
            p.fillRect(it.rect, it.fill);
        if (it.border.isValid()) {
            p.setPen(QPen(it.border, it.lineWidth));
            p.setBrush(Qt::NoBrush);
            p.drawRect(it.rect);
        }
        break;
    case PageItem::Kind::Line:
        p.setPen(QPen(it.fore, it.lineWidth));
        p.drawLine(QPointF(it.rect.x(), it.rect.y()),
                   QPointF(it.rect.x() + it.rect.width(), it.rect.y() + it.rect.height()));
        break;
    case PageItem::Kind::Image: {
        // Fitted into its frame, keeping its proportions.
        const QSizeF s = QSizeF(it.image.size()).scaled(it.rect.size(), Qt::KeepAspectRatio);
        const QRectF target(it.rect.x() + (it.rect.width() - s.width()) / 2.0,
                            it.rect.y() + (it.rect.height() - s.height()) / 2.0, s.width(), s.height());
        p.drawImage(target, it.image);
        break;
    }
    case PageItem::Kind::Text: {
        if (it.text.isEmpty())
            break;
        p.save();
        p.setClipRect(it.rect);
        const QFont font = it.font.toQFont();
        p.setFont(font);
        p.setPen(it.fore);
        const int flags = int(it.align | Qt::AlignTop) | Qt::TextWordWrap;
        // Drawn from above the box, down to its bottom: drawText clips to the rectangle it is given.
        const QRectF box(it.rect);
        p.drawText(box.adjusted(0, -raised(font, box, flags, it.text), 0, 0), flags, it.text);
        p.restore();
        break;
    }
    }
}

} // namespace

void paint(QPainter& painter, const Page& page)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const PageItem& it : page.items)
        drawItem(painter, it);
    painter.restore();
}

QImage image(const Page& page, double pixelsPerInch)
{
    const double scale = pixelsPerInch / 1440.0;
    QImage img(qMax(1, qRound(page.size.width() * scale)), qMax(1, qRound(page.size.height() * scale)),
               QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.scale(scale, scale);
    paint(p, page);
    return img;
}

bool toPdf(const Document& doc, const QString& path, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (doc.pageCount() == 0)
        return fail(QStringLiteral("There is nothing to print."));
    QPdfWriter writer(path);
    writer.setResolution(1440); // device pixels are twips
    writer.setTitle(doc.title);
    writer.setCreator(QStringLiteral("Brevora"));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setPageSize(pageSizeOf(doc.page(0)));
    QPainter painter;
    if (!painter.begin(&writer))
        return fail(QStringLiteral("The file %1 cannot be written.").arg(path));
    for (int i = 0; i < doc.pageCount(); ++i) {
        const Page page = doc.page(i);
        if (i > 0) {
            writer.setPageSize(pageSizeOf(page));
            if (!writer.newPage())
                return fail(QStringLiteral("The file %1 cannot be written.").arg(path));
        }
        paint(painter, page);
    }
    if (!painter.end())
        return fail(QStringLiteral("The file %1 cannot be written.").arg(path));
    const QFileInfo written(path);
    if (!written.exists() || written.size() == 0)
        return fail(QStringLiteral("The file %1 cannot be written.").arg(path));
    return true;
}

bool toPrinter(const Document& laid, QPrinter& printer, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (laid.pageCount() == 0)
        return fail(QStringLiteral("There is nothing to print."));
    // Pages of a layout without its own paper go on the paper chosen on the printer.
    const QPageLayout chosen = printer.pageLayout();
    const Document doc = laid.forPaper(chosen);
    const auto usePaperOf = [&](const Page& page) {
        if (page.ownPaper) {
            printer.setPageOrientation(QPageLayout::Portrait);
            printer.setPageSize(pageSizeOf(page));
        } else if (!printer.pageLayout().pageSize().isEquivalentTo(chosen.pageSize()) ||
                   printer.pageLayout().orientation() != chosen.orientation()) {
            printer.setPageOrientation(chosen.orientation());
            printer.setPageSize(chosen.pageSize());
        }
    };
    const int fromPage = printer.fromPage() > 0 ? printer.fromPage() : 1;
    const int toPage = printer.toPage() > 0 ? qMin(printer.toPage(), doc.pageCount()) : doc.pageCount();
    if (fromPage > toPage)
        return fail(QStringLiteral("There is nothing to print."));
    printer.setFullPage(true);
    printer.setDocName(doc.title);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    usePaperOf(doc.page(fromPage - 1));
    QPainter painter;
    if (!painter.begin(&printer))
        return fail(QStringLiteral("The printer cannot be started."));
    bool first = true;
    for (int i = fromPage - 1; i < toPage; ++i) {
        const Page page = doc.page(i);
        if (!first) {
            usePaperOf(page);
            if (!printer.newPage())
                return fail(QStringLiteral("The printer stopped."));
        }
        first = false;
        const double scale = printer.resolution() / 1440.0;
        painter.save();
        painter.scale(scale, scale);
        paint(painter, page);
        painter.restore();
    }
    if (!painter.end())
        return fail(QStringLiteral("The printer stopped."));
    return true;
}

} // namespace Print::PrintOutput
