/*
 * Exercises an editable line grid through keys and clicks, with its item lookup and handlers
 * supplied by the fixture. A typed value is first checked by its column, then by an optional row
 * rule, then stored, and then reported to the after-update handler, which works out the gross
 * amount; a refused value leaves the old one in place. Item codes take another way: the lookup
 * finds a record and the put-item handler fills the line. Later cases in a test often build on
 * what earlier ones stored, so their order matters.
 */
#include "documents/common/LineGrid.h"
#include "support/MsgRecorder.h"
#include "support/Typing.h"

#include "data/Recordset.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Must keep the order of the list returned by columns(). DiscRate and Gross are also passed to the
// discount column as the numbers of the columns it depends on.
enum Col { Code, Name, Qty, Unit, Gross, DiscRate, DiscAmt, Paid };

// Shown when an edit is started on a line that has no item yet; the tests recognise it by its
// title.
const LineColumn::Message NeedsItem{QStringLiteral("Select Inventory Item"),
                                    QStringLiteral("Select an item first.")};
// Shown when a discount amount is typed on a line that already has a rate, even a rate of 0.
const LineColumn::Message RateGiven{QStringLiteral("Discount Error"),
                                    QStringLiteral("Clear the rate first.")};

// Covers each way a column can answer an edit: Gross refuses in silence, Paid refuses with a
// message, and the others open once their conditions are met.
LineColumns columns()
{
    LineColumn unit = LineColumn::readOnlyColumn("Unit", "Unit", {}, 600, false);
    // Hiding does not renumber anything: Unit stays column 3 and Gross column 4, but Enter must
    // step from Qty straight to Gross.
    unit.hidden = true;
    LineColumn paid = LineColumn::readOnlyColumn("Paid", "Payment", "0.00", 900, true);
    paid.readOnly = {QStringLiteral("Cannot Modify"), QStringLiteral("This column is calculated.")};
    return {
        LineColumn::itemCode("Item Code", "ItemCode", 1605),
        LineColumn::text("Description", "ItemName", 4200, 250, NeedsItem),
        LineColumn::number("Quantity", "Crtn", "0.00", 1200, 99999999, NeedsItem),
        unit,
        LineColumn::readOnlyColumn("Gross Amount", "GrossAmt", "0.00", 1605, true),
        LineColumn::rate("Disc %", "DiscRate", {}, 690, 100, NeedsItem),
        LineColumn::discount("Discount", "DiscAmt", "0.00", 1005, DiscRate, Gross, NeedsItem, RateGiven),
        paid,
    };
}

} // namespace

class LineGridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The codes differ in letter case, so a lookup must return the stored spelling and not the
        // typed one. The second item has a null rate, which leaves its discount amount open to
        // typing; the first, with a rate of 5, would block it.
        items = Recordset(
            {"ItemCode", "ItemNameFull", "Unit", "SellingPrice", "DiscRateS"},
            {{"AB-1", "Widget (Acme)", "Pcs", 10.0, 5.0}, {"ab-2", "Gadget (Acme)", "Box", 4.0, QVariant()}});
        grid = new LineGrid(columns(), &w);
        after = new QLineEdit(&w);
        auto* layout = new QVBoxLayout(&w);
        layout->addWidget(grid);
        layout->addWidget(after);
        grid->lines()->clear(5);
        // The lookup reads the fixture's records at the time of the call and ignores letter case:
        // "ab-1" finds "AB-1".
        grid->setFindItem(
            [this](const QString& typed) { return LineGrid::exactCode(items, "ItemCode", typed); });
        // Fills several cells for one typed code, yet the update log gets a single entry for it,
        // on the code column. Quantity starts at 0.0 and not null, so later checks compare against
        // 0.0.
        grid->setPutItem([this](int line, const LineGrid::ItemRef& item) {
            LineModel* m = grid->lines();
            m->setCell(line, Code, item.items->value(item.row, "ItemCode"));
            m->setCell(line, Name, item.items->value(item.row, "ItemNameFull"));
            m->setCell(line, Qty, 0.0);
            m->setCell(line, Unit, item.items->value(item.row, "Unit"));
            m->setCell(line, DiscRate, item.items->value(item.row, "DiscRateS"));
        });
        // Gross follows the quantity at a rate of 10, as a window's line arithmetic would.
        grid->setAfterUpdate([this](int line, int column) {
            // Only accepted entries reach this log. Writing Gross with setCell does not call the
            // handler again, or the log would also hold the Gross column and the handler would
            // call itself without end.
            updates << qMakePair(line, column);
            grid->lines()->setCell(line, Gross, grid->lines()->number(line, Qty) * 10);
        });
        grid->setOnEscape([this] { ++escapes; });
        grid->setAfterRemove([this] { ++removals; });
        w.show();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        grid->setFocus();
    }

    void go(int row, int column) { grid->setCurrentIndex(grid->lines()->index(row, column)); }
    // The first key opens the editor on the current cell, and Return stores the value and moves
    // on. Call go() first, because the current cell has changed after every entry.
    void enter(const QString& keys)
    {
        typeKeys(keys);
        pressKey(Qt::Key_Return);
    }
    // The stored value, whereas shown() below gives the formatted text: 1000.0 against "1000.00"
    // for a quantity.
    QVariant cell(int row, int column) const { return grid->lines()->cell(row, column); }
    QString shown(int row, int column) const { return grid->lines()->index(row, column).data().toString(); }
    QPair<int, int> at() const
    {
        return qMakePair(grid->currentIndex().row(), grid->currentIndex().column());
    }

    QWidget w;
    LineGrid* grid;
    QLineEdit* after;
    Recordset items;
    QList<QPair<int, int>> updates;
    int escapes = 0;
    int removals = 0;
    MsgRecorder msgs;
};

TEST_F(LineGridTest, AnItemTypedByKeyboardFillsTheLineAndEnterWalksOn)
{
    go(0, Code);
    enter("ab-1");
    EXPECT_EQ(cell(0, Code).toString(), "AB-1") << "found whatever the letter case";
    EXPECT_EQ(cell(0, Name).toString(), "Widget (Acme)");
    EXPECT_EQ(shown(0, DiscRate), "5");
    EXPECT_EQ(at(), qMakePair(0, int(Name)));
    // No editor is open here, so Return just moves from the description to the quantity and logs
    // no update.
    pressKey(Qt::Key_Return);
    enter("1,000");
    EXPECT_DOUBLE_EQ(cell(0, Qty).toDouble(), 1000) << "a thousands separator is read whole";
    EXPECT_EQ(shown(0, Qty), "1000.00");
    EXPECT_EQ(shown(0, Gross), "10000.00");
    EXPECT_EQ(at(), qMakePair(0, int(Gross))) << "the hidden unit column is passed over";
    // One entry for the item and one for the quantity: 1,000 at 10 gives the gross of 10000.00,
    // and that calculated cell is not logged.
    const QList<QPair<int, int>> expected{{0, Code}, {0, Qty}};
    EXPECT_EQ(updates, expected);

    // Paid is the last column, so the next Return has to wrap to the code cell of the row below.
    go(0, Paid);
    pressKey(Qt::Key_Return);
    EXPECT_EQ(at(), qMakePair(1, int(Code))) << "from the last cell to the next row";
    pressKey(Qt::Key_Tab);
    EXPECT_TRUE(after->hasFocus()) << "Tab leaves the grid";
    EXPECT_TRUE(msgs.calls().isEmpty());
}

