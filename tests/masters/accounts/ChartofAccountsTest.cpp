/*
 * Drives the account finder dialog through its search box, grid and refresh button, and checks
 * which accounts it lists and what it hands back. ChartFinder::rows is also queried directly for
 * the joined code and name texts. ctx.CAType decides both the rows offered and whether a
 * double-click moves the calling editor. A recording editor stands in for that caller and keeps
 * its picks while finders are opened one after another.
 */
#include "masters/accounts/ChartofAccounts.h"

#include "masters/accounts/ChartFinder.h"
#include "masters/common/AccountSelectable.h"
#include "support/DbFixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

// Being both a widget and an AccountSelectable, one object can be passed for both editor arguments
// of the finder.
class RecordingEditor : public QWidget, public AccountSelectable
{
public:
    void selectAccount(const QVariant& typeId, const QVariant& level2Id, const QVariant& accCode) override
    {
        // Kept as text in the order main type, sub type, account, so a pick compares with a plain
        // string list.
        picks << QStringList({typeId.toString(), level2Id.toString(), accCode.toString()});
    }
    QList<QStringList> picks;
};

class ChartofAccountsTest : public DbFixture
{
protected:
    // The base set-up comes first because the inserts need its database. The names are chosen for
    // the searches: an apostrophe, a percent sign, and "cash" under both customers and vendors.
    // Sub type 12099 has no AccLevel2 row, which is why expected totals are one less than the
    // table's count.
    void SetUp() override
    {
        DbFixture::SetUp();
        addAccount(12001002, "O'Brien & Sons");
        addAccount(12001003, "Half Price 50% Store");
        addAccount(12001004, "Obrien Traders");
        addAccount(12001005, "Cash & Carry Mart");
        addAccount(21001002, "Cashmere Mills");
        db.insert("AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID"},
                  {12099001, "Lost Sub Type", 120, 12099});
    }
    void addAccount(qlonglong code, const QString& name)
    {
        // The parents come from the code by integer division: 12001002 gives main type 120 and sub
        // type 12001.
        db.insert("AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID", "Default"},
                  {code, name, code / 100000, code / 1000, 0});
    }

    // CAType must be set before the finder is built. Assigning the new finder destroys the
    // previous one, so widget pointers taken earlier become invalid, while the editor's picks
    // carry on.
    ChartofAccounts& open(int caType)
    {
        ctx.CAType = caType;
        finder = std::make_unique<ChartofAccounts>(ctx, &editor, &editor);
        finder->show();
        return *finder;
    }
    QLineEdit* search() const { return finder->findChild<QLineEdit*>("SearchBox"); }
    QTableWidget* grid() const { return finder->findChild<QTableWidget*>("InvGrid"); }
    QStringList codes() const
    {
        // Column 3 holds the account code. The result keeps the grid's order, so comparisons check
        // sorting too.
        QStringList out;
        for (int r = 0; r < grid()->rowCount(); ++r)
            out << grid()->item(r, 3)->text();
        return out;
    }
    // Sends real key presses, so the search reacts to each letter as it would for a user. The text
    // is added to what the box already holds.
    void typeSearch(const QString& text) const
    {
        search()->setFocus();
        QTest::keyClicks(search(), text);
    }
    void doubleClickRow(int row) const
    {
        // visualItemRect is in viewport coordinates, so the events go to the viewport and not to
        // the table itself. The row must exist.
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {},
                          grid()->visualItemRect(grid()->item(row, 0)).center());
        QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {},
                           grid()->visualItemRect(grid()->item(row, 0)).center());
    }

    // Declared before the finder so that it is destroyed after it; the finder holds a pointer to
    // this editor.
    RecordingEditor editor;
    std::unique_ptr<ChartofAccounts> finder;
};

TEST_F(ChartofAccountsTest, RowsCarryCodeAndNameOfEachLevel)
{
    const Recordset rows = ChartFinder::rows(db, 1);
    const int at = rows.indexOf("AccCode", 12001002);
    ASSERT_GE(at, 0);
    EXPECT_EQ(rows.value(at, "AccL3").toString(), "12001002  O'Brien & Sons");
    EXPECT_EQ(rows.value(at, "AccL2").toString(), "12001  Trade Debtors");
    EXPECT_EQ(rows.value(at, "AccL1").toString(), "120  Customers");
    EXPECT_EQ(rows.value(at, "TypeID").toInt(), 120);
    EXPECT_EQ(rows.value(at, "Level2ID").toInt(), 12001);
    EXPECT_EQ(rows.indexOf("AccCode", 12099001), -1) << "an account without its sub type is not listed";
    EXPECT_EQ(rows.recordCount(), db.scalar("SELECT COUNT(*) FROM AccLevel3").toInt() - 1);
}

