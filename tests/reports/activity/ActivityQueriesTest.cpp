/*
 * Checks the invoice-wise and party-wise activity queries against a small book of documents, for
 * sales and for purchases. Expected figures are worked out in memory from the fixture's own rows,
 * and fixed figures stand beside them. The queries can answer from kept sums or, with a last
 * argument of false, from the rows themselves, and many tests demand that both give the same.
 * Later tests change documents by plain SQL and repeat that comparison after each change, so their
 * steps build on one another and must stay in order.
 */
#include "reports/activity/InvoiceActivity.h"
#include "reports/activity/PartyActivity.h"

#include "data/KeptOpenItems.h"

#include "ActivityTestData.h"
#include "reports/common/PagedRowsModel.h"
#include "support/DbFixture.h"
#include "support/KeptRecount.h"

#include <QMap>
#include <QSet>

#include <algorithm>
#include <functional>
#include <tuple>

namespace {

using namespace ActivityTestData;

class ActivityQueriesTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        book = make(db, ctx);
    }

    // Every row of a run read through pages of `size`, the fields named joined by ':'.
    std::string invoices(const InvoiceActivity& q, const ActivityFilter& f, const QStringList& names,
                         int size = 2) const
    {
        QStringList out;
        // A null position asks for the first page. With five invoices and a size of 2 the pages
        // hold 2, 2 and 1 rows.
        QList<InvoiceActivity::Row> page = q.page(f, nullptr, size);
        const QStringList fields = q.fields();
        while (!page.isEmpty()) {
            for (const InvoiceActivity::Row& r : page) {
                QStringList values;
                for (const QString& n : names)
                    values << r.value(fields.indexOf(n)).toString();
                out << values.join(':');
            }
            // A short page is the last one. When the count is an exact multiple of the size, one
            // more query is made and its empty page ends the loop.
            if (page.size() < size)
                break;
            // The next page continues after this row, so the query's order must tell any two
            // invoices apart; a tie at a page break could lose or repeat one.
            const InvoiceActivity::Row last = page.last();
            page = q.page(f, &last, size);
        }
        return out.join('|').toStdString();
    }

    // The sums of each invoice worked out from the fixture's own table: the invoice's rows of
    // documents not cancelled, listed when it has an own row of such a document. In the key's
    // order of the master: date, number (purchase: vendor number, then number), type.
    struct Sums
    {
        // Invoice number and party joined by ':', the same form as the first two fields read from
        // the query, so it can open the expected line.
        QString key;
        double amount = 0, ret = 0, pay = 0, wht = 0, adv = 0, disc = 0;
        bool listed = false;
        // Sale invoice 1 stands at 1000 with 650 returned and settled, which leaves 350. Nothing
        // is rounded here; callers apply cents when they compare.
        double balance() const { return amount - ret - pay - wht - adv - disc; }
        void add(const Row& r)
        {
            amount += r.amount;
            ret += r.ret;
            pay += r.pay;
            wht += r.wht;
            adv += r.adv;
            disc += r.disc;
        }
    };
    QList<Sums> expected(bool payable) const
    {
        // Carries what the sort needs beside the sums. The own type and number come from the
        // invoice's own document, not from a receipt or return against it.
        struct Group
        {
            Sums sums;
            QString date, vendorInvNo;
            qint64 docNo = 0, party = 0;
            int ownType = 0;
            qint64 ownTranNo = 0;
        };
        QMap<QString, Group> byKey;
        // Types whose row is the invoice itself. Rows of other types only add to an invoice and
        // cannot make it appear in the list.
        const QList<int> own = payable ? QList<int>{11, 21, 22} : QList<int>{11, 31, 32};
        for (const Row& r : book.rows) {
            // The division keeps the leading digits of the party code: 12001101 gives 12, a
            // customer, while vendor codes give 21.
            if ((r.party / 1000000 == 21) != payable || !book.live(r))
                continue;
            const Doc& d = book.docs[r.doc];
            const QString date = book.day(r.invoiceDay).toString(Qt::ISODate);
            // The first row met creates the group with zero sums, so a settlement may come before
            // its invoice. Number and party are both in the key: two bills share INV-7, and two
            // customers each have an invoice numbered 2.
            Group& g =
                byKey[QStringLiteral("%1/%2/%3/%4").arg(date, r.vendorInvNo).arg(r.invoiceNo).arg(r.party)];
            g.date = date;
            g.vendorInvNo = r.vendorInvNo;
            g.docNo = r.invoiceNo;
            g.party = r.party;
            Sums& s = g.sums;
            s.key = QStringLiteral("%1:%2").arg(r.invoiceNo).arg(r.party);
            s.add(r);
            // Only the first own row sets the type and number used for sorting. A group that never
            // gets here, such as receipts against a cancelled invoice, is left out below.
            if (own.contains(d.type) && !s.listed) {
                s.listed = true;
                g.ownType = d.type;
                g.ownTranNo = d.tranNo;
            }
        }
        QList<Group> groups;
        for (const Group& g : byKey)
            if (g.sums.listed)
                groups << g;
        // The map's order will not do, because its keys compare numbers as text and put 10 before
        // 2, and because the type is missing from them. Of the two invoices numbered 2, type 31
        // belongs to customer 12001102 and must come before type 32 of 12001101. ISO dates sort
        // correctly as text.
        std::sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) {
            return std::tie(a.date, a.vendorInvNo, a.docNo, a.ownType, a.ownTranNo, a.party) <
                   std::tie(b.date, b.vendorInvNo, b.docNo, b.ownType, b.ownTranNo, b.party);
        });
        QList<Sums> out;
        for (const Group& g : groups)
            out << g.sums;
        return out;
    }

    Book book;
};

