/*
 * Drives the general journal window with clicks and keys, then checks both what it shows and which
 * rows reach the database. A test opens the window, types lines with typeLine or a whole voucher
 * with saveVoucher, and saves with Ctrl+S; voucherNo and legs read the stored result back.
 * Messages are collected in msgs, so an empty list means the window raised no objection. The later
 * tests cover printing, the account pick list and its timers, which are fired by hand instead of
 * waited for.
 */
#include "documents/journal/GeneralJournal.h"

#include "documents/cash/CashWindow.h"
#include "documents/sales/SaleInvoicesSimple.h"

#include "data/Database.h"
#include "documents/common/DocumentWindowFixture.h"
#include "documents/common/FindWindow.h"
#include "documents/common/LineGrid.h"
#include "documents/common/ReadAheadWatch.h"
#include "print/PrintRecorders.h"
#include "shell/AppContext.h"
#include "shell/CachedLists.h"
#include "shell/WindowRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

// Declared outside the unnamed namespace on purpose: inside it the name would have internal
// linkage and would not match the real definition.
void registerAllWindows(WindowRegistry& registry);

namespace {
using J = GeneralJournal;
}

// The journal window over a fresh data file, driven as a user drives it.
class GeneralJournalTest : public DocumentWindowFixture<GeneralJournal>
{
protected:
    void SetUp() override
    {
        // Must come first, as the lines below already use the db and ctx of the fixture.
        DocumentWindowFixture::SetUp();
        ctx.CurrencyName = QStringLiteral("Dollars");
        ctx.CurrencySymbol = QStringLiteral("$");
        // Written straight to the table, so the cached account list has to be reloaded before a
        // typed 50001009 is accepted. If the reload fails, the ASSERT in SetUp keeps the test body
        // from running.
        db.exec("INSERT INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID) VALUES (50001009, 'Rent', 500, "
                "50001)");
        ASSERT_TRUE(CachedLists::reloadAccList(ctx));
    }

    QString label(const QString& name) const { return get<QLabel>(name)->text(); }
    // The text the grid displays, such as "20.00", where cell() gives the value held.
    QString shown(int row, int column) const { return grid()->lines()->index(row, column).data().toString(); }

    // Types a line from its code cell: the code, Enter to the description (kept empty), Enter to
    // the debit, the debit, Enter to the credit, the credit, Enter on to the next line.
    void typeLine(int row, const QString& code, const QString& debit, const QString& credit) const
    {
        clickCell(row, J::AccCode);
        type(code);
        // Two Enters lead from the code to the description and the third to the debit. A test that
        // types a description of its own presses Enter twice and goes on from there.
        pressTimes(Qt::Key_Return, 3);
        type(debit);
        press(Qt::Key_Return);
        type(credit);
        press(Qt::Key_Return);
    }
    // A balanced voucher of one debit and one credit of the amount, saved with Ctrl+S.
    void saveVoucher(const QString& desc, const QString& amount)
    {
        // Needs an empty new voucher on screen, because it fills rows 0 and 1. A successful save
        // brings up the next new voucher, so calls can follow one another. It does not check that
        // the save went through; callers look at msgs for that.
        clickInto("Desc");
        type(desc);
        typeLine(0, "50001009", amount, "");
        typeLine(1, "10001001", "", amount);
        press(Qt::Key_S, Qt::ControlModifier);
    }
    // Turns the number the user sees (DocNo) into the key that joins a header to its lines
    // (TranNo). Type 41 is the journal voucher, and other document types may use the same DocNo.
    qint64 voucherNo(int docNo) const
    {
        return db.scalar("SELECT TranNo FROM Transactions WHERE TranType=41 AND DocNo=?", {docNo})
            .toLongLong();
    }
    // The lines of a voucher in the order of their keys, with columns parted by a colon and rows
    // by a bar. A NULL amount shows as nothing and a stored zero as 0, so "100:" is a debit with
    // an empty credit.
    std::string legs(qint64 tranNo) const
    {
        return joinedRows(QStringLiteral("SELECT AccCode, AccName, Desc, Debit, Credit FROM SubTransactions "
                                         "WHERE TranNo=%1 ORDER BY Serial")
                              .arg(tranNo));
    }
};

