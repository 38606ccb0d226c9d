// The financial-years window: listing, adding and re-dating years.
#include "shell/FinancialYears.h"

#include "data/FinancialYearStore.h"
#include "shell/WindowRegistry.h"
#include "support/DbFixture.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// The tests share one pattern: SetUp stores two years beside the year with FYID 1 that the base
// fixture brings, then open() builds the window on that data. A test calls open() itself, so it
// can store more rows first and have the list show them. The raw widget pointers belong to the
// window, so a second open() points them at the new one.
class FinancialYearsTest : public DbFixture
{
protected:
    void SetUp() override
    {
        // The base comes first because the rows below need its database.
        DbFixture::SetUp();
        // Stored out of id and date order: the list follows the abbreviations as text.
        addYearRow(7, "2012-07-01", "2013-06-30", "2012-13");
        addYearRow(4, "2004-07-01", "2005-06-30", "2004-05");
    }

    // Writes the year row alone, without the opening and closing headers that saving in the window
    // creates. A test that needs those headers uses FinancialYearStore::addYear instead.
    void addYearRow(int id, const char* start, const char* end, const char* abbreviation)
    {
        db.insert("FinancialYear", {"FYID", "FinancialYearStart", "FinancialYearEnd", "Abbreviation"},
                  {id, start, end, abbreviation});
    }

    // Widgets are looked up by object name, so renaming one in the window breaks the tests here
    // and not at compile time. The old window, if there is one, is destroyed when the new one is
    // assigned.
    void open()
    {
        window = std::make_unique<FinancialYears>(ctx);
        window->show();
        list = window->findChild<QListWidget*>("FYList");
        start = window->findChild<QDateEdit*>("FYDate_0");
        end = window->findChild<QDateEdit*>("FYDate_1");
        abbreviation = window->findChild<QLineEdit*>("FYAbbreviation");
        add = window->findChild<QPushButton*>("AddBttn");
        save = window->findChild<QPushButton*>("SaveBttn");
        // Checked once here so that the tests can use the pointers without testing them. A failed
        // assertion ends this helper, not the test that called it.
        ASSERT_TRUE(list && start && end && abbreviation && add && save &&
                    window->findChild<QPushButton*>("CancelBttn"));
    }

    // Reads the rows from top to bottom, so comparing the result with a list also checks the
    // order.
    QStringList listed() const
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }

    // Goes through the list's current item, so the window reacts as it does to a choice by the
    // user.
    void select(const QString& text)
    {
        const auto found = list->findItems(text, Qt::MatchExactly);
        // Exactly one match is required: none would make first() invalid, and two would make the
        // choice ambiguous.
        ASSERT_EQ(found.size(), 1);
        list->setCurrentItem(found.first());
    }

    // These two counts ask the tables and not the window, so they show what was really stored.
    int yearCount() const { return db.scalar("SELECT COUNT(*) FROM FinancialYear").toInt(); }
    int headerCount() const { return db.scalar("SELECT COUNT(*) FROM Transactions").toInt(); }

    std::unique_ptr<FinancialYears> window;
    QListWidget* list = nullptr;
    QDateEdit* start = nullptr;
    QDateEdit* end = nullptr;
    QLineEdit* abbreviation = nullptr;
    QPushButton* add = nullptr;
    QPushButton* save = nullptr;
};

TEST_F(FinancialYearsTest, ListsYearsByAbbreviationAndShowsTheFirst)
{
    open();
    // The first year's abbreviation is read and not written out, which is why the expected order
    // has to be sorted at run time.
    const QString current = db.scalar("SELECT Abbreviation FROM FinancialYear WHERE FYID = 1").toString();
    QStringList expected = {"2004-05", "2012-13", current};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listed(), expected);
    // The top row is FYID 4, though it was stored after FYID 7. This holds as long as the base
    // year's abbreviation sorts after "2004-05".
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(abbreviation->text(), "2004-05");
    EXPECT_EQ(start->date(), QDate(2004, 7, 1));
    EXPECT_EQ(end->date(), QDate(2005, 6, 30));

    // Choosing another row sets both date fields from code. The window must not take that for an
    // edit, which would disable the list.
    select("2012-13");
    EXPECT_EQ(start->date(), QDate(2012, 7, 1));
    EXPECT_EQ(end->date(), QDate(2013, 6, 30));
    EXPECT_EQ(abbreviation->text(), "2012-13");
    EXPECT_TRUE(list->isEnabled()) << "showing a year is no change";
    EXPECT_TRUE(msgs.calls().isEmpty());
}

