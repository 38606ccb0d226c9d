/*
 * Drives DocumentWindow through a minimal subclass and a real data file, checking the shell's
 * numbering, browsing, saving, deleting, voucher printing and opening. NoteWindow supplies the
 * hooks the shell calls: it fills its boxes from a loaded document or a fresh number, lists the
 * checks, and turns the boxes into a header with two legs. The fixture opens that window, works it
 * by key and mouse, then compares three things: what the boxes show, which messages were recorded,
 * and which rows are in the database. The window and the tests share ctx, whose LedgerRef and
 * LOpen hand a document from one window to another. The window has to be gone before the database
 * fixture is torn down.
 */
#include "documents/common/DocumentWindow.h"

#include "data/Database.h"
#include "shell/AppContext.h"
#include "support/DbFixture.h"
#include "support/Widgets.h"
#include "ui/OneShotTimer.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

// The smallest posting document: a number, a date and one amount moved from income to cash.
// It proves the shell on its own, without the sale invoice's grid and pickers.
class NoteWindow : public DocumentWindow
{
public:
    explicit NoteWindow(AppContext& ctx) : DocumentWindow(noteParams(), ctx)
    {
        // The boxes are created before start() because clearDocument() and showDocument() write
        // through these pointers. Their object names are separate from the member names.
        docNo = new QLineEdit(this);
        docNo->setObjectName(QStringLiteral("DocNo"));
        date = new QDateEdit(this);
        date->setObjectName(QStringLiteral("TrDate"));
        amount = new QLineEdit(this);
        amount->setObjectName(QStringLiteral("Amount"));
        body()->addWidget(docNo);
        body()->addWidget(date);
        body()->addWidget(amount);
        start();
    }

    static Params noteParams()
    {
        Params p;
        // The same 41 stands in postDocument()'s header and in the SQL of the helpers below.
        // Changing it in one place only would make saved notes invisible to the window or to the
        // counts.
        p.tranType = 41;
        p.caption = QStringLiteral("Notes");
        p.heading = QStringLiteral("NOTES");
        // The RightID of the userrights row that the denied-operator test changes.
        p.browseRight = 124;
        return p;
    }

    QLineEdit* docNo;
    QDateEdit* date;
    QLineEdit* amount;
    // Counts calls of printVoucher(), so a test can tell that printing ran without anything being
    // printed.
    int vouchers = 0;
    int cleared = 0;

protected:
    void clearDocument(qint64 nextDocNo) override
    {
        ++cleared;
        docNo->setText(QString::number(nextDocNo));
        // The first day of the financial year, so a fresh note starts with a date inside the year.
        date->setDate(context().FYStart);
        amount->setText(QStringLiteral("0.00"));
    }
    void showDocument(const LoadedDocument& doc) override
    {
        docNo->setText(doc.header.value(0, QStringLiteral("DocNo")).toString());
        date->setDate(
            QDate::fromString(doc.header.value(0, QStringLiteral("TranDate")).toString(), Qt::ISODate));
        // Two fixed decimals, so a stored 20 shows as "20.00", the text the cancel test compares
        // with.
        amount->setText(QString::number(doc.header.value(0, QStringLiteral("tramount")).toDouble(), 'f', 2));
    }
    ValidationChain checks() override
    {
        ValidationChain chain;
        // The loaded TranNo goes along with the number so that a note saved again under its own
        // number is not taken for a duplicate of itself; the last test saves note 3 that way
        // without a message.
        chain.add(
            commonSteps(store(), context(),
                        {docNo->text(), date->date(), loadedTranNo(), QStringLiteral("Duplicate note.")}));
        return chain;
    }
    PostedDocument postDocument() override
    {
        // Text that is not a number gives 0 here.
        const double value = amount->text().toDouble();
        PostedDocument doc;
        doc.header = {{QStringLiteral("DocNo"), docNo->text().toLongLong()},
                      {QStringLiteral("TranDate"), date->date().toString(Qt::ISODate)},
                      {QStringLiteral("TranType"), 41},
                      {QStringLiteral("tramount"), value},
                      {QStringLiteral("FYID"), context().FYID},
                      {QStringLiteral("UserAdded"), context().AppUser}};
        doc.keptOnEdit = {QStringLiteral("UserAdded")};
        // Both legs carry the same value, one as debit and the other as credit, so the note
        // balances: an amount of 10 debits cash with 10 and credits sales with 10. Tests count on
        // exactly two legs per note.
        doc.legs = {{10001001, QStringLiteral("Cash in Hand"), QString(), value, std::nullopt},
                    {40001001, QStringLiteral("Sales"), QString(), std::nullopt, value}};
        return doc;
    }
    void printVoucher() override { ++vouchers; }

public:
    // Gives tests a way to start a save that also prints the voucher, since this window adds no
    // button for it.
    void voucher() { saveWith(PrintVoucher); }
};

class DocumentWindowTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        // The callback is empty, so the timer changes nothing when it runs; tests only look at
        // whether it is armed.
        today = std::make_unique<OneShotTimer>(2000, [] {});
        ctx.TodayTimer = today.get();
    }
    void TearDown() override
    {
        // The window was built on ctx and works on the data file, so it goes first. Left to the
        // member's destructor, it would outlive the base class's TearDown().
        w.reset();
        DbFixture::TearDown();
    }

    NoteWindow& open()
    {
        // The new window is built before the assignment destroys an earlier one. A test that opens
        // twice and needs the first window gone calls w.reset() itself.
        w = std::make_unique<NoteWindow>(ctx);
        w->show();
        QApplication::setActiveWindow(w.get());
        // Focus and shortcuts depend on the window being active, so typing before this wait could
        // go astray.
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        return *w;
    }

    QPushButton* button(const char* name) const { return namedChild<QPushButton>(w.get(), name); }
    void click(const char* name) const { QTest::mouseClick(button(name), Qt::LeftButton); }

    void type(QLineEdit* box, const QString& text) const
    {
        box->setFocus();
        // Selects the old text so that the keys replace it. Without this, typing 10 into a box
        // showing "0.00" would add to it instead. Real key events are used rather than setText(),
        // so the box sees the edit as coming from a user.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, text);
    }

    // Types a note and saves it with the button.
    void saveNote(const QString& number, const QString& amount)
    {
        type(w->docNo, number);
        type(w->amount, amount);
        click("SaveBttn");
    }

    // Turns the number a user sees into the TranNo key that LedgerRef, LastSavedTranNo and the
    // legs use.
    qint64 tranNoOf(int docNo) const
    {
        return db
            .scalar(QStringLiteral("SELECT TranNo FROM Transactions WHERE TranType=41 AND DocNo=?"), {docNo})
            .toLongLong();
    }
    int count(const QString& sql, const QVariantList& params = {}) const
    {
        return db.scalar(sql, params).toInt();
    }
    // The new data file holds the year's opening documents; these count only notes.
    int notes() const { return count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranType=41")); }
    int noteLegs() const
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM SubTransactions s JOIN Transactions t "
                                    "ON t.TranNo=s.TranNo WHERE t.TranType=41"));
    }

    std::unique_ptr<OneShotTimer> today;
    std::unique_ptr<NoteWindow> w;
};

TEST_F(DocumentWindowTest, NumbersBrowsesAndStaysOnTheEnds)
{
    open();
    EXPECT_EQ(w->docNo->text(), "1");
    saveNote("1", "10");
    saveNote("2", "20");
    saveNote("7", "70");
    // A gap is not reused; "<<" from a new note opens the highest number, not the last saved.
    saveNote("5", "50");
    // One more than the highest number: after 1, 2, 7 and 5 that is 7 + 1 = 8.
    EXPECT_EQ(w->docNo->text(), "8");
    EXPECT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join('|').toStdString();

    struct Step
    {
        const char* button;
        QString shown;
        bool adding;
    };
    // The steps form one walk: each starts from the note the step before it left open, so their
    // order matters.
    const Step steps[] = {
        {"NextBttn", "8", true},  // a new note is already past the last: message, nothing moves
        {"PrevBttn", "7", false}, // the highest number
        {"NextBttn", "7", false}, // the last stays the last, without a message
        {"PrevBttn", "5", false}, // saved last but browsed by number
        {"PrevBttn", "2", false}, {"PrevBttn", "1", false},
        {"PrevBttn", "1", false}, // the first stays the first
        {"NextBttn", "2", false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.button);
        msgs.clear();
        click(s.button);
        EXPECT_EQ(w->docNo->text(), s.shown);
        EXPECT_EQ(w->AddMode, s.adding);
        if (s.adding)
            EXPECT_EQ(msgs.texts(), QStringList{"You have aleady been on the last record."});
        else
            EXPECT_TRUE(msgs.calls().isEmpty());
    }
    // The walk ended on note 2, and LedgerRef follows the browsed document.
    EXPECT_EQ(w->loadedTranNo(), tranNoOf(2));
    EXPECT_EQ(ctx.LedgerRef, tranNoOf(2));
    EXPECT_FALSE(ctx.LOpen);
}

