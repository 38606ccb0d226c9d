/*
 * Holds what a customer receipt and a vendor payment have in common: the constants of each mode,
 * the arithmetic of a settlement row, the rebuilding of a stored document and the totals.
 * fromLoaded turns stored columns into box texts and grid cells; ReceiptPaymentTotals::of reads
 * those texts and cells back as cents, adds them up and formats the sums. A row's payment is
 * derived from its other figures instead of being taken from its cell, and this is what lets the
 * totals of a document agree with each other.
 */
#include "documents/cash/ReceiptPayment.h"

#include "documents/common/AmountInWords.h"
#include "documents/common/DocumentStore.h"
#include "money/Amount.h"
#include "print/Format.h"

namespace {

// Filled by position, so the values must follow the member order of Kind; two neighbouring texts
// swapped would still compile.
const ReceiptPayment::Kind ReceiptKind{
    ReceiptPayment::Mode::Receipt,
    38,
    120,
    QStringLiteral("Customer Receipt"),
    QStringLiteral("AgingDr"),
    QStringLiteral("Chq Rec Rs."),
    QStringLiteral("Cheque Rcvd - Invoices "),
    QStringLiteral("Advance Income Tax Deducted"),
    14001001,
    QStringLiteral("Discount Given to Parties"),
    60001002,
    QStringLiteral("Select a correct account from where payment has been received."),
    QStringLiteral("Sale Invoice No. ")};

const ReceiptPayment::Kind PaymentKind{
    ReceiptPayment::Mode::Payment,
    28,
    210,
    QStringLiteral("Vendor Payment"),
    QStringLiteral("AgingCr"),
    QStringLiteral("Chq Paid Rs."),
    QStringLiteral("Cheque Paid - Invoices "),
    QStringLiteral("Income Tax Deducted of Other Parties"),
    22001001,
    QStringLiteral("Discount Earned"),
    40001003,
    QStringLiteral("Select a correct account to whom payment has been made."),
    QStringLiteral("Purchase Invoice No. ")};

// Text made of spaces alone counts as blank, while a 0 counts as filled because its text is "0".
bool filled(const QVariant& cell)
{
    return cell.isValid() && !cell.isNull() && !cell.toString().trimmed().isEmpty();
}

// A stored number as a cell: NULL stays empty.
QVariant number(const QVariant& v)
{
    // Converting a NULL would give 0, and a rate left empty would come back as a rate of 0 %.
    return v.isNull() ? QVariant() : QVariant(v.toDouble());
}

} // namespace

qint64 SettlementRow::cents(Column c) const
{
    // The payment cell is not read here: a total of 1000.00 less 35.00 tax and 15.00 discount
    // gives 95000 cents whatever the cell holds.
    if (c == Payment)
        return cents(TotPayment) - cents(WHTax) - cents(AdvAdj) - cents(Discount);
    return Amount::cents(Amount::value(cells[c]));
}

bool SettlementRow::carriesAmounts() const
{
    // Reads the cells directly, so a figure left in the payment cell counts even where the derived
    // payment would be 0.
    for (const Column c : {Payment, WHTaxRt, WHTax, AdvAdj, Discount, TotPayment})
        if (Amount::cents(Amount::value(cells[c])) != 0)
            return true;
    return false;
}

double SettlementRow::payment(double totPayment, double whTax, double advAdj, double discount)
{
    return totPayment - whTax - advAdj - discount;
}

std::optional<double> SettlementRow::whTaxFromRate(double totPayment, double rate)
{
    // 1010.00 at 3.5 % comes to 35.35 and gives 35.00.
    const std::optional<qint64> whole = Amount::wholeHalfEven(totPayment * (rate / 100.0));
    return whole ? std::optional<double>(double(*whole)) : std::nullopt;
}

const ReceiptPayment::Kind& ReceiptPayment::Kind::of(Mode mode)
{
    return mode == Mode::Receipt ? ReceiptKind : PaymentKind;
}

bool ReceiptPayment::namesInvoice(const SettlementRow& row) const
{
    return filled(row[mode == Mode::Receipt ? SettlementRow::InvoiceNo : SettlementRow::DocNo]);
}

