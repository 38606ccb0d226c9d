/*
 * Holds the rules and database work behind editing an item: listing, generating a code, checking,
 * converting, writing and deleting. The typed texts travel together in an Entry, and nothing is
 * remembered between calls. An entry has to pass check before save, because save converts the
 * texts through toItem without testing them again. In the same way checkDelete comes before
 * remove, which deletes without looking for stock lines.
 */
#include "masters/inventory/ItemChart.h"

#include "data/Database.h"
#include "masters/common/ChartCodes.h"

#include <QLocale>

namespace ItemChart {

namespace {

const QString CannotSave = QStringLiteral("Cannot Save");

// The boxes take digits and one point only; a group separator is not part of a number here.
QLocale numberLocale()
{
    // The C locale reads a point as the decimal sign whatever the user's regional settings are.
    // With group separators rejected, "1,000" is refused instead of being read as 1000.
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    return c;
}

double number(const QString& text)
{
    // Text that does not parse gives 0 with no sign of failure, so isNumeric has to accept it
    // first. Both trim the text and use the same locale, so what one accepts the other can read.
    return numberLocale().toDouble(text.trimmed());
}

// One number box of the chain: its text, its message when not numeric and the box to focus.
struct NumberBox
{
    // A reference into the Entry, so a NumberBox must not outlive the entry it was built from.
    const QString& text;
    QString notNumeric;
    int box;
};

} // namespace

QString boxName(int index)
{
    // Index 5 gives "InvTxt_5"; the box numbers in check() are these indexes.
    return QStringLiteral("InvTxt_%1").arg(index);
}

bool isNumeric(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    numberLocale().toDouble(t, &ok);
    return ok;
}

Recordset items(const Database& db, const QString& subCatCode)
{
    // The condition matches no row, yet the result still comes from the same table with its
    // columns.
    if (subCatCode.isEmpty())
        return db.query(QStringLiteral("SELECT * FROM StockLevel3 WHERE 0 = 1"));
    return db.query(QStringLiteral("SELECT * FROM StockLevel3 WHERE SubCatID = ? ORDER BY ItemCode"),
                    {subCatCode});
}

QString nextItemCode(const Database& db, const QString& subCatCode)
{
    // MAX is NULL for a sub-category without items, which makes this an empty string for
    // nextChild.
    const QString highest =
        db.scalar(QStringLiteral("SELECT MAX(ItemCode) FROM StockLevel3 WHERE SubCatID = ?"), {subCatCode})
            .toString();
    return ChartCodes::nextChild(subCatCode, highest, 4);
}

Entry newEntry(const QString& code, const QString& catId, const QString& subCatId)
{
    Entry e;
    e.code = code;
    e.name = QStringLiteral("");
    e.description = QStringLiteral("");
    e.brandId = 1;
    e.purchasePrice = QStringLiteral("0.00");
    e.sellingPrice = QStringLiteral("0.00");
    e.unit = QStringLiteral("Crtns");
    e.reorderLevel = QStringLiteral("0.00");
    e.valuationCost = QStringLiteral("0.00");
    e.purchaseDiscount = QStringLiteral("0");
    e.saleDiscount = QStringLiteral("0");
    // The scheme quantities start at 1 because check() refuses 0; the bonus quantities may stay 0.
    e.purchaseScheme = QStringLiteral("1");
    e.saleScheme = QStringLiteral("1");
    e.purchaseBonus = QStringLiteral("0");
    e.saleBonus = QStringLiteral("0");
    e.packing = QStringLiteral("");
    e.weightedAverage = true;
    e.inactive = false;
    e.catId = catId;
    e.subCatId = subCatId;
    // This alone gets the entry past the first test of check(), since hasRows stays false.
    // storedCode stays empty because no stored item is being edited.
    e.addMode = true;
    return e;
}

std::optional<InvChartRefusal> check(const Database& db, const Entry& e)
{
    // Each refusal returns at once, so the user is told of the first problem only. An empty focus
    // name leaves the focus alone.
    auto refuse = [](const QString& text, const QString& focus) {
        return std::optional<InvChartRefusal>(InvChartRefusal{CannotSave, text, focus});
    };
    const QString codeBox = boxName(0);
    if (!e.hasRows && !e.addMode)
        return refuse(QStringLiteral("Click on Add Button before adding record."), {});
    if (e.code.isEmpty())
        return refuse(QStringLiteral("Enter item code to save."), codeBox);
    // An item saved under its own code finds itself in the count, which is allowed. Editing "A1"
    // into a held "A2" is refused, and when adding, a held code is refused whatever storedCode
    // says.
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM StockLevel3 WHERE ItemCode = ?"), {e.code}).toInt() >
            0 &&
        (e.addMode || e.code != e.storedCode))
        return refuse(
            QStringLiteral("An item is already present with the same item code. Give a different item "
                           "code."),
            codeBox);
    if (e.name.isEmpty())
        return refuse(QStringLiteral("Enter item name to save."), boxName(1));
    // A null id must stop here, as toItem would turn it into brand 0.
    if (e.brandId.isNull())
        return refuse(QStringLiteral("Select correct brand name."), QStringLiteral("BrandList"));

    const QString scheme = QStringLiteral("Enter a numeric scheme quantity.");
    const QString schemeZero = QStringLiteral("Enter a numeric scheme quantity greater than 0.");
    const QString bonus = QStringLiteral("Enter a numeric bonus / FOC quantity.");

