/*
 * Drives the account ledger window through clicks and keystrokes and compares its labels, grid,
 * print documents and xlsx files with figures worked out by a LedgerBook. The fixture writes that
 * book to the test database and prepares the shared ctx, but leaves opening the window to each
 * test, so rows, cached lists and ctx fields can be changed first. A test then picks an account,
 * may set a period as day offsets from the year's start, and presses Display, Print or Excel.
 * Message, preview, opener and host recorders capture what would otherwise leave the window, so
 * refusals and failures can be checked too.
 */
#include "reports/ledgers/AccLedgers.h"

#include "print/PrintRecorders.h"
#include "reports/ledgers/LedgerBook.h"
#include "shell/CachedLists.h"
#include "support/DbFixture.h"
#include "support/OneWindowFixture.h"
#include "support/RecordingHost.h"
#include "support/Typing.h"
#include "support/Widgets.h"
#include "support/XlsxReader.h"
#include "support/YearEndCases.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace {

class AccLedgersTest : public OneWindowFixture<AccLedgers>
{
protected:
    // The account list is cached, so it is reloaded once the base SetUp has run and the book is
    // written. A test that adds accounts later must reload it again before opening the window.
    void SetUp() override
    {
        DbFixture::SetUp();
        book = LedgerBook::sample();
        book.write(db, ctx.FYID, ctx.FYStart);
        CachedLists::reloadAccList(ctx);
        ctx.Host = &host;
        ctx.CurrencySymbol = "Rs.";
    }
    void open() { openWindow(900, 600); }
    // Pending events are processed between taking the focus and typing, so the box has dealt with
    // gaining focus before the first key arrives. Tab then leaves the box, which ends the entry as
    // a user would.
    void chooseAccount(const QString& code)
    {
        child<QLineEdit>("ACodeTxt")->setFocus();
        QCoreApplication::processEvents();
        typeKeys(code);
        pressKey(Qt::Key_Tab);
    }
    // Days count from the year's start, so 0 is its first day and setPeriod(6, 22) covers the
    // seventh to the twenty-third. May be called again on an open window to change the period.
    void setPeriod(int fromDay, int toDay)
    {
        auto* opt = child<QCheckBox>("DateOpt");
        // Clicking toggles, so a box already ticked is left alone; a second call would otherwise
        // switch the period off. The click lands near the left edge because a check box reacts on
        // its indicator and label, and the middle of a wide one may be empty.
        if (!opt->isChecked())
            QTest::mouseClick(opt, Qt::LeftButton, {}, QPoint(5, opt->height() / 2));
        child<QDateEdit>("LedgerDt0")->setDate(ctx.FYStart.addDays(fromDay));
        child<QDateEdit>("LedgerDt1")->setDate(ctx.FYStart.addDays(toDay));
    }
    void click(const char* button) { QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton); }
    // Reads the display text, formatted as the user sees it. A row or column outside the model
    // reads as an empty string, so check the row count before expecting an empty cell.
    QString cell(int row, int column) const
    {
        return child<QTableView>("LedgerGrid")->model()->index(row, column).data().toString();
    }

    LedgerBook book;
    RecordingHost host;
    PreviewRecorder previews;
};

