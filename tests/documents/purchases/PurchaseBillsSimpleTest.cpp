/*
 * Drives the purchase window through key presses and clicks against a fresh database, then checks
 * the boxes on screen, the rows stored and the documents previewed. Most tests type the same
 * two-line bill, for a net total of 249 with 100 paid, and go on from there to saving, finding,
 * printing, cancelling, deleting or settling it. Saving leaves the window on a new bill with the
 * next number, so a test that needs the saved one has to load it again. Messages are captured
 * rather than shown, and an empty list of them stands for a save without complaint.
 */
#include "documents/purchases/PurchaseBillsSimple.h"

#include "documents/cash/CashTestData.h"
#include "documents/common/DocumentWindowFixture.h"
#include "documents/common/VoucherTestData.h"
#include "print/PrintRecorders.h"
#include "shell/CachedLists.h"
#include "shell/WindowRegistry.h"

#include <QCheckBox>
#include <QListWidget>
#include <QTableView>
#include <QTimer>

namespace {

using L = PurchaseBillLine;

// The purchase window over a fresh data file with one vendor (Alpha Traders, 21001002) and two
// items (0001 hammer bought at 12.5 with a 10 + 1 scheme and 10% discount, 0002 nails at 20).
class PurchaseBillsSimpleTest : public DocumentWindowFixture<PurchaseBillsSimple>
{
protected:
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        db.exec(
            "INSERT INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID, Address, Phone, CreditLimit, "
            "CreditTerms, EmpID) VALUES (21001002, 'Alpha Traders', 210, 21001, '9 Mill Lane', '555-2', 0, "
            "15, 0)");
        // The brand name is printed after the item name, so the hammer appears on the bill as
        // "Hammer (Acme)".
        db.exec("INSERT INTO Brands (BrandID, BrandName) VALUES (2, 'Acme')");
        db.exec("INSERT INTO StockLevel1 (CatID, CatName) VALUES ('HW', 'Hardware')");
        db.exec("INSERT INTO StockLevel2 (SubCatID, SubCatName, CatID) VALUES ('HW01', 'Tools', 'HW')");
        db.exec("INSERT INTO StockLevel3 (ItemCode, ItemName, BrandID, PurchasePrice, SellingPrice, Unit, "
                "DiscRateP, PromoPPcs, PromoPFOC, Packing, \"Status\", CatID, SubCatID) VALUES ('0001', "
                "'Hammer', 2, 12.5, 15, 'Pcs', 10, 10, 1, 'Box of 10', 0, 'HW', 'HW01')");
        // The nail gets no discount rate or scheme, so its stored line must leave those columns
        // blank while the hammer's are filled.
        db.exec("INSERT INTO StockLevel3 (ItemCode, ItemName, BrandID, PurchasePrice, SellingPrice, Unit, "
                "\"Status\", CatID, SubCatID) VALUES ('0002', 'Nail', 2, 20, 25, 'Kg', 0, 'HW', 'HW01')");
        // The rows above were inserted directly into the database, so the cached account and item
        // lists have to be reloaded before a window uses them.
        ASSERT_TRUE(CachedLists::reloadAccList(ctx));
        ASSERT_TRUE(CachedLists::reloadInvList(ctx));
    }

