#include "devtools/BookGenerator.h"

#include "data/Database.h"
#include "data/IndexNames.h"
#include "data/KeptBalances.h"
#include "data/SmallCache.h"
#include "data/SqlResource.h"
#include "devtools/BookMasters.h"
#include "devtools/BookOpening.h"
#include "devtools/BookPlanner.h"
#include "devtools/BookRandom.h"
#include "documents/cash/PettyVoucher.h"
#include "documents/cash/ReceiptPaymentPosting.h"
#include "documents/common/AmountInWords.h"
#include "documents/common/BulkDocumentWriter.h"
#include "documents/common/PostingValues.h"
#include "documents/invoicing/OrderChallanPosting.h"
#include "documents/invoicing/PurchaseBillPosting.h"
#include "documents/invoicing/SaleInvoiceMath.h"
#include "documents/invoicing/TradePosting.h"
#include "documents/journal/JournalVoucher.h"
#include "documents/returns/ReturnPosting.h"
#include "documents/stock/StockDocumentPosting.h"
#include "money/Amount.h"
#include "shell/AppContext.h"
#include "shell/Session.h"
#include "stock/StockMoves.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace BookGenerator {

namespace {

using BookMasters::Account;
using BookMasters::Item;
using BookMasters::Party;
using L = SaleInvoiceLine;
using R = SettlementRow;

// Shares of the mix, in documents per thousand. Sale orders and challans take the top of the
// sales' range and purchase orders the top of the bills', so that every other roll still picks
// the type it picked before they were added.
struct Share
{
    int tranType;
    int perMille;
};
const QList<Share> Mix = {{32, 420}, {93, 20}, {94, 10}, {38, 150}, {22, 95}, {92, 5},  {28, 70}, {29, 60},
                          {39, 30},  {41, 40}, {35, 30}, {25, 20},  {45, 15}, {47, 15}, {43, 20}};

constexpr qint64 SalesAccount = 40001001;
constexpr qint64 PurchasesAccount = 50001002;
constexpr int CustomerType = 120;
constexpr int VendorType = 210;

// The journal that sets a customer's balance off against a vendor's (one kind in four).
constexpr int ContraKind = 1;

// An invoice or bill still (partly) open, as the receipts and payments settle it and its returns
// take their credit off it.
struct OpenInvoice
{
    qint64 docNo = 0;
    QDate date;
    QString vendorNo;
    qint64 openCents = 0;
};
// Per party, the most recent open ones; older ones stay open for good, as some do.
constexpr int OpenKept = 8;

// What is known of a document before it is built: decided in document order, so that its goods
// and party follow from those before it.
struct Planned
{
    quint64 seed = 0; // of its own generator, so that it comes out the same on any thread
    int tranType = 0;
    qint64 docNo = 0;
    QDate date;
    int secondsInDay = 0;
    // It settles, returns or sets off against what parties owe now: built where it is taken, in
    // order.
    bool inOrder = false;
    int party = -1; // customer or vendor index; -1 for the walk-in customer, the cash vendor or none
    int location = 0, locationTo = 0; // indexes into the masters' locations
    QString vendorNo;                 // a bill's
    QDate vendorDate;
    std::optional<BookPlanner::Invoice> against; // the invoice (bill) a return names
    std::vector<BookPlanner::Line> lines;
    // Made where the document is built: a local time looks up the time zone each time.
    QDateTime now() const { return QDateTime(date, QTime(9, 0).addSecs(secondsInDay)); }
};

// A document built from its plan alone, what it changes of its party's balance, and the invoice
// it leaves open (if any).
struct Built
{
    PostedDocument doc;
    qint64 party = 0; // a customer's or vendor's code; 0 for none
    qint64 owed = 0;  // cents more the party owes (customers) or is owed (vendors)
    std::optional<OpenInvoice> opens;
};

struct Contra
{
    const Party* customer = nullptr;
    const Party* vendor = nullptr;
    qint64 cents = 0;
};

QString iso(const QDate& d)
{
    return PostingValues::isoDate(d);
}

// What a document changes of what the party owes: its debits less its credits on a customer, the
// reverse on a vendor.
qint64 owedChange(const PostedDocument& doc, qint64 party, bool customer)
{
    qint64 cents = 0;
    for (const Leg& leg : doc.legs)
        if (leg.accCode == party)
            cents += Amount::cents(leg.debit.value_or(0)) - Amount::cents(leg.credit.value_or(0));
    return customer ? cents : -cents;
}

QList<int> movingTypes(const Database& db)
{
    const QList<int> types =
        StockMoves::types(db.scalar(QStringLiteral("SELECT StockMovement FROM businessinfo")).toInt());
    // A file that counts every type counts these among them.
    return types.isEmpty() ? StockMoves::types(22) : types;
}

class Maker
{
public:
    Maker(const Database& db, const AppContext& ctx, const BookMasters::Masters& m, quint64 seed,
          qint64 total)
        : m_ctx(ctx), m_m(m), m_seed(seed), m_moving(movingTypes(db)),
          m_saleOut(m_moving.contains(32) ? 32 : OrderChallan::ChallanType),
          m_planner(m, saleLinesPerDay(total), seed)
    {
        for (const Share& s : Mix)
            m_nextNo[s.tranType] =
                db.scalar(QStringLiteral("SELECT COALESCE(MAX(DocNo), 0) FROM Transactions WHERE FYID = ? "
                                         "AND TranType = ?"),
                          {ctx.FYID, s.tranType})
                    .toLongLong() +
                1;
    }

    const BookPlanner& planner() const { return m_planner; }

