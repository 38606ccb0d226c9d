/*
 * Drives the ModifyAccounts dialog as a user would, with clicks, key strokes and list rows, and
 * compares the widgets, the recorded message boxes and the stored rows with what is expected. A
 * test seeds any extra rows, calls open() to build and activate the dialog, then acts through
 * helpers that find widgets by object name. The fixture's database, context and message recorder
 * serve both the dialog and the checks, so messages are cleared where a later step compares the
 * whole list. Codes nest by digits: main type 100 holds sub type 10001, which holds account
 * 10001001.
 */
#include "masters/accounts/ModifyAccounts.h"

#include "print/PrintRecorders.h"
#include "shell/WindowHost.h"
#include "support/DbFixture.h"
#include "support/Keys.h"
#include "support/Widgets.h"
#include "ui/MatchCombo.h"
#include "ui/OneShotTimer.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Takes the place of the shell window. It notes each requested name in order and opens nothing, so
// a test can check both which editor was asked for and at what moment.
class RecordingHost : public QObject, public WindowHost
{
public:
    QWidget* bringUp(const QString& name) override
    {
        brought << name;
        return nullptr;
    }
    // With all names reported as registered, this query cannot be the reason a requested editor is
    // missing from the record.
    bool isRegistered(const QString&) const override { return true; }
    QStringList brought;
};

// Adds a reload timer and the dialog itself to the database fixture. Most tests reach the dialog
// only through the helpers below, which look widgets up afresh on each call and so keep working
// after open() has replaced the dialog.
class ModifyAccountsTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        // The callback is empty because the tests only ask whether the timer is armed, not what it
        // would run.
        timer = std::make_unique<OneShotTimer>(1000, [] {});
        ctx.AccTimer = timer.get();
    }
    void TearDown() override
    {
        // The dialog was built on ctx, so it is destroyed while the base fixture is still up. In
        // the opposite order it would outlive the things it works with.
        w.reset();
        DbFixture::TearDown();
    }

    // Can be called more than once in a test. The new dialog is built before the assignment
    // destroys the old one, so for a moment both exist, and any widget pointer kept from the old
    // dialog is dangling afterwards.
    ModifyAccounts& open()
    {
        w = std::make_unique<ModifyAccounts>(ctx);
        w->show();
        // Focus moves and keys are those of the active window.
        QApplication::setActiveWindow(w.get());
        // An ASSERT cannot be used here because it returns without a value, and this method
        // returns a reference. A failed activation is therefore reported while the test goes on.
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        return *w;
    }
    // Searches one group box when a frame is named, otherwise the whole dialog. The frame is
    // needed where an object name repeats, as PrintBttn does in L1Frame, L2Frame and L3Frame.
    template <class T = QWidget> T* get(const char* name, const char* frame = nullptr) const
    {
        // The cast gives both branches the type QWidget*; a QGroupBox* and a ModifyAccounts* do
        // not convert to each other.
        QWidget* scope = frame ? w->findChild<QGroupBox*>(frame) : static_cast<QWidget*>(w.get());
        return namedChild<T>(scope, QString::fromLatin1(name));
    }
    QLineEdit* box(const char* name) const { return get<QLineEdit>(name); }
    QListWidget* list(const char* name) const { return get<QListWidget>(name); }
    // QPushButton::click() does nothing on a disabled button and does not move the focus, unlike a
    // real mouse press. A focus check after it therefore sees only what the dialog itself did.
    void click(const char* button, const char* frame = nullptr) const
    {
        get<QPushButton>(button, frame)->click();
    }
    // Sends real key events, so the box emits its editing signals as it does for a user; setText()
    // would skip textEdited. The old text is selected first, and the first key replaces it.
    void type(const char* name, const QString& text) const
    {
        QLineEdit* b = box(name);
        b->setFocus();
        b->selectAll();
        QTest::keyClicks(b, text);
        // Empty text produces no key events, so the selected text has to be removed with Delete.
        if (text.isEmpty())
            QTest::keyClick(b, Qt::Key_Delete);
    }
    // A click on a row, as the user makes one.
    void choose(const char* listName, const QVariant& key) const
    {
        // Rows are matched by the key in Qt::UserRole, not by caption. Both sides are compared as
        // text, so the number 110 and the string "110" find the same row.
        QListWidget* l = list(listName);
        for (int i = 0; i < l->count(); ++i)
            if (l->item(i)->data(Qt::UserRole).toString() == key.toString()) {
                // The click goes to the viewport because visualItemRect() gives viewport
                // coordinates.
                QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(i)).center());
                return;
            }
        // This failure does not end the test. The checks that follow would then run on the
        // previous selection, so this message is the one to read first.
        ADD_FAILURE() << "no row " << key.toString().toStdString() << " in " << listName;
    }
    // Gives the key of the current row, or an empty string when the list has no current row.
    QString current(const char* listName) const
    {
        const QListWidgetItem* i = list(listName)->currentItem();
        return i ? i->data(Qt::UserRole).toString() : QString();
    }
    // Keys come in the order shown, so comparing the result with a list checks the sorting as well
    // as the content.
    QStringList keys(const char* listName) const
    {
        QStringList out;
        for (int i = 0; i < list(listName)->count(); ++i)
            out << list(listName)->item(i)->data(Qt::UserRole).toString();
        return out;
    }
    // Sets the text of the combo rather than picking a row, which lets a test also enter a caption
    // that matches no component.
    void chooseComponent(const QString& caption) const
    {
        auto* fs = get<MatchCombo>("FSList");
        fs->setEditText(caption);
    }
    // Reads one value from the database, past the dialog, to show what was really stored rather
    // than what is on screen.
    QVariant cell(const QString& sql, const QVariantList& params = {}) const
    {
        return db.scalar(sql, params);
    }
    // The parent is taken from the code by integer division: 14099 / 100 gives main type 140.
    void addSubType(int code, const QString& name) const
    {
        db.insert("AccLevel2", {"Level2ID", "L2AccName", "TypeID"}, {code, name, code / 100});
    }
    // Both parents come from the code: 12002001 / 100000 gives main type 120 and 12002001 / 1000
    // gives sub type 12002. Default is 0, so the refusals for default accounts do not apply to the
    // row.
    void addAccount(qlonglong code, const QString& name) const
    {
        db.insert("AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID", "Default"},
                  {code, name, code / 100000, code / 1000, 0});
    }

    // ctx.AccTimer is a plain pointer to this object. Declared before w, it is destroyed after it,
    // so the dialog does not outlive its timer.
    std::unique_ptr<OneShotTimer> timer;
    std::unique_ptr<ModifyAccounts> w;
};

