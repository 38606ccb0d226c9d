// Print settings of sale invoices, purchase orders and delivery challans.
#include "shell/PrintSettings.h"

#include "support/DbFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

namespace Store = PrintSettingsStore;
using Kind = Store::Kind;

// An invoice code is a layout number, plus 10 for letterhead. Layouts 1 and 2 are A4 with and
// without the discount column, 3 and 4 are A5 landscape and portrait, 6 and 7 are point of sale
// with and without the column. So 13 reads as 10 + 3, A5 landscape on letterhead. Each row is
// checked in both directions.
TEST(PrintCodes, StoredInvoiceCodeShowsItsOptionsAndTheOptionsGiveTheCode)
{
    const struct
    {
        int code;
        Store::Choice shown;
    } cases[] = {
        {1, {false, Store::A4, Store::PrintDiscount}},
        {2, {false, Store::A4, Store::NoDiscountColumn}},
        {3, {false, Store::A5Landscape, Store::NoDiscountColumn}},
        {4, {false, Store::A5Portrait, Store::NoDiscountColumn}},
        {6, {false, Store::PointOfSale, Store::PrintDiscount}},
        {7, {false, Store::PointOfSale, Store::NoDiscountColumn}},
        {11, {true, Store::A4, Store::PrintDiscount}},
        {12, {true, Store::A4, Store::NoDiscountColumn}},
        {13, {true, Store::A5Landscape, Store::NoDiscountColumn}},
        {14, {true, Store::A5Portrait, Store::NoDiscountColumn}},
        {16, {true, Store::PointOfSale, Store::PrintDiscount}},
        {17, {true, Store::PointOfSale, Store::NoDiscountColumn}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(Store::choiceFor(Kind::Invoice, c.code), c.shown);
        EXPECT_EQ(Store::codeFor(Kind::Invoice, c.shown), c.code) << "saving unchanged gives the same code";
    }
}

// These choices cannot be checked both ways. A5 portrait with the discount printed gives 4, but 4
// reads back as having no discount column.
TEST(PrintCodes, InvoiceOptionsToCode)
{
    const struct
    {
        Store::Choice chosen;
        // An empty optional means the options do not add up to a layout, and the dialog then
        // leaves the stored code alone.
        std::optional<int> code;
    } cases[] = {
        // The discount option plays no part for A5.
        {{false, Store::A5Portrait, Store::PrintDiscount}, 4},
        {{true, Store::A5Portrait, Store::PrintDiscount}, 14},
        {{false, Store::A5Landscape, Store::NoDiscountChoice}, 3},
        {{true, Store::A5Landscape, Store::PrintDiscount}, 13},
        // No layout named: the stored code stays.
        {{false, Store::NoPaper, Store::PrintDiscount}, std::nullopt},
        {{true, Store::NoPaper, Store::NoDiscountChoice}, std::nullopt},
        {{false, Store::A4, Store::NoDiscountChoice}, std::nullopt},
        {{true, Store::PointOfSale, Store::NoDiscountChoice}, std::nullopt},
    };
    // The trace prints paper, discount and letterhead, because the rows have no name to tell them
    // apart.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.chosen.paper << '/' << c.chosen.discount << '/' << c.chosen.letterhead);
        EXPECT_EQ(Store::codeFor(Kind::Invoice, c.chosen), c.code);
    }
}

// The values lie below, between and above the known codes, and the null integer is what an empty
// column gives. All of them must yield the default choice rather than the nearest layout.
TEST(PrintCodes, OtherStoredValuesShowNothingChosen)
{
    for (const QVariant& stored : {QVariant(0), QVariant(5), QVariant(8), QVariant(10), QVariant(18),
                                   QVariant(-1), QVariant(QMetaType::fromType<int>())})
        EXPECT_EQ(Store::choiceFor(Kind::Invoice, stored), Store::Choice{})
            << stored.toString().toStdString();
    // These two kinds know only codes 1 and 2. A 12, valid for an invoice, therefore means nothing
    // here.
    for (const Kind kind : {Kind::PurchaseOrder, Kind::DeliveryChallan})
        for (const QVariant& stored :
             {QVariant(0), QVariant(3), QVariant(12), QVariant(QMetaType::fromType<int>())})
            EXPECT_EQ(Store::choiceFor(kind, stored), Store::Choice{}) << stored.toString().toStdString();
}

