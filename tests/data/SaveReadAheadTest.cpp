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
        QHash<QString, QSet<QString>> out;
        for (const QString& table : tables) {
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
            EXPECT_EQ(hits.value(table), int((after.value(table) - before.value(table)).size()));
        }
    }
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
        const QHash<QString, QSet<QString>> before = rowsOf(kept);
        save(line, c.in, c.out);
        const QHash<QString, int> hits = hitsOf(SaveReadAhead::statement(line));
        expectFoundAllWritten(kept, before, hits);
        // Not nothing on either side: the year, month, day (and third) of each.
        EXPECT_EQ(hits.value("StockBalances"), 3);
        EXPECT_EQ(hits.value("ItemStock"), 4);
        EXPECT_EQ(hits.value("LocationStock"), 4);
        EXPECT_EQ(hits.value("ItemTrade"), c.tradeRows);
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
        db.insert("SubTransactions", {"TranNo", "AccCode", "Debit", "Credit"},
                  {tranNo, c.account, c.debit > 0 ? QVariant(c.debit) : QVariant(),
                   c.credit > 0 ? QVariant(c.credit) : QVariant()});
        const QHash<QString, int> hits =
            hitsOf(SaveReadAhead::statement(SaveReadAhead::AccountLine{ctx.FYID, c.type, c.date, c.account}));
        expectFoundAllWritten(ledgerKept, before, hits);
        EXPECT_EQ(hits.value("AccBalances"), 3);
        EXPECT_EQ(hits.value("ixAccBalancesByPeriod"), 3);
        EXPECT_EQ(hits.value("AccTypeBalances"), 3);
        EXPECT_EQ(hits.value("AccPeriodTotals"), 4);
        EXPECT_EQ(hits.value("SubTransactions"), 1);
        EXPECT_EQ(hits.value("AccountLines"), 1);
    }
}

TEST_F(SaveReadAheadTest, ALineWithoutItemOrDateReadsNothingAndEveryOtherIsTold)
{
    QList<SaveReadAhead::StockLine> told;
    SaveReadAhead::watchStock([&](const SaveReadAhead::StockLine& l) { told << l; });
    SaveReadAhead::stockLine(db, {ctx.FYID, 32, ctx.FYStart, QString(), 1});
    SaveReadAhead::stockLine(db, {ctx.FYID, 32, QDate(), "A1", 1});
    SaveReadAhead::stockLine(db, {ctx.FYID, 32, ctx.FYStart, "A1", 1});
    SaveReadAhead::watchStock({});
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told[0].itemCode, "A1");
}

} // namespace
