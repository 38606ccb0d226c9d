/*
 * Turns a petty voucher into the rows a save writes, and loaded rows back into a voucher. Both
 * directions rest on one rule: the account lines stand on the side the mode chooses, and the cash
 * or bank line stands on the other. post() places amounts by lineSide() and balancingSide(), and
 * fromLoaded() drops the balancing row by isAccountLine(), so these must change together. The
 * total is summed in cents by totals(), which post() calls itself, so the header and the balancing
 * row get the same figure.
 */
#include "documents/cash/PettyVoucher.h"

#include "documents/cash/PettyVoucherChecks.h"
#include "documents/common/AmountInWords.h"
#include "documents/common/MasterGuard.h"
#include "documents/common/PostingValues.h"
#include "money/Amount.h"
#include "print/Format.h"
#include "shell/AppContext.h"

using PostingValues::text;

namespace {

// An amount that can't be read becomes null, not 0, so the row keeps an empty side.
QVariant side(const QVariant& cell)
{
    const std::optional<double> v = Amount::read(cell);
    return v ? QVariant(Amount::round2(*v)) : QVariant();
}

bool isEmpty(const QVariant& v)
{
    return v.isNull() || v.toString().isEmpty();
}

} // namespace

QString PettyVoucher::lineSide(Mode mode)
{
    return mode == Mode::Receipt ? QStringLiteral("Credit") : QStringLiteral("Debit");
}

QString PettyVoucher::balancingSide(Mode mode)
{
    return mode == Mode::Receipt ? QStringLiteral("Debit") : QStringLiteral("Credit");
}

// Compares the first three characters as a number: 100200 gives 100 and so "Cash", 200100 gives
// 200 and so "Cheque". A code that can't be read gives "Cheque" too, because an empty optional
// never equals 100.0.
QString PettyVoucher::nature(const QString& bankCode)
{
    return Amount::read(bankCode.left(3)) == 100.0 ? QStringLiteral("Cash") : QStringLiteral("Cheque");
}

DocumentStore::Lines PettyVoucher::storeLines()
{
    return DocumentStore::Lines::ledger();
}

PettyVoucher::Totals PettyVoucher::totals(const QVector<Line>& lines, const QString& currencyName)
{
    Totals t;
    // Each amount becomes whole cents before it is added, so binary fractions can't pile up: 0.10
    // and 0.20 add as 10 + 20 = 30 cents.
    for (const Line& line : lines)
        t.cents += Amount::cents(Amount::value(line.amount));
    const double total = Amount::fromCents(t.cents);
    t.tAmt = Format::number(total, Format::TwoPlaces);
    // From the total in cents, never from its text; a negative total is worded "minus ...".
    t.wordsAmt = amountInWords(total) + QStringLiteral(" only.");
    t.amountInWords = currencyName + QLatin1Char(' ') + t.wordsAmt;
    return t;
}