    // Stock, balances and open invoices as the file holds them before the documents: the
    // opening, and whatever a book appended to holds.
    void readBook(const Database& db)
    {
        const QString live = QStringLiteral("t.FYID = ? AND COALESCE(t.\"Cancel\", 0) = 0");
        QHash<QString, int> items;
        for (int i = 0; i < m_m.items.size(); ++i)
            items.insert(m_m.items[i].code.toUpper(), i);
        QVariantList params{m_ctx.FYID};
        for (const int type : m_moving)
            params << type;
        const Recordset stock = db.query(
            QStringLiteral("SELECT UPPER(f.ItemCode), f.LocationID, SUM(COALESCE(f.StockIn, 0) - "
                           "COALESCE(f.StockOut, 0)) FROM StockFlow f JOIN Transactions t ON t.TranNo = "
                           "f.TranNo WHERE ") +
                live + QStringLiteral(" AND t.TranType IN (") + Database::marks(int(m_moving.size())) +
                QStringLiteral(") GROUP BY 1, 2"),
            params);
        for (int r = 0; r < stock.recordCount(); ++r) {
            const int item = items.value(stock.value(r, 0).toString(), -1);
            const int location = int(m_m.locations.indexOf(stock.value(r, 1).toInt()));
            if (item >= 0 && location >= 0)
                m_planner.setStock(item, location, stock.value(r, 2).toDouble());
        }

        const Recordset owes = db.query(
            QStringLiteral(
                "SELECT s.AccCode, a.Level1ID, SUM(COALESCE(s.Debit, 0) - COALESCE(s.Credit, 0)) FROM "
                "SubTransactions s JOIN Transactions t ON t.TranNo = s.TranNo JOIN AccLevel3 a ON "
                "a.AccCode = s.AccCode WHERE ") +
                live + QStringLiteral(" AND a.Level1ID IN (?, ?) GROUP BY s.AccCode, a.Level1ID"),
            {m_ctx.FYID, CustomerType, VendorType});
        for (int r = 0; r < owes.recordCount(); ++r) {
            const qint64 cents = Amount::cents(owes.value(r, 2).toDouble());
            m_owes[owes.value(r, 0).toLongLong()] = owes.value(r, 1).toInt() == CustomerType ? cents : -cents;
        }

        for (const bool sales : {true, false}) {
            const QString vendorNo =
                sales ? QStringLiteral("''") : QStringLiteral("COALESCE(TRIM(a.VendorInvNo), '')");
            const Recordset open = db.query(
                QStringLiteral("SELECT a.PartyCode, a.DocNo, a.TranDate, %1, SUM(COALESCE(a.TrAmount, 0) - "
                               "COALESCE(a.TotPayment, 0)) FROM %2 a JOIN Transactions t ON t.TranNo = "
                               "a.TranNo WHERE %3 GROUP BY a.PartyCode, a.DocNo, a.TranDate, 4 HAVING "
                               "ROUND(SUM(COALESCE(a.TrAmount, 0) - COALESCE(a.TotPayment, 0)), 2) > 0 "
                               "ORDER BY a.PartyCode, a.TranDate, a.DocNo, 4")
                    .arg(vendorNo, sales ? QStringLiteral("AgingDr") : QStringLiteral("AgingCr"), live),
                {m_ctx.FYID});
            for (int r = 0; r < open.recordCount(); ++r)
                remember(sales ? m_openSales : m_openBills, open.value(r, 0).toLongLong(),
                         {open.value(r, 1).toLongLong(),
                          QDate::fromString(open.value(r, 2).toString().left(10), Qt::ISODate),
                          open.value(r, 3).toString(), Amount::cents(open.value(r, 4).toDouble())});
        }
    }

    static int pickType(BookRandom& rnd)
    {
        int roll = rnd.between(0, 999);
        for (const Share& s : Mix) {
            if (roll < s.perMille)
                return s.tranType;
            roll -= s.perMille;
        }
        return Mix.first().tranType;
    }

    // The kind of journal the build of a document of this seed makes (its first roll after the type).
    static int journalKind(quint64 seed)
    {
        BookRandom rnd(seed);
        pickType(rnd);
        return rnd.between(0, 3);
    }

    // The type, number, date, seed, party and goods of document i of `total`; called in order.
    Planned plan(qint64 i, qint64 total)
    {
        Planned p;
        p.seed = m_seed ^ (quint64(i) * 0xD1B54A32D192ED03ULL);
        BookRandom typeRoll(p.seed);
        p.tranType = pickType(typeRoll);
        p.docNo = m_nextNo[p.tranType]++;
        // Spread evenly over the year's days, in date order as they would be entered.
        p.date = m_ctx.FYStart.addDays(i * (m_ctx.FYStart.daysTo(m_ctx.FYEnd) + 1) / total);
        p.secondsInDay = int(i % 32400);

        // The plan's own rolls, apart from those of the build.
        BookRandom rnd(p.seed ^ 0x706C616E6E6564ULL);
        const int locations = m_planner.locations();
        auto anywhere = [&rnd, locations] { return rnd.between(0, locations - 1); };
        switch (p.tranType) {
        case 32: {
            const bool walkIn = rnd.chance(0.12);
            p.party = walkIn ? -1 : rnd.between(0, int(m_m.customers.size()) - 1);
            p.location = anywhere();
            const int count = lineCount(rnd);
            p.lines =
                m_saleOut == 32 ? m_planner.sale(rnd, p.location, count) : m_planner.anyLines(rnd, count);
            if (!walkIn)
                m_planner.remember(true, p.party, {p.docNo, p.date, QString(), QDate(), p.location}, p.lines);
            break;
        }
        case 22: {
            const bool cashVendor = rnd.chance(0.05);
            p.party = cashVendor ? -1 : rnd.between(0, int(m_m.vendors.size()) - 1);
            p.location = anywhere();
            p.vendorNo = QStringLiteral("INV-%1").arg(rnd.between(1000, 99999));
            p.vendorDate = p.date.addDays(-rnd.between(0, 3));
            p.lines = m_planner.purchase(rnd, p.location, lineCount(rnd));
            if (!cashVendor)
                m_planner.remember(false, p.party, {p.docNo, p.date, p.vendorNo, p.vendorDate, p.location},
                                   p.lines);
            break;
        }
        case OrderChallan::ChallanType: {
            p.location = anywhere();
            const int count = lineCount(rnd);
            p.lines = m_saleOut == OrderChallan::ChallanType ? m_planner.sale(rnd, p.location, count)
                                                             : m_planner.anyLines(rnd, count);
            break;
        }
        case OrderChallan::OrderType:
        case OrderChallan::PurchaseOrderType:
            p.location = anywhere();
            p.lines = m_planner.anyLines(rnd, lineCount(rnd));
            break;
        case 45:
            p.location = anywhere();
            p.lines = m_planner.found(rnd, p.location, rnd.between(1, 8));
            break;
        case 47:
            p.location = anywhere();
            p.lines = m_planner.lost(rnd, p.location, rnd.between(1, 8));
            break;
        case 43:
            p.location = anywhere();
            p.locationTo = locations > 1 ? rnd.between(0, locations - 2) : 0;
            if (locations > 1 && p.locationTo >= p.location)
                ++p.locationTo;
            p.lines = m_planner.transfer(rnd, p.location, p.locationTo, rnd.between(1, 8));
            break;
        case 35:
        case 25:
            p.inOrder = true;
            if (std::optional<BookPlanner::Return> r = m_planner.returnOf(rnd, p.tranType == 35)) {
                p.party = r->party;
                p.location = r->invoice.location;
                p.against = r->invoice;
                p.lines = std::move(r->lines);
            } else {
                // Nothing to return against: entered and cancelled, so it moves nothing.
                p.location = anywhere();
                p.lines = m_planner.anyLines(rnd, rnd.between(1, 3));
            }
            break;
        case 38:
        case 28:
            p.inOrder = true;
            break;
        case 41:
            p.inOrder = journalKind(p.seed) == ContraKind;
            break;
        }
        return p;
    }