// Relies on the starting data alone, without extra rows. The selection runs down the levels: 100
// is the lowest main type, 10001 its first sub type and 10001001 the first account of that.
TEST_F(ModifyAccountsTest, OpensOnTheLowestMainTypeWithItsFirstSubTypeAndAccount)
{
    open();
    EXPECT_EQ(w->windowTitle(), "Chart of Accounts");
    EXPECT_EQ(current("L1List"), "100");
    EXPECT_EQ(box("MainCode")->text(), "100");
    EXPECT_EQ(box("CatCodeTxt")->text(), "Cash");
    EXPECT_EQ(get<MatchCombo>("FSList")->currentText(), "Current Assets");
    // The component is locked while no main type is being added; AddBttn unlocks it, and Save or
    // Cancel locks it again.
    EXPECT_FALSE(get<MatchCombo>("FSList")->isEnabled());
    EXPECT_EQ(current("L2List"), "10001");
    EXPECT_EQ(box("SubCode")->text(), "10001");
    EXPECT_EQ(current("L3List"), "10001001");
    EXPECT_EQ(box("AccCodeTxt")->text(), "Cash in Hand");
    EXPECT_TRUE(get("L2Frame")->isEnabled());
    EXPECT_TRUE(get("L3Frame")->isEnabled());
    EXPECT_TRUE(get("SCFrame")->isVisible());
    EXPECT_EQ(get<QLabel>("SCFrame")->text(),
              "Press:  Ctrl+N to add new account, Ctrl+S to save changes and ESC to cancel changes");
    // Cash accounts have no party editor, so there is nothing for the link to lead to.
    EXPECT_FALSE(get("DetailLbl")->isVisible());
    EXPECT_EQ(keys("L1List").size(), 11);
}

// Two separate rules are checked. The link depends on which main type is chosen, while the account
// frame depends on whether that type has a sub type. Type 110 shows them apart: it has a link
// caption but a disabled account frame.
TEST_F(ModifyAccountsTest, DetailsLinkAndFramesFollowTheChosenMainType)
{
    open();
    struct Case
    {
        int type;
        const char* caption; // empty: hidden
        bool accountsEnabled;
    };
    const QList<Case> cases = {
        {110, "Click Here to Record Details of Bank Accounts ....", false}, // no sub types yet
        {120, "Click Here to Record Details of Customers ....", true},
        {210, "Click Here to Record Details of Suppliers / Vendors ....", true},
        {400, "", true},
    };
    for (const Case& c : cases) {
        choose("L1List", c.type);
        EXPECT_EQ(box("MainCode")->text(), QString::number(c.type));
        // An empty caption begins with the terminating zero, so the comparison is false for 400
        // and the label must be hidden.
        EXPECT_EQ(get("DetailLbl")->isVisible(), *c.caption != 0) << c.type;
        if (*c.caption)
            EXPECT_EQ(get<QLabel>("DetailLbl")->text(), c.caption);
        EXPECT_EQ(get("L3Frame")->isEnabled(), c.accountsEnabled) << c.type;
        // The key hint is shown just when the account frame is usable, since its keys act on
        // accounts.
        EXPECT_EQ(get("SCFrame")->isVisible(), c.accountsEnabled) << c.type;
    }
    // Choosing a main type refills both lower lists. Type 500 has the single sub type 50001, and
    // the seven accounts shown are those of that sub type.
    choose("L1List", 500);
    EXPECT_EQ(keys("L2List"), QStringList({"50001"}));
    EXPECT_EQ(keys("L3List").size(), 7);
}