TEST(PrintCodes, OrderAndChallanCodesAreHeadingOrLetterhead)
{
    for (const Kind kind : {Kind::PurchaseOrder, Kind::DeliveryChallan}) {
        EXPECT_FALSE(Store::choiceFor(kind, 1).letterhead);
        EXPECT_TRUE(Store::choiceFor(kind, 2).letterhead);
        // The zeros fill the paper and discount fields, which have no bearing on these kinds; the
        // letterhead flag alone picks 1 or 2.
        EXPECT_EQ(Store::codeFor(kind, {false, 0, 0}), 1);
        EXPECT_EQ(Store::codeFor(kind, {true, 0, 0}), 2);
    }
}

// Both limits are inclusive: 200 and 4000 pass for an invoice, 199 and 4001 do not. Text that is
// no number, the empty text included, gets the numeric message, while 0 is a number and gets the
// range message. Purchase orders and challans start at 300.
TEST(PrintMargins, EachKindHasItsRangeAndMessages)
{
    const QString invoiceNaN = "Please enter a numeric value between 200 and 4000";
    const QString invoiceRange = "Please enter a value between 200 and 4000";
    const QString otherNaN = "Please enter a numeric value between 300 and 4000";
    const QString otherRange = "Please enter a value between 300 and 4000";
    const struct
    {
        Kind kind;
        // Kept as text because that is what the margin box delivers, including entries such as
        // 12a.
        const char* margin;
        // An empty string means the margin is accepted.
        QString problem;
    } cases[] = {
        {Kind::Invoice, "200", {}},
        {Kind::Invoice, "4000", {}},
        {Kind::Invoice, "199", invoiceRange},
        {Kind::Invoice, "4001", invoiceRange},
        {Kind::Invoice, "0", invoiceRange},
        {Kind::Invoice, "", invoiceNaN},
        {Kind::Invoice, "12a", invoiceNaN},
        {Kind::PurchaseOrder, "300", {}},
        {Kind::PurchaseOrder, "299", otherRange},
        {Kind::PurchaseOrder, "4001", otherRange},
        {Kind::PurchaseOrder, "", otherNaN},
        {Kind::DeliveryChallan, "300", {}},
        {Kind::DeliveryChallan, "4000", {}},
        {Kind::DeliveryChallan, "299", otherRange},
        {Kind::DeliveryChallan, "", otherNaN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.kind) << ": '" << c.margin << "'");
        EXPECT_EQ(Store::marginProblem(c.kind, QString::fromLatin1(c.margin)), c.problem);
    }
    EXPECT_EQ(Store::marginLabel(Kind::Invoice), "Top Margin (Value between 200 and 4000)");
    EXPECT_EQ(Store::marginLabel(Kind::PurchaseOrder), "Top Margin (Value between 300 and 4000)");
    EXPECT_EQ(Store::marginLabel(Kind::DeliveryChallan), "Top Margin (Value between 300 and 4000)");
}

// Puts settings into businessinfo, opens the dialog for one kind and keeps its main widgets at
// hand. Neither SQL helper has a WHERE clause, so both treat businessinfo as a table with a single
// row.
class PrintSettingsTest : public DbFixture
{
protected:
    void store(const char* codeColumn, const QVariant& code, const char* marginColumn, const QVariant& margin)
    {
        // Column names cannot be bound as parameters, so they are placed in the text, while the
        // values are bound.
        db.exec(QStringLiteral("UPDATE businessinfo SET %1 = ?, %2 = ?")
                    .arg(QLatin1String(codeColumn), QLatin1String(marginColumn)),
                {code, margin});
    }
    QVariant stored(const char* column) const
    {
        return db.scalar(QStringLiteral("SELECT %1 FROM businessinfo").arg(QLatin1String(column)));
    }

