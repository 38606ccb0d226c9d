/*
 * Prints small documents to PDF, through PrintOutput::toPdf and through a QPrinter that writes a
 * file, and reads the files back with the pdftotext and pdfinfo programs. Text shows that rows and
 * page footers landed on the right pages; page sizes show which paper was used. The fixture gives
 * a test its own temporary folder and skips it when the programs are absent. The picture test at
 * the end needs neither program, so it stands outside the fixture.
 */
#include "print/PrintOutput.h"
#include "print/Renderer.h"

#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Print;

namespace {

// The 35 rows take 35000 twips, more than two A4 pages of 16838 can hold, so a third is needed.
// The layout names no paper of its own, which the paper test below relies on.
Document threePages()
{
    Layout l(QStringLiteral("Test"), QStringLiteral("Chart of Accounts"));
    l.page(9360, {1200, 1000, 300, 300});
    l.reportHeader.setHeight(850)
        .label("RptLbl", {0, 0, 9360, 375}, "Chart of Accounts")
        .font({"Arial", 12, Font::Bold | Font::Italic});
    l.detail.setHeight(1000).field("Name", {144, 0, 7776, 285});
    l.pageFooter.setHeight(390).pageInfo("PageLbl", {3600, 72, 2010, 285}, "Page  %p  of  %P").center();
    ReportData d({"Name"}, {});
    for (int i = 1; i <= 35; ++i)
        d.appendRow({QStringLiteral("Account number %1").arg(i)});
    return Renderer(l).render(d);
}

// pdftotext's text of the file; pages are separated by form feeds.
QString pdfText(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // The failure is returned as text, so that the caller's assertion prints the tool's own error
    // message.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("<pdftotext failed: %1>").arg(QString::fromLocal8Bit(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

// pdfinfo's report on the file, for the given pages.
QString pdfInfo(const QString& path, const QStringList& pages = {})
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), pages + QStringList{path});
    // An empty result stands for failure; pdfPageSizes then returns an empty list and its callers
    // fail on the count.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Each page's size in points.
QList<QSizeF> pdfPageSizes(const QString& path)
{
    // Multiline mode lets ^ match at the start of any line, as the page count stands in the middle
    // of the report.
    static const QRegularExpression count(QStringLiteral("^Pages: +(\\d+)"),
                                          QRegularExpression::MultilineOption);
    const QString pages = count.match(pdfInfo(path)).captured(1);
    QList<QSizeF> out;
    if (pages.isEmpty())
        return out;
    static const QRegularExpression size(QStringLiteral("^Page +\\d+ size: +([\\d.]+) x ([\\d.]+) pts"),
                                         QRegularExpression::MultilineOption);
    // pdfinfo gives only the first page's size unless a range is asked for, so the count found
    // above is passed as the last page of a second run.
    const QString info =
        pdfInfo(path, {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), pages});
    for (auto it = size.globalMatch(info); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out << QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
    }
    return out;
}

class PrintOutputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Skipping in SetUp keeps the test body from running, so missing tools do not count as
        // failures.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
            GTEST_SKIP() << "pdftotext and pdfinfo (poppler-utils) are not installed";
        ASSERT_TRUE(dir.isValid());
    }
    QTemporaryDir dir;
};

void expectPages(const QString& text, int pages)
{
    // A form feed also follows the last page, so three pages split into four parts, and the blank
    // one at the end is dropped before counting.
    QStringList parts = text.split(QLatin1Char('\f'));
    if (!parts.isEmpty() && parts.last().trimmed().isEmpty())
        parts.removeLast();
    // Must stop here on a mismatch, because the lines below index parts by page number. It leaves
    // only this helper, not the calling test.
    ASSERT_EQ(parts.size(), pages) << text.toStdString();
    for (int p = 0; p < pages; ++p) {
        // simplified() reduces runs of blanks to one: the footer pattern has double spaces and
        // -layout may pad further.
        EXPECT_TRUE(parts[p].simplified().contains(QStringLiteral("Page %1 of %2").arg(p + 1).arg(pages)))
            << "page " << p + 1 << ": " << parts[p].toStdString();
    }
    EXPECT_TRUE(parts[0].contains(QStringLiteral("Chart of Accounts")));
    EXPECT_TRUE(parts[0].contains(QStringLiteral("Account number 1")));
    EXPECT_TRUE(parts[pages - 1].contains(QStringLiteral("Account number 35")));
}

TEST_F(PrintOutputTest, PdfFileReadsBackPageByPage)
{
    const Document doc = threePages();
    ASSERT_EQ(doc.pageCount(), 3);
    const QString path = dir.filePath(QStringLiteral("chart.pdf"));
    QString error;
    ASSERT_TRUE(PrintOutput::toPdf(doc, path, &error)) << error.toStdString();
    expectPages(pdfText(path), 3);
}

TEST_F(PrintOutputTest, PrinterPathPrintsTheSamePages)
{
    const Document doc = threePages();
    const QString path = dir.filePath(QStringLiteral("printed.pdf"));
    // In PDF format the printer writes to the named file, so the printing path runs without a
    // device.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    QString error;
    ASSERT_TRUE(PrintOutput::toPrinter(doc, printer, &error)) << error.toStdString();
    expectPages(pdfText(path), 3);
}

