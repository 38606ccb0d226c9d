#include "documents/sales/SaleInvoiceWindowFixture.h"

#include "shell/WindowRegistry.h"

#include <QPlainTextEdit>

namespace {

class SaleInvoiceHeaderTest : public SaleInvoiceWindowFixture
{
protected:
    // The box's text, one-line or multi-line.
    QString textOf(const QString& name) const
    {
        QWidget* w = get<QWidget>(name);
        if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
            return plain->toPlainText();
        return static_cast<QLineEdit*>(w)->text();
    }
    QString selectedOf(const QString& name) const
    {
        QWidget* w = get<QWidget>(name);
        if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
            return plain->textCursor().selectedText();
        return static_cast<QLineEdit*>(w)->selectedText();
    }
    // A click where a user clicks: into the box's own area, a multi-line box's viewport.
    void clickAt(const QString& name, int x) const
    {
        QWidget* w = get<QWidget>(name);
        QWidget* target = w;
        if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
            target = plain->viewport();
        QTest::mouseClick(target, Qt::LeftButton, {},
                          QPoint(x < 0 ? target->width() + x : x, target->height() / 2));
    }
};

// Whichever way the focus comes, by a click anywhere in the box or by Tab, the box's whole text is
// selected at once, so that what is typed next replaces it ("100" into "0.00" is 100, not 1000).
TEST_F(SaleInvoiceHeaderTest, EveryTypedBoxSelectsItsWholeTextWhenEntered)
{
    open();
    const struct
    {
        const char* box;
        const char* first; // typed into the empty box beforehand; null: what a new invoice shows
        const char* typed;
    } cases[] = {
        {"DocNo", nullptr, "7"},
        {"D1", "PO-17", "PO-9"},
        {"D1Dt", "01/02/2024", "3/4"},
        {"D2", "DC-4", "DC-5"},
        {"D2Dt", "05/02/2024", "6/7"},
        {"IncomeCode", nullptr, "40001002"},
        {"PartyCodeTxt", "12001002", "12001001"}, // the customer fills the next three
        {"PartyAddress", nullptr, "3 Lake"},
        {"PartyTel", nullptr, "555-2"},
        {"Terms", nullptr, "45"},
        {"Desc", "Deliver on Monday", "Urgent"},
        {"Discount", nullptr, "15"},
        {"Carriage", nullptr, "20"},
        {"Received", nullptr, "100"},
        {"DiscRate", nullptr, "5"},
    };
    enum Way { ClickLeft, ClickRight, Tab };
    for (const auto& c : cases) {
        const QString name = QString::fromLatin1(c.box);
        SCOPED_TRACE(name.toStdString());
        if (c.first) {
            clickAt(name, 2);
            type(QString::fromLatin1(c.first));
            ASSERT_EQ(textOf(name), c.first);
        }
        // Clicked at its left end or its right end (money boxes are right-aligned) and at once
        // typed into, as a quick hand does; or reached with Tab.
        for (const Way way : {ClickLeft, ClickRight, Tab}) {
            SCOPED_TRACE(way == ClickLeft    ? "click at the left"
                         : way == ClickRight ? "click at the right"
                                             : "Tab");
            // Away first: by Shift+Tab to come back with Tab, else by a click into the date box.
            if (way == Tab)
                press(Qt::Key_Backtab);
            else
                clickAt("TrDate", 2);
            ASSERT_FALSE(get<QWidget>(name)->hasFocus());
            const QString before = textOf(name);
            ASSERT_FALSE(before.isEmpty());
            if (way == Tab)
                press(Qt::Key_Tab);
            else
                clickAt(name, way == ClickLeft ? 2 : -3);
            ASSERT_TRUE(get<QWidget>(name)->hasFocus());
            EXPECT_EQ(selectedOf(name), textOf(name));
            type(QString::fromLatin1(c.typed));
            EXPECT_EQ(textOf(name), c.typed) << "typed into \"" << before.toStdString() << '"';
            // Back to what it held, for the next way in.
            press(Qt::Key_A, Qt::ControlModifier);
            type(before);
        }
    }
    EXPECT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join('|').toStdString();
}

// "New Customer" and "New Item" ask for their rights; "Print Settings" for none.
TEST_F(SaleInvoiceHeaderTest, EditorButtonsAskForTheirRights)
{
    open();
    const struct
    {
        const char* button;
        int right; // 0: none asked
        const char* window;
    } cases[] = {
        {"CA", 12, "ModifyCustomers"},
        {"CI", 22, "ModifyInventory"},
        {"SetBttn", 0, "InvoiceSettings"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        const WindowRegistry::Entry* entry = WindowRegistry::all().find(c.window);
        ASSERT_TRUE(entry) << "no such window";
        EXPECT_EQ(entry->kind, WindowRegistry::Kind::Modal);

        // An operator denied every right but this one's... and then this one.
        db.exec("UPDATE userrights SET Operator1 = 1");
        if (c.right)
            db.exec("UPDATE userrights SET Operator1 = 0 WHERE RightID = ?", {c.right});
        loginAs(2);
        host.broughtUp.clear();
        msgs.clear();
        click(c.button);
        EXPECT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join('|').toStdString();
        EXPECT_EQ(host.broughtUp, QStringList{c.window});
        if (!c.right)
            continue;

        db.exec("UPDATE userrights SET Operator1 = 1 WHERE RightID = ?", {c.right});
        host.broughtUp.clear();
        click(c.button);
        EXPECT_EQ(msgs.titles(), QStringList{"Not Allowed"});
        EXPECT_EQ(msgs.texts(),
                  QStringList{
                      "You do not have access to " +
                      db.scalar("SELECT RightType FROM userrights WHERE RightID = ?", {c.right}).toString()});
        EXPECT_TRUE(host.broughtUp.isEmpty());

        // The administrator is never refused.
        loginAs(1);
        msgs.clear();
        click(c.button);
        EXPECT_TRUE(msgs.calls().isEmpty());
        EXPECT_EQ(host.broughtUp, QStringList{c.window});
    }
}

// Leaving "Purchase Order No." fills its date from this year's live sale order of that reference.
TEST_F(SaleInvoiceHeaderTest, LeavingTheOrderNumberFillsItsDate)
{
    const QDate day = ctx.FYStart.addDays(9);
    qint64 number = 0;
    const auto order = [&](const char* reference, const QDate& date, bool cancelled, int fyid) {
        db.insert("Transactions", {"DocNo", "TranType", "FYID", "TranDate", "D1", "Cancel"},
                  {++number, 93, fyid, date.toString(Qt::ISODate), reference, cancelled ? 1 : 0});
    };
    order("PO-17", day, false, ctx.FYID);
    order("PO-18", day.addDays(1), true, ctx.FYID);
    order("PO-19", day.addDays(2), false, ctx.FYID + 1);
    order("50% OFF", day.addDays(3), false, ctx.FYID);
    open();
    const QString found = day.toString("dd/MM/yyyy");
    const struct
    {
        const char* typed; // empty: the box emptied
        QString date;      // empty: D1Dt keeps what it held
    } cases[] = {
        {"PO-17", found},
        {"po-17", found}, // letter case ignored
        {"PO-18", {}},    // cancelled
        {"PO-19", {}},    // another year
        {"PO-1", {}},     // part of a reference
        {"PO-1_", {}},    // taken as itself, not as a pattern
        {"50% OFF", day.addDays(3).toString("dd/MM/yyyy")},
        {"", {}},
    };
    clickInto("D1Dt");
    type("as typed");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        clickInto("D1");
        if (*c.typed)
            type(c.typed);
        else
            press(Qt::Key_Backspace);
        press(Qt::Key_Tab);
        ASSERT_TRUE(get("D1Dt")->hasFocus());
        EXPECT_EQ(box("D1Dt"), c.date.isEmpty() ? QString("as typed") : c.date);
        type("as typed"); // over the selected date, for the next case
    }
    EXPECT_TRUE(msgs.calls().isEmpty());
}

// A money box keeps what is typed until it is left ("-", "." or nothing on the way to a figure);
// the trade offer takes a sign and is refused on leaving when it is no number. The totals follow
// what the boxes hold.
TEST_F(SaleInvoiceHeaderTest, TypedTotalsBoxesAreCheckedOnLeavingAndMoveTheTotals)
{
    open();
    typeLine(0, "0002", "4");
    ASSERT_EQ(box("GTotal"), "80.00");
    const struct
    {
        const char* box;
        bool emptied; // Backspace over the selected text first
        const char* typed;
        const char* shown;
        const char* gross;
        const char* net;
        const char* balance;
        bool refused; // "Numeric Carriage"
    } cases[] = {
        {"Carriage", false, "-50", " (50.00)", "80.00", "30.00", "30.00", false},
        {"Carriage", false, "5-5", "0.00", "80.00", "80.00", "80.00", true},
        {"Carriage", false, "25", "25.00", "80.00", "105.00", "105.00", false},
        {"Carriage", true, "--", "0.00", "80.00", "80.00", "80.00", true},
        {"Carriage", true, ".5", "0.50", "80.00", "80.50", "80.50", false},
        {"Received", true, ".5", "0.50", "80.00", "80.00", "79.50", false},
        {"Received", true, ".", "0.00", "80.00", "80.00", "80.00", false},
        {"Received", true, "", "0.00", "80.00", "80.00", "80.00", false},
        {"Discount", true, ".5", "0.50", "80.00", "80.00", "80.00", false},   // 79.50 to even
        {"Discount", false, "1.5", "1.50", "78.00", "78.00", "78.00", false}, // 78.50 to even
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed);
        msgs.clear();
        clickInto(c.box);
        if (c.emptied)
            press(Qt::Key_Backspace);
        type(c.typed);
        EXPECT_EQ(box(c.box), c.typed) << "kept while typed";
        press(Qt::Key_Tab);
        EXPECT_EQ(box(c.box), c.shown);
        EXPECT_EQ(box("GTotal"), c.gross);
        EXPECT_EQ(box("NetTotal"), c.net);
        EXPECT_EQ(box("Balance"), c.balance);
        if (c.refused) {
            EXPECT_EQ(msgs.titles(), QStringList{"Numeric Carriage"});
            EXPECT_EQ(msgs.texts(), QStringList{"Carriage must be a numeric figure."});
        } else {
            EXPECT_TRUE(msgs.calls().isEmpty());
        }
        // Back to nothing in the box, and away from it, for the next case.
        clickInto(c.box);
        type("0");
        clickInto("TrDate");
    }
}