    // The bill of the keyboard test, from the serial number box onwards with keys alone: the
    // vendor from the pick list, the hammer from the item list, nails by code, 100 paid.
    void typeBill()
    {
        // open() must have been called first: the helper relies on the focus resting in the serial
        // number box. The counts of Tab and Return below follow the window's tab order and the
        // grid's columns, so a change to either has to be carried over here.
        ASSERT_TRUE(get("DocNo")->hasFocus());
        pressTimes(Qt::Key_Tab, 4); // through the date's day, month and year
        ASSERT_TRUE(get("PartyCodeTxt")->hasFocus());
        // Typing part of the name brings up the pick list. Choosing from it fills code, name and
        // terms, the 15 coming from the vendor's CreditTerms, and leaves the focus in the name
        // box.
        type("Alpha");
        ASSERT_TRUE(get<QListWidget>("PartyList")->isVisible());
        press(Qt::Key_Down);
        press(Qt::Key_Return);
        EXPECT_EQ(box("PartyCodeTxt"), "21001002");
        EXPECT_EQ(box("PartyNameTxt"), "Alpha Traders");
        EXPECT_EQ(box("Terms"), "15");
        ASSERT_TRUE(get("PartyNameTxt")->hasFocus());
        pressTimes(Qt::Key_Tab, 3);
        ASSERT_TRUE(get("D1")->hasFocus());
        type("A-771");
        pressTimes(Qt::Key_Tab, 7);
        ASSERT_TRUE(get<QWidget>("Grid")->hasFocus());

        // Part of the item name typed into the grid's code cell opens the item list in the same
        // way as for the vendor.
        type("hamm");
        ASSERT_TRUE(get<QListWidget>("ItemCodeList")->isVisible());
        press(Qt::Key_Down);
        press(Qt::Key_Return); // the hammer goes on the line
        pressTimes(Qt::Key_Return, 2);
        // A quantity of 15 under the 10 + 1 scheme earns 1.5 free; the bonus is never typed here,
        // yet it is stored with the line.
        type("15");
        pressTimes(Qt::Key_Return, 4); // to the rate
        type("12.5");
        pressTimes(Qt::Key_Return, 8); // on to the next line's code
        type("0002");
        pressTimes(Qt::Key_Return, 2);
        type("4");
        press(Qt::Key_Return);

        // The additional discount is passed over untouched, so the difference between the line
        // total and the bill total comes from rounding alone.
        press(Qt::Key_Tab); // out of the grid to the additional discount
        ASSERT_TRUE(get("Discount")->hasFocus());
        pressTimes(Qt::Key_Tab, 2);
        ASSERT_TRUE(get("Received")->hasFocus());
        type("100");
    }

    // Finds the internal key of a purchase bill (type 22) from its visible number. A null result
    // converts to 0, which is why callers check for a value above 0.
    qint64 billNo(int docNo) const
    {
        return db.scalar("SELECT TranNo FROM Transactions WHERE TranType=22 AND DocNo=?", {docNo})
            .toLongLong();
    }
};

TEST_F(PurchaseBillsSimpleTest, ABillTypedWithTheKeyboardPostsItsRows)
{
    open();
    EXPECT_EQ(box("IncomeCode"), "50001002");
    EXPECT_EQ(box("IncomeAcc"), "Purchases");
    typeBill();
    // The hammer gives 15 x 12.5 = 187.5 less 10%, or 168.75; with 80 for the nails that is
    // 248.75. It is rounded to 249, and 100 paid leaves 149.
    EXPECT_EQ(box("TExc"), "248.75");
    EXPECT_EQ(box("GTotal"), "249.00");
    EXPECT_EQ(box("Balance"), "149.00");

    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join('|').toStdString();
    const qint64 tranNo = billNo(1);
    ASSERT_GT(tranNo, 0);
    // A successful save moves straight on to a new bill with the next number.
    EXPECT_EQ(box("DocNo"), "2");
    EXPECT_TRUE(w->AddMode);

    // joinedRows puts ":" between columns and "|" between rows, and a blank stands where a column
    // is empty. The last three columns hold quantities despite their names: 20.5 equals the stock
    // in of both lines (16.5 + 4), 19 the quantities (15 + 4) and 1.5 the bonus.
    EXPECT_EQ(
        joinedRows(QStringLiteral("SELECT partycode, partycode2, text1, D1, Nature, tramount, Received, "
                                  "Balance, Tax1, Tax2, AdditionalTax FROM Transactions WHERE TranNo=%1")
                       .arg(tranNo)),
        "50001002:21001002:Alpha Traders:A-771:15:249:100:149:20.5:19:1.5");
    // Stock in is quantity plus bonus, 15 + 1.5 = 16.5 for the hammer, while the gross amount is
    // worked out on the 15 alone.
    EXPECT_EQ(
        joinedRows(QStringLiteral("SELECT Serial, ItemCode, Crtn, Bonus, StockIn, StockOut, Rate, GrossAmt, "
                                  "DiscRate, DiscAmt, ItemValue, SchemeQty, FOC FROM StockFlow WHERE "
                                  "TranNo=%1 ORDER BY Serial")
                       .arg(tranNo)),
        "1:0001:15:1.5:16.5::12.5:187.5:10:18.75:168.75:10:1|2:0002:4:0:4::20:80:::80::");
    // The discount of 18.75 less the 0.25 that rounding to 249 added.
    EXPECT_EQ(joinedRows(QStringLiteral("SELECT AccCode, Debit, Credit FROM SubTransactions WHERE TranNo=%1 "
                                        "ORDER BY Serial")
                             .arg(tranNo)),
              "50001002:267.5:|50001007::18.5|21001002::249|21001002:100:|10001001::100");
    // The amount paid with the bill already counts as payment in the vendor's ageing row, leaving
    // 149 of the 249 open.
    EXPECT_EQ(
        joinedRows(QStringLiteral("SELECT DocNo, VendorInvNo, PartyCode, TrAmount, TotPayment FROM AgingCr "
                                  "WHERE TranNo=%1")
                       .arg(tranNo)),
        "1:A-771:21001002:249:100");
}