// Each invoice's columns are the sums of its rows of live documents, its balance the amount less
// returns, payments, tax, advance and discount; settled and over-paid invoices are listed, a
// cancelled one or a cancelled receipt not; the master holds exactly the invoices the rows give,
// in date and number order, two invoices of one number by their type.
TEST_F(ActivityQueriesTest, EachInvoiceStandsWithTheSumsOfItsLiveRows)
{
    for (const bool payable : {false, true}) {
        SCOPED_TRACE(payable ? "payables" : "receivables");
        const InvoiceActivity q(db, ctx.FYID, payable ? TradeSide::Purchase : TradeSide::Sale);
        QStringList want;
        InvoiceActivity::Totals sum;
        for (const Sums& s : expected(payable)) {
            // The balance alone goes through cents, being a difference of six sums that can carry
            // a residue of doubles.
            want << s.key + QStringLiteral(":%1:%2:%3:%4:%5:%6:%7:%8")
                                .arg(s.amount)
                                .arg(s.ret)
                                .arg(s.pay)
                                .arg(s.wht)
                                .arg(s.adv)
                                .arg(s.disc)
                                .arg(s.ret + s.pay + s.wht + s.adv + s.disc)
                                .arg(cents(s.balance()));
            sum.amounts += s.amount;
            sum.returns += s.ret;
            sum.balance += s.balance();
            sum.payments += s.pay;
        }
        // One joined text checks the set of invoices, their order and each figure together; a
        // missing, extra or misplaced row changes it.
        const std::string got = invoices(q, {},
                                         {"DocNo", "PartyCode", "TrAmounts", "Returns", "Payments", "WHTaxs",
                                          "AdvAdjs", "Discounts", "TotPayments", "BalAmt"});
        // Sale: 900 (the year before), 1, then two invoices numbered 2 (the sales tax invoice, type
        // 31, first), then 3; purchase: the two INV-7 bills, then A-1.
        EXPECT_EQ(got, want.join('|').toStdString());
        const InvoiceActivity::Totals t = q.totals({});
        // The sums are added up unrounded and rounded once, so the query's totals must not be off
        // by cents gathered from row to row.
        EXPECT_DOUBLE_EQ(t.amounts, cents(sum.amounts));
        EXPECT_DOUBLE_EQ(t.returns, cents(sum.returns));
        EXPECT_DOUBLE_EQ(t.payments, cents(sum.payments));
        EXPECT_DOUBLE_EQ(t.balance, cents(sum.balance));
        EXPECT_EQ(t.invoices, want.size());
    }
    const InvoiceActivity sale(db, ctx.FYID, TradeSide::Sale);
    // Fixed figures guard against the helper above making the same mistake as the query. Invoice
    // 900 is over-paid: 700 less 750 gives -50.
    EXPECT_EQ(invoices(sale, {}, {"DocNo", "TranType", "BalAmt"}),
              "900:11:-50|1:32:350|2:31:60|2:32:0|3:32:200");
    const InvoiceActivity::Totals t = sale.totals({});
    // This is -50 + 350 + 60 + 0 + 200, so the over-paid invoice lowers the total and is not
    // dropped or counted as zero.
    EXPECT_DOUBLE_EQ(t.balance, 560);
    EXPECT_DOUBLE_EQ(t.whTaxes, 20);
    EXPECT_DOUBLE_EQ(t.advances, 100);
    EXPECT_DOUBLE_EQ(t.discounts, 30);
}

