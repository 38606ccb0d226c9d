#include "print/PrintOutput.h"
#include "print/Renderer.h"
#include "print/ReportData.h"
#include "support/Heap.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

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

// The first `count` lines, held.
ReportData heldLines(int count)
{
    ReportData data({"n", "name"}, {});
    for (int i = 0; i < count; ++i)
        data.appendRow(lineOf(i));
    return data;
}

// A reader of the lines from the first.
ReportData::Reader lineReader()
{
    auto next = std::make_shared<int>(0);
    return [next](QVariantList& row) {
        if (*next >= Lines)
            return false;
        row = lineOf((*next)++);
        return true;
    };
}

// Every page lists the next lines in order, its own sum and its number of all; the last page
// holds the total; so the pages laid when asked for read back as they were placed.
void expectLongRun(const Document& doc)
{
    ASSERT_NE(doc.onDemand, nullptr) << "a long run lays its pages when asked for";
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

TEST(LongRunTest, PagesLaidWhenAskedForReadBackAsLaid)
{
    const ReportData data = heldLines(Lines);
    QList<QPair<int, int>> told;
    const Document doc = Renderer(longLayout())
                             .onProgress([&told](int done, int total) {
                                 told.append({done, total});
                             })
                             .render(data);
    expectLongRun(doc);
    // Each section is laid, then placed, on a long run: the progress runs up to twice the sections.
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
    auto start = [&readers] {
        ++readers;
        return lineReader();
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

// The same run with a report header above the first page's page header and a page header on
// every page.
Layout headedLayout()
{
    Layout l = longLayout();
    l.reportHeader.setHeight(600);
    l.reportHeader.label("Title", {0, 0, 5000, 400}, "Long Report");
    l.pageHeader.setHeight(300);
    l.pageHeader.label("Caption", {0, 0, 1500, 250}, "Number");
    return l;
}

// (name, place, text) of every item but the page label, in drawing order.
QStringList itemsOf(const Page& page)
{
    QStringList out;
    for (const PageItem& i : page.items)
        if (i.name != QLatin1String("PageLbl"))
            out << QStringLiteral("%1 %2,%3 %4x%5 %6")
                       .arg(i.name)
                       .arg(i.rect.x())
                       .arg(i.rect.y())
                       .arg(i.rect.width())
                       .arg(i.rect.height())
                       .arg(i.text);
    return out;
}

// A page laid when asked for is the page a short run holds whole: the same items in the same
// places, whichever page was asked for before it (backwards, at random, twice), over rows held or
// read on demand.
TEST(LongRunTest, PagesLaidWhenAskedForAreThePagesOfARunHeldWhole)
{
    const Document whole = Renderer(headedLayout()).render(heldLines(400));
    ASSERT_EQ(whole.onDemand, nullptr);
    ASSERT_GT(whole.pageCount(), 5);

    for (const ReportData& rows : {heldLines(Lines), ReportData({"n", "name"}, Lines, lineReader)}) {
        const Document doc = Renderer(headedLayout()).render(rows);
        ASSERT_NE(doc.onDemand, nullptr);
        const int last = doc.pageCount() - 1;
        QList<int> asked;
        for (int p = whole.pageCount() - 2; p >= 0; --p) // the last page of the short run ends it
            asked << p;
        asked << last << 3 << 0 << 3;
        for (const int p : asked) {
            SCOPED_TRACE(p);
            const Page page = doc.page(p);
            ASSERT_NE(page.find("PageLbl"), nullptr);
            EXPECT_EQ(page.find("PageLbl")->text, QStringLiteral("Page %1 of %2").arg(p + 1).arg(last + 1));
            EXPECT_EQ(page.size, doc.onDemand->pageSize(p));
            if (p == last) {
                EXPECT_EQ(page.find("Total")->text, QString::number(qint64(Lines) * (Lines + 1) / 2));
                continue;
            }
            EXPECT_EQ(itemsOf(page), itemsOf(whole.page(p)));
        }
        EXPECT_EQ(doc.page(0).texts().mid(0, 2), (QStringList{"Long Report", "Number"}));
    }
}

// Ledgers of 100 lines each, with their sums, page sums and page numbers, and the report's total.
Layout groupedLayout()
{
    Layout l = longLayout();
    Group& g = l.groupBy("grp");
    g.header.setHeight(300).keep();
    g.header.field("grp", {0, 0, 3000, 250}).named("Head");
    g.footer.setHeight(300);
    g.footer.sum("n", {4000, 0, 2000, 250}).named("GroupSum");
    return l;
}

constexpr int GroupedLines = 60000;

QVariantList groupedLineOf(int i)
{
    return {i + 1, QStringLiteral("line %1").arg(i + 1),
            QStringLiteral("G%1").arg(i / 100, 4, 10, QLatin1Char('0'))};
}

ReportData groupedLines()
{
    return ReportData({"n", "name", "grp"}, GroupedLines, [] {
        auto next = std::make_shared<int>(0);
        return ReportData::Reader([next](QVariantList& row) {
            if (*next >= GroupedLines)
                return false;
            row = groupedLineOf((*next)++);
            return true;
        });
    });
}

// A year's ledgers are printed as they are read: laying them out and keeping the document hold a
// few bytes a line, not the lines, their places or their groups' rows.
TEST(LongRunTest, AGroupedRunReadOnDemandHoldsAFewBytesALine)
{
    if (heapInUse() < 0)
        GTEST_SKIP() << "the heap in use cannot be told here";
    Renderer(groupedLayout()).render(ReportData({"n", "name", "grp"}, {groupedLineOf(0)})); // fonts loaded

    const qint64 before = heapInUse();
    qint64 peak = before;
    std::optional<Document> doc = Renderer(groupedLayout())
                                      .onProgress([&peak](int, int) { peak = std::max(peak, heapInUse()); })
                                      .render(groupedLines());
    peak = std::max(peak, heapInUse());
    const qint64 held = heapInUse() - before;
    EXPECT_LT(peak - before, GroupedLines * 60) << "bytes a line: " << (peak - before) / GroupedLines;
    EXPECT_LT(held, GroupedLines * 60) << "bytes a line: " << held / GroupedLines;

    // And the pages are the run's: each group's sum, the page numbers, the total.
    ASSERT_NE(doc->onDemand, nullptr);
    const Page first = doc->page(0);
    EXPECT_EQ(first.texts().mid(0, 3), (QStringList{"G0000", "1", "line 1"}));
    EXPECT_EQ(first.find("PageLbl")->text, QStringLiteral("Page 1 of %1").arg(doc->pageCount()));
    const Page second = doc->page(1);
    ASSERT_NE(second.find("GroupSum"), nullptr);
    EXPECT_EQ(second.find("GroupSum")->text, QString::number(100 * 101 / 2));
    const Page last = doc->page(doc->pageCount() - 1);
    ASSERT_NE(last.find("Total"), nullptr);
    EXPECT_EQ(last.named("GroupSum").last()->text,
              QString::number(qint64(GroupedLines - 99 + GroupedLines) * 100 / 2));
    EXPECT_EQ(last.find("Total")->text, QString::number(qint64(GroupedLines) * (GroupedLines + 1) / 2));
    doc.reset();
}

// Ledgers in ledgers: an outer group every 250 lines, an inner one every 40, each with its sum; the
// inner header kept with its first line; every seventh line stands only for its groups and every
// eleventh has a name that wraps, so its line grows.
Layout nestedLayout()
{
    Layout l = headedLayout();
    l.detail.controls[1].grow();
    Group& outer = l.groupBy("outer");
    outer.header.setHeight(400);
    outer.header.field("outer", {0, 0, 3000, 300}).named("Outer");
    outer.footer.setHeight(300);
    outer.footer.sum("n", {4000, 0, 2000, 250}).named("OuterSum");
    Group& inner = l.groupBy("inner");
    inner.header.setHeight(300).keep();
    inner.header.field("inner", {0, 0, 3000, 250}).named("Inner");
    inner.headingOnlyWhenNull = QStringLiteral("name");
    inner.footer.setHeight(300);
    inner.footer.sum("n", {4000, 0, 2000, 250}).named("InnerSum");
    return l;
}

QVariantList nestedLineOf(int i)
{
    const QString name = i % 11 == 3 ? QStringLiteral("line %1 of a party whose name runs on and on past its box").arg(i + 1)
                                      : QStringLiteral("line %1").arg(i + 1);
    return {i + 1, i % 7 == 6 ? QVariant() : QVariant(name),
            QStringLiteral("O%1").arg(i / 250, 3, 10, QLatin1Char('0')),
            QStringLiteral("I%1").arg(i / 40, 4, 10, QLatin1Char('0'))};
}

ReportData nestedLines(int count)
{
    const QStringList columns{"n", "name", "outer", "inner"};
    return ReportData(columns, count, [count] {
        auto next = std::make_shared<int>(0);
        return ReportData::Reader([next, count](QVariantList& row) {
            if (*next >= count)
                return false;
            row = nestedLineOf((*next)++);
            return true;
        });
    });
}

// A page laid when asked for starts inside groups opened pages before: it is the page a short run
// holds whole, asked for in any order.
TEST(LongRunTest, PagesInsideNestedGroupsLaidWhenAskedForAreThePagesOfARunHeldWhole)
{
    ReportData shortRows({"n", "name", "outer", "inner"}, {});
    for (int i = 0; i < 1000; ++i)
        shortRows.appendRow(nestedLineOf(i));
    const Document whole = Renderer(nestedLayout()).render(shortRows);
    ASSERT_EQ(whole.onDemand, nullptr);
    ASSERT_GT(whole.pageCount(), 10);
    const QList<PageItem>& firstItems = whole.page(0).items;
    ASSERT_TRUE(std::any_of(firstItems.cbegin(), firstItems.cend(), [](const PageItem& i) {
        return i.text.contains(QLatin1String("runs on")) && i.rect.height() > 250;
    })) << "a long name grows its line";

    const Document doc = Renderer(nestedLayout()).render(nestedLines(12000));
    ASSERT_NE(doc.onDemand, nullptr);
    QList<int> asked;
    for (int p = whole.pageCount() - 2; p >= 0; --p)
        asked << p;
    asked << 5 << 0 << 9 << 5;
    for (const int p : asked) {
        SCOPED_TRACE(p);
        EXPECT_EQ(itemsOf(doc.page(p)), itemsOf(whole.page(p)));
    }
    // The sums leave out the lines that stand only for their groups, on held and read rows alike.
    ASSERT_FALSE(whole.page(0).named("InnerSum").isEmpty());
    EXPECT_EQ(whole.page(0).named("InnerSum").first()->text, QString::number(40 * 41 / 2 - 7 - 14 - 21 - 28 - 35));
    qint64 lastOuter = 0;
    for (int i = 11750; i < 12000; ++i)
        if (i % 7 != 6)
            lastOuter += i + 1;
    const Page last = doc.page(doc.pageCount() - 1);
    ASSERT_FALSE(last.named("OuterSum").isEmpty());
    EXPECT_EQ(last.named("OuterSum").last()->text, QString::number(lastOuter));
}

// What a long run holds grows with its pages, not its lines: twice the lines in the same few groups
// add a byte or two a line (a page's start), where a kept place per line would add twelve or more.
TEST(LongRunTest, ALongRunHoldsItsPagesNotItsLines)
{
    if (heapInUse() < 0)
        GTEST_SKIP() << "the heap in use cannot be told here";
    auto fewGroups = [](int count) {
        return ReportData({"n", "name", "grp"}, count, [count] {
            auto next = std::make_shared<int>(0);
            return ReportData::Reader([next, count](QVariantList& row) {
                if (*next >= count)
                    return false;
                const int i = (*next)++;
                row = {i + 1, QStringLiteral("line %1").arg(i + 1), QStringLiteral("G%1").arg(i * 3 / count)};
                return true;
            });
        });
    };
    Renderer(groupedLayout()).render(fewGroups(10)); // fonts loaded
    auto held = [&](int count) {
        const qint64 before = heapInUse();
        const Document doc = Renderer(groupedLayout()).render(fewGroups(count));
        EXPECT_NE(doc.onDemand, nullptr);
        EXPECT_EQ(doc.page(0).texts().mid(0, 3), (QStringList{"G0", "1", "line 1"}));
        return heapInUse() - before;
    };
    constexpr int Lines = 40000;
    const qint64 once = held(Lines);
    const qint64 twice = held(2 * Lines);
    EXPECT_LT(twice - once, Lines * 3) << "bytes a line: " << double(twice - once) / Lines;
}

} // namespace
