/*
 * Return presses on a grid of two rows and four columns, with column 2 hidden, must lead along the
 * visible cells and then down a row.
 */
#include "ui/GridKeys.h"

#include <QApplication>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

TEST(GridKeysTest, EnterWalksTheShownCellsRowByRow)
{
    QTableWidget grid(2, 4);
    GridKeys::install(&grid);
    grid.setColumnHidden(2, true);
    grid.show();
    QApplication::setActiveWindow(&grid);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
    grid.setFocus();
    grid.setCurrentCell(0, 0);

    QList<QPair<int, int>> walked;
    // Five moves reach (1, 3), the sixth press has nowhere to go.
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(&grid, Qt::Key_Return);
        walked << qMakePair(grid.currentRow(), grid.currentColumn());
    }
    const QList<QPair<int, int>> expected{{0, 1}, {0, 3}, {1, 0}, {1, 1}, {1, 3}, {1, 3}};
    EXPECT_EQ(walked, expected) << "the hidden column is passed over; the last cell stays";
}
