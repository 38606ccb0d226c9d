/*
 * Saves documents straight into the database, then runs the read-ahead statements for the same
 * lines and compares what they find with what the save changed. Each case takes a snapshot of the
 * kept tables, writes its rows, and only then runs the lookup, so the rows just written are there
 * to be found. The number of hits per table must equal the number of new or changed rows, and
 * fixed counts guard against both being zero. The cases of a test share one database, so later
 * ones meet rows that earlier ones left.
 */
#include "data/SaveReadAhead.h"

#include "support/DbFixture.h"

#include <QHash>
#include <QSet>

namespace {

// What a read ahead of a line finds, set against what saving the line wrote: every kept row the
// save writes for the line's item must be one the read ahead looked up, or the first save of the
// day still waits on the disk for its pages.
class SaveReadAheadTest : public DbFixture
{
protected:
    const QStringList kept{"StockBalances", "ItemStock", "LocationStock", "ItemTrade"};
    const QStringList ledgerKept{"AccBalances", "AccTypeBalances", "AccPeriodTotals"};

    // Every row of each table, as text, to set the rows a save wrote against those it found.
    QHash<QString, QSet<QString>> rowsOf(const QStringList& tables) const
    {
        // A table without rows gets no entry here; value() then yields an empty set, so the
        // comparison still works.
        QHash<QString, QSet<QString>> out;
        for (const QString& table : tables) {
            // A table name cannot be bound as a parameter, so it is put into the text.
            const Recordset rs = db.query(QStringLiteral("SELECT * FROM %1").arg(table)); // our own names
            for (int r = 0; r < rs.recordCount(); ++r) {
                QStringList values;
                for (const QVariant& v : rs.row(r))
                    values << v.toString();
                out[table].insert(values.join(u'|'));
            }
        }
        return out;
    }
    // The rows a read ahead finds, by the table each names.
    QHash<QString, int> hitsOf(const std::pair<QString, QVariantList>& statement) const
    {
        const Recordset found = db.query(statement.first, statement.second);
        QHash<QString, int> hits;
        // The first column of each found row names the table or index it was looked up in, so
        // counting those names gives the hits for each.
        for (int r = 0; r < found.recordCount(); ++r)
            ++hits[found.value(r, 0).toString()];
        return hits;
    }
    // What the save gained or changed in each table, against what was found there.
    void expectFoundAllWritten(const QStringList& tables, const QHash<QString, QSet<QString>>& before,
                               const QHash<QString, int>& hits) const
    {
        const QHash<QString, QSet<QString>> after = rowsOf(tables);
        for (const QString& table : tables) {
            SCOPED_TRACE(table.toStdString());
            // Subtracting the old row texts leaves rows that are new or whose values changed. An
            // updated row counts once, because its old text is only in the earlier set; a deleted
            // row, or one rewritten with the same values, does not count.
            EXPECT_EQ(hits.value(table), int((after.value(table) - before.value(table)).size()));
        }
    }
    // Writes the document head first, since the stock line needs its TranNo. Callers pass one
    // quantity and leave the other at zero, which is stored as null, and the item value uses their
    // sum: a sale of 3 at 7.5 is worth 22.5.
    qint64 save(const SaveReadAhead::StockLine& line, double in, double out)
    {
        const qint64 tranNo =
            db.insert("Transactions", {"DocNo", "TranType", "FYID", "TranDate", "Cancel"},
                      {++number, line.tranType, line.fyid, line.date.toString(Qt::ISODate), 0});
        db.insert("StockFlow",
                  {"TranNo", "Serial", "ItemCode", "StockIn", "StockOut", "Rate", "ItemValue", "LocationID"},
                  {tranNo, 1, line.itemCode, in > 0 ? QVariant(in) : QVariant(),
                   out > 0 ? QVariant(out) : QVariant(), 7.5, 7.5 * (in + out), line.locationId});
        return tranNo;
    }
    // The last document number used. Each test gets its own fixture object, so numbering starts
    // again at 1.
    int number = 0;
};

TEST_F(SaveReadAheadTest, ItLooksUpEveryKeptRowTheLinesSaveWrites)
{
    const QDate start = ctx.FYStart;
    struct Case
    {
        const char* name;
        int type;
        QDate date;
        const char* item;
        int location;
        double in, out;
        int tradeRows; // the item trade's rows the save writes: sales and purchases only
    };
    // Offsets count from the first day of the year: with a start on the first of a month,
    // addDays(14) is the 15th and addDays(24) the 25th. The order matters, since the third case
    // repeats the second's day and item with a small letter and so meets the rows already written.
    const Case cases[] = {
        {"a sale in a month's second third, the item's first line", 32, start.addDays(14), "A1", 1, 0, 3, 3},
        {"a purchase in the last third", 22, start.addDays(24), "A1", 1, 12, 0, 3},
        {"a second purchase that day, in other letters", 22, start.addDays(24), "a1", 1, 4, 0, 3},
        {"a transfer in at another location, on the first", 45, start.addDays(31), "B2", 2, 5, 0, 0},
        {"a delivery challan on the tenth", 94, start.addDays(9), "B2", 2, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SaveReadAhead::StockLine line{ctx.FYID, c.type, c.date, c.item, c.location};
        // Must come before the save; taken later, the difference would be empty.
        const QHash<QString, QSet<QString>> before = rowsOf(kept);
        save(line, c.in, c.out);
        const QHash<QString, int> hits = hitsOf(SaveReadAhead::statement(line));
        expectFoundAllWritten(kept, before, hits);
        // Not nothing on either side: the year, month, day (and third) of each.
        EXPECT_EQ(hits.value("StockBalances"), 3);
        EXPECT_EQ(hits.value("ItemStock"), 4);
        EXPECT_EQ(hits.value("LocationStock"), 4);
        // A name that was not found reads as 0, which is what the transfer and the challan expect
        // here.
        EXPECT_EQ(hits.value("ItemTrade"), c.tradeRows);
        // These last two are not in the kept list, so the comparison above does not cover them and
        // only the fixed counts do.
        EXPECT_EQ(hits.value("ItemLines"), 1);
        EXPECT_EQ(hits.value("StockFlow"), 1);
    }
}

TEST_F(SaveReadAheadTest, ItLooksUpEveryKeptRowALedgerLineWrites)
{
    const QDate start = ctx.FYStart;
    struct Case
    {
        const char* name;
        int type;
        QDate date;
        qint64 account;
        double debit, credit;
    };
    // The first two cases share a day and type but use different accounts; the third returns to
    // the first account with another type, later in the month.
    const Case cases[] = {
        {"a customer's first sale, in a month's second third", 32, start.addDays(14), 12001001, 50, 0},
        {"the sales account on the same invoice's day", 32, start.addDays(14), 40001001, 0, 50},
        {"a journal line in the last third", 41, start.addDays(27), 12001001, 0, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QHash<QString, QSet<QString>> before = rowsOf(ledgerKept);
        const qint64 tranNo = db.insert("Transactions", {"DocNo", "TranType", "FYID", "TranDate", "Cancel"},
                                        {++number, c.type, ctx.FYID, c.date.toString(Qt::ISODate), 0});
        // The side that is zero is stored as null, as in the stock lines.
        db.insert("SubTransactions", {"TranNo", "AccCode", "Debit", "Credit"},
                  {tranNo, c.account, c.debit > 0 ? QVariant(c.debit) : QVariant(),
                   c.credit > 0 ? QVariant(c.credit) : QVariant()});
        // The struct passed chooses the statement: an AccountLine here, a StockLine in the test
        // before.
        const QHash<QString, int> hits =
            hitsOf(SaveReadAhead::statement(SaveReadAhead::AccountLine{ctx.FYID, c.type, c.date, c.account}));
        expectFoundAllWritten(ledgerKept, before, hits);
        EXPECT_EQ(hits.value("AccBalances"), 3);
        // This name is not in ledgerKept, so its lookups are checked by this count alone, the same
        // 3 as for AccBalances.
        EXPECT_EQ(hits.value("ixAccBalancesByPeriod"), 3);
        EXPECT_EQ(hits.value("AccTypeBalances"), 3);
        EXPECT_EQ(hits.value("AccPeriodTotals"), 4);
        EXPECT_EQ(hits.value("SubTransactions"), 1);
        EXPECT_EQ(hits.value("AccountLines"), 1);
    }
}

TEST_F(SaveReadAheadTest, ItLooksUpEveryRowADocumentAndItsPartyWriteAndFindsTheNewRowAtEachNewestEnd)
{
    const QStringList keptByDocument{"DayTotals",         "DayLineTotals",    "PartyTotals",
                                     "OpenItemsPartyDr",  "OpenItemsPartyCr", "OpenItemsPeriodDr",
                                     "OpenItemsPeriodCr", "OpenItemsEmpCr"};
    const QDate start = ctx.FYStart;
    struct Case
    {
        const char* name;
        int type;
        QDate date;
        qint64 party;
        // Chooses the side throughout the loop: true writes to AgingCr and expects the Cr names,
        // false the Dr ones.
        bool payable;
    };
    // The second case repeats the first's customer and day, so sums already kept are changed
    // rather than started; the last moves to another customer and a later month.
    const Case cases[] = {
        {"a customer's first sale", 32, start.addDays(14), 12001001, false},
        {"the same customer's second sale that day", 32, start.addDays(14), 12001001, false},
        {"a vendor's bill in the last third", 22, start.addDays(24), 21001001, true},
        {"a sale to another customer next month", 32, start.addDays(40), 12001002, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QHash<QString, QSet<QString>> before = rowsOf(keptByDocument);
        // Held apart from tranNo because some lookups below are expected to end at the document
        // number and others at the transaction's key.
        const qint64 docNo = ++number;
        // The head goes in first: the ledger, stock and aging rows that follow all carry its
        // tranNo.
        const qint64 tranNo =
            db.insert("Transactions",
                      {"DocNo", "TranType", "FYID", "TranDate", "Cancel", "partycode2", "tramount", "EmpID",
                       "D1", "D2"},
                      {docNo, c.type, ctx.FYID, c.date.toString(Qt::ISODate), 0, c.party, 100, 0, "", ""});
        const qint64 serial =
            db.insert("SubTransactions", {"TranNo", "AccCode", "Debit"}, {tranNo, c.party, 100});
        const qint64 flowId =
            db.insert("StockFlow", {"TranNo", "Serial", "ItemCode", "StockOut", "ItemValue", "LocationID"},
                      {tranNo, 1, "A1", 2, 100, 1});
        const QString aging = c.payable ? "AgingCr" : "AgingDr";
        const qint64 agingSerial = db.insert(
            aging, {"TranNo", "DocNo", "TranDate", "TranDate2", "PartyCode", "TranType", "TrAmount", "FYID"},
            {tranNo, docNo, c.date.toString(Qt::ISODate), c.date.toString(Qt::ISODate), c.party, c.type, 100,
             ctx.FYID});

        const auto document = SaveReadAhead::statement(SaveReadAhead::DocumentHead{ctx.FYID, c.type, c.date});
        const auto party =
            SaveReadAhead::statement(SaveReadAhead::PartyLine{ctx.FYID, c.type, c.date, c.party});
        // The document and its party are read ahead by two statements, so their hits are added by
        // name before being compared with everything the save wrote. Either statement alone could
        // fall short.
        QHash<QString, int> hits = hitsOf(document);
        for (auto [table, n] : hitsOf(party).asKeyValueRange())
            hits[table] += n;
        expectFoundAllWritten(keptByDocument, before, hits);
        const QString side = c.payable ? "Cr" : "Dr";
        // Not nothing on either side: the day's, the party's year, month and day, its sums.
        EXPECT_EQ(hits.value("DayTotals"), 1);
        EXPECT_EQ(hits.value("PartyTotals"), 3);
        EXPECT_EQ(hits.value("OpenItemsParty" + side), 1);
        EXPECT_EQ(hits.value("OpenItemsPeriod" + side), 2);

        // The document's own rows are the newest where each lookup reads: the pages read ahead are
        // those its save writes into.
        QHash<QString, QVariant> found;
        for (const auto& statement : {document, party}) {
            // The second column holds the key found at the newest end. Rows where it is null are
            // passed over, so they leave no entry, and if both statements give a key for one name
            // the party's wins.
            const Recordset rs = db.query(statement.first, statement.second);
            for (int r = 0; r < rs.recordCount(); ++r)
                if (!rs.value(r, 1).isNull())
                    found.insert(rs.value(r, 0).toString(), rs.value(r, 1));
        }
        // Maps each table or index to the key its lookup must end at. In the third case, the
        // vendor's bill with document number 3, the side is Cr, so OpenItemsCr, ixOpenItemsCrOpen
        // and ixAgingCrDocNo must all give 3, while ixAgingCrTranNo must give the tranNo.
        QHash<QString, qint64> expected{
            {"Transactions", tranNo},
            {"uxTransactionsNumber", docNo},
            {"ixTransactionsYearTypeDate", docNo},
            {"ixTransactionsYearDate", tranNo},
            {"ixTransactionsYearLines", tranNo},
            {"ixTransactionsEmpID", tranNo},
            {"ixTransactionsDue", tranNo},
            {"ixTransactionsPartyD1", tranNo},
            {"ixTransactionsPartyD2", tranNo},
            {"SubTransactions", serial},
            {"ixSubTransactionsTranNo", tranNo},
            {"StockFlow", flowId},
            {"ixStockFlowTranNo", tranNo},
            {"uxItemLinesFlowId", flowId},
            {"AccountLines", serial},
            {aging, agingSerial},
            {"ix" + aging + "TranNo", tranNo},
            {"ix" + aging + "Year", agingSerial},
            {"OpenItems" + side, docNo},
            {"ixOpenItems" + side + "Open", docNo},
            {c.payable ? "ixAgingCrDocNo" : "ixAgingDrParty", docNo},
        };
        // Two further lookups are expected on the receivable side only.
        if (!c.payable) {
            expected.insert("ixOpenItemsDrDated", docNo);
            expected.insert("ixOpenItemsDrYearDate", docNo);
        }
        for (auto [tree, key] : expected.asKeyValueRange()) {
            SCOPED_TRACE(tree.toStdString());
            // A name the lookups did not return reads as 0 and so fails against the document
            // number, which starts at 1. Names found but not listed in expected are not compared.
            EXPECT_EQ(found.value(tree).toLongLong(), key);
        }
    }
}

TEST_F(SaveReadAheadTest, ALineWithoutItemOrDateReadsNothingAndEveryOtherIsTold)
{
    QList<SaveReadAhead::StockLine> told;
    // The watcher keeps a reference to told, so it has to be taken off before told goes out of
    // scope; a later call would otherwise write into a destroyed list.
    SaveReadAhead::watchStock([&](const SaveReadAhead::StockLine& l) { told << l; });
    // The first two calls lack an item and a date in turn, and neither may reach the watcher. The
    // third differs only in having both, so it is the one told.
    SaveReadAhead::stockLine(db, {ctx.FYID, 32, ctx.FYStart, QString(), 1});
    SaveReadAhead::stockLine(db, {ctx.FYID, 32, QDate(), "A1", 1});
    SaveReadAhead::stockLine(db, {ctx.FYID, 32, ctx.FYStart, "A1", 1});
    SaveReadAhead::watchStock({});
    // Stops the test on a wrong count, since reading told[0] from an empty list would be out of
    // range. The watcher is already off by then.
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told[0].itemCode, "A1");
}

} // namespace
