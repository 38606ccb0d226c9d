/*
 * Checks where the print renderer puts sections, controls and totals by running small layouts over
 * made-up rows and reading back the resulting Document. A test builds a Layout, from plainLayout
 * except for the roll, hands it with ReportData to Renderer::render, then finds items by text
 * through pageOf and itemWithText or by control name through Page::find and named. Item positions
 * are twips from the top left corner of the paper, so margins are part of the expected values.
 * Tests share only the constants and helpers below; each makes its own layout and data.
 */
#include "print/Renderer.h"

#include <gtest/gtest.h>

using namespace Print;

namespace {

// A4 portrait is 16838 twips high; with these margins the body runs from 300 to 16538.
constexpr int Top = 300;
constexpr int Bottom = 300;
constexpr int A4Height = 16838;

// Sets no paper, so a run without printerPaper comes out on A4. The page breaks expected in the
// tests rest on the body of 16538 - 300 = 16238 twips that these margins leave; changing them
// moves those breaks.
Layout plainLayout()
{
    Layout l(QStringLiteral("Test"), QStringLiteral("Test Report"));
    l.page(9000, {1000, 1000, Top, Bottom});
    return l;
}

// Which page (1-based) holds the first text item with this text; 0 when none.
int pageOf(const Document& doc, const QString& text)
{
    // Pages are searched in order and the whole text must match, so a text looked up here should
    // occur once. A lost item gives 0, which is no page number, and so fails a comparison with an
    // expected page.
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const PageItem& i : doc.pages[p].items)
            if (i.kind == PageItem::Kind::Text && i.text == text)
                return p + 1;
    return 0;
}

// The pointer leads into doc, so doc must outlive it. Null means that no text item matches;
// callers that read several fields assert on it first.
const PageItem* itemWithText(const Document& doc, const QString& text)
{
    for (const Page& p : doc.pages)
        for (const PageItem& i : p.items)
            if (i.kind == PageItem::Kind::Text && i.text == text)
                return &i;
    return nullptr;
}

// The header texts A and B never equal an item text such as A1, so pageOf can tell a header from
// its rows. Numbering starts at 1, which makes "A" plus the value of first the last row of group
// A.
ReportData twoGroups(int first, int second)
{
    ReportData d({"Grp", "Item"}, {});
    for (int i = 1; i <= first; ++i)
        d.appendRow({"A", QStringLiteral("A%1").arg(i)});
    for (int i = 1; i <= second; ++i)
        d.appendRow({"B", QStringLiteral("B%1").arg(i)});
    return d;
}

// The room left follows from the 16238 body: A's header and 15 rows take 500 + 15000 = 15500 and
// leave 738. B's header alone fits there, but header and first row need 1500, so keep-together
// decides whether B lands on page 1 or 2.
TEST(RendererTest, KeepTogetherKeepsTheHeaderWithItsFirstRow)
{
    // After 10 rows of A, 5738 twips remain; after 14, 1738; after 15, 738. Header 500, row 1000.
    const struct
    {
        int first, second;
        bool keep;
        int headerPage, firstRowPage;
        const char* why;
    } cases[] = {
        {10, 8, true, 1, 1, "a group that fits a fresh page still starts where its first row fits"},
        {10, 8, false, 1, 1, "without keep-together the group starts where the first ended"},
        {10, 20, true, 1, 1, "a group taller than a page starts at once, header with its first row"},
        {14, 20, true, 1, 1, "room for the header and its first row, none for the second"},
        {15, 20, true, 2, 2, "no room for the header and its first row: both move"},
        {15, 20, false, 1, 2, "without keep-together the header is left alone at the foot"},
    };
    for (const auto& c : cases) {
        Layout l = plainLayout();
        Group& g = l.groupBy("Grp");
        // The flag binds the header to the first row only, not to the whole group. With 10 and 8
        // rows, B needs 8500 and has 5738, yet it still starts on page 1.
        g.header.setHeight(500).keepTogether = c.keep;
        g.header.field("Grp", {0, 0, 2000, 285});
        l.detail.setHeight(1000).field("Item", {200, 0, 2000, 285});
        const Document doc = Renderer(l).render(twoGroups(c.first, c.second));
        EXPECT_EQ(pageOf(doc, "B"), c.headerPage) << c.why;
        EXPECT_EQ(pageOf(doc, "B1"), c.firstRowPage) << c.why;
        // The last row of A must stay on page 1, so moving B's header takes nothing of the group
        // before it along.
        EXPECT_EQ(pageOf(doc, QStringLiteral("A%1").arg(c.first)), 1) << c.why;
        // Nothing is lost or doubled by the moves.
        EXPECT_EQ(doc.texts().size(), 2 + c.first + c.second) << c.why;
        // Every section lies inside the page body.
        for (const Page& p : doc.pages)
            for (const PageItem& i : p.items) {
                EXPECT_GE(i.rect.top(), Top) << c.why;
                // Uses y() + height() because QRect::bottom() is one less than the true lower
                // edge.
                EXPECT_LE(i.rect.y() + i.rect.height(), A4Height - Bottom) << c.why;
            }
    }
}

// Categories over sub-categories over items: A with one sub-category of n items, then B with
// two sub-categories of one item each.
ReportData categories(int itemsOfA)
{
    // Three levels are linked by key: an item names its Sub and a sub-category names its Cat.
    // Sub-categories are upper case (B1) and items lower case (b1), so the exact match in pageOf
    // keeps them apart.
    ReportData cats({"Cat"}, {{"A"}, {"B"}});
    ReportData subs({"Sub", "Cat"}, {{"A1", "A"}, {"B1", "B"}, {"B2", "B"}});
    ReportData items({"Item", "Sub"}, {});
    for (int i = 1; i <= itemsOfA; ++i)
        items.appendRow({QStringLiteral("a%1").arg(i), "A1"});
    items.appendRow({"b1", "B1"});
    items.appendRow({"b2", "B2"});
    subs.relate("items", items, "Sub", "Sub");
    cats.relate("subs", subs, "Cat", "Cat");
    return cats;
}