TEST_F(PrintOutputTest, PrinterKeepsItsPaperUnlessTheLayoutNamesOne)
{
    // A report without paper of its own, rendered for the preview on A4, and a label.
    Layout label(QStringLiteral("Label"), QStringLiteral("Bar Codes"));
    // The sizes add up to the label's paper: 3165 plus twice 50 is 3265 wide, and 1140 plus twice
    // 100 is 1340 high.
    label.page(3165, {50, 50, 100, 100}).onPaper(paperOfTwips({3265, 1340}));
    label.detail.setHeight(1140).field("Name", {0, 0, 3165, 240});
    const Document labelDoc = Renderer(label).render(ReportData({"Name"}, {{"Kettle"}}));
    // Sizes in points, 20 twips each, to match pdfinfo: 3265 by 1340 twips is 163.25 by 67.
    // Landscape Letter is 12240 twips high, so three pages give 36720, less than the 37020 that
    // rows, heading and three footers need; hence four pages in that case.
    const QSizeF a4(595.3, 841.9), letter(612, 792), letterWide(792, 612), labelPts(163.25, 67);
    const struct
    {
        Document doc;
        QPageSize::PageSizeId printerPaper;
        QPageLayout::Orientation orientation;
        QSizeF pagePts;
        int pages;
        const char* why;
    } cases[] = {
        {threePages(), QPageSize::Letter, QPageLayout::Portrait, letter, 3, "Letter stays Letter"},
        {threePages(), QPageSize::Letter, QPageLayout::Landscape, letterWide, 4, "and its orientation"},
        {threePages(), QPageSize::A4, QPageLayout::Portrait, a4, 3, "A4 stays A4"},
        {labelDoc, QPageSize::Letter, QPageLayout::Portrait, labelPts, 1, "a label prints on label paper"},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(QStringLiteral("printed.pdf"));
        // The cases share one path, so the old file goes first; otherwise a print that wrote
        // nothing could pass on the file before it.
        QFile::remove(path);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageSize(QPageSize(c.printerPaper));
        printer.setPageOrientation(c.orientation);
        QString error;
        ASSERT_TRUE(PrintOutput::toPrinter(c.doc, printer, &error)) << c.why << ": " << error.toStdString();
        const QList<QSizeF> sizes = pdfPageSizes(path);
        ASSERT_EQ(sizes.size(), c.pages) << c.why;
        for (const QSizeF& s : sizes) {
            EXPECT_NEAR(s.width(), c.pagePts.width(), 0.5) << c.why;
            EXPECT_NEAR(s.height(), c.pagePts.height(), 0.5) << c.why;
        }
        // The one-page label has neither the page footer nor the account rows that expectPages
        // looks for.
        if (c.pages > 1)
            expectPages(pdfText(path), c.pages); // laid out again: every footer is on its page
        // The label is left out because its own paper overrides the printer's. In the other cases
        // printing must leave the printer's paper and orientation as they were set.
        if (c.pagePts != labelPts) {
            EXPECT_EQ(printer.pageLayout().pageSize().id(), c.printerPaper) << c.why;
            EXPECT_EQ(printer.pageLayout().orientation(), c.orientation) << c.why;
        }
    }
    // Saved as a file, a label page is the label's size too.
    const QString file = dir.filePath(QStringLiteral("label.pdf"));
    ASSERT_TRUE(PrintOutput::toPdf(labelDoc, file));
    const QList<QSizeF> sizes = pdfPageSizes(file);
    ASSERT_EQ(sizes.size(), 1);
    EXPECT_NEAR(sizes[0].width(), labelPts.width(), 0.5);
    EXPECT_NEAR(sizes[0].height(), labelPts.height(), 0.5);
}

TEST_F(PrintOutputTest, UnwritablePdfIsAFailureWithAReason)
{
    QString error;
    EXPECT_FALSE(
        PrintOutput::toPdf(threePages(), dir.filePath(QStringLiteral("no/such/folder/x.pdf")), &error));
    EXPECT_FALSE(error.isEmpty());
    // This path can be written, so the refusal comes from the document having no pages.
    EXPECT_FALSE(PrintOutput::toPdf(Document{}, dir.filePath(QStringLiteral("empty.pdf")), &error));
}

TEST(PrintImageTest, PagePictureShowsInkWhereItemsAre)
{
    Page page;
    // The page is one inch square, so 96 pixels; the box starts at 720 twips, pixel 48, and fills
    // the lower right quarter. Pixel 10,10 is therefore white paper and 80,80 is black.
    page.size = QSize(1440, 1440);
    PageItem box;
    box.kind = PageItem::Kind::Box;
    box.rect = QRect(720, 720, 720, 720);
    box.fill = QColor(0, 0, 0);
    page.items << box;
    const QImage img = PrintOutput::image(page, 96);
    ASSERT_EQ(img.size(), QSize(96, 96));
    EXPECT_EQ(qGray(img.pixel(10, 10)), 255);
    EXPECT_EQ(qGray(img.pixel(80, 80)), 0);
}

} // namespace