    Built build(const Planned& p) const
    {
        BookRandom rnd(p.seed);
        pickType(rnd);
        switch (p.tranType) {
        case 32:
            return saleInvoice(rnd, p);
        case 22:
            return purchaseBill(rnd, p);
        case 29:
            return {pettyVoucher(rnd, false, p)};
        case 39:
            return {pettyVoucher(rnd, true, p)};
        case 41:
            return {journal(rnd, p, std::nullopt)};
        case 45:
            return {stockDocument(StockDocument::Mode::Add, p)};
        case 47:
            return {stockDocument(StockDocument::Mode::Reduce, p)};
        case 43:
            return {stockDocument(StockDocument::Mode::Transfer, p)};
        case OrderChallan::OrderType:
        case OrderChallan::ChallanType:
        case OrderChallan::PurchaseOrderType:
            return {orderChallan(rnd, p)};
        }
        throw DocumentError(QStringLiteral("Documents of type %1 are not made alone.").arg(p.tranType));
    }

    // In order: records what a document built alone leaves owing and open, or builds one that
    // settles, returns or sets off against what is owed.
    PostedDocument take(const Planned& p, Built built)
    {
        if (!p.inOrder) {
            if (built.party != 0) {
                m_owes[built.party] += built.owed;
                if (built.opens)
                    remember(p.tranType == 32 ? m_openSales : m_openBills, built.party, *built.opens);
            }
            return std::move(built.doc);
        }
        BookRandom rnd(p.seed);
        pickType(rnd);
        switch (p.tranType) {
        case 38:
            return settlement(rnd, ReceiptPayment::Mode::Receipt, p);
        case 28:
            return settlement(rnd, ReceiptPayment::Mode::Payment, p);
        case 35:
            return returnOf(rnd, true, p);
        case 25:
            return returnOf(rnd, false, p);
        }
        return contra(p);
    }

private:
    // The stock-moving sale lines of a day of a book of `total` documents, on average.
    double saleLinesPerDay(qint64 total) const
    {
        // lineCount()'s mean: 1 plus the chance of each further line.
        double lines = 1;
        for (int k = 1; k < 20; ++k)
            lines += std::exp(-k / 5.2);
        const int perMille = std::find_if(Mix.cbegin(), Mix.cend(), [this](const Share& s) {
                                 return s.tranType == m_saleOut;
                             })->perMille;
        const int days = int(m_ctx.FYStart.daysTo(m_ctx.FYEnd)) + 1;
        return double(total) * perMille / 1000.0 * lines / std::max(1, days);
    }

    // 1 to 20 lines, about 6 on average.
    static int lineCount(BookRandom& rnd) { return std::min(20, 1 + int(-std::log(1.0 - rnd.unit()) * 5.2)); }

    // The planned lines as the document's grid holds them, at the selling or buying price.
    QVector<SaleInvoiceLine> itemLines(const std::vector<BookPlanner::Line>& planned, bool selling) const
    {
        QVector<SaleInvoiceLine> lines;
        lines.reserve(int(planned.size()));
        for (const BookPlanner::Line& l : planned) {
            const Item& item = m_m.items.at(l.item);
            SaleInvoiceLine line;
            line[L::ItemCode] = item.code;
            line[L::ItemName] = item.name;
            line[L::Crtn] = double(l.quantity);
            line[L::Bonus] = double(l.bonus);
            line[L::Unit] = item.unit;
            line[L::Rate] = selling ? item.sellingPrice : item.purchasePrice;
            line[L::DiscRate] = l.discRate;
            line[L::DiscAmt] = 0.0;
            line[L::SchemeQty] = 0.0;
            line[L::FOC] = 0.0;
            line[L::Packing] = item.packing;
            SaleInvoiceMath::calcLine(line);
            lines << line;
        }
        return lines;
    }

    // The header of an invoice-shaped document: number, date, location and employee.
    void invoiceHeader(SaleInvoice& inv, const Planned& p, const Party* party) const
    {
        inv.docNo = QString::number(p.docNo);
        inv.date = p.date;
        inv.terms = QString::number(party ? party->creditDays : 0);
        inv.empId = party ? party->empId : 0;
        inv.locationId = m_m.locations.at(p.location);
        if (party) {
            inv.partyCode = QString::number(party->code);
            inv.partyName = party->name;
            inv.partyAddress = party->address;
            inv.partyTel = party->phone;
        }
    }

    static void remember(QHash<qint64, QList<OpenInvoice>>& open, qint64 party, const OpenInvoice& inv)
    {
        QList<OpenInvoice>& list = open[party];
        list << inv;
        if (list.size() > OpenKept)
            list.removeFirst();
    }