TEST_F(ChartofAccountsTest, CATypeChoosesTheMainTypeListed)
{
    struct Case
    {
        int caType;
        QStringList firstCodes;
        int count;
    };
    const int all = db.scalar("SELECT COUNT(*) FROM AccLevel3").toInt() - 1;
    // 110 has no accounts and gives an empty grid, while 1 and 7 match no main type and list
    // everything. An empty firstCodes compares equal to any start, so for 110 the count is the
    // real check.
    const QList<Case> cases = {
        {120, {"12001001", "12001002"}, 5}, {210, {"21001001", "21001002"}, 2}, {110, {}, 0},
        {1, {"10001001", "12001001"}, all}, {7, {"10001001", "12001001"}, all},
    };
    for (const Case& c : cases) {
        open(c.caType);
        EXPECT_EQ(codes().size(), c.count) << c.caType;
        EXPECT_EQ(codes().mid(0, c.firstCodes.size()), c.firstCodes) << c.caType;
    }
    // The customer list never shows a vendor, even when the text matches one.
    open(120);
    typeSearch("cash");
    EXPECT_EQ(codes(), QStringList({"12001001", "12001005"}));
}

TEST_F(ChartofAccountsTest, SearchIsPlainTextInAnyPartAnyCase)
{
    struct Case
    {
        const char* text;
        QStringList codes;
    };
    // "%" and "_" are wildcards in SQL LIKE and would list all five customers if passed on
    // unescaped. "obrien" finds just the spelling without an apostrophe.
    const QList<Case> cases = {
        {"O'Brien", {"12001002"}},
        {"50%", {"12001003"}},
        {"%", {"12001003"}},
        {"_", {}},
        {"obrien", {"12001004"}},
        {"12001003", {"12001003"}},
        {"trade debtors",
         {"12001001", "12001002", "12001003", "12001004", "12001005"}}, // the sub type's name
    };
    for (const Case& c : cases) {
        open(120);
        typeSearch(QString::fromUtf8(c.text));
        EXPECT_EQ(codes(), c.codes) << c.text;
    }
    // Every account whose own, sub-type or main-type text holds "cash", whatever its capitals.
    open(1);
    typeSearch("cash");
    EXPECT_EQ(codes(), QStringList({"10001001", "12001001", "12001005", "21001001", "21001002"}));
}

TEST_F(ChartofAccountsTest, NothingMatchingStaysEmptyUntilRefresh)
{
    open(120);
    typeSearch("zz");
    EXPECT_TRUE(codes().isEmpty());
    EXPECT_TRUE(finder->findChild<QLineEdit*>("ACode")->text().isEmpty());
    // Two backspaces empty the box, yet the rows stay away: after a search without matches, it
    // takes the refresh button to bring them back.
    QTest::keyClick(search(), Qt::Key_Backspace);
    QTest::keyClick(search(), Qt::Key_Backspace);
    EXPECT_TRUE(codes().isEmpty()) << "further keys change nothing";
    finder->findChild<QPushButton*>("RefBttn")->click();
    EXPECT_EQ(codes().size(), 5);
    EXPECT_TRUE(search()->text().isEmpty());

    // Emptying the box after a match reads the rows again.
    typeSearch("sons");
    EXPECT_EQ(codes().size(), 1);
    // One key press empties the box here, and since the last search had a match, that alone
    // restores the five customers.
    search()->selectAll();
    QTest::keyClick(search(), Qt::Key_Delete);
    EXPECT_EQ(codes().size(), 5);
}

TEST_F(ChartofAccountsTest, DoubleClickMovesTheCallerAndCloses)
{
    open(1);
    typeSearch("sons");
    doubleClickRow(0);
    EXPECT_FALSE(finder->isVisible());
    EXPECT_EQ(finder->result(), QDialog::Accepted);
    ASSERT_EQ(editor.picks.size(), 1);
    EXPECT_EQ(editor.picks[0], QStringList({"120", "12001", "12001002"}));

    // A party editor gets the sub type and the account of its own main type.
    open(210);
    doubleClickRow(1);
    ASSERT_EQ(editor.picks.size(), 2);
    // The main type is left out of the comparison; what counts here is the sub type and the
    // account.
    EXPECT_EQ(editor.picks[1].mid(1), QStringList({"21001", "21001002"}));

    // With nothing listed a double-click does nothing and the finder stays.
    open(120);
    typeSearch("zz");
    // doubleClickRow needs an item to aim at, so a fixed point in the empty grid is used.
    QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(finder->isVisible());
    EXPECT_EQ(editor.picks.size(), 2);

    // Any other CAType moves nobody.
    open(9);
    // CAType 9 still lists rows and the finder still closes, but the pick count stays at 2.
    doubleClickRow(0);
    EXPECT_FALSE(finder->isVisible());
    EXPECT_EQ(editor.picks.size(), 2);
}

} // namespace
