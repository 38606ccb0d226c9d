/*
 * Takes the sale invoice window through its working life: a blank start, keyboard entry, saving,
 * browsing, changing, cancelling, deleting and finding. The tests act through keys and clicks,
 * then read the result from the database and from the boxes and grid of the window. Some first
 * change the data behind the window's back, with a deleted item, a return, a receipt or a failing
 * insert, to see that the save or delete notices. Others watch which rows are read ahead while an
 * invoice is typed, or see how the window handles negative and very large figures.
 */
#include "documents/sales/SaleInvoicesSimple.h"

#include "data/SaveReadAhead.h"
#include "documents/common/ReadAheadWatch.h"

#include "documents/cash/CashTestData.h"
#include "documents/returns/ReturnPosting.h"
#include "documents/sales/SaleInvoiceWindowFixture.h"
#include "shell/WindowRegistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTableView>
#include <QTimer>

namespace {

class SaleInvoicesSimpleTest : public SaleInvoiceWindowFixture
{
protected:
    // A new invoice of Bright Traders for the given quantity of nails at 20.
    void typeNails(const QString& quantity)
    {
        // One line without scheme or discount keeps the figures simple: the total is quantity
        // times 20.
        open();
        clickInto("PartyCodeTxt");
        type("12001002");
        typeLine(0, "0002", quantity);
    }
    // The keyboard invoice typed into a new window and saved by Ctrl+S; its TranNo.
    qint64 saveTypedInvoice()
    {
        open();
        typeInvoice();
        press(Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join('|').toStdString();
        // The lookup gives 0 when nothing was saved, so callers check the number before they use
        // it.
        return invoiceNo(1);
    }
};

TEST_F(SaleInvoicesSimpleTest, ANewInvoiceStartsBlank)
{
    open();
    EXPECT_EQ(box("DocNo"), "1");
    EXPECT_EQ(box("IncomeCode"), "40001001");
    EXPECT_EQ(box("IncomeAcc"), "Sales");
    EXPECT_EQ(box("PartyBal"), "0.00");
    EXPECT_EQ(box("DiscRate"), "0");
    for (const char* name : {"Discount", "GTotal", "Carriage", "NetTotal", "Received", "Balance", "TExc"})
        EXPECT_EQ(box(name), "0.00") << name;
    EXPECT_EQ(get<QComboBox>("LocationList")->currentText(), "Main Store");
    // The grid offers its full 200 blank rows from the start; a retrieved invoice is filled up to
    // the same count.
    EXPECT_EQ(grid()->lines()->rowCount(), 200);
    EXPECT_TRUE(get("PartyNameTxt")->isReadOnly());
    EXPECT_TRUE(get<QPushButton>("ConvertBttn2")->isEnabled());
    EXPECT_TRUE(get<QPushButton>("SaveBttn")->isEnabled());
}

TEST_F(SaleInvoicesSimpleTest, AnInvoiceTypedWithTheKeyboardPostsItsRows)
{
    open();
    typeInvoice();
    // Hammer 15 x 12.50 = 187.50 less 10% is 168.75; nails 4 x 20 = 80; together 248.75.
    EXPECT_EQ(box("TExc"), "248.75");
    EXPECT_EQ(box("GTotal"), "249.00"); // whole units, halves to even
    EXPECT_EQ(box("Balance"), "149.00");
    EXPECT_EQ(cell(0, SaleInvoiceLine::Bonus).toDouble(), 1.5); // scheme 10 + 1 on 15

    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join('|').toStdString();
    const qint64 tranNo = invoiceNo(1);
    ASSERT_GT(tranNo, 0);
    EXPECT_EQ(box("DocNo"), "2");
    EXPECT_TRUE(w->AddMode);

    const Recordset h =
        db.query("SELECT partycode, partycode2, text1, text2, Nature, tramount, Received, Balance, "
                 "LocationFrom, DueDate, TranDate, \"Cancel\" FROM Transactions WHERE TranNo=?",
                 {tranNo});
    // The header keeps two accounts: partycode holds the income account and partycode2 the
    // customer.
    EXPECT_EQ(h.value(0, "partycode").toLongLong(), 40001001);
    EXPECT_EQ(h.value(0, "partycode2").toLongLong(), 12001002);
    EXPECT_EQ(h.value(0, "text1").toString(), "Bright Traders");
    EXPECT_EQ(h.value(0, "text2").toString(), "1 Mall Road");
    EXPECT_EQ(h.value(0, "Nature").toString(), "30");
    EXPECT_DOUBLE_EQ(h.value(0, "tramount").toDouble(), 249);
    EXPECT_DOUBLE_EQ(h.value(0, "Received").toDouble(), 100);
    EXPECT_DOUBLE_EQ(h.value(0, "Balance").toDouble(), 149);
    EXPECT_EQ(h.value(0, "LocationFrom").toInt(), 1);
    // The due date is the invoice date plus the customer's 30 credit days, which the header also
    // keeps, as text, in Nature.
    EXPECT_EQ(QDate::fromString(h.value(0, "DueDate").toString(), Qt::ISODate),
              QDate::fromString(h.value(0, "TranDate").toString(), Qt::ISODate).addDays(30));

    const Recordset lines =
        db.query("SELECT Serial, ItemCode, Crtn, Bonus, StockOut, Rate, GrossAmt, DiscAmt, "
                 "ItemValue, LocationID FROM StockFlow WHERE TranNo=? ORDER BY Serial",
                 {tranNo});
    ASSERT_EQ(lines.recordCount(), 2);
    EXPECT_EQ(lines.value(0, "ItemCode").toString(), "0001");
    // The bonus leaves the stock with the sold goods, 15 + 1.5 = 16.5, but is not charged: the
    // gross amount stays 15 x 12.50 = 187.50.
    EXPECT_DOUBLE_EQ(lines.value(0, "StockOut").toDouble(), 16.5);
    EXPECT_DOUBLE_EQ(lines.value(0, "GrossAmt").toDouble(), 187.5);
    EXPECT_DOUBLE_EQ(lines.value(0, "DiscAmt").toDouble(), 18.75);
    EXPECT_DOUBLE_EQ(lines.value(0, "ItemValue").toDouble(), 168.75);
    EXPECT_EQ(lines.value(1, "Serial").toInt(), 2);
    EXPECT_EQ(lines.value(1, "ItemCode").toString(), "0002");
    EXPECT_DOUBLE_EQ(lines.value(1, "ItemValue").toDouble(), 80);
    EXPECT_EQ(lines.value(1, "LocationID").toInt(), 1);

    const Recordset legs = db.query(
        "SELECT AccCode, Debit, Credit FROM SubTransactions WHERE TranNo=? ORDER BY Serial", {tranNo});
    // In stored order: cash in, the customer's debt for the whole invoice, his credit for the
    // cash, and the income. Debits and credits both come to 349. An empty value stands for a NULL
    // column.
    const struct
    {
        qint64 acc;
        QVariant debit, credit;
    } expected[] = {
        {10001001, 100.0, {}}, {12001002, 249.0, {}}, {12001002, {}, 100.0}, {40001001, {}, 249.0}};
    ASSERT_EQ(legs.recordCount(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(legs.value(i, "AccCode").toLongLong(), expected[i].acc);
        // The null checks settle which side a leg is on. The sum after them can then compare the
        // amount without asking the side, since the NULL one counts as 0.
        EXPECT_EQ(legs.value(i, "Debit").isNull(), expected[i].debit.isNull());
        EXPECT_EQ(legs.value(i, "Credit").isNull(), expected[i].credit.isNull());
        EXPECT_DOUBLE_EQ(legs.value(i, "Debit").toDouble() + legs.value(i, "Credit").toDouble(),
                         expected[i].debit.toDouble() + expected[i].credit.toDouble());
    }
    // The open-invoice row carries the full 249 with the 100 already paid beside it, which leaves
    // the 149 shown as the balance.
    const Recordset aging =
        db.query("SELECT TrAmount, Payment, PartyCode FROM AgingDr WHERE TranNo=?", {tranNo});
    ASSERT_EQ(aging.recordCount(), 1);
    EXPECT_DOUBLE_EQ(aging.value(0, "TrAmount").toDouble(), 249);
    EXPECT_DOUBLE_EQ(aging.value(0, "Payment").toDouble(), 100);
}

// As each item goes on a line, by the pick list or by its code, the kept rows its save will write
// are read ahead: those of the line as it is saved.
TEST_F(SaleInvoicesSimpleTest, EachLinesKeptRowsAreReadAheadAsItsItemGoesOnTheLine)
{
    // The watch starts before the window opens, so that nothing read ahead from the first
    // keystroke on is missed.
    ReadAheadWatch watch;
    const qint64 tranNo = saveTypedInvoice();
    ASSERT_GT(tranNo, 0);
    // The expected list is built from the rows the save really wrote. A hint with the wrong date,
    // location or item, or in another order, therefore shows up as a difference.
    EXPECT_EQ(watch.stock.join('|').toStdString(),
              joinedRows(
                  QStringLiteral("SELECT t.TranType, t.FYID, t.TranDate, f.ItemCode, f.LocationID FROM "
                                 "StockFlow f JOIN Transactions t ON t.TranNo = f.TranNo WHERE t.TranNo = %1 "
                                 "ORDER BY f.Serial")
                      .arg(tranNo)));
}

// So are, as the party is chosen, the invoice's own rows, the income account's and the party's:
// the accounts of the invoice's own ledger lines.
TEST_F(SaleInvoicesSimpleTest, TheDocumentItsAccountsAndItsPartyAreReadAheadAsTheyAreBegunAndChosen)
{
    ReadAheadWatch watch;
    const qint64 tranNo = saveTypedInvoice();
    ASSERT_GT(tranNo, 0);
    // Two accounts, although the invoice also posts to cash: the cash account is not among those
    // read ahead here.
    ASSERT_EQ(watch.accounts.size(), 2) << watch.accounts.join('|').toStdString();
    // The day comes from the saved invoice and not from the clock, so the keys are compared with
    // what was stored.
    const QString day = db.scalar("SELECT TranDate FROM Transactions WHERE TranNo = ?", {tranNo}).toString();
    EXPECT_EQ(watch.accounts[0], QStringLiteral("32:%1:%2:40001001").arg(ctx.FYID).arg(day));
    EXPECT_EQ(watch.accounts[1], QStringLiteral("32:%1:%2:12001002").arg(ctx.FYID).arg(day));
    // Ties the hints to the posting: each account read ahead must have got at least one ledger
    // line from this invoice.
    for (const qint64 account : {40001001, 12001002})
        EXPECT_GT(db.scalar("SELECT COUNT(*) FROM SubTransactions WHERE TranNo = ? AND AccCode = ?",
                            {tranNo, account})
                      .toInt(),
                  0)
            << account;
    EXPECT_EQ(watch.parties, QStringList{QStringLiteral("32:%1:%2:12001002").arg(ctx.FYID).arg(day)});
    // Once, as the party was chosen; the next document after the save is not begun yet.
    EXPECT_EQ(watch.documents, QStringList{QStringLiteral("32:%1:%2").arg(ctx.FYID).arg(day)});
}

TEST_F(SaleInvoicesSimpleTest, ASavedInvoiceBeingShownReadsNothingAhead)
{
    open();
    typeInvoice();
    press(Qt::Key_S, Qt::ControlModifier);
    const qint64 tranNo = invoiceNo(1);
    ASSERT_GT(tranNo, 0);
    // The watch lives in a block of its own, so the typing and saving before it do not count. Its
    // count is copied out before it goes.
    qsizetype told = 0;
    {
        const ReadAheadWatch watch;
        click("PrevBttn");
        told = watch.count();
    }
    ASSERT_EQ(w->loadedTranNo(), tranNo);
    EXPECT_EQ(told, 0);
}

TEST_F(SaleInvoicesSimpleTest, CtrlSInACellBeingTypedSavesWhatIsTyped)
{
    open();
    clickInto("PartyCodeTxt");
    type("12001002");
    clickCell(0, 0);
    type("0002");
    // Two Enters lead from the code to the quantity. No Enter follows the 7, so the save itself
    // has to take over what the open cell holds.
    pressTimes(Qt::Key_Return, 2);
    type("7"); // the quantity cell is still open
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join('|').toStdString();
    const qint64 tranNo = invoiceNo(1);
    ASSERT_GT(tranNo, 0);
    // 7 nails at 20 make 140. Had the open cell been left out, the quantity and the total would
    // both differ.
    EXPECT_DOUBLE_EQ(db.scalar("SELECT Crtn FROM StockFlow WHERE TranNo=?", {tranNo}).toDouble(), 7);
    EXPECT_DOUBLE_EQ(db.scalar("SELECT tramount FROM Transactions WHERE TranNo=?", {tranNo}).toDouble(), 140);
}

// Returns are their own documents: a line takes no negative figure, typed with a minus or in
// parentheses. The cell keeps what it held, without a message.
TEST_F(SaleInvoicesSimpleTest, ALineRefusesNegativeFigures)
{
    using L = SaleInvoiceLine;
    typeNails("4");
    const struct
    {
        L::Column column;
        const char* typed;
    } cases[] = {
        {L::Crtn, "-5"},      {L::Crtn, "(5)"},    {L::Bonus, "-1"},
        {L::Rate, "(20)"},    {L::Rate, "-0.5"},   {L::DiscRate, "-10"},
        {L::DiscRate, "(5)"}, {L::DiscAmt, "(8)"}, {L::DiscAmt, "-8"},
    };
    for (const auto& c : cases) {
        // Read anew for each case, so a figure that did get through fails its own case and does
        // not upset those after it.
        const QVariant before = cell(0, c.column);
        typeCell(0, c.column, c.typed);
        EXPECT_EQ(cell(0, c.column), before) << c.typed;
    }
    EXPECT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join('|').toStdString();
    // Still 4 x 20: none of the refused figures reached the totals.
    EXPECT_EQ(box("TExc"), "80.00");

    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join('|').toStdString();
    const qint64 tranNo = invoiceNo(1);
    ASSERT_GT(tranNo, 0);
    // Nine columns parted by colons, where nothing between two colons means NULL: no StockIn, no
    // discount rate and no discount amount. The bonus is stored as 0.
    EXPECT_EQ(
        joinedRows(QStringLiteral("SELECT ItemCode, Crtn, Bonus, StockIn, StockOut, Rate, DiscRate, DiscAmt, "
                                  "ItemValue FROM StockFlow WHERE TranNo=%1")
                       .arg(tranNo)),
        "0002:4:0::4:20:::80");
    EXPECT_DOUBLE_EQ(db.scalar("SELECT tramount FROM Transactions WHERE TranNo=?", {tranNo}).toDouble(), 80);
}

// Beyond the figures that can be saved the totals still show what the lines make, and sixteen
// whole digits have no words.
TEST_F(SaleInvoicesSimpleTest, ATotalTooLargeToSaveShowsItsFigureAndErrorWords)
{
    using L = SaleInvoiceLine;
    typeNails("200000");
    // 200,000 x 50,000,000 is 10,000,000,000,000, fourteen digits, which can still be put into
    // words.
    typeCell(0, L::Rate, "50000000");
    EXPECT_EQ(box("NetTotal"), "10000000000000.00");
    EXPECT_EQ(get<QLabel>("AmtWords")->text().endsWith(" ten trillion and 00/100 only."), true)
        << get<QLabel>("AmtWords")->text().toStdString();

    // 20,000,000 x 50,000,000 makes 1 followed by fifteen zeros, the first sixteen-digit figure.
    // The boxes must still show it in full while the words give way to the error text.
    typeCell(0, L::Crtn, "20000000");
    for (const char* name : {"TExc", "GTotal", "NetTotal", "Balance"})
        EXPECT_EQ(box(name), "1000000000000000.00") << name;
    const QString words = get<QLabel>("AmtWords")->text();
    EXPECT_TRUE(words.endsWith(" #Error# only.")) << words.toStdString();
    // A figure without words must not read as an amount of zero.
    EXPECT_FALSE(words.contains("zero")) << words.toStdString();

    press(Qt::Key_S, Qt::ControlModifier);
    // Being able to show the total does not mean it can be saved: the save refuses it and writes
    // neither header nor lines.
    EXPECT_EQ(msgs.texts(), QStringList{"The invoice total is too large."});
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Transactions WHERE TranType=32").toInt(), 0);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM StockFlow").toInt(), 0);
}

// The grid offers the items of the cached list; one deleted meanwhile is caught at the save.
TEST_F(SaleInvoicesSimpleTest, AnItemDeletedAfterItWasPutOnALineIsRefusedAtSave)
{
    typeNails("4");
    // Deleted straight in the table and without reloading the cached list, so the window still
    // knows the item and the check at the save has to find it gone.
    db.exec("DELETE FROM StockLevel3 WHERE ItemCode = '0002'"); // by another user

    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(msgs.titles(), QStringList{"Cannot Save"});
    EXPECT_EQ(
        msgs.texts(),
        QStringList{"Select a correct inventory item. Item code 0002 is not in the chart of inventory."});
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Transactions WHERE TranType=32").toInt(), 0);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM StockFlow").toInt(), 0);
    EXPECT_TRUE(grid()->hasFocus());
    EXPECT_EQ(cell(0, SaleInvoiceLine::ItemCode).toString(), "0002"); // the line stays for the user
}