    // A party that owes (or is owed), with invoices open when `withOpen`: a few tries, then the
    // next one that does; nullptr when none does.
    const Party* owingParty(BookRandom& rnd, const QList<Party>& parties,
                            const QHash<qint64, QList<OpenInvoice>>& open, bool withOpen) const
    {
        auto owing = [&](const Party& p) {
            return m_owes.value(p.code) > 0 && (!withOpen || open.contains(p.code));
        };
        for (int tries = 0; tries < 8; ++tries) {
            const Party& p = rnd.pick(parties);
            if (owing(p))
                return &p;
        }
        const int n = int(parties.size());
        const int start = rnd.between(0, n - 1);
        for (int i = 0; i < n; ++i)
            if (owing(parties[(start + i) % n]))
                return &parties[(start + i) % n];
        return nullptr;
    }

    Built saleInvoice(BookRandom& rnd, const Planned& p) const
    {
        const bool walkIn = p.party < 0;
        const Party* customer = walkIn ? nullptr : &m_m.customers.at(p.party);
        SaleInvoice inv;
        invoiceHeader(inv, p, customer);
        if (walkIn) {
            inv.partyCode = QString::number(WalkInCustomer);
            inv.partyName = QStringLiteral("Walk-in (Cash) Customer");
        }
        inv.incomeCode = QString::number(SalesAccount);
        inv.incomeName = QStringLiteral("Sales");
        inv.desc = rnd.chance(0.2) ? QStringLiteral("Order booked by phone") : QString();
        inv.lines = itemLines(p.lines, true);
        inv.discRate = rnd.chance(0.1) ? QStringLiteral("2") : QStringLiteral("0");
        inv.carriage = rnd.chance(0.1) ? QStringLiteral("250.00") : QStringLiteral("0.00");
        SaleInvoiceTotals t = SaleInvoiceMath::calcTotals(inv, m_ctx.CurrencyName);
        // Some credit customers pay on the spot, in full or in part.
        if (!walkIn && rnd.chance(0.15)) {
            const qint64 net = Amount::cents(t.netTotal);
            inv.received =
                QString::number(Amount::fromCents(rnd.chance(0.6) ? net : net / 200 * 100), 'f', 2);
            t = SaleInvoiceMath::calcTotals(inv, m_ctx.CurrencyName);
        }
        Built built{TradePosting::postSaleInvoice(inv, t, m_ctx, true, p.now())};
        if (!walkIn) {
            built.party = customer->code;
            built.owed = owedChange(built.doc, customer->code, true);
            if (Amount::cents(t.balance) > 0)
                built.opens = OpenInvoice{p.docNo, p.date, QString(), Amount::cents(t.balance)};
        }
        return built;
    }

    Built purchaseBill(BookRandom& rnd, const Planned& p) const
    {
        const bool cashVendor = p.party < 0;
        const Party* vendor = cashVendor ? nullptr : &m_m.vendors.at(p.party);
        PurchaseBill bill;
        invoiceHeader(bill, p, vendor);
        if (cashVendor) {
            bill.partyCode = QString::number(CashVendor);
            bill.partyName = QStringLiteral("Retail / Cash Purchases");
        }
        bill.d1 = p.vendorNo;
        bill.d1Date = iso(p.vendorDate);
        bill.incomeCode = QString::number(PurchasesAccount);
        bill.incomeName = QStringLiteral("Purchases");
        bill.lines = itemLines(p.lines, false);
        const bool discounted = rnd.chance(0.1);
        bill.carriage = rnd.chance(0.15) ? QStringLiteral("500.00") : QStringLiteral("0.00");
        SaleInvoiceTotals t = bill.totals(m_ctx.CurrencyName);
        // A discount only on a bill worth more than it: the window refuses a bill below zero.
        if (discounted && Amount::cents(t.tExc) > 100000) {
            bill.discount = QStringLiteral("100.00");
            t = bill.totals(m_ctx.CurrencyName);
        }
        if (cashVendor || rnd.chance(0.1)) {
            bill.received = QString::number(t.netTotal, 'f', 2);
            t = bill.totals(m_ctx.CurrencyName);
        }
        Built built{PurchaseBillPosting::post(bill, t, m_ctx, true, p.now())};
        if (!cashVendor) {
            built.party = vendor->code;
            built.owed = owedChange(built.doc, vendor->code, false);
            if (Amount::cents(t.balance) > 0)
                built.opens = OpenInvoice{p.docNo, p.date, bill.d1, Amount::cents(t.balance)};
        }
        return built;
    }

