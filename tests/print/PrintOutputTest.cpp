#include "print/PrintOutput.h"
#include "print/Renderer.h"

#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Print;

namespace {

Document threePages()
{
    Layout l(QStringLiteral("Test"), QStringLiteral("Chart of Accounts"));
    l.page(9360, {1200, 1000, 300, 300});
    l.reportHeader.setHeight(850)
        .label("RptLbl", {0, 0, 9360, 375}, "Chart of Accounts")
        .font({"Arial", 12, Font::Bold | Font::Italic});
    l.detail.setHeight(1000).field("Name", {144, 0, 7776, 285});
    l.pageFooter.setHeight(390).label("PageLbl", {3600, 72, 2010, 285}, "Page  %p  of  %P").center();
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
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("<pdftotext failed: %1>").arg(QString::fromLocal8Bit(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

class PrintOutputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
        ASSERT_TRUE(dir.isValid());
    }
    QTemporaryDir dir;
};

void expectPages(const QString& text, int pages)
{
    QStringList parts = text.split(QLatin1Char('\f'));
    if (!parts.isEmpty() && parts.last().trimmed().isEmpty())
        parts.removeLast();
    ASSERT_EQ(parts.size(), pages) << text.toStdString();
    for (int p = 0; p < pages; ++p) {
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
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    QString error;
    ASSERT_TRUE(PrintOutput::toPrinter(doc, printer, &error)) << error.toStdString();
    expectPages(pdfText(path), 3);
}

TEST_F(PrintOutputTest, UnwritablePdfIsAFailureWithAReason)
{
    QString error;
    EXPECT_FALSE(
        PrintOutput::toPdf(threePages(), dir.filePath(QStringLiteral("no/such/folder/x.pdf")), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(PrintOutput::toPdf(Document{}, dir.filePath(QStringLiteral("empty.pdf")), &error));
}

TEST(PrintImageTest, PagePictureShowsInkWhereItemsAre)
{
    Page page;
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