// A code box keeps only an account of its own kind; anything else is emptied when it is left,
// with the details it had filled.
TEST_F(SaleInvoiceHeaderTest, ACodeNotOfTheBoxsKindIsEmptiedOnLeaving)
{
    open();
    const struct
    {
        const char* box;
        const char* name; // the box that shows the account's name
        const char* typed;
        const char* kept; // the account's name when kept; null: emptied
    } cases[] = {
        {"PartyCodeTxt", "PartyNameTxt", "12345678", nullptr}, // no account
        {"PartyCodeTxt", "PartyNameTxt", "21001001", nullptr}, // a vendor
        {"PartyCodeTxt", "PartyNameTxt", "40001001", nullptr}, // an income account
        {"PartyCodeTxt", "PartyNameTxt", "abc", nullptr},
        {"PartyCodeTxt", "PartyNameTxt", "12001002", "Bright Traders"},
        {"IncomeCode", "IncomeAcc", "12001002", nullptr}, // a customer
        {"IncomeCode", "IncomeAcc", "60001001", nullptr}, // an expense
        {"IncomeCode", "IncomeAcc", "40001002", "Sale Returns"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed);
        clickInto(c.box);
        type(c.typed);
        press(Qt::Key_Tab);
        EXPECT_EQ(box(c.box), c.kept ? c.typed : "");
        EXPECT_EQ(box(c.name), c.kept ? c.kept : "");
        if (QString(c.box) == "PartyCodeTxt") {
            EXPECT_EQ(box("Terms"), c.kept ? "30" : "");
            EXPECT_EQ(textOf("PartyAddress"), c.kept ? "1 Mall Road" : "");
        }
    }
    EXPECT_TRUE(msgs.calls().isEmpty());
}

