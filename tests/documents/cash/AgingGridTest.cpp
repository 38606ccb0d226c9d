/*
 * Drives an AgingGrid through real key presses and checks the settlement rows it leaves behind.
 * The fixture puts the grid in a small active window with a party box, an F4 hint and a second
 * focus target, and hands it two open invoices. A test builds for a receipt or a payment, types
 * into cells, then reads values back through the grid's line model. The tests cover filling a row
 * from an invoice, tax and payment arithmetic, putting refused values back, the messages for
 * locked cells, the picker key and the document totals.
 */
#include "documents/cash/AgingGrid.h"
#include "support/MsgRecorder.h"
#include "support/Typing.h"

#include "data/Recordset.h"

#include <QApplication>
#include <QDate>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

using namespace SettlementGrid;

// The widgets behind the raw pointers are children of w, so they live exactly as long as the
// window of the latest build. The counters and the message recorder belong to the fixture instead
// and carry over from one build to the next; a test that builds in a loop has to clear what it
// compares exactly.
class AgingGridTest : public ::testing::Test
{
protected:
    // Can be called again within a test to start afresh. It returns void because the ASSERT_ macro
    // inside needs that, and each call connects the new grid to the same recomputed counter.
    void build(int tranType)
    {
        // Assigning here destroys the previous window and its grid before pending is refilled
        // below, so no earlier grid is left holding the address of a recordset that changes under
        // it.
        w = std::make_unique<QWidget>();
        // Invoice 101 is part settled, 250.00 open out of 500.00, so a test can tell the open
        // balance from the original amount. Invoice 102 is wholly open at 300.00 and has no
        // vendor's number, which matters for payments.
        pending =
            Recordset({"TranNo", "DocNo", "VendorInvNo", "TranDate", "PartyCode", "TrAmounts", "BalAmt"},
                      {{7, 101, "V-9", QDate(2026, 7, 3), "12010001", 500.0, 250.0},
                       {8, 102, "", QDate(2026, 7, 9), "12010001", 300.0, 300.0}});
        grid = new AgingGrid(tranType, w.get());
        party = new QLineEdit(w.get());
        f4Label = new QLabel(QStringLiteral("Press F4 to view pending invoices."), w.get());
        // Gives the focus somewhere to go, so that a test can see what the grid does when it loses
        // it.
        after = new QLineEdit(w.get());
        auto* layout = new QVBoxLayout(w.get());
        layout->addWidget(party);
        layout->addWidget(grid);
        layout->addWidget(f4Label);
        layout->addWidget(after);
        grid->setPending(&pending);
        grid->setPartyName(party);
        grid->setOpenPicker([this] { ++pickerOpened; });
        grid->setF4Label(f4Label);
        QObject::connect(grid, &AgingGrid::totalsChanged, [this] { ++recomputed; });
        w->show();
        QApplication::setActiveWindow(w.get());
        // Keys and focus reach the grid only in an active window, so the wait comes before
        // setFocus and before any typing.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        grid->setFocus();
    }

    // Moves the current cell without a click and without asking for an editor; the next key
    // decides whether one opens.
    void go(int row, int column) { grid->setCurrentIndex(grid->lines()->index(row, column)); }
    // Return commits the value, so when this comes back the cell holds either the accepted value
    // or the one it had before.
    void enter(int row, int column, const QString& keys)
    {
        go(row, column);
        typeKeys(keys);
        pressKey(Qt::Key_Return);
    }
    QVariant cell(int row, int column) const { return grid->lines()->cell(row, column); }
    double number(int row, int column) const { return grid->lines()->number(row, column); }
    // The text as displayed, whereas cell() and number() read the stored value: a tax of zero is
    // shown as "0.00".
    QString shown(int row, int column) const { return grid->lines()->index(row, column).data().toString(); }

    std::unique_ptr<QWidget> w;
    AgingGrid* grid = nullptr;
    QLineEdit* party = nullptr;
    QLabel* f4Label = nullptr;
    QLineEdit* after = nullptr;
    Recordset pending;
    int pickerOpened = 0;
    // Counts totalsChanged signals. It only ever grows, so tests compare it with an earlier
    // reading, not with a fixed number.
    int recomputed = 0;
    MsgRecorder msgs;
};

