// Clearing the year in use.
#include "shell/ClearTransactions.h"
#include "data/KeptBalances.h"

#include "data/FinancialYearStore.h"
#include "support/DbFixture.h"
#include "ui/OneShotTimer.h"

#include <QPushButton>

namespace {

using Rows = QList<Recordset::Row>;

// SetUp fills the year in use and the year after it with documents, so a test can clear one year
// and see whether the other kept its rows. The helpers insert straight into the tables, and the
// tests compare snapshots of whole rows taken before and after the click on the window's button.
class ClearTransactionsTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        // The context holds just the timer's address, so it is set here, before a window is built
        // on ctx. The tests then ask the timer whether the clearing armed it.
        ctx.TodayTimer = &todayTimer;
        nextYear = FinancialYearStore::addYear(db, ctx.FYEnd.addDays(1), ctx.FYEnd.addYears(1), 1);
        // Both headers exist once the base fixture has run. The clearing must replace the opening
        // (type 11) and keep the closing (type 51), so their numbers are looked up here to hang
        // lines on them and to find them again later.
        oldOpening = header(ctx.FYID, 11);
        closing = header(ctx.FYID, 51);

        // The year in use: opening balances of every kind, documents of many types, one cancelled.
        const QDate day = ctx.FYStart.addDays(10);
        sub(oldOpening, 11001001, 500.0, true);
        stock(oldOpening, 12.0, true);
        agingDr(oldOpening, ctx.FYID, 9, day);
        invoice = doc(ctx.FYID, 32, 1, day);
        sub(invoice, 12001001, 300.0, true);
        stock(invoice, 2.0, false);
        agingDr(invoice, ctx.FYID, 1, day);
        const qint64 purchase = doc(ctx.FYID, 22, 1, day);
        stock(purchase, 20.0, true);
        agingCr(purchase, ctx.FYID, day);
        const qint64 receipt = doc(ctx.FYID, 38, 1, day);
        sub(receipt, 11001001, 300.0, true);
        agingDr(receipt, ctx.FYID, 1, day);
        stock(doc(ctx.FYID, 93, 1, day), 3.0, false);
        stock(doc(ctx.FYID, 94, 1, day), 3.0, false);
        // Cancelled documents have to go as well; otherwise the year would be left with three
        // headers instead of two.
        stock(doc(ctx.FYID, 32, 2, day, true), 1.0, false);
        // A statement run re-valued and re-dated the closing transaction.
        db.exec("UPDATE SubTransactions SET Debit = 480.5 WHERE TranNo = ? AND Debit IS NOT NULL", {closing});
        // Each update touches just the lines whose own column is filled, so a debit line gains no
        // credit and a credit line no debit. The changed amounts and date let a test notice a
        // closing that was rebuilt instead of kept.
        db.exec("UPDATE SubTransactions SET Credit = 480.5 WHERE TranNo = ? AND Credit IS NOT NULL",
                {closing});
        db.exec("UPDATE Transactions SET TranDate = ? WHERE TranNo = ?",
                {day.toString(Qt::ISODate), closing});

