/*
 * Drives the Find window by keyboard and mouse over documents written before it opens, and reads
 * back what the grid, the panel and the message recorder show. open() creates the window, and the
 * helpers reach its controls by object name. Opening a row passes through shared state: the window
 * puts the document's key and the open flag into ctx and then calls the opener, which here only
 * records what it finds there. Tests that change ctx while the window is open rely on both holding
 * the same context.
 */
#include "documents/common/FindWindow.h"

#include "FindFixture.h"
#include "documents/common/DocumentDates.h"
#include "documents/common/DocumentOpener.h"
#include "documents/common/FindConfigs.h"
#include "support/Widgets.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

namespace {

// Stands for the document window: records what the hand-over held when it was asked to load.
class RecordingOpener : public DocumentOpener
{
public:
    explicit RecordingOpener(const AppContext& ctx) : m_ctx(ctx) {}
    // Copies the values at the moment of the call, so a flag set only after the load was requested
    // would be recorded as false.
    void EditingRecord() override { opened << QPair<qint64, bool>(m_ctx.LedgerRef, m_ctx.LOpen); }
    QList<QPair<qint64, bool>> opened;

private:
    // A reference and not a copy, because the window changes the context long after this object is
    // made.
    const AppContext& m_ctx;
};

class FindWindowTest : public FindFixture
{
protected:
    void SetUp() override
    {
        // The base comes first, since the insert below needs its database.
        FindFixture::SetUp();
        db.exec("INSERT INTO users (UserID, UserName) VALUES (3, 'Clerk')");
    }

    // Calling it again replaces the earlier window, so pointers taken from that one must not be
    // kept. Tests that depend on the picker's preset pass their own day.
    FindWindow& open(const QDate& today = QDate::currentDate())
    {
        window = std::make_unique<FindWindow>(FindConfigs::saleInvoices(), ctx, opener, nullptr, today);
        window->show();
        // Key presses and the focus checks need an active window, so nothing is sent before this.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return *window;
    }
    // The object names are the link between these tests and the window: a renamed control has to
    // be renamed here too.
    template <class T> T* control(const char* name) const { return namedChild<T>(window.get(), name); }
    QTableView* grid() const { return control<QTableView>("TranGrid"); }

    // Reads the display text, so dates and amounts are compared as formatted for the user and not
    // as stored.
    QString cell(int row, int column) const { return grid()->model()->index(row, column).data().toString(); }
    // Column 0 of every row the grid holds now.
    QStringList docNos() const
    {
        QStringList out;
        for (int r = 0; r < grid()->model()->rowCount(); ++r)
            out << cell(r, 0);
        return out;
    }
    // Chooses a search field from the keyboard, from the first.
    void chooseField(int index) const
    {
        auto* list = control<QComboBox>("ColList");
        list->setFocus();
        // Home makes the starting point the same whichever field was chosen before, so the number
        // of Down presses equals the index.
        QTest::keyClick(list, Qt::Key_Home);
        for (int i = 0; i < index; ++i)
            QTest::keyClick(list, Qt::Key_Down);
    }
    void typeValue(const QString& text) const
    {
        auto* box = control<QLineEdit>("ValueBox");
        box->setFocus();
        // The old text is deleted on its own, because typing an empty string sends no keys and
        // would leave it in place.
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }
    void click(const char* button) const { QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton); }
    void clickRow(int row) const
    {
        // The row's rectangle is in viewport coordinates, so the click goes to the viewport and
        // not to the grid itself. The row has to be scrolled into view.
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {},
                          grid()->visualRect(grid()->model()->index(row, 0)).center());
    }
    void clickHead(int column) const
    {
        QHeaderView* head = grid()->horizontalHeader();
        // Eight pixels inside the section's left edge, because a press on the edge itself can take
        // hold of the column width instead of clicking the head.
        QTest::mouseClick(head->viewport(), Qt::LeftButton, {},
                          QPoint(head->sectionViewportPosition(column) + 8, head->height() / 2));
    }

    // Declared before the window and so destroyed after it: the window is given this object and
    // must not outlive it.
    RecordingOpener opener{ctx};
    std::unique_ptr<FindWindow> window;
};

