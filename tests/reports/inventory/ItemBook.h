#pragma once

#include "data/Database.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <algorithm>
#include <cmath>

// A small book of one item's stock lines with every stock document type, and the lines that
// must never count (orders, cancelled, another year, no location, an unknown location), with
// the ledger worked out straight from it for any selection.
struct ItemBook
{
    struct Line
    {
        int type;
        int day; // from the year's start; -1 the opening's day
        const char* item;
        QVariant location;
        double in, out; // 0: the side is empty
        int docNo;
        bool cancelled = false;
        int fyid = 0; // 0: the year's
        qint64 tranNo = 0, flowId = 0;
    };
    QList<Line> lines;

    static constexpr const char* Item = "FOOD010001";

    static ItemBook sample()
    {
        ItemBook b;
        b.lines = {
            {11, -1, Item, 1, 100, 0, 1},
            {11, -1, Item, 2, 20, 0, 1},
            {22, 3, Item, 1, 50, 0, 7},
            {32, 5, Item, 1, 0, 30, 9},
            {94, 5, Item, 1, 0, 30, 4},
            {35, 8, Item, 1, 5, 0, 2},
            {25, 9, Item, 1, 0, 10, 3},
            {43, 10, Item, 1, 0, 15, 5},
            {43, 10, Item, 2, 15, 0, 5},
            {45, 12, Item, 2, 7, 0, 6},
            {47, 12, Item, 1, 0, 3, 6},
            {93, 12, Item, 1, 0, 99, 8},
            {32, 14, Item, 1, 0, 2, 10, true},
            {22, 3, Item, 1, 1000, 0, 11, false, 99},
            {22, 15, Item, QVariant(), 11, 0, 12},
            {22, 15, Item, 9, 13, 0, 13},
            {32, 5, "FOOD010002", 1, 0, 4, 14},
            {32, 5, "food010001", 1, 0, 1, 1}, // same day as No. 9, written later, a lower number
        };
        return b;
    }

    void write(const Database& db, int fyid, const QDate& start)
    {
        db.exec("INSERT OR IGNORE INTO StockLevel1 (CatID, CatName) VALUES ('FOOD', 'Food')");
        db.exec("INSERT OR IGNORE INTO StockLevel2 (SubCatID, SubCatName, CatID) VALUES ('FOOD01', 'Snacks', "
                "'FOOD')");
        for (const char* code : {"FOOD010001", "FOOD010002"})
            db.exec("INSERT OR IGNORE INTO StockLevel3 (ItemCode, ItemName, Unit, CatID, SubCatID, BrandID, "
                    "Status)"
                    " VALUES (?, ?, 'Pcs', 'FOOD', 'FOOD01', 1, 0)",
                    {code, QString(code) == Item ? "Salted Peanuts" : "Roasted Corn"});
        db.exec("INSERT OR IGNORE INTO StockLocation (LocationID, LocationName) VALUES (2, 'Back Store'),"
                " (3, 'Shop')");
        for (Line& l : lines) {
            l.fyid = l.fyid ? l.fyid : fyid;
            // Lines of one number share their document (the year's opening stands already).
            l.tranNo =
                db.scalar("SELECT TranNo FROM Transactions WHERE FYID = ? AND TranType = ? AND DocNo = ?",
                          {l.fyid, l.type, l.docNo})
                    .toLongLong();
            if (l.tranNo)
                db.exec("UPDATE Transactions SET TranDate = ?, \"Cancel\" = ?, Text1 = ? WHERE TranNo = ?",
                        {start.addDays(l.day).toString(Qt::ISODate), l.cancelled ? 1 : 0,
                         QString("Party %1").arg(l.docNo), l.tranNo});
            else
                l.tranNo =
                    db.insert("Transactions", {"DocNo", "TranType", "FYID", "TranDate", "Cancel", "Text1"},
                              {l.docNo, l.type, l.fyid, start.addDays(l.day).toString(Qt::ISODate),
                               l.cancelled ? 1 : 0, QString("Party %1").arg(l.docNo)});
            l.flowId = db.insert("StockFlow",
                                 {"TranNo", "Serial", "ItemCode", "LocationID", "StockIn", "StockOut", "Unit",
                                  "Rate", "GrossAmt", "DiscAmt", "ItemValue", "Balance"},
                                 {l.tranNo, 1, QString(l.item), l.location,
                                  l.in ? QVariant(l.in) : QVariant(), l.out ? QVariant(l.out) : QVariant(),
                                  "Pcs", 2.5, 2.5 * (l.in + l.out), 0.0, 2.5 * (l.in + l.out), -1.0});
        }
    }

    struct Selection
    {
        int location = 0; // 0: every location
        bool period = false;
        int from = 0, to = 0; // days from the year's start
        QList<int> types;     // the stock-moving ones
    };
    struct Expected
    {
        bool broughtForward = false;
        double opening = 0, in = 0, out = 0;
        QList<qint64> flowIds; // listed, in order
        QList<double> running;
    };

    // The ledger by its rules, line by line: the year's lines of the item not cancelled, of a
    // moving type, at the location chosen (else any above 0); listed only where the location is
    // one of `known`.
    Expected expected(int fyid, const Selection& s, const QList<int>& known = {1, 2, 3}) const
    {
        Expected e;
        QList<const Line*> listed;
        for (const Line& l : lines) {
            const int loc = l.location.isNull() ? 0 : l.location.toInt();
            if (QString(l.item).compare(Item, Qt::CaseInsensitive) != 0 || l.fyid != fyid || l.cancelled ||
                !s.types.contains(l.type) || (s.location ? loc != s.location : loc <= 0))
                continue;
            if (s.period && l.day < s.from) {
                e.broughtForward = true;
                e.opening += l.in - l.out;
                continue;
            }
            if ((s.period && l.day > s.to) || !known.contains(loc))
                continue;
            listed << &l;
        }
        std::stable_sort(listed.begin(), listed.end(),
                         [](const Line* a, const Line* b) { return a->day < b->day; });
        double balance = e.opening;
        for (const Line* l : listed) {
            e.in += l->in;
            e.out += l->out;
            balance += l->in - l->out;
            e.flowIds << l->flowId;
            e.running << balance;
        }
        return e;
    }
};
