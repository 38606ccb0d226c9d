#pragma once

#include <QtGlobal>

#include <functional>

class Database;
struct AppContext;

namespace BookMasters {
struct Masters;
}

// The position a generated book's year opens with, saved as the opening windows save it: stock
// at every item and location, open invoices of most customers and open bills of most vendors
// from the last weeks of the year before, cash and bank balances, the opening inventory at the
// stock's value, and the accumulated profit that balances them.
namespace BookOpening {

// Writes the opening when the year's opening transaction holds none of it yet (a book appended to
// keeps its own) and returns whether it did. `stock` gives the quantity of an item (index into
// the masters' items) at a location (index into their locations). The same seed gives the same
// rows.
bool make(const Database& db, const AppContext& ctx, const BookMasters::Masters& masters,
          const std::function<int(int item, int location)>& stock, quint64 seed);

} // namespace BookOpening
