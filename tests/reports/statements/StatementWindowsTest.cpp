/*
 * Checks the balance sheet and income statement windows from the choice of period to the preview.
 * Each test picks a period by radio button, sets the dates it enables and clicks PreviewBttn; the
 * outcome is then read from the recorded documents, the messages and the windows' own results. The
 * View button has to be usable again after a preview, a refusal or an error.
 */
#include "reports/statements/BalanceSheet.h"
#include "reports/statements/IncomeStatement.h"

#include "devtools/SmallBook.h"
#include "print/PreviewDlg.h"
#include "print/PrintRecorders.h"
#include "support/Widgets.h"

#include <QApplication>
#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <stdexcept>

namespace {

class StatementWindowsTest : public SmallBook
{
protected:
    // Takes the window as an argument because a test may have both statements open. The click is
    // near the left edge, on the indicator, since one past the label would not count.
    static void choose(QWidget* w, const char* name)
    {
        auto* b = namedChild<QRadioButton>(w, name);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, b->height() / 2));
    }
};

// View builds and previews the statement, and the two windows agree on the profit of a day.
TEST_F(StatementWindowsTest, ViewPreviewsStatementsThatAgree)
{
    PreviewRecorder previews;
    const QDate day = ctx.FYStart.addDays(200);
    BalanceSheet bs(ctx);
    bs.show();
    // The date can be edited only once Period1 is chosen, so the choice must come before
    // setDate().
    EXPECT_FALSE(namedChild<QDateEdit>(&bs, "DateOn")->isEnabled());
    choose(&bs, "Period1");
    namedChild<QDateEdit>(&bs, "DateOn")->setDate(day);
    QTest::mouseClick(namedChild<QPushButton>(&bs, "PreviewBttn"), Qt::LeftButton);
    ASSERT_EQ(previews.documents.size(), 1);
    EXPECT_EQ(previews.documents[0].title, "Balance Sheet");
    // The C locale gives English month names whatever the machine's settings, in the form "As On
    // March 31, 2024" with two blanks.
    EXPECT_EQ(bs.BalOnDate, "As On  " + QLocale::c().toString(day, "MMMM dd, yyyy"));
    EXPECT_TRUE(namedChild<QPushButton>(&bs, "PreviewBttn")->isEnabled());

    IncomeStatement is(ctx);
    is.show();
    choose(&is, "Period1");
    namedChild<QDateEdit>(&is, "DateUpto")->setDate(day);
    QTest::mouseClick(namedChild<QPushButton>(&is, "PreviewBttn"), Qt::LeftButton);
    // One recorder serves both windows, so the income statement is the second document, at index
    // 1.
    ASSERT_EQ(previews.documents.size(), 2);
    EXPECT_EQ(previews.documents[1].title, "Income Statement");
    // The two profits are sums of doubles reached by different statements, so they may differ by
    // less than half a cent.
    EXPECT_NEAR(is.result().profit, bs.result().profit, 0.005);
    EXPECT_TRUE(msgs.calls().isEmpty());
}

TEST_F(StatementWindowsTest, APeriodThatEndsBeforeItBeginsIsRefused)
{
    PreviewRecorder previews;
    IncomeStatement is(ctx);
    is.show();
    choose(&is, "Period2");
    EXPECT_TRUE(namedChild<QDateEdit>(&is, "DateFrom")->isEnabled());
    // Period2 works with DateFrom and DateTo; DateUpto belongs to Period1 and stays disabled.
    EXPECT_FALSE(namedChild<QDateEdit>(&is, "DateUpto")->isEnabled());
    namedChild<QDateEdit>(&is, "DateFrom")->setDate(ctx.FYStart.addDays(20));
    // One day before the beginning, day 19 against day 20, is the smallest span that must be
    // refused.
    namedChild<QDateEdit>(&is, "DateTo")->setDate(ctx.FYStart.addDays(19));
    QTest::mouseClick(namedChild<QPushButton>(&is, "PreviewBttn"), Qt::LeftButton);
    EXPECT_EQ(msgs.titles(), QStringList{"Invalid Date"});
    EXPECT_EQ(msgs.texts(), QStringList{"The ending date should be greater than the beginning date."});
    EXPECT_TRUE(previews.documents.isEmpty());
    EXPECT_TRUE(namedChild<QPushButton>(&is, "PreviewBttn")->isEnabled());

    // The same day at both ends is a period of one day.
    msgs.clear();
    namedChild<QDateEdit>(&is, "DateTo")->setDate(ctx.FYStart.addDays(20));
    QTest::mouseClick(namedChild<QPushButton>(&is, "PreviewBttn"), Qt::LeftButton);
    EXPECT_TRUE(msgs.calls().isEmpty());
    ASSERT_EQ(previews.documents.size(), 1);
    EXPECT_EQ(is.PLSPeriod, "For The Period From  " +
                                QLocale::c().toString(ctx.FYStart.addDays(20), "MMMM dd, yyyy") + "  To  " +
                                QLocale::c().toString(ctx.FYStart.addDays(20), "MMMM dd, yyyy"));
}

// A statement whose making fails otherwise than in the database (here its preview runs out of
// memory) is told under the window's title, and View comes back for another try.
TEST_F(StatementWindowsTest, AnyFailureOfViewIsToldAndViewComesBack)
{
    BalanceSheet bs(ctx);
    IncomeStatement is(ctx);
    // The casts give the list a single element type, as the two window classes have different
    // pointer types.
    for (QWidget* w : {static_cast<QWidget*>(&bs), static_cast<QWidget*>(&is)}) {
        SCOPED_TRACE(w->windowTitle().toStdString());
        w->show();
        msgs.clear();
        auto* view = namedChild<QPushButton>(w, "PreviewBttn");
        // The hook is called in place of the preview and throws from inside the click's handling,
        // so the window itself has to catch the error; Qt does not support exceptions passing
        // through its event loop.
        const Print::PreviewDlg::Hook saved = Print::PreviewDlg::setHook([](const Print::Document&) {
            throw std::runtime_error("Not enough memory to lay out the pages.");
        });
        QTest::mouseClick(view, Qt::LeftButton);
        // Put back before the recorder below is made, so that the second try no longer meets the
        // throwing hook.
        Print::PreviewDlg::setHook(saved);
        EXPECT_EQ(msgs.titles(), QStringList{w->windowTitle()});
        EXPECT_EQ(msgs.texts(), QStringList{"Not enough memory to lay out the pages."});
        EXPECT_TRUE(view->isEnabled());

        // Made anew for each window, so the count of one document covers only this retry.
        PreviewRecorder previews;
        QTest::mouseClick(view, Qt::LeftButton);
        EXPECT_EQ(previews.documents.size(), 1);
    }
}

} // namespace