// A with 13 items takes two headers of 500 and 13000 of rows, 14000 in all, which leaves 2238 of
// the 16238 body. One more item leaves 1238, enough for B and B1 (1000) but not for b1 as well.
TEST(RendererTest, KeptHeaderTakesTheInnerHeaderAndFirstRowAlong)
{
    // Headers 500, rows 1000. After A with 13 items 2238 twips remain: room for B, B1 and b1
    // (2000) though not for the whole of B (3500). After 14 items 1238 remain: room for the
    // two headers only.
    const struct
    {
        int itemsOfA;
        bool keep;
        int catPage, subPage, rowPage, lastPage;
        const char* why;
    } cases[] = {
        {13, true, 1, 1, 1, 2, "header, inner header and first row fit: they stay, the rest runs on"},
        {14, true, 2, 2, 2, 2, "the first row does not fit: both headers go with it"},
        {14, false, 1, 1, 2, 2, "without keep-together the headers are left at the foot"},
    };
    for (const auto& c : cases) {
        Layout l = plainLayout();
        Group& cat = l.groupEach("subs");
        // Only the outer header gets the flag. The inner one keeps its default, so the second case
        // shows that the outer flag alone reaches down through B1 to the first detail row.
        cat.header.setHeight(500).keepTogether = c.keep;
        cat.header.field("Cat", {0, 0, 2000, 285});
        l.groupEach("items").header.setHeight(500).field("Sub", {200, 0, 2000, 285});
        l.detail.setHeight(1000).field("Item", {400, 0, 2000, 285});
        const Document doc = Renderer(l).render(categories(c.itemsOfA));
        EXPECT_EQ(pageOf(doc, "B"), c.catPage) << c.why;
        EXPECT_EQ(pageOf(doc, "B1"), c.subPage) << c.why;
        EXPECT_EQ(pageOf(doc, "b1"), c.rowPage) << c.why;
        // With 13 items, b1 ends with 238 twips left. That is too little for B2's header of 500,
        // so b2 prints on page 2 although B started on page 1.
        EXPECT_EQ(pageOf(doc, "b2"), c.lastPage) << c.why;
        // Two categories, three sub-categories, A's items and B's two items: 20 texts for 13
        // items. A header printed again after a break would raise the count.
        EXPECT_EQ(doc.texts().size(), 2 + 3 + c.itemsOfA + 2) << c.why;
    }
}

// Runs the same layout with growing on and off. The expected height is measured with the
// renderer's own textHeight, so the test does not depend on the exact metrics of the fonts
// installed.
TEST(RendererTest, CanGrowGrowsTheFieldAndPushesWhatFollows)
{
    const QString longName = QStringLiteral(
        "A very long account name that cannot possibly fit on one line of a narrow column at this size");
    for (const bool grow : {true, false}) {
        Layout l = plainLayout();
        l.detail.setHeight(600);
        // Note starts at 300, below the lower edge of Name at 285, so it has to move when Name
        // grows. Code shares Name's top and must not.
        Control& name = l.detail.field("Name", {0, 0, 1500, 285});
        name.canGrow = grow;
        l.detail.field("Code", {1600, 0, 800, 285});
        l.detail.field("Note", {0, 300, 1500, 285});
        const ReportData d({"Name", "Code", "Note"}, {{longName, "C1", "N1"}, {"Short", "C2", "N2"}});
        const Document doc = Renderer(l).render(d);
        ASSERT_EQ(doc.pageCount(), 1);
        const PageItem* n1 = doc.pages[0].find("Name");
        const PageItem* c1 = itemWithText(doc, "C1");
        const PageItem* note1 = itemWithText(doc, "N1");
        const PageItem* n2 = itemWithText(doc, "Short");
        ASSERT_TRUE(n1 && c1 && note1 && n2);
        const int need = Renderer::textHeight(l.font, 1500, longName);
        // If the text fitted the designed box, growth would be zero and both runs would expect the
        // same positions, proving nothing.
        ASSERT_GT(need, 3 * 150) << "the test name must wrap to several lines";
        // Growth is only what goes beyond the designed 285. A need of 1000 gives 715: the note
        // moves from 600 to 1315 and the second row from 900 to 1615.
        const int growth = grow ? need - 285 : 0;
        EXPECT_EQ(n1->rect.height(), grow ? need : 285);
        // Compares two truth values: the whole text must be there when growing is on, and must be
        // cut when it is off.
        EXPECT_EQ(n1->text == longName, grow) << "a box that cannot grow shows the lines that fit";
        EXPECT_EQ(c1->rect.top(), n1->rect.top()) << "a control beside the growing one stays put";
        EXPECT_EQ(note1->rect.top(), n1->rect.top() + 300 + growth) << "the control below is pushed down";
        EXPECT_EQ(n2->rect.top(), n1->rect.top() + 600 + growth) << "the next row starts below the grown one";
        EXPECT_EQ(n2->rect.height(), 285) << "a short text keeps the designed height";
    }
}

