/*
 * Decides which goods the documents of a generated book move, keeping a running stock per item and
 * location so that a document sees what earlier ones left. The constructor turns expected sales
 * into a reorder point and a target per pair. Sales, losses, transfers and purchase returns go
 * through take(), which queues items that fall short, and purchase() works that queue off.
 * Invoices and bills given to remember() feed returnOf(), which draws down what is left on them.
 * Set the stock first, then call in document order: both the stock and the random draws depend on
 * it.
 */
#include "devtools/BookPlanner.h"

#include "devtools/BookRandom.h"

#include <algorithm>
#include <cmath>

namespace {

// A sale line takes 1 to 24 and one in ten a bonus of 1 to 3.
constexpr double MeanLineQuantity = 12.7;
// An item is reordered when its location holds less than a week of its sales (never less than a
// large line's worth) and bought up to three weeks more (never less than two large lines).
constexpr double ReorderDays = 7;
constexpr double CoverDays = 21;
constexpr int ReorderFloor = 24;
constexpr int OrderFloor = 48;
// The invoices (bills) per party that returns may name.
constexpr size_t KeptPerParty = 8;

// The small allowance keeps rounding noise from adding a unit: 21.0000000001 gives 21, while
// 20.0025 still gives 21.
int ceilOf(double v)
{
    return int(std::ceil(v - 1e-9));
}

} // namespace

// Without locations the planner works as if there were one, so key() and the divisions below stay
// valid. Without items the per-pair tables stay empty and no line may be drawn.
BookPlanner::BookPlanner(const BookMasters::Masters& masters, double saleLinesPerDay, quint64 seed)
    : m_items(int(masters.items.size())), m_locations(std::max<int>(1, int(masters.locations.size()))),
      m_seed(seed)
{
    const size_t pairs = size_t(m_items) * size_t(m_locations);
    m_stock.assign(pairs, 0.0);
    m_reorderAt.assign(pairs, ReorderFloor);
    m_target.assign(pairs, ReorderFloor + OrderFloor);
    m_negativeOk.assign(pairs, 0);
    m_queued.assign(pairs, 0);
    m_short.resize(size_t(m_locations));
    m_kept[0].resize(size_t(masters.customers.size()));
    m_kept[1].resize(size_t(masters.vendors.size()));
    if (m_items == 0)
        return;

    // The share of sale lines each item takes, as pickItem() draws them.
    const int busy = (m_items - 1) / 5 + 1;
    // With 100 items, busy is 20: each fifth item takes 0.7 / 20 + 0.3 / 100 = 0.038 of the lines
    // and the others 0.003, which adds up to 1. At 50 lines a day and 2 locations that is about
    // 12.07 units a day for a busy item, so it reorders at 85 with a target of 85 + 254 = 339. A
    // slow one falls back on the floors, 24 and 72.
    for (int item = 0; item < m_items; ++item) {
        const double share = (item % 5 == 0 ? 0.7 / busy : 0.0) + 0.3 / m_items;
        const double perDay = saleLinesPerDay * share / m_locations * MeanLineQuantity;
        for (int location = 0; location < m_locations; ++location) {
            const size_t k = key(item, location);
            m_reorderAt[k] = std::max(ReorderFloor, ceilOf(perDay * ReorderDays));
            m_target[k] = m_reorderAt[k] + std::max(OrderFloor, ceilOf(perDay * CoverDays));
        }
    }
    // A generator of its own keeps this choice from using up draws of the caller's. Only busy
    // items are picked, and the limit on tries ends the loop when there are too few pairs: 3 items
    // at one location offer just one.
    BookRandom rnd(seed ^ 0x6E65676174697665ULL);
    for (int picked = 0, tries = 0; picked < MayGoNegative && tries < 1000; ++tries) {
        const size_t k = key(5 * rnd.between(0, busy - 1), rnd.between(0, m_locations - 1));
        if (!m_negativeOk[k]) {
            m_negativeOk[k] = 1;
            ++picked;
        }
    }
}

void BookPlanner::setStock(int item, int location, double quantity)
{
    m_stock[key(item, location)] = quantity;
}