    // Purchase side, then sale side: price, discount (at most 100), scheme (not 0), bonus.
    struct Side
    {
        NumberBox price, discount;
        QString discountAbove100;
        NumberBox scheme, bonus;
    };
    const Side sides[] = {
        {{e.purchasePrice, QStringLiteral("Enter a numeric purchase price."), 2},
         {e.purchaseDiscount, QStringLiteral("Enter a numeric purchase discount."), 6},
         QStringLiteral("Enter a numeric purchase discount smaller than 100."),
         {e.purchaseScheme, scheme, 16},
         {e.purchaseBonus, bonus, 17}},
        {{e.sellingPrice, QStringLiteral("Enter a numeric selling price."), 3},
         {e.saleDiscount, QStringLiteral("Enter a numeric selling discount."), 8},
         QStringLiteral("Enter a numeric selling discount smaller than 100."),
         {e.saleScheme, scheme, 18},
         {e.saleBonus, bonus, 19}},
    };
    // The purchase side is finished before the sale side starts, so a bad purchase bonus is
    // reported ahead of a bad selling price.
    for (const Side& s : sides) {
        if (!isNumeric(s.price.text))
            return refuse(s.price.notNumeric, boxName(s.price.box));
        if (!isNumeric(s.discount.text))
            return refuse(s.discount.notNumeric, boxName(s.discount.box));
        if (number(s.discount.text) > 100)
            return refuse(s.discountAbove100, boxName(s.discount.box));
        // The numeric test has to come before the zero test: number() gives 0 for unreadable text,
        // which would then get the message about zero.
        if (!isNumeric(s.scheme.text))
            return refuse(s.scheme.notNumeric, boxName(s.scheme.box));
        if (number(s.scheme.text) == 0)
            return refuse(schemeZero, boxName(s.scheme.box));
        if (!isNumeric(s.bonus.text))
            return refuse(s.bonus.notNumeric, boxName(s.bonus.box));
    }
    // The unit box is hidden, so the focus stays where it is.
    if (e.unit.isEmpty())
        return refuse(QStringLiteral("Enter measurement unit to save."), {});
    if (!isNumeric(e.reorderLevel))
        return refuse(QStringLiteral("Enter a numeric re-order quantity."), boxName(5));
    if (!isNumeric(e.valuationCost))
        return refuse(QStringLiteral("Enter a numeric valuation cost."), boxName(9));
    return std::nullopt;
}

Item toItem(const Entry& e)
{
    Item item;
    item.itemCode = e.code;
    item.itemName = e.name;
    item.description = e.description;
    item.brandId = e.brandId.toLongLong();
    item.purchasePrice = number(e.purchasePrice);
    item.sellingPrice = number(e.sellingPrice);
    item.discRateP = number(e.purchaseDiscount);
    item.discRateS = number(e.saleDiscount);
    item.promoPPcs = number(e.purchaseScheme);
    item.promoPFOC = number(e.purchaseBonus);
    item.promoSPcs = number(e.saleScheme);
    item.promoSFOC = number(e.saleBonus);
    item.packing = e.packing;
    item.unit = e.unit;
    item.reorderLevel = number(e.reorderLevel);
    // The one cost box is both the saved cost and the current cost.
    item.valuationCost1 = number(e.valuationCost);
    item.valuationCost2 = item.valuationCost1;
    item.valuationType = e.weightedAverage;
    item.status = e.inactive;
    item.catId = e.catId;
    item.subCatId = e.subCatId;
    return item;
}

void save(const Database& db, const Entry& e)
{
    const Item item = toItem(e);
    // The update looks the row up by storedCode, not by the code typed. Changing "A1" to "A2"
    // finds the row under "A1" and rewrites its ItemCode along with the other columns.
    if (e.addMode)
        db.insert(QStringLiteral("StockLevel3"), Item::columns(), item.values());
    else
        db.updateByKey(QStringLiteral("StockLevel3"), QStringLiteral("ItemCode"), e.storedCode,
                       Item::columns(), item.values());
}

bool hasStockLines(const Database& db, const QString& itemCode)
{
    // EXISTS needs just one matching line, so an item with a long ledger does not have its lines
    // counted.
    return db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM StockFlow WHERE ItemCode = ?)"), {itemCode})
        .toBool();
}

std::optional<InvChartRefusal> checkDelete(const Database& db, const QString& itemCode,
                                           const QString& itemName, bool hasRows)
{
    // Tested first so that no query runs for an item that is not there.
    if (!hasRows)
        return InvChartRefusal{
            QStringLiteral("No Item Found"), QStringLiteral("There is no inventory item to be deleted."), {}};
    if (hasStockLines(db, itemCode))
        return InvChartRefusal{
            QStringLiteral("Cannot Delete"),
            QStringLiteral("There have been ledger entries recorded for the selected item, ") + itemName +
                '.',
            {}};
    return std::nullopt;
}

QString deleteQuestion(const QString& itemName)
{
    return QStringLiteral("Are you sure, you want to delete this selected inventory item, ") + itemName + '?';
}

void remove(const Database& db, const QString& itemCode)
{
    db.removeByKey(QStringLiteral("StockLevel3"), QStringLiteral("ItemCode"), itemCode);
}

} // namespace ItemChart
