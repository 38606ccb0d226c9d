/*
 * Checks the stock panel that opens beside the item list while a code is typed into the invoice
 * grid. The set-up posts a purchase and several sales of one item, so that balance, last price and
 * history have known values. The tests then move the highlight through the list, or choose a
 * customer first, and read the panel's labels, history rows and picture. The second item has no
 * movements and no picture of its own and covers the empty case.
 */
#include "documents/common/StockPanel.h"
#include "documents/sales/SaleInvoiceWindowFixture.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTableWidget>

namespace {

class SaleInvoiceStockPanelTest : public SaleInvoiceWindowFixture
{
protected:
    void SetUp() override
    {
        SaleInvoiceWindowFixture::SetUp();
        // A second customer is needed to tell a history over all parties from that of one. The
        // cached account list is reloaded afterwards so that the window can know him.
        db.exec(
            "INSERT INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID, CreditLimit, CreditTerms, EmpID) "
            "VALUES (12001003, 'Corner Shop', 120, 12001, 0, 0, 0)");
        ASSERT_TRUE(CachedLists::reloadAccList(ctx));

        // Hammers: 120 bought, then 10 and 5 sold to Bright Traders and 20 to the Corner Shop;
        // a cancelled sale of 7 counts nowhere.
        const QDate day = ctx.FYStart;
        // The balance these make is 120 - 10 - 5 - 20 = 85; were the cancelled 7 counted, it would
        // be 78.
        move(doc(22, day, 1, 0, ""), 120, true, 8);
        move(doc(32, day.addDays(1), 1, 12001002, "Bright Traders"), 10, false, 12);
        move(doc(32, day.addDays(2), 2, 12001002, "Bright Traders"), 5, false, 12.25);
        move(doc(32, day.addDays(3), 3, 12001003, "Corner Shop"), 20, false, 11.5);
        move(doc(32, day.addDays(4), 4, 12001003, "Corner Shop", true), 7, false, 9);

        // The folder must exist before the pictures are saved into it. Item 0002 gets no file, so
        // the panel has to fall back on NoPic.jpg.
        QDir(programDir()).mkpath("Pics");
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        ASSERT_TRUE(picture.save(QDir(programDir()).filePath("Pics/0001.jpg"), "JPG"));
        ASSERT_TRUE(picture.save(QDir(programDir()).filePath("Pics/NoPic.jpg"), "JPG"));
    }

    qint64 doc(int type, const QDate& date, qint64 docNo, qint64 party, const QString& name,
               bool cancelled = false)
    {
        // The key returned is what move() needs to hang a stock line on the document.
        return db.insert("Transactions",
                         {"DocNo", "TranType", "FYID", "TranDate", "partycode2", "text1", "Cancel"},
                         {docNo, type, ctx.FYID, date.toString(Qt::ISODate), party, name, cancelled ? 1 : 0});
    }
    void move(qint64 tranNo, double quantity, bool in, double rate)
    {
        // The quantity goes into the in or the out column and the other is not set. One line per
        // document is enough, so Serial is fixed at 1.
        db.insert("StockFlow",
                  {"TranNo", "Serial", "ItemCode", "Crtn", in ? "StockIn" : "StockOut", "Rate", "GrossAmt"},
                  {tranNo, 1, "0001", quantity, quantity, rate, quantity * rate});
    }

