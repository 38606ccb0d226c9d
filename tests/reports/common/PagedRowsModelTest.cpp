#include "reports/common/PagedRowsModel.h"

#include "data/Database.h"

#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// 1,234 lines keyed by (day, serial) as a ledger is, with amounts that swing the running
// balance both ways; the fetch seeks by key as an indexed query does and counts its calls.
struct Lines
{
    QList<PagedRowsModel::Row> rows;
    int fetches = 0;
    int failFrom = -1; // the fetch that fails, counting from 0

    Lines()
    {
        for (int i = 0; i < 1234; ++i)
            rows.append({i / 7, 1000 - i, (i % 5 == 0 ? -3.0 : 1.0) * (i % 13 + 1), QVariant()});
        std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
            return std::pair(a[0].toInt(), a[1].toInt()) < std::pair(b[0].toInt(), b[1].toInt());
        });
    }

    PagedRowsModel::Source source(double opening)
    {
        PagedRowsModel::Source s;
        s.fields = {"Day", "Serial", "Amount", "Balance"};
        s.fetch = [this](const PagedRowsModel::Row* after, int limit) {
            if (fetches++ == failFrom)
                throw DbError("database is locked");
            auto it = rows.cbegin();
            if (after)
                it = std::upper_bound(rows.cbegin(), rows.cend(), *after, [](const auto& key, const auto& r) {
                    return std::pair(key[0].toInt(), key[1].toInt()) < std::pair(r[0].toInt(), r[1].toInt());
                });
            QList<PagedRowsModel::Row> page;
            for (; it != rows.cend() && page.size() < limit; ++it)
                page.append(*it);
            return page;
        };
        s.step = [](PagedRowsModel::Row& r, QVariant& carry) {
            carry = carry.toDouble() + r[2].toDouble();
            r[3] = carry;
        };
        s.carry = opening;
        return s;
    }

    // The running balance after each line, summed independently.
    QList<double> balances(double opening) const
    {
        QList<double> out;
        for (const auto& r : rows)
            out.append(opening += r[2].toDouble());
        return out;
    }
};

TEST(PagedRowsModelTest, RunningFiguresHoldAcrossPagesAndPagesReadAgain)
{
    Lines lines;
    PagedRowsModel model({{"Balance", "balance", "0.00;(0.00)", Qt::AlignRight}}, 10);
    model.setSource(lines.source(50));
    EXPECT_EQ(model.rowCount(), 10) << "only the first page is read";
    while (model.canFetchMore({}))
        model.fetchMore({});
    ASSERT_EQ(model.rowCount(), lines.rows.size());
    EXPECT_EQ(model.heldPages(), PagedRowsModel::KeptPages) << "pages scrolled past are let go";

    const QList<double> expected = lines.balances(50);
    for (const int r : {0, 9, 10, 11, 777, 1233, 5, 1200}) { // back and forth: pages read again
        SCOPED_TRACE(r);
        EXPECT_NEAR(model.value(r, "Balance").toDouble(), expected[r], 1e-9);
        EXPECT_EQ(model.value(r, "serial"), lines.rows[r][1]);
    }
    EXPECT_NEAR(model.carry().toDouble(), expected.last(), 1e-9);
    EXPECT_EQ(model.index(0, 0).data().toString(), QString::number(expected[0], 'f', 2));

    // Print and export read the same run again from its start.
    QList<double> again;
    model.forEach([&again](const PagedRowsModel::Row& r) {
        again.append(r[3].toDouble());
        return true;
    });
    ASSERT_EQ(again.size(), expected.size());
    for (int i = 0; i < again.size(); ++i)
        ASSERT_NEAR(again[i], expected[i], 1e-9) << i;
}

TEST(PagedRowsModelTest, TheGridReadsOnlyWhatItScrollsTo)
{
    Lines lines;
    PagedRowsModel model({{"Day", "Day", "", Qt::AlignLeft}, {"Balance", "Balance", "", Qt::AlignRight}});
    model.setSource(lines.source(0));
    QTableView view;
    view.resize(400, 300);
    view.setModel(&model);
    view.show();
    QTest::qWait(20);
    EXPECT_EQ(model.rowCount(), PagedRowsModel::DefaultPageSize);
    const int before = lines.fetches;
    for (int i = 0; i < 20 && model.canFetchMore({}); ++i) {
        view.scrollToBottom();
        QCoreApplication::processEvents();
    }
    EXPECT_GT(lines.fetches, before);
    EXPECT_EQ(model.rowCount(), lines.rows.size());
    EXPECT_FALSE(model.canFetchMore({}));
}