// A bill takes no negative quantity, rate or discount rate: the typed figure is put back
// silently and the bill saves what the cells held.
TEST_F(PurchaseBillsSimpleTest, ALineRefusesNegativeFigures)
{
    open();
    typeBill();
    // Both ways of writing a negative, a minus sign and brackets, are tried on the quantity, and
    // one of them on each of the other columns.
    const struct
    {
        int column;
        const char* typed;
    } cases[] = {
        {L::Crtn, "-15"}, {L::Crtn, "(15)"}, {L::Bonus, "(1)"}, {L::Rate, "-12.5"}, {L::DiscRate, "(10)"},
    };
    for (const auto& c : cases) {
        // The value is read just before typing, so the check compares with what the cell held and
        // not with a fixed figure.
        const QVariant before = cell(0, c.column);
        typeCell(0, c.column, c.typed);
        EXPECT_EQ(cell(0, c.column), before) << c.typed;
    }
    EXPECT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join('|').toStdString();
    EXPECT_EQ(box("TExc"), "248.75");

    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join('|').toStdString();
    const qint64 tranNo = billNo(1);
    ASSERT_GT(tranNo, 0);
    // The stored rows must equal those of the plain keyboard test, which shows that no refused
    // figure slipped into the save.
    EXPECT_EQ(joinedRows(QStringLiteral(
                             "SELECT Serial, ItemCode, Crtn, Bonus, StockIn, StockOut, Rate, GrossAmt, "
                             "DiscRate, DiscAmt, ItemValue FROM StockFlow WHERE TranNo=%1 ORDER BY Serial")
                             .arg(tranNo)),
              "1:0001:15:1.5:16.5::12.5:187.5:10:18.75:168.75|2:0002:4:0:4::20:80:::80");
}

