/*
 * Drives the ledger printing window through mouse clicks and typed keys against a small book of
 * two documents, then checks the stored balances, the messages and the printed pages. The window
 * opens with its options hidden, and ready() fires the timer whose work rewrites the balances and
 * shows them, so it has to run before a test makes its choices. After that click() and typeInto()
 * set the options, and PrintBttn ends either in a message held by msgs or in a document caught by
 * a PreviewRecorder that was created beforehand.
 */
#include "reports/ledgers/PrintLedgers.h"

#include "documents/common/VoucherTestData.h"
#include "print/PrintRecorders.h"
#include "shell/CachedLists.h"
#include "support/DbFixture.h"
#include "support/Typing.h"
#include "support/YearEndCases.h"
#include "ui/MatchCombo.h"
#include "ui/OneShotTimer.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

using Leg = VoucherTestData::Leg;
using namespace Print;

namespace {

constexpr qlonglong Cash = 10001001;
constexpr qlonglong Sales = 40001001;
constexpr qlonglong Returns = 40001002;

class PrintLedgersTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        setPrintContext(ctx);
        CachedLists::reloadAccList(ctx);
        // Posted before the window exists and left without stored balances. Cash takes 500 debit
        // on day 3 and 80 credit on day 9, so its running balance ends at 420 debit.
        const VoucherTestData data{db, ctx.FYID};
        data.document(32, 1, ctx.FYStart.addDays(3), "", {}, false,
                      {Leg{Cash, "Cash in Hand", 500.0, {}, "sale"}, Leg{Sales, "Sales", {}, 500.0, "sale"}});
        data.document(35, 1, ctx.FYStart.addDays(9), "", {}, false,
                      {Leg{Returns, "Sale Returns", 80.0, {}, "return"},
                       Leg{Cash, "Cash in Hand", {}, 80.0, "return"}});
        window = std::make_unique<PrintLedgers>(ctx);
        window->resize(700, 500);
        window->show();
        // Qt gives keyboard focus within the active window, and both typeInto() and the
        // focusWidget() check depend on that.
        QApplication::setActiveWindow(window.get());
    }
    void TearDown() override
    {
        // Destroyed before the base fixture is taken down, the reverse of the order in SetUp.
        window.reset();
        DbFixture::TearDown();
    }
    template <class T = QWidget> T* child(const char* name) const
    {
        T* w = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Fires the timer by hand, so a test can look at the window before the rewrite and does not
    // depend on when the event loop would run it.
    void ready() { window->rewriteTimer()->fire(); }
    void click(const char* name)
    {
        // Aims near the top left corner because check boxes and radio buttons react on their
        // indicator and label, which the centre of a wide widget can miss.
        QTest::mouseClick(child<QAbstractButton>(name), Qt::LeftButton, {}, QPoint(5, 5));
    }
    void typeInto(const char* name, const QString& text)
    {
        QWidget* box = child<QWidget>(name);
        box->setFocus();
        QCoreApplication::processEvents();
        // Selecting the old text makes the typed keys replace it instead of adding to it.
        if (auto* edit = qobject_cast<QLineEdit*>(box))
            edit->selectAll();
        else if (auto* combo = qobject_cast<QComboBox*>(box))
            combo->lineEdit()->selectAll();
        // Typing an empty text sends no key and would leave the selected text in place, so
        // Backspace removes it.
        if (text.isEmpty())
            pressKey(Qt::Key_Backspace);
        typeKeys(text);
        // Leaving the box ends the edit, as it does when a user moves on to the next field.
        pressKey(Qt::Key_Tab);
    }
    // The account codes the print's headings show, page by page.
    QStringList printedCodes(int* pages = nullptr)
    {
        PreviewRecorder previews;
        click("PrintBttn");
        EXPECT_EQ(previews.documents.size(), 1) << msgs.texts().join('|').toStdString();
        QStringList codes;
        // value(0) gives an empty document when nothing was printed, so the failed expectation
        // above is reported without an index out of range.
        for (const Page& p : previews.documents.value(0).pages) {
            QStringList onPage;
            for (const PageItem* i : p.named("Text9"))
                onPage << i->text;
            // One entry per page: three ledgers sharing a page give "a,b,c", while three separate
            // pages give three entries.
            codes << onPage.join(',');
        }
        if (pages)
            *pages = previews.documents.value(0).pageCount();
        return codes;
    }
    std::string stored() const
    {
        // Rows follow posting order, not account order, so the two cash lines come first and last.
        // A line not yet rewritten reads ":" because both columns are null.
        return joinedRows("SELECT s.Balance, s.\"Status\" FROM SubTransactions s JOIN Transactions t ON "
                          "t.TranNo = s.TranNo "
                          "WHERE t.TranType IN (32, 35) ORDER BY s.Serial");
    }

    std::unique_ptr<PrintLedgers> window;
};

TEST_F(PrintLedgersTest, TheBalancesAreRewrittenBeforeTheOptionsShow)
{
    EXPECT_TRUE(child<QLabel>("WaitLbl")->isVisible());
    EXPECT_EQ(child<QLabel>("WaitLbl")->text(), "Updating Ledgers, Please Wait ......");
    EXPECT_EQ(child<QLabel>("WaitLbl2")->text(), "(This may take a few minutes.)");
    EXPECT_FALSE(child("LFrame")->isVisible());
    EXPECT_EQ(stored(), ":|:|:|:");

    ready();
    // Cash is 500 debit, sales 500 credit, returns 80 debit, and the second cash line is 500 - 80
    // = 420 debit.
    EXPECT_EQ(stored(), "500:Debit|500:Credit|80:Debit|420:Debit");
    EXPECT_FALSE(child<QLabel>("WaitLbl")->isVisible());
    EXPECT_TRUE(child("LFrame")->isVisible());
    EXPECT_TRUE(child<QRadioButton>("LedgerOpt0")->isChecked());
    EXPECT_FALSE(child("MainList")->isEnabled());
    EXPECT_FALSE(child("CodeFrom")->isEnabled());
    EXPECT_FALSE(child("LedgerDt0")->isEnabled());
    EXPECT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join('|').toStdString();
}