// Computes the quantity without storing it; sales see it only after setStock().
int BookPlanner::openingStock(int item, int location) const
{
    const size_t k = key(item, location);
    if (m_negativeOk[k])
        return 0;
    // Seeding by pair makes the answer the same whatever the order or number of calls. The + 1
    // makes the first pair, whose key is 0, differ from the bare seed too.
    BookRandom rnd(m_seed ^ (quint64(k + 1) * 0x9E3779B97F4A7C15ULL));
    return m_reorderAt[k] + rnd.between(0, m_target[k] - m_reorderAt[k]);
}

// Needs at least one item, since between(0, -1) would divide by zero. With 12 items the busy draw
// gives 0, 5 or 10.
int BookPlanner::pickItem(BookRandom& rnd) const
{
    // A fifth of the items (every fifth code, so in every category) make most of the lines.
    return rnd.chance(0.7) ? 5 * rnd.between(0, (m_items - 1) / 5) : rnd.between(0, m_items - 1);
}

// The number and order of draws here are part of what a seed means: adding or moving one changes
// the lines that follow from the same generator.
BookPlanner::Line BookPlanner::drawLine(BookRandom& rnd) const
{
    Line l;
    l.item = pickItem(rnd);
    l.quantity = rnd.between(1, 24);
    l.bonus = rnd.chance(0.1) ? rnd.between(1, 3) : 0;
    l.discRate = rnd.chance(0.25) ? rnd.pick(QList<double>{2.5, 5.0, 10.0}) : 0.0;
    return l;
}

void BookPlanner::reorder(int item, int location)
{
    const size_t k = key(item, location);
    // The flag keeps an item on a location's list at most once, however many sales find it short.
    // purchase() clears it on taking the item off.
    if (m_queued[k])
        return;
    m_queued[k] = 1;
    m_short[size_t(location)].push_back(item);
}

// Stock goes down only through here, so a fall below the reorder point is noticed at once. A low
// figure given to setStock() is not queued until something is next taken from the pair.
void BookPlanner::take(int item, int location, int quantity)
{
    const size_t k = key(item, location);
    m_stock[k] -= quantity;
    if (m_stock[k] < m_reorderAt[k])
        reorder(item, location);
}

std::vector<BookPlanner::Line> BookPlanner::sale(BookRandom& rnd, int location, int count)
{
    std::vector<Line> lines;
    for (int i = 0; i < count; ++i) {
        // An item its location lacks is reordered and another one sold instead, a few times over.
        for (int tries = 0; tries < 4; ++tries) {
            Line l = drawLine(rnd);
            const size_t k = key(l.item, location);
            // Stock may hold fractions, but lines move whole units: 2.5 in stock counts as 2.
            const int have = int(std::floor(m_stock[k]));
            if (l.quantity + l.bonus > have && !m_negativeOk[k]) {
                if (have < 1) {
                    reorder(l.item, location);
                    // The failed draw uses up a try. After four of them this line is dropped,
                    // which is how a sale ends up with fewer lines than asked.
                    continue;
                }
                // What is there is sold.
                l.quantity = std::min(l.quantity, have);
                // The bonus gets only what the quantity leaves. For a drawn 12 + 2, a stock of 13
                // gives 12 + 1 and a stock of 10 gives 10 + 0.
                l.bonus = std::min(l.bonus, have - l.quantity);
            }
            take(l.item, location, l.quantity + l.bonus);
            lines.push_back(l);
            break;
        }
    }
    // Gives the sale a line even when all the draws above came to nothing.
    if (lines.empty()) {
        // The item the location holds most of.
        Line l = drawLine(rnd);
        for (int item = 0; item < m_items; ++item)
            if (m_stock[key(item, location)] > m_stock[key(l.item, location)])
                l.item = item;
        const int have = int(std::floor(m_stock[key(l.item, location)]));
        if (have >= 1) {
            l.quantity = std::min(l.quantity, have);
            l.bonus = std::min(l.bonus, have - l.quantity);
        }
        take(l.item, location, l.quantity + l.bonus);
        lines.push_back(l);
    }
    return lines;
}

