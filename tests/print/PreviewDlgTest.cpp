/*
 * Drives the preview dialog over small reports, from layout and rows through Renderer to the
 * picture shown in its PageView label. Child widgets are looked up by object name, so renaming one
 * in the dialog breaks these tests. Sizes are in twips, 1440 to the inch, and become pixels at 96
 * to the inch times the zoom. The company name test goes down to the pixels, comparing the ink of
 * a tight text box with that of a roomy one.
 */
#include "print/PreviewDlg.h"

#include "print/PrintRecorders.h"
#include "print/Renderer.h"
#include "support/MsgRecorder.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Print;

namespace {

// Rows are 5000 twips high so that few records make several pages: an A4 page of 16838 twips takes
// three of them, since a fourth would need 20000.
Layout pagedLayout()
{
    Layout l(QStringLiteral("Test"), QStringLiteral("Chart of Accounts"));
    l.page(9360, {1200, 1000, 300, 300});
    l.detail.setHeight(5000).field("Name", {0, 0, 5000, 285});
    return l;
}

ReportData names(int n)
{
    ReportData d({"Name"}, {});
    for (int i = 0; i < n; ++i)
        d.appendRow({QStringLiteral("N%1").arg(i)});
    return d;
}

TEST(PreviewDlgTest, NavigatesPagesAndZooms)
{
    PreviewDlg dlg(Renderer(pagedLayout()).render(names(7))); // 3 rows a page: 3 pages
    EXPECT_EQ(dlg.objectName(), "PreviewDlg");
    EXPECT_EQ(dlg.windowTitle(), "Chart of Accounts");
    auto* pageLbl = dlg.findChild<QLabel*>("PageLbl");
    auto* next = dlg.findChild<QPushButton*>("NextBttn");
    auto* prev = dlg.findChild<QPushButton*>("PrevBttn");
    auto* last = dlg.findChild<QPushButton*>("LastBttn");
    auto* first = dlg.findChild<QPushButton*>("FirstBttn");
    auto* view = dlg.findChild<QLabel*>("PageView");
    // The pointers are checked before use, as findChild returns null for a name or type that does
    // not match.
    ASSERT_TRUE(pageLbl && next && prev && last && first && view);
    ASSERT_TRUE(dlg.findChild<QPushButton*>("PrintBttn"));
    ASSERT_TRUE(dlg.findChild<QPushButton*>("PdfBttn"));

    EXPECT_EQ(pageLbl->text(), "Page 1 of 3");
    EXPECT_FALSE(prev->isEnabled());
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(pageLbl->text(), "Page 2 of 3");
    QTest::mouseClick(last, Qt::LeftButton);
    EXPECT_EQ(pageLbl->text(), "Page 3 of 3");
    EXPECT_FALSE(next->isEnabled());
    // A page number past the end goes to the last page. currentPage() counts from 0 while the
    // label counts from 1, so 2 here is the label's page 3.
    dlg.goToPage(99);
    EXPECT_EQ(dlg.currentPage(), 2);
    QTest::mouseClick(first, Qt::LeftButton);
    EXPECT_EQ(dlg.currentPage(), 0);

    const int width100 = view->pixmap().width();
    EXPECT_EQ(width100, qRound(11906 * 96 / 1440.0)) << "life size: A4 is 794 pixels at 96 dpi";
    auto* zoom = dlg.findChild<QComboBox*>("ZoomList");
    ASSERT_TRUE(zoom);
    // The entry is found by its stored factor, not by its caption.
    zoom->setCurrentIndex(zoom->findData(2.0));
    // Worked out from twips again, not by doubling the first width: the exact width of 1587.47
    // rounds to 1587, while twice 794 would be 1588.
    EXPECT_EQ(view->pixmap().width(), qRound(11906 * 2 * 96 / 1440.0));
}

TEST(PreviewDlgTest, SavesPdfOrSaysWhyNot)
{
    QTemporaryDir dir;
    PreviewDlg dlg(Renderer(pagedLayout()).render(names(2)));
    // One recorder spans both saves: it must still be empty after the good one and hold a single
    // message after the bad one, so success is silent and failure is told once.
    MsgRecorder msgs;
    EXPECT_TRUE(dlg.savePdf(dir.filePath("out.pdf")));
    EXPECT_GT(QFileInfo(dir.filePath("out.pdf")).size(), 0);
    EXPECT_TRUE(msgs.calls().isEmpty());
    EXPECT_FALSE(dlg.savePdf(dir.filePath("no/such/dir/out.pdf")));
    ASSERT_EQ(msgs.calls().size(), 1);
    EXPECT_EQ(msgs.calls()[0].title, "Cannot Save");
}

// The rows of a page picture that hold ink in the text box's columns, from the box's top down to
// well below it: (first, last), or (-1, -1) for none.
std::pair<int, int> inkRows(const QImage& page, const QRect& box, double pixelsPerTwip)
{
    std::pair<int, int> rows{-1, -1};
    const int left = qFloor(box.x() * pixelsPerTwip), right = qCeil(box.right() * pixelsPerTwip);
    // The scan runs 1000 twips below the box so that ink spilling out of it is seen, but stops at
    // the picture's edge, where pixel() would be out of range.
    const int bottom = std::min(page.height(), qCeil((box.bottom() + 1000) * pixelsPerTwip));
    for (int y = qFloor(box.y() * pixelsPerTwip); y < bottom; ++y)
        for (int x = left; x <= right && x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 128) {
                // One dark pixel settles a row. The first such row is kept as the top, and the
                // last one met remains as the bottom.
                if (rows.first < 0)
                    rows.first = y;
                rows.second = y;
                break;
            }
    return rows;
}

TEST(PreviewDlgTest, ALargeCompanyNameShowsWholeInItsBox)
{
    // Century stands in as TeX Gyre Schola, whose line is taller than the box drawn for Century:
    // the name's descenders must not fall to the box's bottom edge ("Mv Business").
    const Font name(QStringLiteral("Century"), 18, Font::Bold | Font::Italic);
    // The box height is the only thing that differs between the two documents, so a difference in
    // ink can only come from the box.
    auto preview = [&](int boxHeight) {
        Layout l(QStringLiteral("Test"), QStringLiteral("Sale Invoice"));
        l.page(9360, {1200, 1000, 300, 300});
        l.pageHeader.setHeight(2000);
        l.pageHeader.label(QStringLiteral("CoName"), {0, 0, 7485, boxHeight}, QStringLiteral("My Business"))
            .font(name);
        l.detail.setHeight(300);
        return Renderer(l).render(names(1));
    };
    const Document designed = preview(435);
    const Document roomy = preview(1000); // the same name with room to spare: nothing cut
    ASSERT_GT(QFontMetricsF(name.toQFont()).height(), 435) << "the stand-in's line overflows the box";
    // The tight box is used to scan both pictures; the name starts at the same place in each.
    const QRect box = designed.pages[0].find("CoName")->rect;

    for (const double zoom : {1.0, 2.0}) {
        SCOPED_TRACE(zoom);
        PreviewDlg cut(designed), whole(roomy);
        for (PreviewDlg* dlg : {&cut, &whole}) {
            auto* list = dlg->findChild<QComboBox*>("ZoomList");
            ASSERT_TRUE(list);
            list->setCurrentIndex(list->findData(zoom));
            dlg->show();
        }
        const double perTwip = 96 * zoom / 1440;
        const QImage shown = cut.findChild<QLabel*>("PageView")->pixmap().toImage();
        const auto [top, bottom] = inkRows(shown, box, perTwip);
        const auto [wholeTop, wholeBottom] =
            inkRows(whole.findChild<QLabel*>("PageView")->pixmap().toImage(), box, perTwip);
        // Guards against a blank picture: two results of (-1, -1) would have equal heights and
        // pass the next comparison.
        ASSERT_GE(top, 0);
        // As tall as when nothing cuts it, and clear of the box's bottom edge.
        EXPECT_NEAR(bottom - top, wholeBottom - wholeTop, 1);
        // At life size 435 twips are 29 pixels. The ink must leave at least the box's last pixel
        // row empty, so descenders pressed against the edge fail even if the height looks right.
        EXPECT_LT(bottom, qFloor((box.y() + box.height()) * perTwip) - 1);
        EXPECT_GE(top, qFloor(box.y() * perTwip));
    }
}

TEST(PreviewDlgTest, ShowModalGoesToTheHookWhenOneIsSet)
{
    // The recorder has to exist before showModal is called to receive the document. Four rows at
    // three a page make the two pages expected.
    PreviewRecorder previews;
    PreviewDlg::showModal(pagedLayout(), names(4), nullptr);
    ASSERT_EQ(previews.documents.size(), 1);
    EXPECT_EQ(previews.documents[0].title, "Chart of Accounts");
    EXPECT_EQ(previews.documents[0].pageCount(), 2);
}

} // namespace