TEST_F(PrintLedgersTest, PrintChecksItsChoicesInOrder)
{
    ready();
    const struct
    {
        const char* name;
        std::function<void()> choose;
        const char* title;
        const char* text;
        // Null where the focus is not checked.
        const char* focus;
    } cases[] = {
        {"sub type ticked, none chosen",
         [&] {
             click("LedgerOpt1");
             typeInto("MainList", "Sales (Revenue)");
             click("SubTypeOpt");
         },
         "Select Account Type", "Select correct sub account type to print ledgers.", nullptr},
        {"no main type", [&] { click("LedgerOpt1"); }, "Select Account Type",
         "Select correct main account type to print ledgers.", nullptr},
        {"main type that is no entry",
         [&] {
             click("LedgerOpt1");
             typeInto("MainList", "Salez");
         },
         "Select Account Type", "Select correct main account type to print ledgers.", nullptr},
        {"range without either end", [&] { click("LedgerOpt2"); }, "Select Account Code",
         "Select account code to start from.", "CodeFrom"},
        {"range with an unknown first code",
         [&] {
             click("LedgerOpt2");
             typeInto("CodeFrom", "99999999");
             typeInto("CodeTo", "40001001");
         },
         "Select Account Code", "Select account code to start from.", "CodeFrom"},
        {"range without its last code",
         [&] {
             click("LedgerOpt2");
             typeInto("CodeFrom", "10001001");
             // The window is shared by all cases, so the last code typed by the case before has to
             // be emptied here.
             typeInto("CodeTo", "");
         },
         "Select Account Code", "Select account code to end at.", "CodeTo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Going back to the first option resets the choices: "no main type" relies on the main
        // type typed in the case before it being gone.
        click("LedgerOpt0");
        c.choose();
        // Cleared after the choices, so the exact lists below prove that printing stops at its
        // first complaint, even when both ends of a range are missing.
        msgs.clear();
        PreviewRecorder previews;
        click("PrintBttn");
        EXPECT_TRUE(previews.documents.isEmpty());
        EXPECT_EQ(msgs.titles(), QStringList{c.title});
        EXPECT_EQ(msgs.texts(), QStringList{c.text});
        if (c.focus)
            EXPECT_EQ(QApplication::focusWidget(), child(c.focus));
        EXPECT_TRUE(child("PrintBttn")->isEnabled());
    }
}

TEST_F(PrintLedgersTest, PrintsTheChosenLedgersEachOnItsOwnPage)
{
    ready();
    click("NewPageOpt");
    click("LedgerOpt2");
    typeInto("CodeFrom", "40001001");
    // SetUp posts nothing to 40001003, yet its ledger is expected too.
    typeInto("CodeTo", "40001003");
    int pages = 0;
    EXPECT_EQ(printedCodes(&pages), (QStringList{"40001001", "40001002", "40001003"}));
    EXPECT_EQ(pages, 3);
    // Again without closing the window: the same print.
    EXPECT_EQ(printedCodes(), (QStringList{"40001001", "40001002", "40001003"}));

    // A second click unticks the option, so the three sales ledgers further down share one page.
    click("NewPageOpt");
    click("LedgerOpt1");
    typeInto("MainList", "Cash (Current Assets)");
    EXPECT_EQ(printedCodes(), QStringList{"10001001"});
    click("SubTypeOpt");
    ASSERT_TRUE(child("SubList")->isEnabled());
    typeInto("MainList", "Sales (Revenue)");
    typeInto("SubList", "Sales");
    EXPECT_EQ(printedCodes(), QStringList{"40001001,40001002,40001003"});

    // A range that holds no account is told, not printed.
    click("LedgerOpt2");
    // Both ends are known codes and pass the checks, but from 40001003 to 40001001 the range is
    // empty.
    typeInto("CodeFrom", "40001003");
    typeInto("CodeTo", "40001001");
    msgs.clear();
    PreviewRecorder previews;
    click("PrintBttn");
    EXPECT_TRUE(previews.documents.isEmpty());
    EXPECT_EQ(msgs.texts(), QStringList{"No account lies in the selection."});
}

} // namespace

namespace {

// Without a period the ledgers are headed with the day they run to: today, or the year's last day
// once the year has ended.
TEST_F(PrintLedgersTest, WithoutAPeriodTheHeadingEndsOnTodayOrTheYearsEnd)
{
    ready();
    click("LedgerOpt2");
    typeInto("CodeFrom", "10001001");
    typeInto("CodeTo", "10001001");
    for (const YearEndCase& c : yearEndCases()) {
        SCOPED_TRACE(c.what);
        // Changed while the window is open, so the heading has to follow the year's end as it
        // stands at each print.
        ctx.FYEnd = c.yearEnd;
        PreviewRecorder previews;
        click("PrintBttn");
        // Stops the test here, since the loop below indexes the first document directly.
        ASSERT_EQ(previews.documents.size(), 1) << msgs.texts().join('|').toStdString();
        QStringList headings;
        for (const PageItem* i : previews.documents[0].pages[0].named("DateLbl"))
            headings << i->text;
        EXPECT_EQ(headings,
                  QStringList{"Ledger For The Period Ended On  " + c.named.toString("MMMM dd, yyyy")});
    }
}

} // namespace