// The first child gets its parent's code followed by 01 for a sub type or 001 for an account.
// Later ones get the highest existing code plus one. The test starts from a main type without
// children and follows the codes through saves, cancels and a deletion.
TEST_F(ModifyAccountsTest, SubTypeAndAccountCodesAreGeneratedLevelByLevel)
{
    open();
    // Banks hold no sub type: the first is 11001, its first account 11001001.
    choose("L1List", 110);
    click("AddBttn2");
    EXPECT_EQ(box("SubCode")->text(), "11001");
    // While one level is being added the other two frames are disabled, so the selection above it
    // cannot change under the new code.
    EXPECT_FALSE(get("L1Frame")->isEnabled());
    EXPECT_FALSE(get("L3Frame")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), box("SubCatCodeTxt"));
    type("SubCatCodeTxt", "Current Accounts");
    click("SaveBttn2");
    EXPECT_EQ(cell("SELECT L2AccName FROM AccLevel2 WHERE Level2ID = 11001 AND TypeID = 110").toString(),
              "Current Accounts");
    EXPECT_TRUE(get("L1Frame")->isEnabled());
    EXPECT_TRUE(get("L3Frame")->isEnabled()) << "the main type now has a sub type";
    // The saved row becomes the current one, which is why AddBttn3 can start an account under
    // 11001 without another choice.
    EXPECT_EQ(current("L2List"), "11001");

    click("AddBttn3");
    EXPECT_EQ(box("AccCode")->text(), "11001001");
    type("AccCodeTxt", "City Bank");
    click("SaveBttn3");
    click("AddBttn3");
    EXPECT_EQ(box("AccCode")->text(), "11001002");
    type("AccCodeTxt", "Town Bank");
    click("SaveBttn3");
    EXPECT_EQ(keys("L3List"), QStringList({"11001001", "11001002"}));
    // The second save selects 11001002, not the first row, so a new account stays in view.
    EXPECT_EQ(current("L3List"), "11001002");
    // The dialog puts the focus back on the Add button after a save, ready for the next account.
    EXPECT_EQ(QApplication::focusWidget(), get("AddBttn3"));

    // Further sub types of a main type that has some: the highest plus one.
    click("AddBttn2");
    // 11001 is the highest sub type of 110, so the next code is 11002. Cancelling stores nothing,
    // and the code stays available.
    EXPECT_EQ(box("SubCode")->text(), "11002");
    click("CancelBttn2");
    // The highest account deleted frees its code; a gap lower down is never filled.
    addAccount(11001005, "Far Bank");
    choose("L2List", 11001);
    click("AddBttn3");
    // The highest account is now 11001005, so the next is 11001006; 11001003 and 11001004 are left
    // unused.
    EXPECT_EQ(box("AccCode")->text(), "11001006");
    click("CancelBttn3");
    // The row goes directly from the database while the dialog is open. The highest code is then
    // 11001002, and the next Add must give 11001003, which works only if the code is read from the
    // database at that moment and not taken from rows loaded earlier.
    db.exec("DELETE FROM AccLevel3 WHERE AccCode = 11001005");
    click("AddBttn3");
    EXPECT_EQ(box("AccCode")->text(), "11001003");
    EXPECT_TRUE(msgs.calls().isEmpty());
}

// A sub type has two digits of its own and an account three, so 99 and 999 end their ranges. One
// more would run into the next parent: 14099 + 1 is 14100, and 10001999 + 1 is 10002000, which
// belongs to sub type 10002.
TEST_F(ModifyAccountsTest, FullRangesLeaveTheCodeEmptyAndSaveSaysSo)
{
    // Only the last code of each range is seeded. The codes below it are free, yet the range
    // counts as full, because gaps are not filled.
    addSubType(14099, "Last Sub Type");
    addAccount(10001999, "Last Account");
    open();

    choose("L1List", 140);
    click("AddBttn2");
    EXPECT_EQ(box("SubCode")->text(), "");
    // A name is entered so that the missing code is the only thing left for Save to refuse.
    type("SubCatCodeTxt", "One Too Many");
    click("SaveBttn2");
    ASSERT_EQ(msgs.calls().size(), 1);
    EXPECT_EQ(msgs.calls()[0].title, "Cannot Save");
    EXPECT_EQ(msgs.calls()[0].text,
              "You have added maximum number of sub account types in the selected main account type.");
    // A refused Save does not end the add. The user can still cancel, and the list stays locked
    // until then.
    EXPECT_TRUE(get<QPushButton>("SaveBttn2")->isEnabled());
    EXPECT_FALSE(get("L2List")->isEnabled()) << "still adding";
    click("CancelBttn2");

    msgs.clear();
    // Choosing main type 100 also selects its first sub type, 10001, whose account range was
    // filled above.
    choose("L1List", 100);
    click("AddBttn3");
    EXPECT_EQ(box("AccCode")->text(), "");
    type("AccCodeTxt", "One Too Many");
    click("SaveBttn3");
    ASSERT_EQ(msgs.texts(),
              QStringList({"You have added maximum number of accounts in the selected sub account type."}));
    // The refusals must leave nothing behind, so both tables are searched for the name that was
    // typed.
    EXPECT_EQ(cell("SELECT COUNT(*) FROM AccLevel3 WHERE AccName = 'One Too Many'").toInt(), 0);
    EXPECT_EQ(cell("SELECT COUNT(*) FROM AccLevel2 WHERE L2AccName = 'One Too Many'").toInt(), 0);
}

