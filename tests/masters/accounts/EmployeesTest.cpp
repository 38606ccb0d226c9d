/*
 * Exercises the employee window as a user would, typing, clicking and picking, and then checks the
 * stored rows, the list and the recorded messages. Rows are prepared through EmployeeBook::save
 * before the window is opened, because the window reads its list on opening. Much of it turns on
 * one state: a change by the user locks the list together with the Add and Delete buttons until a
 * save or cancel. Saving writes the shown employee back by id, or inserts a new one.
 */
#include "masters/accounts/Employees.h"

#include "shell/WindowRegistry.h"
#include "support/DbFixture.h"
#include "support/Widgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

namespace {

class EmployeesTest : public DbFixture
{
protected:
    // Writes past the window, straight to the table, and returns the new EmpID. The fixed dates
    // let a test recognise a loaded row, and a leaving date is stored even for someone who has not
    // left.
    qint64 addEmployee(const QString& name, const QString& department = QStringLiteral(""), bool left = false)
    {
        EmployeeBook::Employee e;
        e.name = name;
        e.department = department;
        e.dateOfBirth = QDate(1980, 1, 2);
        e.dateJoin = QDate(2010, 3, 4);
        e.dateLeft = QDate(2020, 5, 6);
        e.jobLeft = left;
        return EmployeeBook::save(db, e);
    }

    // Replaces any earlier window, so widget pointers fetched before this call are no longer
    // valid. The qualified call picks QWidget's own show, whatever Employees declares under that
    // name, and returns at once so that the test can go on to drive the window.
    Employees& open()
    {
        window = std::make_unique<Employees>(ctx);
        window->QWidget::show();
        return *window;
    }

    template <typename T> T* get(const QString& name) const { return namedChild<T>(window.get(), name); }
    // The boxes are numbered from 0 for the name to 10 for the reference. Number 8 is not used by
    // these tests, which is why the tables of typed values and columns have a gap there.
    QLineEdit* txt(int i) const { return get<QLineEdit>(QStringLiteral("EmpTxt%1").arg(i)); }
    QListWidget* list() const { return get<QListWidget>(QStringLiteral("EmpList")); }
    QPushButton* button(const char* name) const { return get<QPushButton>(QString::fromLatin1(name)); }

    QStringList listNames() const
    {
        QStringList out;
        for (int i = 0; i < list()->count(); ++i)
            out << list()->item(i)->text();
        return out;
    }

    // Takes the list as the measure and expects both buttons to agree with it, so a half-applied
    // lock fails the test even where the returned value is the expected one.
    bool locked() const
    {
        const bool l = !list()->isEnabled();
        EXPECT_EQ(!button("AddBttn")->isEnabled(), l);
        EXPECT_EQ(!button("DelBttn")->isEnabled(), l);
        return l;
    }

    // Needs a name that occurs once. A failed ASSERT leaves just this helper, and the calling test
    // carries on with the row that was current before.
    void select(const QString& name)
    {
        const auto items = list()->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << name.toStdString();
        list()->setCurrentItem(items.first());
    }

    // Delivers the event directly, so the widget's focus handling runs even when the window is not
    // active. The application's real focus does not move.
    static void focusIn(QWidget* w)
    {
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(w, &in);
    }

    // Selects by id, so a renamed employee is still found and a deleted one gives a record count
    // of 0.
    Recordset row(qint64 id) const
    {
        return db.query(QStringLiteral("SELECT * FROM Employees WHERE EmpID=?"), {id});
    }

    std::unique_ptr<Employees> window;
};

TEST_F(EmployeesTest, IsAModalWindowOfTheCatalog)
{
    const WindowRegistry::Entry* entry = WindowRegistry::all().find(QStringLiteral("Employees"));
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->kind, WindowRegistry::Kind::Modal);
    // Made without a parent, so the test owns the window and has to delete it.
    std::unique_ptr<QWidget> w(entry->make(ctx, nullptr));
    EXPECT_TRUE(qobject_cast<Employees*>(w.get()));
}

