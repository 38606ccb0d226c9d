/*
 * Drives the account editor for customers, vendors and banks through its real widgets, finding
 * them by object name, typing key by key and then reading the database rows and the recorded
 * messages. Rows a test needs are put in before the window is opened, because it loads its lists
 * on opening; rows added later show up only when a list is read again. The fixture owns one editor
 * at a time and shares the database, the context and the message recorder with it. Steps inside a
 * test usually build on each other: a refused save leaves the window as it was for the next try.
 */
#include "masters/accounts/PartyEditor.h"

#include "masters/accounts/ChartofAccounts.h"
#include "masters/accounts/EmployeeBook.h"
#include "masters/accounts/ModifyBanks.h"
#include "masters/accounts/ModifyCustomers.h"
#include "masters/accounts/ModifySuppliers.h"
#include "print/PrintRecorders.h"
#include "shell/WindowHost.h"
#include "shell/WindowRegistry.h"
#include "support/DbFixture.h"
#include "support/Typing.h"
#include "support/Widgets.h"
#include "ui/MatchCombo.h"
#include "ui/OneShotTimer.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// Brings nothing up; records what was asked and lets a test play the window's part.
class RecordingHost : public WindowHost
{
public:
    // The name is recorded before the callback runs, and the callback finishes before the call
    // returns. To the caller this looks like a window that was opened, did its work and was closed
    // again. The null result says that no widget was made.
    QWidget* bringUp(const QString& name) override
    {
        brought << name;
        if (onBringUp)
            onBringUp(name);
        return nullptr;
    }
    // Answers yes to every name, so a caller that asks first still goes on to bringUp().
    bool isRegistered(const QString&) const override { return true; }
    QStringList brought;
    // May stay empty; bringUp() then only records the name.
    std::function<void(const QString&)> onBringUp;
};

// Keeps the timer and the editor for one test and gives short ways to reach widgets by name, type
// into them and put rows in the tables. Tests that need several editors call open() again, which
// replaces the previous one.
class PartyEditorTest : public DbFixture
{
protected:
    // The base set-up runs first because the context is changed right after it. The timer's
    // callback does nothing, so tests can ask whether it was armed without anything following from
    // it.
    void SetUp() override
    {
        DbFixture::SetUp();
        timer = std::make_unique<OneShotTimer>(1000, [] {});
        ctx.AccTimer = timer.get();
    }
    // The editor goes first, while the timer, the context and the database it may use still exist.
    // The host pointer is cleared because it can point to a local object of the test body, which
    // is gone by now. The base tear-down comes last.
    void TearDown() override
    {
        w.reset();
        ctx.Host = nullptr;
        DbFixture::TearDown();
    }

    // Builds and shows an editor and waits until its window is active, because Qt reports no focus
    // widget for an inactive application and several tests check the focus or send keys to it. The
    // returned reference and all widget pointers taken from the window die with the next call.
    PartyEditor& open(const PartySettings& s = PartySettings::customers())
    {
        // The new editor is built before the assignment destroys the old one, so for a moment both
        // exist.
        w = std::make_unique<PartyEditor>(s, ctx);
        w->show();
        QApplication::setActiveWindow(w.get());
        // An EXPECT and not an ASSERT, since googletest's fatal assertions can only be used in
        // functions that return void.
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        return *w;
    }

    // Looks in the whole window, or only inside the named group box when a frame is given. The
    // frame matters for names used twice: "PrintBttn" is in both L2Frame and L3Frame. The cast
    // gives both branches of the conditional a common type, QWidget*.
    template <class T = QWidget> T* get(const QString& name, const char* frame = nullptr) const
    {
        QWidget* scope = frame ? w->findChild<QGroupBox*>(frame) : static_cast<QWidget*>(w.get());
        return namedChild<T>(scope, name);
    }
    QPushButton* button(const char* name, const char* frame = nullptr) const
    {
        return get<QPushButton>(QString::fromLatin1(name), frame);
    }
    QLineEdit* line(const QString& name) const { return get<QLineEdit>(name); }
    QLineEdit* box(int i) const { return line(QStringLiteral("AccBox%1").arg(i)); }
    // Reads a box whichever kind of editor it is, which box() cannot do because it asks for a
    // QLineEdit. Anything that is not a QPlainTextEdit must be a QLineEdit here, as the second
    // cast is used without a check.
    QString boxText(int i) const
    {
        QWidget* b = get(QStringLiteral("AccBox%1").arg(i));
        if (auto* p = qobject_cast<QPlainTextEdit*>(b))
            return p->toPlainText();
        return qobject_cast<QLineEdit*>(b)->text();
    }
    MatchCombo* pick(const char* name) const { return get<MatchCombo>(QString::fromLatin1(name)); }
    // The rows the drop-down offers, in their shown order. Without such a list the result is
    // empty, so an equality check on it fails instead of the test stopping.
    QStringList items(const char* name) const
    {
        QStringList out;
        if (auto* c = pick(name))
            for (int i = 0; i < c->count(); ++i)
                out << c->itemText(i);
        return out;
    }
    QStringList listTexts(const char* name) const
    {
        QStringList out;
        auto* l = get<QListWidget>(QString::fromLatin1(name));
        for (int i = 0; i < l->count(); ++i)
            out << l->item(i)->text();
        return out;
    }
    // Selects the row by the key in its user data and not by its text, since names can repeat.
    // Keys are compared as strings, so the literal 12001002 matches whatever integer type the item
    // holds. With no such row the test is marked as failed but runs on.
    void choose(const char* listName, const QVariant& key)
    {
        auto* l = get<QListWidget>(QString::fromLatin1(listName));
        for (int i = 0; i < l->count(); ++i)
            if (l->item(i)->data(Qt::UserRole).toString() == key.toString()) {
                l->setCurrentRow(i);
                return;
            }
        ADD_FAILURE() << "no row " << key.toString().toStdString() << " in " << listName;
    }
    // Replaces the text of a line edit or an editable combo by selecting it and sending single key
    // presses, so key filters and per-key handlers run as they would for a user. In other widgets
    // nothing is selected and the keys go in at the cursor. An empty text sends no key and so
    // leaves the old text standing.
    static void type(QWidget* w, const QString& text)
    {
        if (auto* c = qobject_cast<QComboBox*>(w)) {
            c->lineEdit()->selectAll();
            QTest::keyClicks(c->lineEdit(), text);
            return;
        }
        if (auto* l = qobject_cast<QLineEdit*>(w))
            l->selectAll();
        QTest::keyClicks(w, text);
    }
    // Hands the focus event straight to the widget and returns after it is handled. The real
    // keyboard focus does not move, so lists can be entered one after another without focus-out
    // effects in between.
    static void focusIn(QWidget* target)
    {
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(target, &in);
    }