TEST_F(GeneralJournalTest, OpensOnANewVoucherAndIsRegisteredForItsMenuEntry)
{
    open();
    EXPECT_EQ(w->windowTitle(), "General Journal Voucher");
    EXPECT_EQ(label("Heading"), "GENERAL JOURNAL VOUCHER");
    EXPECT_EQ(box("DocNo"), "1");
    EXPECT_EQ(grid()->lines()->rowCount(), GeneralJournal::BlankRows);
    EXPECT_EQ(box("DTot"), "0.00");
    EXPECT_EQ(box("CTot"), "0.00");
    // Equal totals leave the label empty, and two zeros are equal.
    EXPECT_EQ(label("DiffLbl"), "");
    EXPECT_EQ(label("AmtWords"), "Dollars zero and 00/100 only.");
    // The padding is part of the header text, so the comparison includes the spaces.
    EXPECT_EQ(grid()->model()->headerData(J::Debit, Qt::Horizontal).toString(), "             Debit");

    WindowRegistry registry;
    registerAllWindows(registry);
    const WindowRegistry::Entry* entry = registry.find("GeneralJournal");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->kind, WindowRegistry::Kind::Child);
}

TEST_F(GeneralJournalTest, AVoucherTypedWithTheKeyboardIsSavedOnceByCtrlS)
{
    open();
    clickInto("Desc");
    type("March rent");
    // The amount is rounded when it is entered, not at the save: 100.004 becomes 100, and so it
    // balances the 100 typed on the next line.
    typeLine(0, "50001009", "100.004", "");
    EXPECT_EQ(cell(0, J::AccName).toString(), "Rent");
    EXPECT_EQ(cell(0, J::Debit).toDouble(), 100.0) << "kept at the cent it shows";
    // A description of its own on the second line.
    clickCell(1, J::AccCode);
    type("10001001");
    pressTimes(Qt::Key_Return, 2);
    type("paid in cash");
    pressTimes(Qt::Key_Return, 2);
    type("100");
    press(Qt::Key_Return);
    EXPECT_EQ(box("DTot"), "100.00");
    EXPECT_EQ(box("CTot"), "100.00");
    EXPECT_EQ(label("DiffLbl"), "");
    // An account and no amount: kept, with both sides empty.
    typeLine(2, "50001009", "", "");
    // The Enter after the credit moves on to the next row even when the line has no amount.
    EXPECT_EQ(grid()->currentIndex().row(), 3);

    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join(" / ").toStdString();
    EXPECT_EQ(
        joinedRows("SELECT DocNo, tramount, Desc, EmpID, \"Cancel\" FROM Transactions WHERE TranType=41"),
        "1:100:March rent:0:0");
    EXPECT_EQ(legs(voucherNo(1)), "50001009:Rent:March rent:100:|10001001:Cash in Hand:paid in cash::100|"
                                  "50001009:Rent:March rent::");
    EXPECT_EQ(box("DocNo"), "2") << "a new voucher follows";
    EXPECT_TRUE(w->AddMode);
}