TEST_F(EmployeesTest, OpensOnTheFirstEmployeeByNameWithLeaversListed)
{
    addEmployee(QStringLiteral("Zara"));
    // The lower-case name checks that sorting ignores case: by character code "amir" would come
    // after "Zara". Being a leaver as well as first, he also shows that leavers are neither hidden
    // nor moved to the end.
    addEmployee(QStringLiteral("amir"), QStringLiteral("Sales"), true);
    addEmployee(QStringLiteral("Bilal"));
    open();
    EXPECT_EQ(listNames(), QStringList({"amir", "Bilal", "Zara"}));
    EXPECT_EQ(txt(0)->text(), "amir");
    EXPECT_EQ(get<QComboBox>("EmpDeptt")->currentText(), "Sales");
    EXPECT_TRUE(get<QCheckBox>("StatusOpt")->isChecked());
    EXPECT_TRUE(get<QDateEdit>("LDt")->isEnabled()) << "a leaver's leaving date can be changed";
    EXPECT_FALSE(locked());

    select(QStringLiteral("Zara"));
    EXPECT_EQ(txt(0)->text(), "Zara");
    // Zara has not left, so moving to her must disable the date that was enabled for amir.
    EXPECT_FALSE(get<QDateEdit>("LDt")->isEnabled());
    EXPECT_EQ(get<QDateEdit>("JDt")->date(), QDate(2010, 3, 4));
    EXPECT_FALSE(locked()) << "showing another row is no change";
}

TEST_F(EmployeesTest, AddAndSaveWritesEveryColumnAndKeepsTheNewRowLast)
{
    addEmployee(QStringLiteral("Zara"));
    addEmployee(QStringLiteral("Amir"));
    open();
    button("AddBttn")->click();
    EXPECT_TRUE(locked());
    EXPECT_TRUE(txt(0)->text().isEmpty());
    // A new employee starts with today in the date boxes. The leaving date is not touched below
    // and is still stored as today, although Status stays 0.
    const QDate today = QDate::currentDate();
    EXPECT_EQ(get<QDateEdit>("DoB")->date(), today);
    EXPECT_FALSE(get<QCheckBox>("StatusOpt")->isChecked());
    EXPECT_FALSE(get<QDateEdit>("LDt")->isEnabled());

    // Positions match the box numbers and the columns list further down. The values include an
    // apostrophe, a comma, a plus sign and a dash, and the salary is free text, not a number.
    const QStringList typed = {"Bilal",   "Karim",        "12 Mall Road", "042-111", "b@x.pk",
                               "35202-1", "25,000 + car", "Manager",      "",        "O'Brien's cousin",
                               "Zara"};
    for (int i = 0; i < typed.size(); ++i)
        if (i != 8)
            QTest::keyClicks(txt(i), typed[i]);
    // The department is in no stored row, so this shows that typed text is accepted without being
    // picked from the list. Its percent sign must come back unchanged.
    get<QComboBox>("EmpDeptt")->setEditText(QStringLiteral("Sales 50%"));
    get<QDateEdit>("JDt")->setDate(QDate(2021, 7, 1));
    button("SaveBttn")->click();

    EXPECT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join('|').toStdString();
    const Recordset r = db.query(QStringLiteral("SELECT * FROM Employees WHERE EmpName='Bilal'"));
    ASSERT_EQ(r.recordCount(), 1);
    const QStringList columns = {"EmpName", "FatherName",  "Address", "Telephone", "EMail",    "NICNo",
                                 "Salary",  "Designation", "",        "Remarks",   "Reference"};
    for (int i = 0; i < columns.size(); ++i)
        if (i != 8)
            EXPECT_EQ(r.value(0, columns[i]).toString(), typed[i]) << columns[i].toStdString();
    EXPECT_EQ(r.value(0, "Department").toString(), "Sales 50%");
    EXPECT_EQ(r.value(0, "DateofBirth").toString(), today.toString(Qt::ISODate));
    EXPECT_EQ(r.value(0, "DateJoin").toString(), "2021-07-01");
    EXPECT_EQ(r.value(0, "DateLeft").toString(), today.toString(Qt::ISODate));
    EXPECT_EQ(r.value(0, "Status").toInt(), 0);

    // By name Bilal belongs between the other two; the saved row stays where it was added until
    // the window is opened again.
    EXPECT_EQ(listNames(), QStringList({"Amir", "Zara", "Bilal"})) << "saved rows stay at the end";
    EXPECT_EQ(list()->currentRow(), 2);
    EXPECT_EQ(get<QLineEdit>("EmpID")->text(), r.value(0, "EmpID").toString());
    EXPECT_FALSE(locked());

    // Editing it again updates the same row, not a new one.
    QTest::keyClicks(txt(3), QStringLiteral("-2"));
    button("SaveBttn")->click();
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Employees").toInt(), 3);
    EXPECT_EQ(db.scalar("SELECT Telephone FROM Employees WHERE EmpName='Bilal'").toString(), "042-111-2");
}