    void open(Kind kind)
    {
        // Opening again replaces the previous dialog and destroys it, which is how a test sees
        // what a fresh window reads back. Pointers taken from the earlier dialog are dead
        // afterwards, so the members below are looked up anew.
        dialog = std::make_unique<PrintSettings>(ctx, kind);
        dialog->show();
        head = dialog->findChild<QCheckBox*>("HeadCheck");
        margin = dialog->findChild<QLineEdit*>("TM");
        marginLabel = dialog->findChild<QLabel*>("MarginLbl");
        save = dialog->findChild<QPushButton*>("SaveBttn");
        // A fatal assertion compiles only in a function returning void, and it leaves just this
        // function, not the calling test.
        ASSERT_TRUE(head && margin && marginLabel && save && dialog->findChild<QPushButton*>("CancelBttn"));
    }
    QRadioButton* option(const char* name) const { return dialog->findChild<QRadioButton*>(name); }
    QStringList checkedOptions() const
    {
        QStringList out;
        for (QRadioButton* b : dialog->findChildren<QRadioButton*>())
            if (b->isChecked())
                out << b->objectName();
        // Sorting by object name makes the result independent of the order in which the buttons
        // were created, so it can be compared with a fixed list.
        out.sort();
        return out;
    }

    std::unique_ptr<PrintSettings> dialog;
    // These four point to children of the dialog, which owns them; they are valid only until the
    // next open.
    QCheckBox* head = nullptr;
    QLineEdit* margin = nullptr;
    QLabel* marginLabel = nullptr;
    QPushButton* save = nullptr;
};

// Code 13 must open as A5 landscape, no discount column and letterhead, and give 13 again when
// saved.
TEST_F(PrintSettingsTest, StoredLetterheadInvoiceCodeOpensAndSavesUnchanged)
{
    store("SIF", 13, "SITM", 720);
    // The context starts with values other than the stored ones, so finding 13 and 720 in it later
    // proves that saving put them there.
    ctx.InvoiceType = 1;
    ctx.InvoiceTM = 0;
    open(Kind::Invoice);
    EXPECT_EQ(dialog->windowTitle(), "Sale Invoice Settings");
    EXPECT_EQ(checkedOptions(), (QStringList{"InvSize_3", "InvType_2"}));
    EXPECT_EQ(option("InvSize_3")->text(), "A5 SIze Print (Half of A4 Size) Landscape");
    EXPECT_TRUE(head->isChecked());
    EXPECT_TRUE(margin->isVisible());
    EXPECT_TRUE(marginLabel->isVisible());
    EXPECT_EQ(marginLabel->text(), "Top Margin (Value between 200 and 4000)");
    EXPECT_EQ(margin->text(), "720");

    save->click();
    EXPECT_TRUE(msgs.calls().isEmpty());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(stored("SIF").toInt(), 13);
    EXPECT_EQ(stored("SITM").toInt(), 720);
    EXPECT_EQ(ctx.InvoiceType, 13);
    EXPECT_EQ(ctx.InvoiceTM, 720);
}

// Goes through two rounds: from 1 to 4 without letterhead, then from 4 to 16 with it. The second
// dialog starts from what the first one stored.
TEST_F(PrintSettingsTest, ChoosingInvoiceOptionsStoresTheirCode)
{
    store("SIF", 1, "SITM", 500);
    open(Kind::Invoice);
    EXPECT_FALSE(head->isChecked());
    EXPECT_FALSE(margin->isVisible()) << "the margin is shown only for letterhead";
    option("InvSize_4")->click();
    option("InvType_1")->click();
    save->click();
    EXPECT_TRUE(msgs.calls().isEmpty());
    EXPECT_EQ(stored("SIF").toInt(), 4) << "A5 portrait whatever the discount option";
    EXPECT_EQ(ctx.InvoiceType, 4);

    ctx.InvoiceTM = 0;
    open(Kind::Invoice);
    // Code 4 has no room for the discount option, so the InvType_1 clicked before is not
    // remembered.
    EXPECT_EQ(checkedOptions(), (QStringList{"InvSize_4", "InvType_2"}))
        << "A5 shows the second discount option";
    option("InvSize_2")->click();
    option("InvType_1")->click();
    head->click();
    EXPECT_TRUE(margin->isVisible());
    margin->setText("1500");
    save->click();
    // Point of sale with the discount column is 6, and letterhead adds 10.
    EXPECT_EQ(stored("SIF").toInt(), 16) << "point of sale with the discount column, on letterhead";
    EXPECT_EQ(stored("SITM").toInt(), 1500);
    EXPECT_EQ(ctx.InvoiceType, 16);
    EXPECT_EQ(ctx.InvoiceTM, 1500);
}