    QVariant addRegion(const QString& name) { return db.insert("Regions1", {"Region1Name"}, {name}); }
    QVariant addSubRegion(const QString& name, const QVariant& region)
    {
        return db.insert("Regions2", {"Region2Name", "Region1ID"}, {name, region});
    }
    // Goes through EmployeeBook instead of a plain insert, so the row gets whatever that class
    // writes along with the name.
    QVariant addEmployee(const QString& name)
    {
        EmployeeBook::Employee e;
        e.name = name;
        return EmployeeBook::save(db, e);
    }
    // The parent codes are cut from the account code by integer division: 12001002 / 100000 gives
    // 120 for Level1ID and 12001002 / 1000 gives 12001 for Level2ID. Extra columns come from the
    // map and must not repeat the five set here; column and value are added in the same pass, so
    // they stay paired.
    void addAccount(qlonglong code, const QString& name, const QVariantMap& more = {})
    {
        QStringList cols = {"AccCode", "AccName", "Level1ID", "Level2ID", "Default"};
        QVariantList values = {code, name, code / 100000, code / 1000, 0};
        for (auto it = more.begin(); it != more.end(); ++it) {
            cols << it.key();
            values << it.value();
        }
        db.insert("AccLevel3", cols, values);
    }
    // Reads the stored row afresh on each call, so it shows what was written and not what the
    // window holds. An unknown code gives a recordset with no rows, which tests use to prove that
    // nothing was saved.
    Recordset account(qlonglong code) const
    {
        return db.query("SELECT * FROM AccLevel3 WHERE AccCode=?", {code});
    }
    // Region, sub region, sector and account manager of an account row, as numbers.
    static std::vector<qlonglong> pickedIds(const Recordset& r)
    {
        // The order is region, sub region, sector, manager, and expected lists passed to ids()
        // must follow it.
        std::vector<qlonglong> out;
        for (const char* column : {"Region1ID", "Region2ID", "SectorID", "EmpID"})
            out.push_back(r.value(0, column).toLongLong());
        return out;
    }
    // Turns keys into plain numbers, so comparing them with pickedIds() does not depend on which
    // integer type each QVariant holds.
    static std::vector<qlonglong> ids(const QVariantList& values)
    {
        std::vector<qlonglong> out;
        for (const QVariant& v : values)
            out.push_back(v.toLongLong());
        return out;
    }

    // Declared before the editor, so it is destroyed after it; the editor reaches this timer
    // through ctx.AccTimer.
    std::unique_ptr<OneShotTimer> timer;
    std::unique_ptr<PartyEditor> w;
};

// Makes the windows through the registry instead of open(), so the registered name, the kind and
// the factory are checked together with the captions.
TEST_F(PartyEditorTest, ThreeModalWindowsOfOneEditor)
{
    struct Case
    {
        const char* name;
        const char* caption;
        const char* title;
        const char* typeFrame;
        const char* accountFrame;
        // Whether the region, sector and employee lists exist at all; of the three editors only
        // customers have them.
        bool pickLists;
    };
    const QList<Case> cases = {
        {"ModifyCustomers", "Customers", "CUSTOMERS", "Customer Type", "List of Customers", true},
        {"ModifySuppliers", "Vendors / Suppliers", "VENDORS / SUPPLIERS", "Vendor / Supplier Type",
         "List of Vendors / Suppliers", false},
        {"ModifyBanks", "Bank Accounts", "BANK ACCOUNTS", "Bank Account Type", "List of Bank Accounts",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WindowRegistry::Entry* entry = WindowRegistry::all().find(QString::fromLatin1(c.name));
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->kind, WindowRegistry::Kind::Modal);
        // Made without a parent, so nothing else deletes the window and the unique_ptr has to own
        // it.
        std::unique_ptr<QWidget> made(entry->make(ctx, nullptr));
        auto* editor = qobject_cast<PartyEditor*>(made.get());
        ASSERT_TRUE(editor);
        EXPECT_EQ(editor->objectName(), c.name);
        EXPECT_EQ(editor->windowTitle(), c.caption);
        EXPECT_TRUE(editor->findChild<QLabel*>() != nullptr);
        // The heading is looked for among the texts of all labels, so the test does not depend on
        // the label's object name.
        QStringList labels;
        for (auto* l : editor->findChildren<QLabel*>())
            labels << l->text();
        EXPECT_TRUE(labels.contains(c.title));
        EXPECT_EQ(editor->findChild<QGroupBox*>("L2Frame")->title(), c.typeFrame);
        EXPECT_EQ(editor->findChild<QGroupBox*>("L3Frame")->title(), c.accountFrame);
        // Compares existence with the flag, so the other two editors must lack these widgets
        // altogether; hiding them would not pass.
        for (const char* pickName : {"RegionList1", "RegionList2", "SectorList", "EmpList", "RegionBttn"})
            EXPECT_EQ(editor->findChild<QWidget*>(pickName) != nullptr, c.pickLists) << pickName;
        // All fifteen boxes exist in each editor, even those it does not show. Hidden ones still
        // carry column values from load to save.
        for (int i = 0; i <= 14; ++i)
            EXPECT_TRUE(editor->findChild<QWidget*>(QStringLiteral("AccBox%1").arg(i))) << i;
    }
    // The checks stand in the same order as the cases above, because the loop below pairs them by
    // index.
    const QList<std::function<bool(QWidget*)>> classes = {
        [](QWidget* x) { return qobject_cast<ModifyCustomers*>(x) != nullptr; },
        [](QWidget* x) { return qobject_cast<ModifySuppliers*>(x) != nullptr; },
        [](QWidget* x) { return qobject_cast<ModifyBanks*>(x) != nullptr; },
    };
    for (int i = 0; i < cases.size(); ++i) {
        std::unique_ptr<QWidget> made(WindowRegistry::all().find(cases[i].name)->make(ctx, nullptr));
        EXPECT_TRUE(classes[i](made.get())) << cases[i].name;
    }
}

// The account 12001001 is not inserted here: it is the walk-in customer the test database starts
// with, and it is also a default account, hence the ticked box before another row is chosen.
TEST_F(PartyEditorTest, OpensOnTheFirstTypeAndItsFirstAccountWithItsDetails)
{
    const QVariant north = addRegion("North");
    const QVariant lahore = addSubRegion("Lahore", north);
    const QVariant amir = addEmployee("Amir");
    // Branch is filled although customers do not show its box. The check on box 2 further down
    // proves that a hidden box is loaded as well.
    addAccount(12001002, "Ali Traders",
               {{"Contact", "Mr. Ali"},
                {"Address", "1 Mall Road\nLahore"},
                {"Website", "ali.pk"},
                {"CreditLimit", 25000.5},
                {"CreditTerms", 30},
                {"Region1ID", north},
                {"Region2ID", lahore},
                {"SectorID", 1},
                {"EmpID", amir},
                {"Branch", "kept"}});
    open();
    EXPECT_EQ(line("SubCode")->text(), "12001");
    EXPECT_EQ(line("SubCatCodeTxt")->text(), "Trade Debtors");
    EXPECT_EQ(listTexts("L3List"), QStringList({"Walk-in (Cash) Customer", "Ali Traders"}));
    EXPECT_EQ(line("AccCode")->text(), "12001001");
    EXPECT_TRUE(get<QCheckBox>("AccDefault")->isChecked());
    EXPECT_TRUE(get("SCFrame")->isVisible());

    choose("L3List", 12001002);
    EXPECT_EQ(line("AccCodeTxt")->text(), "Ali Traders");
    EXPECT_EQ(boxText(0), "Mr. Ali");
    EXPECT_EQ(boxText(1), "1 Mall Road\nLahore");
    EXPECT_EQ(boxText(9), "ali.pk");
    // The limit is shown as a bare number, without padding zeros or group separators.
    EXPECT_EQ(boxText(12), "25000.5");
    EXPECT_EQ(boxText(13), "30");
    EXPECT_TRUE(box(2)->isHidden());
    EXPECT_EQ(boxText(2), "kept");
    EXPECT_EQ(pick("RegionList1")->currentText(), "North");
    EXPECT_EQ(pick("RegionList2")->currentText(), "Lahore");
    EXPECT_EQ(pick("SectorList")->currentText(), "General");
    EXPECT_EQ(pick("EmpList")->currentText(), "Amir");
    EXPECT_FALSE(get<QCheckBox>("AccDefault")->isChecked());
    EXPECT_TRUE(msgs.calls().isEmpty());
}

