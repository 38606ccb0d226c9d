/*
 * Writes the opening entry of a financial year: stock by location, unpaid invoices and bills for
 * about seven parties in ten, and the balances that go with them. make() stops if the year has no
 * opening number or something is already posted under it. Otherwise it saves the stock, draws the
 * open items, reads the stock's value back, and puts the difference between debits and credits on
 * accumulated profit. It does this in one transaction.
 */
#include "devtools/BookOpening.h"

#include "data/Database.h"
#include "devtools/BookMasters.h"
#include "devtools/BookRandom.h"
#include "documents/invoicing/SaleInvoiceMath.h"
#include "documents/opening/OpeningStock.h"
#include "documents/opening/OpeningStore.h"
#include "money/Amount.h"
#include "shell/AppContext.h"

#include <QSet>

namespace BookOpening {

namespace {

constexpr qint64 AccumulatedProfit = 32001001;

// SELECT 1 cannot yield NULL, so a null result means no row. Table names cannot be bound as
// parameters, hence the fixed list.
bool holdsAnything(const Database& db, qint64 tranNo)
{
    for (const char* table : {"StockFlow", "SubTransactions", "AgingDr", "AgingCr"})
        if (!db.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE TranNo = ? LIMIT 1").arg(QLatin1String(table)),
                       {tranNo})
                 .isNull())
            return true;
    return false;
}

QString accountName(const Database& db, qint64 code)
{
    return db.scalar(QStringLiteral("SELECT AccName FROM AccLevel3 WHERE AccCode = ?"), {code}).toString();
}

OpeningStore::AccountLine line(qint64 code, const QString& name, qint64 cents, bool debit)
{
    OpeningStore::AccountLine l;
    l.accCode = code;
    l.accName = name;
    (debit ? l.debit : l.credit) = Amount::fromCents(cents);
    return l;
}

} // namespace

bool make(const Database& db, const AppContext& ctx, const BookMasters::Masters& masters,
          const std::function<int(int item, int location)>& stock, quint64 seed)
{
    const std::optional<qint64> tranNo = OpeningStore::openingTranNo(db, ctx.FYID);
    if (!tranNo || holdsAnything(db, *tranNo))
        return false;
    Transaction tx(db);

    // stock() takes positions in masters.items and masters.locations, not codes. A location left
    // without lines is still passed to save().
    for (int location = 0; location < masters.locations.size(); ++location) {
        QList<OpeningStock::Line> lines;
        for (int item = 0; item < masters.items.size(); ++item) {
            const int quantity = stock(item, location);
            if (quantity <= 0)
                continue;
            const BookMasters::Item& it = masters.items.at(item);
            using L = SaleInvoiceLine;
            OpeningStock::Line l;
            l[L::ItemCode] = it.code;
            l[L::ItemName] = it.name;
            l[L::Crtn] = double(quantity);
            l[L::Bonus] = 0.0;
            l[L::Unit] = it.unit;
            l[L::Rate] = it.purchasePrice;
            l[L::DiscRate] = 0.0;
            l[L::DiscAmt] = 0.0;
            l[L::SchemeQty] = 0.0;
            l[L::FOC] = 0.0;
            l[L::Packing] = it.packing;
            SaleInvoiceMath::calcLine(l);
            lines << l;
        }
        OpeningStock::save(db, *tranNo, masters.locations.at(location), lines);
    }

    // Most parties owe (are owed) for a few invoices (bills) of the last two months.
    BookRandom rnd(seed ^ 0x6F70656E696E67ULL);
    QList<OpeningStore::AccountLine> accounts;
    QList<OpeningStore::PartyItems> parties;
    qint64 debits = 0, credits = 0;
    qint64 invoiceNo = 40000 + rnd.between(0, 9999);
    auto openItems = [&](const QList<BookMasters::Party>& list, bool customers) {
        for (const BookMasters::Party& party : list) {
            if (!rnd.chance(0.7))
                continue;
            OpeningStore::PartyItems items;
            items.side = customers ? OpeningStore::Side::Invoices : OpeningStore::Side::Bills;
            items.partyCode = party.code;
            // Bill numbers are drawn and can repeat within a vendor; a repeat is dropped and
            // leaves that vendor one bill fewer. The first is always kept, so no party is saved
            // without items.
            QSet<QString> numbers;
            qint64 cents = 0;
            for (int n = rnd.between(1, 3); n > 0; --n) {
                OpeningStore::OpenItem item;
                item.date = ctx.FYStart.addDays(-rnd.between(1, 60));
                item.number = customers ? QString::number(invoiceNo++)
                                        : QStringLiteral("INV-%1").arg(rnd.between(1000, 99999));
                const int units = customers ? rnd.between(5000, 400000) : rnd.between(20000, 1500000);
                if (numbers.contains(item.number))
                    continue;
                numbers.insert(item.number);
                item.amount = double(units);
                // Amounts are whole units, balances are cents: 5,000 becomes 500,000. The sum
                // makes the party's account line equal its open items.
                cents += qint64(units) * 100;
                items.items << item;
            }
            parties << items;
            accounts << line(party.code, party.name, cents, customers);
            (customers ? debits : credits) += cents;
        }
    };
    openItems(masters.customers, true);
    openItems(masters.vendors, false);

    // Has to come after the stock is saved, since it is read from the database; the inventory
    // balance then agrees with the stored lines.
    const qint64 stockCents = Amount::cents(OpeningStore::stockValue(db, *tranNo));
    accounts << line(OpeningStore::OpeningInventoryAccount,
                     accountName(db, OpeningStore::OpeningInventoryAccount), stockCents, true);
    debits += stockCents;
    if (!masters.cash.isEmpty()) {
        const qint64 cents = qint64(rnd.between(50, 500)) * 100000;
        accounts << line(masters.cash.first().code, masters.cash.first().name, cents, true);
        debits += cents;
    }
    for (const BookMasters::Account& bank : masters.banks) {
        // Widened before multiplying: 400 * 10,000,000 is 4,000,000,000, more than a 32-bit int
        // holds.
        const qint64 cents = qint64(rnd.between(10, 400)) * 10000000;
        accounts << line(bank.code, bank.name, cents, true);
        debits += cents;
    }
    // Debits of 1,500,000 against credits of 1,200,000 give a credit line of 300,000; the other
    // way round it is a debit. Equal sums need no line.
    if (debits != credits)
        accounts << line(AccumulatedProfit, accountName(db, AccumulatedProfit), std::abs(debits - credits),
                         debits < credits);
    OpeningStore::save(db, ctx, *tranNo, accounts, parties);
    tx.commit();
    return true;
}

} // namespace BookOpening