    // A customer receipt or a vendor payment settling the oldest open invoices of a party that
    // owes (is owed), never more than it owes; on account when no party that owes has an
    // invoice open. When no party owes anything the document is entered and cancelled.
    PostedDocument settlement(BookRandom& rnd, ReceiptPayment::Mode mode, const Planned& p)
    {
        const bool receipt = mode == ReceiptPayment::Mode::Receipt;
        QHash<qint64, QList<OpenInvoice>>& open = receipt ? m_openSales : m_openBills;
        const QList<Party>& parties = receipt ? m_m.customers : m_m.vendors;
        const Party* party = owingParty(rnd, parties, open, true);
        const bool onAccount = !party;
        if (!party)
            party = owingParty(rnd, parties, open, false);
        const bool owing = party != nullptr;
        if (!party)
            party = &rnd.pick(parties);

        ReceiptPayment d;
        d.mode = mode;
        d.docNo = QString::number(p.docNo);
        d.date = p.date;
        d.empId = receipt ? party->empId : 0;
        d.partyCode = QString::number(party->code);
        d.partyName = party->name;
        const bool cash = rnd.chance(receipt ? 0.55 : 0.3);
        const Account& bank = cash ? m_m.cash.first() : rnd.pick(m_m.banks);
        d.bankCode = QString::number(bank.code);
        d.bankName = bank.name;
        if (!cash) {
            d.chqNo = QString::number(rnd.between(100000, 999999));
            d.chqDt = iso(p.date);
            if (receipt)
                d.chqBank = rnd.pick(m_m.banks).name;
        }

        qint64 owed = owing ? m_owes.value(party->code) : 0;
        if (owing && !onAccount) {
            QList<OpenInvoice>& list = open[party->code];
            const int settled = std::min<int>(int(list.size()), rnd.between(1, 3));
            for (int i = 0; i < settled && owed > 0; ++i) {
                OpenInvoice& inv = list[i];
                const qint64 wanted =
                    rnd.chance(0.8) ? inv.openCents : std::max<qint64>(100, inv.openCents / 200 * 100);
                const qint64 total = std::min({wanted, inv.openCents, owed});
                const double rate = rnd.chance(0.1) ? 4.5 : 0.0;
                const qint64 whTax =
                    rate > 0 ? Amount::cents(R::whTaxFromRate(Amount::fromCents(total), rate).value_or(0))
                             : 0;
                const qint64 discount = rnd.chance(0.05) ? std::min<qint64>(total - whTax, 5000) : 0;
                SettlementRow row;
                row[R::InvoiceNo] = receipt ? QVariant(inv.docNo) : QVariant(inv.vendorNo);
                row[R::InvoiceDate] = inv.date;
                row[R::WHTaxRt] = rate;
                row[R::WHTax] = Amount::fromCents(whTax);
                row[R::AdvAdj] = 0.0;
                row[R::Discount] = Amount::fromCents(discount);
                row[R::TotPayment] = Amount::fromCents(total);
                row[R::Payment] = Amount::fromCents(total - whTax - discount);
                row[R::PartyCode] = party->code;
                row[R::DocNo] = receipt ? QVariant() : QVariant(inv.docNo);
                d.rows << row;
                inv.openCents -= total;
                owed -= total;
            }
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [](const OpenInvoice& i) { return i.openCents <= 0; }),
                       list.end());
            if (list.isEmpty())
                open.remove(party->code);
        }
        if (d.rows.isEmpty()) {
            qint64 cents = qint64(rnd.between(10, 500)) * 10000;
            if (owing)
                cents = std::min(cents, owed);
            d.advance = QString::number(Amount::fromCents(cents), 'f', 2);
        }
        d.desc = !d.rows.isEmpty() ? QString()
                 : owing           ? QStringLiteral("On account")
                                   : QStringLiteral("Advance");
        d.cancelled = !owing;
        const ReceiptPaymentTotals t = ReceiptPaymentTotals::of(d, m_ctx.CurrencyName);
        PostedDocument doc = ReceiptPaymentPosting::post(d, t, m_ctx, p.now());
        if (owing)
            m_owes[party->code] += owedChange(doc, party->code, receipt);
        return doc;
    }

    static JournalVoucher::Line jvLine(const Account& a, double debit, double credit,
                                       const QString& desc = QString())
    {
        JournalVoucher::Line line;
        line.accCode = a.code;
        line.accName = a.name;
        line.desc = desc.isEmpty() ? QVariant() : QVariant(desc);
        line.debit = debit > 0 ? QVariant(debit) : QVariant();
        line.credit = credit > 0 ? QVariant(credit) : QVariant();
        return line;
    }

    static Account accountOf(const Party& p) { return {p.code, p.name}; }

    // A customer's balance set off against a vendor's, each of whom is owed or owes at least
    // that much; a funds transfer when no such pair is found.
    PostedDocument contra(const Planned& p)
    {
        BookRandom rnd(p.seed ^ 0x636F6E747261ULL);
        std::optional<Contra> c;
        const Party* customer = owingParty(rnd, m_m.customers, m_openSales, false);
        const Party* vendor = owingParty(rnd, m_m.vendors, m_openBills, false);
        if (customer && vendor) {
            c = Contra{customer, vendor,
                       std::min({qint64(rnd.between(1000, 80000)) * 100, m_owes.value(customer->code),
                                 m_owes.value(vendor->code)})};
            m_owes[customer->code] -= c->cents;
            m_owes[vendor->code] -= c->cents;
        }
        BookRandom journalRnd(p.seed);
        pickType(journalRnd);
        return journal(journalRnd, p, c);
    }

    PostedDocument journal(BookRandom& rnd, const Planned& p, const std::optional<Contra>& contra) const
    {
        JournalVoucher v;
        v.docNo = QString::number(p.docNo);
        v.date = p.date;
        const int kind = rnd.between(0, 3);
        if (kind == 0) {
            // Expenses of the month paid from the bank.
            v.desc = QStringLiteral("Monthly expenses");
            double total = 0;
            const int n = rnd.between(1, 5);
            for (int i = 0; i < n; ++i) {
                const double amount = rnd.money(500, 60000);
                total += amount;
                v.lines << jvLine(rnd.pick(m_m.expenses), amount, 0);
            }
            v.lines << jvLine(rnd.pick(m_m.banks), 0, total);
        } else if (kind == ContraKind && contra) {
            const double amount = Amount::fromCents(contra->cents);
            v.desc = QStringLiteral("Contra settlement");
            v.lines << jvLine(accountOf(*contra->vendor), amount, 0)
                    << jvLine(accountOf(*contra->customer), 0, amount);
        } else if (kind == 2 || kind == ContraKind) {
            const double amount = rnd.money(10000, 500000);
            v.desc = QStringLiteral("Funds transfer");
            const Account& from = rnd.pick(m_m.banks);
            v.lines << jvLine(rnd.chance(0.5) ? m_m.cash.first() : rnd.pick(m_m.banks), amount, 0)
                    << jvLine(from, 0, amount);
        } else {
            // Bank charges and a correction between two expense heads.
            const double whole = rnd.money(50, 3000);
            const double charges = whole + rnd.between(0, 99) / 100.0;
            v.desc = QStringLiteral("Bank charges and corrections");
            v.lines << jvLine(rnd.pick(m_m.expenses), charges, 0) << jvLine(rnd.pick(m_m.banks), 0, charges);
            const double moved = rnd.money(100, 5000);
            v.lines << jvLine(m_m.expenses.at(0), moved, 0, QStringLiteral("Reclassified"))
                    << jvLine(m_m.expenses.at(1), 0, moved, QStringLiteral("Reclassified"));
        }
        return v.post(m_ctx, p.now());
    }

    // Petty vouchers through their own posting: account lines on one side, the cash or bank line
    // for the total after them.
    PostedDocument pettyVoucher(BookRandom& rnd, bool receipt, const Planned& p) const
    {
        PettyVoucher v;
        v.mode = receipt ? PettyVoucher::Mode::Receipt : PettyVoucher::Mode::Payment;
        v.docNo = QString::number(p.docNo);
        v.date = p.date;
        v.desc = receipt ? QStringLiteral("Petty receipts") : QStringLiteral("Petty expenses");
        const bool cash = rnd.chance(0.8);
        const Account& bank =
            cash ? m_m.cash.at(rnd.between(0, int(m_m.cash.size()) - 1)) : rnd.pick(m_m.banks);
        v.bankCode = QString::number(bank.code);
        v.bankName = bank.name;
        const int n = rnd.between(1, 4);
        for (int i = 0; i < n; ++i) {
            const double amount = rnd.money(50, 8000);
            const Account& a = receipt ? rnd.pick(m_m.incomes) : rnd.pick(m_m.expenses);
            v.lines << PettyVoucher::Line{0, a.code, a.name, QVariant(), amount};
        }
        return v.post(m_ctx, p.now());
    }

    // The return the plan made of part of an invoice (bill), posted as the return windows post
    // it: its credit no more than the invoice has open nor the party owes (the rest paid back in
    // cash). A return the plan found nothing for is entered and cancelled, naming no invoice.
    PostedDocument returnOf(BookRandom& rnd, bool sale, const Planned& p)
    {
        QHash<qint64, QList<OpenInvoice>>& open = sale ? m_openSales : m_openBills;
        const QList<Party>& parties = sale ? m_m.customers : m_m.vendors;
        const bool named = p.against.has_value();
        const Party& party = named ? parties.at(p.party) : rnd.pick(parties);
        const ReturnSide& side = sale ? ReturnSide::saleReturn() : ReturnSide::purchaseReturn();
        const BookPlanner::Invoice none{1, p.date, QString(), QDate(), p.location};
        const BookPlanner::Invoice& inv = named ? *p.against : none;

        SaleInvoice doc;
        invoiceHeader(doc, p, &party);
        if (sale) {
            doc.d1 = QString::number(inv.docNo);
            doc.d1Date = iso(inv.date);
        } else {
            doc.d2 = QString::number(inv.docNo);
            doc.d2Date = iso(inv.date);
            doc.d1 = named ? inv.vendorNo : QStringLiteral("INV-0");
            doc.d1Date = named ? iso(inv.vendorDate) : QString();
        }
        doc.incomeCode = side.defaultAccount;
        doc.incomeName = sale ? QStringLiteral("Sale Returns") : QStringLiteral("Purchase Returns");
        doc.desc = QStringLiteral("Goods returned");
        doc.cancelled = !named;
        doc.lines = itemLines(p.lines, sale);

        QList<OpenInvoice>* list = named && open.contains(party.code) ? &open[party.code] : nullptr;
        int at = -1;
        for (int i = 0; list && at < 0 && i < list->size(); ++i)
            if ((*list)[i].docNo == inv.docNo && (*list)[i].date == inv.date)
                at = i;
        const qint64 creditable =
            at >= 0 ? std::min((*list)[at].openCents, std::max<qint64>(0, m_owes.value(party.code))) : 0;
        SaleInvoiceTotals t = ReturnPosting::totals(doc, m_ctx.CurrencyName);
        const bool paidBack = rnd.chance(0.1);
        if (paidBack || (named && Amount::cents(t.balance) > creditable)) {
            // What may not be credited is paid back in cash.
            const qint64 credit = paidBack ? 0 : creditable;
            doc.received = QString::number(Amount::fromCents(Amount::cents(t.netTotal) - credit), 'f', 2);
            t = ReturnPosting::totals(doc, m_ctx.CurrencyName);
        }
        PostedDocument out = ReturnPosting::post(side, doc, t, m_ctx, true, p.now());
        if (named) {
            if (at >= 0) {
                (*list)[at].openCents -= Amount::cents(t.balance);
                if ((*list)[at].openCents <= 0) {
                    list->removeAt(at);
                    if (list->isEmpty())
                        open.remove(party.code);
                }
            }
            m_owes[party.code] += owedChange(out, party.code, sale);
        }
        return out;
    }

    // A customer's sale order or delivery challan, or a purchase order to a vendor (never the cash
    // one), posted as their windows post them: lines at the selling (buying) price, no ledger. Left
    // unconverted; the invoices and bills stand for what was sold and bought.
    PostedDocument orderChallan(BookRandom& rnd, const Planned& p) const
    {
        OrderChallan d;
        d.tranType = p.tranType;
        const Party& party = rnd.pick(d.isPurchaseOrder() ? m_m.vendors : m_m.customers);
        invoiceHeader(d, p, &party);
        d.d1 = QStringLiteral("PO-%1").arg(rnd.between(1000, 99999));
        d.d1Date = iso(p.date.addDays(-rnd.between(0, 5)));
        if (d.isChallan()) {
            d.empId = 0;
            d.vehicle = QStringLiteral("LE-%1").arg(rnd.between(1000, 9999));
        }
        if (d.isPurchaseOrder())
            d.conditions = QStringLiteral("Delivery within %1 days").arg(rnd.between(3, 21));
        d.lines = itemLines(p.lines, !d.isPurchaseOrder());
        return OrderChallanPosting::post(d, m_ctx, true, p.now());
    }

    // Stock documents: item lines at cost, no party, no discount, posted as the stock windows post
    // them.
    PostedDocument stockDocument(StockDocument::Mode mode, const Planned& p) const
    {
        StockDocument d;
        d.mode = mode;
        d.docNo = QString::number(p.docNo);
        d.date = p.date;
        d.location = m_m.locations.at(p.location);
        const bool transfer = mode == StockDocument::Mode::Transfer;
        if (transfer)
            d.locationTo = m_m.locations.at(p.locationTo);
        d.desc = transfer ? QStringLiteral("Stock moved") : QStringLiteral("Physical count difference");
        d.lines = itemLines(p.lines, false);
        return StockDocumentPosting::post(d, d.totals(m_ctx.CurrencyName), m_ctx, true, p.now());
    }

    const AppContext& m_ctx;
    const BookMasters::Masters& m_m;
    quint64 m_seed;
    QList<int> m_moving; // the file's stock-moving types
    int m_saleOut;       // the type by which sold goods leave: sale invoices or delivery challans
    QHash<int, qint64> m_nextNo;
    // The plan's side: goods, in plan order.
    BookPlanner m_planner;
    // The taking side: what each party owes (customers) or is owed (vendors) and its open
    // invoices, in document order.
    QHash<qint64, qint64> m_owes;
    QHash<qint64, QList<OpenInvoice>> m_openSales, m_openBills;
};

