#include "documents/invoicing/StockGrid.h"

#include "documents/common/LineModel.h"
#include "documents/invoicing/InvoiceGrid.h"
#include "documents/invoicing/SaleInvoice.h"

namespace StockGrid {

namespace {

using L = SaleInvoiceLine;

} // namespace

LineColumns columns(const QString& moved)
{
    LineColumns c = InvoiceGrid::columns(moved);
    // What the user never types here: the free quantity, the discount and the item's terms.
    for (const L::Column hidden : {L::Bonus, L::StockOut, L::Unit, L::DiscRate, L::DiscAmt, L::ItemValue,
                                   L::SchemeQty, L::FOC, L::Packing}) {
        c[hidden].kind = LineColumn::Kind::ReadOnly;
        c[hidden].readOnly = {};
        c[hidden].hidden = true;
    }
    // Any number up to the limit, negative ones included: a count may be corrected downwards.
    for (const L::Column typed : {L::Crtn, L::Rate}) {
        c[typed].kind = LineColumn::Kind::Number;
        c[typed].limit = 99999999;
        c[typed].notNegative = false;
    }
    c[L::GrossAmt].caption = QStringLiteral("Amount");
    c[L::GrossAmt].readOnly = {};
    const struct
    {
        L::Column column;
        int width;
        Qt::Alignment alignment;
    } shown[] = {{L::ItemCode, 1605, Qt::AlignHCenter | Qt::AlignVCenter},
                 {L::ItemName, 6720, Qt::AlignLeft | Qt::AlignVCenter},
                 {L::Crtn, 1995, Qt::AlignHCenter | Qt::AlignVCenter},
                 {L::Rate, 1995, Qt::AlignRight | Qt::AlignVCenter},
                 {L::GrossAmt, 1995, Qt::AlignRight | Qt::AlignVCenter}};
    for (const auto& s : shown) {
        c[s.column].widthTwips = s.width;
        c[s.column].alignment = s.alignment;
    }
    return c;
}

void putItem(LineModel& model, int line, int itemRow, const Recordset& items, const QString& rateField,
             const QString& schemeField)
{
    InvoiceGrid::putItem(model, line, itemRow, items,
                         {rateField, QStringLiteral("DiscRateP"), schemeField, QStringLiteral("PromoPFOC")});
    // No discount and no free goods on a stock document.
    model.setCell(line, L::DiscRate, 0.0);
    model.setCell(line, L::FOC, 0.0);
}

} // namespace StockGrid