std::vector<BookPlanner::Line> BookPlanner::purchase(BookRandom& rnd, int location, int count)
{
    std::vector<Line> lines;
    auto buy = [&](int item) {
        const size_t k = key(item, location);
        // Only the bonus and the discount of this draw are kept; the item and quantity are
        // replaced below.
        Line l = drawLine(rnd);
        l.item = item;
        // Fills up to the target, rounded up, with the bonus on top: a target of 72 and a stock of
        // -5 buy 77.
        l.quantity = std::max(1, ceilOf(m_target[k] - m_stock[k]));
        put(item, location, l.quantity + l.bonus);
        lines.push_back(l);
    };
    // What the location ran short of first, then other items below their target.
    std::deque<int>& wanted = m_short[size_t(location)];
    while (int(lines.size()) < count && !wanted.empty()) {
        const int item = wanted.front();
        wanted.pop_front();
        const size_t k = key(item, location);
        // Cleared even when nothing is bought, or the item could never be queued again.
        m_queued[k] = 0;
        // A return, a transfer or a count may have refilled the item since it was queued; it is
        // then dropped from the list without a line.
        if (m_stock[k] < m_reorderAt[k])
            buy(item);
    }
    // The tries are limited because few items may be below their target; the bill then stays
    // shorter than count.
    for (int tries = 2 * count; int(lines.size()) < count && tries > 0; --tries) {
        const int item = pickItem(rnd);
        const bool onBill =
            std::any_of(lines.cbegin(), lines.cend(), [item](const Line& l) { return l.item == item; });
        if (!onBill && m_stock[key(item, location)] < m_target[key(item, location)])
            buy(item);
    }
    // Neither loop found anything to buy, so a drawn line is bought regardless of the target and
    // the bill is not empty.
    if (lines.empty()) {
        Line l = drawLine(rnd);
        put(l.item, location, l.quantity + l.bonus);
        lines.push_back(l);
    }
    return lines;
}

std::vector<BookPlanner::Line> BookPlanner::found(BookRandom& rnd, int location, int count)
{
    std::vector<Line> lines;
    for (int i = 0; i < count; ++i) {
        Line l;
        l.item = pickItem(rnd);
        l.quantity = rnd.between(1, 6);
        put(l.item, location, l.quantity);
        lines.push_back(l);
    }
    return lines;
}

// Unlike sale(), an item with nothing in stock is passed over without being queued for reorder.
std::vector<BookPlanner::Line> BookPlanner::lost(BookRandom& rnd, int location, int count)
{
    std::vector<Line> lines;
    for (int i = 0; i < count; ++i)
        for (int tries = 0; tries < 4; ++tries) {
            Line l;
            l.item = pickItem(rnd);
            l.quantity = rnd.between(1, 6);
            const int have = int(std::floor(stock(l.item, location)));
            if (have < 1)
                continue;
            l.quantity = std::min(l.quantity, have);
            take(l.item, location, l.quantity);
            lines.push_back(l);
            break;
        }
    if (lines.empty()) {
        // Nothing found to count short: one of the location's fullest items.
        Line l;
        for (int item = 0; item < m_items; ++item)
            if (stock(item, location) > stock(l.item, location))
                l.item = item;
        // Zero when even the fullest item has less than one unit, so the line then moves nothing.
        l.quantity = std::clamp(int(std::floor(stock(l.item, location))), 0, 1);
        take(l.item, location, l.quantity);
        lines.push_back(l);
    }
    return lines;
}

std::vector<BookPlanner::Line> BookPlanner::transfer(BookRandom& rnd, int from, int to, int count)
{
    std::vector<Line> lines;
    for (int i = 0; i < count; ++i)
        for (int tries = 0; tries < 4; ++tries) {
            Line l;
            l.item = pickItem(rnd);
            l.quantity = rnd.between(1, 24);
            const int have = int(std::floor(stock(l.item, from)));
            if (have < 1)
                continue;
            l.quantity = std::min(l.quantity, have);
            // The source may be queued for reorder here. The receiving location's list is left
            // alone, and purchase() skips the item there if this has refilled it.
            take(l.item, from, l.quantity);
            put(l.item, to, l.quantity);
            lines.push_back(l);
            break;
        }
    if (lines.empty()) {
        Line l;
        for (int item = 0; item < m_items; ++item)
            if (stock(item, from) > stock(l.item, from))
                l.item = item;
        l.quantity = std::clamp(int(std::floor(stock(l.item, from))), 0, 1);
        take(l.item, from, l.quantity);
        put(l.item, to, l.quantity);
        lines.push_back(l);
    }
    return lines;
}

