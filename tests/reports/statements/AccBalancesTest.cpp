/*
 * Drives the account balances window through its own controls and checks what reaches the grids,
 * the total boxes, the print preview, the Excel sheet and the ledger window. The fixture opens the
 * window on a small book, and its helpers click and type by control name. Recorders collect the
 * previews and the paths of written sheets, while MakingHost notes which windows were asked for.
 * Both shapes of the report, DetailGrid2 with two amount columns and DetailGrid with opening and
 * closing balances, are tested against the same run.
 */
#include "reports/statements/AccBalances.h"

#include "devtools/SmallBook.h"
#include "print/Format.h"
#include "print/PrintRecorders.h"
#include "reports/ledgers/LedgerBook.h"
#include "shell/CachedLists.h"
#include "support/ColumnWidths.h"
#include "support/MakingHost.h"
#include "support/Widgets.h"
#include "support/XlsxReader.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

namespace {

class AccBalancesTest : public SmallBook
{
public:
    // The account list is loaded and the host set before open(), so the window is built on a
    // complete context.
    void SetUp() override
    {
        SmallBook::SetUp();
        CachedLists::reloadAccList(ctx);
        ctx.Host = &host;
        open();
    }
    // The window is destroyed first, while the context it was built on is still set up.
    void TearDown() override
    {
        window.reset();
        SmallBook::TearDown();
    }

    // Can be called again within a test for a window in its opening state. The new window is built
    // before the old one is destroyed, and pointers taken from control() before the call are then
    // dangling.
    void open()
    {
        window = std::make_unique<AccBalances>(ctx);
        window->show();
        QApplication::setActiveWindow(window.get());
    }

    template <class T = QWidget> T* control(const char* name) const
    {
        return namedChild<T>(window.get(), name);
    }
    void click(const char* name) { QTest::mouseClick(control(name), Qt::LeftButton); }
    void choose(const char* option)
    {
        auto* b = control<QAbstractButton>(option);
        // A radio button or check box can be wider than its label, and Qt ignores a click beyond
        // the label; five pixels from the left edge hits the indicator.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, b->height() / 2));
    }
    // Types a code into a box and leaves it with Tab, as a user does.
    void typeCode(const char* box, const QString& code)
    {
        auto* edit = control<QLineEdit>(box);
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClicks(edit, code);
        QTest::keyClick(edit, Qt::Key_Tab);
    }
    // Unlike typeCode(), leaves the focus in the box; it moves only with the next click elsewhere.
    void typeInto(const char* box, const QString& text)
    {
        auto* combo = control<QComboBox>(box);
        QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
        QTest::keyClicks(combo->lineEdit(), text);
    }
    QStringList gridCodes(const char* grid) const
    {
        QStringList out;
        const QAbstractItemModel* m = control<QTableView>(grid)->model();
        // A model may hand out its rows in portions, and rowCount() counts only those fetched so
        // far, so the rest is fetched before the codes are read.
        while (m->canFetchMore({}))
            const_cast<QAbstractItemModel*>(m)->fetchMore({});
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, 0).data().toString();
        return out;
    }
    QString text(const char* box) const { return control<QLineEdit>(box)->text(); }

    // Built from the base class's ctx, which exists before the members do. Being declared before
    // window, it also outlives it.
    MakingHost host{ctx};
    std::unique_ptr<AccBalances> window;
};