// Fills in a customer through the keyboard, saves it and compares the stored row column by column,
// including the columns nobody typed into.
TEST_F(PartyEditorTest, ANewCustomerIsWrittenWithAllItsColumns)
{
    const QVariant north = addRegion("North");
    const QVariant lahore = addSubRegion("Lahore", north);
    const QVariant amir = addEmployee("Amir");
    open();
    button("AddBttn3")->click();
    EXPECT_EQ(line("AccCode")->text(), "12001002");
    // A new account starts with zeros in both credit boxes, so leaving them alone still counts as
    // numeric input.
    EXPECT_EQ(boxText(12), "0");
    EXPECT_EQ(boxText(13), "0");
    EXPECT_TRUE(pick("RegionList1")->currentText().isEmpty()) << "the pick lists start empty";
    EXPECT_FALSE(get("L2Frame")->isEnabled());
    EXPECT_FALSE(get("L3List")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), line("AccCodeTxt"));

    type(line("AccCodeTxt"), "Ali Traders");
    // Keyed by box number. The quote in "Mr. O'Brien" and the percent sign in "NTN 50%" have a
    // meaning in SQL, so they show that typed text comes back from the database unchanged.
    const QMap<int, QString> texts = {{0, "Mr. O'Brien"}, {5, "042-1"},  {6, "0300"},   {7, "042-2"},
                                      {8, "a@b.pk"},      {9, "ali.pk"}, {10, "GST-9"}, {11, "NTN 50%"}};
    for (auto it = texts.begin(); it != texts.end(); ++it)
        type(box(it.key()), it.value());
    // These two boxes are reached as plain widgets, since box() would only find a line edit.
    QTest::keyClicks(get("AccBox1"), "1 Mall Road");
    QTest::keyClicks(get("AccBox14"), "pays late");
    // The region has to be typed before the sub region, because the second list offers only the
    // rows of the chosen region.
    type(pick("RegionList1"), "North");
    type(pick("RegionList2"), "Lahore");
    type(pick("SectorList"), "General");
    type(pick("EmpList"), "Amir");
    type(box(12), "25000.75");
    type(box(13), "45");
    button("SaveBttn3")->click();
    EXPECT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join('|').toStdString();

    const Recordset r = account(12001002);
    ASSERT_EQ(r.recordCount(), 1);
    EXPECT_EQ(r.value(0, "AccName").toString(), "Ali Traders");
    EXPECT_EQ(r.value(0, "Level1ID").toInt(), 120);
    EXPECT_EQ(r.value(0, "Level2ID").toInt(), 12001);
    // Indexed by box number like the map above. The four empty names stand for boxes 1 to 4, which
    // the map does not use, and keep Phone at index 5.
    const QStringList cols = {
        "Contact", "", "", "", "", "Phone", "Mobile", "Fax", "EMail", "Website", "SalesTaxRegnNo", "NTN"};
    for (auto it = texts.begin(); it != texts.end(); ++it)
        EXPECT_EQ(r.value(0, cols[it.key()]).toString(), it.value()) << cols[it.key()].toStdString();
    EXPECT_EQ(r.value(0, "Address").toString(), "1 Mall Road");
    EXPECT_EQ(r.value(0, "Remarks").toString(), "pays late");
    // Both checks are needed: a NULL would also turn into an empty string, so only isNull() tells
    // that the untouched boxes were stored as empty text.
    for (const char* empty : {"Branch", "AccountTitle", "AccountNo"}) {
        EXPECT_FALSE(r.value(0, empty).isNull()) << empty;
        EXPECT_EQ(r.value(0, empty).toString(), "") << empty;
    }
    EXPECT_DOUBLE_EQ(r.value(0, "CreditLimit").toDouble(), 25000.75);
    EXPECT_EQ(r.value(0, "CreditTerms").toInt(), 45);
    EXPECT_EQ(r.value(0, "Default").toInt(), 0);
    EXPECT_EQ(r.value(0, "EmpID"), amir);
    EXPECT_EQ(r.value(0, "SectorID").toInt(), 1);
    EXPECT_EQ(r.value(0, "Region1ID"), north);
    EXPECT_EQ(r.value(0, "Region2ID"), lahore);

    // A successful save ends the add: the list is filled again with the new row selected, and the
    // parts locked during the add are open again.
    EXPECT_EQ(listTexts("L3List").last(), "Ali Traders");
    EXPECT_EQ(get<QListWidget>("L3List")->currentItem()->text(), "Ali Traders");
    EXPECT_TRUE(get("L2Frame")->isEnabled());
    EXPECT_TRUE(button("AddBttn3")->isEnabled());
}

// Picks rows whose names are not unique, so the save is right only if it stores the key of the
// picked row. Looking the name up again could give the first namesake.
TEST_F(PartyEditorTest, ANewCustomerTakesTheRowsPickedWithTheMouseOrTheKeys)
{
    // Names repeat: the second of each pair is picked.
    const QVariant north = addRegion("North");
    const QVariant north2 = addRegion("North");
    addSubRegion("Lahore", north);
    // Each North has one sub region of its own, so the content of the second list shows which of
    // the two regions was really taken.
    const QVariant sialkot = addSubRegion("Sialkot", north2);
    db.insert("BizSectors", {"SectorName"}, {"Pharma"});
    const QVariant pharma2 = db.insert("BizSectors", {"SectorName"}, {"Pharma"});
    addEmployee("Ali Khan");
    const QVariant ali2 = addEmployee("Ali Khan");
    open();
    qlonglong code = 12001002;
    for (const PickBy by : {PickBy::Mouse, PickBy::Keys}) {
        SCOPED_TRACE(pickName(by));
        button("AddBttn3")->click();
        // Stops the test if the numbering is off, because the code is used below to read the saved
        // row.
        ASSERT_EQ(line("AccCode")->text().toLongLong(), code);
        type(line("AccCodeTxt"), "Customer " + QString::number(code));
        pickId(pick("RegionList1"), north2, by);
        EXPECT_EQ(items("RegionList2").join('|').toStdString(), "Sialkot")
            << "the second North's sub regions";
        pickId(pick("RegionList2"), sialkot, by);
        pickId(pick("SectorList"), pharma2, by);
        pickId(pick("EmpList"), ali2, by);
        const QStringList shown = {pick("RegionList1")->currentText(), pick("RegionList2")->currentText(),
                                   pick("SectorList")->currentText(), pick("EmpList")->currentText()};
        EXPECT_EQ(shown.join('|').toStdString(), "North|Sialkot|Pharma|Ali Khan");
        // The save key goes to the widget that has the focus after the last pick, so no click
        // elsewhere gives the list a chance to settle its choice first.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join('|').toStdString();
        msgs.clear();
        // Reads the account of this pass and moves on to the code the next pass must get: 12001002
        // for the mouse, 12001003 for the keys.
        const Recordset r = account(code++);
        ASSERT_EQ(r.recordCount(), 1);
        EXPECT_EQ(pickedIds(r), ids({north2, sialkot, pharma2, ali2}));
    }
}