// Each account is read ahead as it goes on a line, and the voucher's own rows with the first.
TEST_F(GeneralJournalTest, EachAccountIsReadAheadAsItGoesOnALine)
{
    // Created before the window opens, so that it sees the reads from the first one on.
    ReadAheadWatch watch;
    open();
    typeLine(0, "50001009", "100", "");
    typeLine(1, "10001001", "", "100");
    press(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join(" / ").toStdString();
    // The watch names a voucher by type, year and date, and an account by the same key with its
    // code added. The key is built from the stored row, so the test depends on no fixed date.
    const QString head =
        db.scalar("SELECT TranType || ':' || FYID || ':' || TranDate FROM Transactions WHERE TranNo = ?",
                  {voucherNo(1)})
            .toString();
    // One entry for each account in the order typed; neither the amounts nor the save add another.
    EXPECT_EQ(watch.accounts, (QStringList{head + ":50001009", head + ":10001001"}));
    // With its first account; the next voucher after the save is not begun yet.
    EXPECT_EQ(watch.documents, QStringList{head});
}

TEST_F(GeneralJournalTest, EntryRulesOfTheLines)
{
    open();
    // Refused codes leave the cell as it was, without a word.
    for (const QString code : {"99999999", "abc", "1000100"}) {
        // Three ways to be wrong: eight digits that are no account, letters, and 10001001 without
        // its last digit.
        SCOPED_TRACE(code.toStdString());
        clickCell(0, J::AccCode);
        type(code);
        press(Qt::Key_Return);
        EXPECT_TRUE(cell(0, J::AccCode).isNull());
    }
    EXPECT_TRUE(msgs.calls().isEmpty());

    // Nothing but the code on a line without an account.
    struct Refused
    {
        int column;
        QString text;
    };
    for (const Refused& r : {Refused{J::Desc, "Select account before entering description."},
                             Refused{J::Debit, "Select account before entering amount."},
                             Refused{J::Credit, "Select account before entering amount."}}) {
        msgs.clear();
        clickCell(0, r.column);
        // A single character is enough to bring the message; no Enter is pressed.
        type("5");
        ASSERT_EQ(msgs.calls().size(), 1);
        EXPECT_EQ(msgs.titles(), QStringList{"Select Account"});
        EXPECT_EQ(msgs.texts(), QStringList{r.text});
        EXPECT_TRUE(cell(0, r.column).isNull());
    }
    msgs.clear();

    struct Typed
    {
        const char* name;
        int column;
        QString typed;
        QVariant held; // null: refused, the cell keeps what it had
    };
    // The limit counts typed characters, including the point: "12345678901.50" has 14 and is
    // taken, one digit more is refused. Halves round away from zero on both sides, so 2.675
    // becomes 2.68 and -2.675 becomes -2.68.
    const Typed cases[] = {
        {"fourteen characters", J::Debit, "12345678901.50", 12345678901.5},
        {"fifteen characters", J::Debit, "123456789012.50", QVariant()},
        {"a half cent up", J::Debit, "2.675", 2.68},
        {"a half cent down, negative", J::Credit, "-2.675", -2.68},
        {"minus fifty", J::Debit, "-50", -50.0},
        {"not a number", J::Credit, "5x", QVariant()},
    };
    // Each case gets a fresh row. A line takes an amount on one side only, so a reused row could
    // refuse a credit because of an earlier debit.
    int row = 1;
    for (const Typed& c : cases) {
        SCOPED_TRACE(c.name);
        // The account goes in first, since without it the amount would be refused with a message.
        clickCell(row, J::AccCode);
        type("50001009");
        press(Qt::Key_Return);
        clickCell(row, c.column);
        type(c.typed);
        press(Qt::Key_Return);
        EXPECT_EQ(cell(row, c.column), c.held);
        ++row;
    }
    // Too long an amount and text that is no number are dropped silently, unlike an amount without
    // an account.
    EXPECT_TRUE(msgs.calls().isEmpty());

    // A line carries one side: typing into the other does nothing, even beside a zero.
    for (const int filled : {int(J::Debit), int(J::Credit)}) {
        const int other = filled == J::Debit ? J::Credit : J::Debit;
        clickCell(row, J::AccCode);
        type("50001009");
        press(Qt::Key_Return);
        clickCell(row, filled);
        type("0");
        press(Qt::Key_Return);
        clickCell(row, other);
        type("7");
        press(Qt::Key_Return);
        EXPECT_TRUE(cell(row, other).isNull());
        // A typed zero is held as 0.0 and not as an empty cell, which is why it blocks the other
        // side.
        EXPECT_EQ(cell(row, filled), 0.0);
        ++row;
    }
    EXPECT_TRUE(msgs.calls().isEmpty());
}

TEST_F(GeneralJournalTest, TheDifferenceLabelAndTheRefusalOfAnUnbalancedVoucher)
{
    open();
    // 1000.00 against 999.99 is the smallest difference that must still stop a save.
    typeLine(0, "50001009", "1000", "");
    typeLine(1, "10001001", "", "999.99");
    EXPECT_EQ(label("DiffLbl"), "There is a difference of $ 0.01 in totals.");
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(msgs.texts(), QStringList{"Totals of debits and credits must be equal."});
    // The refusal must come before anything is written, and the typed lines stay on screen to be
    // mended.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Transactions WHERE TranType=41").toInt(), 0);

    // Mended to balance; the credit typed last is taken by the save without Enter.
    msgs.clear();
    clickCell(1, J::Credit);
    type("1000");
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join(" / ").toStdString();
    EXPECT_EQ(legs(voucherNo(1)), "50001009:Rent::1000:|10001001:Cash in Hand:::1000");
}

TEST_F(GeneralJournalTest, AVoucherThatPostsNothingIsRefusedAndNothingWritten)
{
    struct Case
    {
        const char* name;
        // Kept as a function because the typing can only happen once the window is open, inside
        // the loop.
        std::function<void()> typeLines;
    };
    // In each case debits and credits are equal at 0.00, so the check of the totals lets them pass
    // and the refusal has to come from the check for a value.
    const Case cases[] = {
        {"no lines", [] {}},
        {"zero lines",
         [this] {
             typeLine(0, "50001009", "0", "");
             typeLine(1, "10001001", "", "0.00");
         }},
        {"accounts without amounts", [this] { typeLine(0, "50001009", "", ""); }},
    };
    // Taken as a baseline and compared later, so the test does not rely on the fresh data file
    // having no ledger lines.
    const int legsBefore = db.scalar("SELECT COUNT(*) FROM SubTransactions").toInt();
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        msgs.clear();
        c.typeLines();
        press(Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(msgs.titles(), QStringList{"Cannot Save"});
        EXPECT_EQ(msgs.texts(), QStringList{"Transaction must have some value greater than 0."});
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Transactions WHERE TranType=41").toInt(), 0);
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM SubTransactions").toInt(), legsBefore);
        EXPECT_TRUE(w->AddMode);
        // Drops the typed lines, so the next case begins again on a blank row 0.
        click("CancelBttn");
    }
}

TEST_F(GeneralJournalTest, AnAccountDeletedAfterItWasTypedIsRefusedAtSave)
{
    const int legsBefore = db.scalar("SELECT COUNT(*) FROM SubTransactions").toInt();
    open();
    // The account that will vanish goes on the second line, so that the row reported and selected
    // later is not simply the first one.
    typeLine(0, "10001001", "", "40");
    typeLine(1, "50001009", "40", "");
    ASSERT_EQ(cell(1, J::AccName).toString(), "Rent");
    // Deleted meanwhile (another window, another user); the cached chart still holds it.
    db.exec("DELETE FROM AccLevel3 WHERE AccCode = 50001009");
    // Takes the focus out of the grid; otherwise the focus check at the end would pass even if the
    // refusal did not move it.
    clickInto("Desc");
    press(Qt::Key_S, Qt::ControlModifier);
    // The row passed here counts from 0, the same as the grid's current index checked below.
    EXPECT_EQ(msgs.texts(), QStringList{JournalVoucher::unknownAccountMessage(50001009, 1)});
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Transactions WHERE TranType=41").toInt(), 0);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM SubTransactions").toInt(), legsBefore);
    EXPECT_TRUE(grid()->hasFocus());
    EXPECT_EQ(grid()->currentIndex().row(), 1) << "the grid shows the line";
}

