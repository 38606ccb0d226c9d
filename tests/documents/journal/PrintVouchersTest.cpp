/*
 * Drives the real voucher printing window through mouse clicks and key presses against a test
 * database, then checks the recorded preview documents page by page. Vouchers or invoices are
 * stored first, the window is opened for a given "today", a type and a selection are clicked, and
 * the print button yields the documents to compare. The window, the print context and the recorded
 * messages are shared through the fixture, so a test that prints several times has to reset what
 * it counts. Item names such as DocNo tie the checks to the page layout.
 */
#include "documents/journal/PrintVouchers.h"
#include "documents/common/VoucherTestData.h"

#include "print/PrintRecorders.h"
#include "shell/WindowRegistry.h"
#include "support/DbFixture.h"
#include "support/Widgets.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

using namespace Print;

namespace {

class PrintVouchersTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        setPrintContext(ctx);
        ctx.InvoiceType = 1;
    }
    // The window goes before the base fixture is torn down. Left to the member's destructor, it
    // would outlive that step while still built on ctx.
    void TearDown() override
    {
        w.reset();
        DbFixture::TearDown();
    }

    VoucherTestData data() const { return {db, ctx.FYID}; }
    // Counts from the first day of the financial year, so day(0) is that first day and the default
    // is ten days later.
    QDate day(int n = 10) const { return ctx.FYStart.addDays(n); }

    // Today is passed in, so the dates the window starts with do not depend on the clock. A second
    // call in the same test replaces the window and leaves references to the earlier one dangling.
    PrintVouchers& open(const QDate& today)
    {
        w = std::make_unique<PrintVouchers>(ctx, nullptr, today);
        w->show();
        QApplication::setActiveWindow(w.get());
        // Key presses and the hasFocus check need an active window, so the wait comes before any
        // input.
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        return *w;
    }
    template <class T = QWidget> T* get(const QString& name) const { return namedChild<T>(w.get(), name); }
    void click(const QString& name) const { QTest::mouseClick(get<QAbstractButton>(name), Qt::LeftButton); }
    // Types without clearing first: what happens to text already in the box depends on the
    // selection the click leaves. Use retype where the old content must go.
    void typeInto(const QString& name, const QString& keys) const
    {
        QTest::mouseClick(get<QLineEdit>(name), Qt::LeftButton);
        QTest::keyClicks(get<QLineEdit>(name), keys);
    }
    // Clears the box as a user would and types the keys (none: the box is left empty).
    void retype(const QString& name, const QString& keys) const
    {
        auto* box = get<QLineEdit>(name);
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, keys);
    }

    // Presses "Print " and returns the document shown, if any.
    QList<Document> printed() const
    {
        // The recorder has to exist before the click to catch the preview. A refused print leaves
        // its list empty, which callers take as nothing printed.
        PreviewRecorder previews;
        click("PreviewBttn");
        return previews.documents;
    }
    static QStringList pageValues(const Document& d, const QString& name)
    {
        QStringList out;
        for (const Page& p : d.pages) {
            const PageItem* i = p.find(name);
            out << (i ? i->text : QStringLiteral("<none>"));
        }
        return out;
    }

    std::unique_ptr<PrintVouchers> w;
};