// The footer leaves 16238 - 400 = 15838, so a page holds 15 rows. 40 rows split into 15, 15 and
// 10. The total in "of %P" is known only after the last row is placed, yet page 1 must show it
// too.
TEST(RendererTest, PageNumbersAndCountNeedTheWholeRun)
{
    // 15 rows of 1000 fit the body between the page header and the 400-high page footer.
    const struct
    {
        int rows;
        int pages;
    } cases[] = {{1, 1}, {15, 1}, {16, 2}, {40, 3}, {0, 1}};
    for (const auto& c : cases) {
        Layout l = plainLayout();
        l.pageFooter.setHeight(400);
        l.pageFooter.pageInfo("DateLbl", {0, 72, 3000, 285}, "Date %d");
        l.pageFooter.pageInfo("PageLbl", {3600, 72, 2010, 285}, "Page  %p  of  %P").center();
        l.detail.setHeight(1000).field("Item", {0, 0, 3000, 285});
        ReportData d({"Item"}, {});
        // arg() fills only the numbered marker %1, so %p stays in the data and can show whether
        // the renderer wrongly replaces it.
        for (int i = 0; i < c.rows; ++i)
            d.appendRow({QStringLiteral("Row %1 of %p").arg(i + 1)});
        // The fixed date gives the same footer text on whatever day the test runs.
        const Document doc = Renderer(l).printDate(QDate(2024, 3, 7)).render(d);
        ASSERT_EQ(doc.pageCount(), c.pages) << c.rows << " rows";
        for (int p = 0; p < doc.pageCount(); ++p) {
            const Page& page = doc.pages[p];
            ASSERT_TRUE(page.find("PageLbl"));
            EXPECT_EQ(page.find("PageLbl")->text, QStringLiteral("Page  %1  of  %2").arg(p + 1).arg(c.pages));
            EXPECT_EQ(page.find("DateLbl")->text, "Date 07-03-2024");
            // The footer hangs from the bottom margin, not from the last row: 16538 - 400 + 72 =
            // 16210 on each page, however few rows it holds.
            EXPECT_EQ(page.find("PageLbl")->rect.top(), A4Height - Bottom - 400 + 72)
                << "footer at the page foot";
        }
        // Without rows there is no data text to look for, but the run must still have given one
        // page with its footer.
        if (c.rows > 0)
            EXPECT_EQ(pageOf(doc, "Row 1 of %p"), 1) << "data text is never taken for a placeholder";
    }
}

// The amounts include a negative value, a group of one row and a group whose first amount is null,
// so that counts, minimums and averages show how they treat each.
ReportData sales()
{
    return ReportData({"Type", "Item", "Amount"}, {{"A", "a1", 10.0},
                                                   {"A", "a2", -2.5},
                                                   {"A", "a3", 4.0},
                                                   {"B", "b1", 1000.5},
                                                   {"C", "c1", QVariant()},
                                                   {"C", "c2", 7.25}});
}

// Puts the same column through each kind of function at three scopes. All rows fit one page, so
// the page sum must equal the report sum: 11.50 + 1000.50 + 7.25 = 1019.25.
TEST(RendererTest, FunctionsPerGroupPageAndReport)
{
    Layout l = plainLayout();
    Group& g = l.groupBy("Type");
    g.header.setHeight(300).field("Type", {0, 0, 1000, 285});
    g.footer.setHeight(300);
    g.footer.count("Amount", {0, 0, 1000, 285}).named("GCount");
    g.footer.sum("Amount", {1000, 0, 1500, 285}).named("GSum").formatted("#,##0.00;(#,##0.00)");
    g.footer.function(Aggregate::Min, "Amount", {2500, 0, 1000, 285}).named("GMin").formatted("0.00");
    g.footer.function(Aggregate::Max, "Amount", {3500, 0, 1000, 285}).named("GMax").formatted("0.00");
    g.footer.function(Aggregate::Avg, "Amount", {4500, 0, 1000, 285}).named("GAvg").formatted("0.00");
    // The empty column name counts rows, so group C gives 2 here but 1 in GCount, where its null
    // amount is skipped.
    g.footer.count("", {5500, 0, 1000, 285}).named("GRows");
    l.detail.setHeight(300).field("Amount", {0, 0, 1000, 285});
    l.reportFooter.setHeight(300);
    l.reportFooter.sum("Amount", {0, 0, 2000, 285}).named("RSum").formatted("#,##0.00;(#,##0.00)");
    l.reportFooter.count("", {2000, 0, 1000, 285}).named("RCount");
    l.pageFooter.setHeight(300).sum("Amount", {0, 0, 2000, 285}).named("PSum").formatted("0.00");

    const Document doc = Renderer(l).render(sales());
    ASSERT_EQ(doc.pageCount(), 1);
    const Page& p = doc.pages[0];
    // Gathers the texts of one control in page order, which gives one entry per printed group
    // footer and so the values for A, B and C in turn.
    auto texts = [&](const char* name) {
        QStringList out;
        for (const PageItem* i : p.named(name))
            out << i->text;
        return out;
    };
    EXPECT_EQ(texts("GCount"), QStringList({"3", "1", "1"})) << "count skips the empty amount";
    EXPECT_EQ(texts("GRows"), QStringList({"3", "1", "2"})) << "a count without a column counts rows";
    EXPECT_EQ(texts("GSum"), QStringList({"11.50", "1,000.50", "7.25"}));
    EXPECT_EQ(texts("GMin"), QStringList({"-2.50", "1000.50", "7.25"}));
    EXPECT_EQ(texts("GMax"), QStringList({"10.00", "1000.50", "7.25"}));
    // A gives 11.5 / 3 = 3.83. C gives 7.25 / 1, since the null amount counts neither as a value
    // nor in the divisor.
    EXPECT_EQ(texts("GAvg"), QStringList({"3.83", "1000.50", "7.25"}));
    EXPECT_EQ(texts("RSum"), QStringList({"1,019.25"}));
    EXPECT_EQ(texts("RCount"), QStringList({"6"}));
    EXPECT_EQ(texts("PSum"), QStringList({"1019.25"}));
}