// A main type is numbered from the highest code in its group plus one, and a group can cover
// several components. Current Assets and Non-Current Assets therefore both give 141, following
// 140.
TEST_F(ModifyAccountsTest, MainTypeCodesAreNumberedWithinTheComponentsGroup)
{
    // Group {20, 21} already reaches its last code; group {61, 62, 65} holds no main type.
    db.insert("AccLevel1", {"TypeID", "Type", "NatureID"}, {299, "Last Liabilities", 20});
    open();
    click("AddBttn");
    EXPECT_FALSE(get("L2Frame")->isEnabled());
    EXPECT_FALSE(get("L3Frame")->isEnabled());
    EXPECT_FALSE(get("L1List")->isEnabled());
    EXPECT_TRUE(get("FSList")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), get("FSList"));

    struct Case
    {
        const char* component;
        const char* code;
    };
    // The numbers follow from the highest code already present in each group: 320 gives 321, 400
    // gives 401, 500 gives 501 and 600 gives 601. A full group, a group without codes and an
    // unknown caption each leave the box empty. The valid choice comes again at the end to show
    // that an earlier empty result does not stick.
    const QList<Case> cases = {
        {"Current Assets", "141"},       {"Non-Current Assets", "141"},
        {"Capital & Reserves", "321"},   {"Revenue", "401"},
        {"Cost of Sales", "501"},        {"Selling & Distribution Expenses", "601"},
        {"Current Liabilities", ""},                                // full at 299
        {"Administrative Expenses", ""},                            // empty group
        {"Not a component", ""},         {"Current Assets", "141"}, // a later choice recomputes
    };
    for (const Case& c : cases) {
        chooseComponent(c.component);
        EXPECT_EQ(box("MainCode")->text(), c.code) << c.component;
    }
    // The last case left Current Assets with code 141, and that is what this Save stores.
    type("CatCodeTxt", "Fixed Deposits");
    click("SaveBttn");
    EXPECT_TRUE(msgs.calls().isEmpty());
    const Recordset row = db.query("SELECT \"Type\", NatureID FROM AccLevel1 WHERE TypeID = 141");
    ASSERT_EQ(row.recordCount(), 1);
    EXPECT_EQ(row.value(0, "Type").toString(), "Fixed Deposits");
    // The chosen component is stored as its number: Current Assets becomes 11.
    EXPECT_EQ(row.value(0, "NatureID").toInt(), 11);
    EXPECT_EQ(current("L1List"), "141");
    EXPECT_FALSE(get("FSList")->isEnabled());
    EXPECT_TRUE(get("L2Frame")->isEnabled());
    EXPECT_FALSE(get("L3Frame")->isEnabled()) << "no sub types yet";
    // Its first sub type follows at once.
    click("AddBttn2");
    EXPECT_EQ(box("SubCode")->text(), "14101");
}

// Save on a main type looks at the code first and at the name second, and each refusal puts the
// focus on the field to correct. Two faults at once must therefore give the first message only.
TEST_F(ModifyAccountsTest, SaveRefusalsComeInOrderAndMoveTheFocus)
{
    // The group is full whichever of its components holds 299: it is stored under 21 here and
    // under 20 in the numbering test.
    db.insert("AccLevel1", {"TypeID", "Type", "NatureID"}, {299, "Last Liabilities", 21});
    open();
    // One text serves both cases, no component chosen and a full group, because either way there
    // is no code to save under.
    const QString component = "Select correct financial statements component to save or you may have added "
                              "maximum number of account types in the selected component.";
    click("AddBttn");
    click("SaveBttn"); // no component yet
    chooseComponent("Current Liabilities");
    type("CatCodeTxt", "Loans");
    click("SaveBttn"); // full group: the code is empty whatever the name
    EXPECT_EQ(QApplication::focusWidget(), get("FSList"));
    // Revenue yields a code, so Save gets past the component and reaches the empty name.
    chooseComponent("Revenue");
    type("CatCodeTxt", "");
    click("SaveBttn");
    EXPECT_EQ(QApplication::focusWidget(), box("CatCodeTxt"));
    EXPECT_EQ(msgs.texts(), QStringList({component, component, "Enter main account type to save."}));
    EXPECT_EQ(msgs.titles(), QStringList({"Cannot Save", "Cannot Save", "Cannot Save"}));
    for (const auto& c : msgs.calls())
        EXPECT_EQ(c.icon, Msg::Icon::Information);
    EXPECT_TRUE(get("FSList")->isEnabled()) << "a refused Save keeps the add going";
    click("CancelBttn");
    EXPECT_EQ(current("L1List"), "100");
    // The 11 main types of the starting data and the seeded 299 make 12, so the cancelled add left
    // no row.
    EXPECT_EQ(cell("SELECT COUNT(*) FROM AccLevel1").toInt(), 12);

    // Sub types: empty name.
    msgs.clear();
    click("AddBttn2");
    click("SaveBttn2");
    EXPECT_EQ(QApplication::focusWidget(), box("SubCatCodeTxt"));
    click("CancelBttn2");
    // Accounts: the empty name is told before the default flag.
    type("AccCodeTxt", "");
    click("SaveBttn3");
    // The selected account is still 10001001, a default one. With a name in place the empty-name
    // refusal no longer applies, and the refusal for default accounts comes up.
    type("AccCodeTxt", "Cash Box");
    click("SaveBttn3");
    EXPECT_EQ(msgs.texts(), QStringList({"Enter sub account type to save.", "Enter account name to save.",
                                         "This is a default account. You cannot edit it."}));
    EXPECT_EQ(QApplication::focusWidget(), box("AccCodeTxt"));
    EXPECT_EQ(cell("SELECT AccName FROM AccLevel3 WHERE AccCode = 10001001").toString(), "Cash in Hand");
}

// Deletion of these types is refused outright: the message list must hold the one refusal and no
// question before it.
TEST_F(ModifyAccountsTest, BuiltInMainTypesCannotBeDeletedButCanBeRenamed)
{
    open();
    // These are all 11 main types of the starting data. Some of them have sub types and 110 has
    // none, yet the message is the same, so this refusal comes before the one about sub types.
    for (int mainType : {100, 110, 120, 130, 140, 210, 220, 320, 400, 500, 600}) {
        msgs.clear();
        choose("L1List", mainType);
        click("DelBttn");
        EXPECT_EQ(msgs.texts(), QStringList({"This account type cannot be deleted."})) << mainType;
        EXPECT_EQ(msgs.titles(), QStringList({"Cannot Delete"}));
    }
    EXPECT_EQ(cell("SELECT COUNT(*) FROM AccLevel1").toInt(), 11);

    choose("L1List", 100);
    type("CatCodeTxt", "Cash & Petty Cash");
    click("SaveBttn");
    EXPECT_EQ(cell("SELECT \"Type\" FROM AccLevel1 WHERE TypeID = 100").toString(), "Cash & Petty Cash");
    // Renaming changes the caption only; the component stays as it was.
    EXPECT_EQ(cell("SELECT NatureID FROM AccLevel1 WHERE TypeID = 100").toInt(), 11);
}

