/*
 * Defines the item grid and moves data between its model, a chosen item and the line arithmetic.
 * putItem copies a chosen item into a row; after an edit, afterCellUpdate derives the bonus and
 * calcLine runs a copy of the row through SaleInvoiceMath and writes the computed cells back.
 * Cells are addressed by SaleInvoiceLine's column numbers, so the order built in columns has to
 * agree with them. The functions keep no state of their own: what they share is in the LineModel
 * handed to them.
 */
#include "documents/invoicing/InvoiceGrid.h"

#include "data/Recordset.h"
#include "documents/common/LineModel.h"
#include "documents/common/MoneyEdit.h"
#include "documents/invoicing/SaleInvoiceMath.h"
#include "money/Amount.h"
#include "print/Format.h"

#include <QLineEdit>

namespace InvoiceGrid {

namespace {

using L = SaleInvoiceLine;

LineColumn::Message needsItem(const QString& what)
{
    return {QStringLiteral("Select Inventory Item"),
            QStringLiteral("Select inventory item before entering ") + what +
                QStringLiteral(". If you want to enter a service, then give 'Service' in Item Code Column.")};
}

} // namespace

LineColumns columns(const QString& moved)
{
    constexpr double Limit = 99999999;
    LineColumns c;
    // The position in this list is the column number. The loop below, putItem and calcLine reach
    // cells through SaleInvoiceLine::Column, so a column inserted or moved here must move in that
    // enumeration too.
    c << LineColumn::itemCode(QStringLiteral("Item Code"), QStringLiteral("ItemCode"), 1605)
      << LineColumn::text(QStringLiteral("Description"), QStringLiteral("ItemName"), 4200, 250,
                          needsItem(QStringLiteral("description")))
      << LineColumn::number(QStringLiteral("Quantity"), QStringLiteral("Crtn"), Format::TwoPlaces, 1200,
                            Limit, needsItem(QStringLiteral("quantity")))
      << LineColumn::number(QStringLiteral("Bonus (FOC)"), QStringLiteral("Bonus"), Format::TwoPlaces, 1200,
                            Limit, needsItem(QStringLiteral("bonus quantity")))
      << LineColumn::readOnlyColumn(QStringLiteral("Quantity"), moved, Format::TwoPlaces, 1200, true)
      << LineColumn::readOnlyColumn(QStringLiteral("Unit"), QStringLiteral("Unit"), QString(), 600, false)
      << LineColumn::number(QStringLiteral("Rate"), QStringLiteral("Rate"), QStringLiteral("0.000"), 1200,
                            Limit, needsItem(QStringLiteral("rate")))
      << LineColumn::readOnlyColumn(QStringLiteral("Gross Amount"), QStringLiteral("GrossAmt"),
                                    Format::TwoPlaces, 1605, true)
      << LineColumn::rate(QStringLiteral("Disc %"), QStringLiteral("DiscRate"), QString(), 690, 100,
                          needsItem(QStringLiteral("discount rate")))
      << LineColumn::discount(
             QStringLiteral("Discount"), QStringLiteral("DiscAmt"), Format::TwoPlaces, 1005, L::DiscRate,
             L::GrossAmt, needsItem(QStringLiteral("discount amount")),
             {QStringLiteral("Discount Error"),
              QStringLiteral(
                  "You cannot enter discount amount, if you have already given discount rate in "
                  "percent. If you want to give discount amount manually then clear discount rate.")})
      << LineColumn::readOnlyColumn(QStringLiteral("Net Amount"), QStringLiteral("ItemValue"),
                                    Format::TwoPlaces, 1605, true)
      << LineColumn::readOnlyColumn(QStringLiteral("SchemeQty"), QStringLiteral("SchemeQty"),
                                    Format::TwoPlaces, 1500, true)
      << LineColumn::readOnlyColumn(QStringLiteral("FOC"), QStringLiteral("FOC"), Format::TwoPlaces, 1500,
                                    true)
      << LineColumn::readOnlyColumn(QStringLiteral("Packing Detail"), QStringLiteral("Packing"), QString(),
                                    3795, false);
    // A negative line would move stock the other way without a return; returns are their own
    // documents.
    for (const L::Column typed : {L::Crtn, L::Bonus, L::Rate, L::DiscRate, L::DiscAmt})
        c[typed].notNegative = true;
    return c;
}

QVector<SaleInvoiceLine> lines(const LineModel& model)
{
    QVector<SaleInvoiceLine> out;
    for (const LineModel::Line& row : model.lines()) {
        SaleInvoiceLine line;
        line.flowId = row.id;
        // Stops at the shorter of the two, so a row with fewer cells leaves the rest of the line's
        // cells as they were constructed.
        for (int c = 0; c < L::ColumnCount && c < row.cells.size(); ++c)
            line.cells[c] = row.cells.at(c);
        out << line;
    }
    return out;
}

void putItem(LineModel& model, int line, int itemRow, const Recordset& items, const ItemFields& fields)
{
    // Null and empty text both become a null cell, so an item without a discount rate, say, leaves
    // that cell blank instead of holding an empty string.
    auto cell = [&](const QString& field) {
        const QVariant v = items.value(itemRow, field);
        return v.isNull() || v.toString().isEmpty() ? QVariant() : v;
    };
    model.setCell(line, L::ItemCode, cell(QStringLiteral("ItemCode")));
    model.setCell(line, L::ItemName, cell(QStringLiteral("ItemNameFull")));
    // Set outright, so choosing another item on a filled line drops the old quantity and bonus.
    // The computed cells are not touched here; calcLine brings them up to date.
    model.setCell(line, L::Crtn, 0.0);
    model.setCell(line, L::Bonus, 0.0);
    model.setCell(line, L::Unit, cell(QStringLiteral("Unit")));
    model.setCell(line, L::Rate, cell(fields.rate));
    model.setCell(line, L::DiscRate, cell(fields.discRate));
    model.setCell(line, L::SchemeQty, cell(fields.schemeQty));
    model.setCell(line, L::FOC, cell(fields.foc));
    model.setCell(line, L::Packing, cell(QStringLiteral("Packing")));
}

void afterCellUpdate(LineModel& model, int line, int column)
{
    // Only a new quantity sets the bonus, so one typed by hand stands until the quantity is
    // committed again. It has to be written before calcLine, which reads the whole row from the
    // model.
    if (column == L::Crtn)
        model.setCell(line, L::Bonus,
                      SaleInvoiceMath::schemeBonus(model.number(line, L::Crtn),
                                                   model.cell(line, L::SchemeQty), model.cell(line, L::FOC)));
    calcLine(model, line);
}

void calcLine(LineModel& model, int line)
{
    SaleInvoiceLine l;
    for (int c = 0; c < L::ColumnCount; ++c)
        l.cells[c] = model.cell(line, c);
    SaleInvoiceMath::calcLine(l);
    // Just these four go back to the model, so the quantity and rate stay as entered. DiscAmt is
    // the one among them that the user can also type.
    for (const L::Column c : {L::StockOut, L::GrossAmt, L::DiscAmt, L::ItemValue})
        model.setCell(line, c, l[c]);
}

void setBox(QLineEdit* box, const QString& text)
{
    if (box->text() != text)
        box->setText(text);
}

void setTypedBox(MoneyEdit* box, const QString& text)
{
    // With "-" in the focused box and a total of "0.00", the "-" stays; with a total of "5.00" it
    // is replaced, and once the focus has gone "0.00" is written as well.
    if (box->hasFocus() && !Amount::read(box->text()) && Amount::value(text) == 0)
        return;
    setBox(box, text);
}

} // namespace InvoiceGrid