// Each filter keeps the invoices it names, alone and together; pages of any size read the same
// rows.
TEST_F(ActivityQueriesTest, TheFiltersKeepTheirInvoicesOnEveryPageSize)
{
    const InvoiceActivity q(db, ctx.FYID, TradeSide::Sale);
    struct Case
    {
        const char* name;
        ActivityFilter f;
        const char* rows;
    };
    ActivityFilter alpha, bob, wholesale, debtors, period, onDays, both;
    alpha.party = Alpha;
    bob.employee = book.bob;
    // Both customers with invoices belong to type 12001, so 12002 has to give an empty list and
    // not fall back to all rows.
    wholesale.partyType = 12002;
    debtors.partyType = 12001;
    // Equal dates must still find that day's invoices, so both ends of a period are inclusive.
    period.from = book.day(2);
    period.to = book.day(2);
    onDays.from = book.day(1);
    onDays.to = book.day(2);
    // Copied after onDays has its dates. Adding Beta removes invoices 1 and 2 of Alpha, and the
    // period already leaves out the opening invoice 900, so Beta's 2 and 3 remain.
    both = onDays;
    both.party = Beta;
    const Case cases[] = {
        {"one customer", alpha, "1:12001101|2:12001101"},
        {"the invoice's own employee, not the customer's salesman", bob, "2:12001101"},
        {"a customer type without invoices", wholesale, ""},
        {"a customer type", debtors, "900:12001102|1:12001101|2:12001102|2:12001101|3:12001102"},
        {"a period of one day, on the invoice's date", period, "2:12001102|2:12001101|3:12001102"},
        {"a period and a customer", both, "2:12001102|3:12001102"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Size 1 breaks the page after each row, also between the two invoices numbered 2, where
        // an incomplete paging key would show. Size 200 reads all in one page, without any
        // continuation.
        for (const int size : {1, 2, 200})
            EXPECT_EQ(invoices(q, c.f, {"DocNo", "PartyCode"}, size), c.rows) << size;
    }
    ActivityFilter backwards;
    backwards.from = book.day(5);
    backwards.to = book.day(1);
    EXPECT_EQ(invoices(q, backwards, {"DocNo"}), "");
    EXPECT_EQ(q.totals(backwards).invoices, 0);
    // Invoice 1 gives 350 and Alpha's settled invoice 2 gives 0.
    EXPECT_DOUBLE_EQ(q.totals(alpha).balance, 350);

    // The totals of the kept sums per party are those of the invoices they stand for.
    for (const TradeSide side : {TradeSide::Sale, TradeSide::Purchase}) {
        const InvoiceActivity s(db, ctx.FYID, side);
        ActivityFilter v2;
        v2.party = V2;
        // The same filters run on both sides, so Alpha is also asked of purchases and V2 of sales.
        // There both ways of counting must agree on finding nothing.
        for (const ActivityFilter& f : {ActivityFilter{}, alpha, wholesale, debtors, v2}) {
            // The default reads the kept sums; false counts from the rows, which makes it the
            // yardstick.
            const InvoiceActivity::Totals kept = s.totals(f), counted = s.totals(f, false);
            EXPECT_EQ(kept.invoices, counted.invoices);
            for (const auto m : {&InvoiceActivity::Totals::amounts, &InvoiceActivity::Totals::returns,
                                 &InvoiceActivity::Totals::payments, &InvoiceActivity::Totals::whTaxes,
                                 &InvoiceActivity::Totals::advances, &InvoiceActivity::Totals::discounts,
                                 &InvoiceActivity::Totals::totPayments, &InvoiceActivity::Totals::balance})
                EXPECT_DOUBLE_EQ(kept.*m, counted.*m);
        }
    }
}

// Two bills of one vendor with one vendor number and date stand apart: each on its own row with
// its own sums, each history with its own rows only.
TEST_F(ActivityQueriesTest, TwoBillsOfOneVendorNumberAndDateKeepTheirOwnSumsAndHistory)
{
    const InvoiceActivity q(db, ctx.FYID, TradeSide::Purchase);
    ActivityFilter v1;
    v1.party = V1;
    // Merged, the two bills would show one line of 800, 50, 200 and 550. Apart, the payment of 200
    // lowers only the first and the return of 50 only the second.
    EXPECT_EQ(invoices(q, v1, {"DocNo", "VendorInvNo", "TrAmounts", "Returns", "Payments", "BalAmt"}),
              "1:INV-7:500:0:200:300|2:INV-7:300:50:0:250");
    const QList<InvoiceActivity::Row> rows = q.page(v1, nullptr, 10);
    ASSERT_EQ(rows.size(), 2);
    // The key is taken from the listed row, as the two bills agree in vendor, vendor number and
    // date and differ only in their own number.
    auto history = [&](const InvoiceActivity::Row& r) { return joinedRows(q.history(q.keyOf(r))); };
    // These indexes are the ones the fixture's rows carry in r.doc, so renumbering its documents
    // means changing them here too.
    const qint64 pb1 = book.docs[12].tranNo, pb2 = book.docs[13].tranNo;
    const qint64 pr1 = book.docs[15].tranNo, bp1 = book.docs[16].tranNo;
    auto iso = [&](int d) { return book.day(d).toString(Qt::ISODate).toStdString(); };
    // Of the seven closing figures the first is the billed amount, the second a return, the third
    // a payment and the last the total settled by that row. The bill therefore ends in 0 and the
    // payment in 200.
    EXPECT_EQ(history(rows[0]), std::to_string(pb1) + ":INV-7:22:Purchase:PUR 1:1:" + iso(3) +
                                    ":500:0:0:0:0:0:0|" + std::to_string(bp1) +
                                    ":INV-7:28:Vendor Payment:VP 1:1:" + iso(7) + ":0:0:200:0:0:0:200");
    EXPECT_EQ(history(rows[1]), std::to_string(pb2) + ":INV-7:22:Purchase:PUR 2:2:" + iso(3) +
                                    ":300:0:0:0:0:0:0|" + std::to_string(pr1) +
                                    ":INV-7:25:Purchase Return:PR 1:1:" + iso(6) + ":0:50:0:0:0:0:50");
}

// An invoice's history: its own row, then its returns and settlements by their dates, the
// cancelled receipt left out; the year-opening invoice with its own row of type 11.
TEST_F(ActivityQueriesTest, TheHistoryListsTheInvoicesLiveRowsByTheirDocumentsDates)
{
    const InvoiceActivity q(db, ctx.FYID, TradeSide::Sale);
    // Sales have no vendor number, so number, date and party make up the whole key.
    auto types = [&](qint64 docNo, int day, qint64 party) {
        InvoiceActivity::Key k;
        k.docNo = docNo;
        k.date = book.day(day);
        k.party = party;
        const Recordset rs = q.history(k);
        QStringList out;
        for (int r = 0; r < rs.recordCount(); ++r)
            out << rs.value(r, "TranType").toString() + ' ' + rs.value(r, "TotPayment").toString();
        return out.join('|').toStdString();
    };
    // The invoice's own row settles nothing and shows 0. The receipt of 550 stands before the
    // return of 100 by date, although its type is the higher number; together they are the 650
    // that leave 350 of 1000.
    EXPECT_EQ(types(1, 1, Alpha), "32 0|38 550|35 100");
    EXPECT_EQ(types(3, 2, Beta), "32 0|39 50");
    // A negative day lies before the start of the year, where the opening invoice keeps its
    // original date.
    EXPECT_EQ(types(900, -30, Beta), "11 0|38 750");
    // Alpha also has an invoice numbered 2 on this day; its rows must not appear under Beta's.
    EXPECT_EQ(types(2, 2, Beta), "31 0");
    EXPECT_EQ(types(4, 3, Alpha), "") << "a cancelled invoice has no history";
}

// Party-wise: every party with rows in the year, each with its rows' sums (sale: its salesman;
// purchase: a row per employee of the writing documents); a period counts the rows by the date of
// the document that wrote them.
TEST_F(ActivityQueriesTest, EachPartyStandsWithTheSumsOfItsRows)
{
    for (const bool payable : {false, true}) {
        SCOPED_TRACE(payable ? "payables" : "receivables");
        QMap<qint64, Sums> byParty;
        // No own row is needed here, unlike in the invoice list: each live row counts for its
        // party, whichever document wrote it.
        for (const Row& r : book.rows)
            if ((r.party / 1000000 == 21) == payable && book.live(r)) {
                byParty[r.party].add(r);
            }
        const PartyActivity q(db, ctx.FYID, payable ? TradeSide::Purchase : TradeSide::Sale);
        const Recordset rows = q.rows({});
        QMap<qint64, Sums> got;
        for (int r = 0; r < rows.recordCount(); ++r) {
            // Purchases can return several rows for one vendor, one per employee, so they are
            // added up before being compared with the party's sum.
            Sums& s = got[rows.value(r, "PartyCode").toLongLong()];
            s.amount += rows.value(r, "TrAmounts").toDouble();
            s.ret += rows.value(r, "Returns").toDouble();
            s.pay += rows.value(r, "Payments").toDouble();
            s.wht += rows.value(r, "WHTaxs").toDouble();
            s.adv += rows.value(r, "AdvAdjs").toDouble();
            s.disc += rows.value(r, "Discounts").toDouble();
            EXPECT_DOUBLE_EQ(
                rows.value(r, "TotBalance").toDouble(),
                cents(rows.value(r, "TrAmounts").toDouble() - rows.value(r, "TotPayments").toDouble()));
        }
        // This stops the test when the parties differ. Going on would let got[p] create a missing
        // party with zeros and report wrong sums instead of the missing row.
        ASSERT_EQ(got.keys(), byParty.keys());
        for (const qint64 p : byParty.keys()) {
            SCOPED_TRACE(p);
            EXPECT_DOUBLE_EQ(got[p].amount, byParty[p].amount);
            EXPECT_DOUBLE_EQ(got[p].ret, byParty[p].ret);
            EXPECT_DOUBLE_EQ(got[p].pay, byParty[p].pay);
            EXPECT_DOUBLE_EQ(got[p].wht, byParty[p].wht);
            EXPECT_DOUBLE_EQ(got[p].adv, byParty[p].adv);
            EXPECT_DOUBLE_EQ(got[p].disc, byParty[p].disc);
            EXPECT_DOUBLE_EQ(got[p].balance(), cents(byParty[p].balance()));
        }
    }
    const PartyActivity sale(db, ctx.FYID, TradeSide::Sale);
    const PartyActivity purchase(db, ctx.FYID, TradeSide::Purchase);
    // The declared field names must match the query's columns in order as well as in name.
    EXPECT_EQ(PartyActivity::fields(TradeSide::Sale), sale.rows({}).columns());
    EXPECT_EQ(PartyActivity::fields(TradeSide::Purchase), purchase.rows({}).columns());
    auto shown = [](const Recordset& rs) {
        QStringList out;
        for (int r = 0; r < rs.recordCount(); ++r)
            out << rs.value(r, "AccName").toString() + '/' + rs.value(r, "EmpName").toString() + ':' +
                       rs.value(r, "TrAmounts").toString() + ':' + rs.value(r, "TotPayments").toString() +
                       ':' + rs.value(r, "TotBalance").toString();
        return out.join('|').toStdString();
    };
    // Alpha is 1000 + 400 billed less 650 + 400 settled. Beta has no salesman, so the name after
    // the slash is empty but the row still appears.
    EXPECT_EQ(shown(sale.rows({})), "Alpha Stores/Ann:1400:1050:350|Beta Mart/:1010:800:210");
    ActivityFilter onlyBeta, ofAnn, period;
    // Days 5 to 7 hold settlements but none of Alpha's invoices, which shows whether a row is
    // dated by its own document or by the invoice it settles.
    period.from = book.day(5);
    period.to = book.day(7);
    onlyBeta.party = Beta;
    ofAnn.employee = book.ann;
    ActivityFilter opening;
    opening.from = book.day(-40);
    opening.to = book.day(5);
    for (const ActivityFilter& f : {ActivityFilter{}, onlyBeta, ofAnn, period, opening})
        EXPECT_EQ(joinedRows(sale.rows(f)), joinedRows(sale.rows(f, false))) << "the kept sums per customer";
    // The payments to Arrow Mills name no employee and form a row of their own, so its true
    // balance of 185 is split into -615 and 800.
    EXPECT_EQ(shown(purchase.rows({})),
              "Arrow Mills/:0:615:-615|Arrow Mills/Ann:800:0:800|Vega Supplies/:800:250:550");

    // Alpha's invoices are from days 1 and 2 and fall outside, leaving only the 1050 settled,
    // hence a negative balance. Beta has nothing in these days and gets no row.
    EXPECT_EQ(shown(sale.rows(period)), "Alpha Stores/Ann:0:1050:-1050");
    // By day 5 Alpha has paid 550 of its 1400, and Beta's 1010 includes the 700 of the year
    // before.
    EXPECT_EQ(shown(sale.rows(opening)), "Alpha Stores/Ann:1400:550:850|Beta Mart/:1010:0:1010")
        << "the opening invoice by its own date";
    for (const ActivityFilter& f : {ActivityFilter{}, ofAnn, period})
        EXPECT_EQ(joinedRows(purchase.rows(f)), joinedRows(purchase.rows(f, false)));
    ActivityFilter ann;
    ann.employee = book.ann;
    EXPECT_EQ(shown(sale.rows(ann)), "Alpha Stores/Ann:1400:1050:350") << "the customer's salesman";
    // For a customer the employee belongs to the party, so all its rows stay, receipts included.
    // For a vendor it belongs to each document, so the 615 paid without an employee is left out.
    EXPECT_EQ(shown(purchase.rows(ann)), "Arrow Mills/Ann:800:0:800") << "the document's employee";
    ActivityFilter wholesale;
    wholesale.partyType = 12002;
    EXPECT_EQ(shown(sale.rows(wholesale)), "");
    ActivityFilter beta;
    beta.party = Beta;
    // The totals are added up from rows already fetched, so they cover just what the filter let
    // through.
    const PartyActivity::Totals t = PartyActivity::totals(sale.rows(beta));
    EXPECT_DOUBLE_EQ(t.amounts, 1010);
    EXPECT_DOUBLE_EQ(t.balance, 210);
    EXPECT_DOUBLE_EQ(PartyActivity::totals(sale.rows({})).totPayments, 1850);
}

} // namespace

