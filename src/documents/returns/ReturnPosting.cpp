#include "documents/returns/ReturnPosting.h"

#include "documents/common/DocumentStore.h"
#include "documents/common/PostingValues.h"
#include "documents/common/SettledGuard.h"
#include "documents/returns/ReturnLimit.h"
#include "documents/sales/SaleInvoicePosting.h"
#include "money/Amount.h"
#include "shell/AppContext.h"

#include <cmath>

namespace ReturnPosting {

namespace {

using PostingValues::isoDate;

const QString& refText(const ReturnSide& side, const SaleInvoice& doc)
{
    return side.sale ? doc.d1 : doc.d2;
}

const QString& refDateText(const ReturnSide& side, const SaleInvoice& doc)
{
    return side.sale ? doc.d1Date : doc.d2Date;
}

} // namespace

SaleInvoiceTotals totals(const SaleInvoice& doc, const QString& currencyName)
{
    // No party code: the walk-in customer's rule (received = net total) is the invoice's alone.
    return SaleInvoiceMath::calcTotals(
        doc.lines, {QStringLiteral("0"), doc.discount, doc.carriage, doc.received}, QString(), currencyName);
}

std::optional<qint64> reference(const ReturnSide& side, const SaleInvoice& doc)
{
    const std::optional<qint64> n = DocumentStore::parseDocNo(refText(side, doc));
    if (!n || *n <= 0)
        return std::nullopt;
    return n;
}

std::optional<QDate> referenceDate(const ReturnSide& side, const SaleInvoice& doc)
{
    const QString text = refDateText(side, doc).trimmed();
    for (const QString& format :
         {QStringLiteral("dd/MM/yyyy"), QStringLiteral("dd-MM-yyyy"), QStringLiteral("yyyy-MM-dd")}) {
        const QDate d = QDate::fromString(text, format);
        if (d.isValid())
            return d;
    }
    return std::nullopt;
}

qint64 partyCode(const SaleInvoice& doc)
{
    const std::optional<double> v = Amount::read(doc.partyCode);
    return v && *v == std::floor(*v) && Amount::inRange(*v) ? qint64(*v) : 0;
}

StillHolds returnedStands(const ReturnSide& side, const SaleInvoice& doc, int fyid)
{
    const QString what = side.sale ? QStringLiteral("Sale invoice No. ") : QStringLiteral("Purchase No. ");
    const QString whose =
        side.sale ? QStringLiteral("customer's sale invoices") : QStringLiteral("vendor's purchases");
    const QDate date = referenceDate(side, doc).value_or(QDate());
    const QString message = what + refText(side, doc).trimmed() + QStringLiteral(" dated ") +
                            refDateText(side, doc).trimmed() + QStringLiteral(" is not one of this ") +
                            whose + QStringLiteral(" of the year, or it is cancelled.");
    return SettledGuard::stands(side.sale ? SettledGuard::Side::Receivable : SettledGuard::Side::Payable,
                                {fyid, reference(side, doc).value_or(0), date, partyCode(doc),
                                 side.sale ? QString() : doc.d1.trimmed()},
                                message);
}

QList<Leg> legs(const ReturnSide& side, const SaleInvoice& doc, const SaleInvoiceTotals& t)
{
    const qint64 received = Amount::cents(t.received);
    const qint64 balance = Amount::cents(t.balance);
    const qint64 carriage = Amount::cents(t.carriage);
    const qint64 party = partyCode(doc);
    const QString partyDesc = doc.partyName + QStringLiteral(" - ") + doc.desc;
    const bool sale = side.sale;
    // The goods and the carriage go back on the side the invoice (bill) did not put them.
    auto leg = [sale](qint64 acc, const QString& name, const QString& desc, double amount, bool goodsSide) {
        Leg l{acc, name, desc, std::nullopt, std::nullopt};
        (goodsSide == sale ? l.debit : l.credit) = amount;
        return l;
    };

    QList<Leg> goods;
    goods << leg(qint64(Amount::read(doc.incomeCode).value_or(0)), doc.incomeName, partyDesc,
                 double(t.gTotal), true);
    if (carriage > 0)
        goods << leg(side.carriageAccount, side.carriageName, partyDesc, t.carriage, true);
    if (carriage < 0)
        goods << leg(side.carriageAccount, side.carriageName, partyDesc, -t.carriage, false);

    QString cashDesc = doc.partyName + QStringLiteral(" - Invoice No ") + doc.docNo.trimmed() +
                       QLatin1Char('/') + refText(side, doc).trimmed();
    if (!sale)
        cashDesc += QLatin1Char('/') + doc.d1.trimmed();
    const std::optional<Leg> cash =
        received > 0
            ? std::optional<Leg>(leg(CashInHand, QStringLiteral("Cash in Hand"), cashDesc, t.received, false))
            : std::nullopt;
    const std::optional<Leg> partyPaid =
        received > 0 && balance > 0
            ? std::optional<Leg>(leg(party, doc.partyName, doc.desc, t.received, true))
            : std::nullopt;
    const std::optional<Leg> partyNet =
        balance > 0 ? std::optional<Leg>(leg(party, doc.partyName, doc.desc, t.netTotal, false))
                    : std::nullopt;

    QList<Leg> out;
    if (sale) {
        out << goods;
        for (const std::optional<Leg>& l : {partyPaid, cash, partyNet})
            if (l)
                out << *l;
    } else {
        for (const std::optional<Leg>& l : {cash, partyNet, partyPaid})
            if (l)
                out << *l;
        out << goods;
    }
    return out;
}

ColumnValues agingRow(const ReturnSide& side, const SaleInvoice& doc, const SaleInvoiceTotals& t, int fyid)
{
    const std::optional<QDate> refDate = referenceDate(side, doc);
    ColumnValues row{
        {QStringLiteral("DocNo"), reference(side, doc) ? QVariant(*reference(side, doc)) : QVariant()},
        {QStringLiteral("DocNo2"),
         DocumentStore::parseDocNo(doc.docNo) ? QVariant(*DocumentStore::parseDocNo(doc.docNo)) : QVariant()},
        {QStringLiteral("TranDate"), refDate ? QVariant(isoDate(*refDate)) : QVariant()},
        {QStringLiteral("TranDate2"), isoDate(doc.date)},
        {QStringLiteral("PartyCode"), partyCode(doc)},
        {QStringLiteral("TranType"), side.tranType},
        {QStringLiteral("TrAmount"), 0.0},
        {QStringLiteral("Return"), t.netTotal},
        {QStringLiteral("Payment"), -t.received},
        {QStringLiteral("whtaxrt"), 0.0},
        {QStringLiteral("whtax"), 0.0},
        {QStringLiteral("Discount"), 0.0},
        {QStringLiteral("AdvAdj"), 0.0},
        {QStringLiteral("TotPayment"), t.balance},
        {QStringLiteral("FYID"), fyid}};
    if (!side.sale)
        row << ColumnValue{QStringLiteral("VendorInvNo"), PostingValues::text(doc.d1.trimmed())};
    return row;
}

PostedDocument post(const ReturnSide& side, const SaleInvoice& given, const SaleInvoiceTotals& t,
                    const AppContext& ctx, bool adding, const QDateTime& now)
{
    // The reference is stored as the number it names and its date in one form, so that the
    // header and the open-invoice row say the same.
    SaleInvoice doc = given;
    QString& ref = side.sale ? doc.d1 : doc.d2;
    QString& refDate = side.sale ? doc.d1Date : doc.d2Date;
    if (const std::optional<qint64> n = reference(side, given))
        ref = QString::number(*n);
    if (const std::optional<QDate> d = referenceDate(side, given))
        refDate = isoDate(*d);
    if (!side.sale)
        doc.d1 = doc.d1.trimmed(); // the vendor's number, as the open-bill row keys it
    doc.discRate = QStringLiteral("0");

    SaleInvoicePosting::Kind kind;
    kind.tranType = side.tranType;
    kind.moved = side.moved;
    kind.agingTable = side.agingTable;
    kind.discRate = false;
    kind.keptOnEdit = {QStringLiteral("UserAdded"), QStringLiteral("TimeAdded")};
    PostedDocument out = SaleInvoicePosting::postAs(kind, doc, t, ctx, adding, now, legs(side, doc, t));
    out.agingRows.clear();
    if (!doc.cancelled) {
        out.agingRows << agingRow(side, doc, t, ctx.FYID);
        out.stillHolds << returnedStands(side, doc, ctx.FYID)
                       << ReturnLimit::check(side, doc, t, ctx.FYID, out.tranNo);
    }
    return out;
}

} // namespace ReturnPosting
