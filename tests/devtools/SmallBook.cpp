/*
 * Fills a test database with one fixed book: accounts and items first, then every kind of document
 * through its own posting function and DocumentStore. Amounts, parties, items and dates are worked
 * out from loop counters and the fixture's year, with no clock or random source, so the same year
 * gives the same book. Returns look nothing up; they repeat the bill and invoice formulas to find
 * the line they send back, so those loops must change together. The fingerprint reduces the saved
 * result to one string that can be compared before and after an operation.
 */
#include "devtools/SmallBook.h"

#include "documents/cash/PettyVoucher.h"
#include "documents/cash/ReceiptPayment.h"
#include "documents/cash/ReceiptPaymentPosting.h"
#include "documents/common/DocumentStore.h"
#include "documents/invoicing/OrderChallanPosting.h"
#include "documents/invoicing/PurchaseBill.h"
#include "documents/invoicing/PurchaseBillPosting.h"
#include "documents/invoicing/SaleInvoiceMath.h"
#include "documents/invoicing/TradePosting.h"
#include "documents/journal/JournalVoucher.h"
#include "documents/returns/ReturnPosting.h"
#include "documents/stock/StockDocumentPosting.h"
#include "documents/stock/StockDocumentWindow.h"

#include <QDateTime>

namespace {

// Turns a zero-based index into a three-digit code: 0 gives I001 and 29 gives I030.
QString itemCode(int i)
{
    return QStringLiteral("I%1").arg(i + 1, 3, 10, QLatin1Char('0'));
}

// Builds a priced line for any document here, with the code doubling as the name. Bonus, discount,
// scheme and free quantities are set to zero explicitly.
SaleInvoiceLine line(int item, double qty, double rate)
{
    using L = SaleInvoiceLine;
    SaleInvoiceLine l;
    l[L::ItemCode] = itemCode(item);
    l[L::ItemName] = itemCode(item);
    l[L::Crtn] = qty;
    l[L::Bonus] = 0.0;
    l[L::Unit] = QStringLiteral("Pcs");
    l[L::Rate] = rate;
    l[L::DiscRate] = 0.0;
    l[L::SchemeQty] = 0.0;
    l[L::FOC] = 0.0;
    l[L::Packing] = QStringLiteral("12 x 1");
    // Runs last because quantity, rate and discount must already be on the line when it is
    // calculated.
    SaleInvoiceMath::calcLine(l);
    return l;
}

// The header boxes an invoice and a bill share (a bill is an invoice in shape).
void header(SaleInvoice& d, int n, const QDate& date, const char* account, const char* accountName,
            qint64 party)
{
    d.docNo = QString::number(n + 1);
    d.date = date;
    d.incomeCode = QString::fromLatin1(account);
    d.incomeName = QString::fromLatin1(accountName);
    d.partyCode = QString::number(party);
    d.partyName = QStringLiteral("Party");
    d.terms = QStringLiteral("30");
    d.locationId = 1;
}

} // namespace