int currentYear(const Database& db)
{
    return db.scalar(QStringLiteral("SELECT FYID FROM businessinfo")).toInt();
}

} // namespace

bool hasDocuments(const Database& db)
{
    return !db.scalar(QStringLiteral(
                          "SELECT 1 FROM Transactions WHERE FYID = ? AND TranType NOT IN (11, 51) LIMIT 1"),
                      {currentYear(db)})
                .isNull();
}

StockEnd stockAtYearEnd(const Database& db)
{
    const int fyid = currentYear(db);
    const QList<int> types = movingTypes(db);
    StockEnd end;
    QVariantList params;
    Recordset rs = db.query(QStringLiteral("SELECT COUNT(*), COALESCE(SUM(CASE WHEN ROUND(Balance, 2) < 0 "
                                           "THEN 1 ELSE 0 END), 0) FROM ") +
                                KeptBalances::itemBalances(db, fyid, types, params) + QStringLiteral(" b"),
                            params);
    end.items = rs.value(0, 0).toLongLong();
    end.itemsNegative = rs.value(0, 1).toLongLong();
    params.clear();
    rs = db.query(
        QStringLiteral("SELECT COUNT(*), COALESCE(SUM(CASE WHEN ROUND(q, 2) < 0 THEN 1 ELSE 0 END), 0) "
                       "FROM (SELECT SUM(QtyIn) - "
                       "SUM(QtyOut) AS q FROM ") +
            KeptBalances::source(db, QStringLiteral("StockBalances"), fyid, {}, types, {}, {}, params) +
            QStringLiteral(" GROUP BY ItemCode, LocationID HAVING SUM(Lines) > 0) b"),
        params);
    end.pairs = rs.value(0, 0).toLongLong();
    end.pairsNegative = rs.value(0, 1).toLongLong();
    return end;
}

