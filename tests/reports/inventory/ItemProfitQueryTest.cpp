#include "reports/inventory/ItemProfitQuery.h"

#include "InventoryListBook.h"

namespace {

using Filter = ItemProfitQuery::Filter;
using Scope = Filter::Scope;

constexpr qint64 P1 = 12001002, P2 = 12001003;

class ItemProfitQueryTest : public InventoryListBook
{
protected:
    void SetUp() override
    {
        InventoryListBook::SetUp();
        ann = db.insert("Employees", {"EmpName"}, {"Ann"});
        bob = db.insert("Employees", {"EmpName"}, {"Bob"});
        item({"A", "FOOD01", {}, 4});
        item({"B", "FOOD02", {}, 2, 0, 2});
        item({"C", "FOOD01", {}, 1});
        item({"D", "TOOL01", {}, 3});
        item({"E", "TOOL01", {}, 5});
        item({"IDLE", "FOOD01", {}, 1, 1}); // inactive, still sold
        item({"SVC", "Service01", {}, 0});

        // A: 10 and 5 sold (a sale invoice and a sales-tax invoice), 3 back.
        sale(32, day(10), P1, ann, {{"A", 10, 100}});
        sale(31, day(20), P1, bob, {{"A", 5, 60}, {"IDLE", 1, 7}});
        sale(35, day(30), P2, ann, {{"A", 3, 33}});
        // B: sold and taken back in equal quantities at another price.
        sale(32, day(10), P2, ann, {{"B", 4, 40}});
        sale(35, day(40), P2, ann, {{"B", 4, 30}});
        // C: sold and taken back at the same price: nothing left.
        sale(32, day(10), P1, ann, {{"C", 2, 20}});
        sale(35, day(11), P1, ann, {{"C", 2, 20}});
        // D: only returned.
        sale(35, day(15), P1, bob, {{"D", 2, 20}});
        // E: never in a sale that counts.
        sale(32, day(10), P1, ann, {{"E", 1, 10}}, true);                // cancelled
        sale(32, day(10), P1, ann, {{"E", 1, 10}}, false, ctx.FYID + 1); // another year
        sale(94, day(10), P1, ann, {{"E", 1, 10}});                      // a delivery challan
        sale(22, day(10), P1, ann, {{"E", 1, 10}});                      // a purchase
        sale(32, day(10), P1, ann, {{"SVC", 1, 50}});
    }

    struct Sold
    {
        const char* code;
        double qty;
        double value;
    };
    void sale(int type, const QDate& date, qint64 party, qint64 emp, std::initializer_list<Sold> lines,
              bool cancelled = false, int fyid = 0)
    {
        const qint64 t = doc({type, date, party, emp, cancelled, fyid});
        for (const Sold& s : lines) {
            const bool in = type == 35 || type == 22;
            line(t, s.code, in ? s.qty : 0, in ? 0 : s.qty, s.value);
        }
    }

    static std::string rowsOf(const Recordset& rs)
    {
        QStringList out;
        for (int r = 0; r < rs.recordCount(); ++r)
            out << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(rs.value(r, "ItemCode").toString())
                       .arg(rs.value(r, "QtySold").toDouble())
                       .arg(rs.value(r, "SaleValue").toDouble())
                       .arg(rs.value(r, "TtlCost").toDouble())
                       .arg(rs.value(r, "Profit").toDouble());
        return out.join(" | ").toStdString();
    }

    qint64 ann = 0, bob = 0;
};

// Each row: code, net quantity, net sale value, cost at the current cost, profit. Sold and
// returned at another price stays listed (B); what nets to nothing does not (C); returns alone
// go negative (D); cancelled, other years', challans' and purchases' lines never count (E).
// With a party or an employee the lines are read; without, the kept sums: both give the same.
TEST_F(ItemProfitQueryTest, NetsSalesAgainstReturnsPerItem)
{
    const QStringList all = {"A 12 127 48 79", "B 0 10 0 10", "D -2 -20 -6 -14", "IDLE 1 7 1 6"};
    struct Case
    {
        const char* name;
        Filter filter;
        QStringList expected;
    };
    Filter category;
    category.scope = Scope::Category;
    category.catId = "TOOL";
    Filter sub;
    sub.scope = Scope::SubCategory;
    sub.subCatId = "FOOD02";
    Filter brand;
    brand.brandId = 2;
    Filter p1;
    p1.partyCode = P1;
    Filter p2;
    p2.partyCode = P2;
    Filter emp;
    emp.empId = ann;
    Filter period;
    period.period = true;
    period.from = day(11);
    period.to = day(30);
    Filter periodP1 = period;
    periodP1.partyCode = P1;
    Filter backwards;
    backwards.period = true;
    backwards.from = day(30);
    backwards.to = day(11);
    Filter any;
    any.scope = Scope::Any;
    const Case cases[] = {
        {"all", {}, all},
        {"category", category, {"D -2 -20 -6 -14"}},
        {"sub-category", sub, {"B 0 10 0 10"}},
        {"brand", brand, {"B 0 10 0 10"}},
        {"party 1", p1, {"A 15 160 60 100", "D -2 -20 -6 -14", "IDLE 1 7 1 6"}},
        {"party 2", p2, {"A -3 -33 -12 -21", "B 0 10 0 10"}},
        {"employee", emp, {"A 7 67 28 39", "B 0 10 0 10"}},
        {"period", period, {"A 2 27 8 19", "C -2 -20 -2 -18", "D -2 -20 -6 -14", "IDLE 1 7 1 6"}},
        {"period and party",
         periodP1,
         {"A 5 60 20 40", "C -2 -20 -2 -18", "D -2 -20 -6 -14", "IDLE 1 7 1 6"}},
        {"period backwards", backwards, {}},
        {"any category", any, QStringList(all) << "SVC 1 50 0 50"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rowsOf(ItemProfitQuery::rows(db, ctx.FYID, c.filter)), c.expected.join(" | ").toStdString())
            << c.name;
}

TEST_F(ItemProfitQueryTest, TotalsAddEveryRow)
{
    const ItemProfitQuery::Totals t = ItemProfitQuery::Totals::of(ItemProfitQuery::rows(db, ctx.FYID, {}));
    EXPECT_DOUBLE_EQ(t.cost, 48 + 0 - 6 + 1);
    EXPECT_DOUBLE_EQ(t.sale, 127 + 10 - 20 + 7);
    EXPECT_DOUBLE_EQ(t.profit, 79 + 10 - 14 + 6);
}

} // namespace