TEST_F(DocumentWindowTest, EmptyYearLeavesBrowsingAndRetrieveSilent)
{
    open();
    // With no notes at all, "Next" says nothing, unlike in the test above, where notes exist and
    // the same click on a new note gives a message.
    for (const char* name : {"PrevBttn", "NextBttn", "RetBttn"})
        click(name);
    EXPECT_TRUE(msgs.calls().isEmpty());
    EXPECT_TRUE(w->AddMode);

    // Nothing is loaded, so the refusal comes without the confirmation question: one title in the
    // list, not two.
    click("DelBttn");
    EXPECT_EQ(msgs.titles(), QStringList{"No Record Found"});
    EXPECT_EQ(msgs.texts(), QStringList{"Select a record to be deleted."});

    msgs.clear();
    click("AddBttn");
    EXPECT_EQ(msgs.titles(), QStringList{"Cannot Add"});
}

TEST_F(DocumentWindowTest, RetrieveOpensTheWindowsOwnLastSaved)
{
    open();
    saveNote("1", "10");
    saveNote("2", "20");
    ctx.LedgerRef = tranNoOf(1); // another window's hand-over
    click("RetBttn");
    EXPECT_EQ(w->docNo->text(), "2");
    EXPECT_FALSE(w->AddMode);

    // After a delete the last saved is gone.
    msgs.answer(Msg::Answer::Yes);
    click("DelBttn");
    msgs.clear();
    click("RetBttn");
    // Note 1 is still stored, yet Retrieve does not fall back to it.
    EXPECT_EQ(msgs.titles(), QStringList{"Record Not Found"});
    EXPECT_TRUE(w->AddMode);
}

TEST_F(DocumentWindowTest, CancelReloadsTheLoadedDocumentNotTheHandOver)
{
    open();
    saveNote("1", "10");
    saveNote("2", "20");
    click("PrevBttn"); // note 2
    type(w->amount, "99");
    ctx.LedgerRef = tranNoOf(1); // set by another window meanwhile
    click("CancelBttn");
    EXPECT_EQ(w->docNo->text(), "2");
    EXPECT_EQ(w->amount->text(), "20.00");

    // While adding, Cancel starts afresh with the next number.
    click("AddBttn");
    type(w->docNo, "44");
    click("CancelBttn");
    // The typed 44 is dropped and the number worked out again: the highest stored is 2, so 3.
    EXPECT_EQ(w->docNo->text(), "3");
    EXPECT_TRUE(w->AddMode);
}

TEST_F(DocumentWindowTest, DeleteAsksWithTheStoredNumberAndRemovesEveryRow)
{
    open();
    saveNote("1", "10");
    saveNote("2", "20");
    click("PrevBttn");
    const qint64 tranNo = w->loadedTranNo();
    type(w->docNo, "9"); // typed, not stored

    msgs.answer(Msg::Answer::No);
    click("DelBttn");
    // Stops the test here if no message came, since the next lines read element 0.
    ASSERT_EQ(msgs.calls().size(), 1);
    EXPECT_EQ(msgs.calls()[0].title, "Delete Confirmation");
    // Names 2, the stored number, although the box shows the typed 9.
    EXPECT_EQ(msgs.calls()[0].text,
              "Are you sure, you want to delete this transaction, Serial No. 2? Deleting "
              "this transaction will remove all the ledger entries in accounts relating "
              "to this transaction.");
    EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions WHERE TranNo=?", {tranNo}), 1);
    EXPECT_FALSE(w->AddMode);

    msgs.answer(Msg::Answer::Yes);
    click("DelBttn");
    EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions WHERE TranNo=?", {tranNo}), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SubTransactions WHERE TranNo=?", {tranNo}), 0);
    EXPECT_EQ(noteLegs(), 2); // note 1's legs stay
    EXPECT_TRUE(w->AddMode);
    // With note 2 gone the highest number is 1, so 2 is proposed again.
    EXPECT_EQ(w->docNo->text(), "2");
}