// 15 rows fit above the footer, as 15838 twips hold no sixteenth. The page sum must start again at
// each break while the report sum runs on: 120 and 90 against 210.
TEST(RendererTest, PageSumsCoverOnlyThatPage)
{
    Layout l = plainLayout();
    l.detail.setHeight(1000).field("Amount", {0, 0, 1000, 285});
    l.pageFooter.setHeight(400).sum("Amount", {0, 0, 2000, 285}).named("PSum").formatted("0.00");
    l.reportFooter.setHeight(300).sum("Amount", {0, 0, 2000, 285}).named("RSum").formatted("0.00");
    ReportData d({"Amount"}, {});
    for (int i = 1; i <= 20; ++i)
        d.appendRow({double(i)});
    const Document doc = Renderer(l).render(d);
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(doc.pages[0].find("PSum")->text, "120.00"); // 1..15
    EXPECT_EQ(doc.pages[1].find("PSum")->text, "90.00");  // 16..20
    EXPECT_EQ(doc.pages[1].find("RSum")->text, "210.00");
    EXPECT_FALSE(doc.pages[0].find("RSum")) << "the report footer prints once, at the end";
}

// Ledgers: an account's heading, its lines, its totals; an account without lines prints its
// heading and totals of 0. Grouped by a column over flat rows, or over each account's related rows.
Layout ledgers(bool byColumn)
{
    // Both variants share each section and control below and differ only in how the group is
    // formed. That is what lets their output be compared item by item, so a change must apply to
    // both.
    Layout l = plainLayout();
    Group& g = byColumn ? l.groupBy("Acc") : l.groupEach("lines");
    // In flat rows an account without lines still needs a row to appear at all, and that row has a
    // null Amount. This setting makes it print heading and totals but no detail line.
    if (byColumn)
        g.headingOnlyWhenNull = "Amount";
    g.header.setHeight(600).keep();
    g.header.field("Acc", {0, 0, 2000, 285}).named("Head");
    // This sum stands above the lines it adds up, so the group's total has to be known before its
    // first line is placed.
    g.header.sum("Amount", {3000, 0, 1500, 285}).named("HSum").formatted("0.00");
    g.footer.setHeight(300).keep();
    g.footer.sum("Amount", {3000, 0, 1500, 285}).named("FSum").formatted("0.00");
    g.footer.count("", {4500, 0, 1000, 285}).named("FRows");
    g.footer.field("Name", {0, 0, 2000, 285}).named("FName");
    l.detail.setHeight(700);
    l.detail.field("Amount", {3000, 0, 1500, 285}).formatted("0.00");
    // A growing memo gives the rows different heights, so the two variants must also agree on
    // where pages break around grown rows.
    l.detail.field("Memo", {5000, 0, 1500, 285}).grow();
    l.pageFooter.setHeight(300).sum("Amount", {0, 0, 2000, 285}).named("PSum").formatted("0.00");
    l.pageFooter.pageInfo("PageLbl", {3000, 0, 3000, 285}, "Page %p of %P");
    l.reportHeader.setHeight(400).field("Acc", {0, 0, 2000, 285}).named("First");
    l.reportFooter.setHeight(300).sum("Amount", {0, 0, 2000, 285}).named("RSum").formatted("0.00");
    l.reportFooter.count("Amount", {3000, 0, 1000, 285}).named("RCount");
    return l;
}

// Feeds the same accounts in twice, as flat rows and as headings with related lines, and expects
// both documents to match in page count and in the name, place and text of each item.
TEST(RendererTest, GroupsByAColumnPrintAsTheSameGroupsOverRelatedRows)
{
    // Per account: its name and its lines' amounts (none: an account without lines).
    QList<std::pair<QString, QList<double>>> accounts = {
        {"Cash", {}}, {"Bank", {}}, {"Sales", {-100}}, {"Stock", {}}, {"Rent", {5, 6}}};
    // Cash runs over pages.
    for (int i = 1; i <= 45; ++i)
        accounts[0].second << i * 1.5;
    ReportData flat({"Acc", "Name", "Amount", "Memo"}, {});
    ReportData heads({"Acc", "Name"}, {});
    ReportData lines({"Acc", "Amount", "Memo"}, {});
    // The counter makes the keys A1 to A5, which serve both as link between headings and lines and
    // as heading text, so an account can be found by its key.
    int n = 0;
    for (const auto& [name, amounts] : accounts) {
        const QString acc = QStringLiteral("A%1").arg(++n);
        heads.appendRow({acc, name});
        // The placeholder row goes into the flat data only. In the related data the account simply
        // has no lines.
        if (amounts.isEmpty())
            flat.appendRow({acc, name, QVariant(), QVariant()});
        for (const double a : amounts) {
            // Every fifth line's memo runs to more lines.
            const QString memo = lines.rowCount() % 5 == 0
                                     ? QStringLiteral("a memo long enough to wrap over lines")
                                     : QStringLiteral("m");
            // Both sets get the same memo, so a wrapped row grows by the same amount in each.
            flat.appendRow({acc, name, a, memo});
            lines.appendRow({acc, a, memo});
        }
    }
    heads.relate("lines", lines, "Acc", "Acc");

    const Document byColumn = Renderer(ledgers(true)).render(flat);
    const Document byMember = Renderer(ledgers(false)).render(heads);
    // The comparison should cover breaks inside a group. The page footer leaves 15938 a page, and
    // the report header, Cash's heading and its 45 lines need at least 400 + 600 + 31500 = 32500,
    // more than two pages hold.
    ASSERT_GT(byMember.pageCount(), 2);
    ASSERT_EQ(byColumn.pageCount(), byMember.pageCount());
    for (int p = 0; p < byMember.pageCount(); ++p) {
        SCOPED_TRACE(p);
        const QList<PageItem>& a = byColumn.pages[p].items;
        const QList<PageItem>& b = byMember.pages[p].items;
        // This must stop the test on a mismatch, since the loop reads both lists with the same
        // index.
        ASSERT_EQ(a.size(), b.size());
        for (int i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].name, b[i].name);
            EXPECT_EQ(a[i].rect, b[i].rect) << b[i].name.toStdString();
            EXPECT_EQ(a[i].text, b[i].text) << b[i].name.toStdString();
        }
    }
    // An account without lines: its heading and its totals of 0, no line between them.
    const QStringList all = byColumn.texts();
    const qsizetype bank = all.indexOf("A2");
    ASSERT_GE(bank, 0);
    // The first pair is the heading, the next three the totals. Bank comes before the sums
    // although FName was added last, as it stands furthest left. The row count of 0 shows that the
    // placeholder row is not counted.
    EXPECT_EQ(all.mid(bank, 6), (QStringList{"A2", "0.00", "Bank", "0.00", "0", "A3"}));
    // The report counts and sums the lines only.
    const Page& last = byColumn.pages.last();
    // 45 lines of Cash, one of Sales and two of Rent make 48; the flat data has 50 rows with its
    // two placeholders.
    EXPECT_EQ(last.find("RCount")->text, "48");
    // Cash adds 1.5 * (1 + ... + 45) = 1552.50; Sales takes off 100 and Rent adds 11.
    EXPECT_EQ(last.find("RSum")->text, "1463.50");
    EXPECT_EQ(byColumn.pages.first().find("First")->text, "A1");
}