namespace {

// The kept sums per party and per vendor and employee follow the documents as they are given
// another employee, cancelled, restored, re-dated into another party's name and deleted.
TEST_F(ActivityQueriesTest, TheKeptSumsFollowEveryChangeOfTheDocuments)
{
    // The three queries are built once and asked again after each change, so they must read the
    // database anew on each call.
    const PartyActivity sale(db, ctx.FYID, TradeSide::Sale);
    const PartyActivity purchase(db, ctx.FYID, TradeSide::Purchase);
    const InvoiceActivity invoices(db, ctx.FYID, TradeSide::Sale);
    // The steps are cumulative. The payment moved to another vendor, for instance, was cancelled
    // three steps before and is still cancelled, so its move must not bring its amount back into
    // either vendor's sums.
    const struct
    {
        const char* change;
        QString sql;
    } steps[] = {
        {"a bill given another employee",
         QStringLiteral("UPDATE Transactions SET EmpID = %1 WHERE TranNo = %2")
             .arg(book.bob)
             .arg(book.docs[14].tranNo)},
        {"a payment cancelled", QStringLiteral("UPDATE Transactions SET \"Cancel\" = 1 WHERE TranNo = %1")
                                    .arg(book.docs[17].tranNo)},
        {"an invoice cancelled",
         QStringLiteral("UPDATE Transactions SET \"Cancel\" = 1 WHERE TranNo = %1").arg(book.docs[1].tranNo)},
        {"the invoice restored",
         QStringLiteral("UPDATE Transactions SET \"Cancel\" = 0 WHERE TranNo = %1").arg(book.docs[1].tranNo)},
        {"a row moved to another vendor",
         QStringLiteral("UPDATE AgingCr SET PartyCode = %1 WHERE TranNo = %2")
             .arg(V1)
             .arg(book.docs[17].tranNo)},
        {"a receipt's row changed", QStringLiteral("UPDATE AgingDr SET Payment = 450, TotPayment = 500 WHERE "
                                                   "TranNo = %1")
                                        .arg(book.docs[7].tranNo)},
        {"a bill deleted",
         QStringLiteral("DELETE FROM Transactions WHERE TranNo = %1").arg(book.docs[12].tranNo)},
        {"a receipt deleted",
         QStringLiteral("DELETE FROM Transactions WHERE TranNo = %1").arg(book.docs[9].tranNo)},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.change);
        // The statement names only the documents or their aging rows, never the kept sums; those
        // have to follow without being told.
        db.exec(s.sql);
        // The kept records are checked directly as well, since a wrong one might cancel out or
        // stay hidden in the totals compared below.
        EXPECT_TRUE(KeptOpenItems::check(db).isEmpty());
        EXPECT_EQ(joinedRows(sale.rows({})), joinedRows(sale.rows({}, false)));
        EXPECT_EQ(joinedRows(purchase.rows({})), joinedRows(purchase.rows({}, false)));
        const InvoiceActivity::Totals kept = invoices.totals({}), counted = invoices.totals({}, false);
        EXPECT_EQ(kept.invoices, counted.invoices);
        EXPECT_DOUBLE_EQ(kept.balance, counted.balance);
    }
    // Kept and counted rows would also agree if both ignored the new employee, so Bob is looked
    // for by name. His bill is not among those deleted above.
    bool bob = false;
    const Recordset p = purchase.rows({});
    for (int r = 0; r < p.recordCount(); ++r)
        bob = bob || p.value(r, "EmpName").toString() == "Bob";
    EXPECT_TRUE(bob) << "the bill stands under its new employee";
}

} // namespace