TEST_F(EmployeesTest, SaveRefusesOnlyTheEmptyName)
{
    addEmployee(QStringLiteral("Amir"));
    open();
    button("AddBttn")->click();
    // Fills another box and leaves the name empty, so the refusal can be told apart from a save of
    // a blank form, and the text can be seen to survive it.
    QTest::keyClicks(txt(1), QStringLiteral("Karim"));
    button("SaveBttn")->click();
    ASSERT_EQ(msgs.calls().size(), 1);
    EXPECT_EQ(msgs.calls()[0].title, "Cannot Save");
    EXPECT_EQ(msgs.calls()[0].text, "Give employee name to save record.");
    EXPECT_EQ(msgs.calls()[0].icon, Msg::Icon::Information);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Employees").toInt(), 1);
    EXPECT_TRUE(locked()) << "a refused save keeps the state";
    EXPECT_EQ(txt(1)->text(), "Karim") << "and the typed input";

    // Three spaces count as a name: no second message appears, and they are stored untrimmed.
    QTest::keyClicks(txt(0), QStringLiteral("   "));
    button("SaveBttn")->click();
    EXPECT_EQ(msgs.calls().size(), 1);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Employees WHERE EmpName='   '").toInt(), 1);
}

TEST_F(EmployeesTest, UserChangesLockTheListButShowingADepartmentOrRowDoesNot)
{
    addEmployee(QStringLiteral("Amir"));
    addEmployee(QStringLiteral("Bilal"));
    struct Case
    {
        const char* what;
        // A function and not a stored widget, because each case opens a new window and the widgets
        // must be looked up in that one.
        std::function<void()> act;
        bool locks;
    };
    // Amir has not left, so his leaving date is disabled; setDate from code still changes it and
    // must lock the list. A changed department alone does not lock.
    const QList<Case> cases = {
        {"name", [this] { QTest::keyClicks(txt(0), "x"); }, true},
        {"remarks", [this] { QTest::keyClicks(txt(9), "x"); }, true},
        {"reference", [this] { QTest::keyClicks(txt(10), "x"); }, true},
        {"salary", [this] { QTest::keyClicks(txt(6), "9"); }, true},
        {"date of birth", [this] { get<QDateEdit>("DoB")->setDate(QDate(1990, 1, 1)); }, true},
        {"leaving date", [this] { get<QDateEdit>("LDt")->setDate(QDate(2022, 1, 1)); }, true},
        {"job left", [this] { get<QCheckBox>("StatusOpt")->click(); }, true},
        {"department", [this] { get<QComboBox>("EmpDeptt")->setEditText("Stores"); }, false},
        {"another row", [this] { select("Bilal"); }, false},
    };
    // Opening a new window for each case drops the unsaved change of the one before, and nothing
    // is written to the table in between.
    for (const Case& c : cases) {
        open();
        c.act();
        EXPECT_EQ(locked(), c.locks) << c.what;
    }
}