// Four of ten nails came back on a return saved at another desk: lowered below that in the window,
// the invoice is refused at Ctrl+S with what was returned, and nothing is written.
TEST_F(SaleInvoicesSimpleTest, AnInvoiceIsNotLoweredBelowWhatItsReturnsTookBack)
{
    typeNails("10");
    press(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join('|').toStdString();
    const qint64 tranNo = invoiceNo(1);
    ASSERT_GT(tranNo, 0);
    const QDate date = QDate::fromString(
        db.scalar("SELECT TranDate FROM Transactions WHERE TranNo=?", {tranNo}).toString(), Qt::ISODate);
    // The return is posted directly, without a window of its own, as the invoice window under test
    // has to learn of it from the database.
    SaleInvoice back;
    back.docNo = "1";
    back.date = date;
    back.partyCode = "12001002";
    back.partyName = "Bright Traders";
    back.incomeCode = "40001002";
    back.incomeName = "Sale Returns";
    back.terms = "0";
    back.locationId = 1;
    back.d1 = "1";
    back.d1Date = date.toString("dd/MM/yyyy");
    SaleInvoiceLine nails;
    nails[SaleInvoiceLine::ItemCode] = "0002";
    nails[SaleInvoiceLine::ItemName] = "Nail";
    nails[SaleInvoiceLine::Crtn] = 4.0;
    nails[SaleInvoiceLine::Rate] = 20.0;
    // Works out the line's amounts from its quantity and rate, so it comes after both are set and
    // before the line is copied into the return.
    SaleInvoiceMath::calcLine(nails);
    back.lines = {nails};
    const ReturnSide& side = ReturnSide::saleReturn();
    // Stored under the return's own transaction type, so it does not enter the numbering or the
    // counts of sale invoices.
    DocumentStore(db, side.tranType, ctx.FYID)
        .save(ReturnPosting::post(side, back, ReturnPosting::totals(back, ctx.CurrencyName), ctx, true,
                                  QDateTime::currentDateTime()));

    click("PrevBttn");
    ASSERT_FALSE(w->AddMode);
    ASSERT_EQ(w->loadedTranNo(), tranNo);
    // 3 is below the 4 already returned, one short of the least the invoice may keep.
    clickCell(0, SaleInvoiceLine::Crtn);
    type("3");
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(msgs.titles(), QStringList{"Cannot Save"});
    EXPECT_EQ(msgs.texts(),
              QStringList{"Item 0002 Nail (Acme): 3 on this invoice now, 4 already returned against it. "
                          "Keep at least 4 of it on the invoice."});
    // The stored invoice is still the one of ten nails and 200, though the grid goes on showing
    // the 3.
    EXPECT_DOUBLE_EQ(db.scalar("SELECT SUM(StockOut) FROM StockFlow WHERE TranNo=?", {tranNo}).toDouble(),
                     10);
    EXPECT_DOUBLE_EQ(db.scalar("SELECT tramount FROM Transactions WHERE TranNo=?", {tranNo}).toDouble(), 200);
    EXPECT_TRUE(grid()->hasFocus());
    EXPECT_EQ(cell(0, SaleInvoiceLine::Crtn).toDouble(), 3); // what was typed stays
}

TEST_F(SaleInvoicesSimpleTest, BrowseCancelAndDeleteAnInvoice)
{
    open();
    typeInvoice();
    click("SaveBttn");
    const qint64 tranNo = invoiceNo(1);
    ASSERT_GT(tranNo, 0);

    click("PrevBttn");
    ASSERT_FALSE(w->AddMode);
    EXPECT_EQ(box("DocNo"), "1");
    EXPECT_EQ(box("PartyNameTxt"), "Bright Traders");
    // What is left of this invoice: 249 less the 100 received, on the debit side.
    EXPECT_EQ(box("PartyBal"), "149.00 Dr");
    EXPECT_EQ(box("NetTotal"), "249.00");
    EXPECT_EQ(cell(1, SaleInvoiceLine::ItemCode).toString(), "0002");
    EXPECT_TRUE(grid()->lines()->isBlank(2));
    EXPECT_EQ(grid()->lines()->rowCount(), 200);
    // Kept to compare with the ids after the invoice is cancelled: saving a retrieved invoice must
    // update its lines and not replace them by new ones.
    const QList<qint64> flowIds = {grid()->lines()->rowId(0), grid()->lines()->rowId(1)};

    // Cancelled: lines and legs stay, the open-invoice row goes, the lines keep their ids.
    auto* cancel = get<QCheckBox>("CancelOption");
    QTest::mouseClick(cancel, Qt::LeftButton, {}, QPoint(8, cancel->height() / 2)); // on its tick box
    ASSERT_TRUE(get<QCheckBox>("CancelOption")->isChecked());
    EXPECT_EQ(get<QCheckBox>("CancelOption")->palette().color(QPalette::WindowText), QColor(Qt::red));
    // Ticking the box changes the window alone; the cancellation is posted by this save.
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join('|').toStdString();
    EXPECT_EQ(db.scalar("SELECT \"Cancel\" FROM Transactions WHERE TranNo=?", {tranNo}).toInt(), 1);
    EXPECT_EQ(rows("SubTransactions", tranNo), 4);
    EXPECT_EQ(rows("AgingDr", tranNo), 0);
    const Recordset kept = db.query("SELECT FlowId FROM StockFlow WHERE TranNo=? ORDER BY Serial", {tranNo});
    ASSERT_EQ(kept.recordCount(), 2);
    EXPECT_EQ((QList<qint64>{kept.value(0, 0).toLongLong(), kept.value(1, 0).toLongLong()}), flowIds);
    // Still one sale invoice: the save went to the existing header and made no second one.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Transactions WHERE TranType=32").toInt(), 1);

    click("RetBttn");
    EXPECT_TRUE(get<QCheckBox>("CancelOption")->isChecked());
    EXPECT_EQ(box("PartyBal"), "0.00"); // a cancelled invoice leaves the balance

    // The answer has to be waiting before the click, because the question is asked while the click
    // is being handled.
    msgs.answer(Msg::Answer::Yes);
    click("DelBttn");
    // The delete takes the header and the rows of the other tables with it; none may be left
    // pointing to a document that is gone.
    for (const char* table : {"Transactions", "StockFlow", "SubTransactions", "AgingDr"})
        EXPECT_EQ(rows(table, tranNo), 0) << table;
    EXPECT_TRUE(w->AddMode);
}

TEST_F(SaleInvoicesSimpleTest, AFailedSaveKeepsTheInvoiceAndARetryPostsItOnce)
{
    open();
    typeInvoice();
    // Makes one insert in the middle of the save fail. ABORT undoes just that statement, so what
    // the save wrote before it has to be rolled back by its own transaction. A temporary trigger
    // belongs to the connection that created it.
    db.exec(
        "CREATE TEMP TRIGGER failAging BEFORE INSERT ON AgingDr BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    press(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(msgs.titles(), QStringList{"Cannot Save"});
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Transactions WHERE TranType=32").toInt(), 0);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM StockFlow").toInt(), 0);
    EXPECT_EQ(box("PartyCodeTxt"), "12001002");
    EXPECT_EQ(cell(1, SaleInvoiceLine::ItemCode).toString(), "0002");
    EXPECT_TRUE(get<QPushButton>("SaveBttn")->isEnabled());

    // With the cause removed, the same window saves without anything being typed again.
    db.exec("DROP TRIGGER failAging");
    msgs.clear();
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join('|').toStdString();
    // One invoice, two lines and one open-invoice row: the failed attempt left nothing behind that
    // the retry could double.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Transactions WHERE TranType=32").toInt(), 1);
    EXPECT_EQ(rows("StockFlow", invoiceNo(1)), 2);
    EXPECT_EQ(rows("AgingDr", invoiceNo(1)), 1);
}