std::vector<BookPlanner::Line> BookPlanner::anyLines(BookRandom& rnd, int count) const
{
    std::vector<Line> lines;
    for (int i = 0; i < count; ++i)
        lines.push_back(drawLine(rnd));
    return lines;
}

void BookPlanner::remember(bool sale, int party, const Invoice& invoice, const std::vector<Line>& lines)
{
    Kept kept{invoice, {}};
    for (const Line& l : lines) {
        auto it = std::find_if(kept.left.begin(), kept.left.end(),
                               [&l](const Line& k) { return k.item == l.item; });
        // Lines of one item are merged and the bonus counts as returnable: 12 + 1 and 5 of the
        // same item leave 18, at the first line's discount.
        if (it == kept.left.end())
            it = kept.left.insert(kept.left.end(), Line{l.item, 0, 0, l.discRate});
        it->quantity += l.quantity + l.bonus;
    }
    std::deque<Kept>& list = m_kept[sale ? 0 : 1][size_t(party)];
    list.push_back(std::move(kept));
    if (list.size() > KeptPerParty)
        list.pop_front();
}

// A sale return brings goods in and needs no stock, whereas a purchase return sends them out of
// the bill's location and needs at least one there.
bool BookPlanner::returnable(bool sale, const Kept& kept, const Line& line) const
{
    return line.quantity >= 1 && (sale || stock(line.item, kept.invoice.location) >= 1);
}

// Searches from the newest document back and gives its index, or -1 when the party has nothing to
// return.
int BookPlanner::latestReturnable(bool sale, const std::deque<Kept>& kept) const
{
    for (int i = int(kept.size()) - 1; i >= 0; --i)
        for (const Line& l : kept[size_t(i)].left)
            if (returnable(sale, kept[size_t(i)], l))
                return i;
    return -1;
}

std::optional<BookPlanner::Return> BookPlanner::returnOf(BookRandom& rnd, bool sale)
{
    std::vector<std::deque<Kept>>& parties = m_kept[sale ? 0 : 1];
    const int n = int(parties.size());
    if (n == 0)
        return std::nullopt;
    // A party with something to return: a few tries, then the next one that has.
    int party = -1;
    for (int tries = 0; party < 0 && tries < 8; ++tries) {
        const int p = rnd.between(0, n - 1);
        if (latestReturnable(sale, parties[size_t(p)]) >= 0)
            party = p;
    }
    // Scanning on from a random party, wrapping round at the end, finds one if there is any and
    // does not favour the first in the list.
    const int start = rnd.between(0, n - 1);
    for (int i = 0; party < 0 && i < n; ++i)
        if (latestReturnable(sale, parties[size_t((start + i) % n)]) >= 0)
            party = (start + i) % n;
    if (party < 0)
        return std::nullopt;

    // Taken by reference so that the reductions below stay with the kept document and later
    // returns see them. The index is valid because a party was only chosen with a result of 0 or
    // more.
    Kept& kept = parties[size_t(party)][size_t(latestReturnable(sale, parties[size_t(party)]))];
    Return r{party, kept.invoice, {}};
    std::vector<size_t> candidates;
    for (size_t i = 0; i < kept.left.size(); ++i)
        if (returnable(sale, kept, kept.left[i]))
            candidates.push_back(i);
    const int location = kept.invoice.location;
    for (int count = rnd.between(1, 3); count > 0 && !candidates.empty(); --count) {
        const size_t at = size_t(rnd.between(0, int(candidates.size()) - 1));
        Line& left = kept.left[candidates[at]];
        // Removing the candidate keeps an item from coming up twice in one return. The reference
        // above points into kept.left, so it stays valid.
        candidates.erase(candidates.begin() + std::ptrdiff_t(at));
        // With 18 left on the bill and 4 in stock, a purchase return draws from 1 to 4. The limit
        // is at least 1, because returnable() passed the item and no other line of this return
        // touches its stock.
        int limit = std::min(6, left.quantity);
        if (!sale)
            limit = std::min(limit, int(std::floor(stock(left.item, location))));
        const int quantity = rnd.between(1, limit);
        left.quantity -= quantity;
        if (sale)
            put(left.item, location, quantity);
        else
            take(left.item, location, quantity);
        r.lines.push_back(Line{left.item, quantity, 0, left.discRate});
    }
    return r;
}