TEST_F(EmployeesTest, JobLeftEnablesTheLeavingDateWhichIsWrittenEitherWay)
{
    const qint64 id = addEmployee(QStringLiteral("Amir"));
    addEmployee(QStringLiteral("Bilal"));
    open();
    auto* status = get<QCheckBox>("StatusOpt");
    auto* leaving = get<QDateEdit>("LDt");
    EXPECT_FALSE(leaving->isEnabled());
    status->click();
    EXPECT_TRUE(leaving->isEnabled());
    // Set while the box is ticked and saved after it is cleared, to show that clearing it disables
    // the date but does not reset it.
    leaving->setDate(QDate(2023, 8, 9));
    status->click();
    EXPECT_FALSE(leaving->isEnabled());
    button("SaveBttn")->click();
    Recordset r = row(id);
    EXPECT_EQ(r.value(0, "Status").toInt(), 0);
    EXPECT_EQ(r.value(0, "DateLeft").toString(), "2023-08-09");

    // The same window goes on after the save, so this click ticks the box again and the second
    // save turns Status from 0 to 1.
    status->click();
    button("SaveBttn")->click();
    EXPECT_EQ(row(id).value(0, "Status").toInt(), 1);
}

TEST_F(EmployeesTest, CancelDropsTheChangeAndReturnsToTheFirstEmployee)
{
    addEmployee(QStringLiteral("Amir"));
    const qint64 bilal = addEmployee(QStringLiteral("Bilal"));
    open();
    select(QStringLiteral("Bilal"));
    // Adds to the shown name, which becomes "Bilal Khan" in the box while the table still holds
    // "Bilal".
    QTest::keyClicks(txt(0), QStringLiteral(" Khan"));
    button("CancelBttn")->click();
    EXPECT_FALSE(locked());
    // Cancel goes to the first row, not back to the employee who was being edited.
    EXPECT_EQ(txt(0)->text(), "Amir");
    EXPECT_EQ(list()->currentRow(), 0);
    EXPECT_EQ(row(bilal).value(0, "EmpName").toString(), "Bilal");

    // Esc is the Cancel button: it drops a new row and the window stays open.
    button("AddBttn")->click();
    QTest::keyClicks(txt(0), QStringLiteral("Nadia"));
    // Sent to the window and not to a box. Escape closes a plain dialog, so the visibility check
    // shows that the key was taken as Cancel instead.
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(locked());
    EXPECT_EQ(listNames(), QStringList({"Amir", "Bilal"}));
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Employees").toInt(), 2);
}

TEST_F(EmployeesTest, DeleteGuardsInOrder)
{
    struct Case
    {
        const char* what;
        // Receives the id because the target is inserted inside the loop, after this table has
        // been built.
        std::function<void(qint64 target)> setUp;
        bool onlyOne;
        QString refusal; // empty: the question is asked
    };
    const QList<Case> cases = {
        {"the last employee", [](qint64) {}, true, EmployeeBook::LastEmployee},
        {"the last employee, though he has left",
         [this](qint64 id) { db.exec("UPDATE Employees SET \"Status\"=1 WHERE EmpID=?", {id}); }, true,
         EmployeeBook::LastEmployee},
        {"named on a cancelled document of another year",
         [this](qint64 id) {
             // The other year and the cancel mark are deliberate: a check limited to current or
             // valid documents would miss this row and allow the delete.
             db.insert("Transactions", {"DocNo", "TranType", "EmpID", "FYID", "Cancel"},
                       {1, 32, id, ctx.FYID + 7, 1});
         },
         false, EmployeeBook::OnTransactions},
        {"account manager of a customer",
         [this](qint64 id) { db.exec("UPDATE AccLevel3 SET EmpID=? WHERE AccCode=12001001", {id}); }, false,
         EmployeeBook::OnCustomers},
        {"free", [](qint64) {}, false, QString()},
    };
    // The cases share one database, so each starts by removing what an earlier one left: the
    // employees, the test document and the customer's account manager. A leftover reference could
    // set off the wrong refusal.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db.exec("DELETE FROM Employees");
        db.exec("DELETE FROM Transactions WHERE TranType=32");
        db.exec("UPDATE AccLevel3 SET EmpID=0");
        const qint64 target = addEmployee(QStringLiteral("Amir"));
        // Without a second employee the refusal for the last one would come up in place of the one
        // being tested.
        if (!c.onlyOne)
            addEmployee(QStringLiteral("Bilal"));
        c.setUp(target);
        open();
        msgs.clear();
        // The answer has to be set before the click that asks the question. No comes first, so the
        // same employee can be used for the Yes that follows.
        msgs.answer(Msg::Answer::No);
        button("DelBttn")->click();
        ASSERT_EQ(msgs.calls().size(), 1);
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(msgs.calls()[0].title, "Delete Confirmation");
            EXPECT_EQ(msgs.calls()[0].text, "Are you sure, you want to delete this employee?");
            EXPECT_EQ(msgs.calls()[0].buttons, Msg::Buttons::YesNo);
            EXPECT_EQ(msgs.calls()[0].icon, Msg::Icon::None);
            EXPECT_EQ(row(target).recordCount(), 1) << "No keeps the employee";
            msgs.answer(Msg::Answer::Yes);
            button("DelBttn")->click();
            EXPECT_EQ(row(target).recordCount(), 0);
            EXPECT_EQ(listNames(), QStringList({"Bilal"}));
            // The window moves on to the remaining employee instead of showing the deleted one.
            EXPECT_EQ(txt(0)->text(), "Bilal");
        } else {
            EXPECT_EQ(msgs.calls()[0].title, "Cannot Delete");
            EXPECT_EQ(msgs.calls()[0].text, c.refusal);
            EXPECT_EQ(msgs.calls()[0].icon, Msg::Icon::Information);
            EXPECT_EQ(row(target).recordCount(), 1);
        }
    }
}