// A walk-in sale: the buyer's name is typed, the whole net total is received, and only the cash
// and the income legs are posted.
TEST_F(SaleInvoiceHeaderTest, AWalkInSaleIsPaidInFull)
{
    open();
    clickInto("PartyCodeTxt");
    type("12001001");
    press(Qt::Key_Tab);
    ASSERT_TRUE(get("PartyNameTxt")->hasFocus());
    EXPECT_FALSE(get("PartyNameTxt")->isReadOnly());
    EXPECT_EQ(box("PartyNameTxt"), "Walk-in (Cash) Customer");
    type("Ann Lee");
    EXPECT_EQ(box("PartyNameTxt"), "Ann Lee");

    typeLine(0, "0002", "3");
    EXPECT_EQ(box("NetTotal"), "60.00");
    EXPECT_EQ(box("Received"), "60.00");
    clickInto("Received");
    type("10");
    EXPECT_EQ(box("Received"), "60.00") << "typing is overwritten by the net total";
    press(Qt::Key_Tab);
    EXPECT_EQ(box("Balance"), "0.00");

    press(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join('|').toStdString();
    const qint64 tranNo = invoiceNo(1);
    ASSERT_GT(tranNo, 0);
    EXPECT_EQ(joinedRows(QStringLiteral("SELECT partycode2, text1, tramount, Received, Balance FROM "
                                        "Transactions WHERE TranNo = %1")
                             .arg(tranNo)),
              "12001001:Ann Lee:60:60:0");
    EXPECT_EQ(joinedRows(QStringLiteral("SELECT AccCode, \"Desc\", COALESCE(Debit, 'null'), "
                                        "COALESCE(Credit, 'null') FROM SubTransactions WHERE TranNo = %1 "
                                        "ORDER BY Serial")
                             .arg(tranNo)),
              "10001001:Ann Lee - Invoice No 1:60:null|40001001:Ann Lee - :null:60");
    EXPECT_EQ(
        joinedRows(QStringLiteral("SELECT PartyCode, TrAmount, TotPayment FROM AgingDr WHERE TranNo = %1")
                       .arg(tranNo)),
        "12001001:60:60");
}

} // namespace