TEST_F(LineGridTest, RefusedValuesArePutBackSilently)
{
    go(0, Code);
    // This item is needed for its null rate: with a rate on the line, the discount cases below
    // could not open their cell.
    enter("ab-2");
    ASSERT_EQ(cell(0, Code).toString(), "ab-2");
    const QString longText(251, QLatin1Char('x'));
    // The cases run in order on one line. Quantity ends at 2, so gross is 20 and a discount of
    // 20.01 is refused while 20 is taken. The rate cases come after the discount ones, since a
    // stored rate would block the discount. A refusal shows the previous value: null after 101,
    // but 100 after 100.01.
    const struct
    {
        Col column;
        QString typed;
        QVariant expected; // what the cell holds afterwards
    } cases[] = {
        {Code, "zz", "ab-2"},                           // no such item
        {Qty, "100,000,000", 0.0},                      // above the limit, read whole
        {Qty, "1e9", 0.0},                              // not a figure the box reads
        {Qty, "12abc", 0.0},                            //
        {Qty, "99,999,999", 99999999.0},                // the limit itself
        {Qty, "-5", -5.0},                              // negatives pass
        {Qty, "2", 2.0},                                // gross is now 20
        {Name, longText, "Gadget (Acme)"},              // 251 characters
        {Name, longText.left(250), longText.left(250)}, // 250 characters
        {DiscAmt, "20.01", QVariant()},                 // above the gross amount
        {DiscAmt, "20", 20.0},                          // the gross amount itself
        {DiscRate, "101", QVariant()},                  //
        {DiscRate, "100", 100.0},                       //
        {DiscRate, "100.01", 100.0},                    //
    };
    for (const auto& c : cases) {
        go(0, c.column);
        enter(c.typed);
        EXPECT_EQ(cell(0, c.column), c.expected) << c.typed.left(20).toStdString();
    }

    // Emptying a code or a rate: select the text in the editor and delete it.
    const auto empty = [this](Col column) {
        go(0, column);
        // F2 opens the editor without typing into it, so the text can be deleted and an empty
        // value submitted.
        pressKey(Qt::Key_F2);
        // A fatal assertion returns from this lambda only; the test itself carries on with its
        // next statement.
        ASSERT_TRUE(grid->cellEditor());
        grid->cellEditor()->selectAll();
        pressKey(Qt::Key_Backspace);
        pressKey(Qt::Key_Return);
    };
    empty(Code);
    EXPECT_EQ(cell(0, Code).toString(), "ab-2") << "a line loses its item only by being removed";
    empty(DiscRate);
    EXPECT_TRUE(cell(0, DiscRate).isNull()) << "the rate may be emptied";
    EXPECT_TRUE(msgs.calls().isEmpty());
}

