/*
 * Records what is read ahead for saving as plain strings that a test can compare. The constructor
 * registers four callbacks with SaveReadAhead, each adding to its own list, and the destructor
 * takes them away again.
 */
#pragma once

#include "data/SaveReadAhead.h"

#include <QStringList>

// What the windows read ahead while it lives, each as "type:year:date" and then the item and
// location, the account or the party.
struct ReadAheadWatch
{
    // Entries stay in the order they arrive, repeats included, so count() gives the number of
    // notices and not of different lines.
    QStringList stock, accounts, parties, documents;

    ReadAheadWatch()
    {
        SaveReadAhead::watchStock([this](const SaveReadAhead::StockLine& l) {
            stock << head(l.tranType, l.fyid, l.date) +
                         QStringLiteral(":%1:%2").arg(l.itemCode).arg(l.locationId);
        });
        SaveReadAhead::watchAccounts([this](const SaveReadAhead::AccountLine& a) {
            accounts << head(a.tranType, a.fyid, a.date) + QStringLiteral(":%1").arg(a.accCode);
        });
        SaveReadAhead::watchParties([this](const SaveReadAhead::PartyLine& p) {
            parties << head(p.tranType, p.fyid, p.date) + QStringLiteral(":%1").arg(p.partyCode);
        });
        SaveReadAhead::watchDocuments(
            [this](const SaveReadAhead::DocumentHead& d) { documents << head(d.tranType, d.fyid, d.date); });
    }
    ~ReadAheadWatch()
    {
        // The callbacks hold this object's address. Empty ones must replace them before the lists
        // go, and for the same reason the object cannot be copied.
        SaveReadAhead::watchStock({});
        SaveReadAhead::watchAccounts({});
        SaveReadAhead::watchParties({});
        SaveReadAhead::watchDocuments({});
    }
    ReadAheadWatch(const ReadAheadWatch&) = delete;
    ReadAheadWatch& operator=(const ReadAheadWatch&) = delete;

    qsizetype count() const { return stock.size() + accounts.size() + parties.size() + documents.size(); }

    // Type 32 in year 3 on 3 July 2026 gives 32:3:2026-07-03.
    static QString head(int type, int year, const QDate& date)
    {
        return QStringLiteral("%1:%2:%3").arg(type).arg(year).arg(date.toString(Qt::ISODate));
    }
};
