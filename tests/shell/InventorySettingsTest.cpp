// The stock-movement setting: which document takes stock out.
#include "shell/InventorySettings.h"

#include "shell/InventorySettingsStore.h"
#include "support/DbFixture.h"

#include <QPushButton>
#include <QRadioButton>

namespace {

namespace Store = InventorySettingsStore;

// Checks both directions of the mapping. Only 22 and 23 stand for a choice here; another number or
// a null gives the empty choice, and that has no value to store.
TEST(StockMovementChoice, StoredValueAndChoicesBothWays)
{
    const struct
    {
        // A variant, so that a null from the database can be tested apart from 0.
        QVariant stored;
        Store::Choice shown;
    } shown[] = {
        {22, {Store::Purchases, Store::SaleInvoices}},
        {23, {Store::Purchases, Store::DeliveryChallans}},
        {0, {}},
        {24, {}},
        {QVariant(QMetaType::fromType<int>()), {}},
    };
    for (const auto& c : shown)
        EXPECT_EQ(Store::choiceFor(c.stored), c.shown) << c.stored.toString().toStdString();

    const struct
    {
        Store::Choice chosen;
        // Empty unless both an inward and an outward side are chosen, which tells the caller to
        // store nothing.
        std::optional<int> value;
    } values[] = {
        {{Store::Purchases, Store::SaleInvoices}, 22},
        {{Store::Purchases, Store::DeliveryChallans}, 23},
        {{Store::NoInward, Store::SaleInvoices}, std::nullopt},
        {{Store::NoInward, Store::DeliveryChallans}, std::nullopt},
        {{Store::Purchases, Store::NoOutward}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const auto& c : values)
        EXPECT_EQ(Store::valueFor(c.chosen), c.value) << c.chosen.in << '/' << c.chosen.out;
}

// One item's movements are set so that the two settings give different balances: 10 - 3 = 7 when
// invoices take stock out, and 10 - 2 = 8 when challans do. Changing a quantity in SetUp changes
// the figures expected in the tests.
class InventorySettingsTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        // One item: 10 bought, 3 invoiced, 2 delivered on a challan, 5 on a sale order (never
        // stock-moving), 4 on a cancelled invoice, and 6 on an invoice of another year.
        const QDate day = ctx.FYStart.addDays(3);
        line(doc(22, day), "StockIn", 10);
        line(doc(32, day), "StockOut", 3);
        line(doc(94, day), "StockOut", 2);
        line(doc(93, day), "StockOut", 5);
        line(doc(32, day, true), "StockOut", 4);
        line(doc(32, day, false, ctx.FYID + 1), "StockOut", 6);
    }

    // Stores a header and returns its transaction number for line() to attach to. An fyid of 0
    // stands for the year in the context.
    qint64 doc(int type, const QDate& day, bool cancelled = false, int fyid = 0)
    {
        return db.insert(
            "Transactions", {"DocNo", "TranDate", "TranType", "FYID", "Cancel"},
            {++number, day.toString(Qt::ISODate), type, fyid ? fyid : ctx.FYID, cancelled ? 1 : 0});
    }
    // Raised before use, so the first document here is No. 2.
    qint64 number = 1; // a document's own; the year's opening is No. 1
    // The side is the name of the column that takes the quantity, StockIn or StockOut. Serial is
    // fixed at 1 because each document here has a single line.
    void line(qint64 tranNo, const char* side, double qty)
    {
        db.insert("StockFlow", {"TranNo", "Serial", "ItemCode", "ItemName", "Crtn", side, "LocationID"},
                  {tranNo, 1, "1001001", "Soap", qty, qty, 1});
    }

    // The item's balance as every stock figure computes it: the stock-moving documents of the
    // year that are not cancelled.
    double balance() const
    {
        // ctx.InvMove is appended to the condition as SQL text, so it must carry its own leading
        // AND. It picks the document types that count; without it the balance would be 10 - 3 - 2
        // - 5 = 0.
        return db
            .scalar("SELECT COALESCE(SUM(StockFlow.StockIn), 0) - COALESCE(SUM(StockFlow.StockOut), 0) "
                    "FROM StockFlow INNER JOIN Transactions ON StockFlow.TranNo = Transactions.TranNo "
                    "WHERE StockFlow.ItemCode = ? AND Transactions.FYID = ? AND Transactions.\"Cancel\" = 0" +
                        ctx.InvMove,
                    {"1001001", ctx.FYID})
            .toDouble();
    }
    QVariant stored() const { return db.scalar("SELECT StockMovement FROM businessinfo"); }

