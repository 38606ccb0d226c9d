/*
 * Converts a saved document in two stages. The first reads the source, asks the questions, and
 * builds and checks the target without writing anything. The second opens a transaction, reads the
 * source again, saves the target and stamps the source with its number. What differs between the
 * conversions lies mostly in the table behind params(); the target's type then picks one of three
 * branches, which set up the checks and the posting function. The second reading is compared with
 * the first because other users can write while a question stands open.
 */
#include "documents/invoicing/Conversion.h"

#include "data/Database.h"
#include "documents/common/DocumentStore.h"
#include "documents/common/PostingValues.h"
#include "documents/invoicing/ConversionLinks.h"
#include "documents/invoicing/OrderChallan.h"
#include "documents/invoicing/OrderChallanPosting.h"
#include "documents/invoicing/PurchaseBillChecks.h"
#include "documents/invoicing/PurchaseBillPosting.h"
#include "documents/invoicing/TradeChecks.h"
#include "documents/invoicing/TradePosting.h"
#include "money/Amount.h"
#include "print/Format.h"
#include "shell/AppContext.h"

#include <algorithm>
#include <functional>

namespace Conversion {

namespace {

constexpr int InvoiceType = 32;
// The two party types are compared with AccLevel3.Level1ID when a posting target's party is
// checked.
constexpr int CustomerType = 120;
constexpr int VendorType = 210;
const QString SalesAccount = QStringLiteral("40001001");
const QString PurchasesAccount = QStringLiteral("50001002");

const QString NotFound = QStringLiteral(
    "Last saved record not found. You may have deleted it or you may not have saved any record yet.");

// Fills in what the sales conversions share; an entry of the table overrides what differs, as the
// purchase one does with the right and the party. Without a stampDate the source gets only the
// target's number.
Params make(int source, int target, const char* sourceName, const char* targetName, const char* window,
            const char* stamp, const char* stampDate = "")
{
    Params p;
    p.sourceType = source;
    p.targetType = target;
    p.sourceName = QString::fromLatin1(sourceName);
    p.targetName = QString::fromLatin1(targetName);
    p.targetWindow = QString::fromLatin1(window);
    // Making a challan is the challans' right; making an invoice has its own.
    p.right = target == InvoiceType ? 93 : 90;
    p.partyType = CustomerType;
    p.partyMessage = QStringLiteral("Select a correct customer.");
    p.stampColumn = QString::fromLatin1(stamp);
    p.stampDateColumn = QString::fromLatin1(stampDate);
    return p;
}

QString text(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

QString shownDate(const QDate& d)
{
    return Format::date(d, QStringLiteral("dd/MM/yyyy"));
}

// The target as a value: the source's customer, terms, remarks and lines, dated today, with
// the links of the parameter set. The number is filled in later.
SaleInvoice target(const Params& p, const OrderChallan& s, const AppContext& ctx, const QDate& today,
                   const QDateTime& now)
{
    SaleInvoice t;
    t.date = today;
    t.partyCode = s.partyCode;
    t.partyName = s.partyName;
    t.partyAddress = s.partyAddress;
    t.partyTel = s.partyTel;
    // Blank terms are carried as "0", not as an empty text.
    t.terms = s.terms.trimmed().isEmpty() ? QStringLiteral("0") : s.terms;
    t.desc = s.desc;
    t.empId = p.employee ? s.empId : 0;
    t.locationId = p.sourceLocation ? s.locationId : std::optional<int>(ctx.SLocation);
    t.d1 = s.d1;
    t.d1Date = p.d1DateIsSourceDate ? shownDate(s.date) : s.d1Date;
    if (p.d2IsSource) {
        t.d2 = s.docNo;
        t.d2Date = shownDate(s.date);
    }
    Q_UNUSED(now);
    // Each line is taken by copy, so clearing its flowId and packing leaves the source's lines as
    // they were read.
    for (SaleInvoiceLine line : s.lines) {
        line.flowId = 0;
        line[SaleInvoiceLine::Packing] = QVariant(); // the packing detail is the source's own
        t.lines << line;
    }
    return t;
}

} // namespace

// The entries must stand in the order of Kind, because the enum value is the index. The table is
// built on the first call and lives until the program ends, so callers may keep the reference.
const Params& params(Kind kind)
{
    static const Params table[] = {
        [] {
            Params p = make(93, 94, "sale order", "delivery challan", "DeliveryChallans", "text9");
            p.d1DateIsSourceDate = true;
            p.d2IsSource = true;
            p.conversionTime = true;
            return p;
        }(),
        [] {
            Params p = make(93, InvoiceType, "sale order", "sale invoice", "SaleInvoicesSimple", "text10");
            p.employee = true;
            p.d1DateIsSourceDate = true;
            return p;
        }(),
        [] {
            Params p =
                make(94, InvoiceType, "delivery challan", "sale invoice", "SaleInvoicesSimple", "text10");
            p.sourceLocation = true;
            p.d2IsSource = true;
            return p;
        }(),
        [] {
            // The stamp goes into the invoice's D2, the column in which an invoice made from a
            // challan names that challan. A filled D2 can therefore mean either direction, and
            // ConversionLinks::stamped() tells them apart by age.
            Params p =
                make(InvoiceType, 94, "sale invoice", "delivery challan", "DeliveryChallans", "D2", "D2Date");
            p.sourceLocation = true;
            p.sourceNoInText10 = true;
            return p;
        }(),
        [] {
            Params p = make(OrderChallan::PurchaseOrderType, PurchaseBill::TranType, "purchase order",
                            "purchase bill", "PurchaseBillsSimple", "text9");
            p.right = 57;
            p.partyType = VendorType;
            p.partyMessage = QStringLiteral("Select a correct vendor.");
            p.employee = true;
            p.d2IsSource = true;
            return p;
        }(),
    };
    return table[int(kind)];
}

QString cancelledMessage(const Params& p)
{
    return QStringLiteral("This %1 is cancelled. A cancelled %1 cannot be converted.").arg(p.sourceName);
}

// The order matters: refusals that need no answer come first, then the questions, then the
// target's own checks, and only then the transaction. Each way out before the commit returns
// nullopt or throws.
std::optional<Made> convert(AppContext& ctx, Kind kind, qint64 sourceTranNo, const QDate& today,
                            const QDateTime& now, const ValidationChain::Prompt& prompt)
{
    const Params& p = params(kind);
    const Database& db = *ctx.AppConn;
    const DocumentStore sources(db, p.sourceType, ctx.FYID);
    DocumentStore targets(db, p.targetType, ctx.FYID);
    // Tells the message and yields nullopt, so that a refusal is a single return statement.
    auto refuse = [&prompt](const QString& message) -> std::optional<Made> {
        prompt.tell(Refusal{message});
        return std::nullopt;
    };
    const QString cancelled = cancelledMessage(p);

    // Read as saved; the questions are asked before anything is written.
    const std::optional<LoadedDocument> read = sources.load(sourceTranNo);
    if (!read)
        return refuse(NotFound);
    const OrderChallan source = OrderChallan::fromLoaded(*read);
    if (source.cancelled)
        return refuse(cancelled);
    // all_of is true for an empty list, so this refuses a source with no lines as well as one
    // whose lines are all blank.
    if (std::all_of(source.lines.cbegin(), source.lines.cend(),
                    [](const SaleInvoiceLine& l) { return l.isBlank(); }))
        return refuse(QStringLiteral("This %1 has no items. A %1 without items cannot be converted.")
                          .arg(p.sourceName));

    // Read outside the transaction, so it is only a proposal: another user may take the number
    // before the save. The number finally used is the one in the save's result.
    const qint64 next = targets.nextDocNo();
    // The day is the target's: a day outside the year is refused before anything is asked.
    ValidationChain first;
    first.add(commonSteps(targets, ctx, {QString::number(next), today, 0, DuplicateDocNo().text()}));
    // A stamp naming a document that is gone or cancelled asks nothing. A challan and an invoice
    // name each other whichever was made from which: the older one is the source.
    if (const std::optional<ConversionLinks::Stamped> named = ConversionLinks::stamped(
            db, p, ctx.FYID, sourceTranNo, text(read->header.value(p.stampColumn)))) {
        const QString number = QString::number(named->docNo);
        const QString question =
            named->madeFrom
                ? QStringLiteral(
                      "This %1 was made from %2 No. %3. Do you want to convert it into another %2?")
                      .arg(p.sourceName, p.targetName, number)
                : QStringLiteral("This %1 has already been converted into %2 No. %3. Do you want to convert "
                                 "it again?")
                      .arg(p.sourceName, p.targetName, number);
        // The question is captured by value because the step runs after this block has ended.
        first.add([question]() -> std::optional<Refusal> {
            return Refusal::ask(QStringLiteral("Converted Before"), question);
        });
    }
    if (!first.run(prompt))
        return std::nullopt;
    SaleInvoice value = target(p, source, ctx, today, now);
    value.docNo = QString::number(next);

    // The target's own checks and posting, as if typed into its window.
    std::function<PostedDocument(qint64)> post;
    ValidationChain chain;
    // A target that posts needs a party of its ledger side: a receivable or a payable.
    auto partyAccount = [&]() {
        const std::optional<double> code = Amount::read(value.partyCode);
        return code && Amount::inRange(*code) &&
               db.scalar(QStringLiteral("SELECT COUNT(*) FROM AccLevel3 WHERE AccCode = ? AND Level1ID = ?"),
                         {qint64(*code), p.partyType})
                       .toInt() > 0;
    };
    auto accountName = [&db](const QString& code) {
        return text(db.scalar(QStringLiteral("SELECT AccName FROM AccLevel3 WHERE AccCode = ?"),
                              {code.toLongLong()}));
    };
    if (p.targetType == InvoiceType) {
        if (!partyAccount())
            return refuse(p.partyMessage);
        value.incomeCode = SalesAccount;
        value.incomeName = accountName(SalesAccount);
        // These totals serve the checks only; the posting function works them out again from its
        // own numbered copy.
        const SaleInvoiceTotals totals = SaleInvoiceMath::calcTotals(value, ctx.CurrencyName);
        chain = TradeChecks::saleInvoice(value, totals, ctx, targets);
        post = [&ctx, value, now](qint64 docNo) {
            SaleInvoice inv = value;
            inv.docNo = QString::number(docNo);
            return TradePosting::postSaleInvoice(inv, SaleInvoiceMath::calcTotals(inv, ctx.CurrencyName), ctx,
                                                 true, now);
        };
    } else if (p.targetType == PurchaseBill::TranType) {
        if (!partyAccount())
            return refuse(p.partyMessage);
        PurchaseBill bill;
        // Assigns only the SaleInvoice part; the members PurchaseBill adds keep their defaults.
        // The same holds for the challan below.
        static_cast<SaleInvoice&>(bill) = value;
        bill.incomeCode = PurchasesAccount;
        bill.incomeName = accountName(PurchasesAccount);
        // The bill's own number stands for the vendor's invoice, as on a typed bill, so that its
        // open-bill row is told apart from the vendor's other bills of the day.
        bill.d1 = value.docNo;
        bill.d1Date = shownDate(today);
        chain = PurchaseBillChecks::chain(bill, bill.totals(ctx.CurrencyName), ctx, targets);
        post = [&ctx, bill, now](qint64 docNo) {
            PurchaseBill b = bill;
            // Both fields move together. If the proposal was 41 and the document is posted as 42,
            // the vendor's number becomes 42 too; setting docNo alone would leave 41 in d1.
            b.docNo = b.d1 = QString::number(docNo);
            return PurchaseBillPosting::post(b, b.totals(ctx.CurrencyName), ctx, true, now);
        };
    } else {
        OrderChallan challan;
        static_cast<SaleInvoice&>(challan) = value;
        challan.tranType = OrderChallan::ChallanType;
        // The link back to the invoice. ConversionLinks relies on the challan naming its invoice
        // when it looks for invoices made from a challan.
        if (p.sourceNoInText10)
            challan.invoiceNo = source.docNo;
        if (p.conversionTime)
            challan.convertedAt = now.time().toString(QStringLiteral("HH:mm:ss"));
        chain = OrderChallanPosting::chain(challan, ctx, targets);
        post = [&ctx, challan, now](qint64 docNo) {
            OrderChallan c = challan;
            c.docNo = QString::number(docNo);
            return OrderChallanPosting::post(c, ctx, true, now);
        };
    }
    // Run before the transaction opens, so that no question of these checks holds up other users'
    // writes.
    if (!chain.run(prompt))
        return std::nullopt;

    try {
        // Leaving this block before write.commit() writes nothing, whether by a refusal or by an
        // exception.
        Transaction write(db, Transaction::Kind::Save);
        // What was asked about and built over must still hold now that the file is ours.
        const std::optional<LoadedDocument> now2 = sources.load(sourceTranNo);
        if (!now2)
            return refuse(NotFound);
        if (now2->header.value("Cancel").toInt() != 0)
            return refuse(cancelled);
        if (now2->fingerprint != read->fingerprint)
            return refuse(QStringLiteral("This %1 was changed by another user meanwhile. Open it again "
                                         "before converting it.")
                              .arg(p.sourceName));
        // Set before the save, so that the store knows which number the checks were made with.
        targets.setProposedDocNo(next);
        // Takes the document posted under the proposed number and, beside it, the function that
        // can post it under a different one.
        const SaveResult saved = targets.save(post(next), post);
        // Identifiers from the parameter table only.
        QString sql = QStringLiteral("UPDATE Transactions SET %1 = ?").arg(p.stampColumn);
        QVariantList values{QString::number(saved.docNo)};
        if (!p.stampDateColumn.isEmpty()) {
            sql += QStringLiteral(", %1 = ?").arg(p.stampDateColumn);
            values << shownDate(today);
        }
        sql += QStringLiteral(" WHERE TranNo = ?");
        values << sourceTranNo;
        db.exec(sql, values);
        write.commit();
        return Made{saved.tranNo, saved.docNo};
    } catch (const DocumentError& e) {
        return refuse(e.text());
    }
}

} // namespace Conversion