namespace {

// Over a period the kept sums per party and month or day give what the period's rows give, for
// periods that take whole months, cut them at one end or both, hold a single day, reach back to
// the opening invoice's date or hold nothing, under every filter, and after the documents change.
TEST_F(ActivityQueriesTest, APeriodsKeptSumsAreThoseOfItsRows)
{
    // Documents in the months after the first: a receipt and a return later than their
    // invoices, a cancelled receipt, a payment of another employee, a purchase return.
    struct Later
    {
        int type, day;
        QVariant emp;
        bool cancelled;
        qint64 invoiceNo;
        QString vendorInvNo;
        // The day of the invoice concerned, while day is that of the document writing the row.
        // They are equal for an invoice and differ for what settles it: the receipt of day 40
        // belongs to an invoice of day 1.
        int invoiceDay;
        qint64 party;
        double amount, ret, pay, wht, adv, disc;
    };
    // An empty employee is stored as null. The receipt of 99 is cancelled from the start, so it
    // counts nowhere until a later step restores it.
    const Later later[] = {
        {32, 33, book.ann, false, 5, {}, 33, Alpha, 300, 0, 0, 0, 0, 0},
        {38, 40, {}, false, 1, {}, 1, Alpha, 0, 0, 200, 5, 0, 2.5},
        {38, 45, {}, true, 2, {}, 2, Alpha, 0, 0, 99, 0, 0, 0},
        {35, 65, book.ann, false, 3, {}, 2, Beta, 0, 30, 0, 0, 0, 0},
        {39, 61, {}, false, 5, {}, 33, Alpha, 0, 0, 0, 0, 40, 0},
        {28, 50, book.bob, false, 3, "A-1", 4, V2, 0, 0, 100, 5, 0, 0},
        {25, 70, book.ann, false, 1, "INV-7", 3, V1, 0, 40, 0, 0, 0, 0},
        {22, 90, book.bob, false, 4, "B-4", 90, V2, 250.25, 0, 0, 0, 0, 0},
    };
    qint64 docNo = 100;
    for (const Later& l : later) {
        // The document goes in first because its row needs the TranNo returned here. Its own
        // number runs from 101 to 108, while the row refers to the invoice by invoiceNo.
        const qint64 tranNo = db.insert(
            QStringLiteral("Transactions"), {"DocNo", "TranDate", "TranType", "EmpID", "FYID", "Cancel"},
            {++docNo, book.day(l.day).toString(Qt::ISODate), l.type, l.emp, ctx.FYID, l.cancelled ? 1 : 0});
        const bool payable = l.party / 1000000 == 21;
        QStringList columns{"TranNo",    "DocNo",    "DocNo2",   "TranDate",   "TranDate2",
                            "PartyCode", "TranType", "TrAmount", "Return",     "Payment",
                            "WHTax",     "AdvAdj",   "Discount", "TotPayment", "FYID"};
        // Values pair with the columns above by position, so both lists must change together.
        // TranDate takes the invoice's day and TranDate2 the document's, which is the one the
        // periods go by. TotPayment for the receipt of day 40 is 200 + 5 + 2.5 = 207.5.
        QVariantList values{tranNo,
                            l.invoiceNo,
                            l.invoiceNo,
                            book.day(l.invoiceDay).toString(Qt::ISODate),
                            book.day(l.day).toString(Qt::ISODate),
                            l.party,
                            l.type,
                            l.amount,
                            l.ret,
                            l.pay,
                            l.wht,
                            l.adv,
                            l.disc,
                            l.ret + l.pay + l.wht + l.adv + l.disc,
                            ctx.FYID};
        // Only the vendors' table gets this column, so it is appended to both lists at once.
        if (payable) {
            columns << "VendorInvNo";
            values << l.vendorInvNo;
        }
        db.insert(payable ? QStringLiteral("AgingCr") : QStringLiteral("AgingDr"), columns, values);
    }

    // Whole months are counted from the first of the calendar month, whatever day the book starts
    // on. Adding months and then taking off a day reaches a month's end of any length: 1 February
    // 2024 plus one month less one day is the 29th.
    const QDate first(book.start.year(), book.start.month(), 1);
    struct Period
    {
        const char* name;
        QDate from, to;
    };
    const Period periods[] = {
        {"the first month", first, first.addMonths(1).addDays(-1)},
        {"two whole months", first, first.addMonths(2).addDays(-1)},
        {"days within a month", book.day(3), book.day(8)},
        {"a single day", book.day(7), book.day(7)},
        {"cut at both ends across months", book.day(5), first.addMonths(2).addDays(9)},
        {"cut at its start, to a month's end", book.day(2), first.addMonths(3).addDays(-1)},
        {"from a month's start, cut at its end", first.addMonths(1), book.day(66)},
        {"back to the opening invoice", book.day(-40), book.day(5)},
        {"the year and more", book.day(-400), book.day(400)},
        {"nothing in it", first.addMonths(6), first.addMonths(7)},
        {"its end before its start", book.day(9), book.day(2)},
    };
    ActivityFilter none, alpha, v2, ann, bob, customers, wholesale;
    alpha.party = Alpha;
    v2.party = V2;
    ann.employee = book.ann;
    bob.employee = book.bob;
    customers.partyType = 12001;
    wholesale.partyType = 12002;
    const PartyActivity sale(db, ctx.FYID, TradeSide::Sale);
    const PartyActivity purchase(db, ctx.FYID, TradeSide::Purchase);
    // Runs 11 periods under 7 filters on both sides, 154 comparisons of kept with counted rows.
    // The nested traces name the step and the period of a failure.
    auto agree = [&](const char* step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(KeptRecount::described(KeptOpenItems::check(db)), "");
        for (const Period& p : periods) {
            SCOPED_TRACE(p.name);
            // Each filter is taken as a copy, so setting the dates does not carry over to the next
            // period.
            for (ActivityFilter f : {none, alpha, v2, ann, bob, customers, wholesale}) {
                f.from = p.from;
                f.to = p.to;
                EXPECT_EQ(joinedRows(sale.rows(f)), joinedRows(sale.rows(f, false)));
                EXPECT_EQ(joinedRows(purchase.rows(f)), joinedRows(purchase.rows(f, false)));
            }
        }
    };
    agree("as written");
    // The comparison sees the later months: a period of them has rows on both sides.
    ActivityFilter months;
    // Runs from the second month to past day 90, the last document, so the added rows fall inside
    // it.
    months.from = first.addMonths(1);
    months.to = book.day(95);
    // Two empty results would also agree, so real figures are required: the 200 received on day
    // 40, without the cancelled 99, and the bill of 250.25.
    EXPECT_EQ(PartyActivity::totals(sale.rows(months)).payments, 200);
    EXPECT_DOUBLE_EQ(PartyActivity::totals(purchase.rows(months)).amounts, 250.25);

    // The inserts above do not keep their TranNo, so both receipts are found again by type and
    // date. This must happen before the steps, which restore one and delete the other.
    const qint64 laterReceipt =
        db.scalar("SELECT TranNo FROM Transactions WHERE TranType = 38 AND TranDate = ?",
                  {book.day(40).toString(Qt::ISODate)})
            .toLongLong();
    const qint64 cancelledReceipt =
        db.scalar("SELECT TranNo FROM Transactions WHERE TranType = 38 AND \"Cancel\" = 1 AND TranDate = ?",
                  {book.day(45).toString(Qt::ISODate)})
            .toLongLong();
    using KeptRecount::statement;
    // The steps build on each other: the receipt of day 40 moves to day 62 and is deleted later
    // from there. The lost date strikes each vendor row of type 25, the fixture's included, so
    // both ways of counting must treat undated rows alike. The rebuild comes last, to show that
    // sums made afresh give the same answers after all these changes.
    const KeptRecount::Step steps[] = {
        statement(db, "a receipt re-dated into another month",
                  QStringLiteral("UPDATE AgingDr SET TranDate2 = ? WHERE TranNo = ?"),
                  {book.day(62).toString(Qt::ISODate), laterReceipt}),
        KeptRecount::restored(db, cancelledReceipt),
        KeptRecount::changed(db, "a bill given another employee", QStringLiteral("EmpID = %1").arg(book.ann),
                             book.docs[14].tranNo),
        KeptRecount::cancelled(db, book.docs[1].tranNo),
        statement(db, "a row's amount changed and moved to another customer",
                  QStringLiteral(
                      "UPDATE AgingDr SET Payment = 300, TotPayment = 350, PartyCode = ? WHERE TranNo = ?"),
                  {Beta, book.docs[7].tranNo}),
        KeptRecount::deleted(db, laterReceipt),
        statement(db, "a row lost its date",
                  QStringLiteral("UPDATE AgingCr SET TranDate2 = NULL WHERE TranType = 25")),
        {"the kept rows rebuilt", [this] { KeptOpenItems::rebuild(db); }},
    };
    for (const KeptRecount::Step& s : steps) {
        // The change is made only here, and the whole comparison follows at once, so a failure
        // points to the step that caused it.
        s.write();
        agree(s.what.c_str());
    }
}

} // namespace