TEST_F(FindWindowTest, OpensOnTheYearInNumberOrderWithItsColumnsAndThePanel)
{
    // The two dates are treated differently: TranDate is a real date and is shown as 05-01-2024,
    // while D1Date is text and appears just as it was entered.
    const qint64 first = addDocument(32, 1,
                                     {{"TranDate", "2024-01-05"},
                                      {"D1", "PO-9"},
                                      {"D1Date", "04/01/2024"},
                                      {"text1", "Rafiq & Sons"},
                                      {"Nature", "30"},
                                      {"tramount", 1234.5}});
    addDocument(
        32, 2,
        {{"tramount", -50.0}, {"Cancel", 1}, {"UserEdited", 3}, {"TimeEdited", "2024-04-07 08:05:09"}});

    // One day before the year starts, so the picker has to fall back to the first day.
    open(ctx.FYStart.addDays(-1));
    EXPECT_EQ(window->objectName(), "FindSalesSimple");
    EXPECT_EQ(window->windowTitle(), "Find Sales");
    QStringList labels;
    for (const QLabel* label : window->findChildren<QLabel*>())
        labels << label->text();
    EXPECT_TRUE(labels.contains("Sale Invoices"));
    EXPECT_TRUE(labels.contains("Click on column header to sort by serial or date."));
    EXPECT_EQ(control<QComboBox>("ColList")->currentText(), "Serial No.");
    EXPECT_TRUE(control<QLineEdit>("ValueBox")->isVisible());
    EXPECT_FALSE(control<QDateEdit>("TrDate")->isVisible());
    EXPECT_EQ(control<QDateEdit>("TrDate")->date(), ctx.FYStart) << "today lies before the year";
    EXPECT_EQ(control<QPushButton>("FindBttn")->text(), "FInd");

    EXPECT_EQ(docNos(), (QStringList{"1", "2"}));
    const QStringList heads = {"Serial No.", "Date",     "P. O. No.",   "P. O. Date", "D. C. No.",
                               "D. C. Date", "Customer", "Credit Days", "Amount",     "Status"};
    // Stops here on a wrong count, since the loops below index the columns.
    ASSERT_EQ(grid()->model()->columnCount(), heads.size());
    for (int c = 0; c < heads.size(); ++c)
        EXPECT_EQ(grid()->model()->headerData(c, Qt::Horizontal).toString(), heads[c]);
    const QStringList firstRow = {"1", "05-01-2024",   "PO-9", "04/01/2024", "",
                                  "",  "Rafiq & Sons", "30",   "1234.50",    ""};
    for (int c = 0; c < firstRow.size(); ++c)
        EXPECT_EQ(cell(0, c), firstRow[c]) << "column " << c;
    EXPECT_EQ(cell(1, 8), "(50.00)");
    EXPECT_EQ(cell(1, 9), "Cancelled");
    // 3225 / 15 is 215 pixels, which this column keeps exactly.
    EXPECT_EQ(grid()->columnWidth(6), 3225 / 15);
    // A set width narrower than what it shows grows to read whole.
    EXPECT_GT(grid()->columnWidth(1), grid()->fontMetrics().horizontalAdvance("05-01-2024"));

    // The first row is current: its TranNo and who added and edited it.
    EXPECT_EQ(control<QLineEdit>("TranNo")->text(), QString::number(first));
    EXPECT_EQ(control<QLineEdit>("AddedBy")->text(), "Administrator");
    EXPECT_EQ(control<QLineEdit>("AddedOn")->text(), "01-03-2024 09:15:00");
    EXPECT_EQ(control<QLineEdit>("EditedBy")->text(), "Administrator");
    // Moving to another row is enough to refill the panel; no button is pressed.
    clickRow(1);
    // The two documents were inserted one after the other, so their keys are consecutive.
    EXPECT_EQ(control<QLineEdit>("TranNo")->text(), QString::number(first + 1));
    EXPECT_EQ(control<QLineEdit>("EditedBy")->text(), "Clerk");
    EXPECT_EQ(control<QLineEdit>("EditedOn")->text(), "07-04-2024 08:05:09");
}

