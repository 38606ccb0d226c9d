/*
 * Turns a stored document into the invoice the window edits, and maps grid columns to the stock
 * columns behind them. fromLoaded reads the header row into box texts, then walks the line rows
 * and fills each cell through field, so loading follows the same column map that
 * TradePosting::itemLines saves with. The values being edited are also kept in stored, whose
 * presence is what makes adding() false.
 */
#include "documents/invoicing/SaleInvoice.h"

#include "documents/common/DocumentStore.h"
#include "print/Format.h"

#include <QLocale>

QString SaleInvoiceLine::field(Column c, const QString& moved)
{
    if (c == StockOut)
        return moved;
    // Indexed by Column, so the names must stay in the enum's order; a swapped pair would read and
    // save two cells in each other's columns.
    static const std::array<const char*, ColumnCount> fields = {
        "ItemCode", "ItemName", "Crtn",    "Bonus",     "StockOut",  "Unit", "Rate",
        "GrossAmt", "DiscRate", "DiscAmt", "ItemValue", "SchemeQty", "FOC",  "Packing"};
    return QString::fromLatin1(fields[c]);
}

namespace {

QString text(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

// A stored whole number (a code) as the box shows it; empty for none.
QString code(const QVariant& v)
{
    return v.isNull() ? QString() : QString::number(v.toLongLong());
}

QString money(const QVariant& v)
{
    return Format::number(v.toDouble(), Format::EntryShort);
}

} // namespace

SaleInvoice SaleInvoice::fromLoaded(const LoadedDocument& doc, const QString& moved)
{
    const Recordset& h = doc.header;
    SaleInvoice inv;
    inv.stored = Stored{doc.tranNo, h.value("DocNo").toLongLong(), code(h.value("partycode2")),
                        h.value("Balance").toDouble(), h.value("Cancel").toInt() != 0};
    inv.docNo = code(h.value("DocNo"));
    inv.date = QDate::fromString(h.value("TranDate").toString(), Qt::ISODate);
    inv.d1 = text(h.value("D1"));
    inv.d1Date = text(h.value("D1Date"));
    inv.d2 = text(h.value("D2"));
    inv.d2Date = text(h.value("D2Date"));
    inv.incomeCode = code(h.value("partycode"));
    inv.partyCode = code(h.value("partycode2"));
    inv.partyName = text(h.value("text1"));
    inv.partyAddress = text(h.value("text2"));
    inv.partyTel = text(h.value("text3"));
    inv.terms = text(h.value("Nature"));
    inv.empId = h.value("EmpID").toInt();
    // A NULL location stays nullopt, while a stored 0 is kept as the id 0.
    inv.locationId =
        h.value("LocationTo").isNull() ? std::nullopt : std::optional<int>(h.value("LocationTo").toInt());
    inv.desc = text(h.value("Desc"));
    inv.cancelled = h.value("Cancel").toInt() != 0;
    // The rate keeps up to 15 significant digits, with a decimal point whatever the user's locale:
    // 2.125 comes back as 2.125.
    inv.discRate = QLocale::c().toString(h.value("Numeric1").toDouble(), 'g', 15);
    inv.discount = money(h.value("Discount"));
    inv.carriage = money(h.value("carriage"));
    inv.received = money(h.value("Received"));

    const Recordset& lines = doc.lines;
    for (int r = 0; r < lines.recordCount(); ++r) {
        SaleInvoiceLine line;
        line.flowId = lines.value(r, "FlowId").toLongLong();
        for (int c = 0; c < SaleInvoiceLine::ColumnCount; ++c) {
            const QVariant v = lines.value(r, SaleInvoiceLine::field(SaleInvoiceLine::Column(c), moved));
            // A NULL becomes an invalid cell, the grid's mark for empty.
            line.cells[c] = v.isNull() ? QVariant() : v;
        }
        inv.lines << line;
    }
    return inv;
}
