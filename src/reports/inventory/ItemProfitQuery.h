#pragma once

#include "data/Recordset.h"

#include <QDate>
#include <QVariant>

class Database;

// Item-wise profit of the year: per item the quantity sold net of sale returns, the sale value
// net of returns, the cost of that quantity at the item's current valuation cost, and the
// profit. Sale invoices (31, 32) count, returns (35) count against them; nothing else does.
// Without a party or employee the sums come from the kept stock balances; with one, from that
// party's or employee's documents.
class ItemProfitQuery
{
public:
    struct Filter
    {
        enum class Scope { All, Category, SubCategory, Any }; // All: every category but Service
        Scope scope = Scope::All;
        QVariant catId;
        QVariant subCatId;
        QVariant brandId;   // null: every brand
        QVariant partyCode; // PartyCode2; null: every party
        QVariant empId;     // null: every employee
        bool period = false;
        QDate from, to; // both included
    };

    // Columns ItemCode, ItemName, QtySold, Unit, SaleValue, ValuationCost2, CatID, SubCatID,
    // TtlCost, Profit, by item code: the items with a quantity or a sale value. Throws DbError.
    static Recordset rows(const Database& db, int fyid, const Filter& filter);

    struct Totals
    {
        double cost = 0, sale = 0, profit = 0;
        static Totals of(const Recordset& rows);
    };
};
