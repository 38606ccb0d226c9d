/*
 * Tests that the save checks of a stock document stop at the first fault in a fixed order. Faults
 * are listed as a message paired with a change that provokes it, and expectOrder replays the list
 * against a database where number 1 is already taken. The order of the list is itself the
 * expectation, so moving an entry changes which message must come first. The last test covers
 * states that the checks let through.
 */
#include "documents/stock/StockDocumentChecks.h"

#include "documents/common/DocumentStore.h"
#include "documents/stock/StockDocumentPosting.h"
#include "documents/stock/StockTestData.h"
#include "support/DbFixture.h"

#include <QDateTime>

#include <functional>

namespace {

using Mode = StockDocument::Mode;
using StockTestData::BackStore;

class StockDocumentChecksTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        StockTestData::addMasters(db);
    }

    // The change gets the totals as well as the document because one fault lies in the totals
    // alone. Totals are taken before the faults are made and not worked out again, so altering the
    // document does not alter them.
    struct Fault
    {
        const char* message;
        std::function<void(StockDocument&, StockTotals&)> make;
    };

    // Number 1 of each type is taken; a valid document is number 2 of the year's first day.
    StockDocument valid(Mode mode) const
    {
        StockDocument d = StockTestData::document(mode, ctx.FYStart, {StockTestData::line("0001", 2, 5)});
        d.docNo = QStringLiteral("2");
        return d;
    }
    void takeNumberOne(Mode mode)
    {
        StockDocument d = StockTestData::document(mode, ctx.FYStart, {});
        const DocumentStore store(db, StockDocument::tranType(mode), ctx.FYID);
        store.save(
            StockDocumentPosting::post(d, d.totals("Rupees"), ctx, true, QDateTime::currentDateTime()));
    }

    // The faults in the chain's order. With faults i..n made at once (the later ones first, so
    // that an earlier fault of the same box wins) the save stops at fault i.
    void expectOrder(Mode mode, const QList<Fault>& faults)
    {
        takeNumberOne(mode);
        const DocumentStore store(db, StockDocument::tranType(mode), ctx.FYID);
        // Round i shows that fault i wins over the ones after it. With opening(), round 0 ends
        // with docNo "1" and a date before the year, and must report the duplicate number; round 1
        // leaves docNo empty and must report the early date; round 3 has a good date and an empty
        // number.
        for (int i = 0; i < faults.size(); ++i) {
            SCOPED_TRACE(faults[i].message);
            StockDocument d = valid(mode);
            StockTotals t = d.totals("Rupees");
            for (int j = int(faults.size()) - 1; j >= i; --j)
                faults[j].make(d, t);
            const std::optional<Refusal> stop = StockDocumentChecks::chain(d, t, ctx, store).firstStop();
            // A fatal check, since the next lines dereference stop.
            ASSERT_TRUE(stop);
            EXPECT_EQ(stop->message, QLatin1String(faults[i].message));
            EXPECT_EQ(stop->title, "Cannot Save");
        }
        StockDocument d = valid(mode);
        EXPECT_FALSE(StockDocumentChecks::chain(d, d.totals("Rupees"), ctx, store).firstStop());
        // The number it was saved under is its own when it is edited.
        d.docNo = QStringLiteral("1");
        // Number 1 is refused as a duplicate in the first round, so passing here depends on stored
        // naming the saved row. The query filters by type alone and relies on takeNumberOne having
        // saved the one document of that type.
        d.stored = StockDocument::Stored{
            db.scalar("SELECT TranNo FROM Transactions WHERE TranType = ?", {StockDocument::tranType(mode)})
                .toLongLong(),
            1};
        EXPECT_FALSE(StockDocumentChecks::chain(d, d.totals("Rupees"), ctx, store).firstStop());
    }

    // The dates are captured by value because the functions run after this method has returned.
    // They lie one day outside the year; the first day itself is valid, as valid() uses it.
    QList<Fault> opening() const
    {
        const QDate start = ctx.FYStart, end = ctx.FYEnd;
        return {
            {"This Serial No. already exists. Saving this would create duplicate values.",
             [](StockDocument& d, StockTotals&) { d.docNo = QStringLiteral("1"); }},
            {"Transaction date cannot be before starting date of financial year.",
             [start](StockDocument& d, StockTotals&) { d.date = start.addDays(-1); }},
            {"Transaction date cannot be after ending date of financial year.",
             [end](StockDocument& d, StockTotals&) { d.date = end.addDays(1); }},
            {"Serial number must be a numeric figure.",
             [](StockDocument& d, StockTotals&) { d.docNo.clear(); }},
        };
    }
    // An empty empId is refused, while the test builder's documents, which post EmpID 0, pass. The
    // tooLarge flag is set directly, so no huge lines are needed.
    static QList<Fault> closing()
    {
        return {
            {"Select a correct employee or leave it blank if you do not want to save an employee reference.",
             [](StockDocument& d, StockTotals&) { d.empId.reset(); }},
            {"The document total is too large.", [](StockDocument&, StockTotals& t) { t.tooLarge = true; }},
        };
    }
};

TEST_F(StockDocumentChecksTest, AnAdjustmentIsCheckedInItsOrder)
{
    for (const Mode mode : {Mode::Add, Mode::Reduce}) {
        SCOPED_TRACE(int(mode));
        QList<Fault> faults = opening();
        faults << Fault{"Select a correct location of inventory.",
                        [](StockDocument& d, StockTotals&) { d.location.reset(); }};
        faults << closing();
        expectOrder(mode, faults);
    }
}

// The three location faults build on each other. With all made, both locations are empty and the
// source is reported; without the first, the source is BackStore and the target empty; with only
// the last, both are BackStore and the clash is reported.
TEST_F(StockDocumentChecksTest, ATransferIsCheckedInItsOrder)
{
    QList<Fault> faults = opening();
    faults << Fault{"Select a correct location of inventory to transfer from.",
                    [](StockDocument& d, StockTotals&) { d.location.reset(); }}
           << Fault{"Select a correct location of inventory to transfer to.",
                    [](StockDocument& d, StockTotals&) { d.locationTo.reset(); }}
           << Fault{"Select a location of inventory to transfer to other than the one to transfer from.",
                    [](StockDocument& d, StockTotals&) {
                        d.location = BackStore;
                        d.locationTo = BackStore;
                    }};
    faults << closing();
    expectOrder(Mode::Transfer, faults);
}

TEST_F(StockDocumentChecksTest, NoLinesNoStockAndACancelledDocumentAreNoFaults)
{
    const DocumentStore store(db, 47, ctx.FYID);
    StockDocument d = valid(Mode::Reduce);
    d.lines = {StockTestData::line("0001", 5000, 5)}; // far more than is held
    d.cancelled = true;
    EXPECT_FALSE(StockDocumentChecks::chain(d, d.totals("Rupees"), ctx, store).firstStop());
    // The document stays cancelled here, so the empty list is tried together with that flag.
    d.lines.clear();
    EXPECT_FALSE(StockDocumentChecks::chain(d, d.totals("Rupees"), ctx, store).firstStop());
}

} // namespace