    // Builds a new dialog, so it starts from what the database holds now. The captions are checked
    // along with the widgets, since they tell the user what each button stands for.
    void open()
    {
        dialog = std::make_unique<InventorySettings>(ctx);
        dialog->show();
        purchases = dialog->findChild<QRadioButton*>("InvIn_2");
        invoices = dialog->findChild<QRadioButton*>("InvOut_2");
        challans = dialog->findChild<QRadioButton*>("InvOut_3");
        save = dialog->findChild<QPushButton*>("SaveBttn");
        ASSERT_TRUE(purchases && invoices && challans && save &&
                    dialog->findChild<QPushButton*>("CancelBttn"));
        EXPECT_EQ(purchases->text(), "Purchases");
        EXPECT_EQ(invoices->text(), "Sale Invoices");
        EXPECT_EQ(challans->text(), "Delivery Challans");
    }

    std::unique_ptr<InventorySettings> dialog;
    QRadioButton* purchases = nullptr;
    QRadioButton* invoices = nullptr;
    QRadioButton* challans = nullptr;
    QPushButton* save = nullptr;
};

TEST_F(InventorySettingsTest, SwitchingChangesTheStockFigureAtOnce)
{
    ASSERT_EQ(stored().toInt(), 22);
    EXPECT_EQ(balance(), 7.0) << "the invoice takes stock out";

    // The steps build on each other: the first moves from 22 to 23, and the second goes back.
    const struct
    {
        const char* choose;
        int value;
        int leaving;
        int notLeaving;
        double balance;
    } steps[] = {
        {"InvOut_3", 23, 94, 32, 8.0},
        {"InvOut_2", 22, 32, 94, 7.0},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.value);
        open();
        EXPECT_TRUE(purchases->isChecked());
        dialog->findChild<QRadioButton*>(s.choose)->click();
        save->click();
        EXPECT_TRUE(msgs.calls().isEmpty());
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_EQ(stored().toInt(), s.value);
        // The space after the number makes the match exact, so "=32 " is not found in a longer
        // number such as 321.
        EXPECT_TRUE(ctx.InvMove.contains(QStringLiteral("=%1 ").arg(s.leaving)));
        EXPECT_FALSE(ctx.InvMove.contains(QStringLiteral("=%1 ").arg(s.notLeaving)));
        // The balance is computed with the same context the dialog was given, so saving must renew
        // ctx.InvMove as well as the stored value.
        EXPECT_EQ(balance(), s.balance);
    }
}

TEST_F(InventorySettingsTest, OpensOnTheStoredChoice)
{
    const struct
    {
        QVariant stored;
        bool purchases, invoices, challans;
    } cases[] = {
        {22, true, true, false},
        {23, true, false, true},
        {7, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.toInt());
        db.exec("UPDATE businessinfo SET StockMovement = ?", {c.stored});
        open();
        EXPECT_EQ(purchases->isChecked(), c.purchases);
        EXPECT_EQ(invoices->isChecked(), c.invoices);
        EXPECT_EQ(challans->isChecked(), c.challans);
    }
}

TEST_F(InventorySettingsTest, OutwardChoiceAloneChangesNothing)
{
    db.exec("UPDATE businessinfo SET StockMovement = 7");
    // Emptied so that the check below would notice any condition the dialog put there.
    ctx.InvMove.clear();
    open();
    // With 7 stored, Purchases is not checked. A challan choice alone has no value to store, so
    // saving closes the dialog and leaves both the setting and the context as they were.
    challans->click();
    save->click();
    EXPECT_EQ(stored().toInt(), 7);
    EXPECT_TRUE(ctx.InvMove.isEmpty());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);

    open();
    // With both sides chosen the same save stores 23 and rebuilds the condition, which gives 10 -
    // 2 = 8.
    purchases->click();
    challans->click();
    save->click();
    EXPECT_EQ(stored().toInt(), 23);
    EXPECT_EQ(balance(), 8.0);
    EXPECT_TRUE(msgs.calls().isEmpty());
}

TEST_F(InventorySettingsTest, CancelDropsTheChange)
{
    // A copy, since the context itself is what the dialog could change.
    const QString before = ctx.InvMove;
    open();
    challans->click();
    dialog->findChild<QPushButton*>("CancelBttn")->click();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(stored().toInt(), 22);
    EXPECT_EQ(ctx.InvMove, before);
    EXPECT_EQ(balance(), 7.0);
}

} // namespace