// Runs three buttons against four faulty selections, twelve rounds in all. Each round expects
// exactly one message, the focus on the control at fault, and no rows, preview or sheet.
TEST_F(AccBalancesTest, EachButtonChecksTheSelectionInOrder)
{
    struct Case
    {
        const char* name;
        // Takes the fixture as an argument, so the lambdas in the table need no capture and act on
        // the window opened for their round.
        std::function<void(AccBalancesTest&)> set;
        const char* title;
        const char* view; // the text for Display and Excel; Print says "print" for "view"
        const char* focus;
    };
    const Case cases[] = {
        {"sub type ticked, none chosen",
         [](AccBalancesTest& t) {
             // The main type is valid here, so the missing sub type is the only fault left to
             // report.
             t.choose("SelectOpt");
             t.typeInto("Acc", "Customers (Current Assets)");
             t.choose("SubTypeOpt");
         },
         "Select Sub Account Type", "Select sub account type to view balances.", "SubList"},
        {"no main type",
         [](AccBalancesTest& t) {
             t.choose("SelectOpt");
             t.typeInto("Acc", "Nothing such");
         },
         "Select Main Account Type", "Select main account type to view balances.", "Acc"},
        {"range without a start", [](AccBalancesTest& t) { t.choose("RangeOpt"); }, "Select Account Code",
         "Select account code to start from.", "CodeFrom"},
        {"range without an end",
         [](AccBalancesTest& t) {
             t.choose("RangeOpt");
             // A code that the chart has, so the check of the start passes and the end code is the
             // one refused.
             t.typeCode("CodeFrom", "12001002");
             t.typeCode("CodeTo", "99999999"); // not in the chart: emptied
         },
         "Select Account Code", "Select account code to end at.", "CodeTo"},
    };
    for (const char* button : {"ViewBttn", "PrintBttn", "ExcelBttn"})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(button) + ": " + c.name);
            open();
            PreviewRecorder previews;
            OpenerRecorder sheets;
            c.set(*this);
            // Cleared after the selection is made, so only what the button itself says is counted.
            msgs.clear();
            click(button);
            QString expected = c.view;
            // "Select main account type to view balances." becomes "... to print balances."; the
            // two range texts do not contain "to view" and stay the same for every button.
            if (std::string(button) == "PrintBttn")
                expected.replace("to view", "to print");
            EXPECT_EQ(msgs.titles(), QStringList{c.title});
            EXPECT_EQ(msgs.texts(), QStringList{expected});
            EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(),
                      c.focus);
            EXPECT_TRUE(gridCodes("DetailGrid2").isEmpty());
            EXPECT_TRUE(previews.documents.isEmpty());
            EXPECT_TRUE(sheets.paths.isEmpty());
            EXPECT_TRUE(control<QPushButton>("ViewBttn")->isEnabled());
        }
}

TEST_F(AccBalancesTest, DisplayFillsBothShapesWithTheirTotals)
{
    EXPECT_TRUE(control("DetailGrid2")->isVisible());
    EXPECT_FALSE(control("DetailGrid")->isVisible());
    click("ViewBttn");
    EXPECT_TRUE(msgs.calls().isEmpty());
    const TrialBalance::Result& r = window->result();
    QStringList codes;
    for (const TrialBalance::Account& a : r.two)
        codes << QString::number(a.code);
    // Without this, two empty lists would match and the comparison below would prove nothing.
    ASSERT_FALSE(codes.isEmpty());
    EXPECT_EQ(gridCodes("DetailGrid2"), codes);
    // A trial balance must have equal sides; the boxes are compared as text, so they must agree as
    // displayed.
    EXPECT_EQ(text("TDr"), text("TCr"));
    EXPECT_EQ(text("TDr"), Format::number(r.twoDebits, "0.00; (0.00)"));

    // The other shape is there at once, without a new run.
    choose("TrialOpt0");
    EXPECT_TRUE(control("DetailGrid")->isVisible());
    EXPECT_FALSE(control("LedgerTotals2")->isVisible());
    EXPECT_EQ(gridCodes("DetailGrid"), codes);
    // Debits and credits cancel over the whole chart, so the closing balance is zero and is worded
    // as a debit.
    EXPECT_EQ(text("CloseBalance"), "0.00  Debit ");
    EXPECT_EQ(text("OpenBalance"), r.openText());
}

// A print follows its own run: a main type, then other dates, each printing what it computed.
TEST_F(AccBalancesTest, APrintShowsTheFiguresOfItsOwnRun)
{
    PreviewRecorder previews;
    choose("SelectOpt");
    typeInto("Acc", "Customers (Current Assets)");
    choose("TrialOpt0");
    // Display is not clicked in this test, so the figures can only come from the run that Print
    // starts.
    control<QDateEdit>("BalDt1")->setDate(ctx.FYStart.addMonths(2));
    click("PrintBttn");
    ASSERT_EQ(previews.documents.size(), 1);
    control<QDateEdit>("BalDt1")->setDate(ctx.FYEnd);
    click("PrintBttn");
    ASSERT_EQ(previews.documents.size(), 2);
    for (const Print::Document& doc : previews.documents) {
        EXPECT_EQ(doc.pages.first().find("ReportLabel")->text, "Accounts Balances");
        // The first three digits of an account code are its main type, so an account of another
        // type in the print would show here.
        for (const Print::Page& p : doc.pages)
            for (const Print::PageItem* code : p.named("AccCode"))
                EXPECT_TRUE(code->text.startsWith("120")) << code->text.toStdString();
    }
    // The second print's totals are the boxes' after it, and differ from the first's.
    EXPECT_EQ(previews.documents[1].pages.last().find("OBLbl")->text, text("OpenBalance"));
    EXPECT_EQ(previews.documents[1].pages.last().find("CBLbl")->text, text("CloseBalance"));
    // The first document must still hold the figures for its earlier date after the second run has
    // refilled the boxes.
    EXPECT_NE(previews.documents[0].pages.last().find("CBLbl")->text, text("CloseBalance"));
    EXPECT_TRUE(control<QPushButton>("PrintBttn")->isEnabled());
}