TEST_F(FinancialYearsTest, PickersKeepToTheirRange)
{
    open();
    for (QDateEdit* picker : {start, end}) {
        EXPECT_EQ(picker->minimumDate(), QDate(2000, 7, 1));
        EXPECT_EQ(picker->maximumDate(), QDate(2030, 6, 30));
        // One day outside either limit is moved to the limit itself: 2000-06-30 becomes
        // 2000-07-01, and 2030-07-01 becomes 2030-06-30.
        picker->setDate(QDate(2000, 6, 30));
        EXPECT_EQ(picker->date(), QDate(2000, 7, 1));
        picker->setDate(QDate(2030, 7, 1));
        EXPECT_EQ(picker->date(), QDate(2030, 6, 30));
    }
}

TEST_F(FinancialYearsTest, AddedYearIsStoredWithItsTwoTransactions)
{
    open();
    add->click();
    // Add puts the window into its editing state, where the list and Add stay disabled until the
    // year is saved.
    EXPECT_FALSE(list->isEnabled());
    EXPECT_FALSE(add->isEnabled());
    EXPECT_EQ(start->date(), QDate::currentDate());
    EXPECT_EQ(end->date(), QDate::currentDate());

    start->setDate(QDate(2018, 7, 1));
    end->setDate(QDate(2019, 6, 30));
    save->click();
    EXPECT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join('|').toStdString();

    // Highest id (7) plus 1, not the count of years.
    const Recordset y = db.query("SELECT * FROM FinancialYear WHERE FYID = 8");
    ASSERT_EQ(y.recordCount(), 1);
    EXPECT_EQ(y.value(0, "FinancialYearStart").toString(), "2018-07-01");
    EXPECT_EQ(y.value(0, "FinancialYearEnd").toString(), "2019-06-30");
    // No abbreviation was typed. It comes from the dates: 2018 in full and the last two digits of
    // 2019 give "2018-19".
    EXPECT_EQ(y.value(0, "Abbreviation").toString(), "2018-19");

    // Sorting by TranNo puts the opening header (type 11) before the closing one (type 51), so the
    // rows also show which of them has the lower number.
    const Recordset t = db.query("SELECT * FROM Transactions WHERE FYID = 8 ORDER BY TranNo");
    ASSERT_EQ(t.recordCount(), 2);
    EXPECT_EQ(t.value(0, "TranType").toInt(), 11);
    // The opening is dated the day before the year starts, so 2018-07-01 gives 2018-06-30. The
    // closing carries the year's last day as its date and that same day before the start as its
    // DueDate.
    EXPECT_EQ(t.value(0, "TranDate").toString(), "2018-06-30");
    EXPECT_EQ(t.value(1, "TranType").toInt(), 51);
    EXPECT_EQ(t.value(1, "TranDate").toString(), "2019-06-30");
    EXPECT_EQ(t.value(1, "DueDate").toString(), "2018-06-30");
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(t.value(i, "UserAdded").toInt(), ctx.AppUser);
    const Recordset lines = db.query("SELECT AccCode, Debit, Credit FROM SubTransactions WHERE TranNo = ? "
                                     "ORDER BY Serial",
                                     {t.value(1, "TranNo")});
    // The closing header gets two lines, with the accounts in this Serial order, while the opening
    // header of a new year starts with none.
    ASSERT_EQ(lines.recordCount(), 2);
    EXPECT_EQ(lines.value(0, "AccCode").toLongLong(), 13001001);
    EXPECT_EQ(lines.value(1, "AccCode").toLongLong(), 50001006);
    EXPECT_EQ(
        db.scalar("SELECT COUNT(*) FROM SubTransactions WHERE TranNo = ?", {t.value(0, "TranNo")}).toInt(),
        0);

    // Back to browsing with the new year selected.
    EXPECT_TRUE(list->isEnabled());
    EXPECT_TRUE(add->isEnabled());
    EXPECT_EQ(list->currentItem()->text(), "2018-19");
    EXPECT_EQ(abbreviation->text(), "2018-19");
    EXPECT_TRUE(listed().contains("2018-19"));
}