TEST_F(GeneralJournalTest, SavedVouchersReopenBrowseAndDelete)
{
    open();
    saveVoucher("first", "10");
    saveVoucher("second", "20");
    ASSERT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join(" / ").toStdString();

    // From a new voucher this button goes back to the last one saved, number 2, and leaves add
    // mode.
    click("RetBttn");
    EXPECT_FALSE(w->AddMode);
    EXPECT_EQ(box("DocNo"), "2");
    EXPECT_EQ(box("Desc"), "second");
    EXPECT_EQ(cell(0, J::AccCode).toLongLong(), 50001009);
    EXPECT_EQ(shown(0, J::Debit), "20.00");
    EXPECT_EQ(box("DTot"), "20.00");
    EXPECT_EQ(box("CTot"), "20.00");

    click("PrevBttn");
    EXPECT_EQ(box("DocNo"), "1");
    EXPECT_EQ(box("DTot"), "10.00");

    // Edited and saved again: the same voucher, its lines replaced, cancelled.
    clickCell(0, J::Debit);
    type("15");
    press(Qt::Key_Return);
    clickCell(1, J::Credit);
    type("15");
    press(Qt::Key_Return);
    clickInto("CancelOption");
    // The click only gives the box the focus; the space bar ticks it.
    QTest::keyClick(get<QCheckBox>("CancelOption"), Qt::Key_Space);
    press(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join(" / ").toStdString();
    EXPECT_EQ(
        joinedRows("SELECT DocNo, tramount, \"Cancel\" FROM Transactions WHERE TranType=41 ORDER BY DocNo"),
        "1:15:1|2:20:0");
    // Two lines and not four: saving again replaces the old lines instead of adding to them.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM SubTransactions WHERE TranNo=?", {voucherNo(1)}).toInt(), 2);

    click("PrevBttn"); // from a new voucher: the highest number
    EXPECT_EQ(box("DocNo"), "2");
    // Looked up before the delete, as the number no longer leads to a key afterwards.
    const qint64 second = voucherNo(2);
    // The answer has to be ready before the click, since the question is asked while the click is
    // being handled.
    msgs.answer(Msg::Answer::Yes);
    click("DelBttn");
    ASSERT_EQ(msgs.calls().size(), 1);
    EXPECT_EQ(
        msgs.calls()[0].text,
        "Are you sure, you want to delete this transaction, Serial No. 2? Deleting this transaction will "
        "remove all the ledger entries in accounts relating to this transaction.");
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Transactions WHERE TranNo=?", {second}).toInt(), 0);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM SubTransactions WHERE TranNo=?", {second}).toInt(), 0);
    EXPECT_TRUE(w->AddMode);
    // With voucher 2 gone the highest number is 1, so the new voucher is offered 2 again.
    EXPECT_EQ(box("DocNo"), "2");
}