TEST_F(SaleInvoicesSimpleTest, FindOpensTheChosenInvoice)
{
    open();
    typeInvoice();
    click("SaveBttn");
    ASSERT_EQ(box("DocNo"), "2");

    bool seen = false;
    // Queued before the click because the dialog is modal: the click does not return until it
    // closes, and this runs inside the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        QWidget* find = QApplication::activeModalWidget();
        ASSERT_TRUE(find);
        // A failed ASSERT in here leaves the lambda and not the test, so the flag tells the test
        // afterwards whether the dialog was there at all.
        seen = true;
        auto* list = find->findChild<QTableView*>("TranGrid");
        ASSERT_TRUE(list);
        list->setFocus();
        // The list holds the one saved invoice, so its first row is the one expected. Enter
        // chooses it and closes the dialog, which lets the click return.
        list->setCurrentIndex(list->model()->index(0, 0));
        QTest::keyClick(list, Qt::Key_Return);
    });
    click("EditBttn");
    EXPECT_TRUE(seen);
    EXPECT_FALSE(w->AddMode);
    EXPECT_EQ(box("DocNo"), "1");
    EXPECT_EQ(w->loadedTranNo(), invoiceNo(1));
}

TEST_F(SaleInvoicesSimpleTest, TheWindowIsRegisteredAsAChild)
{
    const WindowRegistry::Entry* entry = WindowRegistry::all().find("SaleInvoicesSimple");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->kind, WindowRegistry::Kind::Child);
    // Made without a parent, so the pointer here has to own the window and delete it.
    std::unique_ptr<QWidget> made(entry->make(ctx, nullptr));
    EXPECT_TRUE(dynamic_cast<SaleInvoicesSimple*>(made.get()));
}

} // namespace