// Type 160 has a sub type and is refused without a question. Type 150 has none, so the user is
// asked, and the row goes only when the answer is yes.
TEST_F(ModifyAccountsTest, OwnMainTypeIsDeletedOnlyWithoutSubTypesAndAfterYes)
{
    db.insert("AccLevel1", {"TypeID", "Type", "NatureID"}, {150, "Investments", 10});
    db.insert("AccLevel1", {"TypeID", "Type", "NatureID"}, {160, "Deposits", 10});
    addSubType(16001, "Security Deposits");
    open();
    choose("L1List", 160);
    click("DelBttn");
    choose("L1List", 150);
    // The answer has to be set before the click, because the question is asked and answered while
    // click() is still running.
    msgs.answer(Msg::Answer::No);
    click("DelBttn");
    EXPECT_EQ(cell("SELECT COUNT(*) FROM AccLevel1 WHERE TypeID = 150").toInt(), 1);
    msgs.answer(Msg::Answer::Yes);
    click("DelBttn");
    EXPECT_EQ(cell("SELECT COUNT(*) FROM AccLevel1 WHERE TypeID = 150").toInt(), 0);
    // One refusal for 160, then the question twice for 150, first answered No and then Yes.
    EXPECT_EQ(msgs.texts(),
              QStringList({"There have been sub account types present in this main account type. "
                           "Delete them before deleting it.",
                           "Are you sure, you want to delete this selected main account type?",
                           "Are you sure, you want to delete this selected main account type?"}));
    EXPECT_EQ(msgs.calls()[1].title, "Delete Confirmation");
    EXPECT_EQ(msgs.calls()[1].icon, Msg::Icon::None);
    EXPECT_FALSE(keys("L1List").contains("150"));
    // With the deleted row gone, the selection returns to the first main type.
    EXPECT_EQ(current("L1List"), "100");
}

// Sub type 12002 has an account and 12003 has none, so only the second gets as far as the
// question.
TEST_F(ModifyAccountsTest, SubTypeWithAccountsCannotBeDeleted)
{
    addSubType(12002, "Distributors");
    addSubType(12003, "Retailers");
    addAccount(12002001, "North Distributor");
    open();
    choose("L1List", 120);
    choose("L2List", 12002);
    click("DelBttn2");
    choose("L2List", 12003);
    click("DelBttn2"); // answered Yes
    EXPECT_EQ(
        msgs.texts(),
        QStringList(
            {"There have been accounts present in this sub account type. Delete them before deleting it.",
             "Are you sure, you want to delete this selected sub account type?"}));
    // Main type 120 started with 12001 and gained two sub types here. One was deleted, which
    // leaves 12001 and 12002.
    EXPECT_EQ(cell("SELECT COUNT(*) FROM AccLevel2 WHERE TypeID = 120").toInt(), 2);
    EXPECT_EQ(keys("L2List"), QStringList({"12001", "12002"}));
}

// Default accounts refuse both Save and Delete, whatever the main type.
TEST_F(ModifyAccountsTest, DefaultAccountsCanBeNeitherSavedNorDeleted)
{
    open();
    // Each account belongs to the first sub type of its main type, such as 40001003 under 40001.
    // Choosing the main type alone therefore brings it into the list.
    const QList<std::pair<int, qlonglong>> fixed = {
        {100, 10001001}, {120, 12001001}, {400, 40001003}, {600, 60001002}};
    for (const auto& [mainType, code] : fixed) {
        msgs.clear();
        choose("L1List", mainType);
        choose("L3List", code);
        // The name is read before it is typed over, so the expected value comes from the data
        // itself and not from a copy in the test.
        const QString name = box("AccCodeTxt")->text();
        type("AccCodeTxt", "Renamed");
        click("SaveBttn3");
        click("DelBttn3");
        EXPECT_EQ(msgs.texts(), QStringList({"This is a default account. You cannot edit it.",
                                             "This is a default account. You cannot delete it."}))
            << code;
        EXPECT_EQ(cell("SELECT AccName FROM AccLevel3 WHERE AccCode = ?", {code}).toString(), name);
    }
}

// The guard looks for lines on the account itself and does not limit them to the current year or
// to valid documents. A narrower search would let an account go while lines still refer to it.
TEST_F(ModifyAccountsTest, AccountWithLedgerLinesInAnyYearCannotBeDeleted)
{
    // Both accounts are non-default, so the refusal for default accounts cannot hide the one about
    // the ledger.
    addAccount(10001002, "Petty Cash");
    addAccount(10001003, "Till");
    // A cancelled document of another year still counts.
    const qint64 tran = db.insert("Transactions", {"DocNo", "TranDate", "TranType", "FYID", "Cancel"},
                                  {1, "2001-01-05", 11, ctx.FYID + 5, 1});
    db.insert("SubTransactions", {"TranNo", "AccCode", "AccName", "Debit"},
              {tran, 10001002, "Petty Cash", 10.0});
    open();
    choose("L3List", 10001002);
    click("DelBttn3");
    EXPECT_EQ(msgs.texts(),
              QStringList({"There have been ledger entries recorded for the selected account, Petty Cash."}));
    EXPECT_EQ(msgs.titles(), QStringList({"Cannot Delete"}));

    msgs.clear();
    choose("L3List", 10001003);
    msgs.answer(Msg::Answer::Yes);
    click("DelBttn3");
    EXPECT_EQ(msgs.texts(), QStringList({"Are you sure, you want to delete this selected account, Till?"}));
    // Of the two codes only 10001002, the one with a ledger line, is still there.
    EXPECT_EQ(cell("SELECT COUNT(*) FROM AccLevel3 WHERE AccCode IN (10001002, 10001003)").toInt(), 1);
    EXPECT_EQ(keys("L3List"), QStringList({"10001001", "10001002"}));
    EXPECT_EQ(current("L3List"), "10001001");
}