TEST_F(AgingGridTest, ATypedInvoiceNumberSettlesItsWholeOpenAmount)
{
    build(ReceiptType);
    EXPECT_EQ(grid->lines()->rowCount(), Rows);
    enter(0, InvoiceNo, "102");
    EXPECT_EQ(cell(0, InvoiceNo).toInt(), 102);
    // The date, amounts and party code below come from the pending record, not from typing. Here
    // the record is invoice 102 of 9 July 2026 with 300.00 open.
    EXPECT_EQ(shown(0, InvoiceDate), "09-07-2026");
    EXPECT_DOUBLE_EQ(number(0, TotPayment), 300);
    EXPECT_DOUBLE_EQ(number(0, Payment), 300);
    EXPECT_EQ(shown(0, WHTax), "0.00");
    EXPECT_EQ(cell(0, PartyCode).toString(), "12010001");
    EXPECT_GT(recomputed, 0) << "the totals follow the chosen invoice";

    // The same invoice again on a second row is allowed.
    enter(1, InvoiceNo, "102");
    EXPECT_DOUBLE_EQ(number(1, TotPayment), 300);

    // An unknown number, and any number while the party has no open invoice, is put back.
    enter(2, InvoiceNo, "103");
    // The row was blank before, so being put back means a null cell and not an empty string.
    EXPECT_TRUE(cell(2, InvoiceNo).isNull());
    const Recordset none({"DocNo", "BalAmt"}, {});
    // Replaces the open invoices with an empty set under a live grid. 101 was a good number a
    // moment ago, so its refusal shows that the lookup uses the recordset set last.
    grid->setPending(&none);
    enter(3, InvoiceNo, "101");
    EXPECT_TRUE(cell(3, InvoiceNo).isNull());
    EXPECT_TRUE(msgs.calls().isEmpty()) << "a refused number says nothing";
}

TEST_F(AgingGridTest, TheRowArithmeticDerivesTaxAndPayment)
{
    struct Case
    {
        const char* name;
        QString total, rate, advAdj, discount;
        double whTax, payment;
    };
    // The tax is total times rate over 100, rounded to a whole number with halves going to the
    // even neighbour: 50% of 5 is 2.5 and gives 2, 50% of 7 is 3.5 and gives 4. Payment is the
    // total less tax, advance and discount, so 250 - 5 - 45 - 10 = 190. An empty string means the
    // cell is not typed into at all.
    const Case cases[] = {
        {"rate on the total", "250", "2", "", "", 5, 245},
        {"rate with advance and discount", "250", "2", "45", "10", 5, 190},
        {"a half goes down to even", "5", "50", "", "", 2, 3},
        {"a half goes up to even", "7", "50", "", "", 4, 3},
        {"deductions may take the whole total", "100", "", "60", "40", 0, 0},
    };
    build(ReceiptType);
    int row = 0;
    for (const Case& c : cases) {
        enter(row, InvoiceNo, "101");
        // The total goes in before the deductions because each entry is checked against the row as
        // it then stands.
        enter(row, TotPayment, c.total);
        if (!c.rate.isEmpty())
            enter(row, WHTaxRt, c.rate);
        if (!c.advAdj.isEmpty())
            enter(row, AdvAdj, c.advAdj);
        if (!c.discount.isEmpty())
            enter(row, Discount, c.discount);
        EXPECT_DOUBLE_EQ(number(row, WHTax), c.whTax) << c.name;
        EXPECT_DOUBLE_EQ(number(row, Payment), c.payment) << c.name;
        ++row;
    }

    // A total typed beside a rate recomputes the tax; choosing another invoice keeps the rate
    // and clears the tax.
    enter(0, TotPayment, "500");
    // Row 0 still has the 2% rate of the first case, so 500 gives a tax of 10.
    EXPECT_DOUBLE_EQ(number(0, WHTax), 10);
    enter(0, InvoiceNo, "102");
    // Choosing 102 brings in its total of 300 but does not apply the kept rate to it: the tax
    // stays 0 rather than 6, and the payment is the full 300.
    EXPECT_DOUBLE_EQ(number(0, WHTaxRt), 2);
    EXPECT_DOUBLE_EQ(number(0, WHTax), 0);
    EXPECT_DOUBLE_EQ(number(0, Payment), 300);
    // An emptied rate keeps the tax typed beside it.
    enter(0, WHTax, "12");
    go(0, WHTaxRt);
    // F2 opens the editor on the present value. Typing could only replace the rate with another
    // one, and this step needs it emptied, hence the select-all and Backspace before Return.
    pressKey(Qt::Key_F2);
    QLineEdit* editor = grid->cellEditor();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    pressKey(Qt::Key_Backspace);
    pressKey(Qt::Key_Return);
    EXPECT_TRUE(cell(0, WHTaxRt).isNull());
    // 300 less the typed 12 leaves 288. An empty rate is not taken as a rate of zero, which would
    // have wiped the tax out.
    EXPECT_DOUBLE_EQ(number(0, WHTax), 12);
    EXPECT_DOUBLE_EQ(number(0, Payment), 288);
}

