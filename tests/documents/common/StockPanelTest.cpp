/*
 * Checks the panel that shows an item's price, category, stock, past sales and picture. The test
 * builds a folder with pictures, hands the panel its figures through showInfo and reads the
 * widgets back by object name. Later calls change only the item code, to follow the choice of
 * picture.
 */
#include "documents/common/StockPanel.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(StockPanelTest, ShowsWhatTheWindowGivesWithThePictureItFinds)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QDir(dir.path()).mkpath("Pics");
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    // PNG data under a .jpg name: the picture must still load, so the content has to decide and
    // not the file ending.
    ASSERT_TRUE(image.save(dir.filePath("Pics/0001.jpg"), "PNG"));
    ASSERT_TRUE(image.save(dir.filePath("Pics/NoPic.jpg"), "PNG"));

    StockPanel panel(dir.path(), {{"Inv. No.", "docno", {}, 700},
                                  {"Date", "TranDate", "dd/MM/yyyy", 1000},
                                  {"Amount", "GrossAmt", "0.00;(0.00)", 1000, Qt::AlignRight}});
    panel.setCaptions("Sale Price $:", "Last Price $:");
    StockPanel::Info info;
    info.itemCode = "0001";
    info.category = "Hardware (Tools)";
    info.price = 1234.5;
    info.balanceText = "85 Pcs";
    info.historyParty = "All Parties";
    // Raw values go in and the column patterns shape them: 2024-03-05 is shown as 05/03/2024 and
    // -5.0 as (5.00).
    info.history =
        Recordset({"docno", "TranDate", "GrossAmt"}, {{17, "2024-03-05", -5.0}, {12, "2024-02-01", 20.0}});
    panel.showInfo(info);

    // Finds labels by object name and uses the result at once, so these names must exist in the
    // panel.
    const auto label = [&](const char* name) { return panel.findChild<QLabel*>(name)->text(); };
    EXPECT_EQ(label("PriceLbl"), "Sale Price $:");
    EXPECT_EQ(label("PrLbl"), "1,234.50");
    EXPECT_EQ(label("CatLbl"), "Hardware (Tools)");
    EXPECT_EQ(label("StockBalance"), "85 Pcs");
    EXPECT_EQ(label("LPLbl"), "") << "no last price";
    EXPECT_EQ(label("HisParty"), "All Parties");
    auto* history = panel.findChild<QTableWidget*>("DetailGrid");
    ASSERT_EQ(history->rowCount(), 2);
    EXPECT_EQ(history->item(0, 1)->text(), "05/03/2024");
    EXPECT_EQ(history->item(0, 2)->text(), "(5.00)");

    // An item without its own picture, or a code with a path in it, gets NoPic.jpg. The case that
    // removes that file has to stay last, as the others depend on it.
    const struct
    {
        const char* code;
        const char* picture; // file shown, relative to Pics; empty: none
        bool removeFallback;
    } cases[] = {{"0001", "0001.jpg", false},
                 {"0002", "NoPic.jpg", false},
                 {"../0001", "NoPic.jpg", false},
                 {"0002", "", true}};
    for (const auto& c : cases) {
        if (c.removeFallback)
            QFile::remove(dir.filePath("Pics/NoPic.jpg"));
        info.itemCode = c.code;
        panel.showInfo(info);
        const QString expected = *c.picture ? QDir(dir.filePath("Pics")).filePath(c.picture) : QString();
        // Both paths are cleaned first, so a difference in spelling alone does not fail the test.
        EXPECT_EQ(QDir::cleanPath(panel.shownPicture()), QDir::cleanPath(expected)) << c.code;
        EXPECT_EQ(panel.findChild<QLabel*>("ItemPic")->pixmap().isNull(), expected.isEmpty()) << c.code;
    }

    // Without history columns the panel creates no grid, so code that looks for it must expect
    // null.
    StockPanel noHistory(dir.path(), {});
    EXPECT_FALSE(noHistory.findChild<QTableWidget*>("DetailGrid"));
}
