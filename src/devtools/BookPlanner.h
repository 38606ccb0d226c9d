#pragma once

#include "devtools/BookMasters.h"

#include <QDate>
#include <QString>

#include <deque>
#include <optional>
#include <vector>

class BookRandom;

// The goods side of a generated book, decided in document order before any document is built:
// what each invoice, bill, return and stock document moves, item by item and location. Goods are
// bought before they are sold: a sale takes no more than its location holds, an item that runs
// low goes on its location's list to reorder, and the next bill there brings it up to a few weeks
// of its sales. A handful of item-and-location pairs, picked by the seed, start the year with
// none and are sold all the same, as goods sold before their bill is entered are in real books.
// Returns take back no more than their invoice (bill) holds, a purchase return no more than its
// location has.
class BookPlanner
{
public:
    // The item-and-location pairs that may be sold below zero; no other ever is.
    static constexpr int MayGoNegative = 4;

    struct Line
    {
        int item = 0; // index into the masters' items
        int quantity = 0;
        int bonus = 0;
        double discRate = 0;
    };

    // An invoice or bill as a return names it.
    struct Invoice
    {
        qint64 docNo = 0;
        QDate date;
        QString vendorNo; // bills: the vendor's number and date
        QDate vendorDate;
        int location = 0; // index into the masters' locations
    };

    struct Return
    {
        int party = 0; // index into the customers (sale returns) or vendors
        Invoice invoice;
        std::vector<Line> lines;
    };

    // `saleLinesPerDay`: the stock-moving sale lines a day of the book holds on average, which
    // sets the stock each item and location keeps.
    BookPlanner(const BookMasters::Masters& masters, double saleLinesPerDay, quint64 seed);

    int locations() const { return m_locations; }
    // Stock as the file holds it before the documents.
    void setStock(int item, int location, double quantity);
    double stock(int item, int location) const { return m_stock[key(item, location)]; }
    // What the year opens with: between the pair's reorder point and its target, none for the
    // pairs that may go below zero.
    int openingStock(int item, int location) const;
    bool mayGoNegative(int item, int location) const { return m_negativeOk[key(item, location)] != 0; }

    // The lines of a document of `count` lines (fewer when stock is short), each moving the stock
    // it says.
    std::vector<Line> sale(BookRandom& rnd, int location, int count);
    std::vector<Line> purchase(BookRandom& rnd, int location, int count);
    std::vector<Line> found(BookRandom& rnd, int location, int count); // a count above the books
    std::vector<Line> lost(BookRandom& rnd, int location, int count);  // a count below them
    std::vector<Line> transfer(BookRandom& rnd, int from, int to, int count);
    // Lines that move no stock: orders, and documents of a type the file does not count.
    std::vector<Line> anyLines(BookRandom& rnd, int count) const;

    // A party's invoice (sale) or bill, for the returns that may follow it; each party's latest
    // few are kept.
    void remember(bool sale, int party, const Invoice& invoice, const std::vector<Line>& lines);
    // A return of one to three items of a kept invoice (bill); none when nothing kept is left to
    // return (or, on a bill, left at its location).
    std::optional<Return> returnOf(BookRandom& rnd, bool sale);

private:
    struct Kept
    {
        Invoice invoice;
        std::vector<Line> left; // per item: the quantity not returned yet, the first line's discount
    };

    size_t key(int item, int location) const { return size_t(item) * size_t(m_locations) + size_t(location); }
    int pickItem(BookRandom& rnd) const;
    Line drawLine(BookRandom& rnd) const;
    void take(int item, int location, int quantity);
    void put(int item, int location, int quantity) { m_stock[key(item, location)] += quantity; }
    void reorder(int item, int location);
    bool returnable(bool sale, const Kept& kept, const Line& line) const;
    int latestReturnable(bool sale, const std::deque<Kept>& kept) const;

    int m_items = 0;
    int m_locations = 0;
    quint64 m_seed = 0;
    std::vector<double> m_stock;
    std::vector<int> m_reorderAt, m_target;
    std::vector<char> m_negativeOk;
    std::vector<char> m_queued;
    std::vector<std::deque<int>> m_short;    // per location: items to reorder, oldest first
    std::vector<std::deque<Kept>> m_kept[2]; // per party: sales [0], purchases [1]
};