TEST_F(AgingGridTest, TypedValuesOutsideTheirRangeArePutBack)
{
    struct Case
    {
        int column;
        QString typed;
        bool taken;
    };
    // Each on a row of invoice 101, total 250.00: no deduction may exceed what the row leaves.
    const Case cases[] = {
        {WHTaxRt, "100", true},         {WHTaxRt, "100.01", false},       {WHTaxRt, "-1", false},
        {WHTax, "-5", false},           {AdvAdj, "-0.01", false},         {WHTax, "abc", false},
        {TotPayment, "99999999", true}, {TotPayment, "100000000", false}, {Discount, "99999999", false},
        {Discount, "-10", false},       {AdvAdj, "99999999", false},      {WHTax, "100000000", false},
        {TotPayment, "-1", false},      {TotPayment, "(5)", false},       {Discount, "250", true},
        {WHTax, "250.01", false},       {AdvAdj, "4250", false},          {TotPayment, "5000", true},
    };
    build(ReceiptType);
    int row = 0;
    for (const Case& c : cases) {
        // Every case has a row to itself, so a value taken earlier cannot shrink what a later one
        // may use.
        enter(row, InvoiceNo, "101");
        const QVariant before = cell(row, c.column);
        const double paymentBefore = number(row, Payment);
        enter(row, c.column, c.typed);
        if (c.taken) {
            // Only a change is checked here, which is why no accepted case types the value the
            // cell already has.
            EXPECT_NE(cell(row, c.column), before) << c.column << " " << qPrintable(c.typed);
        } else {
            EXPECT_EQ(cell(row, c.column), before) << c.column << " " << qPrintable(c.typed);
            // The payment must stand still too, otherwise a refused figure could vanish from its
            // cell and still count in the amount paid.
            EXPECT_DOUBLE_EQ(number(row, Payment), paymentBefore) << qPrintable(c.typed);
        }
        ++row;
    }
    EXPECT_TRUE(msgs.calls().isEmpty());
}

TEST_F(AgingGridTest, AFigureThatLeavesTheRowNegativeIsPutBackWithWhatItChanged)
{
    struct Case
    {
        const char* name;
        // The numbers are column indexes as the cases use them: 3 is the rate, 4 the tax, 6 the
        // discount.
        QStringList before; // column=value typed first, all taken
        int column;
        QString typed;
        bool taken;
    };
    // Invoice 101 is open for 250.00.
    const Case cases[] = {
        {"a total below the tax beside it", {"4=100"}, TotPayment, "50", false},
        {"a total that still covers the deductions", {"4=100", "6=50"}, TotPayment, "150", true},
        {"an advance above what tax and discount leave", {"4=100", "6=100"}, AdvAdj, "50.01", false},
        {"a rate whose tax is more than is left", {"6=200"}, WHTaxRt, "30", false},
        {"a lower total, its rate's tax then more than is left", {"3=10", "6=220"}, TotPayment, "230", false},
        {"a rate of a hundred on its own", {}, WHTaxRt, "100", true},
    };
    build(ReceiptType);
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enter(row, InvoiceNo, "101");
        for (const QString& typed : c.before)
            enter(row, typed.section('=', 0, 0).toInt(), typed.section('=', 1));
        const SettlementRow was = rowAt(*grid->lines(), row);
        // Guards the setup: if one of the earlier entries had been refused or left a negative row,
        // the comparison below would prove nothing.
        ASSERT_TRUE(fits(was));
        const int recomputedBefore = recomputed;
        enter(row, c.column, c.typed);
        const SettlementRow now = rowAt(*grid->lines(), row);
        EXPECT_TRUE(fits(now));
        if (c.taken) {
            EXPECT_NE(now.cells, was.cells);
            EXPECT_GT(recomputed, recomputedBefore);
        } else {
            // Comparing all cells catches a half-undone entry, such as the old total standing
            // beside a tax already worked out from the new one.
            EXPECT_EQ(now.cells, was.cells) << "the whole row as it was, tax and payment included";
            EXPECT_EQ(recomputed, recomputedBefore) << "a refused value recomputes nothing";
        }
        ++row;
    }
    EXPECT_TRUE(msgs.calls().isEmpty()) << "refused without a word";
}