// Loads an account that points to the second of each pair of namesakes and saves it after harmless
// actions. None of them may make the stored keys slip to the first namesake.
TEST_F(PartyEditorTest, ASaveKeepsTheLoadedNamesakes)
{
    const QVariant north = addRegion("North");
    const QVariant north2 = addRegion("North");
    addSubRegion("Model Town", north);
    const QVariant town2 = addSubRegion("Model Town", north2);
    // Only the second North has Cantt. With the first North's sub regions the list would hold
    // Model Town alone.
    addSubRegion("Cantt", north2);
    db.insert("BizSectors", {"SectorName"}, {"Retail"});
    const QVariant retail2 = db.insert("BizSectors", {"SectorName"}, {"Retail"});
    addEmployee("Ali Khan");
    const QVariant ali2 = addEmployee("Ali Khan");
    addAccount(12001002, "Ali Traders",
               {{"Region1ID", north2},
                {"Region2ID", town2},
                {"SectorID", retail2},
                {"EmpID", ali2},
                {"CreditLimit", 0.0},
                {"CreditTerms", 0}});
    open();
    choose("L3List", 12001002);
    EXPECT_EQ(items("RegionList2").join('|').toStdString(), "Cantt|Model Town") << "the second North's";
    const std::vector<qlonglong> loaded = ids({north2, town2, retail2, ali2});

    // The steps run on one open window, and each starts from what the step before it saved.
    struct Step
    {
        const char* name;
        std::function<void()> act;
    };
    const QList<Step> steps = {
        {"another box changed", [this] { type(box(5), "042-1"); }},
        {"each list entered and read again",
         [this] {
             // Clicking into a list makes it the entered one, at which point its rows are read
             // again. The chosen key has to survive that, not only the visible name.
             for (const char* list : {"RegionList1", "RegionList2", "SectorList", "EmpList"})
                 QTest::mouseClick(pick(list)->lineEdit(), Qt::LeftButton);
         }},
        {"each name typed again",
         [this] {
             for (const char* list : {"RegionList1", "RegionList2", "SectorList", "EmpList"}) {
                 MatchCombo* c = pick(list);
                 // Taken before typing replaces it. Upper case makes the text differ from the
                 // stored name, so North typed as NORTH must still match and still mean the loaded
                 // row.
                 const QString name = c->currentText().toUpper();
                 QTest::mouseClick(c->lineEdit(), Qt::LeftButton);
                 type(c, name);
             }
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join('|').toStdString();
        msgs.clear();
        EXPECT_EQ(pickedIds(account(12001002)), loaded);
    }
    // Typed in the first step only, so it also shows that the two later saves did not undo it.
    EXPECT_EQ(account(12001002).value(0, "Phone").toString(), "042-1");
}

// Walks through the refusals of a customer save one by one, filling in one more field each time,
// and then moves the saved customer to another region.
TEST_F(PartyEditorTest, PickListsMustMatchAndSubRegionsFollowTheRegion)
{
    const QVariant north = addRegion("North");
    const QVariant south = addRegion("South");
    const QVariant lahore = addSubRegion("Lahore", north);
    addSubRegion("Multan", north);
    const QVariant karachi = addSubRegion("Karachi", south);
    addEmployee("Amir");
    open();
    EXPECT_EQ(pick("RegionList1")->currentText(), "General") << "the walk-in customer's region";
    EXPECT_EQ(items("RegionList2"), QStringList({"General"})) << "and only its sub regions";
    button("AddBttn3")->click();
    type(line("AccCodeTxt"), "Ali");

    struct Step
    {
        std::function<void()> act;
        QString message; // empty: saved
        const char* focus;
    };
    // The order is that of the checks: region, sub region, sector, manager, each refusal naming
    // the first one that fails. "north" matches in spite of its case, while "Genx" is refused
    // although it starts like General.
    const QList<Step> steps = {
        {[] {}, "Select correct region name.", "RegionList1"},
        {[this] { type(pick("RegionList1"), "Nowhere"); }, "Select correct region name.", "RegionList1"},
        {[this] { type(pick("RegionList1"), "north"); }, "Select correct sub region name.", "RegionList2"},
        // A sub region of another region is not offered and does not match.
        {[this] { type(pick("RegionList2"), "Karachi"); }, "Select correct sub region name.", "RegionList2"},
        {[this] { type(pick("RegionList2"), "Lahore"); }, "Select correct sector name.", "SectorList"},
        {[this] { type(pick("SectorList"), "Genx"); }, "Select correct sector name.", "SectorList"},
        {[this] { type(pick("SectorList"), "General"); }, "Select correct account manager name.", "EmpList"},
        {[this] { type(pick("EmpList"), "Amir"); }, "", nullptr},
    };
    for (const Step& s : steps) {
        msgs.clear();
        s.act();
        button("SaveBttn3")->click();
        // The last step has no focus name, so the checks below must be skipped for it.
        if (s.message.isEmpty()) {
            EXPECT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join('|').toStdString();
            continue;
        }
        // Fatal, because the following lines read the first recorded call.
        ASSERT_EQ(msgs.calls().size(), 1) << s.message.toStdString();
        EXPECT_EQ(msgs.calls()[0].title, "Cannot Save");
        EXPECT_EQ(msgs.calls()[0].text, s.message);
        EXPECT_EQ(msgs.calls()[0].icon, Msg::Icon::Information);
        QWidget* focused = QApplication::focusWidget();
        // The focus may be reported on the combo itself or on the line edit inside it; both count
        // as the list having it.
        EXPECT_TRUE(focused == get(s.focus) || (focused && focused->parentWidget() == get(s.focus)))
            << s.message.toStdString();
        EXPECT_TRUE(get<QListWidget>("L3List")->isEnabled() == false) << "a refused save keeps the add";
    }
    EXPECT_EQ(account(12001002).value(0, "Region2ID"), lahore);
    EXPECT_EQ(items("RegionList2"), QStringList({"Lahore", "Multan"}));

    // Moving the saved customer to another region asks for that region's sub region.
    msgs.clear();
    // Lahore belongs to North, so it cannot stay chosen once South is typed; the next save is
    // refused until a sub region of South is given.
    type(pick("RegionList1"), "South");
    EXPECT_EQ(items("RegionList2"), QStringList({"Karachi"}));
    button("SaveBttn3")->click();
    EXPECT_EQ(msgs.texts(), QStringList({"Select correct sub region name."}));
    type(pick("RegionList2"), "Karachi");
    button("SaveBttn3")->click();
    // The recorder was not cleared after the refusal, so one call in total means that the second
    // save added none.
    EXPECT_EQ(msgs.calls().size(), 1);
    EXPECT_EQ(account(12001002).value(0, "Region1ID"), south);
    EXPECT_EQ(account(12001002).value(0, "Region2ID"), karachi);
}

// Esc while a drop-down's list is open closes that list only: the new customer being entered
// stays, with what was typed. Esc with no list open is the window's Cancel as before.
TEST_F(PartyEditorTest, EscClosesAnOpenListAndKeepsTheNewCustomer)
{
    addRegion("North");
    addEmployee("Amir");
    open();
    button("AddBttn3")->click();
    const QString code = line("AccCode")->text();
    ASSERT_EQ(code, "12001002");
    type(line("AccCodeTxt"), "Khan Traders");
    // Tries the first and the last of the pick lists in the same pending add, so what was typed
    // has to survive both rounds.
    for (const char* name : {"RegionList1", "EmpList"}) {
        SCOPED_TRACE(name);
        MatchCombo* combo = pick(name);
        QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
        ASSERT_TRUE(combo->hasFocus());
        combo->showPopup();
        ASSERT_TRUE(combo->view()->isVisible());
        // No target widget is named, unlike with QTest::keyClick, so the test does not decide
        // whether the open list or the window gets the key.
        pressAsKeyboard(Qt::Key_Escape);
        EXPECT_FALSE(combo->view()->isVisible()) << "the list closes";
        EXPECT_EQ(line("AccCode")->text(), code) << "still adding";
        EXPECT_EQ(line("AccCodeTxt")->text(), "Khan Traders");
        EXPECT_FALSE(button("AddBttn3")->isEnabled());
        EXPECT_TRUE(w->isVisible());
    }
    // By now no list is open, so the same key reaches the window's Cancel: the pending 12001002 is
    // dropped and the first account is shown again.
    pressAsKeyboard(Qt::Key_Escape);
    EXPECT_EQ(line("AccCode")->text(), "12001001") << "Esc with no list open cancels the new customer";
    EXPECT_TRUE(button("AddBttn3")->isEnabled());
    EXPECT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join('|').toStdString();
    EXPECT_EQ(account(12001002).recordCount(), 0);
}

// Uses the vendor editor, which has no pick lists to fill in before the credit boxes are checked.
TEST_F(PartyEditorTest, CreditLimitAndDaysMustBeNumbers)
{
    open(PartySettings::vendors());
    button("AddBttn3")->click();
    type(line("AccCodeTxt"), "Zed Mills");
    struct Step
    {
        int box;
        QString text;
        QString message;
    };
    // The limit is checked before the days. With the days box empty, a bad limit is reported
    // first; "100." counts as 100, which moves the refusal on to the days, and typing 7 there lets
    // the save through.
    const QList<Step> steps = {
        {12, "", "Enter numeric credit limit."},
        {12, ".", "Enter numeric credit limit."},
        {12, "100.", "Enter numeric credit days."}, // the credit days box was emptied below
        {13, "7", ""},
    };
    box(13)->clear();
    for (const Step& s : steps) {
        msgs.clear();
        box(s.box)->setFocus();
        type(box(s.box), s.text);
        // Typing an empty text sends no key, so the box has to be cleared by hand to be really
        // empty.
        if (s.text.isEmpty())
            box(s.box)->clear();
        button("SaveBttn3")->click();
        if (s.message.isEmpty()) {
            EXPECT_TRUE(msgs.calls().isEmpty());
        } else {
            EXPECT_EQ(msgs.texts(), QStringList({s.message}));
            // The expected box follows from the message: one that mentions the limit belongs to
            // box 12, the other to box 13.
            EXPECT_EQ(QApplication::focusWidget(), box(s.message.contains("limit") ? 12 : 13));
        }
    }
    const Recordset r = account(21001002);
    ASSERT_EQ(r.recordCount(), 1);
    EXPECT_DOUBLE_EQ(r.value(0, "CreditLimit").toDouble(), 100.0);
    EXPECT_EQ(r.value(0, "CreditTerms").toInt(), 7);
}

TEST_F(PartyEditorTest, KeyFiltersOfCreditLimitAndDays)
{
    struct Case
    {
        const PartySettings* s;
        int box;
        QString typed, shown;
    };
    // In "12/a.5.3" the slash, the letter and the second dot are dropped, which leaves 12.53. The
    // limit box stops after 14 characters. The days box stops after three, so "1.25" ends as
    // "1.2".
    const QList<Case> cases = {
        {&PartySettings::customers(), 12, "12/a.5.3", "12.53"},
        {&PartySettings::customers(), 12, "1234567890123456789", "12345678901234"},
        {&PartySettings::customers(), 13, "3x0-1", "301"},
        {&PartySettings::customers(), 13, "1.25", "1.2"},
        {&PartySettings::vendors(), 12, "9,9/9", "999"},
        {&PartySettings::vendors(), 13, "45 6", "456"},
        // No box of the bank editor filters keys.
        {&PartySettings::banks(), 4, "PK-12/3a", "PK-12/3a"},
    };
    // The bank editor starts without any type, and its account part stays locked until there is
    // one, so Add could not be clicked in the last case.
    db.insert("AccLevel2", {"Level2ID", "L2AccName", "TypeID"}, {11001, "Current", 110});
    for (const Case& c : cases) {
        open(*c.s);
        button("AddBttn3")->click();
        // The box of a new account may already hold a 0, which would otherwise end up in the
        // compared text.
        box(c.box)->clear();
        box(c.box)->setFocus();
        QTest::keyClicks(box(c.box), c.typed);
        EXPECT_EQ(box(c.box)->text(), c.shown) << c.s->windowName.toStdString() << " AccBox" << c.box;
    }
}

// Starts from an empty bank list, so the first codes are built from the main type alone: 110 gives
// type 11001, and that gives account 11001001.
TEST_F(PartyEditorTest, BankTypesAndAccountsStartAtTheirFirstCodesAndNameFollowsBankAndNumber)
{
    open(PartySettings::banks());
    EXPECT_EQ(get<QListWidget>("L2List")->count(), 0);
    EXPECT_FALSE(get("L3Frame")->isEnabled());
    EXPECT_FALSE(get("SCFrame")->isVisible());

    button("AddBttn2")->click();
    EXPECT_EQ(line("SubCode")->text(), "11001");
    type(line("SubCatCodeTxt"), "Current Accounts");
    button("SaveBttn2")->click();
    EXPECT_EQ(db.scalar("SELECT TypeID FROM AccLevel2 WHERE Level2ID=11001").toInt(), 110);
    EXPECT_TRUE(get("L3Frame")->isEnabled());
    EXPECT_TRUE(get("SCFrame")->isVisible());

    button("AddBttn3")->click();
    EXPECT_EQ(line("AccCode")->text(), "11001001");
    EXPECT_EQ(QApplication::focusWidget(), box(13)) << "the bank name comes first";
    // The account name is built again after each key in the bank or the number box, so it can be
    // read at once without leaving the box.
    QTest::keyClicks(box(13), "HBL");
    EXPECT_EQ(line("AccCodeTxt")->text(), "HBL");
    QTest::keyClicks(box(4), "0123");
    EXPECT_EQ(line("AccCodeTxt")->text(), "HBL (Acc No. 0123)");
    // Four presses, one for each digit of 0123. Once the number is gone the brackets must go too.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(box(4), Qt::Key_Backspace);
    EXPECT_EQ(line("AccCodeTxt")->text(), "HBL") << "no number: the bank alone";
    // The number is typed before the name is changed by hand, since any later key in that box
    // would build the name again and lose the manual text.
    QTest::keyClicks(box(4), "77");
    type(line("AccCodeTxt"), "Salary account");
    type(box(2), "Gulberg");
    EXPECT_EQ(line("AccCodeTxt")->text(), "Salary account") << "only the bank and number boxes rewrite it";
    button("SaveBttn3")->click();
    EXPECT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join('|').toStdString();

    const Recordset r = account(11001001);
    ASSERT_EQ(r.recordCount(), 1);
    EXPECT_EQ(r.value(0, "AccName").toString(), "Salary account");
    // In the bank editor box 13 is the bank name and is stored in Website, whereas for customers
    // the same box holds the credit days.
    EXPECT_EQ(r.value(0, "Website").toString(), "HBL");
    EXPECT_EQ(r.value(0, "AccountNo").toString(), "77");
    EXPECT_EQ(r.value(0, "Branch").toString(), "Gulberg");
    EXPECT_EQ(r.value(0, "Level1ID").toInt(), 110);
    EXPECT_EQ(r.value(0, "CreditLimit").toInt(), 0);
    EXPECT_FALSE(r.value(0, "CreditTerms").isNull());
    EXPECT_EQ(r.value(0, "CreditTerms").toInt(), 0) << "hidden empty credit days are settled to 0";
    EXPECT_EQ(r.value(0, "SalesTaxRegnNo").toString(), "");
    // This editor has no lists for manager, sector and region, so it stores fixed values: 0 for
    // the manager and 1 for the other three.
    EXPECT_EQ(QVariantList({r.value(0, "EmpID").toInt(), r.value(0, "SectorID").toInt(),
                            r.value(0, "Region1ID").toInt(), r.value(0, "Region2ID").toInt()}),
              QVariantList({0, 1, 1, 1}));

    // An empty account name is the bank editor's "bank name" refusal.
    button("AddBttn3")->click();
    EXPECT_EQ(line("AccCode")->text(), "11001002");
    msgs.clear();
    button("SaveBttn3")->click();
    EXPECT_EQ(msgs.texts(), QStringList({"Enter bank name to save."}));
}

// A vendor save overwrites four columns with fixed values but writes the hidden boxes back as they
// were loaded.
TEST_F(PartyEditorTest, AVendorSavedHereLosesManagerSectorAndRegion)
{
    // The keys 5, 3, 4 and 7 differ from the 0, 1, 1 and 1 expected after the save, so each of the
    // four columns is seen to change.
    addAccount(21001002, "Zed Mills",
               {{"EmpID", 5},
                {"SectorID", 3},
                {"Region1ID", 4},
                {"Region2ID", 7},
                {"CreditLimit", 10.0},
                {"CreditTerms", 15},
                {"Branch", "kept"},
                {"Website", "zed.pk"}});
    open(PartySettings::vendors());
    choose("L3List", 21001002);
    type(box(5), "042-9");
    button("SaveBttn3")->click();
    EXPECT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join('|').toStdString();
    const Recordset r = account(21001002);
    EXPECT_EQ(QVariantList({r.value(0, "EmpID").toInt(), r.value(0, "SectorID").toInt(),
                            r.value(0, "Region1ID").toInt(), r.value(0, "Region2ID").toInt()}),
              QVariantList({0, 1, 1, 1}));
    EXPECT_EQ(r.value(0, "Phone").toString(), "042-9");
    EXPECT_EQ(r.value(0, "Branch").toString(), "kept") << "hidden boxes are written back as held";
    EXPECT_EQ(r.value(0, "Website").toString(), "zed.pk");
    EXPECT_EQ(r.value(0, "CreditTerms").toInt(), 15);
    EXPECT_EQ(r.value(0, "Level1ID").toInt(), 210);
}

// A default account is protected in both directions: the edit is refused and the delete stops with
// a message, without asking for confirmation first.
TEST_F(PartyEditorTest, DefaultAccountsCanBeNeitherSavedNorDeleted)
{
    // Banks are left out, because their editor starts with no type and so has no default account
    // to try.
    const QList<std::pair<const PartySettings*, qlonglong>> cases = {{&PartySettings::customers(), 12001001},
                                                                     {&PartySettings::vendors(), 21001001}};
    for (const auto& [s, code] : cases) {
        SCOPED_TRACE(code);
        // Read before the window opens, so the final comparison is with the name from before the
        // attempt.
        const QString stored = account(code).value(0, "AccName").toString();
        open(*s);
        choose("L3List", code);
        type(line("AccCodeTxt"), "Renamed");
        msgs.clear();
        button("SaveBttn3")->click();
        button("DelBttn3")->click();
        EXPECT_EQ(msgs.texts(), QStringList({"This is a default account. You cannot edit it.",
                                             "This is a default account. You cannot delete it."}));
        EXPECT_EQ(msgs.titles(), QStringList({"Cannot Save", "Cannot Delete"}));
        EXPECT_EQ(account(code).value(0, "AccName").toString(), stored);
    }
}

// Covers the delete rules from the strictest down: an account with ledger entries, an account
// merely named on a document, a type that still has accounts and an empty type.
TEST_F(PartyEditorTest, DeleteGuardsOfAccountsAndTypes)
{
    db.insert("AccLevel2", {"Level2ID", "L2AccName", "TypeID"}, {12002, "Distributors", 120});
    db.insert("AccLevel2", {"Level2ID", "L2AccName", "TypeID"}, {12003, "Empty", 120});
    addAccount(12002001, "Ali");
    addAccount(12002002, "Bilal");
    // This document carries another FYID than the context and has Cancel set, and still its entry
    // keeps the account from being deleted.
    const qint64 tran =
        db.insert("Transactions", {"DocNo", "TranType", "FYID", "Cancel"}, {4, 32, ctx.FYID + 1, 1});
    db.insert("SubTransactions", {"TranNo", "AccCode", "Credit"}, {tran, 12002001, 5.0});
    // Names the account in partycode only, with no SubTransactions row, and that alone does not
    // block the delete.
    db.insert("Transactions", {"DocNo", "TranType", "FYID", "partycode"}, {1, 94, ctx.FYID, 12002002});
    open();
    choose("L2List", 12002);

    choose("L3List", 12002001);
    button("DelBttn3")->click();
    EXPECT_EQ(msgs.texts(),
              QStringList({"There have been ledger entries recorded for the selected account, Ali."}));
    EXPECT_EQ(account(12002001).recordCount(), 1);

    choose("L3List", 12002002);
    msgs.clear();
    // The answer has to be set before the click, because the question is asked and answered while
    // the click is being handled.
    msgs.answer(Msg::Answer::No);
    button("DelBttn3")->click();
    ASSERT_EQ(msgs.calls().size(), 1);
    EXPECT_EQ(msgs.calls()[0].text, "Are you sure, you want to delete this selected customer, Bilal?");
    EXPECT_EQ(msgs.calls()[0].buttons, Msg::Buttons::YesNo);
    EXPECT_EQ(account(12002002).recordCount(), 1);
    msgs.answer(Msg::Answer::Yes);
    button("DelBttn3")->click();
    EXPECT_EQ(account(12002002).recordCount(), 0) << "named only on a delivery challan";
    EXPECT_EQ(listTexts("L3List"), QStringList({"Ali"}));

    // Ali is still in this type, so the type itself cannot be deleted yet.
    msgs.clear();
    button("DelBttn2")->click();
    EXPECT_EQ(msgs.texts(),
              QStringList({"There have been customers present in this sub account type. Delete them "
                           "before deleting it."}));
    // A type without accounts shows both sides: there is no account to delete, but the type itself
    // can go once the question is answered.
    choose("L2List", 12003);
    msgs.clear();
    button("DelBttn3")->click();
    EXPECT_EQ(msgs.titles(), QStringList({"No Customer Found"}));
    EXPECT_EQ(msgs.texts(), QStringList({"There is no customer to be deleted."}));
    msgs.clear();
    button("DelBttn2")->click();
    EXPECT_EQ(msgs.texts(),
              QStringList({"Are you sure, you want to delete this selected sub account type?"}));
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM AccLevel2 WHERE Level2ID=12003").toInt(), 0);
    EXPECT_EQ(listTexts("L2List"), QStringList({"Trade Debtors", "Distributors"}));
}

// The wording follows the editor's settings: the same situation speaks of suppliers here and of
// customers in the customer editor.
TEST_F(PartyEditorTest, AccountDeleteWithNoAccountsSaysSoPerEditor)
{
    db.insert("AccLevel2", {"Level2ID", "L2AccName", "TypeID"}, {21002, "Importers", 210});
    open(PartySettings::vendors());
    choose("L2List", 21002);
    button("DelBttn3")->click();
    ASSERT_EQ(msgs.calls().size(), 1);
    EXPECT_EQ(msgs.calls()[0].title, "No Supplier Found");
    EXPECT_EQ(msgs.calls()[0].text, "There is no supplier to be deleted.");
    msgs.clear();
    // No account is shown and no add was started, so there is nothing the save could write to.
    button("SaveBttn3")->click();
    EXPECT_EQ(msgs.texts(), QStringList({"Click on Add Button before adding supplier."}));
}

// New codes continue from the highest one in use. The codes from 12002 to 12098 are free here, yet
// with 12099 present no further type can be added; accounts behave the same way once 12099999
// exists.
TEST_F(PartyEditorTest, CodesRunOutAfter99TypesAnd999Accounts)
{
    db.insert("AccLevel2", {"Level2ID", "L2AccName", "TypeID"}, {12099, "Last", 120});
    addAccount(12099999, "Last one");
    open();
    button("AddBttn2")->click();
    // An empty code box is the sign that no code is left. The add can still be started and filled
    // in; only the save refuses it.
    EXPECT_TRUE(line("SubCode")->text().isEmpty());
    type(line("SubCatCodeTxt"), "More");
    button("SaveBttn2")->click();
    EXPECT_EQ(msgs.texts(),
              QStringList({"You have added maximum number of sub account types in customers."}));
    // The add is still pending after the refusal and has to be cancelled before another type can
    // be chosen.
    button("CancelBttn2")->click();

    choose("L2List", 12099);
    msgs.clear();
    button("AddBttn3")->click();
    EXPECT_TRUE(line("AccCode")->text().isEmpty());
    type(line("AccCodeTxt"), "More");
    button("SaveBttn3")->click();
    EXPECT_EQ(msgs.texts(),
              QStringList({"You have added maximum number of customers in the selected sub account "
                           "type."}));
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM AccLevel3 WHERE AccName='More'").toInt(), 0);

    // A vendor type after the built-in one.
    open(PartySettings::vendors());
    button("AddBttn2")->click();
    EXPECT_EQ(line("SubCode")->text(), "21002");
}

// Checks the three small buttons beside the pick lists in both directions: denied, then allowed,
// with the recording host playing the window that would open.
TEST_F(PartyEditorTest, DotDotButtonsCheckTheirRightsThenReadTheirListAgain)
{
    RecordingHost host;
    ctx.Host = &host;
    struct Case
    {
        const char* button;
        int right;
        QString window;
        const char* list;
        std::function<void()> windowWork; // what the window would have saved
        QString added;
    };
    const QList<Case> cases = {
        {"RegionBttn", 41, "Regions", "RegionList1", [this] { addRegion("East"); }, "East"},
        {"SectorBttn", 42, "Sectors", "SectorList",
         [this] { db.insert("BizSectors", {"SectorName"}, {"Pharma"}); }, "Pharma"},
        {"EmpBttn", 43, "Employees", "EmpList", [this] { addEmployee("Nadia"); }, "Nadia"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The expected message is built from the text stored with the right, so it does not depend
        // on the wording in the table.
        const QString rightType =
            db.scalar("SELECT RightType FROM userrights WHERE RightID=?", {c.right}).toString();
        // Holds the current case by reference, which is fine because it is replaced at the start
        // of the next pass and not called after the loop.
        host.onBringUp = [&](const QString&) { c.windowWork(); };

        // Operator 1 denied this right: the message, and no window.
        ctx.AppUser = 2;
        // User 2 is governed by the Operator1 column, where 1 denies the right and 0 allows it.
        db.exec("UPDATE userrights SET Operator1=1 WHERE RightID=?", {c.right});
        open();
        host.brought.clear();
        msgs.clear();
        button(c.button)->click();
        ASSERT_EQ(msgs.calls().size(), 1);
        EXPECT_EQ(msgs.calls()[0].title, "Not Allowed");
        EXPECT_EQ(msgs.calls()[0].text, "You do not have access to " + rightType);
        EXPECT_TRUE(host.brought.isEmpty());
        // The denied click must not have reached the host, so the row its callback would insert
        // cannot be offered.
        EXPECT_FALSE(items(c.list).contains(c.added));

        // Allowed: the window comes up, and what it saved is offered when it closes.
        db.exec("UPDATE userrights SET Operator1=0 WHERE RightID=?", {c.right});
        msgs.clear();
        button(c.button)->click();
        EXPECT_TRUE(msgs.calls().isEmpty());
        EXPECT_EQ(host.brought, QStringList({c.window}));
        EXPECT_TRUE(items(c.list).contains(c.added));
        ctx.AppUser = 1;
    }
}

// Rows are added behind the open window's back. Entering a list must bring them in without
// touching the text already typed there.
TEST_F(PartyEditorTest, EnteringAPickListReadsItAgainKeepingItsText)
{
    const QVariant north = addRegion("North");
    addSubRegion("Lahore", north);
    open();
    type(pick("RegionList1"), "North");
    // Deliberately only the start of a name: text that matches no row yet must also survive the
    // reading.
    type(pick("RegionList2"), "Lah");
    addSubRegion("Sialkot", north);
    addRegion("West");
    db.insert("BizSectors", {"SectorName"}, {"Textiles"});
    addEmployee("Omar");
    // Proves that the list still holds its old rows, so the later match can only come from
    // entering it.
    EXPECT_FALSE(items("RegionList2").contains("Sialkot"));
    for (const char* name : {"RegionList1", "RegionList2", "SectorList", "EmpList"})
        focusIn(pick(name));
    EXPECT_EQ(items("RegionList1"), QStringList({"General", "North", "West"}));
    EXPECT_EQ(items("RegionList2"), QStringList({"Lahore", "Sialkot"})) << "still the chosen region's only";
    EXPECT_TRUE(items("SectorList").contains("Textiles"));
    EXPECT_TRUE(items("EmpList").contains("Omar"));
    EXPECT_EQ(pick("RegionList2")->currentText(), "Lah");
    EXPECT_EQ(pick("RegionList1")->currentText(), "North");
}

// Closes each editor in the middle of an add. The count of accounts must stay the same, while the
// timer must be armed even though nothing was saved.
TEST_F(PartyEditorTest, ClosingArmsTheAccountListTimerAndWritesNothingUnsaved)
{
    for (const PartySettings* s :
         {&PartySettings::customers(), &PartySettings::vendors(), &PartySettings::banks()}) {
        SCOPED_TRACE(s->windowName.toStdString());
        const int before = db.scalar("SELECT COUNT(*) FROM AccLevel3").toInt();
        // Disarmed for each editor, so that a timer armed in an earlier pass cannot make this one
        // succeed.
        timer->disarm();
        open(*s);
        // The bank editor has no type at this point and its account part is locked, so there the
        // window is simply closed.
        if (get("L3Frame")->isEnabled()) {
            button("AddBttn3")->click();
            type(line("AccCodeTxt"), "Unsaved");
        }
        w->reject();
        EXPECT_FALSE(w->isVisible());
        EXPECT_TRUE(timer->isArmed());
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM AccLevel3").toInt(), before);
    }
}

// The keys are sent once to the window and otherwise to a text box, so the shortcuts must work
// wherever the focus is. Esc only ends the add and leaves the window open.
TEST_F(PartyEditorTest, EditKeysActAsTheAccountButtonsAndEscDoesNotClose)
{
    open(PartySettings::vendors());
    QTest::keyClick(w.get(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(line("AccCode")->text(), "21001002");
    type(line("AccCodeTxt"), "Zed");
    QTest::keyClick(line("AccCodeTxt"), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join('|').toStdString();
    EXPECT_EQ(account(21001002).value(0, "AccName").toString(), "Zed");

    QTest::keyClick(line("AccCodeTxt"), Qt::Key_N, Qt::ControlModifier);
    type(line("AccCodeTxt"), "Dropped");
    QTest::keyClick(line("AccCodeTxt"), Qt::Key_Escape);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(get("L3List")->isEnabled());
    EXPECT_EQ(line("AccCode")->text(), "21001001") << "the first account after a cancelled add";
    // The dropped add would have used the code after the saved 21001002.
    EXPECT_EQ(account(21001003).recordCount(), 0);
}

// Cancel during an edit reads the same account again, unlike a cancelled add, which goes back to
// the first account.
TEST_F(PartyEditorTest, CancelRestoresTheStoredRow)
{
    addAccount(12001002, "Ali", {{"Contact", "Mr. Ali"}});
    open();
    choose("L3List", 12001002);
    type(line("AccCodeTxt"), "Changed");
    type(box(0), "Changed too");
    button("CancelBttn3")->click();
    EXPECT_EQ(line("AccCode")->text(), "12001002") << "the same account";
    EXPECT_EQ(line("AccCodeTxt")->text(), "Ali");
    EXPECT_EQ(boxText(0), "Mr. Ali");

    // The type has its own Cancel button, which restores its name independently of the account
    // part.
    type(line("SubCatCodeTxt"), "Renamed type");
    button("CancelBttn2")->click();
    EXPECT_EQ(line("SubCatCodeTxt")->text(), "Trade Debtors");
}

// Opens the real finder from the editor, picks an account of a type that is not shown and expects
// both lists to follow.
TEST_F(PartyEditorTest, FindListsOnlyThisEditorsAccountsAndSelectsThePickedOne)
{
    db.insert("AccLevel2", {"Level2ID", "L2AccName", "TypeID"}, {12002, "Distributors", 120});
    addAccount(12002001, "Ali");
    addAccount(12002002, "Bilal");
    open();
    // Set to another value first, so the 120 checked below must come from the Find button.
    ctx.CAType = 0;
    int listed = -1;
    QString caller;
    // Queued before the click, because the finder is modal and the click does not return until it
    // closes. The lambda runs inside the finder's own event loop; the locals it refers to outlive
    // it for the same reason.
    QTimer::singleShot(0, [&] {
        auto* finder = qobject_cast<ChartofAccounts*>(QApplication::activeModalWidget());
        if (!finder) {
            ADD_FAILURE() << "the finder did not come up";
            return;
        }
        listed = finder->rows().recordCount();
        auto* grid = finder->findChild<QTableWidget*>("InvGrid");
        QApplication::processEvents(); // lay the grid out before clicking into it
        // Only the end of the cell is compared, so the name may have other text in front of it.
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->item(r, 0)->text().endsWith("Bilal")) {
                const QPoint at = grid->visualItemRect(grid->item(r, 0)).center();
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
                QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
            }
        // If the double click did not close the finder, it is closed here; otherwise the click
        // that opened it would never return and the test would hang.
        if (finder->isVisible())
            finder->reject();
    });
    button("FindBttn")->click();
    EXPECT_EQ(ctx.CAType, 120);
    // The expected number is counted over all types of main type 120, so an account of another
    // editor in the list would make it too high.
    EXPECT_EQ(listed, db.scalar("SELECT COUNT(*) FROM AccLevel3 WHERE Level2ID IN "
                                "(SELECT Level2ID FROM AccLevel2 WHERE TypeID=120)")
                          .toInt());
    EXPECT_EQ(line("SubCode")->text(), "12002");
    EXPECT_EQ(get<QListWidget>("L2List")->currentItem()->text(), "Distributors");
    EXPECT_EQ(line("AccCode")->text(), "12002002");
    EXPECT_EQ(get<QListWidget>("L3List")->currentItem()->text(), "Bilal");
}

// The two print buttons share a name and differ by frame: the one with the types prints the whole
// main type, the one with the accounts only the type being shown.
TEST_F(PartyEditorTest, ChartPrintsTheMainTypeOrTheShownType)
{
    db.insert("AccLevel2", {"Level2ID", "L2AccName", "TypeID"}, {12002, "Distributors", 120});
    addAccount(12002001, "Ali");
    open();
    // Has to exist before the first click, as it collects the documents from then on.
    PreviewRecorder previews;
    button("PrintBttn", "L2Frame")->click();
    choose("L2List", 12002);
    button("PrintBttn", "L3Frame")->click();
    // Fatal, because both documents are read by index below.
    ASSERT_EQ(previews.documents.size(), 2);
    const QStringList whole = previews.documents[0].pages[0].texts();
    const QStringList one = previews.documents[1].pages[0].texts();
    for (const char* t : {"120", "12001", "12001001", "12002", "12002001"})
        EXPECT_TRUE(whole.contains(t)) << t;
    EXPECT_FALSE(whole.contains("21001")) << "only this editor's main type";
    EXPECT_TRUE(one.contains("12002001"));
    EXPECT_FALSE(one.contains("12001001")) << "only the shown type";
}

} // namespace
