/*
 * Checks the ledger calculation without a window, against sums a LedgerBook makes from the same
 * lines it wrote to the database. A ledger is built from account, year and optional period; its
 * figures give the opening amount, which is then handed to the row source so the running balance
 * can start from it. Rows are read through a paged model or directly as one page.
 */
#include "reports/ledgers/AccountLedger.h"

#include "reports/ledgers/LedgerBook.h"
#include "support/DbFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class AccountLedgerTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        book = LedgerBook::sample();
        book.write(db, ctx.FYID, ctx.FYStart);
    }
    LedgerBook book;
};

// The figures and every line against the fixture's own sums, for the year and for periods, by
// with pages small enough that the running balance crosses them.
TEST_F(AccountLedgerTest, FiguresAndRunningBalanceMatchIndependentSums)
{
    const qint64 cash = 10001001;
    // Offsets are days from the year's start and have no meaning when period is false. The
    // reversed case starts after it ends and must still agree with the book.
    const struct
    {
        const char* name;
        bool period;
        int from, to;
    } cases[] = {
        {"the year", false, 0, 0},
        {"from the year's start", true, 0, 400},
        {"a period inside the year", true, 6, 22},
        {"one day", true, 10, 10},
        {"a period without lines", true, 100, 120},
        {"a reversed period", true, 30, 6},
    };
    {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            AccountLedger::Params p;
            p.fyid = ctx.FYID;
            p.accCode = cash;
            p.period = c.period;
            p.from = ctx.FYStart.addDays(c.from);
            p.to = ctx.FYStart.addDays(c.to);
            const AccountLedger ledger(db, p);
            const LedgerBook::Expected e = book.expected(cash, c.period, c.from, c.to);

            const AccountLedger::Figures f = ledger.figures();
            EXPECT_EQ(f.broughtForward, e.broughtForward);
            // Amounts are doubles, so half a cent of difference is allowed.
            EXPECT_NEAR(f.opening, e.opening, 0.005);
            EXPECT_NEAR(f.debit, e.debit, 0.005);
            EXPECT_NEAR(f.credit, e.credit, 0.005);
            EXPECT_NEAR(f.closing(), e.opening + e.debit - e.credit, 0.005);

            // Pages ending inside a day, on its last line and across several days.
            for (const int pageSize : {1, 2, 3, 50}) {
                // With a page size of 1 every line begins a new page, so the balance must carry
                // over from the line before it.
                SCOPED_TRACE(pageSize);
                PagedRowsModel model({}, pageSize);
                model.setSource(ledger.source(f.opening));
                // Fetches until the source is exhausted, so the row count below is that of the
                // complete ledger.
                while (model.canFetchMore({}))
                    model.fetchMore({});
                ASSERT_EQ(model.rowCount(), e.listed.size());
                for (int r = 0; r < e.listed.size(); ++r) {
                    SCOPED_TRACE(r);
                    const LedgerBook::Line* l = e.listed[r];
                    EXPECT_EQ(model.value(r, "TranNo").toLongLong(), l->tranNo);
                    EXPECT_EQ(model.value(r, "Serial").toLongLong(), l->serial);
                    EXPECT_NEAR(model.value(r, "Balance").toDouble(), std::abs(e.running[r]), 0.005);
                    // The balance column has no sign; the side is told here, and nil counts as
                    // debit.
                    EXPECT_EQ(model.value(r, "Status").toString(), e.running[r] < 0 ? "Credit" : "Debit");
                    EXPECT_EQ(model.value(r, "Debit").isNull(), l->debit == 0);
                }
            }
        }
    }
}

TEST_F(AccountLedgerTest, LinesCarryTheirReferences)
{
    AccountLedger::Params p;
    p.fyid = ctx.FYID;
    p.accCode = 10001001;
    p.period = true;
    p.from = p.to = ctx.FYStart.addDays(10);
    // Starts at the first line, with a limit above the two lines this day holds.
    const QList<PagedRowsModel::Row> rows = AccountLedger(db, p).page(nullptr, 10);
    ASSERT_EQ(rows.size(), 2);
    using F = AccountLedger::Field;
    EXPECT_EQ(rows[0][F::TranRefShort].toString(), "CR 3") << "posted first, listed first";
    EXPECT_EQ(rows[0][F::TranRefLong].toString(), "Customer Receipt No. 3");
    EXPECT_EQ(rows[1][F::TranRefShort].toString(), "SI 7");
    // The number of "SI 7" padded with zeros to five digits.
    EXPECT_EQ(rows[1][F::D1].toString(), "00007");
    EXPECT_EQ(rows[1][F::TranType].toInt(), 32);
    // Rows carry the date as ISO text, not in a display format.
    EXPECT_EQ(rows[1][F::TranDate].toString(), ctx.FYStart.addDays(10).toString(Qt::ISODate));
}

} // namespace