// Exports the same four accounts in each shape. Headings are in row 4 and accounts start in row 5,
// so four accounts fill rows 5 to 8 and the totals stand in row 4 + 6 = 10.
TEST_F(AccBalancesTest, ExcelWritesWhatTheWindowShows)
{
    OpenerRecorder sheets;
    choose("RangeOpt");
    typeCode("CodeFrom", "12001002");
    typeCode("CodeTo", "12001005");
    for (const char* shape : {"TrialOpt1", "TrialOpt0"}) {
        SCOPED_TRACE(shape);
        choose(shape);
        click("ExcelBttn");
        ASSERT_FALSE(sheets.paths.isEmpty());
        const QHash<QString, XlsxCell> cells = xlsxSheet(sheets.paths.last());
        const QStringList codes = gridCodes(std::string(shape) == "TrialOpt1" ? "DetailGrid2" : "DetailGrid");
        // Both ends of the range are included: 12001002 to 12001005 gives four accounts.
        ASSERT_EQ(codes.size(), 4);
        EXPECT_EQ(cells.value("A1").value, "Trial Balance");
        const bool six = std::string(shape) == "TrialOpt0";
        EXPECT_EQ(cells.value("A2").value,
                  six ? "From " + Format::date(ctx.FYStart, "mmmm dd, yyyy") + " To " +
                            Format::date(control<QDateEdit>("BalDt1")->date(), "mmmm dd, yyyy")
                      : "As On " + Format::date(control<QDateEdit>("BalDt1")->date(), "mmmm dd, yyyy"));
        EXPECT_EQ(cells.value("A4").value, "Acc Code");
        for (int i = 0; i < codes.size(); ++i) {
            // Codes must be text cells, or a spreadsheet would treat them as amounts.
            EXPECT_TRUE(cells.value(QString("A%1").arg(5 + i)).isText());
            EXPECT_EQ(cells.value(QString("A%1").arg(5 + i)).value, codes[i]);
        }
        // Customers owe: each row's debit balance is a number; the totals row holds the boxes' texts.
        if (six) {
            EXPECT_FALSE(cells.value("G5").isText());
            EXPECT_EQ(cells.value("H4").value, "Status");
            EXPECT_EQ(cells.value(QString("G%1").arg(codes.size() + 6)).value, text("CloseBalance"));
        } else {
            EXPECT_FALSE(cells.value("C5").isText());
            // The credit cell of an account with a debit balance is absent, not zero.
            EXPECT_FALSE(cells.contains("D5"));
            EXPECT_EQ(cells.value(QString("C%1").arg(codes.size() + 6)).value.toDouble(),
                      text("TDr").toDouble());
        }
        // The export writes a real file, so the test deletes it after reading.
        QFile::remove(sheets.paths.last());
    }
}