TEST_F(PrintVouchersTest, PrintAtOnceGivesTheYearsSaleReturnVouchersOnePerPageInNumberOrder)
{
    // Stored as 3, 1, 2 and dated in the order 2, 3, 1, so only sorting by number gives 1, 2, 3.
    // The amounts are ten times the number and show that each page carries its own voucher.
    data().simple(35, 3, day(3), 30);
    data().simple(35, 1, day(5), 10, true);
    data().simple(35, 2, day(1), 20);
    data().simple(32, 4, day(1), 40); // another type
    db.exec("INSERT INTO FinancialYear (FYID, Abbreviation, FinancialYearStart, FinancialYearEnd) "
            "VALUES (99, 'Other', '2040-01-01', '2040-12-31')");
    // Has the same type and number as a voucher of the current year, so a query that ignored the
    // year would print a second page numbered 1.
    VoucherTestData{db, 99}.simple(35, 1, QDate(2040, 1, 5), 99); // another year

    open(ctx.FYEnd.addDays(5));
    EXPECT_EQ(w->selectedType(), 35);
    EXPECT_TRUE(get<QRadioButton>("TypeOpt_35")->isChecked());
    EXPECT_TRUE(get<QRadioButton>("Selection_0")->isChecked());
    // Today is past the year: the year's first and last days.
    EXPECT_EQ(get<QDateEdit>("DateFrom")->date(), ctx.FYStart);
    EXPECT_EQ(get<QDateEdit>("DateTo")->date(), ctx.FYEnd);
    for (const char* name : {"DateFrom", "DateTo", "SerialFrom", "SerialTo"})
        EXPECT_FALSE(get(name)->isEnabled()) << name;

    const QList<Document> docs = printed();
    ASSERT_EQ(docs.size(), 1);
    EXPECT_EQ(ctx.DocType, 35);
    EXPECT_FALSE(ctx.VoucherRst);
    EXPECT_EQ(pageValues(docs[0], "DocNo"), QStringList({"1", "2", "3"}));
    EXPECT_EQ(pageValues(docs[0], "TotDebit"), QStringList({"10.00", "20.00", "30.00"}));
    EXPECT_EQ(pageValues(docs[0], "VLabel"), QStringList(3, "SALE RETURN VOUCHER"));
    EXPECT_EQ(pageValues(docs[0], "CStatus"), QStringList({"CANCELLED", "", ""}));
    EXPECT_TRUE(msgs.calls().isEmpty());
    EXPECT_TRUE(w->isVisible()) << "the window stays open for the next run";
}

TEST_F(PrintVouchersTest, SerialRangeIsCheckedBeforeAnythingPrints)
{
    for (int n = 1; n <= 6; ++n)
        data().simple(41, n, day(n), n * 10);
    // The two ends are tried reversed, empty, equal, spanning several vouchers and past the last
    // one. Only six vouchers exist, so 7 to 9 is a valid range that finds nothing.
    const struct
    {
        const char* from;
        const char* to;
        const char* message; // empty: printed
        QStringList docNos;
    } cases[] = {
        {"5", "3", "The starting document no. must not be greater than the ending document no.", {}},
        {"", "3", "The document no. must be a numeric.", {}},
        {"2", "", "The document no. must be a numeric.", {}},
        {"5", "5", "", {"5"}},
        {"2", "4", "", {"2", "3", "4"}},
        {"7", "9", "", {}},
    };
    open(day());
    click("TypeOpt_41");
    EXPECT_EQ(w->selectedType(), 41);
    // The number boxes are disabled until this choice is made, so it must precede the typing.
    click("Selection_2");
    EXPECT_TRUE(get("SerialFrom")->isEnabled());
    EXPECT_FALSE(get("DateFrom")->isEnabled());
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + ".." + c.to);
        // Messages pile up across the cases; without this the count of one below would fail from
        // the second refusal on.
        msgs.clear();
        retype("SerialFrom", c.from);
        retype("SerialTo", c.to);
        ASSERT_EQ(get<QLineEdit>("SerialFrom")->text(), c.from);
        ASSERT_EQ(get<QLineEdit>("SerialTo")->text(), c.to);
        const QList<Document> docs = printed();
        if (*c.message) {
            EXPECT_TRUE(docs.isEmpty());
            ASSERT_EQ(msgs.calls().size(), 1);
            EXPECT_EQ(msgs.calls()[0].title, "Invalid Document No.");
            EXPECT_EQ(msgs.calls()[0].text, c.message);
            // Focus returns to the first box even when the second one is the empty one.
            EXPECT_TRUE(get("SerialFrom")->hasFocus());
        } else {
            EXPECT_TRUE(msgs.calls().isEmpty());
            ASSERT_EQ(docs.size(), 1);
            // A range without vouchers still gives a document of one page, with no DocNo item on
            // it: max(1, 0) is 1.
            EXPECT_EQ(docs[0].pageCount(), std::max<qsizetype>(1, c.docNos.size()));
            if (!c.docNos.isEmpty())
                EXPECT_EQ(pageValues(docs[0], "DocNo"), c.docNos);
            else
                EXPECT_FALSE(docs[0].pages[0].find("DocNo"));
        }
    }
}

