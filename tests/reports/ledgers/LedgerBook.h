#pragma once

#include "data/Database.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <cmath>

// A small book of ledger lines written straight into the tables (the kept balances follow by
// their triggers), with the rules of an account's ledger applied to it independently: what is
// listed, brought forward and summed, in which order.
struct LedgerBook
{
    struct Line
    {
        int type;
        int docNo;
        int day; // from the year's start; -1 is the year-opening day
        qint64 acc;
        double debit; // 0 stores an empty side
        double credit;
        bool cancelled = false;
        int postOrder = 0; // lines are written in this order (then as listed)
        qint64 tranNo = 0;
        qint64 serial = 0;
    };

    QList<Line> lines;

    // Writes each document once, then the lines in posting order.
    void write(const Database& db, int fyid, const QDate& start)
    {
        QHash<QString, qint64> docs;
        for (Line& l : lines) {
            const QString key = QStringLiteral("%1/%2").arg(l.type).arg(l.docNo);
            // The year-opening transaction comes with the year.
            if (!docs.contains(key) && l.type == 11)
                docs[key] =
                    db.scalar("SELECT TranNo FROM Transactions WHERE FYID = ? AND TranType = 11", {fyid})
                        .toLongLong();
            if (!docs.contains(key) || docs[key] == 0)
                docs[key] = db.insert(
                    "Transactions", {"DocNo", "TranDate", "TranType", "D1", "FYID", "Cancel"},
                    {l.docNo, start.addDays(l.day).toString(Qt::ISODate), l.type,
                     QStringLiteral("%1").arg(l.docNo, 5, 10, QLatin1Char('0')), fyid, l.cancelled ? 1 : 0});
            l.tranNo = docs[key];
        }
        QList<Line*> order;
        for (Line& l : lines)
            order << &l;
        std::stable_sort(order.begin(), order.end(),
                         [](const Line* a, const Line* b) { return a->postOrder < b->postOrder; });
        for (Line* l : order)
            l->serial = db.insert("SubTransactions",
                                  {"TranNo", "AccCode", "Desc", "Debit", "Credit", "Balance", "Status"},
                                  {l->tranNo, l->acc, QStringLiteral("line %1").arg(l->docNo),
                                   l->debit ? QVariant(l->debit) : QVariant(),
                                   l->credit ? QVariant(l->credit) : QVariant(), 0.0, QStringLiteral("")});
    }

    static bool hasTypeRow(int type) { return type != 99; }

    // The ledger of one account as it must read, for the year (period off) or from..to.
    struct Expected
    {
        bool broughtForward = false;
        double opening = 0;
        QList<const Line*> listed; // in order
        QList<double> running;     // signed, after each listed line
        double debit = 0, credit = 0;
    };
    Expected expected(qint64 acc, bool period, int fromDay, int toDay) const
    {
        Expected e;
        QList<const Line*> all;
        for (const Line& l : lines)
            if (l.acc == acc && !l.cancelled)
                all << &l;
        std::sort(all.begin(), all.end(), [](const Line* a, const Line* b) {
            return a->day != b->day ? a->day < b->day : a->serial < b->serial;
        });
        double s = 0;
        for (const Line* l : all) {
            if (period && l->day < fromDay) {
                e.broughtForward = true;
                e.opening += l->debit - l->credit;
            }
        }
        s = e.opening;
        for (const Line* l : all) {
            if (period && (l->day < fromDay || l->day > toDay))
                continue;
            if (!hasTypeRow(l->type) || (l->debit == 0 && l->credit == 0))
                continue;
            e.listed << l;
            s += l->debit - l->credit;
            e.running << s;
            e.debit += l->debit;
            e.credit += l->credit;
        }
        return e;
    }

    // The fixture: Cash in Hand with an opening line, two documents of one day posted out of
    // number order, a line of a type without a TranType row, a cancelled document, a zero line,
    // a document with both sides on the account, a balance that crosses zero and back, and
    // another account's lines.
    static LedgerBook sample()
    {
        const qint64 cash = 10001001, other = 10001002;
        LedgerBook b;
        b.lines = {
            {11, 1, -1, cash, 1000, 0},
            {11, 1, -1, other, 0, 1000},
            {99, 1, 5, cash, 70, 0},
            {32, 7, 10, cash, 500, 0, false, 2}, // posted after receipt 3 of the same day
            {38, 3, 10, cash, 0, 250, false, 1},
            {29, 4, 12, cash, 0, 1250},       // the year's balance reaches exactly nil: "Debit"
            {41, 5, 15, cash, 9999, 0, true}, // cancelled
            {41, 6, 20, cash, 0, 2000},       // crosses to Credit
            {41, 6, 20, other, 2000, 0},
            {41, 8, 25, cash, 0, 0}, // neither side: not listed
            {22, 9, 30, cash, 100, 0},
            {22, 9, 30, cash, 0, 30.5},
            {45, 10, 40, cash, 2500.25, 0}, // back to Debit
        };
        return b;
    }
};