ReceiptPayment ReceiptPayment::fromLoaded(Mode mode, const LoadedDocument& doc)
{
    const Recordset& h = doc.header;
    auto text = [&h](const char* column) { return h.value(0, QString::fromLatin1(column)).toString(); };
    // A NULL code becomes an empty text; converted directly it would read as account "0".
    auto code = [&h](const char* column) {
        const QVariant v = h.value(0, QString::fromLatin1(column));
        return v.isNull() ? QString() : QString::number(v.toLongLong());
    };

    ReceiptPayment d;
    d.mode = mode;
    // With stored set, adding() turns false, and post() reuses this tranNo when the document is
    // saved again.
    d.stored = Stored{doc.tranNo, h.value(0, QStringLiteral("DocNo")).toLongLong()};
    // Assigns the base part alone; the members declared by ReceiptPayment itself are filled one by
    // one below.
    static_cast<PostingValues::Header&>(d) = PostingValues::readHeader(h);
    d.partyCode = code("partycode");
    d.partyName = text("text1");
    d.bankCode = code("partycode2");
    d.bankName = text("text2");
    d.chqNo = text("D1");
    d.chqDt = text("D1Date");
    if (mode == Mode::Receipt)
        d.chqBank = text("text4");
    // Balance is the column in which post() keeps the advance.
    d.advance = Format::number(h.value(0, QStringLiteral("Balance")).toDouble(), Format::EntryShort);

    using R = SettlementRow;
    const Recordset& l = doc.lines;
    for (int r = 0; r < l.recordCount(); ++r) {
        auto v = [&l, r](const char* column) { return l.value(r, QString::fromLatin1(column)); };
        R row;
        row.serial = v("Serial").toLongLong();
        const QVariant docNo = v("DocNo");
        if (mode == Mode::Receipt) {
            row[R::InvoiceNo] = docNo.isNull() ? QVariant() : QVariant(docNo.toLongLong());
        } else {
            // The visible number of a bill may be blank, so its DocNo is kept in a cell of its
            // own, the one namesInvoice looks at.
            row[R::InvoiceNo] = v("VendorInvNo").toString();
            row[R::DocNo] = docNo.isNull() ? QVariant() : QVariant(docNo.toLongLong());
        }
        row[R::InvoiceDate] = QDate::fromString(v("TranDate").toString(), Qt::ISODate);
        row[R::Payment] = number(v("Payment"));
        row[R::WHTaxRt] = number(v("WHTaxRt"));
        row[R::WHTax] = number(v("WHTax"));
        row[R::AdvAdj] = number(v("AdvAdj"));
        row[R::Discount] = number(v("Discount"));
        row[R::TotPayment] = number(v("TotPayment"));
        const QVariant party = v("PartyCode");
        row[R::PartyCode] = party.isNull() ? QString() : QString::number(party.toLongLong());
        d.rows << row;
    }
    return d;
}

ReceiptPaymentTotals ReceiptPaymentTotals::of(const ReceiptPayment& doc, const QString& currencyName)
{
    using R = SettlementRow;
    const qint64 advance = Amount::cents(Amount::read(doc.advance).value_or(0));
    // Whole cents add up exactly, where sums of doubles could drift over many rows.
    qint64 payment = 0, whTax = 0, advAdj = 0, disc = 0, total = 0;
    // Every row counts, as the grid shows it; the checks refuse amounts on a row naming no invoice.
    for (const R& row : doc.rows) {
        payment += row.cents(R::Payment);
        whTax += row.cents(R::WHTax);
        advAdj += row.cents(R::AdvAdj);
        disc += row.cents(R::Discount);
        total += row.cents(R::TotPayment);
    }
    ReceiptPaymentTotals t;
    t.advance = Amount::fromCents(advance);
    // With an advance of 100.00 and one row of 1000.00 total, 35.00 tax and 15.00 discount, the
    // payment is 950.00, amt is 1050.00 and amt2Party is 1100.00.
    t.amt = Amount::fromCents(advance + payment);
    t.whTax = Amount::fromCents(whTax);
    t.advAdj = Amount::fromCents(advAdj);
    t.disc = Amount::fromCents(disc);
    t.amt2Party = Amount::fromCents(advance + total);

    auto f = [](double v) { return Format::number(v, Format::Entry); };
    t.advanceText = f(t.advance);
    t.amtText = f(t.amt);
    t.whTaxText = f(t.whTax);
    t.advAdjText = f(t.advAdj);
    t.discText = f(t.disc);
    t.amt2PartyText = f(t.amt2Party);
    const QString words = amountInWords(t.amt2Party);
    t.wordsAmt = words + QStringLiteral(" only.");
    t.amountWords = currencyName + QLatin1Char(' ') + t.wordsAmt;
    return t;
}
