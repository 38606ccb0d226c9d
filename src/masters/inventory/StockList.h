#pragma once

#include "print/Layout.h"
#include "print/PageModel.h"
#include "print/ReportData.h"

#include <QDate>
#include <QVariant>

class Database;
class QWidget;
struct AppContext;

// The printed chart of inventory (StockList1), its price list (StockList2) and the price list
// of one brand (StockList3). The category "Service" never prints.
class StockList
{
public:
    enum class Which { Chart, PriceList };

    // Which part of the chart: the whole chart, one category with all its sub-categories, or
    // one category with only one of its sub-categories. Codes match exactly; an empty code
    // matches nothing.
    struct Selection
    {
        enum class Scope { All, Category, SubCategory };
        Scope scope = Scope::All;
        QString catId;
        QString subCatId;

        static Selection category(const QString& catId) { return {Scope::Category, catId, {}}; }
        static Selection subCategory(const QString& catId, const QString& subCatId)
        {
            return {Scope::SubCategory, catId, subCatId};
        }
    };

    // Categories (catid, catname), member level2: sub-categories (subcatid, subcatname),
    // member level3: their items, active and inactive (itemcode, itemname, sellingprice).
    static Print::ReportData chartData(const Database& db, const Selection& selection);
    static Print::Layout layout(const AppContext& ctx, Which which);
    static Print::Document render(const AppContext& ctx, Which which, const Selection& selection,
                                  const QDate& printDate = QDate::currentDate());
    // Reads the chart and shows it in the print preview, modally. Throws DbError.
    static void print(const AppContext& ctx, Which which, const Selection& selection, QWidget* parent);

    // The brand (brandid, brandname), member level3: its active items in code order.
    static Print::ReportData brandData(const Database& db, const QVariant& brandId);
    static Print::Layout brandLayout(const AppContext& ctx);
    static Print::Document renderBrand(const AppContext& ctx, const QVariant& brandId,
                                       const QDate& printDate = QDate::currentDate());
    static void printBrand(const AppContext& ctx, const QVariant& brandId, QWidget* parent);
};