TEST_F(AccLedgersTest, DisplayShowsBroughtForwardLinesAndTotalsOfThePeriod)
{
    open();
    chooseAccount("10001001");
    EXPECT_EQ(text("Acc"), "Cash in Hand");
    setPeriod(6, 22);
    click("ViewBttn");
    EXPECT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join('|').toStdString();

    // Takes the same account and day offsets as the window, with true for a limited period, and
    // gives signed amounts: debit is positive, credit negative.
    const LedgerBook::Expected e = book.expected(10001001, true, 6, 22);
    EXPECT_EQ(text("OBLbl1"), "Balance Brought Forward  ");
    // The window shows magnitudes and names the side in a separate label, hence the abs here and
    // for the balances below.
    EXPECT_EQ(text("OBLbl2"), QString::number(std::abs(e.opening), 'f', 2));
    EXPECT_EQ(text("OBLbl3"), "Debit");
    // Stops the test on a mismatch, since the cells read below, the last row's above all, rely on
    // this count.
    ASSERT_EQ(child<QTableView>("LedgerGrid")->model()->rowCount(), e.listed.size());
    // Date, number, reference, description, debit, credit, balance, status.
    EXPECT_EQ(cell(0, 0), ctx.FYStart.addDays(10).toString("dd-MM-yy"));
    EXPECT_EQ(cell(0, 1), "CR 3");
    EXPECT_EQ(cell(0, 2), "00003");
    EXPECT_EQ(cell(0, 4), "") << "an empty side shows empty";
    EXPECT_EQ(cell(0, 5), "250.00");
    const int last = int(e.listed.size()) - 1;
    EXPECT_EQ(cell(last, 6), QString::number(std::abs(e.running.last()), 'f', 2));
    EXPECT_EQ(cell(last, 7), "Credit");
    EXPECT_EQ(text("TotalDr"), QString::number(e.debit, 'f', 2));
    EXPECT_EQ(text("TotalCr"), QString::number(e.credit, 'f', 2));
    // The same signed sum the grid runs through line by line. A negative result is shown without
    // its sign and with "Credit" as the status.
    const double closing = e.opening + e.debit - e.credit;
    EXPECT_EQ(text("Balance"), QString::number(std::abs(closing), 'f', 2));
    EXPECT_EQ(text("Status"), "Credit");
    // The long form of the first line's "CR 3", present right after Display without any line
    // having been clicked.
    EXPECT_EQ(text("TranType"), "Customer Receipt No. 3");
    EXPECT_EQ(text("TtlLbl"), "Totals Rs.");

    // A period without lines: the brought-forward amount stands as the balance, no side.
    setPeriod(100, 120);
    click("ViewBttn");
    EXPECT_EQ(child<QTableView>("LedgerGrid")->model()->rowCount(), 0);
    // A run that finds no lines still shows totals as zero; blank totals are what a failed run
    // leaves.
    EXPECT_EQ(text("TotalDr"), "0.00");
    EXPECT_EQ(text("Status"), "");
    EXPECT_FALSE(text("Balance").isEmpty());
}

TEST_F(AccLedgersTest, NoAccountIsRefusedWithTheButtonsOwnWords)
{
    open();
    const struct
    {
        const char* button;
        const char* text;
    } cases[] = {{"ViewBttn", "Select a valid account to view ledger."},
                 {"PrintBttn", "Select a valid account to print ledger."},
                 {"ExcelBttn", "Select a valid account to view ledger."}};
    OpenerRecorder opened;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        msgs.clear();
        // Letters typed into the code box and left with Tab, without taking a row from the list,
        // choose no account.
        chooseAccount("cash");
        click(c.button);
        EXPECT_EQ(msgs.titles(), QStringList{"Select Account"});
        EXPECT_EQ(msgs.texts(), QStringList{c.text});
        // The focus returns to the code box so the user can correct the entry at once.
        EXPECT_EQ(QApplication::focusWidget(), child<QWidget>("ACodeTxt"));
    }
    // Checked after the loop, so it covers the three buttons together: a refused run neither
    // previews a document nor opens a sheet.
    EXPECT_TRUE(previews.documents.isEmpty());
    EXPECT_TRUE(opened.paths.isEmpty());
}