Result generate(const Database& db, const Options& options)
{
    BookMasters::make(db, options.seed);
    const BookMasters::Masters masters = BookMasters::load(db);
    AppContext ctx;
    ctx.AppConn = const_cast<Database*>(&db);
    Session::fillContext(ctx, db, 1, currentYear(db));

    const qint64 total = std::max<qint64>(0, options.documents);
    Maker maker(db, ctx, masters, options.seed, total);
    // A year of business starts from stock on the shelves and parties that owe and are owed.
    if (total > 0 && !hasDocuments(db)) {
        auto opening = [&] {
            BookOpening::make(
                db, ctx, masters,
                [&maker](int item, int location) { return maker.planner().openingStock(item, location); },
                options.seed);
        };
        // Its many stock lines are counted once at the end rather than line by line, unless the
        // counting already waits for the end (in bulk).
        if (KeptBalances::present(db))
            KeptBalances::bulk(db, opening);
        else
            opening();
    }
    maker.readBook(db);
    BulkDocumentWriter writer(db);
    const qint64 perTransaction = std::max(1, options.batch);
    // Documents built at a time; a transaction takes whole chunks.
    const qint64 chunk = std::min<qint64>(perTransaction, 500);
    const int threads = std::clamp(options.threads, 1, 64);

    struct Batch
    {
        std::vector<Planned> plans;
        std::vector<Built> built;
        // The rows of those built alone, made on the same threads (when the bulk writer writes).
        std::vector<std::optional<BulkDocumentWriter::Prepared>> rows;
    };
    const bool ownWriter = !options.write;
    // Plans are made here, in order; the documents that stand alone are then built on worker
    // threads, the next batch while this one is written.
    // Where the transaction holding document `from` ends.
    const qint64 alsoAt = options.commitAlsoAt;
    auto commitAfter = [total, perTransaction, alsoAt](qint64 from) {
        const qint64 end = std::min(total, (from / perTransaction + 1) * perTransaction);
        return from < alsoAt ? std::min(end, alsoAt) : end;
    };
    auto plan = [&maker, total, chunk, commitAfter](qint64 from) {
        auto b = std::make_shared<Batch>();
        // A chunk never crosses a commit.
        const qint64 end = std::min(from + chunk, commitAfter(from));
        for (qint64 i = from; i < end; ++i)
            b->plans.push_back(maker.plan(i, total));
        b->built.resize(b->plans.size());
        b->rows.resize(b->plans.size());
        return b;
    };
    auto build = [&maker, threads, ownWriter](std::shared_ptr<Batch> b) {
        std::atomic<size_t> next{0};
        std::mutex lock;
        std::exception_ptr error;
        auto work = [&] {
            for (size_t k; (k = next++) < b->plans.size();) {
                if (b->plans[k].inOrder)
                    continue;
                try {
                    b->built[k] = maker.build(b->plans[k]);
                } catch (...) {
                    const std::lock_guard<std::mutex> guard(lock);
                    if (!error)
                        error = std::current_exception();
                    continue;
                }
                // A document its rows refuse is told in order, where it is taken.
                try {
                    if (ownWriter) {
                        b->rows[k] = BulkDocumentWriter::prepare(b->built[k].doc);
                        b->built[k].doc = PostedDocument();
                    }
                } catch (const DocumentError&) {
                } catch (...) {
                    const std::lock_guard<std::mutex> guard(lock);
                    if (!error)
                        error = std::current_exception();
                }
            }
        };
        std::vector<std::thread> pool;
        for (int t = 1; t < threads; ++t)
            pool.emplace_back(work);
        work();
        for (std::thread& t : pool)
            t.join();
        if (error)
            std::rethrow_exception(error);
        return b;
    };

    // Then, in order and on one thread of its own, each chunk's documents are taken (those that
    // settle or return are built here and made into rows), while this thread writes the chunk
    // before: the writing thread only binds and steps.
    struct Taken
    {
        std::shared_ptr<Batch> batch;
        std::vector<PostedDocument> docs;               // when written through options.write
        std::vector<BulkDocumentWriter::Prepared> rows; // else
        std::exception_ptr error;                       // at document `failedAt`
        size_t failedAt = 0;
    };
    auto take = [&maker, ownWriter](std::shared_ptr<Batch> b) {
        auto out = std::make_unique<Taken>();
        Taken& t = *out;
        t.batch = b;
        for (size_t k = 0; k < b->plans.size(); ++k) {
            try {
                PostedDocument doc = maker.take(b->plans[k], std::move(b->built[k]));
                if (ownWriter && b->rows[k])
                    t.rows.push_back(std::move(*b->rows[k]));
                else if (ownWriter)
                    t.rows.push_back(BulkDocumentWriter::prepare(doc));
                else
                    t.docs.push_back(std::move(doc));
            } catch (...) {
                t.error = std::current_exception();
                t.failedAt = k;
                break;
            }
        }
        b->built.clear();
        b->rows.clear();
        return out;
    };
    auto failure = [](const Planned& p, const DocumentError& e) {
        return DocumentError(
            QStringLiteral("Document type %1 number %2: %3").arg(p.tranType).arg(p.docNo).arg(e.text()));
    };

    Result result;
    // Chunk k is written here while chunk k+1 is taken (once built) and chunk k+2 is built.
    std::future<std::shared_ptr<Batch>> pending;
    std::future<std::unique_ptr<Taken>> taking;
    std::future<void> disposing;
    qint64 planned = 0; // documents planned so far
    auto buildNext = [&] {
        std::shared_ptr<Batch> b = plan(planned);
        planned += qint64(b->plans.size());
        return std::async(std::launch::async, build, std::move(b));
    };
    auto takeNext = [&] {
        return std::async(
            std::launch::async,
            [&take](std::future<std::shared_ptr<Batch>> built) { return take(built.get()); },
            std::move(pending));
    };
    if (total > 0) {
        pending = buildNext();
        taking = takeNext();
        if (planned < total)
            pending = buildNext();
    }
    qint64 done = 0;
    while (done < total) {
        // One transaction of whole documents, written a chunk at a time.
        Transaction t(db);
        QMap<int, qint64> perType;
        const qint64 commitAt = commitAfter(done);
        while (done < commitAt) {
            std::unique_ptr<Taken> taken = taking.get();
            const Taken& current = *taken;
            const qint64 end = done + qint64(current.batch->plans.size());
            if (end < total) {
                taking = takeNext();
                if (planned < total)
                    pending = buildNext();
            }
            const size_t writable = current.error ? current.failedAt : current.batch->plans.size();
            for (size_t k = 0; k < writable; ++k) {
                const Planned& p = current.batch->plans[k];
                try {
                    if (ownWriter)
                        writer.write(current.rows[k]);
                    else
                        options.write(current.docs[k], p.tranType);
                } catch (const DocumentError& e) {
                    throw failure(p, e);
                }
                ++perType[p.tranType];
                if (options.afterDocument)
                    options.afterDocument(done + qint64(k) + 1);
            }
            if (current.error) {
                try {
                    std::rethrow_exception(current.error);
                } catch (const DocumentError& e) {
                    throw failure(current.batch->plans[current.failedAt], e);
                }
            }
            done = end;
            // Freed on a thread of its own: a chunk's many small pieces take as long to free as
            // to take.
            disposing = std::async(
                std::launch::async, [](std::unique_ptr<Taken>) {}, std::move(taken));
        }
        t.commit();
        result.documents = done;
        for (auto it = perType.cbegin(); it != perType.cend(); ++it)
            result.perType[it.key()] += it.value();
        if (options.progress)
            options.progress(done, total);
    }
    return result;
}