// Documents with their lines, as a voucher run gets them.
ReportData vouchers()
{
    // The lines of documents 1 and 2 are interleaved, document 3 has none, and one line belongs to
    // a number with no document. Lines must be gathered by TranNo and keep their order within a
    // document.
    ReportData head({"TranNo", "DocNo", "CStatus"}, {{1, 101, ""}, {2, 102, "CANCELLED"}, {3, 103, ""}});
    ReportData lines({"TranNo", "AccName", "Debit", "Credit"}, {{1, "Cash", 500.0, QVariant()},
                                                                {2, "Bank", 70.0, QVariant()},
                                                                {1, "Sales", QVariant(), 500.0},
                                                                {2, "Cash", QVariant(), 70.0},
                                                                {9, "Stray", 1.0, QVariant()}});
    head.relate("childcmd", lines, "TranNo", "TranNo");
    return head;
}

TEST(RendererTest, EachDocumentWithItsLinesAndTotalsOnItsOwnPage)
{
    Layout l = plainLayout();
    Group& g = l.groupEach("childcmd");
    g.header.setHeight(1000);
    g.header.field("DocNo", {0, 0, 1000, 285});
    // The stamp is added before the Description label on purpose: its late place in the output
    // must come from stamp(), not from the order of adding.
    g.header.field("CStatus", {0, 0, 9000, 855}).center().stamp();
    g.header.label("Desc", {0, 0, 9000, 285}, "Description");
    l.detail.setHeight(300).field("AccName", {0, 0, 2000, 285});
    // The break belongs to the group footer, so it comes after the totals. Document 3 has no lines
    // but still has a footer, and so gets its own page.
    g.footer.setHeight(300).breakAfter();
    g.footer.sum("Debit", {3000, 0, 1500, 285}).named("TDr").formatted("#,##0.00;(#,##0.00)");
    g.footer.sum("Credit", {4500, 0, 1500, 285}).named("TCr").formatted("#,##0.00;(#,##0.00)");

    const Document doc = Renderer(l).render(vouchers());
    ASSERT_EQ(doc.pageCount(), 3) << "a page break after each document, none after the last";
    // The empty status still yields a text item, hence the empty string. It follows Description
    // because stamps come after the other controls of their section.
    EXPECT_EQ(doc.pages[0].texts(),
              QStringList({"101", "Description", "", "Cash", "Sales", "500.00", "500.00"}));
    EXPECT_EQ(doc.pages[1].find("TDr")->text, "70.00");
    EXPECT_EQ(doc.pages[2].find("TDr")->text, "0.00") << "a document without lines still prints, totals 0";
    EXPECT_EQ(pageOf(doc, "Stray"), 0) << "lines of no document print nowhere";
    // The stamp is drawn over the controls of its section.
    const QList<PageItem>& items = doc.pages[1].items;
    const auto stampAt =
        std::find_if(items.begin(), items.end(), [](const PageItem& i) { return i.text == "CANCELLED"; });
    const auto descAt =
        std::find_if(items.begin(), items.end(), [](const PageItem& i) { return i.text == "Description"; });
    ASSERT_NE(stampAt, items.end());
    // A later place in the item list is what puts the stamp on top, so the two positions are
    // compared.
    EXPECT_GT(stampAt - items.begin(), descAt - items.begin());
}

TEST(RendererTest, NestedGroupsOverRelatedRows)
{
    ReportData l1({"typeid", "type"}, {{100, "Cash"}, {110, "Banks"}, {120, "Customers"}});
    // Local holds its key as the text "120" while Export holds the number 120. Both must end up
    // under Customers, so keys have to match across types.
    ReportData l2({"level2id", "l2accname", "typeid"},
                  {{10001, "Cash", 100}, {12001, "Local", "120"}, {12002, "Export", 120}});
    ReportData l3({"acccode", "accname", "level2id"}, {{10001001, "Cash in Hand", 10001},
                                                       {12001001, "Walk-in", 12001},
                                                       {12002001, "Abroad", 12002},
                                                       {12001002, "Shop", 12001}});
    l2.relate("level3", l3, "level2id", "level2id");
    l1.relate("level2", l2, "typeid", "typeid");

    Layout l = plainLayout();
    Group& g1 = l.groupEach("level2");
    g1.header.setHeight(300).field("typeid", {0, 0, 1000, 285});
    Group& g2 = l.groupEach("level3");
    g2.header.setHeight(300).field("l2accname", {0, 0, 3000, 285});
    l.detail.setHeight(300).field("accname", {0, 0, 3000, 285});
    l.detail.field("type", {4000, 0, 3000, 285}); // a detail row reads its parents' columns too
    // g1 is used here after a second group was added, so a reference returned by groupEach must
    // stay valid when more groups follow. The count takes innermost rows: Customers has two level2
    // rows but shows 3 accounts.
    g1.footer.setHeight(300).count("", {0, 0, 1000, 285}).named("Accounts");

    const Document doc = Renderer(l).render(l1);
    // Banks has no level2 rows, so only its heading 110 and a count of 0 print. Shop follows
    // Walk-in although Abroad stands between them in the data, because rows are gathered under
    // their parent.
    EXPECT_EQ(doc.texts(),
              QStringList({"100", "Cash", "Cash in Hand", "Cash", "1", "110", "0", "120", "Local", "Walk-in",
                           "Customers", "Shop", "Customers", "Export", "Abroad", "Customers", "3"}));
}

