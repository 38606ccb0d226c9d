#include "data/KeptBalances.h"
#include "documents/cash/ReceiptPaymentChecks.h"
#include "documents/cash/ReceiptPaymentPosting.h"
#include "documents/common/DocumentStore.h"
#include "documents/common/PartyBalance.h"
#include "documents/common/PendingQuery.h"
#include "documents/common/StockInfo.h"
#include "documents/invoicing/Conversion.h"
#include "documents/invoicing/OrderChallanPosting.h"
#include "documents/opening/OpeningStock.h"
#include "documents/opening/OpeningStore.h"
#include "documents/returns/ReturnChecks.h"
#include "documents/returns/ReturnPosting.h"
#include "reports/orders/OrderTracking.h"
#include "reports/statements/BalanceSheetReport.h"
#include "stock/ClosingStock.h"
#include "reports/statements/IncomeStatementReport.h"
#include "reports/statements/TrialBalance.h"
#include "stock/CostJob.h"
#include "shell/InventorySettingsStore.h"
#include "stock/StockMoves.h"
#include "support/DbFixture.h"

#include <QDateTime>
#include <QMap>

// A distributor's first month, entered as a new user enters it, through the logic the windows
// call: opening balances with stock, a sale order delivered on a challan and invoiced from the
// challan, part of it returned, part of the invoice received. Every expected figure is worked out
// by hand in the comments, never taken from the code under test. The month runs under either
// stock setting: the goods leave stock on the invoice or on the challan, and the figures are the
// same.

namespace {

constexpr qint64 Customer = 12001002;
constexpr qint64 Capital = 32002001;
constexpr qint64 Cash = 10001001;
constexpr int Receivables = 120; // the customers' main type
constexpr int MainStore = 1;
const QString Tea = QStringLiteral("T100");
const QString OrderRef = QStringLiteral("CS-101");

class NewUserMonthTest : public DbFixture,
                         public ::testing::WithParamInterface<InventorySettingsStore::Outward>
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        // The chart the new user set up: a customer, a capital account and one item valued at
        // weighted-average cost, its cost not yet known.
        db.exec("INSERT INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID, CreditLimit, CreditTerms, "
                "\"Default\") VALUES (?, 'Crescent Stores', 120, 12001, 0, '30', 0)",
                {Customer});
        db.exec("INSERT INTO AccLevel2 (Level2ID, L2AccName, TypeID) VALUES (32002, 'Capital', 320)");
        db.exec("INSERT INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID, CreditLimit, \"Default\") "
                "VALUES (?, 'Owner''s Capital', 320, 32002, 0, 0)",
                {Capital});
        db.exec("INSERT INTO StockLevel1 (CatID, CatName) VALUES ('BEV', 'Beverages')");
        db.exec("INSERT INTO StockLevel2 (SubCatID, SubCatName, CatID) VALUES ('BEV01', 'Tea', 'BEV')");
        db.exec("INSERT INTO StockLevel3 (ItemCode, ItemName, BrandID, PurchasePrice, ValuationCost2, "
                "SellingPrice, Unit, PromoPPcs, PromoSPcs, \"Status\", ValuationType, CatID, SubCatID) "
                "VALUES (?, 'Green Tea 100g', 1, 20, 0, 30, 'Box', 1, 1, 0, 1, 'BEV', 'BEV01')",
                {Tea});
        InventorySettingsStore::save(db, ctx, {InventorySettingsStore::Purchases, GetParam()});
    }

    QDate day(int n) const { return ctx.FYStart.addDays(n); }
    QDateTime at(int n) const { return QDateTime(day(n), QTime(10, 0)); }

    ValidationChain::Prompt prompt()
    {
        return {[this](const Refusal& r) { told << r.message; },
                [this](const Refusal& r) {
                    asked << r.message;
                    return true;
                }};
    }
    // The first refusal or question of a save's checks; empty when the save goes on.
    static std::string stop(const ValidationChain& chain)
    {
        const std::optional<Refusal> r = chain.firstStop();
        return r ? r->message.toStdString() : std::string();
    }

    static SaleInvoiceLine teaLine(double quantity, double rate)
    {
        using L = SaleInvoiceLine;
        L l;
        l[L::ItemCode] = Tea;
        l[L::ItemName] = QStringLiteral("Green Tea 100g");
        l[L::Crtn] = quantity;
        l[L::Bonus] = 0.0;
        l[L::Unit] = QStringLiteral("Box");
        l[L::Rate] = rate;
        l[L::DiscRate] = 0.0;
        l[L::SchemeQty] = 1.0;
        l[L::FOC] = 0.0;
        SaleInvoiceMath::calcLine(l);
        return l;
    }

    void customerOn(SaleInvoice& d) const
    {
        d.partyCode = QString::number(Customer);
        d.partyName = QStringLiteral("Crescent Stores");
        d.terms = QStringLiteral("30");
    }

    QStringList told, asked;
};

