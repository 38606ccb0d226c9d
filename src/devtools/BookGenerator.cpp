#include "devtools/BookGenerator.h"

#include "data/Database.h"
#include "data/KeptBalances.h"
#include "data/SmallCache.h"
#include "data/SqlResource.h"
#include "devtools/BookMasters.h"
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

// What an invoice or bill holds of an item, as its returns take it back.
struct Sold
{
    SaleInvoiceLine line; // its first line of the item: the price and discount
    double left = 0;      // the quantity not returned yet
};

// An invoice or bill still (partly) open, as the receipts and payments settle them and its
// returns take its goods back.
struct OpenInvoice
{
    qint64 docNo = 0;
    QDate date;
    QString vendorNo;
    QString vendorDate;
    qint64 openCents = 0;
    QList<Sold> sold;
};

QList<Sold> soldOf(const QVector<SaleInvoiceLine>& lines)
{
    QList<Sold> out;
    for (const SaleInvoiceLine& line : lines) {
        const QString code = line[SaleInvoiceLine::ItemCode].toString();
        auto it = std::find_if(out.begin(), out.end(), [&code](const Sold& s) {
            return s.line[SaleInvoiceLine::ItemCode].toString() == code;
        });
        if (it == out.end())
            it = out.insert(out.end(), Sold{line, 0});
        it->left += Amount::value(line[SaleInvoiceLine::StockOut]);
    }
    return out;
}
// Per party, the most recent open ones; older ones stay open for good, as some do.
constexpr int OpenKept = 8;

// What is known of a document before it is built.
struct Planned
{
    quint64 seed = 0; // of its own generator, so that it comes out the same on any thread
    int tranType = 0;
    qint64 docNo = 0;
    QDate date;
    int secondsInDay = 0;
    // Made where the document is built: a local time looks up the time zone each time.
    QDateTime now() const { return QDateTime(date, QTime(9, 0).addSecs(secondsInDay)); }
};

// A document built from its plan alone, and the invoice it leaves open (if any).
struct Built
{
    PostedDocument doc;
    struct Opens
    {
        qint64 party = 0;
        OpenInvoice open;
    };
    std::optional<Opens> opens;
};

void setColumn(ColumnValues& values, const QString& column, const QVariant& value)
{
    for (ColumnValue& cv : values)
        if (cv.column == column) {
            cv.value = value;
            return;
        }
    values << ColumnValue{column, value};
}

QString iso(const QDate& d)
{
    return PostingValues::isoDate(d);
}

class Maker
{
public:
    Maker(const Database& db, const AppContext& ctx, const BookMasters::Masters& m, quint64 seed)
        : m_ctx(ctx), m_m(m), m_seed(seed)
    {
        for (const Share& s : Mix)
            m_nextNo[s.tranType] =
                db.scalar(QStringLiteral("SELECT COALESCE(MAX(DocNo), 0) FROM Transactions WHERE FYID = ? "
                                         "AND TranType = ?"),
                          {ctx.FYID, s.tranType})
                    .toLongLong() +
                1;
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

    // The type, number, date and seed of document i of `total`; called in order.
    Planned plan(qint64 i, qint64 total)
    {
        Planned p;
        p.seed = m_seed ^ (quint64(i) * 0xD1B54A32D192ED03ULL);
        BookRandom rnd(p.seed);
        p.tranType = pickType(rnd);
        p.docNo = m_nextNo[p.tranType]++;
        // Spread evenly over the year's days, in date order as they would be entered.
        p.date = m_ctx.FYStart.addDays(i * (m_ctx.FYStart.daysTo(m_ctx.FYEnd) + 1) / total);
        p.secondsInDay = int(i % 32400);
        return p;
    }

    // Whether a document is made from its plan alone (and may be built on any thread), or reads
    // and changes the open invoices (and is built in order).
    static bool standsAlone(int tranType) { return !QList<int>{38, 28, 35, 25}.contains(tranType); }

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
            return {journal(rnd, p)};
        case 45:
            return {stockDocument(rnd, StockDocument::Mode::Add, p)};
        case 47:
            return {stockDocument(rnd, StockDocument::Mode::Reduce, p)};
        case 43:
            return {stockDocument(rnd, StockDocument::Mode::Transfer, p)};
        case OrderChallan::OrderType:
        case OrderChallan::ChallanType:
        case OrderChallan::PurchaseOrderType:
            return {orderChallan(rnd, p)};
        }
        throw DocumentError(QStringLiteral("Documents of type %1 are not made alone.").arg(p.tranType));
    }

    // In order: records what a document built alone leaves open, or builds one that settles or
    // returns against what is open.
    PostedDocument take(const Planned& p, Built built)
    {
        if (standsAlone(p.tranType)) {
            if (built.opens)
                remember(p.tranType == 32 ? m_openSales : m_openBills, built.opens->party, built.opens->open);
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
        default:
            return returnOf(rnd, false, p);
        }
    }