// Page 1 has 16238 - 850 - 400 = 14988 twips for rows and takes 14. The other six go to page 2,
// where the page header moves up to the top margin and the report footer still fits.
TEST(RendererTest, ReportHeaderFirstThenPageHeaderOnEveryPage)
{
    Layout l = plainLayout();
    l.reportHeader.setHeight(850).label("CoName", {0, 0, 9000, 435}, "Company");
    l.pageHeader.setHeight(400).label("Heads", {0, 0, 9000, 285}, "Heads");
    l.detail.setHeight(1000).field("Item", {0, 0, 2000, 285});
    l.reportFooter.setHeight(300).label("End", {0, 0, 2000, 285}, "End");
    ReportData d({"Item"}, {});
    for (int i = 1; i <= 20; ++i)
        d.appendRow({QStringLiteral("R%1").arg(i)});
    const Document doc = Renderer(l).render(d);
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(doc.pages[0].texts().mid(0, 3), QStringList({"Company", "Heads", "R1"}));
    EXPECT_EQ(doc.pages[0].find("CoName")->rect.top(), Top);
    EXPECT_EQ(doc.pages[0].find("Heads")->rect.top(), Top + 850);
    EXPECT_EQ(doc.pages[1].texts().first(), "Heads");
    EXPECT_EQ(doc.pages[1].find("Heads")->rect.top(), Top);
    EXPECT_FALSE(doc.pages[1].find("CoName"));
    EXPECT_EQ(doc.pages[1].texts().last(), "End");
    EXPECT_EQ(doc.pages[0].find("CoName")->rect.left(), 1000) << "left margin";
}

TEST(RendererTest, LayoutCodeAndLetterheadBeforeTheRun)
{
    // Each call builds a new layout, since the edits further down change the one they are given;
    // the plain run must see none of them.
    auto make = [] {
        Layout l = plainLayout();
        l.pageHeader.setHeight(2500);
        l.pageHeader.image("Logo", {0, 0, 2592, 1584}).image = QImage(10, 10, QImage::Format_RGB32);
        l.pageHeader.label("CoName", {2592, 0, 6400, 435}, "Company").right();
        l.pageHeader.line(0, 1584, 9000, 1584).named("HeadLine");
        l.pageHeader.label("NoLbl", {0, 1872, 1100, 285}, "Invoice No.");
        l.pageHeader.label("CLbl", {0, 1000, 9000, 720}, "CANCELLED").stamp();
        return l;
    };
    // An empty data set still prints the page header, which is all this test looks at.
    const Document plain = Renderer(make()).render({});
    EXPECT_TRUE(plain.pages[0].find("Logo"));
    EXPECT_EQ(plain.pages[0].find("NoLbl")->rect.top(), Top + 1872);

    Layout l = make();
    // Drops the named controls, whose place the preprinted paper takes, and sets the top margin to
    // 1500. CLbl is not in the list and has to be hidden separately.
    l.letterhead(1500, {"CoName", "Logo", "HeadLine"});
    EXPECT_TRUE(l.hide("CLbl"));
    EXPECT_TRUE(l.move("NoLbl", 100, 1900));
    EXPECT_TRUE(l.setText("NoLbl", "Bill No."));
    EXPECT_TRUE(l.resize("NoLbl", 2000, 300));
    // An unknown name is reported by the return value, so layout code can tell that an edit had no
    // effect.
    EXPECT_FALSE(l.hide("NoSuchControl"));
    const Document doc = Renderer(l).render({});
    const Page& p = doc.pages[0];
    EXPECT_FALSE(p.find("CoName"));
    EXPECT_FALSE(p.find("Logo"));
    EXPECT_FALSE(p.find("HeadLine"));
    EXPECT_FALSE(p.find("CLbl"));
    ASSERT_TRUE(p.find("NoLbl"));
    EXPECT_EQ(p.find("NoLbl")->text, "Bill No.");
    // Moved positions stay relative to the section: 1000 + 100 across, and 1500 + 1900 = 3400 down
    // from the new margin instead of the old 300.
    EXPECT_EQ(p.find("NoLbl")->rect, QRect(1100, 1500 + 1900, 2000, 300))
        << "the page starts at the stored margin";
}

// The 200 rows alone need 57000 twips, more than three A4 bodies, so a single page shows that a
// roll takes its length from the content.
TEST(RendererTest, ContinuousRollIsOnePageAsLongAsItsContent)
{
    Layout l(QStringLiteral("Roll"), QStringLiteral("Sale Invoice"));
    l.continuousRoll().page(3888, {10, 10, 200, 200});
    l.reportHeader.setHeight(2160).label("CoName", {0, 0, 3888, 288}, "Shop").center();
    l.detail.setHeight(285).field("Item", {0, 0, 1440, 285});
    l.reportFooter.setHeight(2157).sum("Amount", {2304, 160, 1540, 285}).named("Tot").formatted("0.00");
    ReportData d({"Item", "Amount"}, {});
    for (int i = 0; i < 200; ++i)
        d.appendRow({QStringLiteral("I%1").arg(i), 1.5});
    const Document doc = Renderer(l).render(d);
    ASSERT_EQ(doc.pageCount(), 1) << "a roll never breaks";
    // The height adds both margins and all sections: 200 + 2160 + 57000 + 2157 + 200 = 61717. The
    // paper is wider than the 3888 of content and its two side margins of 10.
    EXPECT_EQ(doc.pages[0].size, QSize(4535, 200 + 2160 + 200 * 285 + 2157 + 200));
    EXPECT_EQ(doc.pages[0].find("Tot")->text, "300.00");
}

