/*
 * Builds the two opening reports, accounts and stock, from saved rows and reads the printed texts
 * back by item name. The data is entered out of print order and partly changed after saving, so
 * the checks show what the report sorts, sums and looks up for itself. column() flattens the pages
 * into one list per name, which lets a whole printed column be compared at once.
 */
#include "documents/opening/OpeningPrint.h"

#include "documents/common/VoucherTestData.h"
#include "documents/opening/OpeningStock.h"
#include "documents/opening/OpeningStore.h"
#include "documents/opening/OpeningTestData.h"
#include "documents/stock/StockTestData.h"
#include "support/DbFixture.h"

using namespace OpeningTestData;
using namespace Print;

namespace {

class OpeningPrintTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        // Needs the context that the base SetUp prepares, and fills in the values the headings and
        // footers print.
        setPrintContext(ctx);
    }
    qint64 opening() const { return *OpeningStore::openingTranNo(db, ctx.FYID); }
    // Texts come in page order; a name that is printed nowhere gives an empty list, so a missing
    // item fails the comparison.
    static QStringList column(const Document& d, const QString& name)
    {
        QStringList out;
        for (const Page& p : d.pages)
            for (const PageItem* i : p.named(name))
                out << i->text;
        return out;
    }
    // The locale is fixed to English so that the expected month name does not depend on the
    // machine's settings.
    QString asOn() const
    {
        return "As On " + QLocale(QLocale::English).toString(ctx.FYStart, "MMM dd, yyyy");
    }
};

} // namespace

// Main types and sub types with their balances and sides, two lines of one account, an even sub
// type, and a line whose account left the chart, which prints nowhere and counts in no total.
TEST_F(OpeningPrintTest, AccountsPrintUnderTheirTypesWithBalancesAndTotals)
{
    addParties(db);
    constexpr qint64 WalkIn = 12001001;
    OpeningStore::save(db, ctx, opening(),
                       {{0, Customer, "Alpha", 1000.0, std::nullopt},
                        {0, Vendor, "Beta", std::nullopt, 700.0},
                        {0, Cash, "Cash", 200.0, std::nullopt},
                        {0, Customer, "Alpha", 250.0, std::nullopt},
                        {0, WalkIn, "Walk-in", std::nullopt, 1250.0}},
                       {});
    // Inserted directly because the store refuses an account that is not in the chart. If it were
    // counted, the debit total would be 6,450 instead of 1,450.
    db.insert("SubTransactions", {"TranNo", "AccCode", "AccName", "Debit"},
              {opening(), 99001001, "Gone", 5000});
    // Renamed after the save, so the stored line still says Alpha and the printed name shows where
    // it was read from.
    db.exec("UPDATE AccLevel3 SET AccName = 'Alpha Traders Ltd' WHERE AccCode = ?", {Customer});

    const Document d = OpeningPrint::accounts(ctx, opening(), QDate(2026, 3, 1));
    ASSERT_EQ(d.pageCount(), 1);
    EXPECT_EQ(column(d, "CoName"), QStringList{"Acme Distributors"});
    EXPECT_EQ(column(d, "ReportDate"), QStringList{asOn()});
    EXPECT_EQ(column(d, "Text2"), (QStringList{"Cash", "Customers", "Vendors / Suppliers"}));
    // Customers come to 1,000 + 250 - 1,250 = 0, and an even balance is given the Debit side in
    // the next check.
    EXPECT_EQ(column(d, "Text7"), (QStringList{"200.00", "0.00", "700.00"}));
    EXPECT_EQ(column(d, "Text8"), (QStringList{"Debit", "Debit", "Credit"}));
    EXPECT_EQ(column(d, "Text11"), (QStringList{"Cash in Hand", "Trade Debtors", "Trade Creditors"}));
    // Lines print in account code order, not as entered, and the two lines of 12001002 stay apart.
    EXPECT_EQ(column(d, "Text4"), (QStringList{"10001001", "12001001", "12001002", "12001002", "21001002"}));
    EXPECT_EQ(column(d, "Text1").at(2), "Alpha Traders Ltd"); // the chart's name, not the line's
    // A credit line leaves its debit column blank instead of printing 0.00.
    EXPECT_EQ(column(d, "Text3"), (QStringList{"200.00", "", "1,000.00", "250.00", ""}));
    EXPECT_EQ(column(d, "Lbl1").value(0), "Debit Rs");
    EXPECT_EQ(column(d, "TtlLbl"), QStringList{"Totals  Rs"});
    // Debits are 200 + 1,000 + 250 and credits 700 + 1,250; the report prints both sums as they
    // are, though they differ.
    EXPECT_EQ(column(d, "Function1"), QStringList{"1,450.00"});
    EXPECT_EQ(column(d, "Function2"), QStringList{"1,950.00"});
    EXPECT_EQ(column(d, "PrintByLbl"), QStringList{"Printed By: Aslam"});
    EXPECT_EQ(column(d, "Label7"), QStringList{"Date 01-03-2026"});
}