TEST_F(LineGridTest, ARowRuleDecidesOnTheWholeLineBeforeAValueIsStored)
{
    go(0, Code);
    enter("AB-1");
    // Keeps a copy of what the rule was given, so the values can be compared after later entries
    // have changed the line.
    struct Asked
    {
        int line, column;
        QVariant value;
    };
    QList<Asked> asked;
    // A line described "bulk" takes no quantity below 10: the rule needs the cell being typed
    // and the others of its line together.
    grid->setRowRule([&](int line, int column, const QVariant& value) {
        asked << Asked{line, column, value};
        // When the rule runs, the cell being typed still holds its old value, so that one must
        // come from the argument and the other from the line. With quantity 0 stored, "bulk" is
        // refused; after 12 is stored it passes; then 9.5 fails because the name is already
        // "bulk".
        const QString name = column == Name ? value.toString() : cell(line, Name).toString();
        const double qty = column == Qty ? value.toDouble() : grid->lines()->number(line, Qty);
        return name != "bulk" || qty >= 10;
    });
    updates.clear();
    const struct
    {
        Col column;
        QString typed;
        QVariant expected; // what the cell holds afterwards
        bool taken;
    } cases[] = {
        {Name, "bulk", "Widget (Acme)", false}, // the quantity is still 0
        {Qty, "12", 12.0, true},
        {Name, "bulk", "bulk", true},
        {Qty, "9.5", 12.0, false},
        {Qty, "1,000", 1000.0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // Counted afresh for each case: a taken value adds one update, a refused one adds none.
        const int updatesBefore = updates.size();
        go(0, c.column);
        enter(c.typed);
        EXPECT_EQ(cell(0, c.column), c.expected);
        EXPECT_EQ(updates.size(), updatesBefore + (c.taken ? 1 : 0)) << "a refused value updates nothing";
        ASSERT_FALSE(asked.isEmpty());
        EXPECT_EQ(asked.last().line, 0);
        EXPECT_EQ(asked.last().column, int(c.column));
    }
    // There are five cases, and the refused ones count too: the rule is asked once for each,
    // whatever it answers.
    EXPECT_EQ(asked.size(), 5) << "asked once a value";
    // Index 1 is the entry "12" and index 4 is "1,000"; both reach the rule as numbers.
    EXPECT_EQ(asked.at(1).value, QVariant(12.0)) << "a figure as it would be stored, not as typed";
    EXPECT_EQ(asked.at(4).value, QVariant(1000.0));
    EXPECT_EQ(shown(0, Gross), "10000.00");

    // A value its column refuses never reaches the rule; nor does an item code, which puts an item.
    go(0, Qty);
    enter("100,000,000");
    go(1, Code);
    enter("ab-2");
    EXPECT_EQ(asked.size(), 5);
    EXPECT_EQ(cell(1, Code).toString(), "ab-2");
    EXPECT_TRUE(msgs.calls().isEmpty()) << "refused without a word";
}

TEST_F(LineGridTest, EditsThatMayNotStartSayWhy)
{
    // The cells are set directly, without putting an item, so each row gets only what its cases
    // need: row 0 has no item, row 1 an item and a rate, row 2 an item and no rate.
    grid->lines()->setCell(1, Code, "AB-1");
    grid->lines()->setCell(1, DiscRate, 0.0); // a rate of 0 still blocks a typed discount
    grid->lines()->setCell(2, Code, "AB-1");
    // On row 0 the missing item is reported even for the discount. On row 1 the item is there, so
    // the rate is what blocks it, and on row 2 nothing does.
    const struct
    {
        int row;
        Col column;
        const char* title; // empty: refused without a word, or opened when `opens`
        bool opens;
    } cases[] = {
        {0, Name, "Select Inventory Item", false},
        {0, Qty, "Select Inventory Item", false},
        {0, DiscAmt, "Select Inventory Item", false},
        {1, DiscAmt, "Discount Error", false},
        {1, Gross, "", false},
        {1, Paid, "Cannot Modify", false},
        {2, DiscAmt, "", true},
        {0, Code, "", true},
    };
    for (const auto& c : cases) {
        msgs.clear();
        go(c.row, c.column);
        typeKeys("7");
        EXPECT_EQ(grid->cellEditor() != nullptr, c.opens) << c.row << "/" << c.column;
        // Joining the titles checks their number as well: no message gives an empty string, and
        // two messages would give a longer text than the one expected.
        EXPECT_EQ(msgs.titles().join(""), QString::fromLatin1(c.title)) << c.row << "/" << c.column;
        // Drops the typed 7, so the next case starts without an open editor.
        if (grid->cellEditor())
            pressKey(Qt::Key_Escape);
    }
    EXPECT_EQ(cell(1, Gross), QVariant()) << "nothing was written by a refused edit";
}

TEST_F(LineGridTest, EscUndoesTheCellAndASaveTakesIt)
{
    go(0, Code);
    enter("AB-1");
    go(0, Qty);
    typeKeys("55");
    ASSERT_TRUE(grid->cellEditor());
    pressKey(Qt::Key_Escape);
    EXPECT_FALSE(grid->cellEditor());
    EXPECT_DOUBLE_EQ(cell(0, Qty).toDouble(), 0);
    EXPECT_EQ(escapes, 1);
    // With no editor open, Esc still reaches the handler; the first press did both, undoing the
    // cell and calling it.
    pressKey(Qt::Key_Escape);
    EXPECT_EQ(escapes, 2);

    // A save takes what is being typed, as Enter would, and leaves the cell where it is.
    typeKeys("12");
    ASSERT_TRUE(grid->cellEditor());
    // Return would have moved on to Gross. Here the value is stored, the current cell stays on the
    // quantity, and the escape count does not change.
    grid->finishEditing();
    EXPECT_FALSE(grid->cellEditor());
    EXPECT_DOUBLE_EQ(cell(0, Qty).toDouble(), 12);
    EXPECT_EQ(at(), qMakePair(0, int(Qty)));
    EXPECT_EQ(escapes, 2);
}

TEST_F(LineGridTest, DoubleClickOpensACell)
{
    go(0, Code);
    enter("AB-1");
    const QModelIndex qty = grid->lines()->index(0, Qty);
    const QPoint centre = grid->visualRect(qty).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centre);
    ASSERT_TRUE(grid->cellEditor());
    // The quantity is displayed as 0.00, but the editor must show the stored number without the
    // column's format.
    EXPECT_EQ(grid->cellEditor()->text(), "0") << "the editor starts from the stored value in full";
}

