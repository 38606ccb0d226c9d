/*
 * Drives the picker of a party's open items with keys and mouse events over a live caller grid.
 * The fixture's open() builds a host window with an AgingGrid, lets the test type into that grid,
 * then shows the picker on top with a list of open items. A choice travels from the picker's row
 * to the caller's current line, where the tests read it back through the grid's lines. A counter
 * on the grid's totalsChanged signal tells whether the caller announced new totals.
 */
#include "documents/cash/PendingPicker.h"
#include "documents/cash/AgingGrid.h"
#include "support/MsgRecorder.h"
#include "support/Typing.h"

#include "data/Recordset.h"

#include <QApplication>
#include <QDate>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

using namespace SettlementGrid;

namespace {

// The rows below give their values by position, so a column moved or added here needs the same
// change in each row.
const QStringList Columns{"TranNo",    "DocNo",       "VendorInvNo", "TranDate", "PartyCode",
                          "TrAmounts", "Returns",     "Payments",    "WHTaxs",   "AdvAdjs",
                          "Discounts", "TotPayments", "BalAmt"};

// Each item keeps balance = amount less the total settled. The second has 290 paid, 5 tax and 5
// discount, so 300 of its 600 is settled and 300 is left; its empty vendor number is what the
// double-click test relies on.
Recordset threeOpen()
{
    return Recordset(
        Columns,
        {
            {4, 17, "B-17", QDate(2026, 7, 1), 21010003, 1000.0, 200.0, 0.0, 0.0, 0.0, 0.0, 200.0, 800.0},
            {5, 18, "", QDate(2026, 7, 2), 21010003, 600.0, 0.0, 290.0, 5.0, 0.0, 5.0, 300.0, 300.0},
            {6, 19, "B-19", QDate(2026, 7, 2), 21010003, 250.5, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 250.5},
        });
}

} // namespace