// Saving writes usable values into the party columns. A new account gets empty texts and fixed
// numbers in place of NULL. An existing account keeps what is usable, and the rest is replaced by
// the same fixed numbers.
TEST_F(ModifyAccountsTest, NewAccountGetsSettledPartyValuesAndAnExistingOneKeepsItsDetails)
{
    // The row mixes good and unusable values: CreditLimit holds a word, SectorID is NULL and
    // Region2ID holds a letter, while CreditTerms, EmpID and Region1ID are valid. The insert needs
    // a database that accepts text in these columns.
    db.exec(
        "INSERT INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID, Contact, Address, Phone, CreditLimit, "
        "CreditTerms, Remarks, \"Default\", EmpID, SectorID, Region1ID, Region2ID) VALUES "
        "(12001002, 'Old Customer', 120, 12001, 'Ann', '1 High St', '555', 'lots', 30, 'good', 0, 4, NULL, "
        "3, "
        "'x')");
    open();
    choose("L1List", 120);
    click("AddBttn3");
    EXPECT_EQ(box("AccCode")->text(), "12001003");
    type("AccCodeTxt", "New Customer");
    click("SaveBttn3");
    ASSERT_TRUE(msgs.calls().isEmpty());

    const Recordset fresh = db.query("SELECT * FROM AccLevel3 WHERE AccCode = 12001003");
    ASSERT_EQ(fresh.recordCount(), 1);
    EXPECT_EQ(fresh.value(0, "AccName").toString(), "New Customer");
    EXPECT_EQ(fresh.value(0, "Level1ID").toInt(), 120);
    EXPECT_EQ(fresh.value(0, "Level2ID").toInt(), 12001);
    for (const char* text : {"Contact", "Address", "Branch", "AccountTitle", "AccountNo", "Phone", "Mobile",
                             "Fax", "EMail", "Website", "SalesTaxRegnNo", "NTN", "Remarks"}) {
        // A NULL also converts to empty text, so the next check alone would not tell the two
        // apart.
        EXPECT_FALSE(fresh.value(0, text).isNull()) << text << " is the empty text, not NULL";
        EXPECT_EQ(fresh.value(0, text).toString(), "") << text;
    }
    // Limits and the employee start at 0, whereas the sector and both regions start at 1.
    const QList<std::pair<const char*, double>> numbers = {
        {"CreditLimit", 0}, {"CreditTerms", 0}, {"EmpID", 0},  {"SectorID", 1},
        {"Region1ID", 1},   {"Region2ID", 1},   {"Default", 0}};
    for (const auto& [col, value] : numbers) {
        // As with the texts, NULL would convert to 0 and pass the comparison below for the columns
        // expected to be 0.
        EXPECT_FALSE(fresh.value(0, col).isNull()) << col;
        EXPECT_EQ(fresh.value(0, col).toDouble(), value) << col;
    }

    choose("L3List", 12001002);
    type("AccCodeTxt", "Old Customer Ltd");
    click("SaveBttn3");
    const Recordset old = db.query("SELECT * FROM AccLevel3 WHERE AccCode = 12001002");
    EXPECT_EQ(old.value(0, "AccName").toString(), "Old Customer Ltd");
    EXPECT_EQ(old.value(0, "Contact").toString(), "Ann");
    EXPECT_EQ(old.value(0, "Address").toString(), "1 High St");
    EXPECT_EQ(old.value(0, "Phone").toString(), "555");
    EXPECT_EQ(old.value(0, "Remarks").toString(), "good");
    EXPECT_EQ(old.value(0, "CreditLimit").toDouble(), 0) << "not a number: settled";
    EXPECT_EQ(old.value(0, "CreditTerms").toDouble(), 30);
    EXPECT_EQ(old.value(0, "EmpID").toInt(), 4);
    // SectorID was NULL and becomes 1. Region1ID keeps its 3, and the letter in Region2ID also
    // becomes 1.
    EXPECT_EQ(old.value(0, "SectorID").toInt(), 1);
    EXPECT_EQ(old.value(0, "Region1ID").toInt(), 3);
    EXPECT_EQ(old.value(0, "Region2ID").toInt(), 1);
}

// Cancel does two different things. After an unsaved rename it restores the name and stays on the
// row; after an add it drops the new entry and goes to the first row.
TEST_F(ModifyAccountsTest, CancelDropsAnAddOrAnUnsavedName)
{
    addSubType(10002, "Petty Cash");
    open();
    choose("L2List", 10002);
    type("SubCatCodeTxt", "Changed");
    click("CancelBttn2");
    EXPECT_EQ(box("SubCatCodeTxt")->text(), "Petty Cash");
    EXPECT_EQ(current("L2List"), "10002");
    // The focus goes back to the list, so the arrow keys work again at once.
    EXPECT_EQ(QApplication::focusWidget(), get("L2List"));

    click("AddBttn2");
    type("SubCatCodeTxt", "Never Saved");
    click("CancelBttn2");
    EXPECT_EQ(current("L2List"), "10001") << "the first row after a dropped add";
    EXPECT_TRUE(get("L1Frame")->isEnabled());
    EXPECT_TRUE(get("AddBttn2")->isEnabled());
    // 10002 was the highest sub type, so the dropped add would have been stored as 10003.
    EXPECT_EQ(cell("SELECT COUNT(*) FROM AccLevel2 WHERE Level2ID = 10003").toInt(), 0);

    // An unsaved rename of a main type goes with Cancel too.
    choose("L1List", 130);
    type("CatCodeTxt", "Stocks");
    click("CancelBttn");
    EXPECT_EQ(box("CatCodeTxt")->text(), "Stock in Trade");
    // The caption in the list is checked as well as the box, since a rename must not linger in
    // either of them.
    EXPECT_EQ(list("L1List")->currentItem()->text(), "Stock in Trade");
    EXPECT_EQ(cell("SELECT \"Type\" FROM AccLevel1 WHERE TypeID = 130").toString(), "Stock in Trade");
}