// One location's lines by category in category and item order, with each category's sums and the
// report's total; another location's lines stay out.
TEST_F(OpeningPrintTest, StockPrintsTheChosenLocationByCategory)
{
    StockTestData::addMasters(db);
    // A second category, so that grouping and category order can be seen: it is added after the
    // masters yet prints first.
    db.exec("INSERT INTO StockLevel1 (CatID, CatName) VALUES ('AB', 'Abrasives')");
    db.exec("INSERT INTO StockLevel2 (SubCatID, SubCatName, CatID) VALUES ('AB01', 'Paper', 'AB')");
    db.exec("INSERT INTO StockLevel3 (ItemCode, ItemName, Unit, \"Status\", ValuationType, CatID, SubCatID) "
            "VALUES ('0003', 'Sandpaper', 'Pcs', 0, 1, 'AB', 'AB01')");
    // Leaves the discount unset, so a line's value is quantity times rate.
    auto line = [](const char* code, const char* name, double q, double rate) {
        OpeningStock::Line l;
        l[OpeningStock::Line::ItemCode] = code;
        l[OpeningStock::Line::ItemName] = name;
        l[OpeningStock::Line::Crtn] = q;
        l[OpeningStock::Line::Rate] = rate;
        return l;
    };
    // Entered as 0002, 0001, 0003 but printed as 0003, 0001, 0002, which shows that the report
    // does its own ordering.
    OpeningStock::save(
        db, opening(), StockTestData::MainStore,
        {line("0002", "Nail", 4, 2), line("0001", "Hammer", 10, 5), line("0003", "Sandpaper", 3, 1.5)});
    // 99 is unlike the other quantities, so a line leaking in from this location would show in the
    // column and in the sums.
    OpeningStock::save(db, opening(), StockTestData::BackStore, {line("0001", "Hammer", 99, 5)});

    const Document d = OpeningPrint::stock(ctx, opening(), StockTestData::MainStore, "Main Store");
    ASSERT_EQ(d.pageCount(), 1);
    EXPECT_EQ(column(d, "ReportDate"), QStringList{asOn()});
    EXPECT_EQ(column(d, "LocLbl"), QStringList{"Inventory Location: Main Store"});
    EXPECT_EQ(column(d, "CatName"), (QStringList{"Abrasives", "Hardware"}));
    EXPECT_EQ(column(d, "itemcode"), (QStringList{"0003", "0001", "0002"}));
    EXPECT_EQ(column(d, "stockin"), (QStringList{"3.00", "10.00", "4.00"}));
    EXPECT_EQ(column(d, "itemvalue"), (QStringList{"4.50", "50.00", "8.00"}));
    // Hardware adds 10 + 4 = 14, and below 50 + 8 = 58.
    EXPECT_EQ(column(d, "CatQty"), (QStringList{"3.00", "14.00"}));
    EXPECT_EQ(column(d, "CatValue"), (QStringList{"4.50", "58.00"}));
    EXPECT_EQ(column(d, "CLbl").value(0), "Cost Rs");
    EXPECT_EQ(column(d, "TtlLbl"), QStringList{"Total Value of Opening Inventory  Rs"});
    // The category values together: 4.50 + 58.00.
    EXPECT_EQ(column(d, "TotValue"), QStringList{"62.50"});
}
