/*
 * Defines the settlement grid of receipts and payments and moves rows between its line model and
 * SettlementRow. columns() lays the grid out in the order of SettlementRow::Column, and show,
 * rowAt and rows copy cells by that index, so the two orders must change together. putInvoice
 * fills a row from an open invoice; after an edit, afterCellUpdate recomputes the tax where it
 * depends on the edited cell and then the payment. fits holds the range rule that the save checks
 * apply to a row.
 */
#include "documents/cash/SettlementGrid.h"

#include "data/Recordset.h"
#include "documents/common/LineModel.h"
#include "money/Amount.h"
#include "print/Format.h"

#include <algorithm>

namespace SettlementGrid {

namespace {

constexpr double Limit = 99999999;
const Qt::Alignment Centred = Qt::AlignHCenter | Qt::AlignVCenter;

// The argument completes the sentence: "discount" gives "Select invoice no. before entering
// discount."
LineColumn::Message selectInvoice(const QString& what)
{
    return {QStringLiteral("Select Invoice"),
            QStringLiteral("Select invoice no. before entering ") + what + '.'};
}

LineColumn amount(const QString& caption, const QString& field, const LineColumn::Message& needs)
{
    LineColumn c = LineColumn::number(caption, field, Format::Plain, 1400, Limit, needs);
    c.alignment = Qt::AlignRight | Qt::AlignVCenter;
    c.cents = true;
    return c;
}

// An empty text becomes an invalid value, the form in which SettlementRow holds an empty cell.
QVariant orNull(const QVariant& v)
{
    return v.isNull() || v.toString().isEmpty() ? QVariant() : v;
}

} // namespace

// Every other type is treated as a receipt throughout the grid.
bool isPayment(int tranType)
{
    return tranType == PaymentType;
}

LineColumns columns(int tranType)
{
    const bool pay = isPayment(tranType);
    const QString party = pay ? QStringLiteral("debited") : QStringLiteral("credited");

    // The same first column is bound to the vendor's bill number on payments and to the sale
    // invoice's DocNo on receipts.
    LineColumn number = LineColumn::itemCode(
        QStringLiteral("Invoice No."), pay ? QStringLiteral("VendorInvNo") : QStringLiteral("DocNo"), 1300);
    number.alignment = Centred;

    LineColumn date = LineColumn::readOnlyColumn(QStringLiteral("Invoice Date"), QStringLiteral("TranDate"),
                                                 QString(), 1300, false);
    date.format = Format::VoucherDate;
    date.alignment = Centred;

    // Read-only because calcRow overwrites it; the message sends the user to the total column,
    // from which the payment is derived.
    LineColumn payment = LineColumn::readOnlyColumn(pay ? QStringLiteral("Cheque Paid for Amount")
                                                        : QStringLiteral("Cheque Received for Amt."),
                                                    QStringLiteral("Payment"), Format::Plain, 1600, true);
    payment.alignment = Qt::AlignRight | Qt::AlignVCenter;
    payment.readOnly = {QStringLiteral("Cannot Modify"),
                        QStringLiteral("You can give amount in last column 'Amount ") +
                            (pay ? QStringLiteral("Debited") : QStringLiteral("Credited")) +
                            QStringLiteral(" to Party'. This column is calculated automatically after "
                                           "adjusting taxes and other deductions.")};

    LineColumn rate =
        LineColumn::rate(QStringLiteral("W.H.T. Rate %"), QStringLiteral("WHTaxRt"), Format::Plain, 1000, 100,
                         selectInvoice(QStringLiteral("with-holding tax rate")));
    rate.alignment = Centred;
    rate.notNegative = true;

    LineColumn whTax = amount(QStringLiteral("W.H.T. Amount"), QStringLiteral("WHTax"),
                              selectInvoice(QStringLiteral("with-holding tax amount")));
    whTax.notNegative = true;
    LineColumn advAdj = amount(QStringLiteral("Advance Adjusted"), QStringLiteral("AdvAdj"),
                               selectInvoice(QStringLiteral("advance adjustment")));
    advAdj.notNegative = true;

    LineColumn discount = amount(pay ? QStringLiteral("Discount Received") : QStringLiteral("Discount Given"),
                                 QStringLiteral("Discount"), selectInvoice(QStringLiteral("discount")));
    discount.notNegative = true;
    LineColumn total =
        amount(pay ? QStringLiteral("Total Debited to Party") : QStringLiteral("Total Credited to Party"),
               QStringLiteral("TotPayment"), selectInvoice(QStringLiteral("amount ") + party + " to party"));
    total.notNegative = true;

    LineColumns c;
    // Must match SettlementRow::Column position by position. Receipts end at PartyCode with nine
    // columns; payments add DocNo as the tenth.
    c << number << date << payment << rate << whTax << advAdj << discount << total;
    LineColumn partyCode = LineColumn::readOnlyColumn(QStringLiteral("partycode"),
                                                      QStringLiteral("PartyCode"), QString(), 900, false);
    partyCode.hidden = true;
    c << partyCode;
    if (pay) {
        LineColumn docNo = LineColumn::readOnlyColumn(QStringLiteral("DocNo"), QStringLiteral("DocNo"),
                                                      QString(), 900, false);
        docNo.hidden = true;
        docNo.marksLine = true; // a bill without the vendor's number is still a settled bill
        c << docNo;
    }
    return c;
}

void putInvoice(LineModel& model, int row, const Recordset& pending, int pendingRow, int tranType)
{
    const bool pay = isPayment(tranType);
    // The whole open balance is proposed as the total. With the deductions set to 0 below, payment
    // and total are equal, so the row already satisfies the rule of calcRow.
    const QVariant open = Amount::round2(Amount::value(pending.value(pendingRow, QStringLiteral("BalAmt"))));
    model.setCell(
        row, InvoiceNo,
        orNull(pending.value(pendingRow, pay ? QStringLiteral("VendorInvNo") : QStringLiteral("DocNo"))));
    model.setCell(row, InvoiceDate, orNull(pending.value(pendingRow, QStringLiteral("TranDate"))));
    model.setCell(row, Payment, open);
    model.setCell(row, WHTax, 0.0);
    model.setCell(row, AdvAdj, 0.0);
    model.setCell(row, Discount, 0.0);
    model.setCell(row, TotPayment, open);
    model.setCell(row, PartyCode, orNull(pending.value(pendingRow, QStringLiteral("PartyCode"))));
    if (pay)
        model.setCell(row, DocNo, orNull(pending.value(pendingRow, QStringLiteral("DocNo"))));
}

std::optional<double> taxAfter(const SettlementRow& row, int column)
{
    // Only a new rate or total recomputes the tax, so an amount typed over it survives edits to
    // the advance or discount.
    if (column != WHTaxRt && column != TotPayment)
        return std::nullopt;
    // Without a rate the tax is left as entered; a rate of 0 does read as a number and sets the
    // tax to 0.
    const auto rate = Amount::read(row[WHTaxRt]);
    if (!rate)
        return std::nullopt;
    return SettlementRow::whTaxFromRate(Amount::value(row[TotPayment]), *rate);
}

void afterCellUpdate(LineModel& model, int row, int column)
{
    // The tax must be set before calcRow reads it: entering 3.5 % on a total of 1000.00 sets the
    // tax to 35.00 and then the payment to 965.00. If no tax can be worked out, the old one stays
    // and the payment is still refreshed.
    if (const auto tax = taxAfter(rowAt(model, row), column))
        model.setCell(row, WHTax, *tax);
    calcRow(model, row);
}

void calcRow(LineModel& model, int row)
{
    model.setCell(row, Payment,
                  SettlementRow::payment(model.number(row, TotPayment), model.number(row, WHTax),
                                         model.number(row, AdvAdj), model.number(row, Discount)));
}

bool fits(const SettlementRow& row)
{
    // Payment is derived by cents(), so testing it also catches deductions above the total: 100.00
    // less 60.00 tax and 50.00 discount is -10.00 and fails. Zeros and empty cells pass.
    for (const auto c : {WHTaxRt, WHTax, AdvAdj, Discount, TotPayment, Payment})
        if (row.cents(c) < 0)
            return false;
    return true;
}

SettlementRow rowAt(const LineModel& model, int r)
{
    SettlementRow out;
    out.serial = model.rowId(r);
    // Bounded by both counts, since a receipt grid has no DocNo column; that cell then stays
    // empty.
    for (int c = 0; c < SettlementRow::ColumnCount && c < model.columnCount(); ++c)
        out.cells[c] = model.cell(r, c);
    return out;
}

void show(LineModel& model, const QVector<SettlementRow>& rows)
{
    // Keeps at least Rows lines in the grid and takes more when the document has more, so no
    // loaded row is cut off.
    model.clear(std::max<int>(Rows, int(rows.size())));
    for (int r = 0; r < rows.size(); ++r) {
        // The key travels beside the cells; without it a saved row would come back from rowAt as a
        // new one.
        model.setRowId(r, rows.at(r).serial);
        for (int c = 0; c < SettlementRow::ColumnCount && c < model.columnCount(); ++c)
            model.setCell(r, c, rows.at(r).cells[c]);
    }
}

QVector<SettlementRow> rows(const LineModel& model)
{
    QVector<SettlementRow> out;
    // Blank rows are included, so an index in the result is also the grid row, which the row
    // messages and the refused row rely on.
    for (int r = 0; r < model.rowCount(); ++r)
        out << rowAt(model, r);
    return out;
}

} // namespace SettlementGrid