// The keys must work wherever the focus is: Ctrl+N is sent to the list first and later to the name
// box. Save and Cancel by key have to leave the same state as their buttons.
TEST_F(ModifyAccountsTest, KeysActAsTheAccountButtons)
{
    open();
    QTest::keyClick(list("L3List"), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(box("AccCode")->text(), "10001002");
    EXPECT_EQ(QApplication::focusWidget(), box("AccCodeTxt"));
    QTest::keyClicks(box("AccCodeTxt"), "Petty Cash");
    QTest::keyClick(box("AccCodeTxt"), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(cell("SELECT AccName FROM AccLevel3 WHERE AccCode = 10001002").toString(), "Petty Cash");

    QTest::keyClick(box("AccCodeTxt"), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(box("AccCode")->text(), "10001003");
    QTest::keyClick(box("AccCodeTxt"), Qt::Key_Escape);
    EXPECT_TRUE(w->isVisible()) << "Esc cancels, it does not close";
    EXPECT_TRUE(get("L3List")->isEnabled());
    // Esc dropped the new account, so the selection is back on the first row and not on 10001002,
    // saved just before.
    EXPECT_EQ(current("L3List"), "10001001");

    // While a main type is being added the account frame is disabled: the keys do nothing.
    click("AddBttn");
    QTest::keyClick(get("FSList"), Qt::Key_N, Qt::ControlModifier);
    QTest::keyClick(get("FSList"), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(msgs.calls().isEmpty());
    EXPECT_FALSE(get("L3Frame")->isEnabled());
    EXPECT_TRUE(get("FSList")->isEnabled()) << "still adding the main type";
    // The two accounts are Cash in Hand and the Petty Cash saved above; the ignored keys added
    // none.
    EXPECT_EQ(cell("SELECT COUNT(*) FROM AccLevel3 WHERE Level2ID = 10001").toInt(), 2);
}

// The name is left empty on purpose. Each Save that ran would add one refusal to the list, so a
// single message proves that the held key saved once.
TEST_F(ModifyAccountsTest, AHeldCtrlSSavesOnce)
{
    open();
    click("AddBttn3");
    ASSERT_EQ(QApplication::focusWidget(), box("AccCodeTxt"));
    holdKey(box("AccCodeTxt"), Qt::Key_S, Qt::ControlModifier, 5);
    EXPECT_EQ(msgs.texts(), QStringList{"Enter account name to save."});
}

// sizeHintForColumn() gives the width the widest row needs, so the check fails as soon as a name
// would be cut off. The long name is seeded because the short ones would fit a much narrower list.
TEST_F(ModifyAccountsTest, TheAccountListIsWideEnoughToReadItsNames)
{
    addAccount(10001002, "Income Tax Deducted of Other Parties");
    open();
    for (const char* name : {"L1List", "L2List", "L3List"})
        EXPECT_GE(list(name)->viewport()->width(), list(name)->sizeHintForColumn(0)) << name;
}

// The timer is armed on closing whether or not anything was changed, and by close() as well as
// reject(). An unfinished add is dropped without a question.
TEST_F(ModifyAccountsTest, ClosingArmsTheAccountListReloadAndWritesNothingUnsaved)
{
    open();
    click("AddBttn3");
    type("AccCodeTxt", "Half Done");
    // Checked before closing, so that the armed state seen afterwards can come only from the
    // close.
    EXPECT_FALSE(timer->isArmed());
    w->close();
    EXPECT_TRUE(timer->isArmed());
    EXPECT_EQ(cell("SELECT COUNT(*) FROM AccLevel3 WHERE AccName = 'Half Done'").toInt(), 0);

    // Also when nothing changed.
    timer->disarm();
    open();
    w->reject();
    EXPECT_TRUE(timer->isArmed());
}

// The order matters here: the dialog closes and arms the timer first, and the editor is asked for
// only once the event loop runs again. The three main types lead to three different editors.
TEST_F(ModifyAccountsTest, DetailsLinkClosesThisWindowThenBringsUpThePartyEditor)
{
    RecordingHost host;
    ctx.Host = &host;
    // Main type 110 starts without a sub type, which leaves the account frame disabled, and the
    // link inside it with it. This row makes the link clickable.
    addSubType(11001, "Current Accounts");
    const QList<std::pair<int, QString>> cases = {
        {110, "ModifyBanks"}, {120, "ModifyCustomers"}, {210, "ModifySuppliers"}};
    for (const auto& [mainType, editor] : cases) {
        host.brought.clear();
        // The previous round left the timer armed, so it is disarmed to make the check below count
        // for this round.
        timer->disarm();
        open();
        choose("L1List", mainType);
        QLabel* link = get<QLabel>("DetailLbl");
        QTest::mouseClick(link, Qt::LeftButton);
        EXPECT_FALSE(w->isVisible()) << mainType;
        EXPECT_TRUE(timer->isArmed());
        EXPECT_TRUE(host.brought.isEmpty()) << "not while this dialog is still closing";
        // Runs the events still waiting, among them the request for the editor.
        QCoreApplication::processEvents();
        EXPECT_EQ(host.brought, QStringList({editor}));
    }
    // While a sub type is being added the account frame, and with it the link, is disabled.
    host.brought.clear();
    open();
    choose("L1List", 120);
    click("AddBttn2");
    QTest::mouseClick(get<QLabel>("DetailLbl"), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(host.brought.isEmpty());
    // The host lives on this test's stack, while ctx and the dialog last until TearDown(). The
    // pointer is cleared so that neither can reach a destroyed host.
    ctx.Host = nullptr;
}

// The three buttons share one object name and differ by frame: L1Frame prints the whole chart,
// L2Frame the chosen main type and L3Frame the chosen sub type.
TEST_F(ModifyAccountsTest, ChartButtonsPrintTheWholeChartTheMainTypeOrTheSubType)
{
    addSubType(12002, "Distributors");
    addAccount(12002001, "North Distributor");
    open();
    choose("L1List", 120);
    choose("L2List", 12002);
    // Must exist before the clicks, as it collects the documents they produce, in click order.
    PreviewRecorder previews;
    click("PrintBttn", "L1Frame");
    click("PrintBttn", "L2Frame");
    click("PrintBttn", "L3Frame");
    ASSERT_EQ(previews.documents.size(), 3);
    const QStringList whole = previews.documents[0].texts();
    EXPECT_TRUE(whole.contains("Cash in Hand"));
    EXPECT_TRUE(whole.contains("North Distributor"));
    EXPECT_TRUE(whole.contains("Purchases"));
    const QStringList customers = previews.documents[1].texts();
    // Two leading texts are skipped. The ten that follow are five pairs of code and name, with
    // each sub type directly before its own accounts.
    EXPECT_EQ(customers.mid(2, 10), QStringList({"120", "Customers", "12001", "Trade Debtors", "12001001",
                                                 "Walk-in (Cash) Customer", "12002", "Distributors",
                                                 "12002001", "North Distributor"}));
    const QStringList one = previews.documents[2].texts();
    EXPECT_EQ(one.mid(2, 6),
              QStringList({"120", "Customers", "12002", "Distributors", "12002001", "North Distributor"}));
    // This account belongs to 12001, so it must not appear when only 12002 is printed.
    EXPECT_FALSE(one.contains("Walk-in (Cash) Customer"));
    EXPECT_EQ(one.last(), "Printed By: " + ctx.UName);
}

// selectAccount() moves the lists from the top down, because the rows of each lower list depend on
// the choice above it.
TEST_F(ModifyAccountsTest, SelectingAnAccountFromOutsideMovesAllThreeLists)
{
    addSubType(21002, "Importers");
    addAccount(21002001, "Far Away Imports");
    addAccount(21002002, "Near Imports");
    open();
    // The account is given as text here and as a number further down; both forms must find the
    // row.
    w->selectAccount(210, 21002, QStringLiteral("21002002"));
    EXPECT_EQ(current("L1List"), "210");
    EXPECT_EQ(current("L2List"), "21002");
    EXPECT_EQ(current("L3List"), "21002002");
    EXPECT_EQ(box("AccCodeTxt")->text(), "Near Imports");
    EXPECT_TRUE(get("DetailLbl")->isVisible());
    // An account gone meanwhile leaves the editor on the first account of the sub type.
    w->selectAccount(210, 21002, 21002099);
    EXPECT_EQ(current("L3List"), "21002001");
    // The failed lookup must not leave the editor as if an account were being added.
    EXPECT_TRUE(get("AddBttn3")->isEnabled());
}

// The finder is modal, so click() does not return until it closes. All work inside the finder is
// therefore queued before the click and runs within its event loop.
TEST_F(ModifyAccountsTest, FindOpensTheFinderOverAllAccountsAndThePickMovesTheEditor)
{
    addSubType(21002, "Importers");
    addAccount(21002001, "Far Away Imports");
    open();
    // Set to something other than 1, so that the later check shows that Find itself changes it.
    ctx.CAType = 120;
    int listed = 0;
    // The lambda may capture local variables by reference because it runs before click() returns,
    // while they are still alive. Using the dialog as context cancels the call if the dialog is
    // destroyed first.
    QTimer::singleShot(0, w.get(), [&] {
        auto* finder = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!finder || finder->objectName() != "ChartofAccounts") {
            ADD_FAILURE() << "no finder";
            if (finder)
                finder->reject();
            return;
        }
        auto* grid = finder->findChild<QTableWidget*>("InvGrid");
        // Counted before anything is searched, so the number covers all accounts and not just the
        // matches.
        listed = grid->rowCount();
        // The search is in lower case while the name has capitals. It must bring the match to row
        // 0, which is then double-clicked.
        QTest::keyClicks(finder->findChild<QLineEdit*>("SearchBox"), "far away");
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {},
                           grid->visualItemRect(grid->item(0, 0)).center());
        if (finder->isVisible()) {
            ADD_FAILURE() << "the pick did not close the finder";
            // Without this the modal loop would go on, and the test would hang instead of failing.
            finder->reject();
        }
    });
    click("FindBttn");
    EXPECT_EQ(ctx.CAType, 1);
    EXPECT_EQ(listed, db.scalar("SELECT COUNT(*) FROM AccLevel3").toInt());
    EXPECT_EQ(current("L1List"), "210");
    EXPECT_EQ(current("L2List"), "21002");
    EXPECT_EQ(current("L3List"), "21002001");
    EXPECT_EQ(box("AccCodeTxt")->text(), "Far Away Imports");
}

} // namespace