TEST_F(DocumentWindowTest, FailedSaveKeepsTheDocumentAndARetryWritesOneHeader)
{
    open();
    // Only the leg with a credit trips the trigger, so the save breaks off partway and the zero
    // counts below show that nothing of it stays behind. Being temporary, the trigger belongs to
    // this connection alone.
    db.exec(QStringLiteral("CREATE TEMP TRIGGER failLegs BEFORE INSERT ON SubTransactions "
                           "WHEN NEW.Credit IS NOT NULL BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    saveNote("4", "12.5");
    ASSERT_EQ(msgs.titles(), QStringList{"Cannot Save"});
    EXPECT_TRUE(msgs.texts().first().contains("disk full")) << msgs.texts().first().toStdString();
    EXPECT_EQ(notes(), 0);
    EXPECT_EQ(noteLegs(), 0);
    EXPECT_EQ(w->docNo->text(), "4");
    // Still the text as typed; a reload from the database would have shown two decimals.
    EXPECT_EQ(w->amount->text(), "12.5");
    EXPECT_TRUE(w->AddMode);
    for (const char* name : {"AddBttn", "SaveBttn", "CancelBttn", "DelBttn", "EditBttn", "RetBttn"})
        EXPECT_TRUE(button(name)->isEnabled()) << name;

    db.exec(QStringLiteral("DROP TRIGGER failLegs"));
    msgs.clear();
    click("SaveBttn");
    EXPECT_TRUE(msgs.calls().isEmpty());
    // One header and two legs: the failed attempt left nothing that the retry could double.
    EXPECT_EQ(notes(), 1);
    EXPECT_EQ(noteLegs(), 2);
    EXPECT_EQ(w->LastSavedTranNo, tranNoOf(4));
}

TEST_F(DocumentWindowTest, RefusalTellsItsMessageFocusesAndWritesNothing)
{
    open();
    saveNote("3", "10");
    type(w->docNo, "3");
    // Moves the focus away from the number box, so finding it there afterwards proves that the
    // refusal put it there.
    w->amount->setFocus();
    click("SaveBttn");
    EXPECT_EQ(msgs.texts(), QStringList{"Duplicate note."});
    EXPECT_EQ(QApplication::focusWidget(), w->docNo);
    EXPECT_EQ(notes(), 1);
    EXPECT_TRUE(button("SaveBttn")->isEnabled());
}

TEST_F(DocumentWindowTest, CtrlSSavesOncePerPress)
{
    open();
    type(w->docNo, "1");
    type(w->amount, "5");
    QTest::keyClick(w->amount, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(notes(), 1);
    EXPECT_EQ(w->docNo->text(), "2");

    // Held down: the first press saves, its repeats would save the fresh blank note.
    type(w->amount, "6");
    // The last argument marks an auto-repeat: false for the first press, true for the two that
    // follow. One press and two repeats must add a single note, taking the count from 1 to 2.
    EXPECT_TRUE(qt_sendShortcutOverrideEvent(w->amount, 0, Qt::Key_S, Qt::ControlModifier, QString(), false));
    qt_sendShortcutOverrideEvent(w->amount, 0, Qt::Key_S, Qt::ControlModifier, QString(), true);
    qt_sendShortcutOverrideEvent(w->amount, 0, Qt::Key_S, Qt::ControlModifier, QString(), true);
    EXPECT_EQ(notes(), 2);

    // Ctrl+Shift+S is another key; from a button the shortcut still saves.
    type(w->amount, "7");
    QTest::keyClick(w->amount, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(notes(), 2);
    // The 7 typed above is still unsaved, so the shortcut pressed on this button has a note to
    // write, the third.
    button("AddBttn")->setFocus();
    QTest::keyClick(button("AddBttn"), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(notes(), 3);
    EXPECT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join('|').toStdString();
}

TEST_F(DocumentWindowTest, DeferredVoucherKeepsTheSavedDocumentUntilItRuns)
{
    open();
    type(w->docNo, "1");
    type(w->amount, "5");
    // Saves at once but leaves the printing to printTimer(), so the window must hold on to note 1
    // until then.
    w->voucher();
    EXPECT_EQ(notes(), 1);
    EXPECT_EQ(w->VoucherTranNo, tranNoOf(1));
    EXPECT_EQ(w->docNo->text(), "1"); // still the saved note
    for (const char* name : {"AddBttn", "SaveBttn", "CancelBttn", "DelBttn", "EditBttn", "RetBttn"})
        EXPECT_FALSE(button(name)->isEnabled()) << name;
    EXPECT_TRUE(button("PrevBttn")->isEnabled());
    EXPECT_TRUE(button("NextBttn")->isEnabled());
    // No second save from the keyboard while it waits.
    QTest::keyClick(w->amount, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(notes(), 1);

    ASSERT_TRUE(w->printTimer()->isArmed());
    // Runs the timer by hand instead of waiting for it. Only after the voucher is printed does the
    // window move on to a blank note with number 2.
    w->printTimer()->fire();
    EXPECT_EQ(w->vouchers, 1);
    EXPECT_TRUE(w->AddMode);
    EXPECT_EQ(w->docNo->text(), "2");
    EXPECT_TRUE(button("SaveBttn")->isEnabled());
}

TEST_F(DocumentWindowTest, OpensAtTheTopLeftOfTheMainWindowsArea)
{
    QMdiArea area;
    area.resize(1200, 800);
    area.show();
    // Someone else's window first, so the area would cascade the next one.
    area.addSubWindow(new QWidget)->show();
    // The area takes over the window, and being local to the test it destroys it before TearDown()
    // runs; w stays empty here.
    QMdiSubWindow* frame = area.addSubWindow(new NoteWindow(ctx));
    frame->show();
    EXPECT_EQ(frame->pos(), QPoint(0, 0));
}

TEST_F(DocumentWindowTest, OpensTheHandOverAtLoadAndClearsItOnClose)
{
    open();
    saveNote("1", "10");
    saveNote("2", "20");
    w.reset();

    ctx.LedgerRef = tranNoOf(1);
    // Tells the next window to load the document in LedgerRef instead of starting a new note. The
    // window resets the flag once it has done so, as checked below.
    ctx.LOpen = true;
    // Disarmed here so that finding it armed at the end points to what happened afterwards.
    today->disarm();
    open();
    EXPECT_FALSE(w->AddMode);
    EXPECT_EQ(w->docNo->text(), "1");
    EXPECT_EQ(w->LastSavedTranNo, tranNoOf(1));
    EXPECT_FALSE(ctx.LOpen);

    // A TranNo that is not a note of this year is not found, and the window keeps its note.
    ctx.LedgerRef = 0;
    // Reads LedgerRef again in a window that is already open, here with a number that matches no
    // document.
    w->EditingRecord();
    EXPECT_EQ(msgs.titles(), QStringList{"Record Not Found"});
    EXPECT_EQ(w->docNo->text(), "1");
    EXPECT_FALSE(w->AddMode);

    w->close();
    EXPECT_EQ(ctx.LedgerRef, 0);
    EXPECT_TRUE(today->isArmed());
}

} // namespace

namespace {

TEST_F(DocumentWindowTest, ADeniedOperatorCannotBrowseButRetrievesHisLastSaved)
{
    // Changes the row that NoteWindow names as its browse right. With Operator1 at 1, the user
    // logged in as 2 is refused by both browse buttons.
    db.exec(QStringLiteral("UPDATE userrights SET Operator1=1 WHERE RightID=124"));
    loginAs(2);
    open();
    saveNote("1", "10");
    saveNote("2", "20");
    for (const char* name : {"PrevBttn", "NextBttn"}) {
        msgs.clear();
        click(name);
        EXPECT_EQ(msgs.titles(), QStringList{"Not Allowed"}) << name;
        EXPECT_TRUE(w->AddMode);
    }
    msgs.clear();
    // Retrieve is not held back by the browse right, so the operator gets back note 2, the last
    // one saved in this window.
    click("RetBttn");
    EXPECT_TRUE(msgs.calls().isEmpty());
    EXPECT_EQ(w->docNo->text(), "2");
}

TEST_F(DocumentWindowTest, AProposedNumberTakenMeanwhileSavesUnderTheNextAndSaysSo)
{
    open();
    ASSERT_EQ(w->docNo->text(), "1");
    // Another user saves notes 1 and 2 while this one types.
    Database other;
    // A second connection to the same file plays the other user. It inserts bare headers without
    // legs, which is enough to take the numbers.
    ASSERT_TRUE(other.open(dataFile()));
    for (const int number : {1, 2})
        other.insert("Transactions", {"DocNo", "TranType", "FYID", "TranDate"},
                     {number, 41, ctx.FYID, ctx.FYStart.toString(Qt::ISODate)});

    // Only the amount is typed. The number box keeps the proposed 1, and that is why the save may
    // move on: 1 and 2 are taken, so the note becomes 3 and the next proposal is 4.
    type(w->amount, "5");
    QTest::keyClick(w->amount, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(msgs.texts(), QStringList{"Serial No. 1 was taken by another user meanwhile; this document was "
                                        "saved as Serial No. 3."});
    EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions WHERE TranType = 41 AND DocNo = 3 AND tramount = 5"),
              1);
    EXPECT_EQ(w->LastSavedTranNo, tranNoOf(3));
    EXPECT_EQ(w->docNo->text(), "4");

    // A number the user typed is refused when taken, and nothing is written.
    msgs.clear();
    // Typed before the other user takes 7, so the number is free at this point and is found taken
    // only when saving.
    type(w->docNo, "7");
    type(w->amount, "6");
    other.insert("Transactions", {"DocNo", "TranType", "FYID", "TranDate"},
                 {7, 41, ctx.FYID, ctx.FYStart.toString(Qt::ISODate)});
    QTest::keyClick(w->amount, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(msgs.texts(), QStringList{"Duplicate note."});
    EXPECT_EQ(QApplication::focusWidget(), w->docNo);
    // Notes 1, 2 and 7 from the other user and 3 from this window.
    EXPECT_EQ(notes(), 4);
    EXPECT_EQ(w->docNo->text(), "7");
}

TEST_F(DocumentWindowTest, ANoteAnotherUserChangedIsNeitherSavedOverNorDeleted)
{
    open();
    saveNote("3", "10");
    const qint64 tranNo = tranNoOf(3);
    ctx.LedgerRef = tranNo;
    w->EditingRecord();
    ASSERT_FALSE(w->AddMode);

    Database other;
    ASSERT_TRUE(other.open(dataFile()));
    // Alters the header behind the window's back and leaves the legs at 10, so the checks below
    // can tell whether the refused save touched either.
    other.exec("UPDATE Transactions SET tramount = 99 WHERE TranNo = ?", {tranNo});

    type(w->amount, "20");
    QTest::keyClick(w->amount, Qt::Key_S, Qt::ControlModifier);
    const QString changed =
        "Serial No. 3 was changed by another user after you opened it. Open it again to see the changes.";
    EXPECT_EQ(msgs.titles(), QStringList{"Cannot Save"});
    EXPECT_EQ(msgs.texts(), QStringList{changed});
    // The other user's 99 stands, and the cash leg still has its debit of 10 rather than 20.
    EXPECT_EQ(db.scalar("SELECT tramount FROM Transactions WHERE TranNo = ?", {tranNo}).toDouble(), 99.0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SubTransactions WHERE TranNo = ? AND Debit = 10", {tranNo}), 1);
    EXPECT_TRUE(button("SaveBttn")->isEnabled());

    msgs.clear();
    click("DelBttn"); // Yes to the question
    // The question comes first and the change is noticed only after the Yes, so two messages are
    // recorded.
    EXPECT_EQ(msgs.titles(), (QStringList{"Delete Confirmation", "Cannot Delete"}));
    EXPECT_EQ(msgs.texts().value(1), changed);
    EXPECT_EQ(notes(), 1);

    // Opened again, it saves.
    msgs.clear();
    // Cancel reloads the note and so picks up the other user's 99. From then on the window works
    // from the current row, and the same edit to 20 goes through.
    click("CancelBttn");
    EXPECT_EQ(w->amount->text(), "99.00");
    type(w->amount, "20");
    click("SaveBttn");
    EXPECT_TRUE(msgs.calls().isEmpty());
    EXPECT_EQ(db.scalar("SELECT tramount FROM Transactions WHERE TranNo = ?", {tranNo}).toDouble(), 20.0);
}

} // namespace