TEST_F(FinancialYearsTest, RedatingMovesTheYearAndItsHeaders)
{
    // Stored through addYear so that the year has both headers. The highest id is 7, so this one
    // becomes FYID 8.
    FinancialYearStore::addYear(db, QDate(2008, 7, 1), QDate(2009, 6, 30), 1);
    // Both transaction numbers are kept to prove later that re-dating updates the same headers.
    // Replacing them would cut off the lines that refer to them by TranNo.
    const qint64 opening =
        db.scalar("SELECT TranNo FROM Transactions WHERE FYID = 8 AND TranType = 11").toLongLong();
    const qint64 closing =
        db.scalar("SELECT TranNo FROM Transactions WHERE FYID = 8 AND TranType = 51").toLongLong();
    // An opening amount entered before the change, which must still be there after it.
    db.insert("SubTransactions", {"TranNo", "AccCode", "AccName", "Desc", "Credit"},
              {opening, 30001001, "Capital", "Opening Balance", 900.0});
    open();
    select("2008-09");

    // Changing one date is enough to lock the list and Add.
    start->setDate(QDate(2008, 4, 1));
    EXPECT_FALSE(list->isEnabled()) << "a changed year cannot be left unsaved";
    EXPECT_FALSE(add->isEnabled());
    end->setDate(QDate(2009, 3, 31));
    save->click();
    EXPECT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join('|').toStdString();

    const Recordset y = db.query("SELECT * FROM FinancialYear WHERE FYID = 8");
    EXPECT_EQ(y.value(0, "FinancialYearStart").toString(), "2008-04-01");
    EXPECT_EQ(y.value(0, "FinancialYearEnd").toString(), "2009-03-31");
    const Recordset t =
        db.query("SELECT TranNo, TranDate, DueDate FROM Transactions WHERE FYID = 8 ORDER BY TranType");
    ASSERT_EQ(t.recordCount(), 2);
    EXPECT_EQ(t.value(0, "TranNo").toLongLong(), opening);
    // The opening follows the new start: 2008-04-01 less one day is 2008-03-31, which the closing
    // takes as its DueDate too.
    EXPECT_EQ(t.value(0, "TranDate").toString(), "2008-03-31");
    EXPECT_EQ(t.value(1, "TranNo").toLongLong(), closing);
    EXPECT_EQ(t.value(1, "TranDate").toString(), "2009-03-31");
    EXPECT_EQ(t.value(1, "DueDate").toString(), "2008-03-31");
    EXPECT_EQ(db.scalar("SELECT Credit FROM SubTransactions WHERE TranNo = ?", {opening}).toDouble(), 900.0);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM SubTransactions WHERE TranNo = ?", {closing}).toInt(), 2);
    // The four are FYID 1 from the base fixture, 4 and 7 from SetUp, and 8 added above.
    EXPECT_EQ(yearCount(), 4) << "re-dating adds no year";
    EXPECT_TRUE(list->isEnabled());
    EXPECT_EQ(list->currentItem()->text(), "2008-09");
    // The context keeps the dates read at login.
    EXPECT_EQ(ctx.FYID, 1);
}

