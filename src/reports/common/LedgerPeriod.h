#pragma once

#include <QDate>
#include <QString>

// The period of a ledger report.
struct LedgerPeriod
{
    bool on = false; // off: the whole year
    QDate from;      // both ends included; the opening counts the lines dated before `from`
    QDate to;

    // "Ledger For The Period From <from> To <to>", or without a period "... Ended On <ended>";
    // a sheet's title has single spaces.
    QString title(const QDate& ended, bool sheet = false) const;
};

// What a print of many ledgers shows: the period and whether each ledger starts a page.
struct LedgerPrintOptions
{
    bool period = false;
    QDate from;
    QDate to;
    bool newPage = false; // a page break after every ledger
    QDate ended;          // the end date the heading names without a period

    QString heading() const { return LedgerPeriod{period, from, to}.title(ended); }
};