private:
    // 1 to 20 lines, about 6 on average.
    static int lineCount(BookRandom& rnd) { return std::min(20, 1 + int(-std::log(1.0 - rnd.unit()) * 5.2)); }

    QVector<SaleInvoiceLine> itemLines(BookRandom& rnd, int count, bool selling) const
    {
        QVector<SaleInvoiceLine> lines;
        lines.reserve(count);
        for (int i = 0; i < count; ++i) {
            // A fifth of the items (every fifth code, so in every category) make most of the lines.
            const int n = int(m_m.items.size());
            const Item& item =
                m_m.items.at(rnd.chance(0.7) ? 5 * rnd.between(0, (n - 1) / 5) : rnd.between(0, n - 1));
            SaleInvoiceLine line;
            line[L::ItemCode] = item.code;
            line[L::ItemName] = item.name;
            line[L::Crtn] = double(rnd.between(1, 24));
            line[L::Bonus] = rnd.chance(0.1) ? double(rnd.between(1, 3)) : 0.0;
            line[L::Unit] = item.unit;
            line[L::Rate] = selling ? item.sellingPrice : item.purchasePrice;
            line[L::DiscRate] = rnd.chance(0.25) ? rnd.pick(QList<double>{2.5, 5.0, 10.0}) : 0.0;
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
    void invoiceHeader(BookRandom& rnd, SaleInvoice& inv, const Planned& p, const Party* party) const
    {
        inv.docNo = QString::number(p.docNo);
        inv.date = p.date;
        inv.terms = QString::number(party ? party->creditDays : 0);
        inv.empId = party ? party->empId : 0;
        inv.locationId = rnd.pick(m_m.locations);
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

    // A party with open invoices, trying a few; nullptr when none of them has any.
    static const Party* partyWithOpen(BookRandom& rnd, const QList<Party>& parties,
                                      const QHash<qint64, QList<OpenInvoice>>& open)
    {
        for (int tries = 0; tries < 8; ++tries) {
            const Party& p = rnd.pick(parties);
            if (!open.value(p.code).isEmpty())
                return &p;
        }
        return nullptr;
    }

    Built saleInvoice(BookRandom& rnd, const Planned& p) const
    {
        const bool walkIn = rnd.chance(0.12);
        const Party* customer = walkIn ? nullptr : &rnd.pick(m_m.customers);
        SaleInvoice inv;
        invoiceHeader(rnd, inv, p, customer);
        if (walkIn) {
            inv.partyCode = QString::number(WalkInCustomer);
            inv.partyName = QStringLiteral("Walk-in (Cash) Customer");
        }
        inv.incomeCode = QString::number(SalesAccount);
        inv.incomeName = QStringLiteral("Sales");
        inv.desc = rnd.chance(0.2) ? QStringLiteral("Order booked by phone") : QString();
        inv.lines = itemLines(rnd, lineCount(rnd), true);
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
        if (!walkIn && Amount::cents(t.balance) > 0)
            built.opens = {
                customer->code,
                {p.docNo, p.date, QString(), QString(), Amount::cents(t.balance), soldOf(inv.lines)}};
        return built;
    }

    Built purchaseBill(BookRandom& rnd, const Planned& p) const
    {
        const bool cashVendor = rnd.chance(0.05);
        const Party* vendor = cashVendor ? nullptr : &rnd.pick(m_m.vendors);
        PurchaseBill bill;
        invoiceHeader(rnd, bill, p, vendor);
        if (cashVendor) {
            bill.partyCode = QString::number(CashVendor);
            bill.partyName = QStringLiteral("Retail / Cash Purchases");
        }
        bill.d1 = QStringLiteral("INV-%1").arg(rnd.between(1000, 99999));
        bill.d1Date = iso(p.date.addDays(-rnd.between(0, 3)));
        bill.incomeCode = QString::number(PurchasesAccount);
        bill.incomeName = QStringLiteral("Purchases");
        bill.lines = itemLines(rnd, lineCount(rnd), false);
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
        if (!cashVendor && Amount::cents(t.balance) > 0)
            built.opens = {
                vendor->code,
                {p.docNo, p.date, bill.d1, bill.d1Date, Amount::cents(t.balance), soldOf(bill.lines)}};
        return built;
    }

    // A customer receipt or a vendor payment settling the party's oldest open invoices, or an
    // advance when the party has none.
    PostedDocument settlement(BookRandom& rnd, ReceiptPayment::Mode mode, const Planned& p)
    {
        const bool receipt = mode == ReceiptPayment::Mode::Receipt;
        QHash<qint64, QList<OpenInvoice>>& open = receipt ? m_openSales : m_openBills;
        const QList<Party>& parties = receipt ? m_m.customers : m_m.vendors;
        const Party* party = partyWithOpen(rnd, parties, open);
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

        QList<OpenInvoice>& list = open[party->code];
        const int settled = std::min<int>(int(list.size()), rnd.between(1, 3));
        for (int i = 0; i < settled; ++i) {
            OpenInvoice& inv = list[i];
            const qint64 total =
                rnd.chance(0.8) ? inv.openCents : std::max<qint64>(100, inv.openCents / 200 * 100);
            const double rate = rnd.chance(0.1) ? 4.5 : 0.0;
            const qint64 whTax =
                rate > 0 ? Amount::cents(R::whTaxFromRate(Amount::fromCents(total), rate).value_or(0)) : 0;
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
        }
        list.erase(
            std::remove_if(list.begin(), list.end(), [](const OpenInvoice& i) { return i.openCents <= 0; }),
            list.end());
        if (list.isEmpty())
            open.remove(party->code);
        if (d.rows.isEmpty())
            d.advance = QString::number(rnd.between(10, 500) * 100) + QStringLiteral(".00");
        d.desc = d.rows.isEmpty() ? QStringLiteral("Advance") : QString();
        const ReceiptPaymentTotals t = ReceiptPaymentTotals::of(d, m_ctx.CurrencyName);
        return ReceiptPaymentPosting::post(d, t, m_ctx, p.now());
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

    PostedDocument journal(BookRandom& rnd, const Planned& p) const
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
        } else if (kind == 1) {
            // A customer's balance set off against a vendor's.
            const double amount = rnd.money(1000, 80000);
            v.desc = QStringLiteral("Contra settlement");
            v.lines << jvLine(accountOf(rnd.pick(m_m.vendors)), amount, 0)
                    << jvLine(accountOf(rnd.pick(m_m.customers)), 0, amount);
        } else if (kind == 2) {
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

    // The return of part of an open invoice (bill) of the party, posted as the return windows
    // post it: a few of its items, no more of each than it holds less what came back before, and
    // no more credit than it has open (the rest paid back in cash). Before anything is open there
    // is nothing to return against: the return is entered and cancelled, which names no invoice.
    PostedDocument returnOf(BookRandom& rnd, bool sale, const Planned& p)
    {
        QHash<qint64, QList<OpenInvoice>>& open = sale ? m_openSales : m_openBills;
        const QList<Party>& parties = sale ? m_m.customers : m_m.vendors;
        const Party* party = partyWithOpen(rnd, parties, open);
        for (int i = 0; !party && i < parties.size(); ++i)
            if (open.contains(parties[i].code))
                party = &parties[i];
        // Its latest invoice with goods left to return.
        int against = -1;
        if (party) {
            const QList<OpenInvoice>& list = open[party->code];
            for (int i = int(list.size()) - 1; against < 0 && i >= 0; --i)
                for (const Sold& s : list[i].sold)
                    if (s.left >= 1)
                        against = i;
        }
        const bool hasOpen = against >= 0;
        if (!party)
            party = &rnd.pick(parties);
        const ReturnSide& side = sale ? ReturnSide::saleReturn() : ReturnSide::purchaseReturn();
        OpenInvoice none{1, p.date};
        OpenInvoice& inv = hasOpen ? open[party->code][against] : none;

        SaleInvoice doc;
        invoiceHeader(rnd, doc, p, party);
        if (sale) {
            doc.d1 = QString::number(inv.docNo);
            doc.d1Date = iso(inv.date);
        } else {
            doc.d2 = QString::number(inv.docNo);
            doc.d2Date = iso(inv.date);
            doc.d1 = hasOpen ? inv.vendorNo : QStringLiteral("INV-0");
            doc.d1Date = inv.vendorDate;
        }
        doc.incomeCode = side.defaultAccount;
        doc.incomeName = sale ? QStringLiteral("Sale Returns") : QStringLiteral("Purchase Returns");
        doc.desc = QStringLiteral("Goods returned");
        doc.cancelled = !hasOpen;
        const int count = rnd.between(1, 3);
        if (!hasOpen) {
            doc.lines = itemLines(rnd, count, sale);
        } else {
            QList<Sold*> left;
            for (Sold& s : inv.sold)
                if (s.left >= 1)
                    left << &s;
            for (int i = 0; i < count && !left.isEmpty(); ++i) {
                Sold* s = left.takeAt(rnd.between(0, int(left.size()) - 1));
                const int quantity = rnd.between(1, std::min(6, int(s->left)));
                s->left -= quantity;
                SaleInvoiceLine line = s->line;
                line[L::Crtn] = double(quantity);
                line[L::Bonus] = 0.0;
                SaleInvoiceMath::calcLine(line);
                doc.lines << line;
            }
        }
        SaleInvoiceTotals t = ReturnPosting::totals(doc, m_ctx.CurrencyName);
        const bool paidBack = rnd.chance(0.1);
        if (paidBack || (hasOpen && Amount::cents(t.balance) > inv.openCents)) {
            // What the invoice no longer has open is paid back in cash.
            const qint64 credit = paidBack ? 0 : inv.openCents;
            doc.received = QString::number(Amount::fromCents(Amount::cents(t.netTotal) - credit), 'f', 2);
            t = ReturnPosting::totals(doc, m_ctx.CurrencyName);
        }
        if (hasOpen) {
            inv.openCents -= Amount::cents(t.balance);
            if (inv.openCents <= 0) {
                QList<OpenInvoice>& list = open[party->code];
                list.removeAt(against);
                if (list.isEmpty())
                    open.remove(party->code);
            }
        }
        return ReturnPosting::post(side, doc, t, m_ctx, true, p.now());
    }

    // A customer's sale order or delivery challan, or a purchase order to a vendor (never the cash
    // one), posted as their windows post them: lines at the selling (buying) price, no ledger. Left
    // unconverted; the invoices and bills stand for what was sold and bought.
    PostedDocument orderChallan(BookRandom& rnd, const Planned& p) const
    {
        OrderChallan d;
        d.tranType = p.tranType;
        const Party& party = rnd.pick(d.isPurchaseOrder() ? m_m.vendors : m_m.customers);
        invoiceHeader(rnd, d, p, &party);
        d.d1 = QStringLiteral("PO-%1").arg(rnd.between(1000, 99999));
        d.d1Date = iso(p.date.addDays(-rnd.between(0, 5)));
        if (d.isChallan()) {
            d.empId = 0;
            d.vehicle = QStringLiteral("LE-%1").arg(rnd.between(1000, 9999));
        }
        if (d.isPurchaseOrder())
            d.conditions = QStringLiteral("Delivery within %1 days").arg(rnd.between(3, 21));
        d.lines = itemLines(rnd, lineCount(rnd), !d.isPurchaseOrder());
        return OrderChallanPosting::post(d, m_ctx, true, p.now());
    }

    // Stock documents: item lines at cost, no party, posted as the stock windows post them.
    PostedDocument stockDocument(BookRandom& rnd, StockDocument::Mode mode, const Planned& p) const
    {
        StockDocument d;
        d.mode = mode;
        d.docNo = QString::number(p.docNo);
        d.date = p.date;
        d.location = rnd.pick(m_m.locations);
        const bool transfer = mode == StockDocument::Mode::Transfer;
        if (transfer) {
            int to = rnd.pick(m_m.locations);
            if (to == *d.location)
                to = m_m.locations.at((m_m.locations.indexOf(to) + 1) % m_m.locations.size());
            d.locationTo = to;
        }
        d.desc = transfer ? QStringLiteral("Stock moved") : QStringLiteral("Physical count difference");
        d.lines = itemLines(rnd, rnd.between(1, 8), false);
        // The windows take no discount on stock documents.
        for (SaleInvoiceLine& line : d.lines) {
            line[L::DiscRate] = 0.0;
            SaleInvoiceMath::calcLine(line);
        }
        return StockDocumentPosting::post(d, d.totals(m_ctx.CurrencyName), m_ctx, true, p.now());
    }

    const AppContext& m_ctx;
    const BookMasters::Masters& m_m;
    quint64 m_seed;
    QHash<int, qint64> m_nextNo;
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

Result generate(const Database& db, const Options& options)
{
    BookMasters::make(db, options.seed);
    const BookMasters::Masters masters = BookMasters::load(db);
    AppContext ctx;
    ctx.AppConn = const_cast<Database*>(&db);
    Session::fillContext(ctx, db, 1, currentYear(db));

    Maker maker(db, ctx, masters, options.seed);
    BulkDocumentWriter writer(db);
    const qint64 total = std::max<qint64>(0, options.documents);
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
    auto plan = [&maker, total, chunk, perTransaction](qint64 from) {
        auto b = std::make_shared<Batch>();
        // A chunk never crosses a commit.
        const qint64 end = std::min({total, from + chunk, (from / perTransaction + 1) * perTransaction});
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
                if (!Maker::standsAlone(b->plans[k].tranType))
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
        const qint64 commitAt = std::min(total, done + perTransaction);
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
    for (const SqlResource::SchemaObject& o : SqlResource::schemaObjects())
        if (o.type == QLatin1String("index") && documentTables.contains(o.table, Qt::CaseInsensitive) &&
            db.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = ?"),
                      {o.name})
                    .toInt() > 0) {
            db.exec(QStringLiteral("DROP INDEX ") + Database::quoted(o.name));
            later << o;
        }
    const Result result = generate(db, options);
    told("documents");
    // From here on the work is sorting, on several threads, each with a small buffer: the
    // memory is the threads times the cache.
    {
        const SmallCache cache(db);
        sortOnThreads(db);
        for (const SqlResource::SchemaObject& o : std::as_const(later))
            db.exec(o.sql);
        told("indexes");
        KeptBalances::bringUpToDate(db, false);
        told("kept rows");
        db.exec(QStringLiteral("PRAGMA threads = 0"));
    }
    return result;
}

} // namespace BookGenerator