TEST_F(FinancialYearsTest, EndNotAfterStartIsRefused)
{
    open();
    const int years = yearCount();
    const int headers = headerCount();
    // The first day equals the start and the second lies one day before it, so the end must be
    // strictly later.
    const QDate days[] = {QDate(2013, 6, 30), QDate(2013, 6, 29)};
    for (const QDate& last : days) {
        SCOPED_TRACE(last.toString(Qt::ISODate).toStdString());
        // Messages add up in the recorder, so they are cleared for the count below to cover this
        // pass alone.
        msgs.clear();
        add->click();
        start->setDate(QDate(2013, 6, 30));
        end->setDate(last);
        save->click();
        ASSERT_EQ(msgs.calls().size(), 1);
        EXPECT_EQ(msgs.calls()[0].title, "Invalid Date");
        EXPECT_EQ(msgs.calls()[0].text, "The ending date should be greater than the beginning date.");
        EXPECT_EQ(msgs.calls()[0].icon, Msg::Icon::Information);
        EXPECT_EQ(yearCount(), years);
        EXPECT_EQ(headerCount(), headers);
        EXPECT_FALSE(list->isEnabled()) << "the window stays as it was";
    }
    // The same for an existing year: its stored dates stay.
    msgs.clear();
    // A new window is needed because the last one still holds the refused year, with its list
    // disabled.
    open();
    select("2012-13");
    // This is the stored start of 2012-13, so the existing year is tried with equal dates.
    end->setDate(QDate(2012, 7, 1));
    save->click();
    EXPECT_EQ(msgs.texts(), QStringList{"The ending date should be greater than the beginning date."});
    EXPECT_EQ(db.scalar("SELECT FinancialYearEnd FROM FinancialYear WHERE FYID = 7").toString(),
              "2013-06-30");
}

TEST_F(FinancialYearsTest, FailureHalfWayLeavesNothingAndCanBeRetried)
{
    open();
    const int years = yearCount();
    const int headers = headerCount();
    // The trigger refuses one of the closing header's two lines. The year row, the headers and the
    // other line belong to the same save, so none of them may remain.
    db.exec("CREATE TRIGGER failClosing BEFORE INSERT ON SubTransactions WHEN NEW.AccCode = 50001006 "
            "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    add->click();
    start->setDate(QDate(2020, 7, 1));
    end->setDate(QDate(2021, 6, 30));
    save->click();
    ASSERT_EQ(msgs.calls().size(), 1);
    EXPECT_TRUE(msgs.calls()[0].text.contains("disk full"));
    EXPECT_EQ(yearCount(), years);
    EXPECT_EQ(headerCount(), headers) << "no year row and no opening transaction without the rest";
    // The one line left belongs to the base fixture's year. A second would come from the failed
    // save.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM SubTransactions WHERE AccCode = 13001001").toInt(), 1)
        << "only the first year's closing line";

    db.exec("DROP TRIGGER failClosing");
    msgs.clear();
    // Saved again from the same window without entering the dates anew, so the failure must have
    // left the edit in place.
    save->click();
    EXPECT_TRUE(msgs.calls().isEmpty());
    EXPECT_EQ(yearCount(), years + 1);
    // The year gets FYID 8, as the failed attempt left no row that would raise the highest id.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Transactions WHERE FYID = 8").toInt(), 2);
}

TEST_F(FinancialYearsTest, CancelDropsAnUnsavedYear)
{
    open();
    add->click();
    start->setDate(QDate(2020, 7, 1));
    end->setDate(QDate(2021, 6, 30));
    const int years = yearCount();
    window->findChild<QPushButton*>("CancelBttn")->click();
    // Cancel closes the window even with an unsaved year in it, and asks nothing first.
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Rejected);
    EXPECT_EQ(yearCount(), years);
}

TEST_F(FinancialYearsTest, EachYearAndSettingsWindowIsAModalDialogOfItsName)
{
    const WindowRegistry& registry = WindowRegistry::all();
    const struct
    {
        const char* name;
        const char* caption;
    } windows[] = {
        {"FinancialYears", "Financial Years"},        {"ClearTransactions", "Clear Transactions"},
        {"InvoiceSettings", "Sale Invoice Settings"}, {"POSettings", "Purchase Order Settings"},
        {"DCSettings", "Delivery Challan Settings"},  {"InventorySettings", "Inventory Movement Settings"},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.name);
        const WindowRegistry::Entry* entry = registry.find(QString::fromLatin1(w.name));
        // The lookup gives a pointer, so a name that is not registered must stop the test before
        // the entry is used.
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->kind, WindowRegistry::Kind::Modal);
        // Made without a parent, so nothing else would delete the window. The unique_ptr does so
        // before the next one is built.
        const std::unique_ptr<QWidget> made(entry->make(ctx, nullptr));
        ASSERT_NE(qobject_cast<QDialog*>(made.get()), nullptr);
        EXPECT_EQ(made->objectName(), w.name);
        EXPECT_EQ(made->windowTitle(), w.caption);
    }
    EXPECT_TRUE(msgs.calls().isEmpty());
}

} // namespace