// A new user picks a customer by name: part of the name typed into the code box or into the
// name box, then the row taken with Down and Return or with a click. The code and the name are
// filled and Display shows that account's ledger, also when another account bears the same name.
TEST_F(AccLedgersTest, AnAccountPickedByNameFromTheListIsShown)
{
    // Two accounts share one name and differ in code, so a pick resolved by name alone would show
    // the wrong ledger in some of the cases.
    db.exec("INSERT INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID) VALUES"
            " (12001002, 'Metro Mart', 120, 12001), (12001003, 'Metro Mart', 120, 12001)");
    // SetUp filled the cached list before these rows existed, so it is loaded again, and before
    // the window opens.
    CachedLists::reloadAccList(ctx);
    LedgerBook metro;
    // Each account gets one line with its own number, 801 or 802. The description in the grid then
    // proves which of the two namesakes was shown.
    metro.lines = {{32, 801, 5, 12001002, 100, 0}, {32, 802, 6, 12001003, 200, 0}};
    metro.write(db, ctx.FYID, ctx.FYStart);
    open();
    auto* list = child<QListWidget>("AccCodeList");
    const struct
    {
        const char* box; // typed into
        const char* typed;
        int row;    // of the narrowed list
        bool click; // else Down to the row and Return
        const char* code;
        const char* line; // the description of the account's one line
    } cases[] = {
        {"Acc", "metro", 0, false, "12001002", "line 801"},
        {"Acc", "Metro M", 1, false, "12001003", "line 802"},
        {"Acc", "mart", 1, true, "12001003", "line 802"},
        {"ACodeTxt", "Metro", 0, true, "12001002", "line 801"},
        {"ACodeTxt", "Metro", 1, false, "12001003", "line 802"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed);
        msgs.clear();
        QTest::mouseClick(child<QLineEdit>(c.box), Qt::LeftButton);
        // Selecting the old text makes the typed letters replace it instead of being added to the
        // previous pick.
        pressKey(Qt::Key_A, Qt::ControlModifier); // the box may have kept the focus since the last run
        typeKeys(c.typed);
        ASSERT_TRUE(list->isVisible());
        // Each typed text must narrow the list to the same two rows, in code order, whatever its
        // case and whether it starts the name or, like "mart", sits inside it.
        ASSERT_EQ(listTexts(list), (QStringList{"12001002  Metro Mart", "12001003  Metro Mart"}));
        if (c.click) {
            clickListRow(list, c.row);
        } else {
            // The first Down moves from the box onto row 0 and each further one goes a row lower,
            // so row 1 takes two presses.
            pressKey(Qt::Key_Down);
            for (int r = 0; r < c.row; ++r)
                pressKey(Qt::Key_Down);
            pressKey(Qt::Key_Return);
        }
        EXPECT_EQ(text("ACodeTxt").toStdString(), c.code);
        EXPECT_EQ(text("Acc").toStdString(), "Metro Mart");
        EXPECT_FALSE(list->isVisible());
        click("ViewBttn");
        EXPECT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join('|').toStdString();
        ASSERT_EQ(child<QTableView>("LedgerGrid")->model()->rowCount(), 1);
        EXPECT_EQ(cell(0, 3).toStdString(), c.line);
    }
}

// A name typed into the name box without a pick is no account: leaving the box puts back the
// name of the account in the code box, and Display asks for one.
TEST_F(AccLedgersTest, ANameTypedWithoutAPickChoosesNoAccount)
{
    open();
    QTest::mouseClick(child<QLineEdit>("Acc"), Qt::LeftButton);
    // Even the full, exact name of an existing account does not count as a choice while no row has
    // been taken.
    typeKeys("Cash in Hand");
    click("ViewBttn");
    EXPECT_EQ(msgs.texts(), QStringList{"Select a valid account to view ledger."});
    EXPECT_EQ(text("Acc"), "");
    EXPECT_EQ(text("ACodeTxt"), "");

    msgs.clear();
    chooseAccount("10001001");
    QTest::mouseClick(child<QLineEdit>("Acc"), Qt::LeftButton);
    typeKeys("Walk");
    // Escape restores the chosen account's name while the box still has the focus. The second
    // "Walk" is abandoned by pressing Display instead, which must restore the name too and still
    // show the ledger.
    pressKey(Qt::Key_Escape);
    EXPECT_EQ(text("Acc"), "Cash in Hand");
    typeKeys("Walk");
    click("ViewBttn");
    EXPECT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join('|').toStdString();
    EXPECT_EQ(text("Acc"), "Cash in Hand");
    EXPECT_EQ(text("ACodeTxt"), "10001001");
}

// Opened by a balance window for an account: the whole year, whose last balance is the year's.
TEST_F(AccLedgersTest, OpenedForAnAccountShowsItsYear)
{
    // The request is handed over through ctx, so it has to be in place before the window opens.
    // Opening clears both flags, so a later opening is not taken for the same request.
    ctx.BOpen = true;
    ctx.AccCodeRef = "10001001";
    ctx.LOpen = true;
    open();
    EXPECT_FALSE(ctx.BOpen);
    EXPECT_FALSE(ctx.LOpen);
    const LedgerBook::Expected e = book.expected(10001001, false, 0, 0);
    ASSERT_EQ(child<QTableView>("LedgerGrid")->model()->rowCount(), e.listed.size());
    // For the whole year the opening balance is an ordinary first line, so the brought-forward
    // label stays empty.
    EXPECT_EQ(cell(0, 1), "OB 1") << "the opening lines come first";
    EXPECT_EQ(text("OBLbl1"), "");
    EXPECT_FALSE(child<QCheckBox>("DateOpt")->isChecked());
    // The year's balance reaches nil on the petty payment: nil reads "Debit".
    int nil = -1;
    // Sums of doubles may miss zero by a tiny residue, so anything under half a cent counts as
    // nil. The last such row is kept, and the line after it must turn to credit.
    for (int r = 0; r < e.running.size(); ++r)
        if (std::abs(e.running[r]) < 0.005)
            nil = r;
    ASSERT_GE(nil, 0);
    EXPECT_EQ(cell(nil, 6), "0.00");
    EXPECT_EQ(cell(nil, 7), "Debit");
    EXPECT_EQ(cell(nil + 1, 7), "Credit");
    EXPECT_EQ(text("Balance"), QString::number(std::abs(e.running.last()), 'f', 2));
}