TEST_F(PrintVouchersTest, NumberBoxesTakeElevenDigitsAndNothingElse)
{
    open(day());
    click("Selection_2");
    // Dropping the letter, the minus and the point leaves thirteen digits, 1234567890129. The box
    // keeps the first eleven.
    typeInto("SerialFrom", "12a34-5678901.29");
    EXPECT_EQ(get<QLineEdit>("SerialFrom")->text(), "12345678901");
    // Focus away and back: the whole text is selected, so typing replaces it.
    typeInto("SerialTo", "7");
    typeInto("SerialFrom", "8");
    EXPECT_EQ(get<QLineEdit>("SerialFrom")->text(), "8");
}

TEST_F(PrintVouchersTest, DateRangeOfOneDayPrintsThatDaysVouchers)
{
    data().simple(38, 1, day(9), 10);
    data().simple(38, 2, day(10), 20);
    data().simple(38, 3, day(10), 30);
    data().simple(38, 4, day(11), 40);
    // The date boxes are never typed into: both must start at today for the result to be vouchers
    // 2 and 3, with days 9 and 11 left out.
    open(day(10));
    EXPECT_EQ(get<QDateEdit>("DateFrom")->date(), day(10)) << "today inside the year";
    click("TypeOpt_38");
    click("Selection_1");
    EXPECT_TRUE(get("DateTo")->isEnabled());
    EXPECT_FALSE(get("SerialTo")->isEnabled());
    const QList<Document> docs = printed();
    ASSERT_EQ(docs.size(), 1);
    EXPECT_EQ(pageValues(docs[0], "DocNo"), QStringList({"2", "3"}));
    EXPECT_EQ(pageValues(docs[0], "VLabel"), QStringList(2, "CUSTOMER RECEIPT VOUCHER"));
}

class PrintVouchersInvoiceTest : public PrintVouchersTest
{
protected:
    // Each line is serial, name, quantity, bonus and rate. The gross amount is quantity times
    // rate, so bonus pieces add no value. Discount, carriage and net total are fixed and do not
    // follow from the lines.
    qint64 invoice(int docNo, const QString& customer, bool cancelled,
                   std::initializer_list<std::tuple<int, const char*, double, double, double>> lines)
    {
        const qint64 tranNo = db.insert("Transactions",
                                        {"DocNo", "TranDate", "TranType", "text1", "WordsAmt", "Discount",
                                         "carriage", "tramount", "FYID", "Cancel"},
                                        {docNo, day().toString(Qt::ISODate), 32, customer, "Ninety only.", 10,
                                         -5, 90, ctx.FYID, cancelled ? 1 : 0});
        for (const auto& [serial, name, qty, bonus, rate] : lines)
            db.insert("StockFlow",
                      {"TranNo", "Serial", "ItemCode", "ItemName", "Crtn", "Bonus", "Rate", "GrossAmt"},
                      {tranNo, serial, "0001", QString::fromLatin1(name), qty, bonus, rate, qty * rate});
        return tranNo;
    }
};