        // The next year: its own documents, and an opening invoice that refers to an invoice of
        // the year in use.
        const qint64 nextOpening = header(nextYear, 11);
        // This row has the same DocNo, party, date and amount as the invoice row of the year in
        // use. Only TranNo and FYID tell them apart, so a clearing that matched on the document
        // number would wrongly take it along.
        agingDr(nextOpening, nextYear, 1, day);
        const qint64 nextInvoice = doc(nextYear, 32, 1, ctx.FYEnd.addDays(5));
        sub(nextInvoice, 12001001, 75.0, true);
        stock(nextInvoice, 1.0, false);
        agingDr(nextInvoice, nextYear, 1, ctx.FYEnd.addDays(5));
        agingCr(doc(nextYear, 22, 1, ctx.FYEnd.addDays(6)), nextYear, ctx.FYEnd.addDays(6));
    }

    qint64 header(int fyid, int type) const
    {
        // A null or invalid QVariant converts to 0, which is why the test of the empty year also
        // checks that the number it gets is not 0.
        return db.scalar("SELECT TranNo FROM Transactions WHERE FYID = ? AND TranType = ?", {fyid, type})
            .toLongLong();
    }

    qint64 doc(int fyid, int type, int docNo, const QDate& day, bool cancelled = false)
    {
        // Writes the header alone and returns its TranNo, which the line and aging helpers need to
        // attach their rows.
        return db.insert(
            "Transactions", {"DocNo", "TranDate", "DueDate", "TranType", "FYID", "UserAdded", "Cancel"},
            {docNo, day.toString(Qt::ISODate), day.toString(Qt::ISODate), type, fyid, 1, cancelled ? 1 : 0});
    }
    void sub(qint64 tranNo, qint64 account, double amount, bool debit)
    {
        // Only one of the two amount columns is named in the insert, so a line made here is
        // one-sided.
        db.insert("SubTransactions", {"TranNo", "AccCode", "AccName", "Desc", debit ? "Debit" : "Credit"},
                  {tranNo, account, "Account", "Line", amount});
    }
    void stock(qint64 tranNo, double qty, bool in)
    {
        db.insert("StockFlow",
                  {"TranNo", "Serial", "ItemCode", "ItemName", "Crtn", in ? "StockIn" : "StockOut"},
                  {tranNo, 1, "1001001", "Soap", qty, qty});
    }
    void agingDr(qint64 tranNo, int fyid, int docNo, const QDate& day)
    {
        // The document number is passed apart from tranNo because an aging row may name a document
        // other than the one it hangs on: the row on the old opening names document 9.
        db.insert(
            "AgingDr", {"TranNo", "DocNo", "TranDate", "TranDate2", "PartyCode", "TrAmount", "FYID"},
            {tranNo, docNo, day.toString(Qt::ISODate), day.toString(Qt::ISODate), 12001001, 300.0, fyid});
    }
    void agingCr(qint64 tranNo, int fyid, const QDate& day)
    {
        db.insert("AgingCr", {"TranNo", "DocNo", "VendorInvNo", "TranDate", "PartyCode", "TrAmount", "FYID"},
                  {tranNo, 1, "V-77", day.toString(Qt::ISODate), 21001001, 1000.0, fyid});
    }

    Rows rows(const QString& sql, const QVariantList& params = {}) const
    {
        // Copies the result into a plain list, so that two whole results can be compared with a
        // single EXPECT_EQ.
        const Recordset r = db.query(sql, params);
        Rows out;
        for (int i = 0; i < r.recordCount(); ++i)
            out << r.row(i);
        return out;
    }
    // Every row of the five document tables.
    Rows everything() const
    {
        Rows out;
        // FinancialYear is read along with the document tables, so a changed year row counts as a
        // difference too. The fixed sort orders make two snapshots comparable, as SQL promises no
        // order without them.
        for (const char* sql :
             {"SELECT * FROM Transactions ORDER BY TranNo", "SELECT * FROM SubTransactions ORDER BY Serial",
              "SELECT * FROM StockFlow ORDER BY FlowId", "SELECT * FROM AgingDr ORDER BY Serial",
              "SELECT * FROM AgingCr ORDER BY Serial", "SELECT * FROM FinancialYear ORDER BY FYID"})
            out += rows(QString::fromLatin1(sql));
        return out;
    }
    // The rows of a year: headers, their lines, and the year's open-invoice rows.
    Rows yearRows(int fyid) const
    {
        // Lines are reached through the FYID of their header, while the aging tables are filtered
        // by their own FYID. A line whose header is gone therefore drops out of this list.
        const QString lines =
            QStringLiteral(" WHERE TranNo IN (SELECT TranNo FROM Transactions WHERE FYID = ?)");
        return rows("SELECT * FROM Transactions WHERE FYID = ? ORDER BY TranNo", {fyid}) +
               rows("SELECT * FROM SubTransactions" + lines + " ORDER BY Serial", {fyid}) +
               rows("SELECT * FROM StockFlow" + lines + " ORDER BY FlowId", {fyid}) +
               rows("SELECT * FROM AgingDr WHERE FYID = ? ORDER BY Serial", {fyid}) +
               rows("SELECT * FROM AgingCr WHERE FYID = ? ORDER BY Serial", {fyid});
    }

    void open()
    {
        window = std::make_unique<ClearTransactions>(ctx);
        window->show();
        clearButton = window->findChild<QPushButton*>("ClearBttn");
        // ASSERT_NE leaves the function with a plain return, so open() has to return void.
        ASSERT_NE(clearButton, nullptr);
    }

    // The callback is empty because the tests ask only whether the timer is armed. It is declared
    // before window and so destroyed after it.
    OneShotTimer todayTimer{2000, [] {}};
    int nextYear = 0;
    qint64 oldOpening = 0, closing = 0, invoice = 0;
    std::unique_ptr<ClearTransactions> window;
    QPushButton* clearButton = nullptr;
};