// Return or a double-click on a line opens its document under its right; the ledger stays.
TEST_F(AccLedgersTest, ALineOpensItsDocumentAndTheLedgerStays)
{
    open();
    chooseAccount("10001001");
    setPeriod(0, 40);
    click("ViewBttn");
    auto* grid = child<QTableView>("LedgerGrid");
    const LedgerBook::Expected e = book.expected(10001001, true, 0, 40);
    // Finds a line of type 32, the type that opens the sale invoice window; with several, the last
    // one is used.
    int sale = -1;
    for (int r = 0; r < e.listed.size(); ++r)
        if (e.listed[r]->type == 32)
            sale = r;
    ASSERT_GE(sale, 0);
    // Return goes to the widget with the focus, so the grid must have it before the key is
    // pressed.
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(sale, 1));
    pressKey(Qt::Key_Return);
    EXPECT_EQ(host.broughtUp, QStringList{"SaleInvoicesSimple"});
    // The document to open travels through ctx: its number in LedgerRef, with LOpen set beside it.
    EXPECT_EQ(ctx.LedgerRef, e.listed[sale]->tranNo);
    EXPECT_TRUE(ctx.LOpen);
    EXPECT_EQ(grid->currentIndex().row(), sale) << "back in the ledger, on the same line";
    EXPECT_EQ(grid->model()->rowCount(), e.listed.size());

    // An operator without the sale invoice right is told, and nothing opens.
    db.exec("UPDATE userrights SET Operator1 = 1 WHERE RightID = 94");
    loginAs(2);
    // The first opening left its traces in the host and in ctx; they are cleared so the checks
    // below speak for the second attempt alone.
    host.broughtUp.clear();
    ctx.LOpen = false;
    const QRect at = grid->visualRect(grid->model()->index(sale, 3));
    // Mouse events of an item view go to its viewport, where visualRect's coordinates apply. The
    // plain click comes first because the view accepts a double click on the cell that was pressed
    // before it.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at.center());
    EXPECT_EQ(msgs.titles(), QStringList{"Not Allowed"});
    EXPECT_TRUE(host.broughtUp.isEmpty());
    EXPECT_FALSE(ctx.LOpen);
}

// Print follows the account and period set now, even when changed after the display, and
// prints what that run shows.
TEST_F(AccLedgersTest, PrintFollowsTheWindowAsItNowStands)
{
    open();
    chooseAccount("10001001");
    setPeriod(0, 400);
    click("ViewBttn");
    // The period is narrowed without pressing Display again, so the grid still holds the wider run
    // when Print is clicked.
    setPeriod(6, 40);
    click("PrintBttn");
    ASSERT_EQ(previews.documents.size(), 1);
    const Print::Document& doc = previews.documents[0];
    const Print::Page& page = doc.pages[0];
    const LedgerBook::Expected e = book.expected(10001001, true, 6, 40);
    auto item = [&page](const char* name) {
        const Print::PageItem* i = page.find(name);
        return i ? i->text : QStringLiteral("<none>");
    };
    EXPECT_EQ(item("LedgerCode"), "10001001");
    EXPECT_EQ(item("LedgerAcc"), "Cash in Hand");
    EXPECT_EQ(item("LedgerDate"), "Ledger For The Period From  " +
                                      ctx.FYStart.addDays(6).toString("MMMM dd, yyyy") + "  To  " +
                                      ctx.FYStart.addDays(40).toString("MMMM dd, yyyy"));
    EXPECT_EQ(item("Bal1"), "Balance Brought Forward  ");
    EXPECT_EQ(item("Bal2"), "1,070.00") << "thousands in print";
    EXPECT_EQ(item("Lbl1"), "Debit Rs.");
    // Expects one "Text2" per ledger line, with the whole period fitting on the first page.
    EXPECT_EQ(page.named("Text2").size(), e.listed.size());
    // Totals are looked up on the last page, since they follow the final line.
    const Print::Page& lastPage = doc.pages.last();
    const Print::PageItem* sumDr = lastPage.find("Function1");
    ASSERT_NE(sumDr, nullptr);
    EXPECT_EQ(sumDr->text, QLocale(QLocale::English).toString(e.debit, 'f', 2));
    const double closing = e.opening + e.debit - e.credit;
    const Print::PageItem* total1 = lastPage.find("Total1");
    ASSERT_NE(total1, nullptr);
    EXPECT_EQ(total1->text, QLocale(QLocale::English).toString(std::abs(closing), 'f', 2));
    EXPECT_EQ(text("TotalDr"), QString::number(e.debit, 'f', 2)) << "the window shows the printed run";
}