TEST_P(NewUserMonthTest, TheMonthGivesTheFiguresABookkeeperWorksOutByHand)
{
    // Opening balances on the first day: capital 2,000 (credit) against the stock held, 100
    // boxes at 20.00 = 2,000 at the main store. The stock goes in the stock window and its value
    // on Opening Inventory 50001001; the closing-stock account 13001001 is the program's.
    const std::optional<qint64> opening = OpeningStore::openingTranNo(db, ctx.FYID);
    ASSERT_TRUE(opening);
    const QList<OpeningStore::AccountLine> balances{{0, 50001001, "Opening Inventory", 2000.0, {}},
                                                    {0, Capital, "Owner's Capital", {}, 2000.0}};
    ASSERT_EQ(OpeningStore::check(opening, balances, {}), std::nullopt);
    OpeningStore::save(db, ctx, *opening, balances, {});
    OpeningStock::Line stock;
    stock[OpeningStock::Line::ItemCode] = Tea;
    stock[OpeningStock::Line::Crtn] = 100.0;
    stock[OpeningStock::Line::Rate] = 20.0;
    stock[OpeningStock::Line::DiscRate] = 0.0;
    ASSERT_EQ(OpeningStock::check({stock}), std::nullopt);
    OpeningStock::save(db, *opening, MainStore, {stock});

    // Day 3: the customer orders 10 boxes at 30.00 under their reference CS-101.
    OrderChallan order;
    order.tranType = OrderChallan::OrderType;
    DocumentStore orders(db, OrderChallan::OrderType, ctx.FYID);
    order.docNo = QString::number(orders.nextDocNo());
    order.date = day(3);
    customerOn(order);
    order.d1 = OrderRef;
    order.lines = {teaLine(10, 30)};
    ASSERT_EQ(stop(OrderChallanPosting::chain(order, ctx, orders)), "");
    const qint64 orderNo = orders.save(OrderChallanPosting::post(order, ctx, true, at(3))).tranNo;

    // Day 5 the order goes out on a challan; day 8 the challan is invoiced.
    const std::optional<Conversion::Made> challan =
        Conversion::convert(ctx, Conversion::Kind::OrderToChallan, orderNo, day(5), at(5), prompt());
    ASSERT_TRUE(challan) << told.join('|').toStdString();
    const std::optional<Conversion::Made> invoice = Conversion::convert(
        ctx, Conversion::Kind::ChallanToInvoice, challan->tranNo, day(8), at(8), prompt());
    ASSERT_TRUE(invoice) << told.join('|').toStdString();
    EXPECT_TRUE(told.isEmpty() && asked.isEmpty()) << (told + asked).join('|').toStdString();
    // 10 x 30.00 = 300.00 owed on invoice 1.
    EXPECT_EQ(
        joinedRows(QStringLiteral("SELECT DocNo, TranDate, D1, tramount FROM Transactions WHERE TranNo = %1")
                       .arg(invoice->tranNo)),
        "1:" + day(8).toString(Qt::ISODate).toStdString() + ":CS-101:300");

    // Day 15: 2 boxes come back against invoice 1: 2 x 30.00 = 60.00 credited.
    const ReturnSide& side = ReturnSide::saleReturn();
    DocumentStore returns(db, side.tranType, ctx.FYID);
    SaleInvoice ret;
    ret.docNo = QString::number(returns.nextDocNo());
    ret.date = day(15);
    customerOn(ret);
    ret.d1 = QString::number(invoice->docNo);
    ret.d1Date = day(8).toString("dd/MM/yyyy");
    ret.incomeCode = QStringLiteral("40001002");
    ret.incomeName = QStringLiteral("Sale Returns");
    ret.locationId = MainStore;
    ret.lines = {teaLine(2, 30)};
    const SaleInvoiceTotals retTotals = ReturnPosting::totals(ret, ctx.CurrencyName);
    ASSERT_EQ(stop(ReturnChecks::chain(side, ret, retTotals, ctx, returns)), "");
    returns.save(ReturnPosting::post(side, ret, retTotals, ctx, true, at(15)));

    // Day 20: 200.00 received in cash against invoice 1, which stands at 300 - 60 = 240.00.
    const PendingQuery pending(db, PendingQuery::Side::Receivable, ctx.FYID);
    Recordset open = pending.open(Customer);
    ASSERT_EQ(open.recordCount(), 1);
    EXPECT_EQ(open.value(0, "DocNo").toLongLong(), invoice->docNo);
    EXPECT_DOUBLE_EQ(open.value(0, "BalAmt").toDouble(), 240);
    ReceiptPayment receipt;
    receipt.mode = ReceiptPayment::Mode::Receipt;
    const DocumentStore receipts(db, receipt.kind().tranType, ctx.FYID,
                                 ReceiptPaymentPosting::lines(receipt.mode));
    receipt.docNo = QString::number(receipts.nextDocNo());
    receipt.date = day(20);
    receipt.partyCode = QString::number(Customer);
    receipt.partyName = QStringLiteral("Crescent Stores");
    receipt.bankCode = QString::number(Cash);
    receipt.bankName = QStringLiteral("Cash in Hand");
    SettlementRow row;
    row[SettlementRow::InvoiceNo] = open.value(0, "DocNo");
    row[SettlementRow::InvoiceDate] = QDate::fromString(open.value(0, "TranDate").toString(), Qt::ISODate);
    row[SettlementRow::TotPayment] = 200.0;
    row[SettlementRow::Payment] = 200.0;
    row[SettlementRow::PartyCode] = QString::number(Customer);
    receipt.rows = {row};
    ASSERT_EQ(stop(ReceiptPaymentChecks::chain(receipt, ctx, receipts)), "");
    receipts.save(ReceiptPaymentPosting::post(receipt, ReceiptPaymentTotals::of(receipt, ctx.CurrencyName),
                                              ctx, at(20)));

    const QDate monthEnd = day(30);

    // The trial balance at the month's end, with the closing stock valued in: 92 boxes at 20.00
    // = 1,840.00 on both closing-stock lines.
    const TrialBalance::Result tb = TrialBalance::run(ctx, {}, ctx.FYStart, monthEnd);
    QMap<qint64, double> closing;
    for (const TrialBalance::Account& a : tb.accounts)
        closing[a.code] = a.cDiff();
    EXPECT_DOUBLE_EQ(closing.value(40001001), -300) << "sales: 10 x 30.00";
    EXPECT_DOUBLE_EQ(closing.value(40001002), 60) << "returns: 2 x 30.00";
    EXPECT_DOUBLE_EQ(closing.value(50001001), 2000) << "opening stock: 100 x 20.00";
    EXPECT_DOUBLE_EQ(closing.value(13001001), 1840) << "closing stock: 92 x 20.00";
    EXPECT_DOUBLE_EQ(closing.value(50001006), -1840);
    EXPECT_DOUBLE_EQ(closing.value(Cash), 200);
    EXPECT_DOUBLE_EQ(closing.value(Customer), 40) << "300 - 60 - 200";
    EXPECT_DOUBLE_EQ(closing.value(Capital), -2000);
    // Debits 2,000 + 1,840 + 200 + 40 + 60 = 4,140; credits 2,000 + 300 + 1,840 = 4,140.
    EXPECT_DOUBLE_EQ(tb.twoDebits, 4140);
    EXPECT_DOUBLE_EQ(tb.twoCredits, 4140);

    // Income statement up to the month's end, by main type (credit less debit):
    // sales 300 - returns 60 = 240; cost of sales = opening 2,000 - closing 1,840 = 160 (the 8
    // boxes kept at 20.00); gross profit 240 - 160 = 80; no expenses, so net profit 80.
    const IncomeStatementReport::Result is =
        IncomeStatementReport::build(ctx, IncomeStatementReport::Period::Upto, {monthEnd, {}, {}}, monthEnd);
    QMap<int, double> byType, byStatement;
    for (int s = 0; s < is.data.rowCount(); ++s) {
        const int fsid = is.data.value(s, "FSID").toInt();
        const Print::ReportData* natures = is.data.children(s, "Heads");
        for (int n = 0; natures && n < natures->rowCount(); ++n) {
            const Print::ReportData* types = natures->children(n, "ChildCmd");
            for (int t = 0; types && t < types->rowCount(); ++t) {
                byType[types->value(t, "TypeID").toInt()] += types->value(t, "Diff").toDouble();
                byStatement[fsid] += types->value(t, "Diff").toDouble();
            }
        }
    }
    EXPECT_DOUBLE_EQ(byType.value(400), 240) << "net sales";
    EXPECT_DOUBLE_EQ(byType.value(500), -160) << "cost of sales";
    EXPECT_DOUBLE_EQ(byStatement.value(3), 80) << "gross profit";
    EXPECT_DOUBLE_EQ(byStatement.value(4), 0) << "expenses";
    EXPECT_DOUBLE_EQ(is.profit, 80) << "net profit";
    EXPECT_DOUBLE_EQ(is.closingAmount, 1840);

    // Balance sheet on the month's end: cash 200 + receivable 40 + stock 1,840 = 2,080 of assets
    // against capital 2,000 + the profit 80 = 2,080.
    const BalanceSheetReport::Result bs =
        BalanceSheetReport::build(ctx, BalanceSheetReport::Period::OnDate, monthEnd, monthEnd);
    QMap<int, double> sheet;
    for (const BalanceSheetReport::Line& l : bs.lines)
        sheet[l.typeId] = l.balance;
    EXPECT_DOUBLE_EQ(sheet.value(100), 200) << "cash";
    EXPECT_DOUBLE_EQ(sheet.value(Receivables), 40) << "receivable";
    EXPECT_DOUBLE_EQ(sheet.value(130), 1840) << "closing stock";
    EXPECT_DOUBLE_EQ(sheet.value(320), 2000) << "capital";
    EXPECT_DOUBLE_EQ(sheet.value(BalanceSheetReport::ProfitTypeId), 80) << "profit";
    EXPECT_DOUBLE_EQ(bs.profit, 80);
    EXPECT_DOUBLE_EQ(bs.side(1), 2080);
    EXPECT_DOUBLE_EQ(bs.side(2), 2080);

    // The customer owes 300 - 60 - 200 = 40.00, all of it on invoice 1.
    EXPECT_EQ(PartyBalance::balance(db, ctx.FYID, QString::number(Customer)), std::optional<double>(40));
    open = pending.open(Customer);
    ASSERT_EQ(open.recordCount(), 1);
    EXPECT_DOUBLE_EQ(open.value(0, "BalAmt").toDouble(), 40);

    // Order tracking: 10 ordered, 10 supplied (the challan's 10, invoiced from it, once), 0 to
    // go; the detail lists the one line that moved the goods.
    const OrderTracking tracking(db, ctx, OrderTracking::Side::Sale);
    const Recordset tracked = tracking.rows({});
    ASSERT_EQ(tracked.recordCount(), 1);
    EXPECT_EQ(tracked.value(0, "D1").toString(), OrderRef);
    EXPECT_EQ(tracked.value(0, "ItemCode").toString(), Tea);
    EXPECT_DOUBLE_EQ(tracked.value(0, "QtyOrder").toDouble(), 10);
    EXPECT_DOUBLE_EQ(tracked.value(0, "QtyOut").toDouble(), 10);
    EXPECT_DOUBLE_EQ(tracked.value(0, "Bal").toDouble(), 0);
    const Recordset detail = tracking.detail(OrderRef, Customer, Tea);
    double detailOut = 0;
    for (int r = 0; r < detail.recordCount(); ++r)
        detailOut += detail.value(r, "StockOut").toDouble();
    EXPECT_EQ(detail.recordCount(), 1);
    EXPECT_DOUBLE_EQ(detailOut, 10);

    // Stock: 100 - 10 + 2 = 92 boxes, all at the main store, at the weighted-average cost of the
    // stock bought or opened: 2,000 / 100 = 20.00 (a return does not change it).
    EXPECT_DOUBLE_EQ(StockInfo::stockBalance(db, ctx, Tea), 92);
    const QList<int> moving = StockMoves::typesOf(ctx.InvMove);
    EXPECT_DOUBLE_EQ(KeptBalances::item(db, ctx.FYID, Tea, MainStore, {}, moving).balance(), 92);
    const ClosingStock::Stock onMonthEnd = ClosingStock::read(db, ctx.FYID, {QDate(), monthEnd}, ctx.InvMove);
    EXPECT_DOUBLE_EQ(onMonthEnd.value(KeptBalances::foldedCode(Tea)).qty, 92);
    EXPECT_DOUBLE_EQ(
        CostJob::averageCosts(db, ctx.FYID, ctx.FYEnd, ctx.InvMove).value(KeptBalances::foldedCode(Tea)), 20);
    EXPECT_DOUBLE_EQ(db.scalar("SELECT ValuationCost2 FROM StockLevel3 WHERE ItemCode = ?", {Tea}).toDouble(),
                     20);
    EXPECT_TRUE(KeptBalances::check(db).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(EitherStockSetting, NewUserMonthTest,
                         ::testing::Values(InventorySettingsStore::SaleInvoices,
                                           InventorySettingsStore::DeliveryChallans),
                         [](const ::testing::TestParamInfo<InventorySettingsStore::Outward>& info) {
                             return info.param == InventorySettingsStore::SaleInvoices
                                        ? std::string("StockLeavesOnInvoices")
                                        : std::string("StockLeavesOnChallans");
                         });

} // namespace