TEST_F(PrintVouchersInvoiceTest, SaleInvoicesPrintOnePerPageWithLinesTotalsAndTheCancelledStamp)
{
    // The lines are given in reverse, serial 2 first, so the order on the page has to come from
    // the serial.
    invoice(2, "Bright Traders", true, {{2, "Nail", 4, 0, 20}, {1, "Hammer", 15, 1, 12.5}});
    invoice(1, "Walk-in", false, {{1, "Saw", 1000, 0, 2}});
    data().simple(32, 3, day(), 50); // a sale voucher without item lines still is an invoice
    open(day());
    click("TypeOpt_320");
    EXPECT_EQ(w->selectedType(), PrintVouchers::SaleInvoices);
    const QList<Document> docs = printed();
    ASSERT_EQ(docs.size(), 1);
    // The window's own code for invoices differs from the stored type: the print context gets 32,
    // the type the rows carry.
    EXPECT_EQ(ctx.DocType, 32);
    const Document& d = docs[0];
    EXPECT_EQ(d.title, "Invoice");
    ASSERT_EQ(d.pageCount(), 3);
    EXPECT_EQ(pageValues(d, "DocNo"), QStringList({"1", "2", "3"}));
    EXPECT_EQ(pageValues(d, "Text1"), QStringList({"Walk-in", "Bright Traders", ""}));
    EXPECT_EQ(pageValues(d, "CLbl"), QStringList({"", "CANCELLED", ""}));

    const Page& p = d.pages[1];
    QStringList items;
    for (const PageItem* i : p.named("ItemName"))
        items << i->text;
    EXPECT_EQ(items, QStringList({"Hammer", "Nail"})) << "by line number";
    EXPECT_EQ(p.find("TotCrtn")->text, "19.00");
    EXPECT_EQ(p.find("TotBonus")->text, "1.00");
    // 15 x 12.5 + 4 x 20 = 187.50 + 80.00. The net total below is the stored 90, not worked out
    // from this sum.
    EXPECT_EQ(p.find("TotAmount")->text, "267.50");
    EXPECT_EQ(p.find("Discount")->text, "10.00");
    // Stored as -5; a negative amount prints in brackets.
    EXPECT_EQ(p.find("carriage")->text, "(5.00)");
    EXPECT_EQ(p.find("tramount")->text, "90.00");
    EXPECT_EQ(p.find("WordsAmt")->text, "Rupees Ninety only.");
    EXPECT_EQ(p.find("TLbl1")->text, "Discount  Rs");
    EXPECT_EQ(p.find("TLbl3")->text, "Trade Offer  Rs");
    EXPECT_EQ(p.find("TLbl4")->text, "Net Total  Rs");
    EXPECT_EQ(p.find("PrintByLbl")->text, "Prepared By: Aslam");
    EXPECT_EQ(p.find("CoName")->text, "Acme Distributors");
    EXPECT_EQ(d.pages[0].find("TotAmount")->text, "2,000.00");
}

TEST_F(PrintVouchersInvoiceTest, LetterheadCodeMovesTheInvoiceDownAndHidesTheCompanyBlock)
{
    invoice(1, "Walk-in", false, {{1, "Saw", 1, 0, 2}});
    const struct
    {
        int code;
        int top;
        bool companyBlock;
    } cases[] = {{1, 200, true}, {4, 200, true}, {11, 200, true}, {13, 200, true}, {14, 1500, false}};
    // Set for every case, yet only code 14 starts the page there; the others keep 200 and so show
    // that the margin is ignored for them.
    ctx.InvoiceTM = 1500;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        ctx.InvoiceType = c.code;
        open(day());
        click("TypeOpt_320");
        const QList<Document> docs = printed();
        ASSERT_EQ(docs.size(), 1);
        const Page& p = docs[0].pages[0];
        ASSERT_TRUE(p.find("DocNo"));
        // The number sits 1008 below the top of the invoice: 1208 for a start of 200, 2508 for
        // 1500.
        EXPECT_EQ(p.find("DocNo")->rect.top(), c.top + 1008);
        for (const char* name : {"CoName", "CoAdd", "CoTel"})
            EXPECT_EQ(p.find(name) != nullptr, c.companyBlock) << name;
    }
}

TEST_F(PrintVouchersTest, TheReportsMenuEntryHasItsWindow)
{
    const WindowRegistry::Entry* e = WindowRegistry::all().find("PrintVouchers");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->kind, WindowRegistry::Kind::Modal);
    // Made without a parent, so the test owns the window and deletes it.
    std::unique_ptr<QWidget> made(e->make(ctx, nullptr));
    EXPECT_TRUE(qobject_cast<PrintVouchers*>(made.get()));
}

} // namespace