// Without a period the print and the sheet name the day the ledger runs to: today, or the
// year's last day once the year has ended.
TEST_F(AccLedgersTest, WithoutAPeriodTheHeadingEndsOnTodayOrTheYearsEnd)
{
    // The year's end is changed before each opening, and the window is destroyed at the end of
    // each round, so every case starts with a new one.
    for (const YearEndCase& c : yearEndCases()) {
        SCOPED_TRACE(c.what);
        ctx.FYEnd = c.yearEnd;
        // The preview recorder belongs to the fixture and keeps documents between rounds, so it is
        // emptied; the opener recorder is created anew each time.
        previews.documents.clear();
        OpenerRecorder opened;
        open();
        chooseAccount("10001001");
        click("PrintBttn");
        ASSERT_EQ(previews.documents.size(), 1);
        const Print::PageItem* date = previews.documents[0].pages[0].find("LedgerDate");
        ASSERT_NE(date, nullptr);
        EXPECT_EQ(date->text, "Ledger For The Period Ended On  " + c.named.toString("MMMM dd, yyyy"));
        click("ExcelBttn");
        ASSERT_EQ(opened.paths.size(), 1) << msgs.texts().join('|').toStdString();
        expectXlsxCells(
            xlsxSheet(opened.paths[0]),
            {{"A2", true, "Ledger For The Period Ended On " + c.named.toString("MMMM dd, yyyy")}});
        window.reset();
    }
}

// The sheet: titles, headings, the brought-forward row 5, lines from row 6 with the running
// balance, the totals two rows below the last line; codes and references as text.
TEST_F(AccLedgersTest, ExcelWritesTheLedgerAsShown)
{
    OpenerRecorder opened;
    open();
    chooseAccount("10001001");
    setPeriod(6, 40);
    click("ExcelBttn");
    ASSERT_EQ(opened.paths.size(), 1) << msgs.texts().join('|').toStdString();
    const auto c = xlsxSheet(opened.paths[0]);
    const LedgerBook::Expected e = book.expected(10001001, true, 6, 40);
    const int n = int(e.listed.size());
    // Lines start at row 6, so n of them end at row n + 5; row n + 6 stays blank and the totals
    // stand at n + 7. Two lines fill rows 6 and 7, with totals in row 9.
    const QString totalRow = QString::number(n + 7);
    // Each entry gives the cell, whether it holds text, and its value. The opening 1070 less the
    // first credit of 250 gives the 820 in G6.
    const QList<XlsxExpected> expected = {
        {"A1", true, "Cash in Hand"},
        {"A2", true,
         "Ledger For The Period From " + ctx.FYStart.addDays(6).toString("MMMM dd, yyyy") + " To " +
             ctx.FYStart.addDays(40).toString("MMMM dd, yyyy")},
        {"B4", true, "Tran No"},
        {"D5", true, "Balance Brought Forward  "},
        {"G5", false, "1070"},
        {"H5", true, "Debit"},
        {"B6", true, "CR 3"},
        {"C6", true, "00003"},
        {"F6", false, "250"},
        {"G6", false, "820"},
        {"H6", true, "Debit"},
        {"E" + totalRow, false, QString::number(e.debit)},
        {"F" + totalRow, false, QString::number(e.credit)},
        {"H" + totalRow, true, e.opening + e.debit - e.credit < 0 ? "Credit" : "Debit"},
    };
    expectXlsxCells(c, expected);
    EXPECT_FALSE(c.contains("E6")) << "an empty debit leaves its cell empty";
    EXPECT_FALSE(c.contains(QString("A%1").arg(n + 6)));
    EXPECT_TRUE(c.contains(QString("A%1").arg(n + 5)));
    QFile::remove(opened.paths[0]);
}