TEST_F(GeneralJournalTest, FindOpensTheChosenVoucher)
{
    open();
    saveVoucher("office rent", "10");
    saveVoucher("water bill", "20");
    ASSERT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join(" / ").toStdString();

    // Picks the first row of the find window, which holds the older of the two vouchers;
    // openFromFind gives back the title of that window.
    ASSERT_EQ(openFromFind(0), "Find Genral Journal");
    EXPECT_FALSE(w->AddMode);
    EXPECT_EQ(w->loadedTranNo(), voucherNo(1));
    EXPECT_EQ(box("Desc"), "office rent");
    EXPECT_EQ(box("DTot"), "10.00");
}

TEST_F(GeneralJournalTest, ThePickListNarrowsOnTheTypedTextAndPutsTheChosenAccount)
{
    // The doubled quote is SQL for a single one, so the stored name is Owner's rent.
    db.exec("INSERT INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID) VALUES (50001010, 'Owner''s rent', "
            "500, "
            "50001)");
    ASSERT_TRUE(CachedLists::reloadAccList(ctx));
    open();
    clickCell(0, J::AccCode);
    // Matches across the apostrophe and the space in the middle of the name. The quote must reach
    // the search as plain text and leave out the account called Rent.
    type("r's r");
    auto* list = get<QListWidget>("AccCodeList");
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(listTexts(list), QStringList{"50001010  Owner's rent"});
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    EXPECT_EQ(cell(0, J::AccCode).toLongLong(), 50001010);
    EXPECT_EQ(cell(0, J::AccName).toString(), "Owner's rent");
    EXPECT_TRUE(grid()->hasFocus());

    // An account the cached chart does not hold yet is not taken from the list either.
    db.exec(
        "INSERT INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID) VALUES (50001011, 'Rent deposit', 500, "
        "50001)");
    clickCell(1, J::AccCode);
    type("deposit");
    ASSERT_TRUE(list->isVisible());
    // The list finds the new account although the cached chart was not reloaded, so it does not
    // depend on that cache. Taking the code does, and therefore the cell stays empty.
    EXPECT_EQ(listTexts(list), QStringList{"50001011  Rent deposit"});
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    EXPECT_TRUE(cell(1, J::AccCode).isNull());
}