TEST_F(ClearTransactionsTest, ClearingLeavesTheClosingTransactionAndANewEmptyOpening)
{
    const Rows nextYearBefore = yearRows(nextYear);
    const Rows closingLinesBefore =
        rows("SELECT * FROM SubTransactions WHERE TranNo = ? ORDER BY Serial", {closing});
    const Rows closingBefore = rows("SELECT * FROM Transactions WHERE TranNo = ?", {closing});
    // The maximum is taken over both years, so a larger number can belong only to a row inserted
    // by the clearing.
    const qint64 highest = db.scalar("SELECT MAX(TranNo) FROM Transactions").toLongLong();
    const Rows yearsBefore = rows("SELECT * FROM FinancialYear ORDER BY FYID");
    open();

    // No answer was set beforehand, and the question then counts as answered with yes.
    clearButton->click();

    ASSERT_EQ(msgs.calls().size(), 1);
    EXPECT_EQ(msgs.calls()[0].title, "Confirmation");
    EXPECT_EQ(msgs.calls()[0].text,
              "Are you sure, you want to clear your transactions? This is an irreversible "
              "process and you would not be able to recover your transactions once cleared.");
    EXPECT_EQ(msgs.calls()[0].buttons, Msg::Buttons::YesNo);
    EXPECT_EQ(msgs.calls()[0].icon, Msg::Icon::None);

    const Recordset left = db.query("SELECT * FROM Transactions WHERE FYID = ? ORDER BY TranNo", {ctx.FYID});
    ASSERT_EQ(left.recordCount(), 2);
    EXPECT_EQ(rows("SELECT * FROM Transactions WHERE TranNo = ?", {closing}), closingBefore)
        << "the closing transaction keeps its number, date and values";
    EXPECT_EQ(rows("SELECT * FROM SubTransactions WHERE TranNo = ? ORDER BY Serial", {closing}),
              closingLinesBefore);

    const qint64 newOpening = header(ctx.FYID, 11);
    EXPECT_GT(newOpening, highest) << "a new opening transaction, not the old one";
    const Recordset o = db.query("SELECT * FROM Transactions WHERE TranNo = ?", {newOpening});
    EXPECT_EQ(o.value(0, "DocNo").toInt(), 1);
    EXPECT_EQ(o.value(0, "Desc").toString(), "Opening Balance");
    // The opening is dated one day ahead of the year: a year that starts on 1 July has it on 30
    // June.
    EXPECT_EQ(o.value(0, "TranDate").toString(), ctx.FYStart.addDays(-1).toString(Qt::ISODate));
    EXPECT_EQ(o.value(0, "DueDate").toString(), ctx.FYStart.addDays(-1).toString(Qt::ISODate));
    EXPECT_EQ(o.value(0, "UserAdded").toInt(), ctx.AppUser);
    EXPECT_EQ(o.value(0, "Cancel").toInt(), 0);

    const QString inYear =
        QStringLiteral(" WHERE TranNo IN (SELECT TranNo FROM Transactions WHERE FYID = ?)");
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM StockFlow" + inYear, {ctx.FYID}).toInt(), 0);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM SubTransactions" + inYear, {ctx.FYID}).toInt(), 2)
        << "only the two closing lines";
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM AgingDr WHERE FYID = ?", {ctx.FYID}).toInt(), 0);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM AgingCr WHERE FYID = ?", {ctx.FYID}).toInt(), 0);
    // The counts above go through headers that still exist, so lines left behind by a deleted
    // header would escape them. This loop looks for such orphans in both years.
    for (const char* table : {"SubTransactions", "StockFlow", "AgingDr", "AgingCr"})
        EXPECT_EQ(
            db.scalar(QStringLiteral(
                          "SELECT COUNT(*) FROM %1 WHERE TranNo NOT IN (SELECT TranNo FROM Transactions)")
                          .arg(QLatin1String(table)))
                .toInt(),
            0)
            << table << " keeps no line of a removed document";

    // The kept balances hold the closing lines only, and are kept again afterwards.
    EXPECT_TRUE(KeptBalances::check(db).isEmpty());
    EXPECT_TRUE(KeptBalances::present(db));
    EXPECT_EQ(
        db.scalar("SELECT SUM(Lines) FROM AccBalances WHERE Grain = 0 AND FYID = ?", {ctx.FYID}).toInt(), 2);
    // SUM over no rows is NULL, and COALESCE turns it into 0, so the check holds whether the
    // balance rows are gone or count no lines.
    EXPECT_EQ(
        db.scalar("SELECT COALESCE(SUM(Lines), 0) FROM StockBalances WHERE FYID = ?", {ctx.FYID}).toInt(), 0);

    EXPECT_EQ(yearRows(nextYear), nextYearBefore) << "another year stays untouched";
    EXPECT_EQ(rows("SELECT * FROM FinancialYear ORDER BY FYID"), yearsBefore);

    EXPECT_TRUE(todayTimer.isArmed()) << "the dashboard figures are recomputed";
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(msgs.calls().size(), 1) << "no message reports the result";
}