// Running sums of doubles carry residue; the sheet's amounts are the cents the grid shows, with
// two decimals, whatever the sums' binary tails.
TEST_F(AccLedgersTest, ExcelAmountsAreExactCents)
{
    db.exec("INSERT INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID)"
            " VALUES (12001099, 'Residue Traders', 120, 12001)");
    CachedLists::reloadAccList(ctx);
    LedgerBook residue;
    residue.lines = {{32, 901, 5, 12001099, 726000.53, 0}, {32, 902, 6, 12001099, 621.3, 0}};
    residue.write(db, ctx.FYID, ctx.FYStart);
    // Guards the premise: if these two amounts added up to a clean 726621.83 in binary, the test
    // would pass without proving any rounding.
    ASSERT_NE(QString::number(726000.53 + 621.3, 'g', 16), "726621.83") << "the sum must carry residue";
    OpenerRecorder opened;
    open();
    chooseAccount("12001099");
    setPeriod(0, 40);
    click("ExcelBttn");
    ASSERT_EQ(opened.paths.size(), 1) << msgs.texts().join('|').toStdString();
    const auto c = xlsxSheet(opened.paths[0]);
    // Column E holds debits and G the running balance: 726000.53, then 726621.83 after adding
    // 621.3. Row 9 is the totals row for two lines. The stored value stays "621.3"; the second
    // decimal comes from the cell's format.
    const struct
    {
        const char* ref;
        const char* value;
    } expected[] = {{"E6", "726000.53"}, {"G6", "726000.53"}, {"E7", "621.3"},
                    {"G7", "726621.83"}, {"E9", "726621.83"}, {"G9", "726621.83"}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.ref);
        ASSERT_TRUE(c.contains(e.ref));
        EXPECT_FALSE(c[e.ref].isText());
        EXPECT_EQ(c[e.ref].value.toStdString(), e.value);
        EXPECT_EQ(c[e.ref].format.toStdString(), XlsxExport::MoneyFormat.toStdString());
    }
    QFile::remove(opened.paths[0]);
}

// A run that fails is told; the earlier run's figures neither stay on show nor get printed.
TEST_F(AccLedgersTest, AFailedRunLeavesNothingStaleAndPrintsNothing)
{
    open();
    chooseAccount("10001001");
    setPeriod(6, 22);
    click("ViewBttn");
    // Makes sure there is something on show that could go stale, or the checks after the failure
    // would prove nothing.
    ASSERT_GT(child<QTableView>("LedgerGrid")->model()->rowCount(), 0);
    ASSERT_FALSE(text("OBLbl2").isEmpty());

    // Renaming a table the ledger reads makes the next run fail in the database while the window
    // stays open.
    db.exec("ALTER TABLE TranType RENAME TO TranTypeAway");
    click("PrintBttn");
    EXPECT_EQ(msgs.titles(), QStringList{"Accounts Ledgers"});
    EXPECT_TRUE(previews.documents.isEmpty());
    EXPECT_EQ(child<QTableView>("LedgerGrid")->model()->rowCount(), 0);
    for (const char* shown : {"OBLbl1", "OBLbl2", "OBLbl3", "TotalDr", "TotalCr", "Balance", "Status"})
        EXPECT_EQ(text(shown), "") << shown;
    // A failed run must leave the buttons usable, so the user can try again.
    for (const char* button : {"ViewBttn", "PrintBttn", "ExcelBttn"})
        EXPECT_TRUE(child<QPushButton>(button)->isEnabled()) << button;

    // With the table back, the same window prints without being reopened or given its account and
    // period again.
    db.exec("ALTER TABLE TranTypeAway RENAME TO TranType");
    msgs.clear();
    click("PrintBttn");
    EXPECT_TRUE(msgs.calls().isEmpty());
    EXPECT_EQ(previews.documents.size(), 1);
}

} // namespace