TEST(RendererTest, BarCodeControlDrawsBarsAndBadTextDrawsNothing)
{
    Layout l = plainLayout();
    l.detail.setHeight(1140);
    l.detail.barCode("ItemBarCode", {0, 0, 3165, 420});
    l.detail.field("ItemCode", {0, 420, 3165, 240}).center();
    const ReportData d({"ItemBarCode", "ItemCode"}, {{"*A01*", "A01"}, {"*bad!*", "bad!"}});
    const Document doc = Renderer(l).render(d);
    // A bar code gives one box per bar and all of them carry the control's name, so named() is
    // needed where find() would give a single item.
    const QList<const PageItem*> bars = doc.pages[0].named("ItemBarCode");
    ASSERT_FALSE(bars.isEmpty());
    for (const PageItem* b : bars) {
        EXPECT_EQ(b->kind, PageItem::Kind::Box);
        EXPECT_EQ(b->rect.height(), 420);
        EXPECT_GE(b->rect.left(), 1000);
        EXPECT_LE(b->rect.right(), 1000 + 3165);
        // The second row starts 1140 lower, at 1440, so a bar drawn for the bad code would show up
        // here.
        EXPECT_EQ(b->rect.top(), Top) << "only the good code draws; the bad one adds no bars";
    }
    EXPECT_EQ(pageOf(doc, "bad!"), 1) << "its text control still prints";
}

TEST(RendererTest, HiddenSectionsAndControlsTakeNoRoom)
{
    Layout l = plainLayout();
    l.reportHeader.setHeight(1000).label("A", {0, 0, 1000, 285}, "Head");
    // The section keeps its height of 1000 and its label, so the first row at the top margin
    // proves that a section that is not visible takes up no space.
    l.reportHeader.visible = false;
    l.detail.setHeight(300).field("Item", {0, 0, 1000, 285});
    l.detail.label("Gone", {1000, 0, 1000, 285}, "x").hidden();
    const Document doc = Renderer(l).render(ReportData({"Item"}, {{"one"}, {"two"}}));
    EXPECT_EQ(doc.texts(), QStringList({"one", "two"}));
    EXPECT_EQ(itemWithText(doc, "one")->rect.top(), Top);
}

TEST(RendererTest, BoxThatCannotGrowShowsOnlyTheWholeLinesThatFit)
{
    const QString longText = QStringLiteral(
        "Walk-in customers of the northern region who buy on credit and pay at the end of each month");
    const Font font;
    // Line height is measured at a width where the sample cannot wrap. The limits below are built
    // from it, because it varies with the font installed.
    const int oneLine = Renderer::textHeight(font, 9000, QStringLiteral("Xg"));
    ASSERT_GT(oneLine, 100);
    ASSERT_LT(oneLine, 285) << "a 285 box holds one line and part of a second";
    ASSERT_GT(Renderer::textHeight(font, 1500, longText), 3 * oneLine + 40)
        << "the long text needs more lines";
    // The text up to the end of the word after the first n characters.
    const auto withNextWord = [](const QString& text, qsizetype n) {
        // Skipping white space first makes sure a whole further word is added. It also steps over
        // a line break, so "First line" is extended to "First line\nSecond".
        while (n < text.size() && text[n].isSpace())
            ++n;
        while (n < text.size() && !text[n].isSpace())
            ++n;
        return text.left(n);
    };
    const struct
    {
        ControlKind kind;
        int width, height;
        QString text;
        // Guards against cutting too much: the upper limit alone would also accept one line in a
        // box with room for three.
        int minLines; // at least this many whole lines are shown
        const char* why;
    } cases[] = {
        {ControlKind::Field, 1500, 285, longText, 1, "one line and no part of the second"},
        {ControlKind::Label, 1500, 285, longText, 1, "a label the same as a field"},
        {ControlKind::Field, 1500, 3 * oneLine + 40, longText, 3, "a taller box shows as many whole lines"},
        {ControlKind::Field, 1500, 100, longText, 1, "a box lower than a line still shows its first"},
        {ControlKind::Field, 3000, 285, "First line\nSecond line", 1, "a line break in the text"},
        {ControlKind::Field, 600, 285, "Supercalifragilisticexpialidocious", 1,
         "one word wider than the box stays whole, clipped at the side"},
        {ControlKind::Field, 1500, 285, "Short name", 1, "text that fits is untouched"},
    };
    for (const auto& c : cases) {
        Layout l = plainLayout();
        l.detail.setHeight(2000);
        if (c.kind == ControlKind::Label)
            l.detail.label("Box", {0, 0, c.width, c.height}, c.text);
        else
            l.detail.field("Text", {0, 0, c.width, c.height}).named("Box");
        // The control below starts 15 under the box. With growing off by default it must stay
        // there however long the text is.
        l.detail.field("Next", {0, c.height + 15, 1500, 285});
        const Document doc = Renderer(l).render(ReportData({"Text", "Next"}, {{c.text, "below"}}));
        const PageItem* box = doc.pages[0].find("Box");
        ASSERT_TRUE(box) << c.why;
        const QString shown = box->text;
        EXPECT_EQ(box->rect.height(), c.height) << c.why;
        EXPECT_EQ(itemWithText(doc, "below")->rect.top(), Top + c.height + 15) << c.why << ": nothing moves";
        ASSERT_FALSE(shown.isEmpty()) << c.why;
        // The shown text must be an exact beginning of the original, with no added dots or changed
        // spacing; the check of the next word relies on its length as a position in c.text.
        EXPECT_TRUE(c.text.startsWith(shown)) << c.why << ": " << shown.toStdString();
        const int used = Renderer::textHeight(font, c.width, shown);
        EXPECT_GE(used, c.minLines * oneLine) << c.why;
        // A box of 100 is lower than one line, so the limit there is the line height and not the
        // box.
        EXPECT_LE(used, std::max(c.height, oneLine)) << c.why << ": " << shown.toStdString();
        // When the whole text is shown there is no further word to try, and the check below would
        // fail for no reason.
        if (shown == c.text)
            continue;
        // As much as fits: one more word would need another line.
        EXPECT_GT(Renderer::textHeight(font, c.width, withNextWord(c.text, shown.size())),
                  std::max(c.height, oneLine))
            << c.why;
    }
}

