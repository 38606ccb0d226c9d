/*
 * Runs the year import dialog for stock as a user would, typing a year and pressing the button,
 * and checks the questions asked, the rows written and the calls of the hand-over function. The
 * recorded messages stand in for the user's answers, so an answer must be set before the press
 * that asks for it. The fixture's ctx must already be on the year being opened when a dialog is
 * built.
 */
#include "documents/opening/OpeningFYImport.h"
#include "documents/opening/OpeningTestData.h"

#include "data/KeptBalances.h"
#include "shell/Session.h"
#include "support/DbFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class OpeningFYImportTest : public DbFixture
{
protected:
    // Selects the old text first, so a second choice in the same dialog replaces the first.
    void choose(OpeningFYImport& dialog, const QString& year)
    {
        auto* combo = dialog.findChild<QComboBox*>(QStringLiteral("FinYearList"));
        combo->setFocus();
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), year);
    }
    void press(OpeningFYImport& dialog)
    {
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("ImportBttn")), Qt::LeftButton);
    }
    // Counts the rows under the opening transaction of the year in ctx. The table name is put in
    // as text because a bound value cannot name a table.
    int opened(const char* table) const
    {
        return db
            .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 t JOIN Transactions h ON h.TranNo = t.TranNo "
                                   "WHERE h.TranType = 11 AND h.FYID = ?")
                        .arg(table),
                    {ctx.FYID})
            .toInt();
    }
};

} // namespace

TEST_F(OpeningFYImportTest, TheButtonRefusesTheSameYearThenImportsAndAsksBeforeReplacing)
{
    const int source = ctx.FYID;
    const QString sourceName =
        db.scalar("SELECT Abbreviation FROM FinancialYear WHERE FYID = ?", {source}).toString();
    const int target = OpeningTestData::fillSourceYear(db, source, ctx.FYStart, ctx.FYEnd);
    Session::fillContext(ctx, db, 1, target);
    const QString targetName =
        db.scalar("SELECT Abbreviation FROM FinancialYear WHERE FYID = ?", {target}).toString();

    // Captured by reference in both dialogs, so it counts hand-overs across the whole test.
    int handOvers = 0;
    OpeningFYImport dialog(OpeningImport::Kind::Stock, ctx, [&handOvers] { ++handOvers; });
    dialog.show();
    choose(dialog, targetName);
    press(dialog);
    EXPECT_EQ(msgs.texts(), QStringList{"Opening balances cannot be imported to the same financial year."});
    EXPECT_EQ(opened("StockFlow"), 0);

    msgs.clear();
    msgs.answer(Msg::Answer::Yes);
    choose(dialog, sourceName);
    press(dialog);
    EXPECT_EQ(msgs.texts(), QStringList{"Are you sure, you want to import items balances?"});
    EXPECT_EQ(handOvers, 1);
    EXPECT_EQ(opened("StockFlow"), 2);
    EXPECT_FALSE(dialog.isVisible()); // closed after the hand-over

    // A second dialog: the year already holds imported stock; No keeps it, Yes replaces it.
    OpeningFYImport again(OpeningImport::Kind::Stock, ctx, [&handOvers] { ++handOvers; });
    again.show();
    msgs.clear();
    msgs.answer(Msg::Answer::No);
    choose(again, sourceName);
    press(again);
    ASSERT_EQ(msgs.texts().size(), 1);
    EXPECT_TRUE(msgs.texts().first().contains("Do you want to replace them"));
    EXPECT_EQ(handOvers, 1);
    // The dialog stays usable after No with its year still chosen, so a new answer and a second
    // press are enough.
    msgs.answer(Msg::Answer::Yes);
    press(again);
    EXPECT_EQ(handOvers, 2);
    // Still 2 and not 4: the old lines were replaced, not added to.
    EXPECT_EQ(opened("StockFlow"), 2);
    EXPECT_TRUE(KeptBalances::check(db).isEmpty());
}