TEST_F(FindWindowTest, RefusedSearchesSayWhyAndKeepTheList)
{
    addDocument(32, 1, {{"text1", "Noor Traders"}, {"D1", "A1"}});
    addDocument(32, 2, {{"text1", "Hamid Store"}, {"D1", "a1"}, {"tramount", 300.0}});
    addDocument(32, 3, {{"text1", "Noor Mart"}, {"D1", "A12"}});
    open();

    struct Case
    {
        int field;
        QString typed;
        QString message; // empty: the search runs
        QStringList listed;
    };
    const QStringList all = {"1", "2", "3"};
    // The order of the cases matters, because they share one window and a refusal is checked
    // against the list the case before it left. An accepted search starts again from the whole
    // year: "noor" gives 1 and 3 although only 2 was listed. "a1" finds both spellings but not
    // "A12".
    const Case cases[] = {
        {0, "", "Give serial no. to find.", all},
        {0, "2a", "Give serial no. to find.", all},
        {0, "2", "", {"2"}},
        {7, "", "Give customer name to find.", {"2"}}, // a refusal keeps the narrowed list too
        {7, "noor", "", {"1", "3"}},
        {3, "a1", "", {"1", "2"}},
        {3, "", "Give purchase order no. to find.", {"1", "2"}},
        {8, "three hundred", "Give amount to find.", {"1", "2"}},
        {8, "300", "", {"2"}},
        {0, "99", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 '%2'").arg(c.field).arg(c.typed).toStdString());
        // Drops the message of the case before, so the count below belongs to this search alone.
        msgs.clear();
        chooseField(c.field);
        typeValue(c.typed);
        click("FindBttn");
        if (c.message.isEmpty()) {
            EXPECT_TRUE(msgs.calls().isEmpty());
        } else {
            // Has to stop on a wrong count, because the first message is read next.
            ASSERT_EQ(msgs.calls().size(), 1);
            EXPECT_EQ(msgs.calls()[0].title, "Cannot Find");
            EXPECT_EQ(msgs.calls()[0].text, c.message);
            EXPECT_EQ(msgs.calls()[0].icon, Msg::Icon::Information);
            // The focus is back in the value box after the button click, ready for a correction.
            EXPECT_EQ(QApplication::focusWidget(), control<QLineEdit>("ValueBox"));
        }
        EXPECT_EQ(docNos(), c.listed);
    }
    // Enter in the value box finds too.
    chooseField(0);
    // The last case left the list empty, so a 3 here can only come from the Return key.
    typeValue("3");
    QTest::keyClick(control<QLineEdit>("ValueBox"), Qt::Key_Return);
    EXPECT_EQ(docNos(), QStringList{"3"});
}

TEST_F(FindWindowTest, DateFieldSwapsInThePickerAndRefreshListsAllAgain)
{
    addDocument(32, 1, {{"TranDate", day(2)}});
    addDocument(32, 2, {{"TranDate", day(3)}});
    addDocument(32, 3, {{"TranDate", day(2)}});
    // Day 10 lies inside the year, so the picker presets today itself.
    open(ctx.FYStart.addDays(10));
    EXPECT_EQ(control<QDateEdit>("TrDate")->date(), ctx.FYStart.addDays(10));

    // Typed before the box is hidden; the last check of the test expects the text to have survived
    // the date search and the refresh.
    typeValue("kept");
    chooseField(1);
    EXPECT_TRUE(control<QDateEdit>("TrDate")->isVisible());
    EXPECT_FALSE(control<QLineEdit>("ValueBox")->isVisible());

    // Tab from the field list lands on the picker's day.
    auto* picker = control<QDateEdit>("TrDate");
    QTest::keyClick(control<QComboBox>("ColList"), Qt::Key_Tab);
    // Digits only, without separators: they fill day, month and year in turn, which works only if
    // Tab landed on the day. The assertion below catches any other landing before the search runs.
    QTest::keyClicks(picker, ctx.FYStart.addDays(2).toString("ddMMyyyy"));
    ASSERT_EQ(picker->date(), ctx.FYStart.addDays(2));
    click("FindBttn");
    EXPECT_TRUE(msgs.calls().isEmpty());
    EXPECT_EQ(docNos(), (QStringList{"1", "3"}));

    // Refresh drops the search but not the chosen field.
    click("RefBttn");
    EXPECT_EQ(docNos(), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(control<QComboBox>("ColList")->currentIndex(), 1) << "the field stays";

    chooseField(2);
    EXPECT_TRUE(control<QLineEdit>("ValueBox")->isVisible());
    EXPECT_FALSE(control<QDateEdit>("TrDate")->isVisible());
    EXPECT_EQ(control<QLineEdit>("ValueBox")->text(), "kept");
}

TEST_F(FindWindowTest, HeadsOfNumberAndDateSortTheOthersDoNot)
{
    // Documents 2 and 4 share a day, so the date order also shows that the number decides within a
    // day.
    addDocument(32, 1, {{"TranDate", day(9)}, {"text1", "Noor"}});
    addDocument(32, 2, {{"TranDate", day(1)}, {"text1", "Zia"}});
    addDocument(32, 3, {{"TranDate", day(5)}, {"text1", "Noor"}});
    addDocument(32, 4, {{"TranDate", day(1)}, {"text1", "Noor"}});
    open();

    clickHead(1);
    EXPECT_EQ(docNos(), (QStringList{"2", "4", "3", "1"}));
    // Done while the list is in date order, so a head that wrongly fell back to number order would
    // be noticed too.
    clickHead(6);
    EXPECT_EQ(docNos(), (QStringList{"2", "4", "3", "1"})) << "the customer head does not sort";
    clickHead(0);
    EXPECT_EQ(docNos(), (QStringList{"1", "2", "3", "4"}));

    // A sort keeps the search; the next search returns to number order.
    chooseField(7);
    typeValue("noor");
    click("FindBttn");
    clickHead(1);
    EXPECT_EQ(docNos(), (QStringList{"4", "3", "1"}));
    // The same search again, with nothing retyped: only the order changes, from 4, 3, 1 to 1, 3,
    // 4.
    click("FindBttn");
    EXPECT_EQ(docNos(), (QStringList{"1", "3", "4"}));
}

TEST_F(FindWindowTest, EnterOrDoubleClickOpensTheChosenDocumentAndCloses)
{
    addDocument(32, 1);
    const qint64 cancelled = addDocument(32, 2, {{"Cancel", 1}});

    for (const bool doubleClick : {false, true}) {
        SCOPED_TRACE(doubleClick ? "double-click" : "Enter");
        opener.opened.clear();
        // Cleared for each round, so the second cannot pass on values the first left behind.
        ctx.LedgerRef = 0;
        ctx.LOpen = false;
        open();
        // The second row, because the first is current on opening and would be opened even if the
        // click had no effect.
        clickRow(1);
        if (doubleClick)
            QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {},
                               grid()->visualRect(grid()->model()->index(1, 3)).center());
        else
            QTest::keyClick(grid(), Qt::Key_Return);
        ASSERT_EQ(opener.opened.size(), 1);
        EXPECT_EQ(opener.opened[0].first, cancelled);
        EXPECT_TRUE(opener.opened[0].second) << "LOpen set before the target loads";
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(window->result(), QDialog::Accepted);
    }
}

TEST_F(FindWindowTest, NothingToOpenOnAnEmptyList)
{
    addDocument(32, 1);
    open();
    chooseField(0);
    typeValue("7");
    click("FindBttn");
    ASSERT_EQ(grid()->model()->rowCount(), 0);
    // The panel held document 1 before the search and must not keep its key.
    EXPECT_TRUE(control<QLineEdit>("TranNo")->text().isEmpty());

    grid()->setFocus();
    QTest::keyClick(grid(), Qt::Key_Return);
    // With no rows, this point is empty viewport, so the double-click hits no document.
    QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_TRUE(opener.opened.isEmpty());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(msgs.calls().isEmpty());
}

TEST_F(FindWindowTest, AnOperatorWithoutTheRightSeesTheListButOpensNothing)
{
    db.exec("UPDATE userrights SET Operator1 = 1 WHERE RightID = 94");
    addDocument(32, 1);
    ctx.AppUser = 2;
    // A mark that must survive the refusal: the right has to be checked before the context is
    // touched.
    ctx.LedgerRef = 77;
    open();
    // The missing right stops the opening and not the listing.
    EXPECT_EQ(docNos(), QStringList{"1"});
    grid()->setFocus();
    QTest::keyClick(grid(), Qt::Key_Return);
    ASSERT_EQ(msgs.calls().size(), 1);
    EXPECT_EQ(msgs.calls()[0].title, "Not Allowed");
    EXPECT_EQ(msgs.calls()[0].text, "You do not have access to Browse and Open Sale Invoices");
    EXPECT_TRUE(opener.opened.isEmpty());
    EXPECT_EQ(ctx.LedgerRef, 77);
    EXPECT_FALSE(ctx.LOpen);
    EXPECT_TRUE(window->isVisible());

    // Another operator whose column allows it opens the row.
    ctx.AppUser = 3;
    // The same window is used, so the right is looked up at each opening and not once when the
    // window is built.
    QTest::keyClick(grid(), Qt::Key_Return);
    EXPECT_EQ(opener.opened.size(), 1);
}

TEST_F(FindWindowTest, ALongYearIsFetchedAsTheGridScrolls)
{
    const int total = 2000;
    {
        // One transaction for all the rows spares a commit per insert.
        Transaction tx(db);
        for (int n = 1; n <= total; ++n)
            addDocument(32, n, {{"TranDate", day((total - n) / 10)}});
        tx.commit();
    }
    open();
    auto* model = grid()->model();
    EXPECT_LT(model->rowCount(), total);
    EXPECT_TRUE(model->canFetchMore({}));

    // Scrolling to the end fetches what follows, until the year is all there.
    grid()->setFocus();
    int before = 0;
    // Ctrl+End goes to the last row fetched so far, which makes the grid ask for more. The loop
    // ends after a round that adds nothing, so a list that stops early fails the count below and
    // does not hang.
    while (model->rowCount() > before) {
        before = model->rowCount();
        QTest::keyClick(grid(), Qt::Key_End, Qt::ControlModifier);
    }
    EXPECT_EQ(model->rowCount(), total);
    EXPECT_EQ(cell(total - 1, 0), QString::number(total));

    // Sorted by date, the rows fetched later keep the date order.
    clickHead(1);
    // A new order starts again from the first page and does not reread the whole year.
    EXPECT_LT(model->rowCount(), total);
    before = 0;
    while (model->rowCount() > before) {
        before = model->rowCount();
        QTest::keyClick(grid(), Qt::Key_End, Qt::ControlModifier);
    }
    ASSERT_EQ(model->rowCount(), total);
    // 2000 - 9 = 1991, the lowest number on day 0.
    EXPECT_EQ(cell(0, 0), QString::number(total - 9)) << "the first of the ten on the first day";
    // Gathered into one verdict that stops at the first break, so a wrong order gives one failure
    // and not hundreds. The cells are parsed first, because day-first text does not compare in
    // date order.
    bool ordered = true;
    for (int r = 1; r < total && ordered; ++r)
        ordered =
            QDate::fromString(cell(r - 1, 1), "dd-MM-yyyy") <= QDate::fromString(cell(r, 1), "dd-MM-yyyy");
    EXPECT_TRUE(ordered);
}

} // namespace