TEST(RendererTest, PageCodesOnlyInTheControlsDesignedWithThem)
{
    // Business text with what look like codes, in a label set from the context (a company name)
    // and in a field (an account name), beside a page-info label, in every band.
    const QString company = QStringLiteral("50 %d Traders");
    const QString account = QStringLiteral("O'Brien 50% %p %P");
    const struct
    {
        const char* band;
        Section& (*section)(Layout&);
    } bands[] = {
        {"report header", [](Layout& l) -> Section& { return l.reportHeader; }},
        {"page header", [](Layout& l) -> Section& { return l.pageHeader; }},
        {"group header", [](Layout& l) -> Section& { return l.groups.front().header; }},
        {"detail", [](Layout& l) -> Section& { return l.detail; }},
        {"group footer", [](Layout& l) -> Section& { return l.groups.front().footer; }},
        {"page footer", [](Layout& l) -> Section& { return l.pageFooter; }},
        {"report footer", [](Layout& l) -> Section& { return l.reportFooter; }},
    };
    for (const auto& b : bands) {
        Layout l = plainLayout();
        // Must come before b.section(l), because two of the bands take the first entry of
        // l.groups, which is empty until a group exists.
        l.groupBy("Name");
        l.detail.setHeight(300); // a run with a row, whichever band is tested
        // This refers to the section inside l, so the controls added through it become part of the
        // layout that is rendered.
        Section& s = b.section(l);
        // Replaces the 300 set above when the band under test is the detail. 900 holds the three
        // controls at 0, 300 and 600.
        s.setHeight(900);
        s.label("CoName", {0, 0, 9000, 285}, company);
        s.field("Name", {0, 300, 9000, 285});
        s.pageInfo("PageLbl", {0, 600, 9000, 285}, "Page %p of %P, %d, 100%");
        const Document doc =
            Renderer(l).printDate(QDate(2024, 3, 7)).render(ReportData({"Name"}, {{account}}));
        ASSERT_EQ(doc.pageCount(), 1) << b.band;
        const Page& p = doc.pages[0];
        ASSERT_TRUE(p.find("CoName") && p.find("Name") && p.find("PageLbl")) << b.band;
        EXPECT_EQ(p.find("CoName")->text, company) << b.band;
        EXPECT_EQ(p.find("Name")->text, account) << b.band;
        // The codes are replaced only in the control made with pageInfo; the lone percent sign at
        // its end is no code and must survive.
        EXPECT_EQ(p.find("PageLbl")->text, "Page 1 of 1, 07-03-2024, 100%") << b.band;
    }
}

// Crosses layouts with and without their own paper with different printers. A layout without one
// must take size and orientation from the printer, one with its own must ignore it, and each page
// must record which of the two applied.
TEST(RendererTest, LayoutWithoutPaperIsLaidOnThePrintersPaper)
{
    const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    const QPageLayout letter(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF());
    const QPageLayout letterWide(QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF());
    const QSize label(3265, 1340);
    const struct
    {
        std::optional<QPageSize> own;
        QPageLayout printer;
        QSize size;
        const char* why;
    } cases[] = {
        {std::nullopt, a4, QSize(11906, 16838), "A4 on an A4 printer"},
        {std::nullopt, letter, QSize(12240, 15840), "Letter on a Letter printer"},
        {std::nullopt, letterWide, QSize(15840, 12240), "the printer's orientation too"},
        {QPageSize(QPageSize::A5), letter, QSize(8391, 11906), "a layout's own paper wins"},
        {paperOfTwips(label), letter, label, "label paper of the label's size"},
    };
    for (const auto& c : cases) {
        Layout l = plainLayout();
        l.paper = c.own;
        l.detail.setHeight(1000).field("Item", {0, 0, 2000, 285});
        l.pageFooter.setHeight(400).pageInfo("PageLbl", {0, 0, 2000, 285}, "Page %p of %P");
        ReportData d({"Item"}, {});
        // 30 rows fill two A4 pages of 15. Letter has room for 14 a page and Letter landscape for
        // 11, so both need three, and the later move to A4 has to change the page count.
        for (int i = 0; i < 30; ++i)
            d.appendRow({QStringLiteral("R%1").arg(i)});
        const Document doc = Renderer(l).printerPaper(c.printer).render(d);
        // Only some page is required here, as the count depends on the paper. The label leaves
        // 1340 - 600 - 400 = 340 twips for rows of 1000.
        ASSERT_GT(doc.pageCount(), 0) << c.why;
        for (const Page& p : doc.pages) {
            EXPECT_EQ(p.size, c.size) << c.why;
            EXPECT_EQ(p.ownPaper, c.own.has_value()) << c.why;
            // The foot is reckoned from the actual paper, not from A4: 15840 - 300 - 400 = 15140
            // on Letter and 640 on the label.
            EXPECT_EQ(p.find("PageLbl")->rect.top(), c.size.height() - Bottom - 400)
                << c.why << ": at the foot";
        }
        // Laid again on other paper only when it follows the printer's.
        const Document again = doc.forPaper(a4);
        EXPECT_EQ(again.pages[0].size, c.own ? c.size : QSize(11906, 16838)) << c.why;
        // A document that follows the printer is broken into pages anew, from three to two for
        // Letter; one with its own paper keeps its size and its breaks.
        EXPECT_EQ(again.pageCount(), c.own ? doc.pageCount() : 2) << c.why;
    }
}

} // namespace