// Code 5 matches no layout, so no option is checked. Saving then finds no code to write and keeps
// 5, but the new margin still goes in.
TEST_F(PrintSettingsTest, UnknownInvoiceCodeStaysWhenNoLayoutIsChosen)
{
    store("SIF", 5, "SITM", 400);
    ctx.InvoiceType = 5;
    open(Kind::Invoice);
    EXPECT_TRUE(checkedOptions().isEmpty());
    EXPECT_FALSE(head->isChecked());
    margin->setText("900");
    save->click();
    EXPECT_TRUE(msgs.calls().isEmpty());
    EXPECT_EQ(stored("SIF").toInt(), 5);
    EXPECT_EQ(ctx.InvoiceType, 5);
    EXPECT_EQ(stored("SITM").toInt(), 900) << "the margin is stored in every case";
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

// The heading box alone switches the code between 1 and 2. The second dialog reads the stored 2
// back and opens with the box checked.
TEST_F(PrintSettingsTest, PurchaseOrderLetterheadOnAndOff)
{
    store("POF", 1, "POTM", 1000);
    ctx.POType = 1;
    ctx.POTM = 1000;
    open(Kind::PurchaseOrder);
    EXPECT_EQ(dialog->windowTitle(), "Purchase Order Settings");
    // Without a name, findChild accepts any radio button, so null means the dialog has none at
    // all.
    EXPECT_EQ(dialog->findChild<QRadioButton*>(), nullptr) << "no paper or discount options";
    head->click();
    margin->setText("500");
    save->click();
    EXPECT_TRUE(msgs.calls().isEmpty());
    EXPECT_EQ(stored("POF").toInt(), 2);
    EXPECT_EQ(stored("POTM").toInt(), 500);
    EXPECT_EQ(ctx.POType, 2);
    EXPECT_EQ(ctx.POTM, 500);

    open(Kind::PurchaseOrder);
    EXPECT_TRUE(head->isChecked());
    head->click();
    save->click();
    EXPECT_EQ(stored("POF").toInt(), 1);
    EXPECT_EQ(stored("POTM").toInt(), 500);
    EXPECT_EQ(ctx.POType, 1);
    EXPECT_EQ(ctx.POTM, 500) << "the context margin changes only on letterhead";
}

// Each kind has its own pair of columns. The starting margins 1000, 800 and 1200 all differ, so a
// value written to the wrong column would show. The 300 saved here is the lowest margin a challan
// accepts.
TEST_F(PrintSettingsTest, ChallanSettingsWriteOnlyTheirOwnColumns)
{
    store("POF", 1, "POTM", 1000);
    store("SIF", 2, "SITM", 800);
    store("DCF", 1, "DCTM", 1200);
    open(Kind::DeliveryChallan);
    EXPECT_EQ(dialog->windowTitle(), "Delivery Challan Settings");
    head->click();
    margin->setText("300");
    save->click();
    EXPECT_TRUE(msgs.calls().isEmpty());
    EXPECT_EQ(stored("DCF").toInt(), 2);
    EXPECT_EQ(stored("DCTM").toInt(), 300);
    EXPECT_EQ(ctx.DCType, 2);
    EXPECT_EQ(ctx.DCTM, 300);
    EXPECT_EQ(stored("POF").toInt(), 1);
    EXPECT_EQ(stored("POTM").toInt(), 1000);
    EXPECT_EQ(stored("SIF").toInt(), 2);
    EXPECT_EQ(stored("SITM").toInt(), 800);
}

// A margin out of range is refused whether or not it is shown, and nothing is written.
TEST_F(PrintSettingsTest, BadMarginIsRefusedWithItsMessage)
{
    // The bad margins come from the database rather than from typing, so a value already stored is
    // checked on saving like any other. A null one shows as an empty box and gets the numeric
    // message.
    const struct
    {
        Kind kind;
        const char* codeColumn;
        const char* marginColumn;
        QVariant storedMargin;
        // Whether the test clicks the heading box, which decides if the margin is visible when
        // saving.
        bool letterhead;
        const char* message;
    } cases[] = {
        {Kind::Invoice, "SIF", "SITM", 199, true, "Please enter a value between 200 and 4000"},
        {Kind::Invoice, "SIF", "SITM", 4001, false, "Please enter a value between 200 and 4000"},
        {Kind::Invoice, "SIF", "SITM", QVariant(QMetaType::fromType<int>()), false,
         "Please enter a numeric value between 200 and 4000"},
        {Kind::PurchaseOrder, "POF", "POTM", 299, false, "Please enter a value between 300 and 4000"},
        {Kind::DeliveryChallan, "DCF", "DCTM", QVariant(QMetaType::fromType<int>()), true,
         "Please enter a numeric value between 300 and 4000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        store(c.codeColumn, 1, c.marginColumn, c.storedMargin);
        // All three start at 1, so the sum of 3 checked at the end notices a change to any one of
        // them. An invoice saved as 13 would make it 15.
        ctx.InvoiceType = ctx.POType = ctx.DCType = 1;
        msgs.clear();
        open(c.kind);
        if (c.letterhead)
            head->click();
        // Moves the invoice options away from the stored code 1, so a save that went through would
        // leave 3 or 13 in the column.
        if (c.kind == Kind::Invoice)
            option("InvSize_3")->click();
        save->click();
        // Fatal, because the lines below index the first message.
        ASSERT_EQ(msgs.calls().size(), 1);
        EXPECT_EQ(msgs.calls()[0].title, "Cannot Save");
        EXPECT_EQ(msgs.calls()[0].text, c.message);
        EXPECT_EQ(msgs.calls()[0].icon, Msg::Icon::Information);
        EXPECT_TRUE(dialog->isVisible()) << "the dialog stays open with its choices";
        EXPECT_EQ(stored(c.codeColumn).toInt(), 1);
        // A null converts to 0, so the number comparison alone could not tell an untouched null
        // from a written zero.
        EXPECT_EQ(stored(c.marginColumn).isNull(), c.storedMargin.isNull());
        EXPECT_EQ(stored(c.marginColumn).toInt(), c.storedMargin.toInt());
        EXPECT_EQ(ctx.InvoiceType + ctx.POType + ctx.DCType, 3);
    }
}

TEST_F(PrintSettingsTest, MarginBoxTakesOnlyFourDigits)
{
    store("POF", 2, "POTM", 500);
    open(Kind::PurchaseOrder);
    // The stored 500 would otherwise take up three of the four places.
    margin->clear();
    margin->setFocus();
    // The letter, signs, point and space are dropped one by one; 1, 2, 3 and 4 fill the box and
    // the 5 no longer fits.
    QTest::keyClicks(margin, "1a-2.3 +45");
    EXPECT_EQ(margin->text(), "1234");
}

// The new choices and the margin of 3000 are all valid and would be saved as code 16, so only the
// cancelling keeps the old values.
TEST_F(PrintSettingsTest, CancelWritesNothing)
{
    store("SIF", 1, "SITM", 500);
    ctx.InvoiceType = 1;
    ctx.InvoiceTM = 500;
    open(Kind::Invoice);
    option("InvSize_2")->click();
    head->click();
    margin->setText("3000");
    dialog->findChild<QPushButton*>("CancelBttn")->click();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(stored("SIF").toInt(), 1);
    EXPECT_EQ(stored("SITM").toInt(), 500);
    EXPECT_EQ(ctx.InvoiceType, 1);
    EXPECT_EQ(ctx.InvoiceTM, 500);
    EXPECT_TRUE(msgs.calls().isEmpty());
}

} // namespace