// The base SetUp comes first because everything after it uses db and ctx. One transaction spans
// all the inserts and saves and is committed on the last line, so a new kind of document belongs
// above that commit.
void SmallBook::SetUp()
{
    DbFixture::SetUp();
    Transaction t(db);
    // Customers take codes 12001002 to 12001011 and vendors 21001002 to 21001006. The party
    // formulas further down rely on these ranges being unbroken.
    for (int c = 0; c < 10; ++c)
        db.insert("AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID", "CreditLimit", "CreditTerms"},
                  {12001002 + c, QStringLiteral("Customer %1").arg(c), 120, 12001, 0, 30});
    for (int v = 0; v < 5; ++v)
        db.insert("AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID", "CreditLimit", "CreditTerms"},
                  {21001002 + v, QStringLiteral("Vendor %1").arg(v), 210, 21001, 0, 30});
    db.insert("StockLevel1", {"CatID", "CatName"}, {"GEN", "General"});
    db.insert("StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"GEN01", "General", "GEN"});
    // Even indexes, which are the odd-numbered codes, get the soap name and valuation type 1; the
    // others get the tea name and type 0. Prices rise with the index: I001 buys at 8 and sells at
    // 10, I030 at 37 and 39.
    for (int i = 0; i < Items; ++i)
        db.insert(
            "StockLevel3",
            {"ItemCode", "ItemName", "BrandID", "PurchasePrice", "SellingPrice", "Packing", "Unit",
             "ReorderLevel", "ValuationCost2", "ValuationType", "Status", "CatID", "SubCatID"},
            {itemCode(i),
             (i % 2 ? QStringLiteral("Loose Tea %1") : QStringLiteral("Family pack of %1 Soap")).arg(i + 1),
             1, 8 + i, 10 + i, "12 x 1", "Pcs", 5, 0.0, i % 2 ? 0 : 1, 0, "GEN", "GEN01"});

    // A fixed nine o'clock on the year's first day is handed to every posting, which keeps the run
    // independent of the clock.
    const QDateTime now(ctx.FYStart, QTime(9, 0));
    // The remainder keeps each date within the first 360 days of the year. With the present counts
    // nothing wraps (the last invoice is at 119 * 3 = 357), but a 121st invoice would land back on
    // day 0.
    auto day = [this](int n) { return ctx.FYStart.addDays(n % 360); };

    const DocumentStore bills(db, PurchaseBill::TranType, ctx.FYID);
    for (int b = 0; b < Bills; ++b) {
        PurchaseBill bill;
        header(bill, b, day(b * 9), "50001002", "Purchases", 21001002 + b % 5);
        bill.lines << line(0, 50, 8);
        // The remainder by Items - 1, plus 1, gives indexes 1 to 29, so I001 is not repeated. Four
        // consecutive values also keep the items on a bill distinct: bill 0 takes I003 to I006 at
        // rates 9 to 12.
        for (int k = 1; k < 5; ++k)
            bill.lines << line(1 + (b * 4 + k) % (Items - 1), 50, 8 + k);
        bills.save(PurchaseBillPosting::post(bill, bill.totals(ctx.CurrencyName), ctx, true, now));
    }

    const DocumentStore invoices(db, TradePosting::SaleInvoiceType, ctx.FYID);
    for (int n = 0; n < Invoices; ++n) {
        SaleInvoice inv;
        // Odd n goes to the busy customer, giving even document numbers; even n is spread over the
        // other nine. The sale returns depend on this split.
        header(inv, n, day(n * 3), "40001001", "Sales", n % 2 ? 12001002 : 12001003 + n % 9);
        // The offset of 7 keeps the second and third items different, since it is not a multiple
        // of 29.
        inv.lines << line(0, 2, 12) << line(1 + n % (Items - 1), 2, 15)
                  << line(1 + (n + 7) % (Items - 1), 2, 20);
        invoices.save(TradePosting::postSaleInvoice(inv, SaleInvoiceMath::calcTotals(inv, ctx.CurrencyName),
                                                    ctx, true, now));
    }

    auto cash = [&](ReceiptPayment::Mode mode, int count, qint64 firstParty, int parties) {
        const DocumentStore store(db, ReceiptPayment::Kind::of(mode).tranType, ctx.FYID,
                                  ReceiptPaymentPosting::lines(mode));
        for (int n = 0; n < count; ++n) {
            ReceiptPayment d;
            d.mode = mode;
            d.docNo = QString::number(n + 1);
            d.date = day(n * 11 + 5);
            d.partyCode = QString::number(firstParty + n % parties);
            d.partyName = QStringLiteral("Party");
            d.bankCode = QStringLiteral("10001001");
            d.bankName = QStringLiteral("Cash in Hand");
            // The whole amount is entered as an advance and no settlement rows are filled in, so
            // no invoice or bill is named. Amounts run from 100 to 390.
            d.advance = QString::number(100 + n * 10);
            store.save(
                ReceiptPaymentPosting::post(d, ReceiptPaymentTotals::of(d, ctx.CurrencyName), ctx, now));
        }
    };
    cash(ReceiptPayment::Mode::Receipt, Receipts, 12001002, 10);
    cash(ReceiptPayment::Mode::Payment, Payments, 21001002, 5);

    const DocumentStore journals(db, JournalVoucher::TranType, ctx.FYID, JournalVoucher::storeLines());
    for (int n = 0; n < Journals; ++n) {
        JournalVoucher v;
        v.docNo = QString::number(n + 1);
        v.date = day(n * 12 + 1);
        v.desc = QStringLiteral("expenses");
        // The same amount stands on both lines in opposite columns, so each voucher balances: 25
        // for the first, 54 for the last.
        v.lines = {{0, 60001002, "Discount Given to Parties", "discount", 25.0 + n, QVariant()},
                   {0, 10001001, "Cash in Hand", "discount", QVariant(), 25.0 + n}};
        journals.save(v.post(ctx, now));
    }

    auto petty = [&](PettyVoucher::Mode mode, int count, qint64 account, const QString& accountName) {
        const DocumentStore store(db, PettyVoucher::tranType(mode), ctx.FYID, PettyVoucher::storeLines());
        for (int n = 0; n < count; ++n) {
            PettyVoucher v;
            v.mode = mode;
            v.docNo = QString::number(n + 1);
            v.date = day(n * 29 + 2);
            v.bankCode = QStringLiteral("10001001");
            v.bankName = QStringLiteral("Cash in Hand");
            // Both lines use the same account, giving each voucher a repeated account; the first
            // one comes to 40 + 5 = 45.
            v.lines = {{0, account, accountName, QVariant(), 40.0 + n},
                       {0, account, accountName, QVariant(), 5.0}};
            store.save(v.post(ctx, now));
        }
    };
    petty(PettyVoucher::Mode::Receipt, PettyReceipts, 40001003, QStringLiteral("Discount Earned"));
    petty(PettyVoucher::Mode::Payment, PettyPayments, 60001002, QStringLiteral("Discount Given to Parties"));

    db.insert("StockLocation", {"LocationID", "LocationName", "Description"}, {2, "Warehouse", ""});
    auto stock = [&](StockDocument::Mode mode, int count) {
        const DocumentStore store(db, StockDocument::tranType(mode), ctx.FYID,
                                  StockDocumentWindow::paramsOf(mode).lines);
        for (int n = 0; n < count; ++n) {
            StockDocument d;
            d.mode = mode;
            d.docNo = QString::number(n + 1);
            d.date = day(n * 37 + 4);
            d.location = 1;
            if (mode == StockDocument::Mode::Transfer)
                d.locationTo = 2;
            // Quantities 1, 2 and 3 make 6 per document. Items and dates depend only on n, so
            // additions and reductions with the same n mirror each other.
            for (int k = 0; k < 3; ++k)
                d.lines << line(1 + (n * 3 + k) % (Items - 1), 1 + k, 8);
            store.save(StockDocumentPosting::post(d, d.totals(ctx.CurrencyName), ctx, true, now));
        }
    };
    stock(StockDocument::Mode::Add, Adds);
    stock(StockDocument::Mode::Reduce, Reduces);
    stock(StockDocument::Mode::Transfer, Transfers);

    // Part of an invoice's (bill's) second line back, a few days after it.
    auto returns = [&](const ReturnSide& side, int count) {
        const DocumentStore store(db, side.tranType, ctx.FYID);
        for (int n = 0; n < count; ++n) {
            SaleInvoice r;
            // Invoices 2, 4, ... are the busy customer's; bills go round the five vendors.
            const int returned = side.sale ? n * 2 + 1 : n;
            // Recomputes the item on the source document's second line. For n = 0 a sale return
            // points to invoice index 1, number 2, item index 2 (I003); a purchase return points
            // to bill index 0, number 1, also I003.
            const int item = 1 + (side.sale ? returned % (Items - 1) : (returned * 4 + 1) % (Items - 1));
            // The temporary Latin-1 bytes live until this call ends, which is enough because
            // header copies them into a QString.
            header(r, n, day(returned * (side.sale ? 3 : 9) + 2), side.defaultAccount.toLatin1().constData(),
                   "Returns", side.sale ? 12001002 : 21001002 + returned % 5);
            const QString number = QString::number(returned + 1);
            const QString date = day(returned * (side.sale ? 3 : 9)).toString(Qt::ISODate);
            (side.sale ? r.d1 : r.d2) = number;
            (side.sale ? r.d1Date : r.d2Date) = date;
            // One unit goes back at the source line's rate: 15 on an invoice's second line, 9 on a
            // bill's (8 + k with k = 1).
            r.lines << line(item, 1, side.sale ? 15 : 9);
            // The bills carry no vendor number; the return names none either (a null text).
            store.save(
                ReturnPosting::post(side, r, ReturnPosting::totals(r, ctx.CurrencyName), ctx, true, now));
        }
    };
    returns(ReturnSide::saleReturn(), SaleReturns);
    returns(ReturnSide::purchaseReturn(), PurchaseReturns);

    auto orders = [&](int tranType, int count) {
        const DocumentStore store(db, tranType, ctx.FYID);
        for (int n = 0; n < count; ++n) {
            OrderChallan d;
            // Must be set before isPurchaseOrder is asked, as that answer picks the account,
            // party, date and rate.
            d.tranType = tranType;
            if (d.isPurchaseOrder())
                header(d, n, day(n * 61 + 7), "50001002", "Purchases", 21001002 + n % 5);
            else
                header(d, n, day(n * 53 + 6), "40001001", "Sales", 12001003 + n % 9);
            // Numbering restarts for each type, so order 1 and challan 1 both carry PO-1, with the
            // same customer, date and items.
            d.d1 = QStringLiteral("PO-%1").arg(n + 1);
            for (int k = 0; k < 4; ++k)
                d.lines << line(1 + (n * 4 + k) % (Items - 1), 1 + k, d.isPurchaseOrder() ? 10 : 15);
            store.save(OrderChallanPosting::post(d, ctx, true, now));
        }
    };
    orders(OrderChallan::OrderType, Orders);
    orders(OrderChallan::ChallanType, Challans);
    orders(OrderChallan::PurchaseOrderType, PurchaseOrders);
    t.commit();
}

std::string SmallBook::fingerprint() const
{
    // Credits count double because debits less credits would be zero for any balanced book: 100
    // against 100 gives -100 here. StockOut counts triple so that swapping in and out shows: 5 in
    // and 1 out gives 8, the reverse 16. A null cost is spelled out, since a null would otherwise
    // drop the item from the list.
    return joinedRows(
        "SELECT (SELECT COUNT(*) FROM Transactions), (SELECT COUNT(*) FROM SubTransactions),"
        " (SELECT ROUND(SUM(COALESCE(Debit, 0) - COALESCE(Credit, 0) * 2), 2) FROM SubTransactions),"
        " (SELECT COUNT(*) FROM StockFlow),"
        " (SELECT SUM(COALESCE(StockIn, 0) + COALESCE(StockOut, 0) * 3) FROM StockFlow),"
        " (SELECT COUNT(*) FROM AgingDr), (SELECT COUNT(*) FROM AgingCr),"
        " (SELECT GROUP_CONCAT(ItemCode || '=' || COALESCE(ValuationCost2, 'null'), ',') FROM StockLevel3)");
}