// A receipt from the customer settles part of the invoice, after which removing the invoice would
// leave that payment without its document. Deleting is refused at the click, cancelling at the
// save.
TEST_F(SaleInvoicesSimpleTest, AnInvoiceSettledByAReceiptCannotBeDeletedOrCancelled)
{
    open();
    typeInvoice();
    click("SaveBttn");
    const qint64 tranNo = invoiceNo(1);
    ASSERT_GT(tranNo, 0);
    const QDate date = QDate::fromString(
        db.scalar("SELECT TranDate FROM Transactions WHERE TranNo=?", {tranNo}).toString(), Qt::ISODate);
    // Receipt number 3 over 100, set against the invoice of that date; the refusal below names it
    // by this number.
    ReceiptPayment receipt = CashTestData::document(ReceiptPayment::Mode::Receipt, "3", date);
    receipt.partyCode = "12001002";
    receipt.rows = {CashTestData::row(qint64(1), date, 12001002, 100)};
    CashTestData::save(db, ctx, receipt);

    click("PrevBttn");
    ASSERT_FALSE(w->AddMode);
    click("DelBttn");
    EXPECT_EQ(msgs.titles(), QStringList{"Cannot Delete"}); // refused before the question
    EXPECT_EQ(msgs.texts(),
              QStringList{"This invoice has been settled by Customer Receipt No. 3 and cannot be deleted."});
    EXPECT_EQ(rows("Transactions", tranNo), 1);

    // Forgets the refused delete, so that the list below holds the answer to the cancellation
    // alone.
    msgs.clear();
    auto* cancel = get<QCheckBox>("CancelOption");
    QTest::mouseClick(cancel, Qt::LeftButton, {}, QPoint(8, cancel->height() / 2));
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(msgs.titles(), QStringList{"Cannot Save"});
    EXPECT_EQ(db.scalar("SELECT \"Cancel\" FROM Transactions WHERE TranNo=?", {tranNo}).toInt(), 0);
    // A cancellation that went through would have removed the open-invoice row, so its presence
    // shows the refusal came before anything was posted.
    EXPECT_EQ(rows("AgingDr", tranNo), 1);
}