    StockPanel* panel() const { return get<StockPanel>("StockBox"); }
    QString label(const char* name) const { return namedChild<QLabel>(panel(), name)->text(); }
    // The history as the panel shows it: invoice number and customer of each row.
    QStringList history() const
    {
        // Without a history grid the list comes back empty. A test that expects no rows would pass
        // on that as well; the ones that expect rows would not.
        auto* grid = namedChild<QTableWidget>(panel(), "DetailGrid");
        QStringList rows;
        for (int r = 0; grid && r < grid->rowCount(); ++r)
            rows << grid->item(r, 0)->text() + ' ' + grid->item(r, 2)->text();
        return rows;
    }
    // The file name alone, since the folder in front of it depends on where the test runs.
    QString picture() const { return QFileInfo(panel()->shownPicture()).fileName(); }
};

TEST_F(SaleInvoiceStockPanelTest, ThePanelFollowsTheHighlightedItem)
{
    open();
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_EQ(label("PriceLbl"), "Sale Price " + ctx.CurrencySymbol + ":");
    EXPECT_EQ(label("LastLbl"), "Last Price " + ctx.CurrencySymbol + ":");

    // Typing a code opens the cell, and the list with its panel under it.
    clickCell(0, 0);
    type("0");
    ASSERT_TRUE(get<QListWidget>("ItemCodeList")->isVisible());
    ASSERT_TRUE(panel()->isVisible());
    // A floating panel is sized by nobody but itself: it must show its labels and the whole
    // history grid beside the list, not a sliver.
    auto* list = get<QListWidget>("ItemCodeList");
    // QRect's right edge is left + width - 1, so one pixel further is the first free column. A
    // list at x = 100, 200 wide, ends at 299 and the panel starts at 300.
    EXPECT_EQ(panel()->geometry().topLeft(), list->geometry().topRight() + QPoint(1, 0));
    auto* historyGrid = namedChild<QTableWidget>(panel(), "DetailGrid");
    // Summed from the columns themselves, so the check holds whatever widths they are given.
    int columnsWidth = 0;
    for (int c = 0; c < historyGrid->columnCount(); ++c)
        columnsWidth += historyGrid->columnWidth(c);
    EXPECT_GE(historyGrid->width(), columnsWidth);
    EXPECT_TRUE(panel()->rect().contains(historyGrid->geometry()));
    EXPECT_GE(panel()->height(), historyGrid->geometry().bottom());

    struct Shown
    {
        const char* item; // the list's highlighted item
        const char* category;
        const char* price;
        const char* balance;
        const char* last;
        QStringList history;
        const char* picture;
    };
    // History runs from the newest invoice to the oldest, and the last price is that of invoice 3,
    // 11.50. Invoice 4 is newer, at 9, but cancelled, so it shows in neither.
    const Shown hammer{"0001",    "Hardware (Tools)",
                       "12.50",   "85 Pcs",
                       "11.50",   {"3 Corner Shop", "2 Bright Traders", "1 Bright Traders"},
                       "0001.jpg"};
    // No movements: the balance reads 0 in the item's own unit, while the last price stays empty
    // rather than 0.00.
    const Shown nails{"0002", "Hardware (Tools)", "20.00", "0 Kg", "", {}, "NoPic.jpg"};
    const struct
    {
        const char* how;
        const Shown& shown;
    } steps[] = {{"the list shown", hammer}, {"Down into the list, Down", nails}, {"Up", hammer}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.how);
        // Two presses: the first goes from the cell into the list, where the hammer is
        // highlighted, the second on to the nails.
        if (QString(s.how).startsWith("Down")) {
            press(Qt::Key_Down);
            press(Qt::Key_Down);
        } else if (QString(s.how) == "Up") {
            press(Qt::Key_Up);
        }
        EXPECT_EQ(get<QListWidget>("ItemCodeList")->currentItem()->text().left(4), s.shown.item);
        EXPECT_EQ(label("CatLbl"), s.shown.category);
        EXPECT_EQ(label("PrLbl"), s.shown.price);
        EXPECT_EQ(label("StockBalance"), s.shown.balance);
        EXPECT_EQ(label("LPLbl"), s.shown.last);
        EXPECT_EQ(label("HisParty"), "All Parties");
        EXPECT_EQ(history(), s.shown.history);
        EXPECT_EQ(picture(), s.shown.picture);
    }

    // Back in the grid, narrowing to the nails shows them.
    press(Qt::Key_Escape);
    // Part of a name narrows the list as a code does, and the panel must follow though no arrow
    // key was pressed.
    type("nail");
    EXPECT_EQ(label("PrLbl"), "20.00");
    EXPECT_EQ(label("StockBalance"), "0 Kg");
    EXPECT_EQ(picture(), "NoPic.jpg");

    // Leaving the code column hides both.
    press(Qt::Key_Escape);
    clickCell(0, 1);
    EXPECT_FALSE(get<QListWidget>("ItemCodeList")->isVisible());
    EXPECT_FALSE(panel()->isVisible());
}

// Choosing the customer narrows history and last price but not the balance. His latest sale is
// invoice 2 at 12.25, so that replaces the Corner Shop's later 11.50.
TEST_F(SaleInvoiceStockPanelTest, WithACustomerTheHistoryIsHisAndNamesHim)
{
    open();
    clickInto("PartyCodeTxt");
    type("12001002");
    clickCell(0, 0);
    type("0001");
    ASSERT_TRUE(panel()->isVisible());
    EXPECT_EQ(label("HisParty"), "Bright Traders");
    EXPECT_EQ(history(), (QStringList{"2 Bright Traders", "1 Bright Traders"}));
    EXPECT_EQ(label("LPLbl"), "12.25");
    EXPECT_EQ(label("StockBalance"), "85 Pcs") << "the balance is over every customer";
}

} // namespace