TEST_F(AgingGridTest, CellsThatMayNotBeEditedSayWhy)
{
    struct Case
    {
        int tranType;
        int column;
        bool invoiceChosen;
        QString title, text; // empty: refused silently
    };
    // The wording depends on the kind of document, credited for a receipt and debited for a
    // payment. Payment is locked even with an invoice chosen because it is calculated, while the
    // deduction and total cells are locked only until the row has an invoice.
    const Case cases[] = {
        {ReceiptType, InvoiceDate, true, "", ""},
        {ReceiptType, Payment, true, "Cannot Modify",
         "You can give amount in last column 'Amount Credited to Party'. This column is calculated "
         "automatically after adjusting taxes and other deductions."},
        {PaymentType, Payment, true, "Cannot Modify",
         "You can give amount in last column 'Amount Debited to Party'. This column is calculated "
         "automatically after adjusting taxes and other deductions."},
        {ReceiptType, WHTaxRt, false, "Select Invoice",
         "Select invoice no. before entering with-holding tax rate."},
        {ReceiptType, WHTax, false, "Select Invoice",
         "Select invoice no. before entering with-holding tax amount."},
        {ReceiptType, AdvAdj, false, "Select Invoice",
         "Select invoice no. before entering advance adjustment."},
        {ReceiptType, Discount, false, "Select Invoice", "Select invoice no. before entering discount."},
        {ReceiptType, TotPayment, false, "Select Invoice",
         "Select invoice no. before entering amount credited to party."},
        {PaymentType, TotPayment, false, "Select Invoice",
         "Select invoice no. before entering amount debited to party."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        msgs.clear();
        build(c.tranType);
        if (c.invoiceChosen)
            enter(0, InvoiceNo, c.tranType == PaymentType ? "V-9" : "101");
        const QVariant before = cell(0, c.column);
        enter(0, c.column, "5");
        EXPECT_EQ(cell(0, c.column), before);
        if (c.text.isEmpty()) {
            EXPECT_TRUE(msgs.calls().isEmpty());
        } else {
            // Exactly one message for the whole entry: the digit brings it up and the Return that
            // follows must not repeat it.
            ASSERT_EQ(msgs.calls().size(), 1);
            EXPECT_EQ(msgs.calls().at(0).title, c.title);
            EXPECT_EQ(msgs.calls().at(0).text, c.text);
        }
    }
}

TEST_F(AgingGridTest, F4OpensThePickerOnlyForAChosenParty)
{
    struct Case
    {
        int tranType;
        QString title, text;
    };
    const Case cases[] = {
        {ReceiptType, "Select Customer", "Select correct customer to view pending invoices."},
        {PaymentType, "Select Vendor", "Select correct vendor to view pending invoices."},
    };
    for (const Case& c : cases) {
        msgs.clear();
        // build leaves this counter alone, so it is reset for each kind by hand.
        pickerOpened = 0;
        build(c.tranType);
        go(0, InvoiceNo);
        EXPECT_TRUE(f4Label->isVisible()) << "the hint shows while the grid has the focus";
        pressKey(Qt::Key_F4);
        // The party box is still empty at this point, so F4 gives a message in place of the
        // picker.
        EXPECT_EQ(pickerOpened, 0);
        ASSERT_EQ(msgs.calls().size(), 1);
        EXPECT_EQ(msgs.calls().at(0).title, c.title);
        EXPECT_EQ(msgs.calls().at(0).text, c.text);

        // Filling the box is enough. The grid reads the party at the moment F4 is pressed, with no
        // need to be told of the change.
        party->setText(QStringLiteral("Alpha Traders"));
        pressKey(Qt::Key_F4);
        EXPECT_EQ(pickerOpened, 1);
        // Still the one message from the first F4; the second press adds none.
        EXPECT_EQ(msgs.calls().size(), 1);
        after->setFocus();
        EXPECT_FALSE(f4Label->isVisible());
    }
}

TEST_F(AgingGridTest, ABillIsKnownByItsOwnNumberEvenWithoutTheVendorsNumber)
{
    build(PaymentType);
    enter(0, InvoiceNo, "V-9");
    EXPECT_EQ(cell(0, InvoiceNo).toString(), "V-9");
    // The row keeps both numbers: the vendor's in the visible cell and our own document number in
    // DocNo.
    EXPECT_EQ(cell(0, DocNo).toInt(), 101);

    // The second argument pair names the recordset and its record 1, which is invoice 102. Typing
    // could not reach it in a payment, since it has no vendor's number to type.
    grid->chooseInvoice(1, pending, 1); // the picker's way: a bill with no vendor's number
    EXPECT_TRUE(cell(1, InvoiceNo).toString().isEmpty());
    EXPECT_FALSE(grid->lines()->isBlank(1)) << "the row is a settlement and is saved";
    EXPECT_EQ(grid->lines()->lines().size(), 2);
    enter(1, Discount, "10");
    // The invoice cell is empty here, so a check of that cell alone would wrongly ask for an
    // invoice. The row has to count as chosen by what else it holds: 300 - 10 = 290.
    EXPECT_DOUBLE_EQ(number(1, Discount), 10) << "its deductions can be typed";
    EXPECT_DOUBLE_EQ(number(1, Payment), 290);
}

TEST_F(AgingGridTest, TotalsAddEveryRowAndTheAdvance)
{
    build(ReceiptType);
    // Builds a document from the grid's present rows, so each call reflects the cells as they are
    // at that moment.
    auto totals = [this](const QString& advance) {
        ReceiptPayment doc;
        doc.rows = rows(*grid->lines());
        doc.advance = advance;
        return ReceiptPaymentTotals::of(doc, QStringLiteral("Rupees"));
    };
    enter(0, InvoiceNo, "101");
    enter(0, TotPayment, "500");
    enter(0, WHTax, "20");
    ReceiptPaymentTotals t = totals("1000.00");
    // amt adds the payments and the advance, 500 - 20 + 1000. amt2Party adds the totals before
    // deductions and the advance, 500 + 1000.
    EXPECT_DOUBLE_EQ(t.amt, 1480);
    EXPECT_DOUBLE_EQ(t.amt2Party, 1500);

    enter(1, InvoiceNo, "102");
    enter(1, AdvAdj, "45.5");
    enter(1, Discount, "4.5");
    t = totals("0.00");
    EXPECT_DOUBLE_EQ(t.whTax, 20);
    EXPECT_DOUBLE_EQ(t.advAdj, 45.5);
    EXPECT_DOUBLE_EQ(t.disc, 4.5);
    // Row 0 pays 480, and row 1 pays 300 - 45.5 - 4.5 = 250. With no advance the party is credited
    // 500 + 300 = 800.
    EXPECT_DOUBLE_EQ(t.amt, 480 + 250);
    EXPECT_DOUBLE_EQ(t.amt2Party, 800);

    // Deleting a used row lowers every total at once.
    const int before = recomputed;
    QHeaderView* header = grid->verticalHeader();
    // A click just inside the header section of row 0 selects the whole row; Delete then acts on
    // the row and not on a single cell.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(4, header->sectionViewportPosition(0) + 3));
    pressKey(Qt::Key_Delete);
    EXPECT_GT(recomputed, before);
    t = totals("0.00");
    EXPECT_DOUBLE_EQ(t.whTax, 0);
    EXPECT_DOUBLE_EQ(t.amt2Party, 300);
    // What is left is the 300 of the other invoice, and the grid is back to its fixed number of
    // rows although one was removed.
    EXPECT_EQ(grid->lines()->rowCount(), Rows);
}
