#include "print/PrintOutput.h"
#include "print/Renderer.h"
#include "print/ReportData.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Print;

namespace {

// A long run: numbered lines with their page's sum and page numbers in the page footer and the
// whole sum in the report footer.
Layout longLayout()
{
    Layout l(QStringLiteral("Long"), QStringLiteral("Long Report"));
    l.page(9000, {1000, 1000, 1000, 1000});
    l.onPaper(QPageSize(QPageSize::A4));
    l.detail.setHeight(250);
    l.detail.field("n", {0, 0, 1500, 250});
    l.detail.field("name", {1600, 0, 3000, 250});
    l.pageFooter.setHeight(300);
    l.pageFooter.pageInfo("PageLbl", {0, 0, 3000, 250}, "Page %p of %P");
    l.pageFooter.sum("n", {4000, 0, 2000, 250}).named("PageSum");
    l.reportFooter.setHeight(300);
    l.reportFooter.sum("n", {4000, 0, 2000, 250}).named("Total");
    return l;
}

QVariantList lineOf(int i)
{
    return {i + 1, QStringLiteral("line %1").arg(i + 1)};
}

constexpr int Lines = 6000;

// Every page lists the next lines in order, its own sum and its number of all; the last page
// holds the total; so the packed pages read back as they were laid.
void expectLongRun(const Document& doc)
{
    ASSERT_NE(doc.packed, nullptr) << "a long run keeps its pages packed";
    EXPECT_TRUE(doc.pages.isEmpty());
    ASSERT_GT(doc.pageCount(), 50);
    int next = 1;
    for (int p = 0; p < doc.pageCount(); ++p) {
        SCOPED_TRACE(p);
        const Page page = doc.page(p);
        qint64 sum = 0;
        for (const PageItem* item : page.named("n")) {
            ASSERT_EQ(item->text, QString::number(next));
            sum += next++;
        }
        ASSERT_NE(page.find("PageLbl"), nullptr);
        EXPECT_EQ(page.find("PageLbl")->text,
                  QStringLiteral("Page %1 of %2").arg(p + 1).arg(doc.pageCount()));
        EXPECT_EQ(page.find("PageSum")->text, QString::number(sum));
    }
    EXPECT_EQ(next, Lines + 1);
    const Page last = doc.page(doc.pageCount() - 1);
    ASSERT_NE(last.find("Total"), nullptr);
    EXPECT_EQ(last.find("Total")->text, QString::number(qint64(Lines) * (Lines + 1) / 2));
}

TEST(LongRunTest, PackedPagesReadBackAsLaid)
{
    ReportData data({"n", "name"}, {});
    for (int i = 0; i < Lines; ++i)
        data.appendRow(lineOf(i));
    QList<QPair<int, int>> told;
    const Document doc = Renderer(longLayout())
                             .onProgress([&told](int done, int total) {
                                 told.append({done, total});
                             })
                             .render(data);
    expectLongRun(doc);
    // Each section is laid twice on a packed run: the progress runs up to twice the sections.
    ASSERT_GE(told.size(), 2 * Lines / 500);
    for (int i = 1; i < told.size(); ++i)
        EXPECT_GT(told[i].first, told[i - 1].first);
    EXPECT_LE(told.last().first, told.last().second);
    EXPECT_GE(told.last().first, 2 * Lines - 500);
    EXPECT_EQ(doc.texts().size(), doc.pageCount() * 2 + Lines * 2 + 1);

    QTemporaryDir dir;
    QString error;
    EXPECT_TRUE(PrintOutput::toPdf(doc, dir.filePath("long.pdf"), &error)) << error.toStdString();
}

TEST(LongRunTest, RowsReadOnDemandGiveTheSameRun)
{
    int readers = 0;
    auto start = [&readers]() -> ReportData::Reader {
        ++readers;
        auto next = std::make_shared<int>(0);
        return [next](QVariantList& row) {
            if (*next >= Lines)
                return false;
            row = lineOf((*next)++);
            return true;
        };
    };
    ReportData data({"n", "name"}, Lines, start);
    EXPECT_EQ(data.rowCount(), Lines);
    EXPECT_EQ(readers, 0) << "nothing is read before it is asked for";
    // In order, then back to a row no longer held, then forward again.
    for (const int row : {0, 1, 1500, 5999, 3, 4000}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(data.value(row, "n").toInt(), row + 1);
        EXPECT_EQ(data.value(row, 1).toString(), QStringLiteral("line %1").arg(row + 1));
    }
    EXPECT_EQ(readers, 2);
    EXPECT_TRUE(data.value(Lines, "n").isNull());
    EXPECT_EQ(data.children(0, "x"), nullptr);

    expectLongRun(Renderer(longLayout()).render(data));
}

} // namespace