// Sums of doubles carry residue (726000.53 + 621.3); the sheet holds the cents, two decimals.
TEST_F(AccBalancesTest, ExcelAmountsAreExactCents)
{
    db.exec("INSERT INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID)"
            " VALUES (12001099, 'Residue Traders', 120, 12001)");
    // The list is cached, so it has to be read again before the code boxes are given the new
    // account.
    CachedLists::reloadAccList(ctx);
    LedgerBook residue;
    residue.lines = {{32, 901, 5, 12001099, 726000.53, 0}, {32, 902, 6, 12001099, 621.3, 0}};
    residue.write(db, ctx.FYID, ctx.FYStart);
    OpenerRecorder sheets;
    choose("RangeOpt");
    typeCode("CodeFrom", "12001099");
    typeCode("CodeTo", "12001099");
    const struct
    {
        const char* shape;
        // With one account the row is 5 and the totals row 1 + 6 = 7. G7 is left out because it
        // holds the closing box's text, not a number.
        QStringList refs; // the account's amount cells and the totals' number cells
    } cases[] = {{"TrialOpt1", {"C5", "C7"}}, {"TrialOpt0", {"E5", "G5", "E7"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shape);
        choose(c.shape);
        click("ExcelBttn");
        ASSERT_FALSE(sheets.paths.isEmpty()) << msgs.texts().join('|').toStdString();
        const QHash<QString, XlsxCell> cells = xlsxSheet(sheets.paths.last());
        for (const QString& ref : c.refs) {
            SCOPED_TRACE(ref.toStdString());
            ASSERT_TRUE(cells.contains(ref));
            EXPECT_FALSE(cells[ref].isText());
            // Compared as text, so a single digit beyond the cents fails, which a comparison of
            // doubles with a tolerance would let pass.
            EXPECT_EQ(cells[ref].value.toStdString(), "726621.83");
            EXPECT_EQ(cells[ref].format.toStdString(), XlsxExport::MoneyFormat.toStdString());
        }
        QFile::remove(sheets.paths.last());
    }
}

// Neither shape cuts a heading or an account name beside empty space: every column fits its
// texts and the names take what is left of the grid's width.
TEST_F(AccBalancesTest, EveryColumnShowsItsTextsWhole)
{
    // The long name makes the name column need real width; the doubled quote is SQL's way of
    // writing one apostrophe.
    db.exec("UPDATE AccLevel3 SET AccName = 'Owner''s Capital Account of the Proprietor' WHERE AccCode = "
            "12001002");
    CachedLists::reloadAccList(ctx);
    window->resize(1200, 700);
    click("ViewBttn");
    ASSERT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join('|').toStdString();
    for (const char* shape : {"TrialOpt1", "TrialOpt0"}) {
        SCOPED_TRACE(shape);
        choose(shape);
        // Lets pending layout and resize events run, so the widths measured are those of the shape
        // now shown.
        QCoreApplication::processEvents();
        const auto* grid =
            control<QTableView>(std::string(shape) == "TrialOpt1" ? "DetailGrid2" : "DetailGrid");
        ASSERT_TRUE(grid->isVisible());
        // Makes sure the row with the long name is among those measured.
        ASSERT_TRUE(
            gridCodes(std::string(shape) == "TrialOpt1" ? "DetailGrid2" : "DetailGrid").contains("12001002"));
        for (int c = 0; c < grid->model()->columnCount(); ++c) {
            SCOPED_TRACE(grid->model()->headerData(c, Qt::Horizontal).toString().toStdString());
            EXPECT_GE(grid->columnWidth(c), textWidthNeeded(grid, c));
        }
        // Equal to the viewport means neither an empty strip at the right nor columns pushed out
        // of sight.
        EXPECT_EQ(shownColumnsWidth(grid), grid->viewport()->width());
    }
}

TEST_F(AccBalancesTest, ReturnOnAnAccountOpensItsLedger)
{
    // Before a run there is nothing to open.
    window->openLedger();
    EXPECT_TRUE(host.broughtUp.isEmpty());

    const QString denial = "You do not have access to " +
                           db.scalar("SELECT RightType FROM userrights WHERE RightID = 240").toString();
    // With Operator1 at 1 on right 240, user 2 is refused and user 1 is let through. The refusal
    // names the right by the text read from the table above.
    db.exec("UPDATE userrights SET Operator1 = 1 WHERE RightID = 240");
    for (int user : {2, 1}) {
        SCOPED_TRACE(user);
        loginAs(user);
        // After a login the same steps as in SetUp are repeated, so the window opens under the new
        // user.
        CachedLists::reloadAccList(ctx);
        ctx.Host = &host;
        open();
        click("ViewBttn");
        auto* grid = control<QTableView>("DetailGrid2");
        // Row index 2 is also the index into result().two below; the click makes it the current
        // row, which Return then acts on.
        const QModelIndex third = grid->model()->index(2, 1);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(third).center());
        // Messages and opened windows from the steps so far are dropped, leaving only the effect
        // of Return.
        msgs.clear();
        host.broughtUp.clear();
        QTest::keyClick(grid, Qt::Key_Return);
        if (user == 2) {
            EXPECT_EQ(msgs.titles(), QStringList{"Not Allowed"});
            EXPECT_EQ(msgs.texts(), QStringList{denial});
            EXPECT_TRUE(host.broughtUp.isEmpty());
            continue;
        }
        EXPECT_TRUE(msgs.calls().isEmpty());
        EXPECT_EQ(host.broughtUp, QStringList{"AccLedgers"});
        // The ledger took the hand-over as it loaded and shows the chosen account.
        const QString code = QString::number(window->result().two[2].code);
        EXPECT_EQ(ctx.AccCodeRef, code);
        QWidget* ledger = host.bringUp("AccLedgers");
        ASSERT_NE(ledger, nullptr);
        auto* codeBox = ledger->findChild<QLineEdit*>("ACodeTxt");
        ASSERT_NE(codeBox, nullptr);
        EXPECT_EQ(codeBox->text(), code);
        EXPECT_FALSE(ctx.BOpen);
    }
}

} // namespace