TEST_F(PurchaseBillsSimpleTest, FindOpensTheChosenBill)
{
    open();
    typeBill();
    press(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(box("DocNo"), "2");

    bool seen = false;
    // The find window is modal, so click() does not return until it closes. The timer is therefore
    // set beforehand and fires inside the dialog's own event loop, where it picks the first row
    // and presses Return.
    QTimer::singleShot(0, [&] {
        QWidget* find = QApplication::activeModalWidget();
        ASSERT_TRUE(find);
        seen = true;
        EXPECT_EQ(find->objectName(), "FindPurchasesSimple");
        auto* list = find->findChild<QTableView*>("TranGrid");
        ASSERT_TRUE(list);
        list->setFocus();
        list->setCurrentIndex(list->model()->index(0, 0));
        QTest::keyClick(list, Qt::Key_Return);
    });
    click("EditBttn");
    // Shows that the callback got as far as the dialog; without it a find window that never opened
    // could go unnoticed.
    EXPECT_TRUE(seen);
    EXPECT_FALSE(w->AddMode);
    // Both the internal key and the visible number are compared, so the loaded bill is known to be
    // the saved one and not a new bill that happens to show the same texts.
    EXPECT_EQ(w->loadedTranNo(), billNo(1));
    EXPECT_EQ(box("DocNo"), "1");
    EXPECT_EQ(box("D1"), "A-771");
    EXPECT_EQ(box("NetTotal"), "249.00");
    EXPECT_EQ(box("Received"), "100.00");
}

TEST_F(PurchaseBillsSimpleTest, VoucherButtonSavesThenPrintsTheBalancedPurchaseVoucher)
{
    // The print context is prepared before the window opens, as the voucher is rendered from ctx
    // later on.
    setPrintContext(ctx);
    open();
    typeBill();
    // This button saves at once but leaves the printing to a timer. Until that fires the save
    // button is disabled, so the bill cannot be saved again in between.
    click("PrintBill_1");
    ASSERT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join('|').toStdString();
    ASSERT_GT(billNo(1), 0);
    EXPECT_FALSE(get<QPushButton>("SaveBttn")->isEnabled()) << "until the voucher has printed";
    ASSERT_TRUE(w->printTimer()->isArmed());

    // The recorder has to be in place before the timer is fired by hand, since the preview happens
    // during fire().
    PreviewRecorder previews;
    w->printTimer()->fire();
    ASSERT_EQ(previews.documents.size(), 1);
    const Print::Page& p = previews.documents[0].pages.value(0);
    ASSERT_TRUE(p.find("VLabel"));
    EXPECT_EQ(p.find("VLabel")->text, "PURCHASE VOUCHER");
    EXPECT_EQ(p.find("DocNo")->text, "1");
    // Debit and credit match the five ledger rows of the bill: 267.5 + 100 on one side and 18.5 +
    // 249 + 100 on the other.
    EXPECT_EQ(p.find("TotDebit")->text, "367.50");
    EXPECT_EQ(p.find("TotCredit")->text, "367.50");
    EXPECT_EQ(ctx.DocType, 22);
    EXPECT_EQ(box("DocNo"), "2");
    EXPECT_TRUE(get<QPushButton>("SaveBttn")->isEnabled());
}

TEST_F(PurchaseBillsSimpleTest, PrintButtonSavesThenPrintsTheSavedBill)
{
    setPrintContext(ctx);
    open();
    typeBill();
    QList<Print::Document> shown;
    // Unlike the voucher, the bill is previewed within the click itself, so the hook is set before
    // and put back right after. Inside it the window must still show bill 1; it moves on to bill 2
    // once the preview is over.
    const Print::PreviewDlg::Hook saved = Print::PreviewDlg::setHook([&](const Print::Document& d) {
        shown.append(d);
        EXPECT_EQ(box("DocNo"), "1") << "the saved bill stays while it is previewed";
    });
    click("PrintBill_0");
    Print::PreviewDlg::setHook(saved);
    ASSERT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join('|').toStdString();
    ASSERT_GT(billNo(1), 0);

    ASSERT_EQ(shown.size(), 1);
    const Print::Page& page = shown[0].pages.value(0);
    // Collects the texts of the items sharing a name in page order, which serves for single boxes
    // and for columns with one entry per line.
    const auto texts = [&page](const char* name) {
        QStringList out;
        for (const Print::PageItem* i : page.named(QLatin1String(name)))
            out << i->text;
        return out;
    };
    EXPECT_EQ(texts("PartyName"), QStringList{"Alpha Traders"});
    EXPECT_EQ(texts("D1Txt"), QStringList{"A-771"});
    EXPECT_EQ(texts("itemname"), QStringList({"Hammer (Acme)", "Nail (Acme)"}));
    EXPECT_EQ(texts("itemvalue"), QStringList({"168.75", "80.00"}));
    // The lines lent to the context for printing must be released once the preview has ended.
    EXPECT_FALSE(ctx.VoucherRst);
    EXPECT_EQ(box("DocNo"), "2");
    EXPECT_TRUE(get<QPushButton>("SaveBttn")->isEnabled());
}

TEST_F(PurchaseBillsSimpleTest, CancelThenDeleteABill)
{
    open();
    typeBill();
    press(Qt::Key_S, Qt::ControlModifier);
    const qint64 tranNo = billNo(1);
    ASSERT_GT(tranNo, 0);
    // A table name cannot be bound as a query parameter, so it is put into the text, while the
    // transaction number is bound as usual.
    const auto count = [this, tranNo](const char* table) {
        // Table names from this test's own list.
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TranNo=?").arg(table), {tranNo})
            .toInt();
    };

    click("PrevBttn");
    ASSERT_FALSE(w->AddMode);
    // 249 billed less 100 paid leaves the vendor 149 in credit.
    EXPECT_EQ(box("PartyBal"), "149.00 Cr");
    auto* cancel = get<QCheckBox>("CancelOption");
    // The click is aimed near the left edge at mid height, where the tick box itself is; the
    // centre of a wide check box may lie outside the area that reacts.
    QTest::mouseClick(cancel, Qt::LeftButton, {}, QPoint(8, cancel->height() / 2));
    ASSERT_TRUE(cancel->isChecked());
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join('|').toStdString();
    EXPECT_EQ(db.scalar("SELECT \"Cancel\" FROM Transactions WHERE TranNo=?", {tranNo}).toInt(), 1);
    // Cancelling keeps the two stock lines and five ledger rows and marks the bill, but its ageing
    // row is removed, so nothing remains open for payment.
    EXPECT_EQ(count("StockFlow"), 2);
    EXPECT_EQ(count("SubTransactions"), 5);
    EXPECT_EQ(count("AgingCr"), 0);

    // Saving moved the window to a new bill, so the cancelled one is fetched again to see that the
    // mark was stored.
    click("RetBttn");
    EXPECT_TRUE(get<QCheckBox>("CancelOption")->isChecked());
    EXPECT_EQ(box("PartyBal"), "0.00") << "a cancelled bill leaves the vendor's balance";
    // The answer is set before the click because the question is asked and answered while the
    // click is being handled. With No the bill must survive; with Yes its rows must go from the
    // four tables.
    msgs.answer(Msg::Answer::No);
    click("DelBttn");
    EXPECT_EQ(count("Transactions"), 1) << "answered No";
    msgs.answer(Msg::Answer::Yes);
    click("DelBttn");
    for (const char* table : {"Transactions", "StockFlow", "SubTransactions", "AgingCr"})
        EXPECT_EQ(count(table), 0) << table;
    EXPECT_TRUE(w->AddMode);
    EXPECT_TRUE(
        msgs.texts().contains("Are you sure, you want to delete this transaction, Serial No. 1? Deleting "
                              "this transaction will remove all the ledger entries in accounts relating "
                              "to this transaction."))
        << msgs.texts().join('|').toStdString();
}

// The date is filled in when the number belongs to an order of type 92 that is not cancelled and
// lies in the current financial year.
TEST_F(PurchaseBillsSimpleTest, PurchaseOrderNumberFillsItsDateOnLeaving)
{
    const auto order = [this](qint64 docNo, const QDate& date, bool cancelled, int fyid) {
        db.insert("Transactions", {"DocNo", "TranType", "TranDate", "FYID", "Cancel"},
                  {docNo, 92, date.toString(Qt::ISODate), fyid, cancelled ? 1 : 0});
    };
    const QDate day = ctx.FYStart.addDays(3);
    // Order 12 meets every condition. The others miss one each: 13 is cancelled, 14 belongs to the
    // next financial year, and 15 is a purchase bill (type 22) rather than an order.
    order(12, day, false, ctx.FYID);
    order(13, day, true, ctx.FYID);
    order(14, day, false, ctx.FYID + 1);
    db.insert("Transactions", {"DocNo", "TranType", "TranDate", "FYID"},
              {15, 22, day.toString(Qt::ISODate), ctx.FYID});
    open();
    struct Case
    {
        const char* typed;
        QString date; // what D2Dt shows afterwards; it starts as "as typed"
    };
    // "12a" begins with the number of a valid order and must still find nothing, so the text has
    // to be a number as a whole.
    const Case cases[] = {{"12", day.toString("dd/MM/yyyy")},
                          {"13", "as typed"},
                          {"14", "as typed"},
                          {"15", "as typed"},
                          {"12a", "as typed"}};
    for (const Case& c : cases) {
        // The date box is given a text of its own first, so a failed lookup is seen to leave it
        // alone and a successful one to replace it.
        clickInto("D2Dt");
        type("as typed");
        clickInto("D2");
        type(c.typed);
        // The lookup happens on leaving the box, so the Tab is what sets it off.
        press(Qt::Key_Tab);
        EXPECT_EQ(box("D2Dt"), c.date) << c.typed;
        // Both boxes are emptied so that the next case does not append its text to what this one
        // left behind.
        clickInto("D2Dt");
        press(Qt::Key_A, Qt::ControlModifier);
        press(Qt::Key_Delete);
        clickInto("D2");
        press(Qt::Key_A, Qt::ControlModifier);
        press(Qt::Key_Delete);
    }
}

TEST_F(PurchaseBillsSimpleTest, TheWindowIsRegisteredAsAChild)
{
    const WindowRegistry::Entry* entry = WindowRegistry::all().find("PurchaseBillsSimple");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->kind, WindowRegistry::Kind::Child);
    // Made without a parent, so the window belongs to this pointer and is destroyed with it. The
    // cast below then proves that the registered factory builds this very class.
    std::unique_ptr<QWidget> made(entry->make(ctx, nullptr));
    EXPECT_TRUE(dynamic_cast<PurchaseBillsSimple*>(made.get()));
}

} // namespace

