#pragma once

#include "documents/common/PostedDocument.h"
#include "documents/invoicing/ReturnSide.h"
#include "documents/invoicing/SaleInvoice.h"
#include "documents/invoicing/SaleInvoiceMath.h"

#include <QList>
#include <QString>

class Database;

// How much a return may take back of the invoice (bill) it names: of each item, what the invoice
// holds less what its other returns took back. An invoice carried from the opening balances holds
// no items: its returns together take back at most its amount.
namespace ReturnLimit {

struct Item
{
    QString code;
    QString name;
    double sold = 0;     // the quantity the invoice (bill) moved
    double returned = 0; // taken back by the other returns naming it
};

struct Returnable
{
    // The invoices (bills) of its number, date and party (and vendor number) that are not cancelled.
    bool invoiced = false;
    QList<Item> items;
    // Carried from the opening balances: its amount and what the other returns took back of it.
    bool opening = false;
    double openingAmount = 0;
    double openingReturned = 0;
};

// What the stored invoice (bill) the return names holds and its other returns (those not
// cancelled, the one saved as `ownTranNo` left out) took back. Throws DbError.
Returnable of(const Database& db, const ReturnSide& side, const SaleInvoice& doc, int fyid, qint64 ownTranNo);

// The save check that each item returned is on the invoice (bill) and that all its returns
// together take back no more of it than it holds; for an opening invoice, no more than its
// amount. Run by the checks and again inside the save's transaction, where another clerk's
// return saved meanwhile counts.
StillHolds check(const ReturnSide& side, const SaleInvoice& doc, const SaleInvoiceTotals& totals, int fyid,
                 qint64 ownTranNo);

} // namespace ReturnLimit
