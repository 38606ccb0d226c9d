/*
 * Fills a book's lookup tables, chart of accounts and chart of inventory with invented rows, and
 * reads them back as plain lists. make() follows the dependencies: regions, sectors and employees
 * come first because customers and vendors draw on them, and brands come before items. What is
 * missing is found by counting rows or looking up a key, so a second run over a filled book adds
 * nothing, and rows already there are not updated. One random stream runs through make(), so a
 * draw added, removed or moved changes the rows made after it. load() draws nothing and returns
 * what the tables hold, the file's own rows included.
 */
#include "devtools/BookMasters.h"

#include "data/Database.h"
#include "devtools/BookRandom.h"

#include <QStringList>

#include <cmath>
#include <functional>

namespace BookMasters {

namespace {

// Party names join one of these with a kind from below: 24 words by 8 customer kinds give 192
// names for 1,200 customers, so names repeat and the account code alone tells parties apart.
// Contacts, employees, brands and item makers draw from this list too.
const QStringList FirstWords = {
    QStringLiteral("Al-Noor"),  QStringLiteral("City"),      QStringLiteral("Crescent"),
    QStringLiteral("Madina"),   QStringLiteral("Green"),     QStringLiteral("Royal"),
    QStringLiteral("United"),   QStringLiteral("Star"),      QStringLiteral("New"),
    QStringLiteral("Pak"),      QStringLiteral("Shah"),      QStringLiteral("Hassan"),
    QStringLiteral("Karim"),    QStringLiteral("Faisal"),    QStringLiteral("Zam Zam"),
    QStringLiteral("Friends"),  QStringLiteral("Punjab"),    QStringLiteral("Indus"),
    QStringLiteral("Kohinoor"), QStringLiteral("Ittehad"),   QStringLiteral("Sunrise"),
    QStringLiteral("Golden"),   QStringLiteral("Bismillah"), QStringLiteral("Mehran")};
const QStringList CustomerKinds = {QStringLiteral("Medical Store"), QStringLiteral("Traders"),
                                   QStringLiteral("General Store"), QStringLiteral("Pharmacy"),
                                   QStringLiteral("Mart"),          QStringLiteral("Super Store"),
                                   QStringLiteral("& Sons"),        QStringLiteral("Distributors")};
const QStringList VendorKinds = {QStringLiteral("Industries"),   QStringLiteral("Pharma (Pvt) Ltd"),
                                 QStringLiteral("Foods Ltd"),    QStringLiteral("Enterprises"),
                                 QStringLiteral("Corporation"),  QStringLiteral("Packages"),
                                 QStringLiteral("Laboratories"), QStringLiteral("Trading Co.")};
const QStringList Streets = {QStringLiteral("Main Bazaar"),   QStringLiteral("Mall Road"),
                             QStringLiteral("Circular Road"), QStringLiteral("GT Road"),
                             QStringLiteral("Canal View"),    QStringLiteral("Model Town"),
                             QStringLiteral("Saddar"),        QStringLiteral("Railway Road")};
// The first six become regions in make(); addresses draw from the whole list, so a party's city
// need not match its region.
const QStringList Cities = {QStringLiteral("Lahore"),   QStringLiteral("Karachi"),
                            QStringLiteral("Multan"),   QStringLiteral("Faisalabad"),
                            QStringLiteral("Peshawar"), QStringLiteral("Quetta"),
                            QStringLiteral("Sialkot"),  QStringLiteral("Hyderabad")};

// The code is the CatID and also the start of the sub-category and item codes under it. Code and
// name are read as Latin-1, so they must stay within that set.
struct Category
{
    const char* code;
    const char* name;
    QStringList words;
    QStringList units;
};
// A new row here makes each sub-category smaller, not the book larger: with eleven categories,
// 5000 / 55 gives 90 items each, 4,950 in all.
const QList<Category> Categories = {
    {"BEV", "Beverages", {"Juice", "Cola", "Tea", "Coffee", "Water"}, {"Btl", "Pack"}},
    {"BIS", "Biscuits", {"Cream Biscuit", "Crackers", "Cookies", "Wafers", "Rusk"}, {"Pack", "Box"}},
    {"DAI", "Dairy", {"Milk", "Yoghurt", "Cheese", "Butter", "Cream"}, {"Pack", "Tin"}},
    {"DET",
     "Detergents",
     {"Washing Powder", "Dish Wash", "Bleach", "Soap Bar", "Liquid Wash"},
     {"Pack", "Btl"}},
    {"PHR", "Pharmaceuticals", {"Tablets", "Syrup", "Capsules", "Drops", "Ointment"}, {"Strip", "Btl"}},
    {"PER", "Personal Care", {"Shampoo", "Toothpaste", "Lotion", "Face Wash", "Hair Oil"}, {"Btl", "Tube"}},
    {"SNK", "Snacks", {"Chips", "Nimko", "Popcorn", "Peanuts", "Crisps"}, {"Pack", "Box"}},
    {"SPC", "Spices", {"Chilli Powder", "Turmeric", "Masala Mix", "Cumin", "Black Pepper"}, {"Pack", "Jar"}},
    {"GRO", "Grocery", {"Rice", "Flour", "Sugar", "Lentils", "Cooking Oil"}, {"Kg", "Bag"}},
    {"STA", "Stationery", {"Notebook", "Ball Pen", "Marker", "Register", "Glue Stick"}, {"Nos", "Dozen"}}};
// commonItemWord() takes the fourth entry by position, so that entry has to keep its place, and
// its word must stay out of the other name lists.
const QStringList Sizes = {QStringLiteral("Small"),  QStringLiteral("Regular"), QStringLiteral("Large"),
                           QStringLiteral("Family"), QStringLiteral("Mini"),    QStringLiteral("Value")};
// The position gives the number in the code: Local is 01, Imported 02. After a reorder, a file
// filled earlier would keep the old names under the same codes.
const QStringList SubCategoryWords = {QStringLiteral("Local"), QStringLiteral("Imported"),
                                      QStringLiteral("Premium"), QStringLiteral("Economy"),
                                      QStringLiteral("Institutional")};

// Also reads MAX(); a NULL, such as the MAX() of an empty table, comes out as 0.
qint64 count(const Database& db, const QString& sql, const QVariantList& params = {})
{
    return db.scalar(sql, params).toLongLong();
}

// Makes numbers such as 0307-1234567: the first part is padded to two digits and the second has
// seven from the start, so the length does not vary. Each draw has its own statement to fix their
// order.
QString phone(BookRandom& rnd)
{
    const int net = rnd.between(0, 49);
    const int number = rnd.between(1000000, 9999999);
    return QStringLiteral("03%1-%2").arg(net, 2, 10, QLatin1Char('0')).arg(number);
}

// Accounts of one main type up to `wanted` (defaults excluded), in sub-types of up to 999
// accounts each, made as the chart editors number them.
void topUpAccounts(const Database& db, int mainType, const QString& subTypeName, int wanted,
                   const std::function<void(QStringList&, QVariantList&)>& details)
{
    // Counts over the whole main type, whatever the sub-type, so accounts the file already has
    // reduce the number made. Default accounts are left out here, but they hold codes, which the
    // MAX() below takes into account.
    int have =
        int(count(db, QStringLiteral("SELECT COUNT(*) FROM AccLevel3 WHERE Level1ID = ? AND \"Default\" = 0"),
                  {mainType}));
    // Codes nest by digits: main type 120 has sub-types 12001, 12002 and so on, and 12001 has
    // accounts 12001001 to 12001999. Starting from none, 1,200 customers put 999 in 12001 and 201
    // in 12002. `sub` must stay below 100, or the number runs into main type 121.
    for (int sub = 1; have < wanted; ++sub) {
        const qint64 level2 = qint64(mainType) * 100 + sub;
        if (count(db, QStringLiteral("SELECT COUNT(*) FROM AccLevel2 WHERE Level2ID = ?"), {level2}) == 0)
            db.exec(QStringLiteral("INSERT INTO AccLevel2 (Level2ID, L2AccName, TypeID) VALUES (?, ?, ?)"),
                    {level2,
                     sub == 1 ? subTypeName : subTypeName + QStringLiteral(" ") + QString::number(sub),
                     mainType});
        // Numbering goes on after the highest code in use, so gaps are not filled. If that is
        // 12001999, `next` becomes 12002000, the inner loop does not run, and the outer loop moves
        // on to sub-type 12002.
        qint64 next =
            count(db, QStringLiteral("SELECT COALESCE(MAX(AccCode), 0) FROM AccLevel3 WHERE Level2ID = ?"),
                  {level2});
        next = next == 0 ? level2 * 1000 + 1 : next + 1;
        for (; have < wanted && next <= level2 * 1000 + 999; ++next, ++have) {
            QStringList columns = {QStringLiteral("AccCode"), QStringLiteral("Level1ID"),
                                   QStringLiteral("Level2ID"), QStringLiteral("Default")};
            QVariantList values = {next, mainType, level2, 0};
            // The callback appends to both lists and must add one value for each column, in the
            // same order.
            details(columns, values);
            db.insert(QStringLiteral("AccLevel3"), columns, values);
        }
    }
}

// Makes sure that an account with a set code exists, adding its main type and sub-type first where
// they are lacking. Each level is looked up by its key alone; if the key is there, the row keeps
// its own name and nature and the ones passed in go unused.
void fixedAccount(const Database& db, int mainType, int natureId, const QString& mainName, qint64 level2,
                  const QString& level2Name, qint64 code, const QString& name)
{
    if (count(db, QStringLiteral("SELECT COUNT(*) FROM AccLevel1 WHERE TypeID = ?"), {mainType}) == 0)
        db.exec(QStringLiteral("INSERT INTO AccLevel1 (TypeID, \"Type\", NatureID) VALUES (?, ?, ?)"),
                {mainType, mainName, natureId});
    if (count(db, QStringLiteral("SELECT COUNT(*) FROM AccLevel2 WHERE Level2ID = ?"), {level2}) == 0)
        db.exec(QStringLiteral("INSERT INTO AccLevel2 (Level2ID, L2AccName, TypeID) VALUES (?, ?, ?)"),
                {level2, level2Name, mainType});
    if (count(db, QStringLiteral("SELECT COUNT(*) FROM AccLevel3 WHERE AccCode = ?"), {code}) == 0)
        db.insert(QStringLiteral("AccLevel3"),
                  {QStringLiteral("AccCode"), QStringLiteral("AccName"), QStringLiteral("Level1ID"),
                   QStringLiteral("Level2ID"), QStringLiteral("Default"), QStringLiteral("CreditLimit"),
                   QStringLiteral("CreditTerms"), QStringLiteral("EmpID"), QStringLiteral("SectorID"),
                   QStringLiteral("Region1ID"), QStringLiteral("Region2ID")},
                  {code, name, mainType, level2, 0, 0, 0, 0, 1, 1, 1});
}

} // namespace

// The same seed gives the same rows for the same starting file: rows already there take no draws,
// so a file with some employees of its own gets different parties and items.
void make(const Database& db, quint64 seed)
{
    // The constant gives the masters a stream of their own. BookOpening mixes the seed with
    // another one, so draws added there do not move the rows made here.
    BookRandom rnd(seed ^ 0x6D617374657273ULL);
    Transaction t(db);

    // Regions, sectors and employees the customer editor asks for.
    if (count(db, QStringLiteral("SELECT COUNT(*) FROM Regions1")) < 6) {
        // Six is a threshold, not a target: a file with five regions still gets all six cities,
        // each with four areas, so 24 rows in Regions2. The id returned by the first insert ties
        // the areas to their city.
        for (const QString& city : Cities.mid(0, 6)) {
            const qint64 r1 = db.insert(QStringLiteral("Regions1"), {QStringLiteral("Region1Name")}, {city});
            for (const QString& area : {QStringLiteral("North"), QStringLiteral("South"),
                                        QStringLiteral("East"), QStringLiteral("West")})
                db.insert(QStringLiteral("Regions2"),
                          {QStringLiteral("Region2Name"), QStringLiteral("Region1ID")},
                          {city + QStringLiteral(" ") + area, r1});
        }
    }
    if (count(db, QStringLiteral("SELECT COUNT(*) FROM BizSectors")) < 6)
        for (const QString& s : {QStringLiteral("Retail"), QStringLiteral("Wholesale"),
                                 QStringLiteral("Pharmacy"), QStringLiteral("Hospital"),
                                 QStringLiteral("Institution"), QStringLiteral("Hotel & Restaurant")})
            db.insert(QStringLiteral("BizSectors"), {QStringLiteral("SectorName")}, {s});
    // Starts from what the file has: with ten employees it adds fifteen, numbers 11 to 15 in Sales
    // and 16 to 25 in Accounts. C++ evaluates a braced list from left to right, so the name is
    // drawn before the phone.
    for (qint64 n = count(db, QStringLiteral("SELECT COUNT(*) FROM Employees")); n < 25; ++n)
        db.insert(
            QStringLiteral("Employees"),
            {QStringLiteral("EmpName"), QStringLiteral("Department"), QStringLiteral("Designation"),
             QStringLiteral("Telephone"), QStringLiteral("Status")},
            {QStringLiteral("%1 %2").arg(rnd.pick(FirstWords), QStringLiteral("Employee %1").arg(n + 1)),
             n < 15 ? QStringLiteral("Sales") : QStringLiteral("Accounts"),
             n < 15 ? QStringLiteral("Sales Officer") : QStringLiteral("Accountant"), phone(rnd), 0});

    // Read after the top-up, so the file's own employees can be picked too. The sort keeps a pick
    // by position the same from run to run, as SQL promises no order without it.
    const QList<int> employees = [&db] {
        QList<int> ids;
        const Recordset rs = db.query(QStringLiteral("SELECT EmpID FROM Employees ORDER BY EmpID"));
        for (int r = 0; r < rs.recordCount(); ++r)
            ids << rs.value(r, 0).toInt();
        return ids;
    }();
    // Both ids come from one row, so a party that takes them by one index gets an area that
    // belongs to its region.
    const Recordset regions =
        db.query(QStringLiteral("SELECT Region1ID, Region2ID FROM Regions2 ORDER BY Region2ID"));
    const qint64 sectors = count(db, QStringLiteral("SELECT MAX(SectorID) FROM BizSectors"));

    auto party = [&](const QStringList& kinds, bool customer) {
        // kinds and customer are captured by value because they are parameters of party() and gone
        // once it returns; rnd, regions and employees belong to make() and outlive the calls.
        return [&, kinds, customer](QStringList& columns, QVariantList& values) {
            const int region = int(rnd.next() % quint64(regions.recordCount()));
            columns << QStringLiteral("AccName") << QStringLiteral("Contact") << QStringLiteral("Address")
                    << QStringLiteral("Phone") << QStringLiteral("Mobile") << QStringLiteral("CreditLimit")
                    << QStringLiteral("CreditTerms") << QStringLiteral("EmpID") << QStringLiteral("SectorID")
                    << QStringLiteral("Region1ID") << QStringLiteral("Region2ID")
                    << QStringLiteral("Remarks");
            // One draw per statement: the order of the draws is the seed's, whatever the compiler.
            const QString first = rnd.pick(FirstWords);
            const QString kind = rnd.pick(kinds);
            const QString contact = rnd.pick(FirstWords).split(' ').first();
            const int number = rnd.between(1, 250);
            const QString street = rnd.pick(Streets);
            const QString city = rnd.pick(Cities);
            // The values follow the column list above one for one. Vendors get credit limit 0,
            // employee 0 and sector 1 without a draw. In the credit days 30 stands twice, so it
            // should come up twice as often as 7 or 60.
            values << first + QStringLiteral(" ") + kind << contact + QStringLiteral(" Sahib")
                   << QStringLiteral("%1 %2, %3").arg(number).arg(street, city) << phone(rnd) << phone(rnd)
                   << double(customer ? rnd.between(1, 50) * 10000 : 0)
                   << double(rnd.pick(QList<int>{0, 7, 15, 30, 30, 45, 60}))
                   << (customer ? rnd.pick(employees) : 0) << (customer ? rnd.between(1, int(sectors)) : 1)
                   << regions.value(region, 0) << regions.value(region, 1) << QStringLiteral("");
        };
    };
    // Unlike fixedAccount(), topUpAccounts() adds no AccLevel1 row, so main types 120 and 210 are
    // taken to be in the file already. Vendors come from the same stream after the customers, so
    // another number of customers changes them too.
    topUpAccounts(db, 120, QStringLiteral("Trade Debtors"), Customers, party(CustomerKinds, true));
    topUpAccounts(db, 210, QStringLiteral("Trade Creditors"), Vendors, party(VendorKinds, false));

    // Banks, a second cash account, and the expense and income accounts of the petty vouchers.
    const QStringList bankNames = {
        QStringLiteral("National Bank - Main Branch"), QStringLiteral("Commerce Bank - Mall Road"),
        QStringLiteral("City Bank - Saddar"), QStringLiteral("Allied Bank - GT Road")};
    if (count(db, QStringLiteral("SELECT COUNT(*) FROM AccLevel1 WHERE TypeID = 110")) == 0)
        db.exec(
            QStringLiteral("INSERT INTO AccLevel1 (TypeID, \"Type\", NatureID) VALUES (110, 'Banks', 11)"));
    // Codes run from 11001001 to 11001004 in list order. New names belong at the end: one put in
    // the middle would fall on a code that a file filled earlier already holds under another name.
    for (int i = 0; i < bankNames.size(); ++i)
        fixedAccount(db, 110, 11, QStringLiteral("Banks"), 11001, QStringLiteral("Banks"), 11001001 + i,
                     bankNames[i]);
    fixedAccount(db, 100, 11, QStringLiteral("Cash"), 10001, QStringLiteral("Cash in Hand"), 10001002,
                 QStringLiteral("Petty Cash"));
    const QStringList expenses = {QStringLiteral("Rent"),
                                  QStringLiteral("Electricity"),
                                  QStringLiteral("Salaries"),
                                  QStringLiteral("Stationery & Printing"),
                                  QStringLiteral("Repair & Maintenance"),
                                  QStringLiteral("Fuel"),
                                  QStringLiteral("Telephone & Internet"),
                                  QStringLiteral("Entertainment")};
    for (int i = 0; i < expenses.size(); ++i)
        fixedAccount(db, 610, 61, QStringLiteral("Administrative Expenses"), 61001,
                     QStringLiteral("Office Expenses"), 61001001 + i, expenses[i]);
    const QStringList incomes = {QStringLiteral("Scrap Sales"), QStringLiteral("Commission Received"),
                                 QStringLiteral("Miscellaneous Income")};
    for (int i = 0; i < incomes.size(); ++i)
        fixedAccount(db, 650, 65, QStringLiteral("Other Income"), 65001, QStringLiteral("Other Income"),
                     65001001 + i, incomes[i]);

    // Locations, brands and the chart of inventory.
    const QStringList locations = {QStringLiteral("Main Store"), QStringLiteral("Warehouse"),
                                   QStringLiteral("Shop Counter")};
    // The row count picks the name, so a file with one location gets Warehouse and Shop Counter;
    // the numbered name serves a Locations above three. The id is read anew on each pass because
    // the insert before it has raised the maximum.
    for (qint64 n = count(db, QStringLiteral("SELECT COUNT(*) FROM StockLocation")); n < Locations; ++n)
        db.insert(
            QStringLiteral("StockLocation"),
            {QStringLiteral("LocationID"), QStringLiteral("LocationName"), QStringLiteral("Description")},
            {count(db, QStringLiteral("SELECT COALESCE(MAX(LocationID), 0) FROM StockLocation")) + 1,
             locations.value(int(n), QStringLiteral("Store %1").arg(n + 1)), QStringLiteral("")});
    for (qint64 n = count(db, QStringLiteral("SELECT COUNT(*) FROM Brands")); n < 40; ++n)
        db.insert(QStringLiteral("Brands"), {QStringLiteral("BrandName")},
                  {rnd.pick(FirstWords) + QStringLiteral(" Brand ") + QString::number(n)});
    const qint64 brands = count(db, QStringLiteral("SELECT MAX(BrandID) FROM Brands"));

    qint64 have =
        count(db, QStringLiteral("SELECT COUNT(*) FROM StockLevel3 WHERE UPPER(CatID) <> 'SERVICE'"));
    // 5000 / (10 * 5) gives 100 for each sub-category, with a remainder dropped.
    const int perSub = Items / (Categories.size() * SubCategoryWords.size());
    for (const Category& cat : Categories) {
        const QString catId = QString::fromLatin1(cat.code);
        if (count(db, QStringLiteral("SELECT COUNT(*) FROM StockLevel1 WHERE CatID = ?"), {catId}) == 0)
            db.exec(QStringLiteral("INSERT INTO StockLevel1 (CatID, CatName) VALUES (?, ?)"),
                    {catId, QString::fromLatin1(cat.name)});
        for (int s = 0; s < SubCategoryWords.size(); ++s) {
            const QString subId = catId + QStringLiteral("%1").arg(s + 1, 2, 10, QLatin1Char('0'));
            if (count(db, QStringLiteral("SELECT COUNT(*) FROM StockLevel2 WHERE SubCatID = ?"), {subId}) ==
                0)
                db.exec(
                    QStringLiteral("INSERT INTO StockLevel2 (SubCatID, SubCatName, CatID) VALUES (?, ?, ?)"),
                    {subId, SubCategoryWords[s] + QStringLiteral(" ") + QString::fromLatin1(cat.name),
                     catId});
            // Sub-categories fill in list order until the total is met. A file with 200 items of
            // its own under other codes gets 4,800 more, and STA04 and STA05, last in line, get
            // their StockLevel2 rows but no items.
            for (int i = 1; i <= perSub && have < Items; ++i) {
                const QString code = subId + QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'));
                // The code is built like BEV + 01 + 0007 = BEV010007. An item that exists was
                // counted in `have` at the start, so it is skipped without counting it again.
                if (count(db, QStringLiteral("SELECT COUNT(*) FROM StockLevel3 WHERE ItemCode = ?"),
                          {code}) != 0)
                    continue;
                const int units = rnd.between(20, 4000);
                const double purchase = units + rnd.between(0, 3) * 0.25;
                // Adds a margin that starts at 8% and rounds to the nearest quarter. With a
                // purchase price of 100.25 and a draw of 0.5 the factor is 1.18, giving 118.295,
                // times 4 is 473.18, rounded to 473, so the price is 118.25. Purchase prices start
                // at 20, where the margin is far more than rounding can take away, so an item
                // sells above its cost.
                const double selling = std::round(purchase * (1.08 + rnd.unit() * 0.2) * 4) / 4;
                const int pieces = rnd.pick(QList<int>{6, 10, 12, 24, 48});
                const QString maker = rnd.pick(FirstWords);
                const QString word = rnd.pick(cat.words);
                const QString size = rnd.pick(Sizes);
                // The braces fix the order of the draws here too: brand, unit, reorder level.
                // Moving a column with its value would change the book a seed gives.
                db.insert(QStringLiteral("StockLevel3"),
                          {QStringLiteral("ItemCode"),       QStringLiteral("ItemName"),
                           QStringLiteral("Description"),    QStringLiteral("BrandID"),
                           QStringLiteral("PurchasePrice"),  QStringLiteral("SellingPrice"),
                           QStringLiteral("DiscRateP"),      QStringLiteral("DiscRateS"),
                           QStringLiteral("PromoPPcs"),      QStringLiteral("PromoPFOC"),
                           QStringLiteral("PromoSPcs"),      QStringLiteral("PromoSFOC"),
                           QStringLiteral("Packing"),        QStringLiteral("Unit"),
                           QStringLiteral("ReorderLevel"),   QStringLiteral("valuationCost1"),
                           QStringLiteral("ValuationCost2"), QStringLiteral("ValuationType"),
                           QStringLiteral("Status"),         QStringLiteral("CatID"),
                           QStringLiteral("SubCatID")},
                          {code,
                           QStringLiteral("%1 %2 %3").arg(maker, word, size),
                           QStringLiteral(""),
                           rnd.between(1, int(brands)),
                           purchase,
                           selling,
                           0.0,
                           0.0,
                           1.0,
                           0.0,
                           1.0,
                           0.0,
                           QStringLiteral("%1 x 1").arg(pieces),
                           rnd.pick(cat.units),
                           rnd.chance(0.3) ? double(rnd.between(1, 20) * 5) : 0.0,
                           purchase,
                           purchase,
                           0,
                           0,
                           catId,
                           subId});
                ++have;
            }
        }
    }
    t.commit();
}

// The lists are sorted by key because callers work by position: BookOpening hands indexes into
// items and locations to its stock callback. A table without matching rows gives an empty list,
// with no error.
Masters load(const Database& db)
{
    Masters m;
    auto parties = [&db](int mainType) {
        QList<Party> out;
        const Recordset rs = db.query(
            QStringLiteral("SELECT AccCode, AccName, Address, Phone, CreditTerms, EmpID FROM AccLevel3 "
                           "WHERE Level1ID = ? AND \"Default\" = 0 ORDER BY AccCode"),
            {mainType});
        for (int r = 0; r < rs.recordCount(); ++r)
            out << Party{rs.value(r, 0).toLongLong(), rs.value(r, 1).toString(), rs.value(r, 2).toString(),
                         rs.value(r, 3).toString(),   rs.value(r, 4).toInt(),    rs.value(r, 5).toInt()};
        return out;
    };
    // Unlike parties(), this does not filter on Default, so default accounts of these main types
    // are in the lists too.
    auto accounts = [&db](const QString& where) {
        QList<Account> out;
        const Recordset rs = db.query(QStringLiteral("SELECT AccCode, AccName FROM AccLevel3 WHERE ") +
                                      where + QStringLiteral(" ORDER BY AccCode"));
        for (int r = 0; r < rs.recordCount(); ++r)
            out << Account{rs.value(r, 0).toLongLong(), rs.value(r, 1).toString()};
        return out;
    };
    m.customers = parties(120);
    m.vendors = parties(210);
    m.cash = accounts(QStringLiteral("Level1ID = 100"));
    m.banks = accounts(QStringLiteral("Level1ID = 110"));
    m.expenses = accounts(QStringLiteral("Level1ID IN (600, 610)"));
    m.incomes = accounts(QStringLiteral("Level1ID = 650"));
    Recordset rs = db.query(QStringLiteral("SELECT EmpID FROM Employees ORDER BY EmpID"));
    for (int r = 0; r < rs.recordCount(); ++r)
        m.employees << rs.value(r, 0).toInt();
    rs = db.query(QStringLiteral("SELECT LocationID FROM StockLocation ORDER BY LocationID"));
    for (int r = 0; r < rs.recordCount(); ++r)
        m.locations << rs.value(r, 0).toInt();
    // UPPER() leaves out the service category however its CatID is cased; make() counts items
    // under the same condition.
    rs = db.query(QStringLiteral("SELECT ItemCode, ItemName, Unit, Packing, PurchasePrice, SellingPrice "
                                 "FROM StockLevel3 WHERE UPPER(CatID) <> 'SERVICE' ORDER BY ItemCode"));
    for (int r = 0; r < rs.recordCount(); ++r)
        m.items << Item{rs.value(r, 0).toString(), rs.value(r, 1).toString(), rs.value(r, 2).toString(),
                        rs.value(r, 3).toString(), rs.value(r, 4).toDouble(), rs.value(r, 5).toDouble()};
    return m;
}

// The reference points into Sizes, which lives until the program ends, so callers may keep it. It
// must not be called while another source file's globals are being initialised, as Sizes may not
// be built yet.
const QString& commonItemWord()
{
    return Sizes[3];
}

} // namespace BookMasters