// The payment is saved behind the window's back, with 49 set against the vendor's invoice A-771,
// and the bill is loaded after that. Changing the invoice number and deleting are then both
// refused, since the payment refers to the bill.
TEST_F(PurchaseBillsSimpleTest, ABillSettledByAPaymentKeepsItsNumberAndCannotBeDeleted)
{
    open();
    typeBill();
    press(Qt::Key_S, Qt::ControlModifier);
    const qint64 tranNo = billNo(1);
    ASSERT_GT(tranNo, 0);
    // The payment row carries the bill's own stored date along with its invoice number, so both
    // are taken from what was saved.
    const QDate date = QDate::fromString(
        db.scalar("SELECT TranDate FROM Transactions WHERE TranNo=?", {tranNo}).toString(), Qt::ISODate);
    ReceiptPayment payment = CashTestData::document(ReceiptPayment::Mode::Payment, "5", date);
    payment.rows = {CashTestData::row("A-771", date, CashTestData::Vendor, 49, 0, 0, 0, qint64(1))};
    CashTestData::save(db, ctx, payment);

    click("PrevBttn");
    ASSERT_FALSE(w->AddMode);
    // Turns A-771 into A-772, a change to one of the fields that a settled bill has to keep.
    clickInto("D1");
    press(Qt::Key_End);
    press(Qt::Key_Backspace);
    type("2");
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(msgs.texts(),
              QStringList{"This bill has been settled by Vendor Payment No. 5. Its number, vendor "
                          "invoice no., date and vendor cannot be changed and it cannot be cancelled."});
    // The message alone would not prove that the save was stopped; the stored number must still be
    // the old one.
    EXPECT_EQ(db.scalar("SELECT D1 FROM Transactions WHERE TranNo=?", {tranNo}).toString(), "A-771");

    // Clears the refusal already recorded, so that the list of titles below holds just what the
    // delete button raised.
    msgs.clear();
    click("DelBttn");
    EXPECT_EQ(msgs.titles(), QStringList{"Cannot Delete"});
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Transactions WHERE TranNo=?", {tranNo}).toInt(), 1);
}