PostedDocument PettyVoucher::post(const AppContext& ctx, const QDateTime& now) const
{
    PostedDocument doc;
    const Totals t = totals(lines, ctx.CurrencyName);
    const double total = Amount::fromCents(t.cents);
    const bool receipt = mode == Mode::Receipt;
    PostingValues::PlainHeader h{*this};
    h.tranType = tranType();
    h.amount = total;
    h.wordsAmt = t.wordsAmt;
    // The cheque's number, date and (receipts) bank are kept, for the note and the next load.
    h.filled = {{QStringLiteral("Nature"),
                 receipt ? QStringLiteral("Petty Receipt") : QStringLiteral("Petty Payment")},
                {QStringLiteral("D1"), text(chqNo)},
                {QStringLiteral("D1Date"), text(chqDt)},
                {QStringLiteral("partycode2"), PostingValues::code(bankCode)},
                {QStringLiteral("text2"), text(bankName)},
                {QStringLiteral("text3"), nature(bankCode)},
                {QStringLiteral("text4"), receipt ? text(chqBank) : QStringLiteral("")},
                {QStringLiteral("Received"), total}};
    // Must follow the assignments to h above, since the header is written from what h holds at
    // this call.
    PostingValues::plainHeader(doc, h, ctx, now);

    // The lines are ledger lines; the store sees that they balance with the cash or bank line.
    doc.postsLegs = false;
    const DocumentStore::Lines stored = storeLines();
    LineTable table{stored.table, stored.keyColumn, QString(), {}};
    const QString lineCol = lineSide(mode), otherCol = balancingSide(mode);
    // Fills both side columns of one row. Callers pass null for the side the row doesn't use, and
    // isAccountLine() relies on that null when the voucher is loaded again; a 0 there would make
    // an account line look like the balancing one.
    auto row = [&](qint64 id, const QVariant& acc, const QString& name, const QString& lineDesc,
                   const QVariant& amount, const QVariant& balancing) {
        DocumentLine r;
        r.id = id;
        r.values << ColumnValue{QStringLiteral("AccCode"), acc}
                 << ColumnValue{QStringLiteral("AccName"), text(name)}
                 << ColumnValue{QStringLiteral("Desc"), lineDesc} << ColumnValue{lineCol, amount}
                 << ColumnValue{otherCol, balancing};
        table.rows << r;
    };
    QList<std::pair<QVariant, QString>> named;
    for (int l = 0; l < lines.size(); ++l) {
        const Line& line = lines.at(l);
        if (isEmpty(line.accCode))
            continue;
        // A line without a description takes the voucher's, which is then stored as the line's own
        // and comes back as such on loading. The serial is passed on so that a loaded line keeps
        // its key.
        row(line.serial, line.accCode, line.accName.toString(),
            isEmpty(line.desc) ? text(desc) : line.desc.toString(), side(line.amount), QVariant());
        named << std::pair{line.accCode, MasterGuard::unknownAccountMessage(line.accCode, l)};
    }
    // Never loaded, so always a new row: it comes after every account line.
    const QVariant bank = PostingValues::code(bankCode);
    // For a receipt with credits of 300.00 and 200.00, this row carries a debit of 500.00 and a
    // null credit.
    row(0, bank, bankName, text(desc), QVariant(), total);
    // The cash or bank account is told of first.
    named.prepend(std::pair{bank, PettyVoucherChecks::CashAccountMessage});
    doc.stillHolds.prepend(MasterGuard::accounts(named));
    doc.lines = table;
    return doc;
}

// Tests the opposite column, not the line's own. An account line saved without an amount has null
// on both sides and still counts, whereas a receipt's balancing row has a debit and is left out.
bool PettyVoucher::isAccountLine(Mode mode, const QVariant& debit, const QVariant& credit)
{
    return (mode == Mode::Receipt ? debit : credit).isNull();
}

PettyVoucher PettyVoucher::fromLoaded(Mode mode, const LoadedDocument& doc)
{
    PettyVoucher v;
    v.mode = mode;
    // The cast assigns the header base alone, so the mode set above and the cash and cheque fields
    // stay as they are.
    static_cast<PostingValues::Header&>(v) = PostingValues::readHeader(doc.header);
    const Recordset& h = doc.header;
    auto field = [&h](const char* column) { return h.value(0, QString::fromLatin1(column)); };
    const QVariant bank = field("partycode2");
    // A null or zero code becomes empty text, so the voucher shows no account instead of the code
    // 0.
    v.bankCode = bank.isNull() || bank.toLongLong() == 0 ? QString() : bank.toString();
    v.bankName = field("text2").toString();
    v.chqNo = field("D1").toString();
    v.chqDt = field("D1Date").toString();
    if (mode == Mode::Receipt)
        v.chqBank = field("text4").toString();
    const Recordset& l = doc.lines;
    for (int r = 0; r < l.recordCount(); ++r) {
        const QVariant debit = l.value(r, QStringLiteral("Debit"));
        const QVariant credit = l.value(r, QStringLiteral("Credit"));
        if (!isAccountLine(mode, debit, credit))
            continue;
        v.lines << Line{l.value(r, QStringLiteral("Serial")).toLongLong(),
                        l.value(r, QStringLiteral("AccCode")), l.value(r, QStringLiteral("AccName")),
                        l.value(r, QStringLiteral("Desc")), mode == Mode::Receipt ? credit : debit};
    }
    return v;
}