TEST_F(EmployeesTest, ANewDepartmentIsOfferedFromTheNextFocusOn)
{
    // Sales is used twice and must be offered once, with the names in alphabetical order and not
    // in the order of the employees.
    addEmployee(QStringLiteral("Amir"), QStringLiteral("Sales"));
    addEmployee(QStringLiteral("Bilal"), QStringLiteral("Accounts"));
    addEmployee(QStringLiteral("Chand"), QStringLiteral("Sales"));
    open();
    auto* dept = get<QComboBox>("EmpDeptt");
    auto items = [dept] {
        QStringList out;
        for (int i = 0; i < dept->count(); ++i)
            out << dept->itemText(i);
        return out;
    };
    EXPECT_EQ(items(), QStringList({"Accounts", "Sales"}));

    button("AddBttn")->click();
    QTest::keyClicks(txt(0), QStringLiteral("Dawood"));
    dept->setEditText(QStringLiteral("Stores"));
    button("SaveBttn")->click();
    EXPECT_EQ(items(), QStringList({"Accounts", "Sales"})) << "no sooner than the next focus";

    // Moves to an employee in Sales first, so that the refill on focus can be seen to leave the
    // shown text alone while Stores is added.
    select(QStringLiteral("Amir"));
    focusIn(dept);
    EXPECT_EQ(items(), QStringList({"Accounts", "Sales", "Stores"}));
    EXPECT_EQ(dept->currentText(), "Sales") << "reading the list keeps the shown department";
}