TEST_F(ClearTransactionsTest, AYearWithoutDocumentsStillGetsANewOpening)
{
    // The context is moved to the next year before open(), because the window is built on it.
    ctx.FYID = nextYear;
    ctx.FYStart = ctx.FYEnd.addDays(1);
    db.exec("DELETE FROM Transactions WHERE FYID = ? AND TranType NOT IN (11, 51)", {nextYear});
    // The opening invoice hangs on the type 11 header, which the delete above spares, so its row
    // is removed separately.
    db.exec("DELETE FROM AgingDr WHERE FYID = ?", {nextYear});
    const qint64 before = header(nextYear, 11);
    open();
    clearButton->click();
    const qint64 after = header(nextYear, 11);
    EXPECT_NE(after, 0);
    EXPECT_GT(after, before);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Transactions WHERE FYID = ?", {nextYear}).toInt(), 2);
    EXPECT_TRUE(todayTimer.isArmed());
}

TEST_F(ClearTransactionsTest, NoLeavesEverythingAndTheWindowOpen)
{
    const Rows before = everything();
    open();
    // The answer must be in place before the click, because the question is asked while click()
    // runs.
    msgs.answer(Msg::Answer::No);
    clearButton->click();
    EXPECT_EQ(msgs.calls().size(), 1);
    EXPECT_EQ(everything(), before);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(todayTimer.isArmed());
}

// The clearing is one piece of work: a failure at any step leaves every row in place.
TEST_F(ClearTransactionsTest, FailureAtAnyStepLeavesEverything)
{
    const Rows before = everything();
    open();
    const struct
    {
        const char* step;
        // The part of CREATE TRIGGER between the name and BEGIN; it picks the statement that
        // fails.
        const char* trigger;
    } steps[] = {
        {"removing documents", "BEFORE DELETE ON Transactions WHEN OLD.TranType = 94"},
        {"removing open bills", "BEFORE DELETE ON AgingCr"},
        {"writing the new opening", "BEFORE INSERT ON Transactions"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        msgs.clear();
        // In SQLite, RAISE(ABORT) undoes the failing statement but leaves the surrounding
        // transaction open. Rows deleted by earlier statements return only if the clearing rolls
        // back, and the snapshot comparison below checks that.
        db.exec(QStringLiteral("CREATE TRIGGER failStep %1 BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                    .arg(s.trigger));
        clearButton->click();
        // Each round creates a trigger of the same name, so this one has to go before the next
        // round, which must also fail at its own step alone.
        db.exec("DROP TRIGGER failStep");
        ASSERT_EQ(msgs.calls().size(), 2) << "the question, then the failure";
        EXPECT_TRUE(msgs.calls()[1].text.contains("disk full"));
        EXPECT_EQ(everything(), before);
        EXPECT_FALSE(todayTimer.isArmed());
        EXPECT_TRUE(window->isVisible());
    }
}

} // namespace