void sortOnThreads(const Database& db)
{
    db.exec(QStringLiteral("PRAGMA threads = %1").arg(std::clamp(QThread::idealThreadCount(), 1, 8)));
}

Result generateInBulk(const Database& db, const Options& options,
                      const std::function<void(const char* step, double seconds)>& phase)
{
    QElapsedTimer clock;
    clock.start();
    auto told = [&](const char* step) {
        if (phase)
            phase(step, clock.restart() / 1000.0);
    };
    KeptBalances::suspend(db);
    // Kept up row by row, the indexes keyed by party, account or item miss the cache at every
    // line once the file outgrows it; made afterwards, each is one sorted pass.
    const QStringList documentTables = {QStringLiteral("Transactions"), QStringLiteral("SubTransactions"),
                                        QStringLiteral("StockFlow"), QStringLiteral("AgingDr"),
                                        QStringLiteral("AgingCr")};
    QList<SqlResource::SchemaObject> later;
    const QSet<QString> indexes = indexNamesOf(db);
    for (const SqlResource::SchemaObject& o : SqlResource::schemaObjects())
        if (o.type == QLatin1String("index") && documentTables.contains(o.table, Qt::CaseInsensitive) &&
            indexes.contains(o.name.toLower())) {
            db.exec(QStringLiteral("DROP INDEX ") + Database::quoted(o.name));
            later << o;
        }
    bool made = false;
    auto makeThem = [&] {
        told("documents");
        // From here on the work is sorting, on several threads, each with a small buffer: the
        // memory is the threads times the cache.
        const SmallCache cache(db);
        sortOnThreads(db);
        for (const SqlResource::SchemaObject& o : std::as_const(later))
            db.exec(o.sql);
        told("indexes");
        KeptBalances::bringUpToDate(db, false);
        told("kept rows");
        db.exec(QStringLiteral("PRAGMA threads = 0"));
        made = true;
    };
    // A sorted pass packs every page full, so the first document saved after it would split the
    // pages of each of its items and accounts, reading their neighbours from the disk: a book in
    // use has room where its next documents go. The last documents are written with the indexes
    // and kept rows in place, as the program saves them.
    Options o = options;
    const qint64 last = std::min<qint64>(options.documents / 50, 20000);
    if (last > 0) {
        o.commitAlsoAt = options.documents - last;
        o.progress = [&](qint64 done, qint64 total) {
            if (!made && done == o.commitAlsoAt)
                makeThem();
            if (options.progress)
                options.progress(done, total);
        };
    }
    const Result result = generate(db, o);
    if (made)
        told("last documents");
    else
        makeThem();
    return result;
}

} // namespace BookGenerator