TEST(PagedRowsModelTest, AFailureWhileScrollingIsToldAndTheGridStops)
{
    Lines lines;
    PagedRowsModel model({{"Day", "Day", "", Qt::AlignLeft}}, 100);
    lines.failFrom = 0;
    EXPECT_THROW(model.setSource(lines.source(0)), DbError) << "the run's own failure goes to its caller";
    EXPECT_EQ(model.rowCount(), 0);

    lines.failFrom = 3;
    lines.fetches = 0;
    model.setSource(lines.source(0));
    QSignalSpy failed(&model, &PagedRowsModel::failed);
    while (model.canFetchMore({}))
        model.fetchMore({});
    EXPECT_EQ(model.rowCount(), 300);
    ASSERT_EQ(failed.size(), 1);
    EXPECT_EQ(failed[0][0].toString(), "database is locked");
}

// A page let go that cannot be read again: told once, after the read, and its rows show they were
// not read rather than empty figures; the other pages read on, and each failed read is told.
TEST(PagedRowsModelTest, APageThatCannotBeReadAgainIsToldOnceAndShowsUnread)
{
    Lines lines;
    PagedRowsModel model(
        {{"Day", "Day", "", Qt::AlignLeft}, {"Balance", "balance", "0.00;(0.00)", Qt::AlignRight}}, 10);
    model.setSource(lines.source(0));
    while (model.canFetchMore({}))
        model.fetchMore({});
    QSignalSpy failed(&model, &PagedRowsModel::failed);
    const QList<double> expected = lines.balances(0);

    lines.failFrom = lines.fetches; // the next read fails: the first page's, let go long ago
    for (int paints = 0; paints < 3; ++paints)
        for (int c = 0; c < 2; ++c)
            EXPECT_EQ(model.index(3, c).data().toString(), PagedRowsModel::Unread) << c;
    EXPECT_TRUE(model.row(3).isEmpty());
    EXPECT_TRUE(model.isUnread(9));
    EXPECT_EQ(lines.fetches, lines.failFrom + 1) << "a page that failed is not read again at every paint";
    EXPECT_TRUE(failed.isEmpty()) << "told once the paint is over";
    QCoreApplication::processEvents();
    ASSERT_EQ(failed.size(), 1);
    EXPECT_TRUE(failed[0][0].toString().endsWith("\n\ndatabase is locked"))
        << failed[0][0].toString().toStdString();

    // The next page let go reads as usual; a held page is not touched.
    for (const int r : {10, 1230}) {
        EXPECT_FALSE(model.isUnread(r));
        EXPECT_NE(model.index(r, 1).data().toString(), PagedRowsModel::Unread);
        EXPECT_NEAR(model.value(r, "Balance").toDouble(), expected[r], 1e-9);
    }
    // Another failed read is told in its turn.
    lines.failFrom = lines.fetches;
    EXPECT_EQ(model.index(25, 0).data().toString(), PagedRowsModel::Unread);
    QCoreApplication::processEvents();
    EXPECT_EQ(failed.size(), 2);

    // A new run reads its pages afresh.
    model.setSource(lines.source(0));
    EXPECT_FALSE(model.isUnread(3));
    EXPECT_NEAR(model.value(3, "Balance").toDouble(), expected[3], 1e-9);
}

// A source that reads in its own units (whole orders): pages of any length, a short one not the
// end; the grid fetches until an empty page, and a page let go is found again by its own length.
TEST(PagedRowsModelTest, PagesOfAnyLengthEndOnAnEmptyOneAndAreReadAgainWhereTheyStand)
{
    constexpr int Pages = 120;
    QList<PagedRowsModel::Row> all; // page, row in page
    for (int p = 0; p < Pages; ++p)
        for (int i = 0; i < (p * 5) % 9; ++i) // 0 to 8 rows, an empty page among them
            all.append({p, i});
    int fetches = 0;
    PagedRowsModel::Source s;
    s.fields = {"Page", "Row"};
    s.anyLength = true;
    s.fetch = [&](const PagedRowsModel::Row* after, int) {
        ++fetches;
        int p = after ? after->value(0).toInt() + 1 : 0;
        QList<PagedRowsModel::Row> page;
        for (; p < Pages && page.isEmpty(); ++p)
            for (const auto& r : all)
                if (r[0].toInt() == p)
                    page.append(r);
        return page;
    };
    PagedRowsModel model({{"Row", "Row", "", Qt::AlignLeft}}, 10);
    model.setSource(s);
    EXPECT_EQ(model.rowCount(), 5) << "only the first page with rows is read";
    while (model.canFetchMore({}))
        model.fetchMore({});
    ASSERT_EQ(model.rowCount(), all.size());
    EXPECT_TRUE(model.atEnd());
    EXPECT_EQ(model.heldPages(), PagedRowsModel::KeptPages);

    for (const int r : {0, 4, 5, int(all.size()) - 1, 17, 333, 1, 200}) {
        SCOPED_TRACE(r);
        EXPECT_EQ(model.row(r), all[r]);
    }
    QList<PagedRowsModel::Row> again;
    model.forEach([&again](const PagedRowsModel::Row& r) {
        again.append(r);
        return true;
    });
    EXPECT_EQ(again, all);
}

} // namespace
