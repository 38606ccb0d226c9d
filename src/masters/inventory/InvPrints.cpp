/*
 * Turns a button index from 0 to 7 into one print job, either item labels or a stock list. Indexes
 * 6 and 7 are dealt with first and return, so the stock list part sees only 0 to 5. There the pair
 * an index falls in picks the selection, and its parity picks the chart or the price list.
 */
#include "masters/inventory/InvPrints.h"

#include "data/Database.h"
#include "masters/inventory/BarCodes.h"
#include "masters/inventory/StockList.h"
#include "ui/Msg.h"

void InvPrints::printButton(const AppContext& ctx, int index, const QString& catCode,
                            const QString& subCatCode, const QString& itemCode, QWidget* parent)
{
    if (index < 0 || index > 7)
        return;
    try {
        // An empty item code skips the character test and goes to BarCodes::print as it is.
        if (index >= 6) {
            // A code the bar code cannot carry would print a label without bars.
            if (!itemCode.isEmpty() && !BarCodes::carries(itemCode)) {
                Msg::info(parent, QStringLiteral("Cannot Print"),
                          QStringLiteral("The item code ") + itemCode +
                              QStringLiteral(" cannot be printed as a bar code. A bar code carries only ") +
                              BarCodes::carriedCharacters() + QLatin1Char('.'));
                return;
            }
            BarCodes::print(ctx, index == 6 ? BarCodes::Label::Small : BarCodes::Label::Sheet, itemCode,
                            parent);
            return;
        }
        // Index 3 falls in the second pair, the category, and being odd prints its price list;
        // index 4 prints the chart of the sub-category.
        const StockList::Selection selection = index < 2 ? StockList::Selection{}
                                               : index < 4
                                                   ? StockList::Selection::category(catCode)
                                                   : StockList::Selection::subCategory(catCode, subCatCode);
        StockList::print(ctx, index % 2 == 0 ? StockList::Which::Chart : StockList::Which::PriceList,
                         selection, parent);
    } catch (const DbError& e) {
        Msg::info(parent, QStringLiteral("Cannot Print"), e.text());
    }
}