TEST_F(EmployeesTest, ADepartmentPickedWithTheMouseOrTheKeysIsSaved)
{
    const qint64 amir = addEmployee(QStringLiteral("Amir"), QStringLiteral("Accounts"));
    addEmployee(QStringLiteral("Bilal"), QStringLiteral("Accounts"));
    addEmployee(QStringLiteral("Chand"), QStringLiteral("Sales"));
    addEmployee(QStringLiteral("Dawood"), QStringLiteral("Stores"));
    open();
    QApplication::setActiveWindow(window.get()); // the list is entered with the mouse
    // Real mouse and key picks depend on the popup and on focus, which need an active window;
    // without one the picks below would prove nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    auto* dept = get<QComboBox>("EmpDeptt");
    for (const PickBy by : {PickBy::Mouse, PickBy::Keys}) {
        SCOPED_TRACE(pickName(by));
        // A new employee, then an existing one.
        button("AddBttn")->click();
        // A different name for each way of picking, so the query below finds the row of this pass.
        const QString name = QStringLiteral("New by ") + pickName(by);
        QTest::keyClicks(txt(0), name);
        pickText(dept, "Stores", by);
        EXPECT_EQ(dept->currentText().toStdString(), "Stores");
        button("SaveBttn")->click();
        EXPECT_EQ(
            db.scalar("SELECT Department FROM Employees WHERE EmpName=?", {name}).toString().toStdString(),
            "Stores");

        // New employees are added at the end of the list, so row 0 is still Amir in the second
        // pass.
        list()->setCurrentRow(0);
        ASSERT_EQ(txt(0)->text(), "Amir");
        // Amir starts in Accounts, moves to Sales with the mouse and back to Accounts with the
        // keys. Each pass therefore changes the stored value, and a pick that was ignored cannot
        // pass.
        const QString other = by == PickBy::Mouse ? QStringLiteral("Sales") : QStringLiteral("Accounts");
        pickText(dept, other, by);
        button("SaveBttn")->click();
        EXPECT_EQ(row(amir).value("Department").toString().toStdString(), other.toStdString());
    }
    EXPECT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join('|').toStdString();
}

TEST_F(EmployeesTest, NamesakesKeepTheirOwnRowsOnSave)
{
    // The same name twice, told apart by id and department, so a window that looked employees up
    // by name would show or overwrite the wrong one.
    const qint64 first = addEmployee(QStringLiteral("Ali Khan"), QStringLiteral("Sales"));
    const qint64 second = addEmployee(QStringLiteral("Ali Khan"), QStringLiteral("Stores"));
    open();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    ASSERT_EQ(listNames(), QStringList({"Ali Khan", "Ali Khan"}));
    const struct
    {
        int listRow;
        qint64 id;
        const char* department;
    } cases[] = {{1, second, "Stores"}, {0, first, "Sales"}};
    // Starts with the second row, which a lookup by name would be likely to confuse with the
    // first. The click goes to a position in the list because select() refuses a name that occurs
    // twice.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.listRow);
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {},
                          list()->visualItemRect(list()->item(c.listRow)).center());
        EXPECT_EQ(get<QComboBox>("EmpDeptt")->currentText().toStdString(), c.department);
        // Selecting the text first makes the typing replace the designation instead of adding to
        // it.
        txt(7)->selectAll();
        QTest::keyClicks(txt(7), QStringLiteral("Clerk %1").arg(c.listRow));
        button("SaveBttn")->click();
        EXPECT_EQ(row(c.id).value("Designation").toString(), QStringLiteral("Clerk %1").arg(c.listRow));
        EXPECT_EQ(row(c.id).value("Department").toString().toStdString(), c.department);
        // Saving again without a change must neither add a row nor reach the namesake; the count
        // and both designations are checked after the loop.
        button("SaveBttn")->click(); // a plain save again
    }
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Employees").toInt(), 2);
    EXPECT_EQ(row(first).value("Designation").toString(), "Clerk 0");
    EXPECT_EQ(row(second).value("Designation").toString(), "Clerk 1");
    EXPECT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join('|').toStdString();
}

TEST_F(EmployeesTest, WithNoEmployeesTheFirstOneCanBeTypedAndSaved)
{
    open();
    EXPECT_EQ(list()->count(), 0);
    // Drops whatever was recorded while opening, so the check below concerns the Delete button
    // alone. With no employee shown, not even the refusal for the last one appears.
    msgs.clear();
    button("DelBttn")->click();
    EXPECT_TRUE(msgs.calls().isEmpty()) << "nothing to delete";
    // Typed without pressing Add first: with an empty table the window takes the input as a new
    // employee, and saving inserts and lists it.
    QTest::keyClicks(txt(0), QStringLiteral("Amir"));
    button("SaveBttn")->click();
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Employees WHERE EmpName='Amir'").toInt(), 1);
    EXPECT_EQ(listNames(), QStringList({"Amir"}));
    EXPECT_FALSE(locked());
}

} // namespace