TEST_F(LineGridTest, LoadedLinesKeepTheirIdsAndRemovingALineKeepsTheRowCount)
{
    // FlowId has no column in the grid; it is named to load() as the field that gives each line
    // its id. Three records are loaded into five rows, which leaves two rows blank.
    const Recordset stored({"FlowId", "ItemCode", "ItemName", "Crtn", "Rate"},
                           {{41, "AB-1", "Widget", 2.0, 12.3456},
                            {42, "ab-2", "Gadget", 1.0, 4.0},
                            {43, "AB-1", "Widget", 3.0, 1.0}});
    grid->lines()->load(stored, "FlowId", 5);
    ASSERT_EQ(grid->lines()->rowCount(), 5);
    // Row 4 now has text but no item code, so it must not appear among the lines collected below.
    grid->lines()->setCell(4, Name, "a note without an item");
    QVector<qint64> ids;
    for (const LineModel::Line& line : grid->lines()->lines())
        ids << line.id;
    EXPECT_EQ(ids, (QVector<qint64>{41, 42, 43})) << "a row without an item is no line";

    // Clicking the row header selects the whole row, which is what lets Delete remove it. The
    // point is 4 pixels in from the left and halfway down the header section of row 1, the line
    // with id 42.
    QTest::mouseClick(grid->verticalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(4, grid->verticalHeader()->sectionViewportPosition(1) +
                                    grid->verticalHeader()->sectionSize(1) / 2));
    pressKey(Qt::Key_Delete);
    EXPECT_EQ(removals, 1);
    // The rows below move up and the total stays at 5, so removing a line does not shrink the
    // entry area.
    EXPECT_EQ(grid->lines()->rowCount(), 5);
    ids.clear();
    for (const LineModel::Line& line : grid->lines()->lines())
        ids << line.id;
    EXPECT_EQ(ids, (QVector<qint64>{41, 43}));

    go(2, Qty);
    pressKey(Qt::Key_Delete);
    EXPECT_EQ(removals, 1) << "Delete on a single cell removes nothing";
}

TEST(LineGridWidths, AColumnIsItsSetWidthOrWideEnoughForItsHeading)
{
    QWidget w;
    // Set widths are divided by 15 to get pixels. 300 gives 20, far too narrow for the long
    // heading, so that column has to grow; 1500 gives 100, which holds "Unit" with room to spare.
    LineGrid grid(
        {LineColumn::readOnlyColumn("Amount Received for the Invoice", "Payment", "0.00", 300, true),
         LineColumn::readOnlyColumn("Unit", "Unit", {}, 1500, false)},
        &w);
    // Strictly greater, because the heading needs some room around its text as well.
    EXPECT_GT(grid.columnWidth(0),
              grid.horizontalHeader()->fontMetrics().horizontalAdvance("Amount Received for the Invoice"));
    EXPECT_EQ(grid.columnWidth(1), 1500 / 15) << "a heading that fits keeps the set width";
}