TEST_F(GeneralJournalTest, TheVoucherButtonSavesThenPrintsTheStoredVoucherOncePerPress)
{
    open();
    clickInto("Desc");
    type("Year end");
    // The credit is typed first so that the printed order can be told from the typed one. It
    // balances the two debits, 25 + 5 = 30.
    typeLine(0, "10001001", "", "30");
    typeLine(1, "50001009", "25", "");
    typeLine(2, "50001009", "", "0"); // a zero is saved, not printed
    typeLine(3, "50001009", "5", "");
    clickInto("CancelOption");
    QTest::keyClick(get<QCheckBox>("CancelOption"), Qt::Key_Space);
    click("PrintBill");
    ASSERT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join(" / ").toStdString();
    ASSERT_GT(voucherNo(1), 0);
    // The click saves at once but only arms the print; the preview comes when the timer fires.
    // Until then Save and Voucher are disabled, so a second press cannot save or print again.
    ASSERT_TRUE(w->printTimer()->isArmed());
    EXPECT_FALSE(get<QPushButton>("SaveBttn")->isEnabled());
    EXPECT_FALSE(get<QPushButton>("PrintBill")->isEnabled());

    QList<Print::Document> shown;
    // Stands in for the preview dialog and collects the document it would have shown. The previous
    // hook is kept to be put back.
    const Print::PreviewDlg::Hook saved = Print::PreviewDlg::setHook([&](const Print::Document& d) {
        shown.append(d);
        EXPECT_EQ(box("DocNo"), "1") << "the saved voucher stays while its print is open";
        // Fires the timer while the preview is still open, as a nested event loop could do. The
        // window must ignore it. The size check stops the test from recursing without end if it
        // does not.
        if (shown.size() == 1)
            w->printTimer()->fire(); // met again inside the preview
    });
    w->printTimer()->fire();
    // Put back straight away, since the lambda refers to local variables of this test.
    Print::PreviewDlg::setHook(saved);

    ASSERT_EQ(shown.size(), 1);
    // value(0) gives an empty page when there is none, so the next ASSERT fails cleanly instead of
    // an index running out of range.
    const Print::Page& page = shown[0].pages.value(0);
    ASSERT_TRUE(page.find("VLabel"));
    EXPECT_EQ(page.find("VLabel")->text, "GENERAL JOURNAL VOUCHER");
    EXPECT_EQ(page.find("CStatus")->text, "CANCELLED");
    QStringList codes;
    for (const Print::PageItem* i : page.named("AccCode"))
        codes << i->text;
    EXPECT_EQ(codes, (QStringList{"50001009", "50001009", "10001001"})) << "debits first, no zero line";
    EXPECT_EQ(ctx.DocType, 41);
    EXPECT_FALSE(ctx.VoucherRst);

    // The window moves on to a new voucher only after the preview has returned.
    EXPECT_EQ(box("DocNo"), "2");
    EXPECT_TRUE(w->AddMode);
    EXPECT_TRUE(get<QPushButton>("SaveBttn")->isEnabled());
    EXPECT_TRUE(get<QPushButton>("PrintBill")->isEnabled());
}