// Owns the caller window and the picker. Members are destroyed in reverse order, so the picker,
// declared after its parent window, goes first; the other way round the window would delete it and
// the pointer would then delete it again.
class PendingPickerTest : public ::testing::Test
{
protected:
    // May be called again within one test: it replaces window, grid and picker, but the recomputed
    // count runs on. It returns void because the ASSERT macros can only leave a void function.
    void open(int tranType, Recordset list)
    {
        picker.reset(); // a child of the old window
        w = std::make_unique<QWidget>();
        grid = new AgingGrid(tranType, w.get());
        auto* layout = new QVBoxLayout(w.get());
        layout->addWidget(grid);
        QObject::connect(grid, &AgingGrid::totalsChanged, [this] { ++recomputed; });
        w->show();
        QApplication::setActiveWindow(w.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        // This runs while the caller's window is active and before the picker exists, so typed
        // keys reach the caller's grid.
        if (prepare)
            prepare();
        picker = std::make_unique<PendingPicker>(grid, std::move(list), "21010003", "Beta Supplies", w.get());
        picker->show();
        QApplication::setActiveWindow(picker.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(picker.get()));
        picker->grid()->setFocus();
    }
    QString label(const char* name) const { return picker->findChild<QLabel*>(name)->text(); }
    // Gives the formatted text by the picker's own column numbers, whereas cell() reads the value
    // held in the caller's grid.
    QString shown(int row, int column) const
    {
        return picker->grid()->model()->index(row, column).data().toString();
    }
    QVariant cell(int row, int column) const { return grid->lines()->cell(row, column); }

    std::unique_ptr<QWidget> w;
    AgingGrid* grid = nullptr;
    std::unique_ptr<PendingPicker> picker;
    int recomputed = 0;
    std::function<void()> prepare; // what the user types in the caller before pressing F4
    MsgRecorder msgs;
};

TEST_F(PendingPickerTest, ListsHowEachOpenItemStandsWithColumnTotals)
{
    struct Case
    {
        int tranType;
        QString objectName, title, firstNumber, paidCaption;
    };
    // A receipt lists the item by its DocNo, 17, and a payment by the vendor's number, B-17.
    const Case cases[] = {
        {ReceiptType, "PendingInvoices", "Pending Sale Invoices", "17", "Amount Rec."},
        {PaymentType, "PendingBills", "Pending Purchase Invoices", "B-17", "Amount Paid"},
    };
    for (const Case& c : cases) {
        open(c.tranType, threeOpen());
        EXPECT_EQ(picker->objectName(), c.objectName);
        EXPECT_EQ(picker->windowTitle(), c.title);
        EXPECT_EQ(label("PartyCodeLbl"), "21010003");
        EXPECT_EQ(label("PartyNameLbl"), "Beta Supplies");
        EXPECT_EQ(picker->grid()->model()->rowCount(), 3);
        EXPECT_EQ(shown(0, 0), c.firstNumber);
        EXPECT_EQ(shown(0, 1), "01-07-2026");
        EXPECT_EQ(picker->grid()->model()->headerData(4, Qt::Horizontal).toString(), c.paidCaption);
        EXPECT_EQ(shown(0, 3), "200.00") << "returns";
        EXPECT_EQ(shown(2, 9), "250.50");
        // Amounts add up to 1000 + 600 + 250.50 = 1850.50 and settlements to 200 + 300 + 0 =
        // 500.00, which leaves 1350.50.
        EXPECT_EQ(picker->totalText("InvTxt"), "1850.50");
        EXPECT_EQ(picker->totalText("RetTxt"), "200.00");
        EXPECT_EQ(picker->totalText("RecTxt"), "290.00");
        EXPECT_EQ(picker->totalText("WHTxt"), "5.00");
        EXPECT_EQ(picker->totalText("DisTxt"), "5.00");
        EXPECT_EQ(picker->totalText("TotTxt"), "500.00");
        EXPECT_EQ(picker->totalText("BalTxt"), "1350.50");
        EXPECT_EQ(picker->countText(), "3 Invoices");
    }
}

TEST_F(PendingPickerTest, EnterPutsTheChosenItemOnTheCallersRowKeepingItsRate)
{
    const Recordset list = threeOpen();
    // The caller's row 2 already settles an invoice with a rate and its tax.
    prepare = [this, &list] {
        // The grid is given a pointer to the test's own list, while open() takes a copy for the
        // picker.
        grid->setPending(&list);
        grid->setFocus();
        for (const auto& [column, keys] :
             {std::pair{int(InvoiceNo), QString("17")}, {int(WHTaxRt), QString("2")}}) {
            grid->setCurrentIndex(grid->lines()->index(2, column));
            typeKeys(keys);
            pressKey(Qt::Key_Return);
        }
        // Invoice 17 has 800 open, and 2 percent of that is 16.
        ASSERT_DOUBLE_EQ(grid->lines()->number(2, WHTax), 16);
        // The choice goes to the caller's current line, so row 2 is made current again. Clearing
        // the counter drops the signals raised by the typing above.
        grid->setCurrentIndex(grid->lines()->index(2, InvoiceNo));
        recomputed = 0;
    };
    open(ReceiptType, list);

    // Down moves from the first item, 17, to the second, 18.
    pressKey(Qt::Key_Down);
    pressKey(Qt::Key_Return);
    EXPECT_FALSE(picker->isVisible()) << "choosing closes the picker";
    EXPECT_EQ(cell(2, InvoiceNo).toInt(), 18);
    EXPECT_EQ(cell(2, InvoiceDate).toDate(), QDate(2026, 7, 2));
    // The whole open balance of invoice 18 becomes the payment. The tax of 16 worked out for
    // invoice 17 goes to 0, although the rate of 2 remains.
    EXPECT_DOUBLE_EQ(grid->lines()->number(2, TotPayment), 300);
    EXPECT_DOUBLE_EQ(grid->lines()->number(2, Payment), 300);
    EXPECT_DOUBLE_EQ(grid->lines()->number(2, WHTaxRt), 2) << "the rate stays";
    EXPECT_DOUBLE_EQ(grid->lines()->number(2, WHTax), 0);
    EXPECT_EQ(cell(2, PartyCode).toInt(), 21010003);
    EXPECT_GT(recomputed, 0) << "the caller's totals follow";
}

TEST_F(PendingPickerTest, ADoubleClickedBillWithoutTheVendorsNumberIsStillSettled)
{
    open(PaymentType, threeOpen());
    QTableView* view = picker->grid();
    // visualRect() answers in viewport coordinates, so the mouse events below go to the viewport
    // and not to the view itself.
    const QRect second = view->visualRect(view->model()->index(1, 2));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, second.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_FALSE(picker->isVisible());
    // With no vendor number to show, DocNo still ties the line to its bill, and the line counts as
    // used.
    EXPECT_TRUE(cell(0, InvoiceNo).toString().isEmpty());
    EXPECT_EQ(cell(0, DocNo).toInt(), 18);
    EXPECT_EQ(grid->lines()->lines().size(), 1);
}

TEST_F(PendingPickerTest, NothingIsWrittenWithoutAChoice)
{
    open(ReceiptType, Recordset(Columns, {}));
    EXPECT_EQ(picker->countText(), "0 Invoices");
    EXPECT_EQ(picker->totalText("BalTxt"), "0.00");
    pressKey(Qt::Key_Return);
    EXPECT_TRUE(picker->isVisible()) << "an empty list keeps the picker open";

    open(ReceiptType, threeOpen());
    picker->close();
    EXPECT_TRUE(grid->lines()->lines().isEmpty());
    // The counter was not cleared between the two open() calls, so this covers the empty list as
    // well.
    EXPECT_EQ(recomputed, 0);
}
