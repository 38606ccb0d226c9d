/*
 * Checks how RecordsetModel turns a Recordset into table cells. Both tests build a model from
 * column definitions (heading, field name, format, optional alignment), hand it rows through
 * setRows and read the results back through the ordinary Qt model calls. The first compares mixed
 * values cell by cell; the second replaces a large recordset with its filtered view, then with an
 * empty one.
 */
#include "ui/RecordsetModel.h"

#include "print/Format.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// The part after the semicolon formats negatives, so -2.0 is expected as (2.00).
const QString Money = QStringLiteral("#,##0.00;(#,##0.00)");

} // namespace

TEST(RecordsetModelTest, CellsAreTheRecordsetsValuesInTheColumnsFormats)
{
    RecordsetModel m({{"Code", "code", {}},
                      {"Date", "TranDate", Format::VoucherDate},
                      {"Balance", "Bal", Money, Qt::AlignRight},
                      {"Missing", "NoSuchColumn", {}}});
    // Fields are matched by name without regard to case, not by position.
    m.setRows(Recordset(
        {"Bal", "CODE", "TranDate"},
        {{1234.5, "A01", "2026-07-15"}, {-2.0, "B02", QDate(2027, 1, 3)}, {QVariant(), "C03", QVariant()}}));

    EXPECT_EQ(m.rowCount(), 3);
    EXPECT_EQ(m.columnCount(), 4);
    // Row 0 holds its date as ISO text and row 1 as a QDate, yet both must come out day first.
    // Null values and the column without a matching field must give empty text.
    const struct
    {
        int row, column;
        QString text;
    } cells[] = {{0, 0, "A01"},    {0, 1, "15-07-2026"}, {0, 2, "1,234.50"}, {1, 1, "03-01-2027"},
                 {1, 2, "(2.00)"}, {2, 2, ""},           {2, 1, ""},         {0, 3, ""}};
    for (const auto& c : cells)
        EXPECT_EQ(m.index(c.row, c.column).data().toString(), c.text) << c.row << "," << c.column;

    EXPECT_EQ(m.index(0, 2).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(m.index(0, 0).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignLeft | Qt::AlignVCenter));
    EXPECT_EQ(m.headerData(2, Qt::Horizontal).toString(), "  Balance");
    EXPECT_FALSE(m.index(3, 0).isValid());
    EXPECT_FALSE(m.flags(m.index(0, 0)).testFlag(Qt::ItemIsEditable));
}

// A large recordset is shown as it stands: the rows follow its current view (a filter counts),
// new rows reset the model, and a far cell is formatted only when asked for.
TEST(RecordsetModelTest, FollowsTheRecordsetWithoutCopyingItsRows)
{
    RecordsetModel m({{"No.", "N", {}}, {"Qty", "Q", Format::Plain, Qt::AlignRight}});
    QSignalSpy reset(&m, &QAbstractItemModel::modelReset);

    QList<Recordset::Row> rows;
    rows.reserve(200000);
    for (int r = 0; r < 200000; ++r)
        rows << Recordset::Row{r, r / 4.0};
    Recordset big({"N", "Q"}, rows);
    m.setRows(big);
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(m.rowCount(), big.recordCount());
    // The last row holds 199999 / 4.0 = 49999.75.
    EXPECT_EQ(m.index(199999, 1).data().toString(), "49999.75");

    // Keeps the odd N: 100000 of the 200000 rows, the first being 1.
    big.setFilter([](const Recordset& rs, int i) { return rs.sourceValue(i, "N").toInt() % 2 == 1; });
    m.setRows(big);
    EXPECT_EQ(reset.count(), 2);
    EXPECT_EQ(m.rowCount(), 100000);
    EXPECT_EQ(m.index(0, 0).data().toString(), "1");

    m.setRows(Recordset());
    EXPECT_EQ(m.rowCount(), 0);
    EXPECT_FALSE(m.index(0, 0).data().isValid());
}