TEST_F(GeneralJournalTest, ThePickListOpensUnderTheFirstSixVisibleRowsAndAboveTheOthers)
{
    open();
    auto* list = get<QListWidget>("AccCodeList");
    // Rows 5 and 6 lie on either side of the switch; 0 and 9 are well inside each half.
    for (const int row : {0, 5, 6, 9}) {
        SCOPED_TRACE(row);
        clickCell(row, J::AccCode);
        type("r");
        ASSERT_TRUE(list->isVisible());
        const QRect cellRect = grid()->visualRect(grid()->lines()->index(row, J::AccCode));
        // Cell rectangles are relative to the grid's viewport, so they are mapped to the window
        // before being compared with the list's geometry.
        const QPoint cellTop = grid()->viewport()->mapTo(w.get(), cellRect.topLeft());
        const QPoint cellBottom = grid()->viewport()->mapTo(w.get(), cellRect.bottomLeft());
        if (row < 6)
            EXPECT_GT(list->geometry().top(), cellBottom.y());
        else
            EXPECT_LT(list->geometry().bottom(), cellTop.y());
        EXPECT_EQ(list->geometry().left(), cellTop.x());
        // Closes the list, so the next row has to open and place it anew.
        press(Qt::Key_Escape);
    }
}

TEST_F(GeneralJournalTest, TheAccountListStaysHalfASecondAfterTheFocusLeavesTheGrid)
{
    open();
    clickCell(0, J::AccCode);
    type("r");
    auto* list = get<QListWidget>("AccCodeList");
    ASSERT_TRUE(list->isVisible());
    auto* timer = w->findChild<OneShotTimer*>("IListTimer");
    ASSERT_NE(timer, nullptr);
    clickInto("Desc");
    ASSERT_TRUE(timer->isArmed());
    EXPECT_EQ(timer->interval(), 500) << "not the 200 ms of the item lists";
    EXPECT_TRUE(list->isVisible()) << "until the timer's tick";
    // The tick is triggered by hand, so the test does not have to wait for the half second.
    timer->fire();
    EXPECT_FALSE(list->isVisible());
    EXPECT_FALSE(timer->isArmed());
}

// Which windows keep their pick lists half a second and which a fifth of a second.
TEST_F(GeneralJournalTest, EachWindowSetsItsOwnPickListDelay)
{
    struct Case
    {
        const char* name;
        // Builds the window only when its case runs; the unique_ptr in the loop then owns it and
        // destroys it before the next one.
        std::function<QWidget*()> make;
        QString timer;
        int ms;
    };
    const Case cases[] = {
        {"journal", [this] { return new GeneralJournal(ctx); }, "IListTimer", 500},
        {"receipts", [this] { return new CashWindow(CashWindow::Mode::Receipt, ctx); }, "PListTimer", 500},
        {"payments", [this] { return new CashWindow(CashWindow::Mode::Payment, ctx); }, "PListTimer", 500},
        {"sale invoice items", [this] { return new SaleInvoicesSimple(ctx); }, "IListTimer", 200},
        {"sale invoice accounts", [this] { return new SaleInvoicesSimple(ctx); }, "PListTimer", 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<QWidget> window(c.make());
        // The window is never shown, so the interval must already be set by its constructor.
        auto* timer = window->findChild<OneShotTimer*>(c.timer);
        ASSERT_NE(timer, nullptr);
        EXPECT_EQ(timer->interval(), c.ms);
    }
}
